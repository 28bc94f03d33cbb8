#pragma once
#include <SDL.h>

#include "engine/core/Vec2.hpp"

namespace bk {

// Turns the window's mouse, pen and touch-screen events into the one pointer the game reads (the
// finger of a phone), and its back keys into the back press. The first finger down is the pointer
// until it lifts; fingers that come while it is down are ignored. The mouse events SDL makes up
// from touches are dropped (the finger itself is fed), and so is the mouse while a finger is down.
// A pen arrives from SDL as the mouse. Escape, the back key and the mouse's back button are the
// back press.
class PointerEvents {
 public:
  // Feeds Input from one event; `screen` is the drawable's size in pixels (touch positions come as
  // fractions of it). True when the event was the pointer's or a back press.
  bool handle(const SDL_Event& e, Vec2 screen);
  // Lets the pointer go where it is (the window lost the focus in the middle of a press).
  void release();
  bool down() const { return mouseDown_ || fingerDown_; }

 private:
  bool mouseDown_ = false, fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  Vec2 last_;
};

}  // namespace bk
