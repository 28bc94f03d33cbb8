/*
 * Builds the rating panel and turns star taps into either a review request or a thank-you.
 * Enabling the panel resets it, and a tap goes through buttonStar(), which sends the top rating
 * straight to FiveStars() and keeps the panel open for lower ones. Both FiveStars() and OnClose()
 * end by deactivating the object, and onDisable() then hands over to the gift box, so that step
 * must stay there rather than in the button handlers.
 */
#include "game/ui/PanelRateUs.hpp"
#include "game/hud/Palette.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/services/API.hpp"
#include "game/services/MaxManager.hpp"
#include "game/services/ReviewClient.hpp"
#include "game/services/ServiceStore.hpp"

namespace bk {

namespace {}  // namespace

PanelRateUs& PanelRateUs::create(Transform& canvas) {
  RectTransform& root = RectTransform::create("ObjRate", canvas, false);
  root.stretch();
  UiBuild::image(root, nullptr, Color(0.05f, 0.03f, 0.12f, 0.7f), true);
  PanelRateUs& p = root.gameObject().addComponent<PanelRateUs>();
  // The listeners hold this Ref instead of a plain reference and test it on each click, so a click
  // after the panel is gone does nothing.
  Ref<PanelRateUs> self(&p);
  RectTransform& card = UiBuild::element("Card", root.transform(), {0, 0}, {1100, 640});
  UiBuild::image(card, "ui/panel", Color::white(), true);
  Transform& c = card.transform();
  UiBuild::label(UiBuild::element("Title", c, {0, 220}, {960, 90}), "Enjoying Bonkadoo?", 64, Palette::Ink, true);
  UiBuild::label(UiBuild::element("Ask", c, {0, 145}, {960, 60}), "Tap a star to rate the game", 38,
                 Palette::Ink.withAlpha(0.75f));
  for (int i = 0; i < 5; ++i) {
    // Names count from 1 but indices from 0: i = 0 is BtnStar1 at x = -360, i = 4 is BtnStar5 at x
    // = 360.
    RectTransform& star = UiBuild::element("BtnStar" + std::to_string(i + 1), c, {-360.f + 180.f * i, 20}, {160, 160});
    Image& img = UiBuild::image(star, p.starOff.c_str(), Color::white(), true);
    Button& b = star.gameObject().addComponent<Button>();
    b.transition = Selectable::Transition::Scale;
    b.onClick.addListener([self, i] {
      if (PanelRateUs* r = self.get()) r->buttonStar(i);
    });
    p.lstImageStar[static_cast<size_t>(i)] = &img;
  }
  Button& submit = UiBuild::button("BtnRateSubmit", c, {0, -170}, {380, 120}, "Submit", 46, Color::rgb(0xFFB627),
                                   Color::rgb(0x7A3A00));
  submit.onClick.addListener([self] {
    if (PanelRateUs* r = self.get()) r->btn_Rate_Us();
  });
  p.buttonSubmit = &submit.gameObject();
  RectTransform& thanks = UiBuild::element("textThankYou", c, {0, -80}, {960, 70});
  UiBuild::label(thanks, "Thank you for your feedback! We'll keep making it better.", 38, Color::rgb(0x2A9D8F), true)
      .shrinkToFit = true;
  p.textThankYou = &thanks.gameObject();
  Button& close = UiBuild::button("BtnRateClose", c, {0, 0}, {110, 110}, "X", 54, Color::rgb(0xE63946), Color::white());
  // Replaces the placement given above: the button is anchored to the card's top right corner,
  // with its centre 20 units in from both edges.
  close.gameObject().getComponent<RectTransform>()->set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {110, 110});
  close.onClick.addListener([self] {
    if (PanelRateUs* r = self.get()) r->OnClose();
  });
  return p;
}

void PanelRateUs::onEnable() {
  // _starNumber keeps its value from the last showing; chosen_ marks it as not chosen this time,
  // which snapshot() relies on.
  chosen_ = false;
  SetActive(buttonSubmit, false);
  SetActive(textThankYou, false);
  for (auto& s : lstImageStar)
    if (Image* img = s.get()) img->setSprite(starOff);
}

void PanelRateUs::buttonStar(int starNumber) {
  SoundManager::ButtonClick();
  SetActive(buttonSubmit, true);
  SetActive(textThankYou, false);
  // Clamped to 0..4, so -1 counts as the first star and 9 as the fifth.
  _starNumber = starNumber < 0 ? 0 : (starNumber > 4 ? 4 : starNumber);
  chosen_ = true;
  // All five are redrawn, so a lower second choice also turns stars off: index 2 lights 0, 1 and 2
  // and darkens 3 and 4.
  for (int i = 0; i < 5; ++i)
    if (Image* img = lstImageStar[static_cast<size_t>(i)].get()) img->setSprite(i <= _starNumber ? starOn : starOff);
  // Five stars act at once, without waiting for Submit.
  if (_starNumber == 4) FiveStars();
  else SetActive(textThankYou, true);
}

void PanelRateUs::btn_Rate_Us() {
  SoundManager::ButtonClick();
  if (_starNumber < 4) {
    SetActive(textThankYou, true);
    // The panel stays open for the thanks; hiding Submit stops a repeat until another star is
    // tapped.
    SetActive(buttonSubmit, false);
  } else {
    FiveStars();
  }
}

void PanelRateUs::FiveStars() {
  // The store's review screen comes next; the return from it is no time for an app-open ad.
  if (API* api = API::Instance)
    if (MaxManager* m = api->Max.get()) m->notshowOpenAds = true;
  // Stored before the request and even without a ReviewClient, so it records the choice, not a
  // finished review.
  ServiceStore::setInt(kRateUsKey, 1);
  if (ReviewClient* r = ReviewClient::Instance) r->StartRequestReview();
  gameObject().setActive(false);
}

void PanelRateUs::OnClose() {
  SoundManager::ButtonClick();
  gameObject().setActive(false);
}

void PanelRateUs::onDisable() {
  MainUi* ui = MainUi::Ins;
  if (!ui) return;
  SetActive(ui->ObjKO, false);
  SetActive(ui->ObjGitBox, true);
}

bool PanelRateUs::snapshot(nlohmann::json& out) const {
  // Null means no star was tapped in this showing, since 0 already stands for one star.
  out["starNumber"] = chosen_ ? nlohmann::json(_starNumber) : nlohmann::json(nullptr);
  const GameObject* s = buttonSubmit.get();
  const GameObject* t = textThankYou.get();
  // Reads the object's own switch, so it can be true while the whole panel is hidden.
  out["submitShown"] = s && s->activeSelf();
  out["thankYouShown"] = t && t->activeSelf();
  out["RateUs"] = ServiceStore::getInt(kRateUsKey);
  return true;
}

}  // namespace bk
