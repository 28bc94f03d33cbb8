/*
 * Clamps the master volume, taking a non-finite value as silence, and has the current device
 * reapply it.
 */
#include "engine/audio/AudioListener.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.hpp"

namespace bk {

void AudioListener::setVolume(float v) {
  volume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
  if (AudioDevice* d = AudioDevice::current()) d->refreshVolumes();
}

}  // namespace bk
