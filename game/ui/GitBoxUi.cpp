/*
 * Puts up the gift box panel, pops the box in and sends the player either to the gacha or to the
 * knock-out panel. Build makes the widgets and stores references to them, awake hooks up the
 * buttons, and onEnable resets the panel at each opening. Two of the buttons end in toGacha, one
 * directly and one after a rewarded video, while the close button swaps this panel for ObjKo.
 * leaving_ is the shared guard: once toGacha sets it, later presses and late ad rewards change
 * nothing until the panel is enabled again.
 */
#include "game/ui/GitBoxUi.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/services/NoInters.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/AdGate.hpp"
#include "game/ui/PanelGlow.hpp"
#include "game/ui/PanelKit.hpp"

namespace bk {

namespace {}  // namespace

// Leaves ObjKo and ObjGaCha unset. They have to be linked before a button is pressed, because
// pressClose and toGacha skip a panel that is not there.
GitBoxUi& GitBoxUi::Build(RectTransform& canvasRoot) {
  RectTransform& root = RectTransform::create("ObjGitBox", canvasRoot.transform(), false);
  root.stretch();
  auto& g = root.gameObject().addComponent<GitBoxUi>();
  PanelKit::dimmer("Dim", root.transform());
  PanelKit::banner(root.transform(), "GIFT BOX!", {0, 420}, 940);
  Image& rays = PanelKit::image("Rays", root.transform(), "ui/round/rays", {0, 90}, {720, 720});
  Image& stars = PanelKit::image("gitSao", root.transform(), "ui/round/sparkles", {0, 100}, {720, 540});
  stars.gameObject().setActive(false);
  Image& box = PanelKit::image("gitBox", root.transform(), "ui/round/giftbox_red", {0, 80}, {300, 300});
  RectTransform& holder = PanelKit::node("RectPosContinue", root.transform(), {0, -225}, {900, 160});
  g.btnContinue = &PanelKit::button("BtnGitBoxContinue", holder.transform(), PanelKit::kBlue, "OPEN", {0, 0},
                                    {440, 140}, PanelKit::kVideo);
  g.btnClaimFree =
      &PanelKit::button("BtnGitBoxClaimFree", holder.transform(), PanelKit::kGreen, "OPEN", {0, 0}, {440, 140});
  g.btn_Close =
      &PanelKit::button("BtnGitBoxClose", root.transform(), PanelKit::kRed, "No, thanks", {0, -352}, {340, 96});
  // awake takes its buttons and the holder's position from these references, so they must be
  // filled in before the panel first wakes.
  g.ObjGitBox = &root.gameObject();
  g.gitBox = box.rectTransform();
  g.gitSao = &stars.gameObject();
  g.RectPosContinue = &holder;
  g.rays_ = &rays.gameObject();
  return g;
}

void GitBoxUi::awake() {
  Ins = this;
  // The resting place is remembered here because toGacha slides the holder away and onEnable has
  // to put it back.
  if (RectTransform* h = RectPosContinue.get()) PosBtnContinue = h->anchoredPosition();
  if (Button* b = btn_Close.get()) b->onClick.addListener([this] { pressClose(); });
  if (Button* b = btnContinue.get()) b->onClick.addListener([this] { pressContinue(); });
  if (Button* b = btnClaimFree.get())
    b->onClick.addListener([this] {
      pressed();
      if (!leaving_) toGacha();
    });
}

void GitBoxUi::onEnable() {
  leaving_ = false;
  if (SoundManager* s = SoundManager::Ins) {
    s->ActionGitBoxWin(1);
    s->ActionPhaoHoa(1);
  }
  if (MainUi::Ins) MainUi::Ins->IsClick = true;
  // With a rate of 0 or 1 only the free button shows; from 2 on the player gets the video button
  // and the way out instead.
  const bool firstRounds = SaveData::GetRate() < 2;
  SetActive(btnClaimFree, firstRounds);
  SetActive(btn_Close, !firstRounds);
  SetActive(btnContinue, !firstRounds);
  if (RectTransform* box = gitBox.get()) {
    TweenManager& tm = gameObject().scene().runtime().tweens();
    box->gameObject().setActive(true);
    // An earlier pop-in may still be waiting or running when the panel opens again, and two tweens
    // would drive the same scale.
    tm.kill(&box->transform());
    box->transform().setLocalScale({0, 0, 1});
    tm.scale(box->transform(), 1.5f, 0.8f)
        .setDelay(0.2f)
        .setEase(Ease::OutElastic)
        .onComplete([this, life = lifeToken()] {
          // The tween can end after this component is gone, so the life token is tested before any
          // member is read.
          if (!life.expired() && gitSao) PanelGlow::Pulse(*gitSao);
        });
  }
  if (GameObject* r = rays_.get()) PanelGlow::Spin(*r, 6.f);
  if (RectTransform* h = RectPosContinue.get()) {
    gameObject().scene().runtime().tweens().kill(h);
    h->setAnchoredPosition(PosBtnContinue);
  }
}

void GitBoxUi::onDisable() {
  if (RectTransform* box = gitBox.get()) box->transform().setLocalScale({0, 0, 1});
  if (GameObject* s = gitSao.get()) PanelGlow::Stop(*s);
  if (GameObject* r = rays_.get()) PanelGlow::Stop(*r);
  if (MainUi::Ins) MainUi::Ins->IsClick = true;
}

// Runs for each press, before the leaving_ test, so a press that is then ignored still clicks and
// clears IsBoomHatNhan.
void GitBoxUi::pressed() {
  if (MainUi::Ins) MainUi::Ins->IsBoomHatNhan = false;
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (NoInters::Ins) NoInters::Ins->Stassss();
}

void GitBoxUi::pressClose() {
  pressed();
  if (leaving_) return;
  if (GameObject* ko = ObjKo.get()) ko->setActive(true);
  if (GameObject* self = ObjGitBox.get()) self->setActive(false);
}

void GitBoxUi::pressContinue() {
  pressed();
  if (leaving_) return;
  AdGate::OnReward(*this, [this] {
    // Tested again because the reward arrives later, when another press may already have started
    // the way out.
    if (!leaving_) toGacha();
  });
}

void GitBoxUi::toGacha() {
  leaving_ = true;
  auto go = [this, life = lifeToken()] {
    if (life.expired()) return;
    if (GameObject* self = ObjGitBox.get()) self->setActive(false);
    if (GameObject* gacha = ObjGaCha.get()) gacha->setActive(true);
  };
  RectTransform* h = RectPosContinue.get();
  // With no holder to slide, the panels are swapped at once instead of after 0.4 seconds.
  if (!h) return go();
  UiTweens::anchorPosY(*h, kAwayY, 0.4f).setEase(Ease::Linear).onComplete(go);
}

bool GitBoxUi::snapshot(nlohmann::json& out) const {
  // activeSelf is the button's own switch, so a button can be reported as shown while the whole
  // panel is hidden.
  auto shown = [](const Ref<Button>& b) { return b && b->gameObject().activeSelf(); };
  out["btn_Close"] = shown(btn_Close);
  out["btnContinue"] = shown(btnContinue);
  out["btnClaimFree"] = shown(btnClaimFree);
  out["leaving"] = leaving_;
  return true;
}

}  // namespace bk
