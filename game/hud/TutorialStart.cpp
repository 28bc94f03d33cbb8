#include "game/hud/TutorialStart.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

void TutorialStart::awake() {
  Ins = this;
  if (SaveData::GetRate() <= 0) {
    showControls(false, false);
    hidden_ = true;
  } else {
    HienThi();
  }
  if (SaveData::GetTutorialStart2_() > 0) AnDi();
  // The achievement mark comes back after a restart while its claim is still waiting.
  int step = SaveData::GetTutorialStart3_();
  if (step == 1 || step >= 2) {
    isChecks = step == 1;
    ActionTutorial_Three();
  }
}

void TutorialStart::update() {
  // The first round is over once its end-of-round panels have let go of the scene and the pointer
  // (the gift box leads on to the gacha and the reward before the character is back).
  if (!hidden_ || SaveData::GetRate() <= 0) return;
  if (MainUi* ui = MainUi::Ins; ui && (ui->IsBoomHatNhan || ui->IsClick)) return;
  HienThi();
}

void TutorialStart::showControls(bool on, bool popIn) {
  for (const Ref<GameObject>* r : {&btnShop, &imShop, &btnSpin, &btnDiemDanh, &btnFree, &objThungRac}) {
    GameObject* g = r->get();
    if (!g) continue;
    g->setActive(on);
    if (!popIn) continue;
    Transform& t = g->transform();
    Vec3 rest = t.localScale();
    t.setLocalScale(rest * 0.5f);
    gameObject().scene().runtime().tweens().scale(t, rest, 0.8f).setEase(Ease::OutElastic);
  }
}

void TutorialStart::ActionTutorial_Three() { SetActive(pos1, isChecks); }

void TutorialStart::AnDi() {
  SetActive(PanelGamePlay, true);
  SetActive(pos1, false);
  SetActive(pos2, false);
  SetActive(pos3, false);
}

void TutorialStart::HienThi() {
  SetActive(PanelTrans, false);
  // The side buttons too, for a player who never took a starter weapon.
  SetActive(PanelGamePlay, true);
  // Shown during play, the controls pop in so the player sees what just arrived.
  showControls(true, hidden_);
  hidden_ = false;
}

bool TutorialStart::snapshot(nlohmann::json& out) const {
  auto state = [](const Ref<GameObject>& r) -> nlohmann::json {
    GameObject* g = r.get();
    return g ? nlohmann::json(g->activeSelf()) : nlohmann::json();
  };
  out["hidden"] = hidden_;
  out["isChecks"] = isChecks;
  out["controls"] = {{"btnShop", state(btnShop)}, {"imShop", state(imShop)},
                     {"btnSpin", state(btnSpin)}, {"btnDiemDanh", state(btnDiemDanh)},
                     {"btnFree", state(btnFree)}, {"objThungRac", state(objThungRac)}};
  out["PanelTrans"] = state(PanelTrans);
  out["PanelGamePlay"] = state(PanelGamePlay);
  out["pos1"] = state(pos1);
  out["pos2"] = state(pos2);
  out["pos3"] = state(pos3);
  return true;
}

}  // namespace bk
