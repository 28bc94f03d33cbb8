#pragma once
// Counts flashes in a run of frames as the common photosensitivity guidelines define them: a
// transition is a change of relative luminance by at least a tenth of the maximum (from the last
// extreme, so a slow fade counts as much as a pop) whose darker side is below 0.8; a flash is a
// pair of opposing transitions; it counts when the pixels that made the transition cover at least
// `area` of the watched region. A red flash is the same with "saturated red" (linear
// R / (R + G + B) of 0.8 or more) turning on or off instead of a luminance change.
//
// Feed it frames of RGBA8 pixels; it keeps one state per pixel and allocates nothing after the
// first frame.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bk::test {

class FlashCounter {
 public:
  struct Region {
    int x = 0, y = 0, w = 0, h = 0;  // w or h of 0: the whole frame
  };
  static constexpr float kStep = 0.1f;         // a tenth of the maximum luminance
  static constexpr float kDarkerBelow = 0.8f;  // a change between two bright states is no flash
  static constexpr float kRedShare = 0.8f;

  FlashCounter() = default;
  explicit FlashCounter(Region region, float framesPerSecond = 60, float area = 0.25f)
      : fps_(framesPerSecond), region_(region), area_(area) {}

  void add(const std::uint8_t* rgba, int width, int height, int pitch) {
    Region r = region_;
    if (r.w <= 0 || r.h <= 0) r = {0, 0, width, height};
    r.w = std::min(r.w, width - r.x);
    r.h = std::min(r.h, height - r.y);
    const std::size_t n = static_cast<std::size_t>(std::max(0, r.w) * std::max(0, r.h));
    const bool first = lum_.pixels.size() != n;
    if (first) {
      lum_.reset(n);
      red_.reset(n);
    }
    const float need = area_ * static_cast<float>(n);
    double sum = 0;
    std::size_t i = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
      for (int x = r.x; x < r.x + r.w; ++x, ++i) {
        const std::uint8_t* p = row + 4 * x;
        const float R = linear(p[0]), G = linear(p[1]), B = linear(p[2]);
        const float L = 0.2126f * R + 0.7152f * G + 0.0722f * B;
        sum += L;
        const float total = R + G + B;
        // Black is no colour: a faint red share in the dark is not a red flash.
        const float red = total > 0.02f && R / total >= kRedShare ? 1.f : 0.f;
        if (first) {
          lum_.pixels[i].extreme = L;
          red_.pixels[i].extreme = red;
          continue;
        }
        lum_.see(i, L, kStep, kDarkerBelow);
        red_.see(i, red, 1, 2);
      }
    }
    const float mean = n ? static_cast<float>(sum / static_cast<double>(n)) : 0;
    if (first) firstMean_ = mean;
    else maxMeanStep_ = std::max(maxMeanStep_, std::fabs(mean - lastMean_));
    lastMean_ = mean;
    peakMean_ = std::max(peakMean_, mean);
    lum_.endFrame(frame_, need);
    red_.endFrame(frame_, need);
    ++frame_;
  }

  // The most flashes that fall in any one second of the frames seen.
  int maxFlashesPerSecond() const { return lum_.maxPairsPerSecond(fps_); }
  int flashes() const { return static_cast<int>(lum_.transitions.size() / 2); }
  // Saturated red coming or going over the area; red that comes and stays counts as well.
  int redFlashes() const { return static_cast<int>((red_.transitions.size() + 1) / 2); }
  // The largest change of the region's mean luminance from one frame to the next: a pop shows as
  // a big step, a soft fade as many small ones.
  float maxMeanStep() const { return maxMeanStep_; }
  float peakMeanLuminance() const { return peakMean_; }
  // How far the region's mean luminance rose above where the first frame had it.
  float peakRise() const { return peakMean_ - firstMean_; }

  static float linear(std::uint8_t v) {
    static const std::vector<float> table = [] {
      std::vector<float> t(256);
      for (int i = 0; i < 256; ++i) {
        const float c = static_cast<float>(i) / 255.f;
        t[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
      }
      return t;
    }();
    return table[static_cast<std::size_t>(v)];
  }

 private:
  // One signal of one pixel: its last extreme, the direction of its last transition and the
  // region transition (epoch) it last turned in.
  struct Pixel {
    float extreme = 0;
    int dir = 0;
    long epoch = -1;
  };
  // One signal over the region. A pixel counts once toward the region's next transition, in the
  // direction it last turned: a small patch that strobes never adds up to a large area.
  struct Signal {
    std::vector<Pixel> pixels;
    long epoch = 0;
    int dir = 0;
    int turned[2] = {0, 0};  // pixels whose last turn in this epoch went down, up
    std::vector<long> transitions;

    void reset(std::size_t n) {
      pixels.assign(n, Pixel{});
      epoch = 0;
      dir = 0;
      turned[0] = turned[1] = 0;
      transitions.clear();
    }
    void see(std::size_t i, float v, float threshold, float darkerBelow) {
      Pixel& p = pixels[i];
      int d = 0;
      const bool dark = std::min(v, p.extreme) < darkerBelow;
      if (p.dir <= 0 && v - p.extreme >= threshold - 1e-6f && dark) d = 1;
      else if (p.dir >= 0 && p.extreme - v >= threshold - 1e-6f && dark) d = -1;
      if (!d) {
        // Still going the way it last went: the extreme follows.
        if ((p.dir > 0 && v > p.extreme) || (p.dir < 0 && v < p.extreme)) p.extreme = v;
        return;
      }
      if (p.epoch == epoch) --turned[p.dir > 0];
      p.dir = d;
      p.extreme = v;
      p.epoch = epoch;
      ++turned[d > 0];
    }
    void endFrame(long frame, float need) {
      int turn = 0;
      if (dir <= 0 && static_cast<float>(turned[1]) >= need) turn = 1;
      else if (dir >= 0 && static_cast<float>(turned[0]) >= need) turn = -1;
      if (!turn) return;
      dir = turn;
      transitions.push_back(frame);
      ++epoch;
      turned[0] = turned[1] = 0;
    }
    int maxPairsPerSecond(float fps) const {
      int best = 0;
      const long window = std::lround(fps);
      for (std::size_t a = 0, b = 0; b < transitions.size(); ++b) {
        while (transitions[b] - transitions[a] >= window) ++a;
        best = std::max(best, static_cast<int>((b - a + 1) / 2));
      }
      return best;
    }
  };

  float fps_ = 60;
  Region region_;
  float area_ = 0.25f;
  Signal lum_, red_;
  long frame_ = 0;
  float firstMean_ = 0, lastMean_ = 0, maxMeanStep_ = 0, peakMean_ = 0;
};

}  // namespace bk::test
