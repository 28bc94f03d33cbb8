/*
 * Turns raw input into per-frame state: the feed calls write raw fields, and beginFrame copies
 * them into the fields that the pointer, key and back queries read.
 */
#include "engine/core/Input.hpp"

#include "engine/core/Camera.hpp"

namespace bk {

Vec3 Input::pointerWorld() {
  Camera* cam = Camera::main();
  if (!cam) return {s.screen.x, s.screen.y, 0};
  return cam->screenToWorld(s.screen);
}

void Input::feedKey(int keycode) {
  // Keys beyond the array's eight slots in one frame are dropped.
  if (s.keysRawCount < static_cast<int>(s.keysRaw.size())) s.keysRaw[s.keysRawCount++] = keycode;
}

bool Input::keyPressed(int keycode) {
  for (int i = 0; i < s.keysCount; ++i)
    if (s.keys[i] == keycode) return true;
  return false;
}

void Input::beginFrame() {
  s.down = s.rawDown && !s.wasDown;
  s.up = !s.rawDown && s.wasDown;
  s.held = s.rawDown;
  // Must follow the two edge tests above, which need the previous frame's value.
  s.wasDown = s.rawDown;
  s.lastScreen = s.screen;
  s.screen = s.rawScreen;
  s.moved = !(s.screen == s.lastScreen);
  s.keys = s.keysRaw;
  s.keysCount = s.keysRawCount;
  s.keysRawCount = 0;
  s.back = s.backRaw;
  s.backRaw = false;
}

}  // namespace bk
