/*
 * Draws one full-screen ad over the whole canvas and decides when it may be left. create() builds
 * the card and buttons, stores references to the parts that change and activates the root; start()
 * then runs the countdown for the format. An app-open ad can be closed at once, an interstitial
 * after its countdown, and a rewarded ad after its reward, or earlier without one through the skip
 * button. Both ways out end in Finish(), which tells the owner through the closed handler.
 */
#include "game/ui/ads/HouseAdScreen.hpp"
#include "game/hud/Palette.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CloseOnBack.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"

namespace bk {

namespace {

constexpr Color kBackdrop{0.04f, 0.03f, 0.1f, 0.94f};
constexpr Color kBrand = Color::rgb(0x5B2A86);

// Other kinds fall back to the game's name, among them the "game" of the catalog's plain promo.
const char* kindLine(const std::string& kind) {
  if (kind == "weapon") return "NEW WEAPON";
  if (kind == "character") return "NEW CHARACTER";
  if (kind == "background") return "NEW BACKDROP";
  return "BONKADOO";
}

}  // namespace

HouseAdScreen& HouseAdScreen::create(Transform& canvas, AdFormat format, const HouseAdCatalog::Promo& promo,
                                     float closeAfter, float rewardSeconds, Handlers handlers) {
  const bool appOpen = format == AdFormat::AppOpen;
  RectTransform& root = RectTransform::create(appOpen ? "HouseAppOpen" : "HouseAdScreen", canvas, false);
  root.stretch();
  UiBuild::image(root, nullptr, appOpen ? kBrand.withAlpha(0.97f) : kBackdrop, true);
  HouseAdScreen& s = root.gameObject().addComponent<HouseAdScreen>();
  s.format_ = format;
  s.closeAfter_ = closeAfter;
  s.rewardSeconds_ = rewardSeconds;
  s.handlers_ = std::move(handlers);
  // The button listeners share this Ref, so a press after the screen is gone does nothing.
  Ref<HouseAdScreen> self(&s);

  // Low enough to leave the top right corner to the close button on a 16:9 screen.
  RectTransform& card = UiBuild::element("Card", root.transform(), {0, -34}, {1360, 820});
  UiBuild::image(card, "ui/panel", Color::white(), true);
  Transform& c = card.transform();

  // The panel's band carries the "Ad" badge every ad shows and the headline.
  RectTransform& badge = UiBuild::element("AdBadge", c, {-590, 302}, {110, 64});
  UiBuild::image(badge, "ui/button", Palette::Badge);
  UiBuild::caption(badge, "Ad", 36, Color::white(), true);
  RectTransform& head = UiBuild::element("Headline", c, {40, 302}, {1000, 90});
  UiBuild::label(head, appOpen ? "Welcome back to Bonkadoo!" : kindLine(promo.kind), 58, Color::white(), true)
      .shrinkToFit = true;

  // The card has two columns: measured from its centre, the art spans -590 to -70 and the title
  // -10 to 610, so they don't meet.
  RectTransform& art = UiBuild::element("Art", c, {-330, -60}, {520, 500});
  UiBuild::image(art, "ui/button", Palette::Accent.withAlpha(0.35f));
  RectTransform& pic = UiBuild::element("Picture", art.transform(), {0, 0}, {440, 440});
  Image& picture = UiBuild::image(pic, promo.sprite.c_str());
  picture.preserveAspect = true;

  RectTransform& title = UiBuild::element("Title", c, {300, 150}, {620, 110});
  UiBuild::label(title, promo.title, 80, Palette::InkDark, true).shrinkToFit = true;
  RectTransform& line = UiBuild::element("Line", c, {300, 30}, {600, 130});
  Text& l = UiBuild::label(line, promo.line, 42, Palette::InkDark.withAlpha(0.8f));
  l.wrap = true;

  Button& install =
      UiBuild::button("HouseAdInstall", c, {300, -110}, {480, 130}, appOpen ? "Play now" : "Get it in the shop", 44,
                      Palette::Accent, Color::rgb(0x7A3A00));
  install.onClick.addListener([self] {
    if (HouseAdScreen* p = self.get()) p->Click();
  });

  if (format == AdFormat::Rewarded) {
    RectTransform& track = UiBuild::element("Progress", c, {300, -290}, {600, 30});
    UiBuild::image(track, nullptr, Palette::InkDark.withAlpha(0.15f));
    RectTransform& fill = RectTransform::create("Fill", track.transform());
    fill.stretch();
    Image& bar = UiBuild::image(fill, nullptr, Palette::Accent);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0;
    s.bar_ = &bar;
  }
  RectTransform& count = UiBuild::element("Countdown", c, {300, -230}, {640, 60});
  // Starts empty, and stays so in an app-open ad, for which Run() ends at once.
  s.countdown_ = &UiBuild::label(count, "", 38, Palette::InkDark.withAlpha(0.75f), true);

  // Top right of the screen: the way out.
  Button& close = UiBuild::button("HouseAdClose", root.transform(), {0, 0}, {300, 110}, appOpen ? "Continue" : "Close",
                                  40, Color::white(), Palette::InkDark);
  RectTransform* cr = close.gameObject().getComponent<RectTransform>();
  cr->set({1, 1}, {1, 1}, {1, 1}, {-40, -40}, {300, 110});
  close.onClick.addListener([self] {
    if (HouseAdScreen* p = self.get()) p->Close();
  });
  s.close_ = &close.gameObject();
  if (format == AdFormat::Rewarded) {
    Button& skip = UiBuild::button("HouseAdSkip", root.transform(), {0, 0}, {360, 110}, "Skip (no reward)", 34,
                                   Color(0.85f, 0.86f, 0.92f, 1), Palette::InkDark);
    // Takes the same corner as the close button; Run() hides this one before it shows the other,
    // so the two don't overlap.
    skip.gameObject().getComponent<RectTransform>()->set({1, 1}, {1, 1}, {1, 1}, {-40, -40}, {360, 110});
    skip.onClick.addListener([self] {
      if (HouseAdScreen* p = self.get()) p->Abandon();
    });
    s.skip_ = &skip.gameObject();
  }
  // For the other formats Run() turns it on when the wait is over.
  close.gameObject().setActive(appOpen);
  // The back press closes the ad once it may be closed, or abandons the video.
  auto& back = root.gameObject().addComponent<CloseOnBack>();
  back.buttons.emplace_back(&close);
  if (GameObject* skip = s.skip_.get()) back.buttons.emplace_back(skip->getComponent<Button>());
  // Comes last, when the fields and handlers that Run() needs are set.
  root.gameObject().setActive(true);
  return s;
}

void HouseAdScreen::start() { startSequence(Run()); }

Sequence HouseAdScreen::Run() {
  if (format_ == AdFormat::AppOpen) co_return;
  if (format_ == AdFormat::Interstitial) {
    // Counts in whole numbers but keeps to the exact time: 2.5 s gives 3 ticks of 2.5 / 3 = 0.83
    // s, shown as 3, 2, 1. With 0 the body never runs, so nothing is divided by zero and the close
    // button comes at once. The counter is a member because snapshot() reports it.
    for (left_ = static_cast<int>(std::ceil(closeAfter_)); left_ > 0; --left_) {
      if (Text* t = countdown_.get()) t->setText("You can close this ad in " + std::to_string(left_));
      co_await Realtime(closeAfter_ / std::ceil(closeAfter_));
    }
    if (Text* t = countdown_.get()) t->setText("");
    if (GameObject* c = close_.get()) c->setActive(true);
    co_return;
  }
  // Rewarded: the bar fills in real time; the reward is paid when it is full.
  const int whole = static_cast<int>(std::ceil(rewardSeconds_));
  const float step = rewardSeconds_ / static_cast<float>(whole);
  for (left_ = whole; left_ > 0; --left_) {
    if (Text* t = countdown_.get()) t->setText("Reward in " + std::to_string(left_) + " s");
    // The bar grows in steps: with 5 of them it stands at 0 in the first and at 1 - 4 / 5 = 0.2 in
    // the second.
    if (Image* b = bar_.get()) b->fillAmount = 1.f - static_cast<float>(left_) / static_cast<float>(whole);
    co_await Realtime(step);
  }
  if (Image* b = bar_.get()) b->fillAmount = 1;
  rewarded_ = true;
  if (Text* t = countdown_.get()) t->setText("Reward earned!");
  if (GameObject* s = skip_.get()) s->setActive(false);
  if (GameObject* c = close_.get()) c->setActive(true);
  // Called last, when the ad already counts as earned and can be closed. It comes before the
  // closed handler, as the close button was off until now.
  if (handlers_.rewarded) handlers_.rewarded();
}

// Reports the press and leaves the ad open; the countdown goes on.
void HouseAdScreen::Click() {
  if (handlers_.clicked) handlers_.clicked();
}

// The same way out as Close(); the reward is lost because Finish() stops Run() before it pays.
void HouseAdScreen::Abandon() { Finish(); }

void HouseAdScreen::Close() { Finish(); }

void HouseAdScreen::Finish() {
  // A button and the back press may both end the ad; this lets the closed handler run once.
  if (done_) return;
  done_ = true;
  stopAllSequences();
  gameObject().setActive(false);
  GameObject::destroy(&gameObject());
  if (handlers_.closed) handlers_.closed();
}

bool HouseAdScreen::snapshot(nlohmann::json& out) const {
  out["format"] = adFormatName(format_);
  out["secondsLeft"] = left_;
  out["rewardEarned"] = rewarded_;
  const GameObject* c = close_.get();
  // Tells of the close button alone, so it is false during a rewarded countdown although the skip
  // button works.
  out["closable"] = c && c->activeSelf();
  return true;
}

}  // namespace bk
