/*
 * Builds a health bar out of interface objects and keeps its length and colour in step with one
 * slider value. The slider holds the health shown: Filamout tweens it, and lateUpdate reads it
 * back to recolour the fill, so the colour follows the glide instead of jumping to the target.
 * build has to run before awake, because awake already switches the panel icons that build
 * creates. Other code can reach the bar through the static slots that awake binds.
 */
#include "game/hud/SiliderHP.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

namespace {

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Green when healthy, through yellow to red near the knock-out.
Color barColour(float v) {
  // Each half of the range blends two colours: 0.25 lies midway between red and yellow, 0.75
  // midway between yellow and green. At 0.5 the blend is plain yellow from either side, so there
  // is no jump, and values outside 0 to 1 take the end colours.
  const Color red = Color::rgb(0xE63946), yellow = Color::rgb(0xFFD166), green = Color::rgb(0x52B788);
  if (v < 0.5f) return mix(red, yellow, v < 0 ? 0.f : v * 2.f);
  return mix(yellow, green, v > 1 ? 1.f : (v - 0.5f) * 2.f);
}

Image& picture(RectTransform& rt, const char* sprite, Color colour) {
  auto& img = rt.gameObject().addComponent<Image>();
  if (sprite) img.setSprite(sprite);
  img.color = colour;
  img.raycastTarget = false;  // the bar never takes a touch from the play field
  return img;
}

}  // namespace

void SiliderHP::build(RectTransform& canvasRoot) {
  RectTransform& bar = RectTransform::create("HpBar", canvasRoot.transform());
  bar.set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -26}, {640, 60});
  picture(bar, "ui/button", Color::rgb(0x1D3557, 0.85f));

  RectTransform& label = RectTransform::create("TextHP", bar.transform());
  label.set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {70, 50});
  auto& text = label.gameObject().addComponent<Text>();
  text.setText("HP");
  text.fontSize = 34;
  text.bold = true;
  text.color = Color::rgb(0xF1FAEE);
  text.raycastTarget = false;

  RectTransform& track = RectTransform::create("Track", bar.transform());
  track.stretch(88, 12, 14, 12);
  picture(track, "ui/button", Color::rgb(0x000000, 0.45f));
  RectTransform& area = RectTransform::create("FillArea", track.transform());
  area.stretch(4, 4, 4, 4);
  RectTransform& fill = RectTransform::create("Fill", area.transform());
  fill.stretch();  // the slider moves its right anchor to the value
  // Kept for lateUpdate, which repaints it; the green of a full bar matches the slider's starting
  // value of 1.
  fill_ = &picture(fill, "ui/button", barColour(1));

  auto& slider = bar.gameObject().addComponent<Slider>();
  slider.interactable = false;
  slider.minValue = 0;
  slider.maxValue = 1;
  slider.setFillRect(&fill);
  slider.setValueWithoutNotify(1);
  sliderBG = &slider;

  // The next knock-out's panel, shown as an icon past the bar's end: child 0 the coin reward
  // (OnGitBox set), child 1 the gift box.
  RectTransform& panels = RectTransform::create("ParentGitBox", bar.transform());
  panels.set({1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {12, 0}, {76, 76});
  // The order of creation matters, since TypeGitBox finds the two icons by child index.
  RectTransform& reward = RectTransform::create("RewardKO", panels.transform());
  reward.stretch(6, 6, 6, 6);
  picture(reward, "ui/icons/icon_coin", Color::white()).preserveAspect = true;
  RectTransform& gift = RectTransform::create("GitBoxKO", panels.transform());
  gift.stretch();
  picture(gift, "ui/icons/icon_giftbox", Color::white()).preserveAspect = true;
  ParentGitBox = &panels.gameObject();
}

void SiliderHP::awake() {
  Ins = this;
  fillamoutValue.set(this, [this](float f) { Filamout(f); });
  typeGitBoxs.set(this, [this] { TypeGitBox(); });
  // Any stored value but 0 counts as set. It must be read before TypeGitBox, which shows the icons
  // by it.
  OnGitBox = SaveData::GetTypeGitBox_A_KO() != 0;
  TypeGitBox();
}

void SiliderHP::Filamout(float fraction) {
  Slider* s = sliderBG.get();
  if (!s) return;
  // A new hit restarts the glide from wherever the bar is now.
  if (Runtime* rt = Runtime::current()) rt->tweens().kill(s);
  // If the earlier tween were left running, two tweens would write the same slider value.
  UiTweens::sliderValue(*s, fraction, TweenSeconds);
}

void SiliderHP::TypeGitBox() {
  GameObject* parent = ParentGitBox.get();
  if (!parent) return;
  Transform* gift = parent->transform().child(0);
  Transform* reward = parent->transform().child(1);
  // Index 0 is the coin icon and index 1 the gift box, as build made them.
  if (gift) gift->gameObject().setActive(OnGitBox);
  if (reward) reward->gameObject().setActive(!OnGitBox);
}

// Stores 1, which awake turns into OnGitBox = true; the current OnGitBox and the icons stay as
// they are.
void SiliderHP::ChangeSSS() { SaveData::SetTypeGitBox_A_KO(1); }

void SiliderHP::lateUpdate() {
  Image* f = fill_.get();
  float v = barValue();
  // shownValue_ starts at -1, outside the bar's range, so the first pass paints; after that an
  // unchanged value costs only this comparison.
  if (!f || v == shownValue_) return;
  shownValue_ = v;
  f->color = barColour(v);
}

float SiliderHP::barValue() const {
  const Slider* s = sliderBG.get();
  return s ? s->value() : 0.f;
}

bool SiliderHP::snapshot(nlohmann::json& out) const {
  out["OnGitBox"] = OnGitBox;
  out["value"] = barValue();
  return true;
}

}  // namespace bk
