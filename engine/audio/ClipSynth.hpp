#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace bk {

// Makes mono float clips from short JSON recipes: layers of oscillators (sine, square, saw,
// triangle, noise) with frequency sweeps, ADSR envelopes and low/high-pass filters, mixed, then a
// pitch drop, repeats, tremolo and a seamless-loop crossfade, normalised to a peak level so clips
// are level-matched and never clip. assets/sounds/README.md lists every key. The same recipe gives
// the same samples on every run (noise comes from the recipe's seed). Scratch buffers are kept
// between calls, so one synth should make a whole library.
class ClipSynth {
 public:
  static constexpr float kDefaultPeakDb = -3.f;
  static constexpr float kMaxSeconds = 10.f;

  // Null with the reason (naming the offending key) in *error for a malformed recipe.
  std::unique_ptr<AudioClip> synthesize(std::string name, const nlohmann::json& recipe, std::string* error = nullptr);
  // Whether the recipe is well formed, without rendering it (the reason in *error when not).
  static bool check(const nlohmann::json& recipe, std::string* error = nullptr);

 private:
  std::vector<float> mix_, layer_, out_;
};

}  // namespace bk
