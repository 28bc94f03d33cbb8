/*
 * Builds the privacy-options button, forwards its press to UMPManager and lets it be pressed only
 * while the manager reports that privacy options are required. The button starts disabled; that
 * answer is read at start and again whenever the form's callback runs.
 */
#include "game/ui/ButtonPrivacyOptionsForm.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiBuild.hpp"
#include "game/services/UMPManager.hpp"

namespace bk {

ButtonPrivacyOptionsForm& ButtonPrivacyOptionsForm::create(Transform& parent, float x, float y) {
  Button& b = UiBuild::button("BtnPrivacyOptions", parent, {x, y}, {420, 110}, "Privacy options", 40,
                              Color::rgb(0x2A9D8F), Color::white());
  ButtonPrivacyOptionsForm& f = b.gameObject().addComponent<ButtonPrivacyOptionsForm>();
  f._privacyButton = &b;
  return f;
}

void ButtonPrivacyOptionsForm::start() {
  Button* b = _privacyButton.get();
  if (!b) return;
  // Holds a Ref instead of a bare this, so a press or a form callback that outlives the component
  // finds null and does nothing.
  b->onClick.addListener([self = Ref<ButtonPrivacyOptionsForm>(this)] {
    if (ButtonPrivacyOptionsForm* f = self.get()) f->ShowPrivacyOptionsForm();
  });
  b->interactable = false;
  Refresh();
}

void ButtonPrivacyOptionsForm::ShowPrivacyOptionsForm() {
  UMPManager* ump = UMPManager::Instance;
  if (!ump) return;
  ump->ShowPrivacyOptionsForm([self = Ref<ButtonPrivacyOptionsForm>(this)] {
    if (ButtonPrivacyOptionsForm* f = self.get()) f->Refresh();
  });
}

void ButtonPrivacyOptionsForm::Refresh() {
  UMPManager* ump = UMPManager::Instance;
  // With no manager the condition is false, so the button stays disabled.
  if (Button* b = _privacyButton.get()) b->interactable = ump && ump->PrivacyOptionsRequired();
}

bool ButtonPrivacyOptionsForm::snapshot(nlohmann::json& out) const {
  const Button* b = _privacyButton.get();
  out["interactable"] = b && b->interactable;
  return true;
}

}  // namespace bk
