/*
 * Charges a price in coins: the stored balance drops first, then a sequence runs the HUD number
 * down and ends with TextGoldTime().
 */
#include "game/ui/CoinCountDown.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

void CoinCountDown::Pay(Component& owner, int money, float stepDelay) {
  int from = SaveData::GetCoindGold();
  SaveData::SetCoindGold(from - std::max(money, 0));
  if (money <= 0) {
    if (MainUi::Ins) MainUi::Ins->TextGoldTime();
    return;
  }
  // The HUD runs the counter: the entry that paid may close with its panel before it is done.
  Component& runner = MainUi::Ins ? static_cast<Component&>(*MainUi::Ins) : owner;
  runner.startSequence(run(from, money, stepDelay));
}

Sequence CoinCountDown::run(int from, int money, float stepDelay) {
  // A tenth of the price, rounded down: 500 gives 50, so each pass takes 50 to 59 and the run
  // lasts 9 or 10 passes. The last pass may overshoot, so `remaining` is clamped to 0 when shown.
  int step = static_cast<int>(std::floor(static_cast<float>(money) / 100.f * 10.f));
  int remaining = money;
  while (remaining > 0) {
    remaining -= Random::range(step, step + 10);
    if (MainUi::Ins) MainUi::Ins->ShowCoins(from - (money - std::max(remaining, 0)));
    co_await NextFrame{};
    if (stepDelay > 0) co_await Seconds(stepDelay);
  }
  if (MainUi::Ins) MainUi::Ins->TextGoldTime();
}

}  // namespace bk
