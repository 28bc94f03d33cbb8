/*
 * Builds and drives the overlay for a knock-out replay. Build creates the elements in drawing
 * order, keeps references to the parts that change later and leaves the canvas switched off.
 * Whoever plays the replay activates the canvas, passes the playback rate to setSpeed and calls
 * show as the clip advances. show keeps no clock: bar positions, blinking and progress are worked
 * out from its two arguments.
 */
#include "game/ui/replay/ReplayLook.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CloseOnBack.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"

namespace bk {

namespace {

constexpr float kSlideSeconds = 0.3f;
constexpr Color kBar = Color(0.02f, 0.02f, 0.04f, 0.94f);
constexpr Color kRed = Color::rgb(0xFF3B3B);

// Full width, `height` tall, at the top (edge 1) or the bottom (edge 0) of the screen.
RectTransform& band(const char* name, Transform& parent, float edge, float height) {
  // The edge serves as both anchor and pivot, so a y position of 0 puts the bar flush with its
  // edge and show only adds an offset to push it off the screen.
  RectTransform& r = RectTransform::create(name, parent);
  r.set({0, edge}, {1, edge}, {0.5f, edge}, {0, 0}, {0, height});
  return r;
}

}  // namespace

ReplayLook& ReplayLook::Build(Scene& scene) {
  Canvas& c = Canvas::create(scene, "ReplayCanvas", kSortOrder);
  Transform& root = c.transform();
  auto& look = c.gameObject().addComponent<ReplayLook>();
  look.canvas = &c;

  RectTransform& tint = RectTransform::create("ReplayTint", root);
  tint.stretch();
  UiBuild::image(tint, nullptr, Color(0.25f, 0.35f, 0.75f, 0.14f));
  RectTransform& vignette = RectTransform::create("ReplayVignette", root);
  vignette.stretch(-24, -24, -24, -24);  // its faded border falls off the screen
  UiBuild::image(vignette, "ui/replay/vignette", Color::white());

  RectTransform& top = band("ReplayBarTop", root, 1, kBarHeight);
  UiBuild::image(top, nullptr, kBar);
  RectTransform& dotRect = UiBuild::anchored("ReplayDot", top.transform(), {0, 0.5f}, {64, 0}, {56, 56});
  look.dot = &UiBuild::image(dotRect, "ui/replay/dot", Color::white());
  RectTransform& title = UiBuild::anchored("ReplayTitle", top.transform(), {0, 0.5f}, {140, 0}, {300, 100});
  Text& titleText = UiBuild::label(title, "REPLAY", 72, Color::white(), true);
  titleText.alignment = TextAlign::Left;
  RectTransform& speed = UiBuild::anchored("ReplaySpeed", top.transform(), {1, 0.5f}, {-64, 0}, {460, 100});
  look.textSpeed = &UiBuild::label(speed, "SLOW MOTION 0.5x", 44, Color(1, 1, 1, 0.85f), true);
  look.textSpeed->alignment = TextAlign::Right;

  RectTransform& bottom = band("ReplayBarBottom", root, 0, kBarHeight);
  UiBuild::image(bottom, nullptr, kBar);
  RectTransform& track = RectTransform::create("ReplayTrack", bottom.transform());
  track.set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10});
  UiBuild::image(track, nullptr, Color(1, 1, 1, 0.18f));
  RectTransform& fill = RectTransform::create("ReplayProgress", track.transform());
  // Both x anchors sit on the track's left edge, so the x size is the fill's real width; it starts
  // at 0 and show widens it.
  fill.set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  UiBuild::image(fill, nullptr, kRed);
  RectTransform& hint = UiBuild::anchored("ReplayHint", bottom.transform(), {1, 0.5f}, {-64, -4}, {460, 90});
  UiBuild::label(hint, "TAP TO SKIP  \u25B6\u25B6", 44, Color(1, 1, 1, 0.9f), true).alignment = TextAlign::Right;

  // Last, so it is hit first; it shows nothing.
  RectTransform& skip = RectTransform::create("BtnReplaySkip", root);
  skip.stretch();
  UiBuild::image(skip, nullptr, Color::clear(), true);
  look.btnSkip = &skip.gameObject().addComponent<Button>();
  look.btnSkip->transition = Selectable::Transition::None;
  // The back press (Escape, a phone's back button) skips the replay as a tap does.
  skip.gameObject().addComponent<CloseOnBack>().buttons.emplace_back(look.btnSkip.get());

  look.barTop = &top;
  look.barBottom = &bottom;
  look.progress = &fill;
  c.gameObject().setActive(false);
  return look;
}

void ReplayLook::setSpeed(float speed) {
  char text[48];
  std::snprintf(text, sizeof text, "SLOW MOTION %gx", static_cast<double>(speed));
  // From 0.999 up the clip counts as full speed and the label is emptied; the margin allows for
  // float rounding.
  if (Text* t = textSpeed.get()) t->setText(speed < 0.999f ? text : "");
}

void ReplayLook::show(float shown, float done) {
  // The bars come in quickly and ease out at the end of the way.
  float k = shown >= kSlideSeconds ? 1.f : shown / kSlideSeconds;
  // Quadratic ease-out: at 0.15 s k is 0.5, which becomes 1 - 0.5 * 0.5 = 0.75, so 32.5 of the
  // bar's 130 units are still off the screen.
  k = 1.f - (1.f - k) * (1.f - k);
  const float off = kBarHeight * (1.f - k);
  if (RectTransform* t = barTop.get()) t->setAnchoredPosition({0, off});
  if (RectTransform* b = barBottom.get()) b->setAnchoredPosition({0, -off});
  // Lit for the first 0.6 s of each second, dark for the other 0.4 s.
  const bool lit = std::fmod(shown, 1.f) < 0.6f;
  if (Image* d = dot.get(); d && d->enabled() != lit) d->setEnabled(lit);
  if (RectTransform* p = progress.get()) {
    // `done` is held to 0..1 so the fill cannot outgrow the track; on a canvas 2000 wide, 0.25
    // gives 500. Changes of half a unit or less are skipped, which spares needless resizing.
    const float w = Canvas::size().x * (done < 0 ? 0 : (done > 1 ? 1 : done));
    if (std::fabs(p->sizeDelta().x - w) > 0.5f) p->setSizeDelta({w, 0});
  }
}

}  // namespace bk
