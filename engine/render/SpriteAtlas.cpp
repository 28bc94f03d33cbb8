#include "engine/render/SpriteAtlas.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bk {

SpriteAtlas::SpriteAtlas(int pageSize) : size_(pageSize < 64 ? 64 : pageSize) {}

SpriteAtlas::~SpriteAtlas() {
  for (Page& p : pages_) {
    SDL_FreeSurface(p.surface);
    std::free(p.pixels);
  }
}

void SpriteAtlas::markDirty(Page& p, SDL_Rect r) {
  if (p.dirty.w <= 0 || p.dirty.h <= 0) {
    p.dirty = r;
  } else {
    SDL_Rect u;
    SDL_UnionRect(&p.dirty, &r, &u);
    p.dirty = u;
  }
  ++p.version;
}

bool SpriteAtlas::place(Page& p, int w, int h, int& x, int& y) {
  // The lowest fitting shelf that wastes at most half its height; else a new shelf; else any
  // shelf that fits, however tall.
  auto pick = [&](bool strict) {
    Shelf* best = nullptr;
    for (Shelf& s : p.shelves)
      if (h <= s.height && (!strict || h * 2 >= s.height) && s.x + w <= size_ && (!best || s.height < best->height))
        best = &s;
    return best;
  };
  Shelf* best = pick(true);
  if (!best && p.nextY + h <= size_) {
    p.shelves.push_back({p.nextY, h, 0});
    p.nextY += h;
    best = &p.shelves.back();
  }
  if (!best) best = pick(false);
  if (!best) return false;
  x = best->x;
  y = best->y;
  best->x += w;
  return true;
}

bool SpriteAtlas::add(SDL_Surface* picture, Region& out) {
  if (!picture) return false;
  const int cellW = picture->w + 2 * kGutter, cellH = picture->h + 2 * kGutter;
  if (cellW > size_ || cellH > size_) return false;
  int x = 0, y = 0;
  Page* page = nullptr;
  for (Page& p : pages_)
    if (place(p, cellW, cellH, x, y)) {
      page = &p;
      break;
    }
  if (!page) {
    // 16 MB a page: calloc leaves the rows no picture reaches untouched (no clearing, no page
    // faults), which is most of a page for a while.
    const size_t pitch = static_cast<size_t>(size_) * 4;
    void* pixels = std::calloc(static_cast<size_t>(size_), pitch);
    SDL_Surface* s = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, size_, size_, 32, static_cast<int>(pitch),
                                                                 SDL_PIXELFORMAT_RGBA32)
                            : nullptr;
    if (!s) {
      std::fprintf(stderr, "sprites: cannot allocate a %dx%d atlas page: %s\n", size_, size_, SDL_GetError());
      std::free(pixels);
      return false;
    }
    pages_.push_back(Page{s, pixels, {}, 0, 1, {0, 0, 0, 0}});
    page = &pages_.back();
    if (!place(*page, cellW, cellH, x, y)) return false;
  }
  SDL_Rect dst{x + kGutter, y + kGutter, picture->w, picture->h};
  SDL_BlendMode mode;
  SDL_GetSurfaceBlendMode(picture, &mode);
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);  // copy alpha as it is
  SDL_BlitSurface(picture, nullptr, page->surface, &dst);
  SDL_SetSurfaceBlendMode(picture, mode);
  markDirty(*page, SDL_Rect{x, y, cellW, cellH});
  out = Region{static_cast<int>(page - pages_.data()), dst.x, dst.y, dst.w, dst.h};
  return true;
}

void SpriteAtlas::reset() {
  for (Page& p : pages_) {
    SDL_Rect used{0, 0, size_, p.nextY};  // below it the page is still as calloc left it
    SDL_FillRect(p.surface, &used, 0);
    p.shelves.clear();
    p.nextY = 0;
    if (used.h > 0) markDirty(p, used);
  }
  ++resets_;
}

}  // namespace bk
