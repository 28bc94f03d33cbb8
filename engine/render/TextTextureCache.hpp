#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderQueue.hpp"

namespace bk {

// Rasterised texts of one renderer, by (text, pixel size, bold, wrap width, alignment), holding at
// most `capacity` textures and dropping the least recently used one first. Texts are white; the
// draw colour tints them. A hit allocates nothing.
class TextTextureCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int ascent = 0;  // top of the first line to its baseline
  };

  TextTextureCache(SDL_Renderer* renderer, int capacity = 256);
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // Null when the text cannot be drawn (empty, no font).
  const Texture* get(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
  int size() const { return static_cast<int>(index_.size()); }
  int capacity() const { return capacity_; }
  // Texts rasterised since the last call (cache misses).
  int takeRasterisedCount();

 private:
  struct Slot {
    std::string text;
    int pixelSize = 0, wrapWidth = 0;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    uint64_t key = 0, lastUse = 0;
    Texture tex;
  };
  SDL_Renderer* renderer_;
  int capacity_;
  std::vector<Slot> slots_;
  std::unordered_map<uint64_t, int> index_;
  uint64_t clock_ = 0;
  int rasterised_ = 0;
};

}  // namespace bk
