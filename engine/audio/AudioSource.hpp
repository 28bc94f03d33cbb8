#pragma once
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

// Plays clips from a game object through AudioDevice::current(). play() runs the source's clip
// (restarting it), playOneShot() overlaps any number of extra clips on the same source; stop() and
// disabling the component end all of them. Volume and mute apply at once, also to a loop that is
// playing; pitch and loop apply from the next play(). A source that is not active and enabled
// ignores play requests. With playOnAwake the clip starts every time the source is enabled, so a
// pooled object plays again each time it is handed out.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClip* clip() const { return clip_.get(); }
  void setClip(const AudioClip* c) { clip_ = c; }
  float volume() const { return volume_; }
  void setVolume(float v);
  float pitch() const { return pitch_; }
  void setPitch(float p) { pitch_ = p; }
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }
  bool mute() const { return mute_; }
  void setMute(bool on);

  void play();
  void stop();
  void playOneShot(const AudioClip* clip, float volumeScale = 1);
  // True while the clip or a one-shot of this source plays (recording back end: until its length
  // over its pitch has passed in game time).
  bool isPlaying() const;
  // Seconds into the clip started by play().
  float time() const;
  // The id this source's sounds carry in the device's log.
  int id() const { return id_; }

  void onEnable() override;
  void onDisable() override;
  const char* typeName() const override { return "AudioSource"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  AudioDevice* device() const;
  float level() const { return mute_ ? 0.f : volume_; }

  Ref<const AudioClip> clip_;
  float volume_ = 1, pitch_ = 1;
  bool loop_ = false, playOnAwake_ = false, mute_ = false;
  AudioDevice::Voice voice_ = 0;
  int id_;
  static inline int nextId_ = 1;
};

}  // namespace bk
