/*
 * Builds the offline panel once, hidden, and replays a short pop of its card whenever the panel is
 * enabled. The root covers the canvas and blocks touches, while only the card inside it is scaled,
 * so the dimmer keeps covering the screen during the pop. Showing and hiding is left to whoever
 * switches the object on and off.
 */
#include "game/ui/PanelNoInternet.hpp"
#include "game/hud/Palette.hpp"

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"

namespace bk {

namespace {}

PanelNoInternet& PanelNoInternet::create(Transform& canvas) {
  RectTransform& root = RectTransform::create("pannalNoInternet", canvas, false);
  root.stretch();
  // The dimmer takes every tap: the game waits for the network.
  UiBuild::image(root, nullptr, Color(0.05f, 0.03f, 0.12f, 0.72f), true);
  RectTransform& card = UiBuild::element("Card", root.transform(), {0, 0}, {980, 560});
  UiBuild::image(card, "ui/panel", Color::white(), true);
  RectTransform& sign = UiBuild::element("Sign", card.transform(), {0, 110}, {220, 220});
  UiBuild::image(sign, "ui/services/offline");
  RectTransform& head = UiBuild::element("Title", card.transform(), {0, -50}, {860, 90});
  UiBuild::label(head, "No internet connection", 62, Palette::InkDark, true).shrinkToFit = true;
  RectTransform& line = UiBuild::element("Line", card.transform(), {0, -150}, {860, 110});
  Text& t = UiBuild::label(line, "Check your Wi-Fi or mobile data.\nThe game goes on as soon as you are back.", 38,
                           Palette::InkDark.withAlpha(0.8f));
  t.wrap = true;
  PanelNoInternet& p = root.gameObject().addComponent<PanelNoInternet>();
  // A plain pointer that nothing here clears, so the card must live as long as the panel.
  p.card_ = &card.transform();
  return p;
}

void PanelNoInternet::onEnable() {
  // card_ is set only after the component has been added, so an enable before that has nothing to
  // animate.
  if (!card_) return;
  // Starting again from 0.82 makes every showing pop, even if the last one was cut short. The old
  // tween is killed so that two do not drive the same scale; OutBack then goes slightly past 1 and
  // settles.
  card_->setLocalScale({0.82f, 0.82f, 1});
  gameObject().scene().runtime().tweens().kill(card_);
  gameObject().scene().runtime().tweens().scale(*card_, 1.f, 0.35f).setEase(Ease::OutBack);
}

}  // namespace bk
