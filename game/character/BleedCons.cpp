/*
 * Runs damage over time as a coroutine started on enable: hits go out through HpBodyCTL::takeDame
 * until TimeStart is used up.
 */
#include "game/character/BleedCons.hpp"

#include "engine/core/Time.hpp"
#include "game/character/HpBodyCTL.hpp"

namespace bk {

void BleedCons::onEnable() {
  TimeStart = TimeBleed;
  startSequence(bleed());
}

Sequence BleedCons::bleed() {
  co_await Seconds(0.5f);
  while (TimeStart > 0) {
    if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(damage);
    co_await Seconds(0.2f);
    // Only the current frame's length comes off per hit, so at 60 frames a second a TimeBleed of 2
    // gives about 120 hits.
    TimeStart -= Time::deltaTime();
  }
}

}  // namespace bk
