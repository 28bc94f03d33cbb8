// Scene values: every reader of a family's values on every key of every entry (and of the entries'
// lists) never throws, and what it returns is in its range or is the default.
#include <cmath>

#include "FuzzInput.hpp"
#include "game/data/LayerSetup.hpp"
#include "game/data/SceneValues.hpp"

namespace {

void readAll(const bk::SceneValues& v, int depth) {
  for (const std::string& key : v.keys()) {
    const float n = v.number(key, 1.5f);
    bk::fuzz::require(std::isfinite(n), "a number is finite");
    v.integer(key, 7);
    v.flag(key, true);
    const bk::Vec2 p = v.vec2(key, {1, 2});
    bk::fuzz::require(std::isfinite(p.x) && std::isfinite(p.y), "a point is finite");
    const bk::Vec3 q = v.vec3(key, {1, 2, 3});
    bk::fuzz::require(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z), "a vector is finite");
    bk::fuzz::require(!v.text(key, "Default").empty(), "a name is never empty");
    for (const std::string& t : v.texts(key, {"Default"})) bk::fuzz::require(!t.empty(), "no empty name in a list");
    v.colour(key, bk::Color::white());
    v.layerMask(key, {"Default"});
    if (depth < 3) {
      readAll(v.entry(key), depth + 1);
      for (const bk::SceneValues& e : v.list(key)) readAll(e, depth + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool layers = bk::LayerSetup::apply();  // layer names for the masks
  (void)layers;
  const nlohmann::json doc = bk::fuzz::json(data, size);
  if (doc.is_discarded()) return 0;
  readAll(bk::SceneValues("scene/fuzz.json", doc), 0);
  return 0;
}
