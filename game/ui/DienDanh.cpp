#include "game/ui/DienDanh.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonImage.hpp"
#include "engine/ui/Text.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/AdGate.hpp"
#include "game/ui/Retention.hpp"

namespace bk {

namespace {

template <class T>
void show(const Ref<T>& r, bool on) {
  if (T* c = r.get()) {
    if constexpr (std::is_same_v<T, GameObject>) c->setActive(on);
    else c->gameObject().setActive(on);
  }
}

// The character preview's show: (move, seconds), after a first wait of 0.8 s.
constexpr struct {
  int move;
  float seconds;
} kShow[] = {{5, 5.1f}, {1, 1.3f}, {4, 1.7f}, {2, 1.3f}, {4, 2.5f}, {2, 1.3f}};

}  // namespace

std::string DienDanh::Today() { return Clock::dayMonthYear(Clock::now()); }

void DienDanh::awake() {
  if (OnCoin) {
    if (Text* t = text_Money.get()) t->setText(std::to_string(Money));
  } else {
    show(text_Money, false);
  }
  if (Button* b = btn_Claim.get()) b->onClick.addListener([this] { pressClaim(); });
}

void DienDanh::start() {
  // The coin images' resting places, restored before every flight.
  RectTransform* coins = ParentCoin.get();
  if (!coins || !InitialPos.empty()) return;
  for (Transform* c : coins->transform().children()) {
    InitialPos.push_back(c->localPosition());
    InstialRotation.push_back(c->localEulerAngles().z);
  }
}

void DienDanh::onEnable() {
  refresh();
  // The preview plays whenever the row is shown (closing the pop-up ends it).
  if (onChar && skeletonAnimationMy && skeletonAnimationMy->skeletonData() && animations.size() > 5)
    startSequence(Preview());
}

bool DienDanh::claimable() const { return Today() != SaveData::GetDDMMYY() && SaveData::GetCountDD() == id_Day; }

bool DienDanh::claimed() const { return SaveData::GetClickToday(id_Day) != 0; }

void DienDanh::refresh() {
  if (claimable()) {
    show(btn_Claim, true);
    show(btn_Received, false);
    return;
  }
  show(btn_Claim, false);
  bool done = claimed();
  show(btn_Received, done);
  if (done) show(objWP, true);
}

void DienDanh::pressClaim() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  AdGate::AfterInterstitial(*this, [this] { claim(); });
}

void DienDanh::claim() {
  // A second press before the first interstitial came back must not pay the day twice.
  if (!claimable()) return;
  Retention::m_MyFirstAction.fire();
  SaveData::SetDDMMYY(Today());
  SaveData::SetCountDD(id_Day + 1);
  SaveData::SetClickToday(id_Day, 1);
  show(btn_Received, true);
  show(btn_Claim, false);
  if (OnCoin) {
    if (SoundManager::Ins) SoundManager::Ins->ActionCoinXuatHien(1);
    if (RectTransform* coins = ParentCoin.get()) coins->transform().setPosition(transform().position());
    flyCoins(Money);
  } else if (onChar) {
    SaveData::SetTypeChar(IdChildWeapon, IdParentWeapon, 1);
    Ulit::ListClaimDiemDanh.fire();
  } else if (OnWeapon) {
    SaveData::SetTypeWeapon(IdChildWeapon, IdParentWeapon, 1);
    Ulit::ListClaimDiemDanh.fire();
    show(objWP, true);
  }
}

void DienDanh::showCounter() {
  if (MainUi* ui = MainUi::Ins) ui->ShowCoins(std::max(0, SaveData::GetCoindGold() - onTheWay_));
}

void DienDanh::flyCoins(int amount) {
  amount = std::max(0, amount);
  // The day is recorded as claimed, so its coins are stored now: a game closed mid-flight keeps
  // them. Only the counter waits for the coins to land.
  int before = SaveData::GetCoindGold();
  SaveData::SetCoindGold(before + amount);
  onTheWay_ += SaveData::GetCoindGold() - before;
  RectTransform* coins = ParentCoin.get();
  const int n = coins ? coins->transform().childCount() : 0;
  if (n == 0) {
    onTheWay_ = 0;
    if (MainUi::Ins) MainUi::Ins->TextGoldTime();
    return;
  }
  perCoin_ = onTheWay_ / n;
  arrived_ = 0;
  flying_ = n;
  showCounter();
  coins->gameObject().setActive(true);
  if (SoundManager::Ins) SoundManager::Ins->ActionCoinBay(1);
  RectTransform* target = Coin.get();
  Vec3 goal = target ? target->transform().position() : coins->transform().position();
  TweenManager& tm = gameObject().scene().runtime().tweens();
  std::weak_ptr<const bool> life = lifeToken();
  for (int i = 0; i < n; ++i) {
    Transform& c = *coins->transform().child(i);
    tm.kill(&c);
    c.setLocalPosition(i < static_cast<int>(InitialPos.size()) ? InitialPos[i] : Vec3{});
    c.setLocalEulerAngles({0, 0, i < static_cast<int>(InstialRotation.size()) ? InstialRotation[i] : 0.f});
    c.setLocalScale({0, 0, 1});
    const float d = 0.1f * static_cast<float>(i);
    tm.scale(c, Vec3{1, 1, 1}, 0.3f).setDelay(d).setEase(Ease::OutBack);
    tm.move(c, {goal.x, goal.y, c.position().z}, 0.5f)
        .setDelay(d + 0.2f)
        .setEase(Ease::Linear)
        .onComplete([this, life] {
          if (!life.expired()) land();
        });
    tm.rotateLocal(c, {0, 0, 0}, 0.5f).setDelay(d + 0.5f).setEase(Ease::Flash);
    tm.scale(c, Vec3{0, 0, 1}, 0.3f).setDelay(d + 1.5f).setEase(Ease::OutBack);
  }
}

void DienDanh::land() {
  if (flying_ <= 0) return;
  --flying_;
  ++arrived_;
  // Each coin brings its share; the last one brings what division left over.
  onTheWay_ = flying_ == 0 ? 0 : std::max(0, onTheWay_ - perCoin_);
  showCounter();
  if (flying_ == 0 && SoundManager::Ins) SoundManager::Ins->ActionCoinBay(0);
}

Sequence DienDanh::Preview() {
  for (;;) {
    co_await Seconds(0.8f);
    for (const auto& step : kShow) {
      if (SkeletonImage* s = skeletonAnimationMy.get()) s->setAnimation(0, animations[step.move], true);
      co_await Seconds(step.seconds);
    }
  }
}

bool DienDanh::snapshot(nlohmann::json& out) const {
  auto shown = [](const Ref<Button>& b) { return b && b->gameObject().activeSelf(); };
  out["id_Day"] = id_Day;
  out["kind"] = OnCoin ? "coins" : onChar ? "character" : OnWeapon ? "weapon" : "none";
  out["Money"] = Money;
  out["claimable"] = claimable();
  out["claimed"] = claimed();
  out["claimShown"] = shown(btn_Claim);
  out["receivedShown"] = shown(btn_Received);
  out["coinsOnTheWay"] = onTheWay_;
  const SkeletonImage* s = skeletonAnimationMy.get();
  if (onChar) out["preview"] = s ? s->currentAnimation() : std::string();
  return true;
}

}  // namespace bk
