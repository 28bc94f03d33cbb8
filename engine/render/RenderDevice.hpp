#pragma once
#include <SDL.h>

#include <cstdint>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/render/RenderQueue.hpp"

namespace bk {

class TextTextureCache;

// Draws a sorted render queue with an SDL renderer: either a resizable window with an accelerated
// renderer (software if that fails), or an offscreen software renderer on a memory surface for
// headless runs, which needs no display (SDL's dummy video driver is enough, or none at all).
//
// View: the main camera's half height (orthographicSize, or more on a screen too narrow for its
// minHalfWidth) is half the visible height, so a resize changes how much is seen to the sides (a
// wider window sees more; the landscape play field keeps its height) until the window is too
// narrow for the play field, which then stays in sight with more height. Without a main camera
// the view is centred on the origin with a half height of 12. Pixels per world unit =
// height / (2 * half height). Screen::setSize follows the device's pixel size.
//
// Consecutive items on one texture are drawn with one SDL_RenderGeometry call.
class RenderDevice {
 public:
  struct Stats {
    int drawCalls = 0;
    int textureSwitches = 0;  // draw calls whose texture differs from the previous call's
    int items = 0;            // queue items drawn (after dropping those outside the view)
    int culled = 0;           // items entirely outside the view
    int triangles = 0;
    int textsRasterised = 0;  // text cache misses
  };

  // Null (with one line on stderr) when SDL cannot make a window or renderer.
  static std::unique_ptr<RenderDevice> createWindow(const std::string& title, int width, int height,
                                                    bool vsync = false);
  // `drivesScreen` false: a canvas of its own beside the window (an exported clip), which neither
  // sets the screen's size, nor tells the sprite library its density (that would make every
  // picture again at another size), nor takes the atlas's changes from the window's device.
  static std::unique_ptr<RenderDevice> createOffscreen(int width, int height, bool drivesScreen = true);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  bool isOffscreen() const { return target_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Offscreen: a new canvas size; window: asks the window for that size.
  void resize(int width, int height);

  void setClearColor(Color c) { clear_ = c; }
  Color clearColor() const { return clear_; }

  // Follows the output size, reports the view density to the sprite library, clears.
  void beginFrame();
  void draw(RenderQueue& queue);
  // Shows the frame (nothing to do offscreen).
  void present();
  // Reads the pixels drawn so far into a PNG. In a window call it after draw and before present.
  bool screenshot(const std::string& path);
  // The same pixels as RGBA bytes, rows `pitch` bytes apart (width() x height()).
  bool readPixels(uint8_t* rgba, int pitch) const;


  const Stats& stats() const { return stats_; }

  // The view of the main camera at this size.
  float pixelsPerUnit() const;
  Vec2 worldToPixel(Vec2 world) const;

 private:
  RenderDevice() = default;
  void syncSize();
  void uploadPages();
  void flush(SDL_Texture* tex);
  void drawText(const RenderQueue& q, const RenderQueue::TextRun& run, float ppu, Vec2 centre, SDL_Texture*& batchTex);
  SDL_Texture* pageTexture(int page) const;

  struct PageTexture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* source = nullptr;  // the atlas surface it was made from
  };
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;
  std::unique_ptr<TextTextureCache> texts_;
  std::vector<PageTexture> pages_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  SDL_Texture* lastTexture_ = nullptr;
  bool anyCall_ = false;
  bool ownsVideo_ = false;
  bool drivesScreen_ = true;  // a window device holds a reference on SDL's video subsystem
  int width_ = 0, height_ = 0;
  Color clear_ = Color::rgb(0x2F4A6D);
  Stats stats_;
};

}  // namespace bk
