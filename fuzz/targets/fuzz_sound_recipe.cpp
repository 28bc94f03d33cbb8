// Sound recipes: a recipe is checked or refused with a reason, and one that passes renders to
// finite samples within [-1, 1] (or, when its layers come to nothing, says it renders silence).
#include <cmath>

#include "FuzzInput.hpp"
#include "engine/audio/ClipSynth.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json doc = bk::fuzz::json(data, size);
  if (doc.is_discarded()) return 0;
  std::string error;
  if (!bk::ClipSynth::check(doc, &error)) {
    bk::fuzz::require(!error.empty(), "a refused recipe says why");
    return 0;
  }
  static bk::ClipSynth synth;
  auto clip = synth.synthesize("fuzz", doc, &error);
  if (!clip) {
    bk::fuzz::require(error == "renders silence", "a checked recipe renders");
    return 0;
  }
  for (float s : clip->floatSamples()) bk::fuzz::require(std::isfinite(s) && std::fabs(s) <= 1.0001f, "a sample is in range");
  return 0;
}
