#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"

namespace bk {

// A sound held in memory: 16-bit or float PCM, mono or stereo, interleaved, at 44100 Hz. Clips are
// immutable once made, so a device may convert one once and keep the result. Derives from Object
// so that sources and caches can tell when a clip has gone (Ref<const AudioClip>).
//
// A clip may be made when first needed: constructed with a maker, it synthesises or decodes its
// samples the first time anything asks for them, its length or its channels (a library of a
// hundred clips costs nothing at start, only the clips played do). A maker that fails prints one
// line and leaves the clip silent (no frames). Use a clip from one thread.
class AudioClip : public Object {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, int channels, std::vector<float> samples);
  AudioClip(std::string name, int channels, std::vector<int16_t> samples);
  // Fills `samples` (float, interleaved) and `channels`, or returns false with the reason.
  using Maker = std::function<bool(std::vector<float>& samples, int& channels, std::string& error)>;
  AudioClip(std::string name, Maker maker);

  const std::string& name() const { return name_; }
  int channels() const {
    make();
    return channels_;
  }
  int frames() const {
    make();
    return frames_;
  }
  float length() const { return static_cast<float>(frames()) / kSampleRate; }
  bool isFloat() const {
    make();
    return !floats_.empty() || ints_.empty();
  }
  // False until the samples of a clip made when first needed are there.
  bool made() const { return !maker_; }
  // Never reused within a process, unlike an address.
  uint64_t id() const { return id_; }

  // One sample in [-1, 1]; channel 1 of a mono clip reads channel 0.
  float sample(int frame, int channel) const;
  float peak() const;
  const std::vector<float>& floatSamples() const {
    make();
    return floats_;
  }
  const std::vector<int16_t>& int16Samples() const {
    make();
    return ints_;
  }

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
  void make() const {
    if (maker_) runMaker();
  }
  void runMaker() const;

  std::string name_;
  mutable int channels_;
  mutable int frames_;
  uint64_t id_;
  mutable std::vector<float> floats_;
  mutable std::vector<int16_t> ints_;
  mutable Maker maker_;
};

}  // namespace bk
