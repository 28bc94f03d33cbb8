/*
 * Builds a strip of weapon buttons from JSON data and passes each choice, made by click or by two
 * digit keys, to MainGame::SelectWeapon. No selection is stored here: refresh asks MainGame for
 * the current value of each category and colours the frames to match. update calls it every frame,
 * so a weapon changed elsewhere shows up as well.
 */
#include "game/ui/WeaponChooser.hpp"

#include <SDL_keycode.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/play/MainGame.hpp"

namespace bk {

namespace {
constexpr float kCell = 62, kGap = 6;
constexpr int kPerRow = 17;
const Color kIdle = Color::rgb(0x1D3557, 0.75f), kChosen = Color::rgb(0xFFD166, 1.f);
}  // namespace

void WeaponChooser::build(RectTransform& parent) {
  const nlohmann::json* data = Resources::json("scene/weapons.json");
  // Missing or malformed data leaves no strip and no entries, yet the digit keys still choose
  // weapons.
  if (!data || !data->contains("weapons") || !(*data)["weapons"].is_array()) return;
  const auto& list = (*data)["weapons"];
  int n = static_cast<int>(list.size());
  RectTransform& strip = RectTransform::create("WeaponStrip", parent.transform());
  float width = kPerRow * (kCell + kGap) + kGap;
  // Rounds up: 17 weapons fill 1 row, 18 need 2.
  int rows = (n + kPerRow - 1) / kPerRow;
  strip.set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 8}, {width, rows * (kCell + kGap) + kGap});
  auto& back = strip.gameObject().addComponent<Image>();
  back.color = Color::rgb(0x000000, 0.35f);
  for (int i = 0; i < n; ++i) {
    const auto& w = list[i];
    int c = w.value("category", 0), v = w.value("value", 0);
    std::string icon = w.value("icon", "");
    int row = i / kPerRow, col = i % kPerRow;
    RectTransform& cell = RectTransform::create("Weapon_" + std::to_string(c) + "_" + std::to_string(v),
                                                strip.transform());
    // Positions run down from the strip's top left corner, hence the minus. The 18th weapon (i =
    // 17) is row 1, column 0, at (6, -74).
    cell.set({0, 1}, {0, 1}, {0, 1}, {kGap + col * (kCell + kGap), -(kGap + row * (kCell + kGap))}, {kCell, kCell});
    auto& frame = cell.gameObject().addComponent<Image>();
    frame.setSprite("ui/button");
    frame.color = kIdle;
    RectTransform& pic = RectTransform::create("Icon", cell.transform());
    pic.stretch(5, 5, 5, 5);
    auto& img = pic.gameObject().addComponent<Image>();
    img.setSprite("ui/icons/icon_" + icon);
    img.preserveAspect = true;
    // The icon covers the button and must let the pointer through to it.
    img.raycastTarget = false;
    auto& button = cell.gameObject().addComponent<Button>();
    button.onClick.addListener([this, c, v] { choose(c, v); });
    entries_.push_back({c, v, Ref<Image>(&frame)});
  }
  refresh();
}

void WeaponChooser::choose(int category, int value) {
  if (MainGame::Ins) MainGame::Ins->SelectWeapon(category, value);
  refresh();
}

void WeaponChooser::refresh() {
  int v[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  // typeValues fills one slot per category, category 1 in v[0]. Without a MainGame the slots stay
  // 0.
  if (MainGame::Ins) MainGame::Ins->typeValues(v);
  for (auto& e : entries_)
    if (Image* f = e.frame.get()) f->color = (v[e.category - 1] == e.value) ? kChosen : kIdle;
}

void WeaponChooser::update() {
  // Keys: a category digit, then a weapon digit.
  for (int d = 1; d <= 9; ++d) {
    // SDL's digit key codes are consecutive, so SDLK_0 + 3 is the 3 key.
    if (!Input::keyPressed(SDLK_0 + d)) continue;
    if (pendingCategory_ == 0) {
      // A 9 is ignored as a first digit but accepted as a second. Pressing 3 and then 2 chooses
      // weapon 2 of category 3; the first digit waits without a time limit.
      if (d <= 8) pendingCategory_ = d;
    } else {
      choose(pendingCategory_, d);
      pendingCategory_ = 0;
    }
  }
  refresh();
}

bool WeaponChooser::snapshot(nlohmann::json& out) const {
  out["buttons"] = entries_.size();
  out["pendingCategory"] = pendingCategory_;
  return true;
}

}  // namespace bk
