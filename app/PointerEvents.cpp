/*
 * Keeps a single pointer press at a time out of SDL's mouse and touch events. handle updates the
 * pressed flags and last_ before it feeds Input, and release uses both to end a press without an
 * event.
 */
#include "app/PointerEvents.hpp"

#include "engine/core/Input.hpp"

namespace bk {

bool PointerEvents::handle(const SDL_Event& e, Vec2 screen) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || fingerDown_) return false;
      const bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_X1) {
        if (pressed) Input::feedBack();
        // The release of this button is taken as well, but only its press is a back press.
        return true;
      }
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      last_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      mouseDown_ = pressed;
      Input::feedPointer(pressed, last_);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return false;
      last_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      Input::feedPointerPosition(last_);
      return true;
    case SDL_FINGERDOWN:
      if (fingerDown_ || mouseDown_) return false;
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      // Touches come as fractions: x 0.5 on a screen 1080 wide gives 540.
      last_ = {e.tfinger.x * screen.x, e.tfinger.y * screen.y};
      Input::feedPointer(true, last_);
      return true;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) return false;
      last_ = {e.tfinger.x * screen.x, e.tfinger.y * screen.y};
      Input::feedPointerPosition(last_);
      return true;
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) return false;
      fingerDown_ = false;
      last_ = {e.tfinger.x * screen.x, e.tfinger.y * screen.y};
      Input::feedPointer(false, last_);
      return true;
    case SDL_KEYDOWN:
      // A held key repeats its down event; only the first one counts.
      if (e.key.repeat != 0) return false;
      if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
      Input::feedBack();
      return true;
    default: return false;
  }
}

void PointerEvents::release() {
  // With nothing pressed, Input gets no release. Clearing fingerDown_ also makes the finger's
  // later up event go unhandled.
  if (!down()) return;
  mouseDown_ = fingerDown_ = false;
  Input::feedPointer(false, last_);
}

}  // namespace bk
