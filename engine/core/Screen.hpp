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
  // Interface pixels per reference unit: the interface is laid out on a 1920x1080 reference screen
  // and scaled by the side that is shorter against it, so the reference layout always fits.
  static constexpr float kReferenceWidth = 1920.f, kReferenceHeight = 1080.f;
  static float interfaceScale() {
    float sx = static_cast<float>(w) / kReferenceWidth, sy = static_cast<float>(h) / kReferenceHeight;
    return sx < sy ? sx : sy;
  }
  // The frame-rate the game asks for; the window loop paces itself by it.
  static inline int targetFrameRate = 60;

 private:
  static inline int w = 1280, h = 720;
};

}  // namespace bk
