/*
 * Puts a confirmation between the player and the end of the program. Build creates the panel
 * hidden and sets the button refs, awake attaches the listeners to them, and Show and Hide only
 * switch the panel's object on and off.
 */
#include "game/ui/QuitConfirm.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CloseOnBack.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/ui/PanelKit.hpp"

namespace bk {

QuitConfirm& QuitConfirm::Build(Transform& canvasRoot) {
  RectTransform& root = RectTransform::create("QuitConfirm", canvasRoot, false);
  root.stretch();
  auto& q = root.gameObject().addComponent<QuitConfirm>();
  PanelKit::dimmer("QuitDim", root.transform());
  Image& card = PanelKit::card("QuitCard", root.transform(), "LEAVE?", {0, 0}, {820, 520});
  Transform& c = card.transform();
  PanelKit::text("Question", c, "Leave the game now?", 52, 0x3D2A5C, {0, 60}, {700, 80});
  PanelKit::text("Saved", c, "Your coins and weapons are saved.", 36, 0x6B5A80, {0, -10}, {700, 60});
  q.btnStay = &PanelKit::button("BtnQuitStay", c, PanelKit::kGreen, "Stay", {-180, -150}, {320, 120});
  q.btnLeave = &PanelKit::button("BtnQuitLeave", c, PanelKit::kRed, "Quit", {180, -150}, {320, 120});
  q.card = card.rectTransform();
  // The back press on the question is "stay".
  card.gameObject().addComponent<CloseOnBack>().buttons = {q.btnStay};
  return q;
}

// Needs the refs from Build: a button that is null at this point stays without a listener.
void QuitConfirm::awake() {
  Ins = this;
  if (Button* b = btnStay.get()) b->onClick.addListener([this] {
      if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
      Hide();
    });
  if (Button* b = btnLeave.get()) b->onClick.addListener([this] {
      if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
      // Nothing is stored here before the quit is requested, so progress must already be saved
      // when the button is pressed.
      gameObject().scene().runtime().requestQuit();
    });
}

void QuitConfirm::Show() { gameObject().setActive(true); }

void QuitConfirm::Hide() { gameObject().setActive(false); }

// Asks for the state in the hierarchy, so the question also counts as not shown while a parent is
// inactive.
bool QuitConfirm::shown() const { return gameObject().activeInHierarchy(); }

bool QuitConfirm::snapshot(nlohmann::json& out) const {
  out["shown"] = shown();
  return true;
}

}  // namespace bk
