/*
 * Builds one inline ad box under a canvas and fills it with a promo. create() picks name, size and
 * layout from the requested format, and presses reach the caller through the clicked callback. The
 * collapsible banner is the strip layout in a taller box; its fold button calls Collapse(), which
 * works on the references that create() stored.
 */
#include "game/ui/ads/HouseAdInline.hpp"
#include "game/hud/Palette.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"

namespace bk {

namespace {

constexpr Vec2 kBanner{880, 130};
// The open box is the 130 high strip plus 270 for the picture panel: a gap of 50 at the top and
// 220 of panel.
constexpr Vec2 kBannerOpen{880, 400};
constexpr Vec2 kMRec{540, 450};

// For the top and bottom positions anchor and pivot lie on the same edge, so that edge stays put
// when the size changes: a bottom banner that folds from 400 to 130 loses its height at the top.
void place(RectTransform& r, AdPosition p, Vec2 size) {
  switch (p) {
    case AdPosition::TopCenter: r.set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, size); break;
    case AdPosition::BottomCenter: r.set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 8}, size); break;
    case AdPosition::Center: r.set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size); break;
    // The middle of the right half, where a panel beside it leaves room.
    case AdPosition::CenterRight: r.set({0.75f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size); break;
  }
}

void badge(Transform& parent) {
  RectTransform& b = UiBuild::anchored("AdBadge", parent, {0, 1}, {22, -12}, {64, 38});
  b.setPivot({0, 1});
  UiBuild::image(b, "ui/button", Palette::Badge);
  UiBuild::caption(b, "Ad", 24, Color::white(), true);
}

}  // namespace

HouseAdInline& HouseAdInline::create(Transform& canvas, const AdRequest& request, const HouseAdCatalog::Promo& promo,
                                     std::function<void()> clicked) {
  const bool mrec = request.format == AdFormat::MRec;
  const bool collapsible = request.format == AdFormat::CollapsibleBanner;
  const char* name = mrec ? "HouseMRec" : (collapsible ? "HouseCollapsibleBanner" : "HouseBanner");
  const Vec2 size = mrec ? kMRec : (collapsible ? kBannerOpen : kBanner);
  RectTransform& box = RectTransform::create(name, canvas, false);
  place(box, request.position, size);
  // Banners are flat strips in the requested colour; the medium rectangle is a card.
  Color back = request.background.a > 0 ? request.background : Color::rgb(0x1D3557);
  if (mrec) UiBuild::image(box, "ui/panel", Color::white(), true);
  else UiBuild::image(box, nullptr, back, true);
  Button& press = box.gameObject().addComponent<Button>();
  press.transition = Selectable::Transition::None;
  press.onClick.addListener([clicked] {
    if (clicked) clicked();
  });
  HouseAdInline& v = box.gameObject().addComponent<HouseAdInline>();
  v.format_ = request.format;
  v.box_ = &box;
  Transform& b = box.transform();

  if (mrec) {
    RectTransform& sponsor = UiBuild::anchored("Sponsored", b, {0.5f, 1}, {30, -44}, {360, 50});
    UiBuild::label(sponsor, "Sponsored", 30, Color::white(), true);
    RectTransform& art = UiBuild::element("Picture", b, {0, 10}, {270, 230});
    UiBuild::image(art, promo.sprite.c_str()).preserveAspect = true;
    RectTransform& title = UiBuild::anchored("Title", b, {0.5f, 0}, {0, 88}, {480, 66});
    UiBuild::label(title, promo.title, 48, Palette::InkDark, true).shrinkToFit = true;
    RectTransform& cta = UiBuild::anchored("Cta", b, {0.5f, 0}, {0, 44}, {480, 44});
    UiBuild::label(cta, "In the shop now", 30, Color::rgb(0xE07A00), true);
  } else {
    // The strip: icon, title and line; a collapsible banner opens with a big picture above it.
    RectTransform& icon = UiBuild::anchored("Icon", b, {0, 0}, {24, 10}, {110, 110});
    // Icon, title and line hang from the bottom left corner and stay within the lowest 130 units,
    // so they still fit when a tall box folds: the icon, for one, ends at 10 + 110 = 120.
    icon.setPivot({0, 0});
    UiBuild::image(icon, promo.sprite.c_str()).preserveAspect = true;
    RectTransform& title = UiBuild::anchored("Title", b, {0, 0}, {160, 62}, {560, 56});
    title.setPivot({0, 0});
    Text& t = UiBuild::label(title, promo.title, 42, Color::white(), true);
    t.alignment = TextAlign::Left;
    t.shrinkToFit = true;
    RectTransform& line = UiBuild::anchored("Line", b, {0, 0}, {160, 16}, {640, 44});
    line.setPivot({0, 0});
    Text& l = UiBuild::label(line, promo.line, 30, Color(1, 1, 1, 0.85f));
    l.alignment = TextAlign::Left;
    l.shrinkToFit = true;
    if (collapsible) {
      RectTransform& tall = UiBuild::anchored("Open", b, {0.5f, 1}, {0, -50}, {840, 220});
      tall.setPivot({0.5f, 1});
      UiBuild::image(tall, nullptr, Color(1, 1, 1, 0.12f));
      RectTransform& big = UiBuild::element("Picture", tall.transform(), {0, 0}, {210, 210});
      UiBuild::image(big, promo.sprite.c_str()).preserveAspect = true;
      v.tall_ = &tall.gameObject();
      // The listener holds a Ref and looks the component up at each press, so it does nothing once
      // the ad is gone.
      Ref<HouseAdInline> self(&v);
      Button& fold =
          UiBuild::button("HouseBannerCollapse", b, {0, 0}, {90, 60}, "v", 40, Color::white(), Palette::InkDark);
      // Pins the button to the box's top right corner, 10 in from the side and 8 down.
      fold.gameObject().getComponent<RectTransform>()->set({1, 1}, {1, 1}, {1, 1}, {-10, -8}, {90, 60});
      fold.onClick.addListener([self] {
        if (HouseAdInline* p = self.get()) p->Collapse();
      });
      v.collapse_ = &fold.gameObject();
    }
  }
  badge(b);
  return v;
}

// Folding is one way: nothing here opens the box again, and a second call returns early. The other
// formats have no panel or fold button, so the call leaves them alone. The folded size is that of
// a plain banner.
void HouseAdInline::Collapse() {
  if (collapsed_ || format_ != AdFormat::CollapsibleBanner) return;
  collapsed_ = true;
  if (GameObject* t = tall_.get()) t->setActive(false);
  if (GameObject* c = collapse_.get()) c->setActive(false);
  if (RectTransform* r = box_.get()) r->setSizeDelta(kBanner);
}

bool HouseAdInline::snapshot(nlohmann::json& out) const {
  // The collapsible banner gets its own word here; the other formats use the shared name.
  out["format"] = format_ == AdFormat::CollapsibleBanner ? "COLLAPSIBLE" : adFormatName(format_);
  out["collapsed"] = collapsed_;
  return true;
}

}  // namespace bk
