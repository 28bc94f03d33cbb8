/*
 * Forwards a component's sound requests to the current device, tagging each sound with the
 * source's id. Through that id, stopping, volume changes and isPlaying() cover the main clip and
 * its one-shots together, while voice_ follows just the clip started by play(). The device is
 * looked up on each call, so a source holds no pointer to it.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bk {

AudioSource::AudioSource() : id_(nextId_++) {}

AudioSource::~AudioSource() {
  if (AudioDevice* d = AudioDevice::current()) d->stopSource(id_);
}

AudioDevice* AudioSource::device() const {
  AudioDevice* d = AudioDevice::current();
  // Shared by all sources, so the message is printed once per process.
  static bool warned = false;
  if (!d && !warned) {
    std::fprintf(stderr, "audio: no audio device is open; sounds are dropped\n");
    warned = true;
  }
  return d;
}

void AudioSource::setVolume(float v) {
  volume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
  if (AudioDevice* d = AudioDevice::current()) d->setSourceVolume(id_, level());
}

void AudioSource::setMute(bool on) {
  mute_ = on;
  if (AudioDevice* d = AudioDevice::current()) d->setSourceVolume(id_, level());
}

void AudioSource::play() {
  const AudioClip* c = clip_.get();
  if (!c || !isActiveAndEnabled()) return;
  AudioDevice* d = device();
  if (!d) return;
  // Ends just the previous main voice; one-shots play on.
  d->stop(voice_);
  voice_ = d->play(*c, level(), pitch_, loop_, id_, loop_ ? PlayRecord::Op::Loop : PlayRecord::Op::Play);
}

void AudioSource::stop() {
  if (AudioDevice* d = AudioDevice::current()) d->stopSource(id_);
  voice_ = 0;
}

void AudioSource::playOneShot(const AudioClip* c, float volumeScale) {
  if (!c || !isActiveAndEnabled()) return;
  // volumeScale is passed apart from level(), so a one-shot started while muted comes back at its
  // own scale when the source is unmuted.
  if (AudioDevice* d = device()) d->play(*c, level(), pitch_, false, id_, PlayRecord::Op::PlayOneShot, volumeScale);
}

bool AudioSource::isPlaying() const {
  AudioDevice* d = AudioDevice::current();
  return d && d->isSourcePlaying(id_);
}

float AudioSource::time() const {
  AudioDevice* d = AudioDevice::current();
  return d ? d->position(voice_) : 0.f;
}

void AudioSource::onEnable() {
  if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

bool AudioSource::snapshot(nlohmann::json& out) const {
  const AudioClip* c = clip_.get();
  out = {{"clip", c ? c->name() : ""}, {"volume", volume_}, {"pitch", pitch_}, {"loop", loop_}, {"mute", mute_},
         {"playing", isPlaying()},     {"time", time()}};
  return true;
}

}  // namespace bk
