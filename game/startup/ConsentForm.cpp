/*
 * Builds the consent panel in code and carries the player's answer to UMPManager. create makes the
 * canvas once and returns the same form on later calls; awake registers Show in UMPManager's
 * ShowConsentForm slot, which is how the form gets opened. A button press goes through Answer,
 * which hides the panel and passes the choice on. The form stores no answer itself.
 */
#include "game/startup/ConsentForm.hpp"
#include "game/hud/Palette.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CloseOnBack.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"
#include "game/services/UMPManager.hpp"

namespace bk {

namespace {

constexpr int kOrder = 950;  // over the house ads too

// What this says about declining has to agree with what UMPManager does with that answer.
constexpr const char* kBody =
    "Bonkadoo is free because it shows ads. With your consent the ads can be picked for you, "
    "and we keep anonymous play statistics (which weapons are used, how long a round lasts) to "
    "make the game better.\n\nDecline and you still get every feature: the ads are just not "
    "personalised and no statistics are kept. You can change your mind at any time under "
    "Settings, Privacy options.";

}  // namespace

ConsentForm& ConsentForm::create(Runtime& runtime) {
  if (ConsentForm* f = Ins) return *f;
  Canvas& canvas = Canvas::create(runtime.activeScene(), "ConsentCanvas", kOrder);
  runtime.dontDestroyOnLoad(&canvas.gameObject());
  Transform& ct = canvas.transform();
  RectTransform& panel = RectTransform::create("ConsentFormPanel", ct, false);
  panel.stretch();
  UiBuild::image(panel, nullptr, Color(0.05f, 0.03f, 0.12f, 0.8f), true);
  panel.gameObject().addComponent<CloseOnBack>();  // an answer is needed: the back press stays here
  RectTransform& card = UiBuild::element("Card", panel.transform(), {0, 0}, {1300, 860});
  UiBuild::image(card, "ui/panel", Color::white(), true);
  Transform& c = card.transform();
  // The shield, the title beside it and the text under them each keep their own room.
  RectTransform& shield = UiBuild::element("Shield", c, {-470, 306}, {136, 136});
  UiBuild::image(shield, "ui/services/shield");
  RectTransform& title = UiBuild::element("Title", c, {100, 300}, {960, 100});
  Text& t = UiBuild::label(title, "Your privacy matters", 68, Palette::Ink, true);
  t.alignment = TextAlign::Left;
  RectTransform& body = UiBuild::element("Body", c, {0, 10}, {1120, 380});
  Text& b = UiBuild::label(body, kBody, 38, Palette::Ink.withAlpha(0.85f));
  b.wrap = true;
  b.alignment = TextAlign::Left;

  // The component sits on the canvas object, not on the panel, so hiding the panel leaves the form
  // itself active and ready to be shown again. panel_ is filled in after addComponent, so awake
  // must not rely on it.
  ConsentForm& form = canvas.gameObject().addComponent<ConsentForm>();
  form.panel_ = &panel.gameObject();
  Ref<ConsentForm> self(&form);
  // Both buttons are 460 wide and placed at x -280 and 280, which leaves a gap of 560 - 460 = 100
  // between them.
  Button& decline = UiBuild::button("BtnConsentDecline", c, {-280, -300}, {460, 130}, "Decline", 48,
                                    Color(0.82f, 0.83f, 0.9f, 1), Palette::Ink);
  decline.onClick.addListener([self] {
    if (ConsentForm* f = self.get()) f->Answer(false);
  });
  Button& accept = UiBuild::button("BtnConsentAccept", c, {280, -300}, {460, 130}, "Accept", 52, Color::rgb(0xFFB627),
                                   Color::rgb(0x7A3A00));
  accept.onClick.addListener([self] {
    if (ConsentForm* f = self.get()) f->Answer(true);
  });
  return form;
}

void ConsentForm::awake() {
  Ins = this;
  // UMPManager has to exist by now: this is the one place where the form fills the slot.
  if (UMPManager* ump = UMPManager::Instance)
    ump->ShowConsentForm.set(this, [self = Ref<ConsentForm>(this)] {
      if (ConsentForm* f = self.get()) f->Show();
    });
}

void ConsentForm::Show() {
  if (panel_) panel_->setActive(true);
}

bool ConsentForm::shown() const { return panel_ && panel_->activeSelf(); }

void ConsentForm::Answer(bool granted) {
  // Hidden before the answer is passed on, so that a Show triggered from inside GiveAnswer is not
  // undone here.
  if (panel_) panel_->setActive(false);
  if (UMPManager* ump = UMPManager::Instance) ump->GiveAnswer(granted);
}

bool ConsentForm::snapshot(nlohmann::json& out) const {
  out["shown"] = shown();
  return true;
}

}  // namespace bk
