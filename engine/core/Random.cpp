#include "engine/core/Random.hpp"

namespace bk {

std::mt19937_64& Random::engine() {
  static std::mt19937_64 e(0x5eedULL);
  return e;
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(engine());
}

float Random::range(float lo, float hi) {
  if (hi < lo) return lo;
  // 24 bits of the generator map onto [0, 1] with both ends reachable.
  uint64_t bits = engine()() >> 40;
  float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  return lo + (hi - lo) * t;
}

}  // namespace bk
