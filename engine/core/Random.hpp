#pragma once
#include <cstdint>
#include <random>

namespace bk {

// The game's one seedable random source. Integer ranges exclude the maximum; float ranges include
// both bounds.
class Random {
 public:
  static void seed(uint64_t s) { engine().seed(s); }
  // [minInclusive, maxExclusive); returns min when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  // [min, max], both included.
  static float range(float minInclusive, float maxInclusive);
  static float value() { return range(0.f, 1.f); }

 private:
  static std::mt19937_64& engine();
};

}  // namespace bk
