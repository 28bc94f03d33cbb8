/*
 * Turns a sorted render queue into pixels through an SDL renderer, on a window or on a memory
 * surface. A frame runs beginFrame, draw, then present or a read-back. draw brings the atlas page
 * textures up to date, converts world positions to pixels and gathers vertices in verts_ and
 * indices_ until the texture changes, when flush sends them as one call. Textures belong to the
 * renderer, so a new canvas drops the page textures and the text cache with the old one.
 */
#include "engine/render/RenderDevice.hpp"

#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/FontLibrary.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/TextTextureCache.hpp"

namespace bk {

namespace {

constexpr float kDefaultHalfHeight = 12.f;

Uint8 toByte(float v) {
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<Uint8>(v * 255.f + 0.5f);
}

SDL_Color toSdl(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

struct View {
  Vec2 centre;
  float ppu;
};

// A canvas 720 pixels high with a half height of 12 gives 720 / 24 = 30 pixels per unit. A camera
// whose orthographicSize is not positive still sets the centre, but the default half height is
// used.
View currentView(int height) {
  const Camera* cam = Camera::main();
  float half = cam && cam->orthographicSize > 0 ? cam->halfHeight() : kDefaultHalfHeight;
  Vec2 centre = cam ? cam->viewCenter() : Vec2{};
  return {centre, static_cast<float>(height) / (2.f * half)};
}

// A recorded frame brings its own camera.
View queueView(const RenderQueue& q, int height) {
  const RenderQueue::View* v = q.view();
  if (!v) return currentView(height);
  return {v->centre, static_cast<float>(height) / (2.f * v->halfHeight)};
}

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::createWindow(const std::string& title, int width, int height, bool vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "render: cannot start SDL video: %s\n", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  // Set before the window is tried, because the destructor quits the video subsystem only when
  // this is true.
  d->ownsVideo_ = true;
  d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE);
  if (!d->window_) {
    std::fprintf(stderr, "render: cannot open a %dx%d window: %s\n", width, height, SDL_GetError());
    return nullptr;  // the destructor gives the video subsystem back
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  d->renderer_ = SDL_CreateRenderer(d->window_, -1, flags);
  if (!d->renderer_) {
    std::fprintf(stderr, "render: no accelerated renderer (%s); drawing in software\n", SDL_GetError());
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!d->renderer_) {
    std::fprintf(stderr, "render: cannot create a renderer: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  d->texts_ = std::make_unique<TextTextureCache>(d->renderer_);
  d->syncSize();
  return d;
}

std::unique_ptr<RenderDevice> RenderDevice::createOffscreen(int width, int height, bool drivesScreen) {
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  // Must come before resize, whose syncSize would otherwise set the screen to this canvas's size.
  // resize signals failure by leaving renderer_ null.
  d->drivesScreen_ = drivesScreen;
  d->resize(width, height);
  if (!d->renderer_) return nullptr;
  return d;
}

// The order matters: textures go before the renderer that made them, the renderer before the
// surface or window it draws to, and the video subsystem last.
RenderDevice::~RenderDevice() {
  texts_.reset();
  for (PageTexture& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderDevice::resize(int width, int height) {
  width = width > 0 ? width : 1;
  height = height > 0 ? height : 1;
  if (window_) {
    SDL_SetWindowSize(window_, width, height);
    syncSize();
    return;
  }
  // The textures belong to the renderer: a new canvas means new ones.
  texts_.reset();
  for (PageTexture& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  // With no entries left, the next uploadPages makes each page texture afresh from the page's
  // whole used area.
  pages_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  // Nulled at once, so a failure below leaves the device without a renderer instead of with a
  // dangling pointer. Drawing then does nothing until a later resize succeeds.
  renderer_ = nullptr;
  if (target_) SDL_FreeSurface(target_);
  target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target_) {
    std::fprintf(stderr, "render: cannot allocate a %dx%d canvas: %s\n", width, height, SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(target_);
  if (!renderer_) {
    std::fprintf(stderr, "render: cannot create the software renderer: %s\n", SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  texts_ = std::make_unique<TextTextureCache>(renderer_);
  syncSize();
}

// A failed query or an empty output keeps the last known size, so the view calculations do not
// suddenly get a height of 0.
void RenderDevice::syncSize() {
  int w = 0, h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
    width_ = w;
    height_ = h;
    if (drivesScreen_ && (Screen::width() != w || Screen::height() != h)) Screen::setSize(w, h);
  }
}

float RenderDevice::pixelsPerUnit() const { return currentView(height_).ppu; }

Vec2 RenderDevice::worldToPixel(Vec2 p) const {
  View v = currentView(height_);
  // World y points up and pixel y points down, hence the minus. On an 800x600 canvas centred on
  // the origin at 25 pixels per unit, (2, 3) lands on (450, 225).
  return {width_ * 0.5f + (p.x - v.centre.x) * v.ppu, height_ * 0.5f - (p.y - v.centre.y) * v.ppu};
}

void RenderDevice::beginFrame() {
  stats_ = Stats{};
  if (!renderer_) return;
  // The density reported next is worked out from height_, so the size has to be current first.
  syncSize();
  if (drivesScreen_) SpriteLibrary::setViewPixelsPerUnit(pixelsPerUnit());
  SDL_Color c = toSdl(clear_);
  // The alpha of clear_ is ignored: each frame starts opaque.
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

// Null for a page that is out of range or has no texture; draw then paints the item as a solid
// one.
SDL_Texture* RenderDevice::pageTexture(int page) const {
  if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
  return pages_[static_cast<size_t>(page)].texture;
}

void RenderDevice::uploadPages() {
  SpriteAtlas& atlas = SpriteLibrary::atlas();
  if (static_cast<int>(pages_.size()) < atlas.pageCount()) pages_.resize(static_cast<size_t>(atlas.pageCount()));
  for (int i = 0; i < atlas.pageCount(); ++i) {
    PageTexture& p = pages_[static_cast<size_t>(i)];
    SDL_Surface* src = atlas.page(i);
    // A different surface pointer means the atlas has replaced the page, so the old texture cannot
    // be patched and is made again.
    if (!p.texture || p.source != src) {
      if (p.texture) SDL_DestroyTexture(p.texture);
      p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, src->w, src->h);
      p.source = src;
      if (!p.texture) {
        std::fprintf(stderr, "render: cannot create the texture of atlas page %d: %s\n", i, SDL_GetError());
        // The texture stays null, so the next draw tries again.
        continue;
      }
      SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
      // Only the rows that hold pictures go up: a page just opened is mostly empty, and nothing
      // samples outside its pictures and their gutters.
      SDL_Rect used = atlas.usedRect(i);
      // The pointer passed is the page's first byte, so this relies on the used area starting at
      // the page's top-left corner. The dirty path below works out an offset instead.
      if (used.h > 0) SDL_UpdateTexture(p.texture, &used, src->pixels, src->pitch);
      // The upload above already covers whatever was marked dirty, so the mark is taken without
      // sending those pixels twice.
      if (drivesScreen_) atlas.takeDirty(i);
      continue;
    }
    SDL_Rect r = atlas.dirtyRect(i);
    if (r.w > 0 && r.h > 0) {
      // Pixels are four bytes wide: a rectangle at x 10, y 2 on a page with a pitch of 4096 starts
      // at byte 2 * 4096 + 40 = 8232.
      const auto* px = static_cast<const Uint8*>(src->pixels) + r.y * src->pitch + r.x * 4;
      SDL_UpdateTexture(p.texture, &r, px, src->pitch);
      if (drivesScreen_) atlas.takeDirty(i);
    }
  }
}

// Sends the gathered triangles as one call and empties both buffers. With nothing gathered it
// returns at once, so callers may flush before the first item without adding to the counts.
void RenderDevice::flush(SDL_Texture* tex) {
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++stats_.drawCalls;
  // anyCall_ makes the first call of a draw count as a switch whatever its texture, since
  // lastTexture_ starts as null.
  if (!anyCall_ || tex != lastTexture_) ++stats_.textureSwitches;
  anyCall_ = true;
  lastTexture_ = tex;
  stats_.triangles += static_cast<int>(indices_.size() / 3);
  verts_.clear();
  indices_.clear();
}

// Places one cached text texture as a quad. Screen text has its top-left corner at the anchor, in
// pixels. World text converts its height and anchor through ppu and is raised by the ascent, so
// its baseline rather than its top sits on the anchor.
void RenderDevice::drawText(const RenderQueue& q, const RenderQueue::TextRun& run, float ppu, Vec2 centre,
                            SDL_Texture*& batchTex) {
  bool screen = run.worldHeight <= 0;
  int px = FontLibrary::pixelSizeFor(screen ? run.pixelHeight : run.worldHeight * ppu);
  int wrap = screen && run.maxWidth > 0 ? static_cast<int>(run.maxWidth) : 0;
  const TextTextureCache::Texture* t = texts_->get(q.textOf(run), px, run.bold, wrap, run.align);
  if (!t) return;
  float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
  float x, y;
  if (screen) {
    x = run.anchor.x;
    y = run.anchor.y;
    if (wrap > 0) {
      // The texture can be narrower than the wrap width: 140 pixels in a maxWidth of 200 move
      // right by 30 when centred and by 60 when right-aligned. Without a wrap width, screen text
      // starts at the anchor whatever its alignment.
      if (run.align == TextAlign::Center) x += (run.maxWidth - w) * 0.5f;
      if (run.align == TextAlign::Right) x += run.maxWidth - w;
    }
  } else {
    Vec2 p{width_ * 0.5f + (run.anchor.x - centre.x) * ppu, height_ * 0.5f - (run.anchor.y - centre.y) * ppu};
    y = p.y - static_cast<float>(t->ascent);
    x = run.align == TextAlign::Left ? p.x : (run.align == TextAlign::Center ? p.x - w * 0.5f : p.x - w);
  }
  if (x > width_ || y > height_ || x + w < 0 || y + h < 0) {
    ++stats_.culled;
    return;
  }
  ++stats_.items;
  // The same text again (a row of equal labels) joins the batch.
  if (t->texture != batchTex) {
    // The gathered vertices belong to the old texture, so they must go out before it changes; this
    // also keeps the queue's order.
    flush(batchTex);
    batchTex = t->texture;
  }
  const int base = static_cast<int>(verts_.size());
  SDL_Color c = toSdl(run.color);
  // Corners run bottom-left, bottom-right, top-right, top-left, as in the queue's own quads, so
  // the indices split this one along the same diagonal.
  verts_.push_back({{x, y + h}, c, {0, 1}});
  verts_.push_back({{x + w, y + h}, c, {1, 1}});
  verts_.push_back({{x + w, y}, c, {1, 0}});
  verts_.push_back({{x, y}, c, {0, 0}});
  indices_.insert(indices_.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
}

void RenderDevice::draw(RenderQueue& queue) {
  if (!renderer_) return;
  // Sprites can be rasterised while items are submitted, so the pages may have changed since the
  // last draw. This has to run before pageTexture is asked for anything.
  uploadPages();
  anyCall_ = false;
  lastTexture_ = nullptr;
  const View view = queueView(queue, height_);
  const float halfW = width_ * 0.5f, halfH = height_ * 0.5f;
  const Sprite& white = SpriteLibrary::white();
  SDL_Texture* solidTex = pageTexture(white.texture);
  // Untextured items sample the middle of the white sprite, away from its edges, where linear
  // filtering could mix in neighbours. As that sprite sits on an atlas page, such items can share
  // a batch with sprites on the same page.
  const SDL_FPoint solidUv{(white.u0 + white.u1) * 0.5f, (white.v0 + white.v1) * 0.5f};

  const auto& order = queue.sorted();
  const auto& items = queue.items();
  const auto& vertices = queue.vertices();
  const auto& indices = queue.indices();
  const auto& texts = queue.texts();
  SDL_Texture* batchTex = nullptr;
  for (uint32_t idx : order) {
    const RenderQueue::Item& it = items[idx];
    if (it.textId >= 0) {
      if (it.textId < static_cast<int>(texts.size()))
        drawText(queue, texts[static_cast<size_t>(it.textId)], view.ppu, view.centre, batchTex);
      continue;
    }
    if (it.indexCount == 0) continue;
    SDL_Texture* tex = it.texture >= 0 ? pageTexture(it.texture) : nullptr;
    bool solid = !tex;
    if (solid) tex = solidTex;
    if (tex != batchTex) {
      flush(batchTex);
      batchTex = tex;
    }
    const size_t base = verts_.size();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (uint32_t v = 0; v < it.vertexCount; ++v) {
      const RenderQueue::Vertex& src = vertices[it.firstVertex + v];
      SDL_FPoint p = it.screen ? SDL_FPoint{src.pos.x, src.pos.y}
                               : SDL_FPoint{halfW + (src.pos.x - view.centre.x) * view.ppu,
                                            halfH - (src.pos.y - view.centre.y) * view.ppu};
      minX = p.x < minX ? p.x : minX;
      maxX = p.x > maxX ? p.x : maxX;
      minY = p.y < minY ? p.y : minY;
      maxY = p.y > maxY ? p.y : maxY;
      verts_.push_back({p, toSdl(src.color), solid ? solidUv : SDL_FPoint{src.uv.x, src.uv.y}});
    }
    // The vertices were appended while the bounds were measured, so dropping an item means cutting
    // verts_ back to base. Its indices have not been added yet, so nothing refers to the removed
    // vertices.
    if (maxX < 0 || minX > width_ || maxY < 0 || minY > height_) {
      verts_.resize(base);
      ++stats_.culled;
      continue;
    }
    // An item's indices count from its own first vertex. With 8 vertices already gathered, 0, 1, 3
    // become 8, 9, 11.
    for (uint32_t i = 0; i < it.indexCount; ++i)
      indices_.push_back(indices[it.firstIndex + i] + static_cast<int>(base));
    ++stats_.items;
  }
  // No texture change follows the last batch, so it is sent here.
  flush(batchTex);
  stats_.textsRasterised = texts_->takeRasterisedCount();
}

void RenderDevice::present() {
  if (renderer_ && window_) SDL_RenderPresent(renderer_);
}

bool RenderDevice::readPixels(uint8_t* rgba, int pitch) const {
  if (!renderer_ || !rgba) return false;
  // SDL writes height() rows, so the buffer must hold them all at this pitch, and the pitch must
  // be at least four bytes per pixel of width.
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba, pitch) == 0;
}

bool RenderDevice::screenshot(const std::string& path) {
  if (!renderer_) {
    std::fprintf(stderr, "render: screenshot %s: no renderer\n", path.c_str());
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    std::fprintf(stderr, "render: screenshot %s: %s\n", path.c_str(), SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (ok) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // ec keeps a failure here from throwing; the result then depends on whether the PNG can be
    // saved.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    ok = IMG_SavePNG(s, path.c_str()) == 0;
  }
  if (!ok) std::fprintf(stderr, "render: screenshot %s: %s\n", path.c_str(), SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace bk
