#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/PlayRecord.hpp"

struct Mix_Chunk;

namespace bk {

// Where sounds go. The mixer back end plays through SDL2_mixer (44100 Hz, 16-bit stereo, one voice
// per mixer channel); the recording back end plays nothing and a voice simply lasts its clip's
// length over its pitch in game time. Both keep every play, stop and loop-volume change in a bounded
// log, so tests and snapshots can check what was heard; the open device is the snapshot's "audio"
// section. When no real device can be opened (no sound
// card, a bad or silent SDL driver) open() prints one line and records instead; it never fails.
//
// SDL_mixer has no pitch, so a pitched voice plays a resampled copy of its clip; copies are cached
// per (clip, pitch to 0.01) within a bound, the least recently used idle one going first.
class AudioDevice {
 public:
  enum class Backend { Closed, Mixer, Recording };

  // How to open.
  struct Config {
    bool headless = false;            // record only; SDL audio is not touched
    bool acceptSilentDriver = false;  // keep the mixer on SDL's "dummy"/"disk" drivers (tests of the mixer)
    int channels = 32;                // voices at once, 32 or more
    int recordCapacity = 256;         // log entries kept
    int chunkCacheEntries = 64;
    size_t chunkCacheBytes = size_t{32} << 20;
  };

  // A playing sound: generation in the high bits, channel in the low byte; 0 is none.
  using Voice = uint32_t;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // (Re)opens and becomes current(). Returns the back end that was opened.
  Backend open(const Config& config);
  Backend open();  // default Config
  void close();
  Backend backend() const { return backend_; }
  static const char* backendName(Backend b);
  // The device sources play on: the last one opened and not closed.
  static AudioDevice* current() { return current_; }

  // Starts a clip at volume x scale (0..1) and pitch (clamped to 0.1..4). A full device takes over
  // the oldest one-shot; with every channel looping, nothing plays and 0 is returned.
  Voice play(const AudioClip& clip, float volume, float pitch, bool loop, int source = 0,
             PlayRecord::Op op = PlayRecord::Op::Play, float scale = 1);
  void stop(Voice v);
  void stopSource(int source);
  // Sets the source's volume on each of its voices (times each voice's scale), at once.
  void setSourceVolume(int source, float volume);
  bool isPlaying(Voice v) const;
  bool isSourcePlaying(int source) const;
  // Seconds of the clip played so far (wraps for loops); 0 when not playing.
  float position(Voice v) const;
  float volume(Voice v) const;
  int playingCount() const;
  // Re-applies the listener's master volume to the playing voices.
  void refreshVolumes();

  // The log, oldest first.
  int recordCount() const { return count_; }
  const PlayRecord& record(int i) const { return ring_[(head_ + i) % ring_.size()]; }
  std::vector<PlayRecord> records() const;
  uint64_t totalRecorded() const { return total_; }
  void clearRecords();
  // Back end, master volume and the last `maxRecords` log entries.
  nlohmann::json snapshot(int maxRecords = 32) const;

  int cachedChunks() const;
  size_t cachedBytes() const { return cacheBytes_; }

 private:
  struct Slot {
    uint32_t generation = 0;
    bool active = false, loop = false;
    int source = 0, chunk = -1;
    float scale = 1, volume = 1, pitch = 1, clipLength = 0;
    double start = 0;
    std::string clip;
  };
  struct Chunk {
    uint64_t clipId = 0;
    int pitchKey = 0;
    std::weak_ptr<const bool> life;
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    uint64_t lastUse = 0;
  };

  bool slotPlaying(int i) const;
  double now() const;
  int chunkFor(const AudioClip& clip, int pitchKey);
  bool chunkInUse(int c) const;
  void freeChunk(int c);
  void applyVolume(int i);
  void log(PlayRecord::Op op, const Slot& s, int channel);
  void fallBack(const char* why);
  static int slotOf(Voice v) { return static_cast<int>(v & 0xff); }

  static inline AudioDevice* current_ = nullptr;
  Backend backend_ = Backend::Closed;
  Config config_;
  std::vector<Slot> slots_;
  std::vector<Chunk> chunks_;
  size_t cacheBytes_ = 0;
  uint64_t useCounter_ = 0;
  std::vector<PlayRecord> ring_;
  int head_ = 0, count_ = 0;
  uint64_t total_ = 0;
  bool warnedFull_ = false;
  std::chrono::steady_clock::time_point epoch_;
};

}  // namespace bk
