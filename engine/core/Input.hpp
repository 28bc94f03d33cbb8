#pragma once
#include <array>

#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

struct InputState {
  bool rawDown = false, wasDown = false;
  Vec2 rawScreen, screen, lastScreen;
  bool down = false, held = false, up = false, moved = false, overUi = false;
  float tilt = 0;
  std::array<int, 8> keysRaw{}, keys{};
  int keysRawCount = 0, keysCount = 0;
  bool backRaw = false, back = false;
};

// The primary pointer (mouse or first touch), device tilt and a few keys. The window or the
// script feeds raw state; beginFrame() turns it into this frame's edges, so every component sees
// the same down/up in one frame.
class Input {
 public:
  static bool pointerDown() { return s.down; }      // went down this frame
  static bool pointerHeld() { return s.held; }      // is down
  static bool pointerUp() { return s.up; }          // went up this frame
  static bool pointerMoved() { return s.moved; }    // moved this frame
  static Vec2 pointerScreen() { return s.screen; }  // pixels, origin top left
  // World position under the pointer through the main camera (z = the camera's z).
  static Vec3 pointerWorld();
  // Left/right tilt in landscape, about -1..1 (arrow keys on a desktop).
  static float accelerationX() { return s.tilt; }
  // True while the pointer is over an interface element that takes pointer events.
  static bool pointerOverUi() { return s.overUi; }
  static void setPointerOverUi(bool v) { s.overUi = v; }
  // Keys by SDL keycode value, pressed this frame.
  static bool keyPressed(int keycode);
  // The back press of this frame: a phone's back button, Escape, the mouse's back button.
  static bool backPressed() { return s.back; }

  // Feeding.
  static void feedPointer(bool down, Vec2 screen) {
    s.rawDown = down;
    s.rawScreen = screen;
  }
  static void feedPointerPosition(Vec2 screen) { s.rawScreen = screen; }
  static void feedTilt(float x) { s.tilt = x; }
  static void feedKey(int keycode);
  static void feedBack() { s.backRaw = true; }
  static void beginFrame();
  static void reset() { s = State{}; }

 private:
  using State = InputState;
  static inline State s{};
};

}  // namespace bk
