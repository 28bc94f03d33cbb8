/*
 * Turns play requests into voices, one per slot, and keeps a bounded log of them. open() settles
 * on SDL_mixer or on silent recording, and both share the same slot bookkeeping, with slot i
 * standing for mixer channel i. play() picks a slot, fetches a resampled copy of the clip from the
 * chunk cache when the mixer is in use, starts it and logs it. Whether a voice has ended is worked
 * out on demand in slotPlaying(), so nothing needs a per-frame update. open() has to come before
 * play(), which returns 0 on a closed device.
 */
#include "engine/audio/AudioDevice.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/SnapshotRegistry.hpp"
#include "engine/core/Time.hpp"

namespace bk {

namespace {
constexpr size_t kClipNameReserve = 48;  // log and slot names are assigned in place, not allocated
}

AudioDevice::~AudioDevice() { close(); }

const char* AudioDevice::backendName(Backend b) {
  switch (b) {
    case Backend::Mixer: return "mixer";
    case Backend::Recording: return "recording";
    case Backend::Closed: break;
  }
  return "closed";
}

void AudioDevice::fallBack(const char* why) {
  std::fprintf(stderr, "audio: no sound output (%s); sounds are recorded, not played\n", why);
}

AudioDevice::Backend AudioDevice::open(const Config& config) {
  close();
  config_ = config;
  // The upper bound keeps a slot index within the low byte of a Voice, where slotOf() reads it.
  // The log holds at least one entry because ring positions are taken modulo its size.
  config_.channels = std::clamp(config_.channels, 32, 255);
  config_.recordCapacity = std::max(config_.recordCapacity, 1);
  config_.chunkCacheEntries = std::max(config_.chunkCacheEntries, 1);
  slots_.assign(config_.channels, Slot{});
  for (Slot& s : slots_) s.clip.reserve(kClipNameReserve);
  ring_.assign(config_.recordCapacity, PlayRecord{});
  for (PlayRecord& r : ring_) r.clip.reserve(kClipNameReserve);
  head_ = count_ = 0;
  total_ = 0;
  warnedFull_ = false;
  epoch_ = std::chrono::steady_clock::now();
  // Slots and log are ready before SDL is touched, so each early return below leaves a usable
  // recording device. backend_ becomes Mixer only once the mixer has opened.
  backend_ = Backend::Recording;
  current_ = this;
  // The callback keeps a bare pointer to this device, so close() must remove it before the device
  // goes away; the destructor calls close() for that reason.
  SnapshotRegistry::set("audio", [this](nlohmann::json& out) { out = snapshot(); });
  if (config_.headless) return backend_;

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    fallBack(SDL_GetError());
    return backend_;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  bool silent = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0);
  if (silent && !config_.acceptSilentDriver) {
    // The text is copied before the subsystem shuts down, since driver points to a string owned by
    // SDL.
    std::string why = std::string("SDL audio driver \"") + driver + "\" is silent";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    fallBack(why.c_str());
    return backend_;
  }
  // No allowed changes: SDL converts to the device, so chunks can be built as 16-bit stereo 44100.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    fallBack(why.c_str());
    return backend_;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(config_.channels);
  chunks_.reserve(config_.chunkCacheEntries + 8);
  backend_ = Backend::Mixer;
  return backend_;
}

AudioDevice::Backend AudioDevice::open() { return open(Config{}); }

void AudioDevice::close() {
  if (backend_ == Backend::Mixer) {
    // The order matters: playback halts first, then the chunks it was reading are freed, and the
    // mixer closes last.
    Mix_HaltChannel(-1);
    for (int c = 0; c < static_cast<int>(chunks_.size()); ++c) freeChunk(c);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  cacheBytes_ = 0;
  slots_.clear();
  backend_ = Backend::Closed;
  // If another device was opened later, current_ and the snapshot section belong to that one, so
  // closing this device must leave them alone.
  if (current_ == this) {
    current_ = nullptr;
    SnapshotRegistry::remove("audio");
  }
}

double AudioDevice::now() const {
  // The mixer plays in real time; recorded voices last in game time, as the game's waits do.
  if (backend_ == Backend::Mixer)
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch_).count();
  return Time::state().time;
}

// With the mixer, a voice lives while its channel still plays the very chunk this slot started.
// When recording, a one-shot ends by the clock: a 2-second clip at pitch 2 counts as playing for 1
// second of game time, and a loop lasts until it is stopped.
bool AudioDevice::slotPlaying(int i) const {
  const Slot& s = slots_[i];
  if (!s.active) return false;
  if (backend_ == Backend::Mixer) return s.chunk >= 0 && Mix_Playing(i) && Mix_GetChunk(i) == chunks_[s.chunk].chunk;
  return s.loop || now() < s.start + s.clipLength / s.pitch;
}

bool AudioDevice::isPlaying(Voice v) const {
  int i = slotOf(v);
  // An unused slot 0 has generation 0, which handle 0 would match, so 0 is refused by itself.
  // Reusing a slot outdates older handles: 773 is slot 5 with generation 3, and it stops matching
  // when that slot moves to generation 4.
  if (v == 0 || i >= static_cast<int>(slots_.size()) || slots_[i].generation != (v >> 8)) return false;
  return slotPlaying(i);
}

bool AudioDevice::isSourcePlaying(int source) const {
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (slots_[i].source == source && slotPlaying(i)) return true;
  return false;
}

int AudioDevice::playingCount() const {
  int n = 0;
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) n += slotPlaying(i) ? 1 : 0;
  return n;
}

float AudioDevice::position(Voice v) const {
  if (!isPlaying(v)) return 0;
  const Slot& s = slots_[slotOf(v)];
  float t = static_cast<float>((now() - s.start) * s.pitch);
  // A 2-second loop at pitch 2, started 1.5 seconds ago, has t = 3 and so a position of 1. The
  // length test keeps an empty looping clip away from a division by zero in fmod.
  if (s.loop && s.clipLength > 0) return std::fmod(t, s.clipLength);
  return std::min(t, s.clipLength);
}

float AudioDevice::volume(Voice v) const { return isPlaying(v) ? slots_[slotOf(v)].volume : 0.f; }

// Writes one past the newest entry. When the ring is full that place is the oldest entry, so head_
// moves on instead of count_ growing: with 256 entries and head_ at 0, the next record overwrites
// entry 0 and head_ becomes 1.
void AudioDevice::log(PlayRecord::Op op, const Slot& s, int channel) {
  if (ring_.empty()) return;
  int cap = static_cast<int>(ring_.size());
  PlayRecord& r = ring_[(head_ + count_) % cap];
  if (count_ < cap) ++count_;
  else head_ = (head_ + 1) % cap;
  ++total_;
  r.op = op;
  r.clip.assign(s.clip);
  r.volume = s.volume;
  r.pitch = s.pitch;
  r.channel = channel;
  r.source = s.source;
  r.frame = Time::frameCount();
  r.time = Time::state().time;
}

void AudioDevice::applyVolume(int i) {
  if (backend_ != Backend::Mixer) return;
  // The master volume is applied here and not stored in the slot, so the log keeps the source's
  // own level. A voice at 0.5 under a master volume of 0.5 gives 0.25, which is 32 of the mixer's
  // 128 steps.
  float v = std::clamp(slots_[i].volume * AudioListener::volume(), 0.f, 1.f);
  Mix_Volume(i, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void AudioDevice::refreshVolumes() {
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (slotPlaying(i)) applyVolume(i);
}

AudioDevice::Voice AudioDevice::play(const AudioClip& clip, float volume, float pitch, bool loop, int source,
                                     PlayRecord::Op op, float scale) {
  if (backend_ == Backend::Closed) return 0;
  // Pitch is rounded to hundredths so that near-equal pitches share a cached chunk, and the slot
  // keeps the rounded value so its timing matches what is heard: 1.234 gives key 123 and pitch
  // 1.23.
  pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.f, 0.1f, 4.f);
  int pitchKey = static_cast<int>(std::lround(pitch * 100));
  pitch = pitchKey / 100.f;

  int n = static_cast<int>(slots_.size());
  int slot = -1;
  for (int i = 0; i < n && slot < 0; ++i)
    if (!slotPlaying(i)) slot = i;
  if (slot < 0) {
    for (int i = 0; i < n; ++i)
      if (!slots_[i].loop && (slot < 0 || slots_[i].start < slots_[slot].start)) slot = i;
    if (slot < 0) {
      if (!warnedFull_)
        std::fprintf(stderr, "audio: all %d channels are looping; \"%s\" was not played\n", n, clip.name().c_str());
      warnedFull_ = true;
      return 0;
    }
    // Goes through stop() so that the displaced voice gets its Stop record. This must happen
    // before the generation changes below, or the handle built here would no longer match.
    stop((slots_[slot].generation << 8) | static_cast<uint32_t>(slot));
  }

  Slot& s = slots_[slot];
  // The generation has 24 bits above the slot byte. It skips 0 on wrapping, so a started voice can
  // never get the handle 0.
  s.generation = (s.generation + 1) & 0xffffff;
  if (s.generation == 0) s.generation = 1;
  s.active = true;
  s.loop = loop;
  s.source = source;
  // The scale is stored apart from the volume so that setSourceVolume() can work out a new level
  // from it later.
  s.scale = std::clamp(std::isfinite(scale) ? scale : 0.f, 0.f, 1.f);
  s.volume = std::clamp(std::isfinite(volume) ? volume : 0.f, 0.f, 1.f) * s.scale;
  s.pitch = pitch;
  // Asking for the length makes the samples of a clip that is not made yet, so its first play
  // bears the cost of synthesis or decoding here.
  s.clipLength = clip.length();
  s.start = now();
  s.clip.assign(clip.name());
  // An empty clip keeps -1 and gets no chunk; with the mixer, slotPlaying() then reports it as
  // ended at once, though the play is still logged.
  s.chunk = -1;
  if (backend_ == Backend::Mixer && clip.frames() > 0) {
    s.chunk = chunkFor(clip, pitchKey);
    // A mixer channel keeps the volume of its previous voice, so the new one is set before
    // playback starts.
    applyVolume(slot);
    if (Mix_PlayChannel(slot, chunks_[s.chunk].chunk, loop ? -1 : 0) < 0) {
      std::fprintf(stderr, "audio: cannot play \"%s\": %s\n", clip.name().c_str(), Mix_GetError());
      s.active = false;
    }
  }
  log(op, s, slot);
  return (s.generation << 8) | static_cast<uint32_t>(slot);
}

void AudioDevice::stop(Voice v) {
  int i = slotOf(v);
  if (v == 0 || i >= static_cast<int>(slots_.size()) || slots_[i].generation != (v >> 8)) return;
  Slot& s = slots_[i];
  if (!s.active) return;
  // Read before the halt, so a voice that had already run out is cleared without a Stop record.
  bool was = slotPlaying(i);
  if (backend_ == Backend::Mixer) Mix_HaltChannel(i);
  s.active = false;
  if (was) log(PlayRecord::Op::Stop, s, i);
}

void AudioDevice::stopSource(int source) {
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (slots_[i].active && slots_[i].source == source) stop((slots_[i].generation << 8) | static_cast<uint32_t>(i));
}

void AudioDevice::setSourceVolume(int source, float volume) {
  volume = std::clamp(std::isfinite(volume) ? volume : 0.f, 0.f, 1.f);
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
    Slot& s = slots_[i];
    if (s.source != source || !slotPlaying(i)) continue;
    // A one-shot started with scale 0.4 goes to 0.2 when its source is set to 0.5. Unchanged
    // levels are skipped, which keeps repeated calls from filling the log.
    float v = volume * s.scale;
    if (v == s.volume) continue;
    s.volume = v;
    applyVolume(i);
    log(PlayRecord::Op::Volume, s, i);
  }
}

std::vector<PlayRecord> AudioDevice::records() const {
  std::vector<PlayRecord> out;
  out.reserve(count_);
  for (int i = 0; i < count_; ++i) out.push_back(record(i));
  return out;
}

// total_ is left alone, so it goes on counting records since open().
void AudioDevice::clearRecords() { head_ = count_ = 0; }

nlohmann::json AudioDevice::snapshot(int maxRecords) const {
  nlohmann::json plays = nlohmann::json::array();
  // Starts at the newest maxRecords entries: with 40 logged and a limit of 32, the first one
  // written is entry 8.
  for (int i = std::max(0, count_ - maxRecords); i < count_; ++i) {
    const PlayRecord& r = record(i);
    plays.push_back({{"op", PlayRecord::opName(r.op)},
                     {"clip", r.clip},
                     {"volume", r.volume},
                     {"pitch", r.pitch},
                     {"channel", r.channel},
                     {"source", r.source},
                     {"frame", r.frame},
                     {"time", r.time}});
  }
  return {{"backend", backendName(backend_)},
          {"masterVolume", AudioListener::volume()},
          {"playing", playingCount()},
          {"recorded", total_},
          {"plays", std::move(plays)}};
}

int AudioDevice::cachedChunks() const {
  int n = 0;
  for (const Chunk& c : chunks_) n += c.chunk ? 1 : 0;
  return n;
}

bool AudioDevice::chunkInUse(int c) const {
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (slots_[i].chunk == c && slotPlaying(i)) return true;
  return false;
}

// Resets the entry in place instead of erasing it, because slots refer to chunks by index. The
// byte count is lowered while pcm still has its size.
void AudioDevice::freeChunk(int c) {
  Chunk& k = chunks_[c];
  if (k.chunk) Mix_FreeChunk(k.chunk);  // halts any channel still playing it
  cacheBytes_ -= k.pcm.size() * sizeof(int16_t);
  k = Chunk{};
}

int AudioDevice::chunkFor(const AudioClip& clip, int pitchKey) {
  ++useCounter_;
  for (int c = 0; c < static_cast<int>(chunks_.size()); ++c) {
    Chunk& k = chunks_[c];
    // The clip's id is matched rather than its address, which a later clip could take over.
    if (k.chunk && k.clipId == clip.id() && k.pitchKey == pitchKey && !k.life.expired()) {
      k.lastUse = useCounter_;
      return c;
    }
  }
  // Make room: chunks of clips that are gone first, then the least recently used idle one. Chunks
  // that are playing stay, even if that leaves the cache over its bound for a while.
  size_t need = static_cast<size_t>(clip.framesAtPitch(pitchKey / 100.f)) * 2 * sizeof(int16_t);
  for (int c = 0; c < static_cast<int>(chunks_.size()); ++c)
    if (chunks_[c].chunk && chunks_[c].life.expired() && !chunkInUse(c)) freeChunk(c);
  // One second at pitch 1 needs 44100 x 2 x 2 = 176400 bytes. When no idle chunk is left the loop
  // gives up, so even a clip larger than the whole byte limit is still cached.
  while (cachedChunks() >= config_.chunkCacheEntries || cacheBytes_ + need > config_.chunkCacheBytes) {
    int victim = -1;
    for (int c = 0; c < static_cast<int>(chunks_.size()); ++c)
      if (chunks_[c].chunk && !chunkInUse(c) && (victim < 0 || chunks_[c].lastUse < chunks_[victim].lastUse))
        victim = c;
    if (victim < 0) break;
    freeChunk(victim);
  }
  // Entries emptied by freeChunk() are filled again before the vector grows.
  int slot = -1;
  for (int c = 0; c < static_cast<int>(chunks_.size()) && slot < 0; ++c)
    if (!chunks_[c].chunk) slot = c;
  if (slot < 0) {
    slot = static_cast<int>(chunks_.size());
    chunks_.emplace_back();
  }
  Chunk& k = chunks_[slot];
  k.clipId = clip.id();
  k.pitchKey = pitchKey;
  k.life = clip.lifeToken();
  k.lastUse = useCounter_;
  clip.renderStereo16(pitchKey / 100.f, k.pcm);
  cacheBytes_ += k.pcm.size() * sizeof(int16_t);
  // The chunk points into pcm, whose buffer stays put when the cache vector moves its entries.
  k.chunk =
      Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(k.pcm.data()), static_cast<Uint32>(k.pcm.size() * sizeof(int16_t)));
  if (!k.chunk) freeChunk(slot);  // play() reports the failure
  return slot;
}

}  // namespace bk
