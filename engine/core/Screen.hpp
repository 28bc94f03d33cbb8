#pragma once

namespace bk {

// Size of the drawable area in pixels (the window, or the headless canvas).
class Screen {
 public:
  static int width() { return w; }
  static int height() { return h; }
  static float aspect() { return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 16.f / 9.f; }
  static void setSize(int width, int height) {
    w = width > 0 ? width : 1;
    h = height > 0 ? height : 1;
  }
  // The frame-rate the game asks for; the window loop paces itself by it.
  static inline int targetFrameRate = 60;

 private:
  static inline int w = 1280, h = 720;
};

}  // namespace bk
