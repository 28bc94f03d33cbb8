/*
 * Pays out coins and animates them to the HUD. Play() stores the whole sum, adds it to
 * MainUi::CoinsOnTheWay and starts the tweens; each finished move calls land(), which takes that
 * coin's share out again so the counter can rise. The last landing, or release() when a flight is
 * cut short, clears the remainder and lowers the counter box. A flight may subtract no more than
 * its own onTheWay_.
 */
#include "game/ui/CoinFlight.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/PanelKit.hpp"

namespace bk {

CoinFlight& CoinFlight::Build(Transform& parent, Vec3 pos, int coins, RectTransform* target, RectTransform* holder) {
  RectTransform& coinsNode = PanelKit::node("ParentCoin", parent, {pos.x, pos.y}, {10, 10});
  // A loose heap: two rings around the reward, turned every which way, so the flight starts
  // from where the reward is shown.
  for (int i = 0; i < coins; ++i) {
    float a = static_cast<float>(i) * 2.39996f;  // golden angle: no two coins line up
    float r = 40.f + 22.f * static_cast<float>(i % 3);
    Image& c = PanelKit::image("Coin_" + std::to_string(i), coinsNode.transform(), "ui/icons/icon_coin",
                               {r * std::cos(a), r * std::sin(a) * 0.6f}, {96, 96});
    // Turns stay between -45 and 44 degrees: coins 0, 1 and 2 get -45, 2 and -41.
    c.transform().setLocalEulerAngles({0, 0, static_cast<float>((i * 47) % 90 - 45)});
    c.transform().setLocalScale({0, 0, 1});
  }
  auto& flight = coinsNode.gameObject().addComponent<CoinFlight>();
  flight.ParentCoin = &coinsNode;
  flight.targetCoin = target;
  flight.targetHolder = holder;
  return flight;
}

void CoinFlight::awake() { record(); }

// Records once, because after a flight the coins rest at the goal and a second recording would
// keep that as their start. Without a ParentCoin, recorded_ stays false, so Play() can still
// record if awake() ran before the field was set.
void CoinFlight::record() {
  RectTransform* parent = ParentCoin.get();
  if (recorded_ || !parent) return;
  recorded_ = true;
  InitialPos.clear();
  InstialRotation.clear();
  for (Transform* c : parent->transform().children()) {
    InitialPos.push_back(c->localPosition());
    InstialRotation.push_back(c->localEulerAngles().z);
  }
}

int CoinFlight::coins() const {
  const RectTransform* parent = ParentCoin.get();
  return parent ? parent->transform().childCount() : 0;
}

int CoinFlight::Play(int perCoin, std::function<void()> landed) {
  if (flying_) release();
  record();
  RectTransform* parent = ParentCoin.get();
  const int n = coins();
  perCoin = std::max(0, perCoin);
  // Multiplied in 64 bits and capped at the int maximum below, so a large payout can't wrap to a
  // negative sum.
  const long long total = static_cast<long long>(perCoin) * n;
  const int before = SaveData::GetCoindGold();
  const int after =
      SaveData::AddCoindGold(static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max())));
  lastPaid_ = after - before;
  onTheWay_ = lastPaid_;
  if (MainUi* ui = MainUi::Ins) {
    ui->CoinsOnTheWay += onTheWay_;
    ui->TextGoldTime();
  }
  landed_ = std::move(landed);
  perCoin_ = perCoin;
  arrived_ = 0;
  if (!parent || n == 0) {
    // land() ignores calls while flying_ is false, so it is set even here. With no coins `total`
    // is 0, and the single land() runs `landed` before Play() returns.
    flying_ = true;  // nothing to fly: land at once
    for (int i = 0; i < std::max(n, 1); ++i) land();
    return lastPaid_;
  }
  flying_ = true;
  parent->gameObject().setActive(true);
  raiseCounter(true);
  if (SoundManager::Ins) SoundManager::Ins->ActionCoinBay(1);

  Vec3 goal = parent->transform().localPosition();
  if (RectTransform* t = targetCoin.get()) goal = parent->transform().inverseTransformPoint(t->transform().position());
  TweenManager& tm = gameObject().scene().runtime().tweens();
  // A tween may finish after this component is gone; the token keeps its callback from using a
  // destroyed `this`.
  std::weak_ptr<const bool> life = lifeToken();
  for (int i = 0; i < n; ++i) {
    Transform& c = *parent->transform().child(i);
    tm.kill(&c);
    c.setLocalPosition(i < static_cast<int>(InitialPos.size()) ? InitialPos[i] : Vec3{});
    c.setLocalEulerAngles({0, 0, i < static_cast<int>(InstialRotation.size()) ? InstialRotation[i] : 0.f});
    c.setLocalScale({0, 0, 1});
    // Coin 3 pops in at 0.3 s, leaves at 0.8 s, lands at 1.8 s and has shrunk away by 2.1 s.
    // land() hangs on the move, so the counter rises before the shrink.
    const float d = kStagger * static_cast<float>(i);
    tm.scale(c, {1, 1, 1}, 0.3f).setDelay(d).setEase(Ease::OutBack);
    tm.moveLocal(c, {goal.x, goal.y, c.localPosition().z}, 1.f)
        .setDelay(d + 0.5f)
        .setEase(Ease::InBack)
        .onComplete([this, life] {
          if (!life.expired()) land();
        });
    tm.rotateLocal(c, {0, 0, 0}, 0.5f).setDelay(d + 0.5f).setEase(Ease::Flash);
    tm.scale(c, {0, 0, 1}, 0.3f).setDelay(d + 1.5f).setEase(Ease::OutBack);
  }
  return lastPaid_;
}

void CoinFlight::land() {
  if (!flying_) return;
  ++arrived_;
  // With perCoin_ 50, five coins and only 220 stored, the shares are 50, 50, 50, 50 and 20, so
  // onTheWay_ ends at 0.
  int share = std::min(perCoin_, onTheWay_);
  if (arrived_ >= std::max(coins(), 1)) share = onTheWay_;  // the last coin brings what saturation left over
  onTheWay_ -= share;
  if (MainUi* ui = MainUi::Ins) {
    ui->CoinsOnTheWay -= share;
    ui->TextGoldTime();
  }
  if (arrived_ < coins()) return;
  flying_ = false;
  raiseCounter(false);
  if (SoundManager::Ins) SoundManager::Ins->ActionCoinBay(0);
  // The callback is moved out and flying_ is already false, so it may call Play() again without
  // cutting this flight short or replacing the function that is running.
  if (auto done = std::move(landed_)) done();
}

// Takes back only what has not landed yet and drops landed_ without calling it. Killing the tweens
// keeps old coins from landing in the next flight.
void CoinFlight::release() {
  if (RectTransform* parent = ParentCoin.get()) {
    TweenManager& tm = gameObject().scene().runtime().tweens();
    for (Transform* c : parent->transform().children()) {
      tm.kill(c);
      c->setLocalScale({0, 0, 1});
    }
  }
  if (MainUi* ui = MainUi::Ins) {
    ui->CoinsOnTheWay -= onTheWay_;
    ui->TextGoldTime();
  }
  onTheWay_ = 0;
  flying_ = false;
  raiseCounter(false);
  landed_ = nullptr;
  if (SoundManager::Ins) SoundManager::Ins->ActionCoinBay(0);
}

void CoinFlight::raiseCounter(bool front) {
  RectTransform* box = targetHolder.get();
  Transform* parent = box ? box->transform().parent() : nullptr;
  if (!parent) return;
  if (front) {
    // Saved on the first raise only; a second save would store the front position and lose the
    // box's own place.
    if (counterIndex_ < 0) counterIndex_ = box->transform().siblingIndex();
    box->transform().setSiblingIndex(parent->childCount() - 1);
  } else if (counterIndex_ >= 0) {
    box->transform().setSiblingIndex(counterIndex_);
    counterIndex_ = -1;
  }
}

void CoinFlight::onDisable() {
  // A flight cut short (its panel closed, the scene ends) has stored its coins already; the
  // counter just stops waiting for them.
  if (flying_) release();
}

bool CoinFlight::snapshot(nlohmann::json& out) const {
  out["flying"] = flying_;
  out["arrived"] = arrived_;
  out["coins"] = coins();
  out["lastPaid"] = lastPaid_;
  return true;
}

}  // namespace bk
