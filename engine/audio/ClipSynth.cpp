/*
 * Turns a JSON recipe into mono samples in two stages: a reader validates the recipe into plain
 * structs and stops at the first problem, then the renderer works from those structs without
 * checking ranges again. Each layer is rendered into a scratch buffer, filtered and added to the
 * mix; the mix is then filtered, freed of DC, repeated, given tremolo, folded into a loop and
 * scaled to its peak, in that order. The scratch buffers belong to the synth object, so two
 * threads must not synthesise with one object at once.
 */
#include "engine/audio/ClipSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace bk {

namespace {

using nlohmann::json;

// Held as a double, so n / kRate with an int n is a real division.
constexpr double kRate = AudioClip::kSampleRate;
constexpr float kTwoPi = 6.28318530717959f;
constexpr float kPi = 3.14159265358979f;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// A filter cutoff, fixed or swept exponentially from `from` to `to` over the signal.
struct Cutoff {
  bool on = false;
  float from = 0, to = 0;
};

// Times are in seconds. The defaults are what an absent key means, since the reader leaves a field
// alone when its key is missing. A length of -1 runs to the end of the buffer, and a freq of 0,
// possible only for noise, draws a new value for each sample.
struct Layer {
  Wave wave = Wave::Sine;
  double freq = 0, freqEnd = 0;
  bool exponential = true;
  float duty = 0.5f, gain = 1;
  double start = 0, length = -1;
  float attack = 0.002f, decay = 0, sustain = 1, release = 0.01f;
  Cutoff lowpass, highpass;
};

// Positive dropSemitones lower the pitch and negative ones raise it. repeatInterval runs from the
// start of one copy to the start of the next, so copies overlap when it is shorter than the clip.
struct Recipe {
  double length = 0;
  std::vector<Layer> layers;
  float peakDb = ClipSynth::kDefaultPeakDb;
  uint32_t seed = 1;
  bool loop = false;
  float dropSemitones = 0, dropCurve = 1;
  double dropStart = 0;
  int repeatCount = 1;
  double repeatInterval = 0;
  float repeatDecay = 1;
  float tremoloRate = 0, tremoloDepth = 0;
  Cutoff lowpass, highpass;
};

// Reads a recipe, keeping the first problem as a message that names the key.
class Reader {
 public:
  std::string error;

  // Returns false so a check can end in return fail(...); later messages do not replace the first.
  bool fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where + ": " + what;
    return false;
  }

  bool onlyKeys(const json& obj, const std::string& where, std::initializer_list<std::string_view> keys) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool known = false;
      for (std::string_view k : keys) known = known || it.key() == k;
      if (!known) return fail(where.empty() ? it.key() : where + "." + it.key(), "unknown key");
    }
    return true;
  }

  // Optional number in [lo, hi]; absent keeps *out.
  template <class T>
  bool number(const json& obj, const char* key, const std::string& where, double lo, double hi, T* out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    std::string path = where.empty() ? key : where + "." + key;
    if (!it->is_number()) return fail(path, "must be a number");
    double v = it->get<double>();
    // Negating the range test makes NaN fail too. The test is on the double, before the cast, so a
    // repeat count of 2.7 passes and becomes 2.
    if (!(v >= lo && v <= hi)) return fail(path, "must be between " + trim(lo) + " and " + trim(hi));
    *out = static_cast<T>(v);
    return true;
  }

  bool cutoff(const json& obj, const char* key, const std::string& where, Cutoff* out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    std::string path = where.empty() ? key : where + "." + key;
    auto ok = [](const json& v) { return v.is_number() && v.get<double>() >= 10 && v.get<double>() <= 20000; };
    if (ok(*it)) {
      out->on = true;
      out->from = out->to = it->get<float>();
      return true;
    }
    if (it->is_array() && it->size() == 2 && ok((*it)[0]) && ok((*it)[1])) {
      out->on = true;
      out->from = (*it)[0].get<float>();
      out->to = (*it)[1].get<float>();
      return true;
    }
    return fail(path, "must be a cutoff in Hz (10 to 20000) or [from, to]");
  }

  // Shortens a number for messages: 0.010000 becomes 0.01, and 10.000000 becomes 10, because the
  // stripping of zeros stops at the point.
  static std::string trim(double v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  bool layer(const json& j, const std::string& where, Layer* l) {
    if (!j.is_object()) return fail(where, "must be an object");
    if (!onlyKeys(j, where,
                  {"wave", "freq", "freqEnd", "sweep", "duty", "gain", "start", "length", "attack", "decay", "sustain",
                   "release", "lowpass", "highpass"}))
      return false;
    auto w = j.find("wave");
    if (w == j.end() || !w->is_string()) return fail(where + ".wave", "missing (sine, square, saw, triangle, noise)");
    const std::string& name = w->get_ref<const std::string&>();
    if (name == "sine") l->wave = Wave::Sine;
    else if (name == "square") l->wave = Wave::Square;
    else if (name == "saw") l->wave = Wave::Saw;
    else if (name == "triangle") l->wave = Wave::Triangle;
    else if (name == "noise") l->wave = Wave::Noise;
    else return fail(where + ".wave", "unknown wave \"" + name + "\" (sine, square, saw, triangle, noise)");
    if (l->wave != Wave::Noise && !j.contains("freq")) return fail(where + ".freq", "missing");
    if (!number(j, "freq", where, 1, 20000, &l->freq)) return false;
    // Set before freqEnd is read, so an absent freqEnd means no sweep.
    l->freqEnd = l->freq;
    if (!number(j, "freqEnd", where, 1, 20000, &l->freqEnd)) return false;
    // Without this a noise layer could sweep up from 0 Hz, and the exponential step would divide
    // by zero.
    if (j.contains("freqEnd") && !j.contains("freq")) return fail(where + ".freqEnd", "needs freq");
    if (auto s = j.find("sweep"); s != j.end()) {
      if (*s == "exp") l->exponential = true;
      else if (*s == "linear") l->exponential = false;
      else return fail(where + ".sweep", "must be \"exp\" or \"linear\"");
    }
    return number(j, "duty", where, 0.01, 0.99, &l->duty) && number(j, "gain", where, 0, 16, &l->gain) &&
           number(j, "start", where, 0, ClipSynth::kMaxSeconds, &l->start) &&
           number(j, "length", where, 0.001, ClipSynth::kMaxSeconds, &l->length) &&
           number(j, "attack", where, 0, ClipSynth::kMaxSeconds, &l->attack) &&
           number(j, "decay", where, 0, ClipSynth::kMaxSeconds, &l->decay) &&
           number(j, "sustain", where, 0, 1, &l->sustain) &&
           number(j, "release", where, 0, ClipSynth::kMaxSeconds, &l->release) &&
           cutoff(j, "lowpass", where, &l->lowpass) && cutoff(j, "highpass", where, &l->highpass);
  }

  bool recipe(const json& j, Recipe* r) {
    if (!j.is_object()) return fail("recipe", "must be an object");
    if (!onlyKeys(j, "",
                  {"about", "length", "layers", "peak", "seed", "loop", "pitchDrop", "repeat", "tremolo", "lowpass",
                   "highpass"}))
      return false;
    if (!j.contains("length")) return fail("length", "missing (seconds)");
    // Read before the rest, because the layer starts and pitchDrop.start are bounded by it.
    if (!number(j, "length", "", 0.005, ClipSynth::kMaxSeconds, &r->length)) return false;
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty()) return fail("layers", "must be a non-empty array");
    for (size_t i = 0; i < layers->size(); ++i) {
      Layer l;
      if (!layer((*layers)[i], "layers[" + std::to_string(i) + "]", &l)) return false;
      if (l.start >= r->length) return fail("layers[" + std::to_string(i) + "].start", "is past the clip's length");
      r->layers.push_back(l);
    }
    if (!number(j, "peak", "", -60, 0, &r->peakDb) || !number(j, "seed", "", 0, 4294967295.0, &r->seed) ||
        !cutoff(j, "lowpass", "", &r->lowpass) || !cutoff(j, "highpass", "", &r->highpass))
      return false;
    if (auto l = j.find("loop"); l != j.end()) {
      if (!l->is_boolean()) return fail("loop", "must be true or false");
      r->loop = l->get<bool>();
    }
    if (auto d = j.find("pitchDrop"); d != j.end()) {
      if (d->is_number()) {
        if (!number(j, "pitchDrop", "", -48, 48, &r->dropSemitones)) return false;
      } else if (d->is_object()) {
        if (!onlyKeys(*d, "pitchDrop", {"semitones", "start", "curve"}) ||
            !number(*d, "semitones", "pitchDrop", -48, 48, &r->dropSemitones) ||
            !number(*d, "start", "pitchDrop", 0, r->length, &r->dropStart) ||
            !number(*d, "curve", "pitchDrop", 0.1, 10, &r->dropCurve))
          return false;
      } else {
        return fail("pitchDrop", "must be semitones or {semitones, start, curve}");
      }
    }
    if (auto rep = j.find("repeat"); rep != j.end()) {
      if (!rep->is_object()) return fail("repeat", "must be {count, interval, decay}");
      if (!onlyKeys(*rep, "repeat", {"count", "interval", "decay"}) ||
          !number(*rep, "count", "repeat", 1, 64, &r->repeatCount) ||
          !number(*rep, "interval", "repeat", 0.001, ClipSynth::kMaxSeconds, &r->repeatInterval) ||
          !number(*rep, "decay", "repeat", 0, 1, &r->repeatDecay))
        return false;
      // A single copy needs no interval; with more, a missing one would leave 0 and stack the
      // copies on top of each other.
      if (r->repeatCount > 1 && !rep->contains("interval")) return fail("repeat.interval", "missing");
    }
    if (auto t = j.find("tremolo"); t != j.end()) {
      if (!t->is_object()) return fail("tremolo", "must be {rate, depth}");
      if (!onlyKeys(*t, "tremolo", {"rate", "depth"}) || !number(*t, "rate", "tremolo", 0, 200, &r->tremoloRate) ||
          !number(*t, "depth", "tremolo", 0, 1, &r->tremoloDepth))
        return false;
    }
    // The last copy starts after count - 1 intervals: 4 copies of a 1 s clip every 0.5 s take 0.5
    // * 3 + 1 = 2.5 s.
    double total = r->repeatInterval * (r->repeatCount - 1) + r->length;
    if (total > ClipSynth::kMaxSeconds)
      return fail("repeat", "makes the clip longer than " + trim(ClipSynth::kMaxSeconds) + " s");
    return true;
  }
};

// sin(2 pi p) for p in [0, 1), to about 4e-6: the synth's inner loop spends most of its time here.
inline float sinCycle(float p) {
  float x = (p < 0.5f ? p : p - 1.f) * kTwoPi;
  // Mirrors the angle into [-pi/2, pi/2], where the short polynomial is accurate: p = 0.4 gives
  // 0.8 pi, which becomes 0.2 pi with the same sine.
  if (x > kPi * 0.5f) x = kPi - x;
  else if (x < -kPi * 0.5f) x = -kPi - x;
  float x2 = x * x;
  return x * (1.f + x2 * (-1.f / 6 + x2 * (1.f / 120 + x2 * (-1.f / 5040 + x2 * (1.f / 362880)))));
}

// Band-limited step correction, so square and saw waves do not alias into a hiss at high pitches.
inline float polyBlep(float t, float dt) {
  // t is the phase since the jump and dt the phase step per sample. Just after the jump the result
  // climbs from -1 to 0, just before it from 0 to 1, so only samples beside a jump are changed.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

// Gives each layer its own noise stream from one recipe seed. The result is never 0, because the
// xorshift in noise() would stay at 0 for good.
uint32_t mixSeed(uint32_t seed, uint32_t layer) {
  uint32_t h = seed * 2654435761u ^ (layer + 1) * 2246822519u;
  h ^= h >> 15;
  h *= 3266489917u;
  h ^= h >> 13;
  return h ? h : 0x9e3779b9u;
}

// One xorshift step, scaled to -1..1. It advances the caller's state, so the order of calls
// decides the samples.
inline float noise(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return static_cast<float>(s) * (2.f / 4294967295.f) - 1.f;
}

// Two-pole (RBJ) low- or high-pass, Q 0.707; a swept cutoff is re-aimed every 32 samples.
void filter(float* buf, int n, const Cutoff& c, bool high) {
  if (!c.on || n <= 0) return;
  float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  // A fixed cutoff has from == to, so the ratio is 1 and the same code serves both cases. The
  // reader's minimum of 10 Hz keeps the divisor above zero.
  float ratio = c.to / c.from;
  for (int i = 0; i < n; ++i) {
    // True at i = 0 as well, so the coefficients are set before the first sample uses them.
    if ((i & 31) == 0) {
      float u = n > 1 ? static_cast<float>(i) / (n - 1) : 0.f;
      // The upper clamp keeps the cutoff below half the sample rate. Halfway through a sweep from
      // 100 to 1600 Hz, u = 0.5 gives 100 * 16^0.5 = 400 Hz.
      float fc = std::clamp(c.from * std::pow(ratio, u), 10.f, static_cast<float>(kRate * 0.45));
      float w0 = kTwoPi * fc / static_cast<float>(kRate);
      float cw = std::cos(w0), alpha = std::sin(w0) / (2.f * 0.70710678f);
      float a0 = 1.f + alpha;
      b0 = (high ? (1.f + cw) : (1.f - cw)) * 0.5f / a0;
      b1 = (high ? -(1.f + cw) : (1.f - cw)) / a0;
      b2 = b0;
      a1 = -2.f * cw / a0;
      a2 = (1.f - alpha) / a0;
    }
    float x = buf[i];
    // z1 and z2 carry the filter's history and are not reset when the cutoff is re-aimed, which
    // would click.
    float y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    buf[i] = y;
  }
}

// Per-layer envelope constants, so the per-sample path multiplies instead of dividing.
struct Envelope {
  float attack, attackEnd, invAttack, invDecay, sustain, releaseStart, invRelease;
  Envelope(const Layer& l, float len)
      : attack(l.attack),
        attackEnd(l.attack + l.decay),
        invAttack(l.attack > 0 ? 1.f / l.attack : 0.f),
        invDecay(l.decay > 0 ? 1.f / l.decay : 0.f),
        sustain(l.sustain),
        releaseStart(l.release > 0 ? len - l.release : len + 1.f),
        invRelease(l.release > 0 ? 1.f / l.release : 0.f) {}

  float at(float t, float len) const {
    float e;
    if (t < attack) {
      e = t * invAttack;
    } else if (t < attackEnd) {
      // The decay follows a square, fast first and then slow: with sustain 0.5, halfway through u
      // = 0.5 and the level is 0.5 + 0.5 * 0.25 = 0.625.
      float u = 1.f - (t - attack) * invDecay;
      e = sustain + (1.f - sustain) * u * u;
    } else {
      e = sustain;
    }
    // The release multiplies whatever stage is running and reaches 0 at len. A release longer than
    // the layer starts part-way down: 0.2 s on a 0.1 s layer begins at 0.5 squared, a quarter.
    // With no release, releaseStart lies past the end.
    if (t > releaseStart) {
      float v = std::max(0.f, (len - t) * invRelease);
      e *= v * v;
    }
    return e;
  }
};

// Writes n samples of one layer to out, overwriting what was there. offset is the layer's start
// within the clip; the pitch drop needs it because it runs on the clip's time, while the envelope
// and sweep run on the layer's own.
void renderLayer(const Layer& l, const Recipe& r, uint32_t seed, int offset, float* out, int n) {
  double f = l.freq;
  double step = 0;
  // A factor per sample for an exponential sweep, or an amount per sample for a linear one. From
  // 400 to 100 Hz the midpoint is 200 Hz in the first case and 250 Hz in the second. Zero means no
  // sweep.
  if (n > 1 && l.freqEnd != l.freq)
    step = l.exponential ? std::pow(l.freqEnd / l.freq, 1.0 / (n - 1)) : (l.freqEnd - l.freq) / (n - 1);
  bool sweep = step != 0;
  bool drop = r.dropSemitones != 0;
  // The floor avoids a division by zero when the drop starts exactly at the clip's end.
  float dropSpan = static_cast<float>(std::max(r.length - r.dropStart, 1e-6));
  float len = static_cast<float>(n / kRate);
  const float invRate = static_cast<float>(1.0 / kRate);
  const float dropStart = static_cast<float>(r.dropStart), invDropSpan = 1.f / dropSpan;
  Envelope env(l, len);
  float phase = 0, held = 0;
  uint32_t s = seed;
  if (l.wave == Wave::Noise) held = noise(s);
  for (int i = 0; i < n; ++i) {
    float hz = static_cast<float>(f);
    if (drop) {
      float u = std::clamp((static_cast<float>(offset + i) * invRate - dropStart) * invDropSpan, 0.f, 1.f);
      if (r.dropCurve != 1) u = std::pow(u, r.dropCurve);
      // Twelve semitones at u = 1 halve the frequency.
      hz *= std::exp2(-r.dropSemitones / 12.f * u);
    }
    // At most half a cycle per sample, so the single subtraction below is enough to keep phase in
    // [0, 1).
    float dp = std::min(hz * invRate, 0.5f);
    float v;
    switch (l.wave) {
      case Wave::Sine: v = sinCycle(phase); break;
      case Wave::Square: {
        // q is the phase measured from the falling edge, so it wraps to 0 where phase reaches duty
        // and the second correction lands on that edge.
        float q = phase + 1.f - l.duty;
        if (q >= 1.f) q -= 1.f;
        v = (phase < l.duty ? 1.f : -1.f) + polyBlep(phase, dp) - polyBlep(q, dp);
        break;
      }
      case Wave::Saw: v = 2.f * phase - 1.f - polyBlep(phase, dp); break;
      case Wave::Triangle: {
        float q = phase + 0.25f;
        if (q >= 1.f) q -= 1.f;
        // Starts at 0 and falls first: phase 0 gives 0, 0.25 gives -1, 0.5 gives 0 and 0.75 gives
        // 1.
        v = 4.f * std::fabs(q - 0.5f) - 1.f;
        break;
      }
      case Wave::Noise:
      // With a freq, noise holds each value for one cycle, so a lower freq sounds coarser; without
      // one it is white noise.
      default: v = l.freq > 0 ? held : noise(s); break;
    }
    phase += dp;
    if (phase >= 1.f) {
      phase -= 1.f;
      if (l.wave == Wave::Noise) held = noise(s);
    }
    out[i] = v * l.gain * env.at(static_cast<float>(i) * invRate, len);
    if (sweep) f = l.exponential ? f * step : f + step;
  }
}

}  // namespace

// Runs the same reader as synthesize() and discards the result. A well-formed recipe can still
// fail there if it renders silence, for example when its layers all have gain 0.
bool ClipSynth::check(const json& recipe, std::string* error) {
  Reader reader;
  Recipe r;
  if (reader.recipe(recipe, &r)) return true;
  if (error) *error = reader.error;
  return false;
}

std::unique_ptr<AudioClip> ClipSynth::synthesize(std::string name, const json& recipe, std::string* error) {
  Reader reader;
  Recipe r;
  if (!reader.recipe(recipe, &r)) {
    if (error) *error = reader.error;
    return nullptr;
  }

  // A loop renders a little past its end and folds that tail over its start, so the seam is inside
  // continuous sound rather than at an edge.
  int body = static_cast<int>(std::lround(r.length * kRate));
  // The overlap is 0.05 s, or a quarter of the body if that is less: a 0.1 s loop folds 0.025 s.
  int fade = r.loop ? std::min(static_cast<int>(0.05 * kRate), body / 4) : 0;
  int n = body + fade;
  // Must be zeroed, since layers are added into it and it still holds the previous clip.
  mix_.assign(n, 0.f);
  for (size_t li = 0; li < r.layers.size(); ++li) {
    const Layer& l = r.layers[li];
    int start = static_cast<int>(std::lround(l.start * kRate));
    int len = l.length < 0 ? n - start : std::min(n - start, static_cast<int>(std::lround(l.length * kRate)));
    // Rounding to whole samples can leave a late start with nothing to render.
    if (len <= 0) continue;
    // Old contents need no clearing because renderLayer() writes every sample.
    layer_.resize(len);
    renderLayer(l, r, mixSeed(r.seed, static_cast<uint32_t>(li)), start, layer_.data(), len);
    filter(layer_.data(), len, l.lowpass, false);
    filter(layer_.data(), len, l.highpass, true);
    for (int i = 0; i < len; ++i) mix_[start + i] += layer_[i];
  }
  filter(mix_.data(), n, r.lowpass, false);
  filter(mix_.data(), n, r.highpass, true);
  // Remove DC (held noise and uneven duty cycles leave some), which would waste headroom.
  float prevIn = 0, prevOut = 0;
  // A constant input cancels in v - prevIn and its remainder decays by 0.9986 a sample. Done
  // before the repeats, so each copy is already centred.
  for (float& v : mix_) {
    float y = v - prevIn + 0.9986f * prevOut;
    prevIn = v;
    prevOut = y;
    v = y;
  }

  int interval = static_cast<int>(std::lround(r.repeatInterval * kRate));
  int total = interval * (r.repeatCount - 1) + n;
  out_.assign(total, 0.f);
  float level = 1;
  // Overlapping copies add up; a decay of 0.5 plays them at 1, 0.5, 0.25 and so on.
  for (int k = 0; k < r.repeatCount; ++k, level *= r.repeatDecay)
    for (int i = 0; i < n; ++i) out_[k * interval + i] += mix_[i] * level;

  if (r.tremoloDepth > 0 && r.tremoloRate > 0) {
    float phase = 0, dp = r.tremoloRate / static_cast<float>(kRate);
    for (float& v : out_) {
      float c = sinCycle(phase < 0.75f ? phase + 0.25f : phase - 0.75f);  // cosine: full level at 0
      // The gain swings between 1 and 1 - depth, so depth 0.5 dips to half level.
      v *= 1.f - r.tremoloDepth * (0.5f - 0.5f * c);
      phase += dp;
      if (phase >= 1.f) phase -= 1.f;
    }
  }

  if (fade > 0) {
    // At i = 0 the weight w is 0, so the first sample becomes out_[keep], the one that naturally
    // follows the last sample kept. Playback therefore wraps without a jump.
    int keep = total - fade;
    for (int i = 0; i < fade; ++i) {
      float w = static_cast<float>(i) / fade;
      out_[i] = out_[i] * w + out_[keep + i] * (1.f - w);
    }
    out_.resize(keep);
  }

  float peak = 0;
  for (float v : out_) peak = std::max(peak, std::fabs(v));
  // Also guards the division by peak below.
  if (!(peak > 1e-9f)) {
    if (error) *error = "renders silence";
    return nullptr;
  }
  // Measured last, since repeats, tremolo and the fold all change the peak. -6 dB gives 10^(-0.3),
  // about 0.501.
  float target = std::pow(10.f, r.peakDb / 20.f);
  float gain = target / peak;
  std::vector<float> samples(out_.size());
  // The clamp catches rounding that would carry the loudest sample just past the target.
  for (size_t i = 0; i < out_.size(); ++i) samples[i] = std::clamp(out_[i] * gain, -target, target);
  return std::make_unique<AudioClip>(std::move(name), 1, std::move(samples));
}

}  // namespace bk
