/*
 * Keeps texts as SDL textures, so drawing the same one again costs only a lookup. get() hashes the
 * text and its style into a key, index_ leads from the key to a place in slots_, and the slot's
 * own fields confirm the match. On a miss the text is rasterised and uploaded, then stored in a
 * new, colliding or least recently used slot. clock_ stamps each use to make that last choice
 * possible.
 */
#include "engine/render/TextTextureCache.hpp"

#include <functional>

#include "engine/render/FontLibrary.hpp"

namespace bk {

namespace {
uint64_t mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull + (h << 6) + (h >> 2); }
}  // namespace

TextTextureCache::TextTextureCache(SDL_Renderer* renderer, int capacity)
    : renderer_(renderer), capacity_(capacity < 1 ? 1 : capacity) {
  // slots_ never grows past this reserve, so it doesn't reallocate and a pointer returned by get()
  // keeps its address. The texture behind it changes once the slot is reused.
  slots_.reserve(static_cast<size_t>(capacity_));
  index_.reserve(static_cast<size_t>(capacity_));
}

TextTextureCache::~TextTextureCache() {
  for (Slot& s : slots_)
    if (s.tex.texture) SDL_DestroyTexture(s.tex.texture);
}

int TextTextureCache::takeRasterisedCount() {
  int n = rasterised_;
  rasterised_ = 0;
  return n;
}

const TextTextureCache::Texture* TextTextureCache::get(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                                       TextAlign align) {
  if (text.empty()) return nullptr;
  // One line: alignment is placement, not part of the picture.
  if (wrapWidth <= 0 && text.find('\n') == std::string_view::npos) align = TextAlign::Left;
  uint64_t key = std::hash<std::string_view>{}(text);
  key = mix(key, static_cast<uint64_t>(pixelSize));
  key = mix(key, static_cast<uint64_t>(wrapWidth));
  // Bold takes bit 0 and the alignment the bits above it, so neither hides the other.
  key = mix(key, (bold ? 1u : 0u) | (static_cast<unsigned>(align) << 1));
  ++clock_;
  Slot* slot = nullptr;
  if (auto it = index_.find(key); it != index_.end()) {
    Slot& s = slots_[static_cast<size_t>(it->second)];
    if (s.pixelSize == pixelSize && s.wrapWidth == wrapWidth && s.bold == bold && s.align == align && s.text == text) {
      s.lastUse = clock_;
      return &s.tex;
    }
    slot = &s;  // a hash collision: the newer text takes the slot
  }
  // The steps that can return null come before any slot is changed, so a failed text evicts
  // nothing.
  SDL_Surface* surf = FontLibrary::rasterize(text, pixelSize, bold, wrapWidth, align);
  if (!surf) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
  int w = surf->w, h = surf->h;
  SDL_FreeSurface(surf);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  ++rasterised_;
  if (!slot) {
    if (static_cast<int>(slots_.size()) < capacity_) {
      slot = &slots_.emplace_back();
    } else {
      slot = &slots_[0];
      for (Slot& s : slots_)
        if (s.lastUse < slot->lastUse) slot = &s;
    }
    // A reused slot gives up its old key, or index_ would outgrow the slots and size() would count
    // texts that are gone. A slot just added has no texture and no key to remove.
    if (slot->tex.texture) index_.erase(slot->key);
    index_[key] = static_cast<int>(slot - slots_.data());
  }
  if (slot->tex.texture) SDL_DestroyTexture(slot->tex.texture);
  slot->text.assign(text.data(), text.size());
  slot->pixelSize = pixelSize;
  slot->wrapWidth = wrapWidth;
  slot->bold = bold;
  slot->align = align;
  slot->key = key;
  slot->lastUse = clock_;
  slot->tex = Texture{tex, w, h, FontLibrary::ascent(pixelSize, bold)};
  return &slot->tex;
}

}  // namespace bk
