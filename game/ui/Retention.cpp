/*
 * Keeps the check-in pop-up in step with the saved claim data. Waking numbers the rows and hooks
 * up closing; each showing compares today's date with the saved claim date to choose the day label
 * and whether the rays spin. While shown, it listens to m_MyFirstAction so that a claim can settle
 * the animation. Rows must be numbered before a showing, since their positions double as indices
 * into the saved per-day flags.
 */
#include "game/ui/Retention.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/AdGate.hpp"
#include "game/ui/DienDanh.hpp"

namespace bk {

namespace {
std::string dayText(int index) { return "Day" + std::to_string(index + 1); }
}  // namespace

void Retention::awake() {
  Ins = this;
  if (GameObject* content = ContentParent.get()) {
    btn.clear();
    for (Transform* t : content->transform().children())
      if (DienDanh* row = t->gameObject().getComponent<DienDanh>()) {
        // The size before the append is the row's zero-based index, so the first row gets 0 and
        // reads "Day1". Children without a DienDanh use up no number.
        row->id_Day = static_cast<int>(btn.size());
        if (Text* label = row->text_Day.get()) label->setText(dayText(row->id_Day));
        btn.emplace_back(row);
      }
  }
  if (Button* b = btn_Close.get()) b->onClick.addListener([this] { pressClose(); });
  // A knock-out hides the pop-up and leaves MainUi.IsClick to the end-of-round panels.
  Ulit::listPanelWins.add(this, [this] { hide(); });
}

void Retention::onEnable() {
  // Told of claims only while it is shown, and again at every showing.
  m_MyFirstAction.remove(this);
  m_MyFirstAction.add(this, [this] { ActionAni(); });
  Text* label = textDay.get();
  // With days 0 to 2 claimed and a new date, the forward scan stops at index 3 and shows "Day4".
  // Once that is claimed the dates match, and the backward scan finds index 3 again, so the label
  // still reads "Day4". If neither scan finds a row, the label keeps its text.
  if (DienDanh::Today() != SaveData::GetDDMMYY()) {
    if (FrameAnimator* a = animator.get()) a->play("RotaRe");
    for (int i = 0; i < static_cast<int>(btn.size()); ++i)
      if (SaveData::GetClickToday(i) == 0) {
        if (label) label->setText(dayText(i));
        break;
      }
  } else {
    for (int i = static_cast<int>(btn.size()) - 1; i >= 0; --i)
      if (SaveData::GetClickToday(i) != 0) {
        if (label) label->setText(dayText(i));
        break;
      }
  }
}

void Retention::onDisable() { m_MyFirstAction.remove(this); }

void Retention::ActionAni() {
  // At kCheckInDays claims or more the current animation is left running.
  if (SaveData::GetCountDD() < SaveData::kCheckInDays)
    if (FrameAnimator* a = animator.get()) a->play("IdleRe");
}

void Retention::pressClose() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  // Hiding and releasing IsClick sit in the callback, so the pop-up stays up until AdGate runs it.
  AdGate::AfterInterstitial(*this, [this] {
    hide();
    if (MainUi::Ins) MainUi::Ins->IsClick = false;
  });
}

void Retention::hide() {
  if (GameObject* p = PopDiemDanh.get()) p->setActive(false);
}

bool Retention::snapshot(nlohmann::json& out) const {
  GameObject* p = PopDiemDanh.get();
  out["open"] = p && p->activeSelf();
  out["textDay"] = textDay ? textDay->text() : std::string();
  const FrameAnimator* a = animator.get();
  out["animator"] = a ? a->currentState() : std::string();
  out["today"] = DienDanh::Today();
  out["lastClaim"] = SaveData::GetDDMMYY();
  out["CountDD"] = SaveData::GetCountDD();
  nlohmann::json claimable = nlohmann::json::array();
  for (const auto& r : btn)
    if (const DienDanh* row = r.get(); row && row->claimable()) claimable.push_back(row->id_Day);
  out["claimable"] = std::move(claimable);
  return true;
}

}  // namespace bk
