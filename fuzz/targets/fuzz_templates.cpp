// Template catalogues: every entry is read into a description or refused with its key, and a
// description holds only what can be built (sizes above 0, finite numbers, known layers).
#include <cmath>

#include "FuzzInput.hpp"
#include "game/data/LayerSetup.hpp"
#include "game/data/TemplateDescription.hpp"

namespace {

bool finite(bk::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void check(const bk::TemplateDescription::Node& n, int depth) {
  bk::fuzz::require(depth <= bk::TemplateDescription::kMaxDepth, "the tree is not deeper than allowed");
  bk::fuzz::require(finite(n.position) && finite(n.euler) && finite(n.scale), "a pose is finite");
  bk::fuzz::require(!n.size || (n.size->x > 0 && n.size->y > 0), "a size is above 0");
  bk::fuzz::require(n.layer >= 0 && n.layer < 32, "a layer is a physics layer");
  for (const auto& c : n.children) check(c, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool layers = bk::LayerSetup::apply();
  (void)layers;
  const nlohmann::json doc = bk::fuzz::json(data, size);
  if (doc.is_discarded() || !doc.is_object()) return 0;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    bk::TemplateDescription d;
    std::string key, problem;
    if (bk::TemplateDescription::parse(it.value(), d, &key, &problem)) {
      check(d.root, 0);
      bk::fuzz::require(d.mass > 0, "a body's mass is above 0");
    } else {
      bk::fuzz::require(!key.empty() && !problem.empty(), "a refused entry names its key");
    }
  }
  return 0;
}
