/*
 * Runs the free-coin tab: it slides in, counts down a stored time and, at zero, swaps its clock
 * for a glowing call to press. TimeCountDown is the shared state: countDown() lowers it, ready()
 * and pressed() test it, and SaveData keeps a copy for the next start. A press on a finished clock
 * opens the coin pop-up, stores a fresh time and starts the count again. The store must be written
 * before the count restarts, because countDown() reads its time from there.
 */
#include "game/ui/ClaimCoin.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/PanelGlow.hpp"
#include "game/ui/PanelKit.hpp"

namespace bk {

namespace {

// The tab is 240 wide around its centre: at x -160 its right edge is at -40, outside the screen.
// It shoots out to 220 and settles at 130, where its left edge is at 10.
constexpr float kStartX = -160, kOvershootX = 220, kRestX = 130, kRestY = 84;

}  // namespace

ClaimCoin& ClaimCoin::Build(RectTransform& canvasRoot) {
  RectTransform& tab = RectTransform::create("BtnClaimCoin", canvasRoot.transform());
  // By the bottom edge, below the open shop's lower edge on every screen shape.
  tab.set({0, 0}, {0, 0}, {0.5f, 0.5f}, {kStartX, kRestY}, {240, 130});
  tab.gameObject().addComponent<Image>().setSprite("ui/round/tab");
  auto& b = tab.gameObject().addComponent<Button>();
  b.transition = Selectable::Transition::Scale;
  auto& cc = tab.gameObject().addComponent<ClaimCoin>();
  // Shown once the coins wait: a glow behind the coin and a call to take them.
  RectTransform& ready = PanelKit::node("objAni", tab.transform(), {0, 0}, {240, 130});
  // The glow must stay the first child of objAni, since countDown() and pressed() reach it as
  // child(0).
  PanelKit::image("Glow", ready.transform(), "ui/round/rays", {-52, 4}, {200, 200});
  // Clear of the coin, which pulses larger while the coins wait.
  PanelKit::text("Take", ready.transform(), "FREE!", 34, 0xFFFFFF, {64, 4}, {112, 56});
  ready.gameObject().setActive(false);
  Image& coin = PanelKit::image("objClaim", tab.transform(), "ui/icons/icon_coin", {-52, 4}, {100, 100});
  Text& caption = PanelKit::text("objText", tab.transform(), "FREE", 36, 0xFFFFFF, {52, 28}, {120, 46});
  // The clock sits between the coin and the count-down, clear of both.
  Image& clock = PanelKit::image("objTime", tab.transform(), "ui/round/clock", {16, -24}, {32, 32});
  Text& time = PanelKit::text("textTimeCountDown", tab.transform(), "", 30, 0xFFE28A, {77, -24}, {84, 44});
  cc.btnClaim = &b;
  cc.PanelClaim = &tab;
  cc.objAni = &ready.gameObject();
  cc.objClaim = &coin.gameObject();
  cc.objText = &caption.gameObject();
  cc.objTime = &clock.gameObject();
  cc.textTimeCountDown = &time;
  return cc;
}

// Fractions are cut off and negatives become 0: 299.9 gives 299, which is 4 minutes 59 and reads
// "04:59". The leading zero is fixed, so the format holds for times under ten minutes.
std::string ClaimCoin::Format(float seconds) {
  const int s = std::max(0, static_cast<int>(seconds));
  return "0" + std::to_string(s / 60) + (s % 60 < 10 ? ":0" : ":") + std::to_string(s % 60);
}

void ClaimCoin::awake() {
  if (Button* b = btnClaim.get()) b->onClick.addListener([this] { pressed(); });
  TimeCountDown = SaveData::GetTimeCoutDown();
  // Shows the stored time at once; the count itself begins 1.2 s after its start.
  if (Text* t = textTimeCountDown.get()) t->setText(Format(TimeCountDown));
}

void ClaimCoin::start() { startCountDown(); }

void ClaimCoin::onEnable() {
  RectTransform* tab = PanelClaim.get();
  if (!tab) return;
  // Enabling the tab again restarts the slide, so a move left from the last time is ended first.
  gameObject().scene().runtime().tweens().kill(tab);
  tab->setAnchoredPosition({kStartX, tab->anchoredPosition().y});
  UiTweens::anchorPosX(*tab, kOvershootX, 0.8f).onComplete([tab, life = tab->lifeToken()] {
    if (!life.expired()) UiTweens::anchorPosX(*tab, kRestX, 0.3f).setEase(Ease::Linear);
  });
}

void ClaimCoin::startCountDown() {
  // Only one count may run: two would both subtract the frame time from TimeCountDown and the
  // clock would go twice as fast.
  stopSequence(countSeq_);
  countSeq_ = startSequence(countDown());
}

Sequence ClaimCoin::countDown() {
  co_await Seconds(1.2f);
  TimeCountDown = SaveData::GetTimeCoutDown();
  // No whole second equals -1, so the first pass always writes the text and the store.
  int shown = -1;
  while (TimeCountDown > 0) {
    TimeCountDown -= Time::deltaTime();
    const int s = std::max(0, static_cast<int>(TimeCountDown));
    // Stored once a second rather than every frame: a restart resumes within a second of where
    // it stopped, and the store is not rewritten sixty times a second for five minutes.
    if (s != shown) {
      shown = s;
      if (Text* t = textTimeCountDown.get()) t->setText(Format(TimeCountDown));
      SaveData::SetTimeCountDown(TimeCountDown);
    }
    co_await NextFrame{};
  }
  // The last frame usually overshoots below zero, so both the field and the store are set to
  // exactly 0.
  TimeCountDown = 0;
  SaveData::SetTimeCountDown(0);
  GameObject* icon = objClaim.get();
  if (!icon) co_return;
  TweenManager& tm = gameObject().scene().runtime().tweens();
  // The coin shrinks to half size in 0.3 s, the clock and captions vanish at that moment, and then
  // it grows to 1.2 in 0.6 s before the glow appears.
  tm.scale(icon->transform(), 0.5f, 0.3f).onComplete([this, life = lifeToken()] {
    if (life.expired()) return;
    if (Text* t = textTimeCountDown.get()) t->setEnabled(false);
    SetActive(objText, false);
    // The clock is scaled to nothing rather than deactivated; pressed() scales it back to 1.
    if (GameObject* c = objTime.get()) c->transform().setLocalScale({0, 0, 1});  // the clock is done
    if (GameObject* i = objClaim.get())
      gameObject().scene().runtime().tweens().scale(i->transform(), 1.2f, 0.6f).onComplete([this, life] {
        // A press while the coin grows has already restarted the clock, so readiness is asked
        // again before the glow is shown.
        if (life.expired() || !ready()) return;
        SetActive(objAni, true);
        if (GameObject* a = objAni.get())
          if (Transform* glow = a->transform().child(0)) PanelGlow::Spin(glow->gameObject(), 3.f);
      });
  });
}

void ClaimCoin::pressed() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (API* api = API::Instance) api->Log_ButtonKhac(Name, Mathf::addSaturated(api->GetButtonKhac(Name), 1));
  // A press that comes too early still clicks and is logged, but opens nothing. The same holds
  // while IsBoomHatNhan is set.
  if (TimeCountDown > 0 || (MainUi::Ins && MainUi::Ins->IsBoomHatNhan)) return;
  SetActive(ObjbgXam, true);
  PanelKit::slide(PanelGold.get(), 0, 1.f);
  // The restarted count reads this value back after its 1.2 s wait; with the old 0 still stored it
  // would finish immediately. The field is set too, so ready() turns false at once.
  SaveData::SetTimeCountDown(kRestartSeconds);
  TimeCountDown = kRestartSeconds;
  TweenManager& tm = gameObject().scene().runtime().tweens();
  if (GameObject* t = objTime.get()) tm.scale(t->transform(), 1.f, 0.1f);
  if (GameObject* i = objClaim.get()) {
    // The coin may still be growing or stand at 1.2, so its tween is ended before the size is put
    // back.
    tm.kill(&i->transform());
    i->transform().setLocalScale({1, 1, 1});
  }
  startCountDown();
  if (GameObject* a = objAni.get()) {
    if (Transform* glow = a->transform().child(0)) PanelGlow::Stop(glow->gameObject());
    a->setActive(false);
  }
  // Takes the pointer from the play field while the coin pop-up is open.
  if (MainUi::Ins) MainUi::Ins->IsClick = true;
  if (Text* t = textTimeCountDown.get()) {
    // The finished countdown disabled this text, so it has to be enabled again for the new one.
    t->setEnabled(true);
    t->setText(Format(TimeCountDown));
  }
  SetActive(objText, true);
}

bool ClaimCoin::snapshot(nlohmann::json& out) const {
  out["TimeCountDown"] = TimeCountDown;
  out["ready"] = ready();
  const Text* t = textTimeCountDown.get();
  // A disabled text is reported as empty, although it still holds its last time.
  out["text"] = t && t->enabled() ? t->text() : "";
  out["attention"] = objAni && objAni->activeSelf();
  return true;
}

}  // namespace bk
