#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"

namespace bk {

// A sound held in memory: 16-bit or float PCM, mono or stereo, interleaved, at 44100 Hz. Clips are
// immutable once made, so a device may convert one once and keep the result. Derives from Object
// so that sources and caches can tell when a clip has gone (Ref<const AudioClip>).
class AudioClip : public Object {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, int channels, std::vector<float> samples);
  AudioClip(std::string name, int channels, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frames() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / kSampleRate; }
  bool isFloat() const { return !floats_.empty() || ints_.empty(); }
  // Never reused within a process, unlike an address.
  uint64_t id() const { return id_; }

  // One sample in [-1, 1]; channel 1 of a mono clip reads channel 0.
  float sample(int frame, int channel) const;
  float peak() const;
  const std::vector<float>& floatSamples() const { return floats_; }
  const std::vector<int16_t>& int16Samples() const { return ints_; }

  // Frames the clip has when played `pitch` times faster.
  int framesAtPitch(float pitch) const;
  // Interleaved 16-bit stereo at kSampleRate, played `pitch` times faster (linear interpolation):
  // what the mixer is fed, since it has no pitch of its own.
  void renderStereo16(float pitch, std::vector<int16_t>& out) const;

  // Decodes a .wav (SDL_LoadWAV) or anything SDL_mixer reads (.ogg); null with the reason in *error.
  static std::unique_ptr<AudioClip> load(const std::string& path, std::string name, std::string* error);
  // 16-bit PCM WAV, for listening to and measuring synthesised clips.
  bool saveWav(const std::string& path, std::string* error = nullptr) const;

 private:
  std::string name_;
  int channels_;
  int frames_;
  uint64_t id_;
  std::vector<float> floats_;
  std::vector<int16_t> ints_;
};

}  // namespace bk
