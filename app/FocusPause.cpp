#include "app/FocusPause.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Runtime.hpp"

namespace bk {

void FocusPause::setFocused(bool focused, Runtime& runtime) {
  if (focused == !paused_) return;  // SDL repeats focus events; each change counts once
  paused_ = !focused;
  if (paused_) {
    volume_ = AudioListener::volume();
    AudioListener::setVolume(0);
    runtime.broadcastPause(true);
  } else {
    AudioListener::setVolume(volume_);
    runtime.broadcastPause(false);
  }
}

}  // namespace bk
