/*
 * Runs a character trial on flags in memory and two stored values. SlideIn sets open_, and either
 * button's choice clears it: accepting puts the player's own character away in TryUserBack before
 * IdTypeUser takes its place, declining only raises the stored trial state. Both then slide the
 * card out, and the slide's callback sets play going again. ChangeChar undoes an accepted trial,
 * called from onDisable or, for a trial left by an earlier run, from EndTrialLeftByLastRun.
 */
#include "game/ui/TryUser.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/character/MousePos.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/AdGate.hpp"
#include "game/ui/CharacterPreview.hpp"
#include "game/ui/CharacterReturn.hpp"
#include "game/ui/PanelKit.hpp"

namespace bk {

TryUser& TryUser::Build(RectTransform& canvasRoot) {
  RectTransform& root = RectTransform::create("TryUser", canvasRoot.transform());
  root.stretch();
  auto& t = root.gameObject().addComponent<TryUser>();
  Image& dim = PanelKit::dimmer("TryUserDim", root.transform());
  dim.gameObject().setActive(false);
  Image& card = PanelKit::card("TryUserCard", root.transform(), "TRY ME!", {0, kHiddenY}, {1000, 760});
  card.gameObject().setActive(false);
  Transform& c = card.transform();
  PanelKit::image("Pedestal", c, "ui/round/rays", {-240, 0}, {520, 520}).decoration = true;  // glow
  t.skeletonAnimationMy = &CharacterPreview::Build(c, "Preview", {-240, -10}, 500);
  Text& line = PanelKit::text("Offer", c, "Play the next round\nas me!", 52, 0x3D2A5C, {210, 110}, {460, 180});
  line.wrap = true;
  line.shrinkToFit = false;
  t.btnTry_User =
      &PanelKit::button("BtnTryUser", c, PanelKit::kBlue, "TRY IT", {210, -90}, {440, 140}, PanelKit::kVideo);
  t.btnClose = &PanelKit::button("BtnTryClose", c, PanelKit::kRed, "No, thanks", {210, -250}, {340, 96});
  t.trans = card.rectTransform();
  t.bg = &dim.gameObject();
  return t;
}

void TryUser::awake() {
  Ins = this;
  if (Button* b = btnTry_User.get()) b->onClick.addListener([this] { pressTry(); });
  if (Button* b = btnClose.get()) b->onClick.addListener([this] { pressClose(); });
}

void TryUser::onEnable() {
  IsCheckl = true;
  if (CharacterPreview* p = skeletonAnimationMy.get()) {
    p->SetCharacter(IdTypeUser);
    p->startDelay = 0.5f;
    p->show = {{5, 5.1f}, {1, 1.3f}, {4, 1.7f}, {2, 1.3f}, {4, 2.5f}, {2, 1.3f}};
  }
}

// accepted_ stays true once set, while onEnable raises IsCheckl again, so the two together mean a
// trial accepted since the last enabling.
void TryUser::onDisable() {
  // The scene ends during an accepted trial: the player's own character is the one stored.
  if (!IsCheckl && accepted_) ChangeChar();
}

void TryUser::ChangeChar() {
  // Also makes a second call do nothing, since the first leaves the state at 4.
  if (SaveData::GetTryUser() != kPending) return;
  // Only a trial that was accepted left the player's character behind; a restart never turns
  // an unknown value into a character.
  if (int own = SaveData::GetTryUserBack(); own >= 0) SaveData::SetNumbCharacter(own);
  // -1 means that no character is put away; EndTrialLeftByLastRun takes a value of 0 or more as a
  // trial still to be closed.
  SaveData::SetTryUserBack(-1);
  SaveData::SetTryUser(kDone);
}

void TryUser::EndTrialLeftByLastRun() {
  // With no character put away, a state of 3 is an offer not yet accepted, and it stays pending.
  if (SaveData::GetTryUserBack() < 0) return;
  if (SaveData::GetTryUser() == kPending) ChangeChar();
  else SaveData::SetTryUserBack(-1);  // the trial ended through the shop
}

void TryUser::SlideIn() {
  RectTransform* card = trans.get();
  if (!card) return;
  open_ = true;
  if (GameObject* d = bg.get()) d->setActive(true);
  card->gameObject().setActive(true);
  // Each slide starts from the hidden height, wherever an earlier one left the card.
  card->setAnchoredPosition({0, kHiddenY});
  PanelKit::slide(card, 0, 1.f, [] {
    if (MainUi::Ins) MainUi::Ins->IsClick = true;
  });
}

void TryUser::pressTry() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (!IsCheckl || !open_) return;
  AdGate::OnReward(*this, [this] {
    // The reward can arrive well after the press, so the test is repeated. A second reward would
    // otherwise store the trial character as the player's own.
    if (!IsCheckl || !open_) return;
    IsCheckl = false;
    open_ = false;
    accepted_ = true;
    // Must come before the next line, which overwrites the value read here.
    SaveData::SetTryUserBack(SaveData::GetNumbCharacter());
    SaveData::SetNumbCharacter(IdTypeUser);
    slideAway();
  });
}

void TryUser::pressClose() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (!IsCheckl || !open_) return;
  open_ = false;
  // Declining adds one instead of storing kDone: a pending 3 becomes 4, while a state of 1 would
  // become 2.
  SaveData::SetTryUser(Mathf::addSaturated(SaveData::GetTryUser(), 1));
  slideAway();
}

void TryUser::slideAway() {
  RectTransform* card = trans.get();
  // The slide may outlast this component, so the callback carries a life token and tests it before
  // touching any member.
  auto back = [this, life = lifeToken()] {
    if (life.expired()) return;
    Ulit::listEffectDestroys.fire();
    Ulit::listActionOnEnables.fire();
    if (MousePos::Ins) MousePos::Ins->LiveAgain();
    if (CharacterReturn::Ins) CharacterReturn::Ins->Run(0.3f, 0.3f);
    // Dimmer and card are switched off only here, which keeps them in view while the card moves.
    if (GameObject* d = bg.get()) d->setActive(false);
    if (RectTransform* c = trans.get()) c->gameObject().setActive(false);
  };
  PanelKit::slide(card, kHiddenY, 1.f, back);
}

bool TryUser::snapshot(nlohmann::json& out) const {
  out["IdTypeUser"] = IdTypeUser;
  out["IsCheckl"] = IsCheckl;
  out["open"] = open_;
  out["accepted"] = accepted_;
  const RectTransform* card = trans.get();
  // Without a card the report is the same as for a hidden one: not shown, at kHiddenY.
  out["shown"] = card && card->gameObject().activeSelf();
  out["y"] = card ? card->anchoredPosition().y : kHiddenY;
  return true;
}

}  // namespace bk
