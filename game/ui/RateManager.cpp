/*
 * Asks for a star rating and sends the player one of two ways. Four or five stars bring up the
 * button to the store's review; fewer bring up three feedback choices, of which one can be sent
 * per showing. ShowPopup resets the state and raises MainUi's IsClick, and Hide lowers it again,
 * so closing has to go through Hide. Star, Choose and Send then decide from stars_, choice_ and
 * sent_ which section is visible.
 */
#include "game/ui/RateManager.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CloseOnBack.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/Palette.hpp"
#include "game/services/API.hpp"
#include "game/services/ReviewClient.hpp"
#include "game/services/ServiceStore.hpp"

namespace bk {

namespace {

constexpr const char* kStarOn = "ui/services/star_on";
constexpr const char* kStarOff = "ui/services/star_off";
// The two arrays run in parallel, and position + 1 is the number that Send stores and logs.
// Reordering them would change what numbers already stored mean.
constexpr const char* kChoices[3] = {"More weapons", "Easier to play", "Something broke"};
constexpr const char* kChoiceButtons[3] = {"BtnFeedbackWeapons", "BtnFeedbackEasier", "BtnFeedbackBroken"};

}  // namespace

RateManager& RateManager::Build(Transform& parent) {
  RectTransform& root = RectTransform::create("RatePopup", parent, false);
  root.stretch();
  UiBuild::image(root, nullptr, Color(0.05f, 0.03f, 0.12f, 0.7f), true);
  RateManager& m = root.gameObject().addComponent<RateManager>();
  // The listeners hold this Ref rather than a bare pointer and look it up at each press, so a
  // press after the manager is gone does nothing.
  Ref<RateManager> self(&m);
  RectTransform& card = UiBuild::element("Card", root.transform(), {0, 0}, {1100, 760});
  UiBuild::image(card, "ui/panel", Color::white(), true);
  Transform& c = card.transform();
  UiBuild::label(UiBuild::element("Title", c, {0, 290}, {960, 90}), "How do you like it?", 62, Palette::Ink, true);
  // The stars stand at x = -360, -180, 0, 180 and 360. Button names count from 1, while Star()
  // gets the index from 0.
  for (int i = 0; i < 5; ++i) {
    RectTransform& star =
        UiBuild::element("BtnRateStar" + std::to_string(i + 1), c, {-360.f + 180.f * i, 160}, {150, 150});
    m.starImages_[static_cast<size_t>(i)] = &UiBuild::image(star, kStarOff, Color::white(), true);
    Button& b = star.gameObject().addComponent<Button>();
    b.transition = Selectable::Transition::Scale;
    b.onClick.addListener([self, i] {
      if (RateManager* r = self.get()) r->Star(i);
    });
  }
  // Four or five stars: on to the store's review.
  Button& review = UiBuild::button("BtnRateReview", c, {0, -60}, {520, 130}, "Rate us in the store", 42,
                                   Palette::Accent, Color::rgb(0x7A3A00));
  review.onClick.addListener([self] {
    if (RateManager* r = self.get()) r->Review();
  });
  m.review_ = &review.gameObject();
  // Fewer: what should be better.
  RectTransform& fb = UiBuild::element("Feedback", c, {0, -80}, {1000, 360});
  m.feedback_ = &fb.gameObject();
  UiBuild::label(UiBuild::element("Ask", fb.transform(), {0, 130}, {960, 60}), "What should we make better?", 40,
                 Palette::Ink.withAlpha(0.8f));
  // The choices stand at -320, 0 and 320. Choose gets i + 1 because 0 is kept for "nothing
  // chosen".
  for (int i = 0; i < 3; ++i) {
    RectTransform& opt = UiBuild::element(kChoiceButtons[i], fb.transform(), {-320.f + 320.f * i, 30}, {300, 100});
    m.choiceImages_[static_cast<size_t>(i)] = &UiBuild::image(opt, "ui/button", Palette::Badge.withAlpha(0.35f), true);
    UiBuild::label(UiBuild::element("Label", opt.transform(), {0, 0}, {280, 90}), kChoices[i], 32, Palette::Ink, true)
        .shrinkToFit = true;
    Button& b = opt.gameObject().addComponent<Button>();
    b.onClick.addListener([self, i] {
      if (RateManager* r = self.get()) r->Choose(i + 1);
    });
  }
  Button& send = UiBuild::button("BtnFeedbackSend", fb.transform(), {0, -110}, {340, 110}, "Send", 44, Palette::Accent,
                                 Color::rgb(0x7A3A00));
  send.onClick.addListener([self] {
    if (RateManager* r = self.get()) r->Send();
  });
  m.send_ = &send.gameObject();
  RectTransform& thanks = UiBuild::element("Thanks", c, {0, -80}, {960, 70});
  UiBuild::label(thanks, "Thanks! We read every answer.", 40, Palette::Badge, true);
  m.thanks_ = &thanks.gameObject();
  Button& close =
      UiBuild::button("BtnRatePopupClose", c, {0, 0}, {110, 110}, "X", 54, Color::rgb(0xE63946), Color::white());
  // Moves the button from the centre to the card's top right corner: its middle sits 20 units in
  // from both edges, so with a half width of 55 it reaches 35 past them.
  close.gameObject().getComponent<RectTransform>()->set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {110, 110});
  close.onClick.addListener([self] {
    if (RateManager* r = self.get()) r->Hide();
  });
  // Built when first asked for, after the scene's panels were marked: it marks itself.
  root.gameObject().addComponent<CloseOnBack>().buttons.emplace_back(&close);
  return m;
}

// Clears the last showing before the panel turns visible: no stars, no choice, all three lower
// sections hidden. Resetting sent_ lets feedback be sent again.
void RateManager::ShowPopup() {
  stars_ = -1;
  choice_ = 0;
  sent_ = false;
  for (auto& s : starImages_)
    if (Image* i = s.get()) i->setSprite(kStarOff);
  for (auto& o : choiceImages_)
    if (Image* i = o.get()) i->color = Palette::Badge.withAlpha(0.35f);
  SetActive(review_, false);
  SetActive(feedback_, false);
  SetActive(thanks_, false);
  gameObject().setActive(true);
  if (MainUi::Ins) MainUi::Ins->IsClick = true;
}

void RateManager::Hide() {
  SoundManager::ButtonClick();
  gameObject().setActive(false);
  if (MainUi::Ins) MainUi::Ins->IsClick = false;
}

// Can be pressed repeatedly, and the last press counts. Index 2 lights stars 0 to 2, which is a
// rating of three.
void RateManager::Star(int index) {
  SoundManager::ButtonClick();
  stars_ = std::clamp(index, 0, 4);
  for (int i = 0; i < 5; ++i)
    if (Image* img = starImages_[static_cast<size_t>(i)].get()) img->setSprite(i <= stars_ ? kStarOn : kStarOff);
  // stars_ counts from 0, so 3 means four stars.
  const bool happy = stars_ >= 3;
  SetActive(review_, happy);
  // Once feedback is sent, a low rating shows the thanks instead of the form, even after a switch
  // to five stars and back.
  SetActive(feedback_, !happy && !sent_);
  SetActive(thanks_, !happy && sent_);
}

// Takes 1 to 3 and clamps the rest, so after a call choice_ is never 0. The chosen option gets the
// accent colour and the others go back to the faded one.
void RateManager::Choose(int choice) {
  SoundManager::ButtonClick();
  choice_ = std::clamp(choice, 1, 3);
  for (int i = 0; i < 3; ++i)
    if (Image* img = choiceImages_[static_cast<size_t>(i)].get())
      img->color = i + 1 == choice_ ? Palette::Accent : Palette::Badge.withAlpha(0.35f);
}

void RateManager::Send() {
  if (choice_ == 0 || sent_) return;  // nothing chosen yet, or already sent
  SoundManager::ButtonClick();
  // Set before storing and logging, so a further press returns at the top. Choice 2 is stored as 2
  // and logged as "RateFeedback_2"; the star rating itself is not part of either.
  sent_ = true;
  ServiceStore::setInt(kFeedbackKey, choice_);
  if (API* api = API::Instance) api->Log_ButtonKhac(std::string("RateFeedback_") + std::to_string(choice_), 1);
  SetActive(feedback_, false);
  SetActive(thanks_, true);
}

// The pop-up closes even when there is no ReviewClient to ask.
void RateManager::Review() {
  SoundManager::ButtonClick();
  if (ReviewClient* r = ReviewClient::Instance) r->ShowRate();
  Hide();
}

bool RateManager::snapshot(nlohmann::json& out) const {
  out["shown"] = gameObject().activeSelf();
  // Null until a star is pressed, then 1 to 5, one more than the index held in stars_.
  out["stars"] = stars_ < 0 ? nlohmann::json(nullptr) : nlohmann::json(stars_ + 1);
  out["choice"] = choice_;
  out["sent"] = sent_;
  return true;
}

}  // namespace bk
