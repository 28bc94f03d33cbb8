// The layer table: a table is applied whole or not at all, with a reason.
#include "FuzzInput.hpp"
#include "game/data/LayerSetup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json doc = bk::fuzz::json(data, size);
  if (doc.is_discarded()) return 0;
  std::string error;
  if (!bk::LayerSetup::applyJson(doc, "scene/layers.json", &error))
    bk::fuzz::require(!error.empty(), "a refused table says why");
  return 0;
}
