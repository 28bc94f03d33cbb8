/*
 * Turns audio files, sample arrays or a deferred maker into clips, and reads them back as single
 * samples, 16-bit stereo or a WAV file. Loading passes through convert(), which yields floats at
 * kSampleRate with one or two channels. A clip holds its samples either as floats or as 16-bit
 * integers, and sample() hides the difference. A clip built from a Maker has no frames at first,
 * so methods that read samples or the frame count call make() beforehand.
 */
#include "engine/audio/AudioClip.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace bk {

namespace {

// Atomic, so clips created on different threads still get different ids.
std::atomic<uint64_t> g_nextClipId{1};

int16_t toInt16(float v) {
  // Full scale 1.0 gives 32768, one more than int16_t can hold, hence the clamp to 32767.
  float s = std::round(v * 32768.f);  // exact for clips that came as 16-bit
  return static_cast<int16_t>(std::clamp(s, -32768.f, 32767.f));
}

// Any SDL audio buffer to float at 44100 Hz, mono kept mono and everything else made stereo.
std::unique_ptr<AudioClip> convert(const Uint8* data, Uint32 bytes, SDL_AudioFormat format, int channels, int rate,
                                   std::string name, std::string* error) {
  int outChannels = channels == 1 ? 1 : 2;
  // No input is not an error: the result is a clip with zero frames.
  if (bytes == 0 || !data) return std::make_unique<AudioClip>(std::move(name), outChannels, std::vector<float>{});
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, static_cast<Uint8>(outChannels),
                        AudioClip::kSampleRate) < 0) {
    if (error) *error = std::string("unsupported sample format (") + SDL_GetError() + ")";
    return nullptr;
  }
  // SDL converts in place, so the buffer must have room for the largest intermediate size,
  // len_mult times the input. For example, 500 mono 16-bit samples at 22050 Hz are 1000 bytes but
  // grow to about 1000 floats, or 4000 bytes.
  std::vector<Uint8> buf(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(buf.data(), data, bytes);
  cvt.buf = buf.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    if (error) *error = std::string("conversion failed (") + SDL_GetError() + ")";
    return nullptr;
  }
  size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
  std::vector<float> samples(outBytes / sizeof(float));
  std::memcpy(samples.data(), buf.data(), samples.size() * sizeof(float));
  // Drops an incomplete last frame: 7 stereo samples become 6.
  samples.resize(samples.size() / outChannels * outChannels);
  return std::make_unique<AudioClip>(std::move(name), outChannels, std::move(samples));
}

std::unique_ptr<AudioClip> loadWithMixer(const std::string& path, std::string name, std::string* error) {
  // The mixer decodes into the format of its open device; without one, open a silent one for the
  // decode (the headless build has no device but still wants authored clips).
  int rate = 0, channels = 0;
  Uint16 format = 0;
  bool temporary = false;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
    // Audio is already initialised here without a mixer device, so the temporary setup below,
    // which would choose its own driver and later shut audio down, is not attempted.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
      if (error) *error = "no audio device open to decode it with";
      return nullptr;
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // No format changes are allowed (the last 0), so the device has the clip format and convert()
    // has nothing to resample.
    if (ok && Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      ok = false;
    }
    // The override is needed only during the start; left in place, it would make a later audio
    // start silent as well.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok || Mix_QuerySpec(&rate, &format, &channels) == 0) {
      if (error) *error = std::string("cannot start a decoder (") + SDL_GetError() + ")";
      return nullptr;
    }
    temporary = true;
  }
  std::unique_ptr<AudioClip> clip;
  if (Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1)) {
    // name is copied, not moved, because the mono rebuild below needs it again.
    clip = convert(chunk->abuf, chunk->alen, format, channels, rate, name, error);
    Mix_FreeChunk(chunk);
  } else if (error) {
    *error = Mix_GetError();
  }
  // The mixer hands back its device's channel count; a mono file comes back as two equal sides.
  if (clip && clip->channels() == 2) {
    const std::vector<float>& s = clip->floatSamples();
    bool mono = true;
    // Exact equality is required, so a single differing pair keeps the clip stereo. A stereo file
    // with identical sides also becomes mono.
    for (size_t i = 0; mono && i + 1 < s.size(); i += 2) mono = s[i] == s[i + 1];
    if (mono) {
      std::vector<float> left(s.size() / 2);
      for (size_t i = 0; i < left.size(); ++i) left[i] = s[2 * i];
      clip = std::make_unique<AudioClip>(std::move(name), 1, std::move(left));
    }
  }
  if (temporary) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  return clip;
}

// WAV fields are little-endian, so the low byte goes first whatever the machine's byte order;
// put32() does the same with halves.
void put16(std::FILE* f, uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v & 255), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
void put32(std::FILE* f, uint32_t v) {
  put16(f, static_cast<uint16_t>(v & 0xffff));
  put16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), id_(g_nextClipId++), floats_(std::move(samples)) {
  // Whole frames only: 7 samples in stereo count as 3 frames.
  frames_ = static_cast<int>(floats_.size() / channels_);
}

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), id_(g_nextClipId++), ints_(std::move(samples)) {
  frames_ = static_cast<int>(ints_.size() / channels_);
}

AudioClip::AudioClip(std::string name, Maker maker)
    : name_(std::move(name)), channels_(1), frames_(0), id_(g_nextClipId++), maker_(std::move(maker)) {}

void AudioClip::runMaker() const {
  // Taken out before the call so it runs at most once, even on failure, and whatever it captured
  // is freed on return. A moved-from std::function has no specified state, hence the explicit
  // null.
  Maker maker = std::move(maker_);
  maker_ = nullptr;
  std::vector<float> samples;
  int channels = 1;
  std::string error;
  if (!maker(samples, channels, error)) {
    std::fprintf(stderr, "audio: clip \"%s\": %s; it stays silent\n", name_.c_str(), error.c_str());
    return;
  }
  channels_ = channels == 2 ? 2 : 1;
  floats_ = std::move(samples);
  frames_ = static_cast<int>(floats_.size() / channels_);
}

float AudioClip::sample(int frame, int channel) const {
  make();
  // Samples are interleaved: frame 3, channel 1 of a stereo clip is index 7. A mono clip ignores
  // channel, so both sides read the same value. The frame is not range-checked; callers keep it
  // below frames_.
  size_t i = static_cast<size_t>(frame) * channels_ + (channels_ == 2 ? channel : 0);
  return isFloat() ? floats_[i] : ints_[i] / 32768.f;
}

float AudioClip::peak() const {
  make();
  float p = 0;
  // One of the two arrays is empty, so only the loop over the stored format does anything.
  for (float s : floats_) p = std::max(p, std::fabs(s));
  for (int16_t s : ints_) p = std::max(p, std::fabs(s / 32768.f));
  return p;
}

int AudioClip::framesAtPitch(float pitch) const {
  make();
  // Written as !(pitch > 0) so that NaN is refused along with zero and negatives.
  if (frames_ == 0 || !(pitch > 0)) return 0;
  // Counts the output positions j * pitch that do not pass the last frame: 100 frames at pitch 2
  // give floor(99 / 2) + 1 = 50, the last reading frame 98.
  return static_cast<int>(std::floor((frames_ - 1) / static_cast<double>(pitch))) + 1;
}

void AudioClip::renderStereo16(float pitch, std::vector<int16_t>& out) const {
  int n = framesAtPitch(pitch);
  out.resize(static_cast<size_t>(n) * 2);
  for (int j = 0; j < n; ++j) {
    // Linear interpolation: at pitch 1.5, output 1 lies at 1.5, halfway between frames 1 and 2.
    // Multiplying by j instead of adding up steps keeps rounding errors from building up.
    double pos = j * static_cast<double>(pitch);
    int i = static_cast<int>(pos);
    float frac = static_cast<float>(pos - i);
    // The last frame has no successor, so it blends with itself.
    int k = std::min(i + 1, frames_ - 1);
    for (int c = 0; c < 2; ++c) {
      float a = sample(i, c), b = sample(k, c);
      out[static_cast<size_t>(j) * 2 + c] = toInt16(a + (b - a) * frac);
    }
  }
}

std::unique_ptr<AudioClip> AudioClip::load(const std::string& path, std::string name, std::string* error) {
  // The length test keeps the subtraction from running past the start of a short path. WAV files
  // go through SDL directly and need no open mixer device.
  bool wav = path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".wav") == 0;
  if (!wav) return loadWithMixer(path, std::move(name), error);
  SDL_AudioSpec wavFormat;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &bytes)) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  auto clip = convert(data, bytes, wavFormat.format, wavFormat.channels, wavFormat.freq, std::move(name), error);
  // convert() has copied the samples, so the buffer is released here whether or not it succeeded.
  SDL_FreeWAV(data);
  return clip;
}

bool AudioClip::saveWav(const std::string& path, std::string* error) const {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  // Has to come before frames_ and channels_ are read, as a maker may change both.
  make();
  uint32_t dataBytes = static_cast<uint32_t>(frames_) * channels_ * 2;
  std::fwrite("RIFF", 1, 4, f);
  // The size of all that follows this field: 36 header bytes plus the samples. One second of
  // stereo is 44100 * 2 * 2 = 176400 bytes, so 176436.
  put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, static_cast<uint16_t>(channels_));
  put32(f, kSampleRate);
  put32(f, static_cast<uint32_t>(kSampleRate) * channels_ * 2);
  put16(f, static_cast<uint16_t>(channels_ * 2));
  put16(f, 16);
  std::fwrite("data", 1, 4, f);
  put32(f, dataBytes);
  for (int i = 0; i < frames_; ++i)
    for (int c = 0; c < channels_; ++c) put16(f, static_cast<uint16_t>(toInt16(sample(i, c))));
  bool ok = std::fclose(f) == 0;
  if (!ok && error) *error = "cannot write " + path;
  return ok;
}

}  // namespace bk
