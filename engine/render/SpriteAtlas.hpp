#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace bk {

// Square RGBA pages that sprite pictures are packed into (rows of "shelves", tallest first fit),
// so a scene's sprites share a few textures. Pages live in memory; a render device turns them
// into textures and uploads what changed (dirtyRect).
class SpriteAtlas {
 public:
  struct Region {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;  // pixels inside the page, without the gutter
  };

  explicit SpriteAtlas(int pageSize = 2048);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Copies the picture into a free spot. False if it is larger than a page (less the gutter).
  bool add(SDL_Surface* picture, Region& out);
  // Empties every page but keeps the memory (the pictures are about to be packed again).
  void reset();
  // Counts the resets: texture coordinates taken before the last one point at other pictures.
  uint32_t resets() const { return resets_; }

  int pageSize() const { return size_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  SDL_Surface* page(int i) const { return pages_[i].surface; }
  // Changes with every reset or added picture on that page.
  uint32_t version(int i) const { return pages_[i].version; }
  // The part of the page written since the last takeDirty; empty (w = 0) when nothing changed.
  SDL_Rect dirtyRect(int i) const { return pages_[i].dirty; }
  void takeDirty(int i) { pages_[i].dirty = SDL_Rect{0, 0, 0, 0}; }
  // The rows of the page that hold pictures (what a new texture of the page needs).
  SDL_Rect usedRect(int i) const { return SDL_Rect{0, 0, size_, pages_[i].nextY}; }

  static constexpr int kGutter = 2;  // transparent pixels around each picture against bleeding

 private:
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;  // zeroed by the system as rows are first touched (calloc)
    std::vector<Shelf> shelves;
    int nextY = 0;
    uint32_t version = 1;
    SDL_Rect dirty{0, 0, 0, 0};
  };
  bool place(Page& p, int w, int h, int& x, int& y);
  void markDirty(Page& p, SDL_Rect r);
  int size_;
  uint32_t resets_ = 0;
  std::vector<Page> pages_;
};

}  // namespace bk
