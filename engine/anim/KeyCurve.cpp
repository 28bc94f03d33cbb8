/*
 * Evaluates a number keyed over time and reads such curves from JSON. The constructor keeps
 * strictly rising times, which evaluate relies on for its walk and its division; fromJson reports
 * a bad key before it gets that far.
 */
#include "engine/anim/KeyCurve.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace bk {

KeyCurve::KeyCurve(std::vector<Key> keys) {
  keys_.reserve(keys.size());
  // Each key is compared with the last one kept: times 0, 2, 1, 3 leave 0, 2, 3. So between() with
  // t1 not after t0 is left with one key and holds v0 everywhere.
  for (const Key& k : keys)
    if (keys_.empty() || k.time > keys_.back().time) keys_.push_back(k);
}

KeyCurve KeyCurve::between(float t0, float v0, float t1, float v1, Curve curve) {
  return KeyCurve({{t0, v0, curve}, {t1, v1, Curve::linear()}});
}

float KeyCurve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  // The negated test also sends a NaN time to the first value.
  if (!(t > keys_.front().time)) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Curves hold a handful of keys: a straight walk beats a search.
  size_t i = 1;
  while (keys_[i].time <= t) ++i;
  const Key& a = keys_[i - 1];
  const Key& b = keys_[i];
  float f = a.curve.apply((t - a.time) / (b.time - a.time));
  return a.value + (b.value - a.value) * f;
}

bool KeyCurve::fromJson(const nlohmann::json& j, KeyCurve& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!j.is_array() || j.empty()) return fail("expected a list of keys [time, value]");
  std::vector<Key> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& k = j[i];
    std::string at = "key " + std::to_string(i);
    if (!k.is_array() || k.size() < 2 || k.size() > 3 || !k[0].is_number() || !k[1].is_number())
      return fail(at + ": expected [time, value] or [time, value, curve]");
    Key key{k[0].get<float>(), k[1].get<float>(), Curve::linear()};
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) return fail(at + ": not a finite number");
    if (!keys.empty() && !(key.time > keys.back().time)) return fail(at + ": time does not rise");
    if (k.size() == 3) {
      const nlohmann::json& c = k[2];
      // Nothing to do for "linear", as the key was created with that curve.
      if (c.is_string() && c.get<std::string>() == "linear") {
      } else if (c.is_string() && c.get<std::string>() == "stepped") {
        key.curve = Curve::stepped();
      } else if (c.is_array() && c.size() == 4 && c[0].is_number() && c[1].is_number() && c[2].is_number() &&
                 c[3].is_number()) {
        float x1 = c[0].get<float>(), x2 = c[2].get<float>();
        // Only the x values are limited; y may leave [0, 1], so a curve can overshoot its next
        // value.
        if (x1 < 0 || x1 > 1 || x2 < 0 || x2 > 1) return fail(at + ": bezier x values lie in [0, 1]");
        key.curve = Curve::bezier(x1, c[1].get<float>(), x2, c[3].get<float>());
      } else {
        return fail(at + ": curve is \"linear\", \"stepped\" or [x1, y1, x2, y2]");
      }
    }
    keys.push_back(key);
  }
  out = KeyCurve(std::move(keys));
  return true;
}

}  // namespace bk
