/*
 * Builds the achievements panel in code and then looks after its rows. Build lays out the frame,
 * the close button and one row per definition, wiring each row's btnAchievment to its texts,
 * reward and pop-up. It sets Content near its end, and awake walks the children of Content to
 * number the rows and keep references to them, so Content has to be set before awake runs. Refresh
 * and snapshot work from that list and have no rows until awake has filled it.
 */
#include "game/ui/AchievmentParent.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/ui/PanelKit.hpp"
#include "game/ui/btnAchievment.hpp"

namespace bk {

namespace {

constexpr float kRowW = 880, kRowH = 190;

void row(Transform& content, int i, const AchievmentParent::Row& def, const std::vector<std::string>& missions,
         RectTransform* popUp, GameObject* dim, int weaponPicture) {
  // Even indexes go left and odd ones right, and each pair moves down by one row height plus a gap
  // of 16. Row 3 lands at x = 440 + 14 = 454 and y = 270 - 1 * 206 = 64.
  const float x = (i % 2 == 0 ? -1.f : 1.f) * (kRowW / 2 + 14), y = 270 - (i / 2) * (kRowH + 16);
  Image& plate = PanelKit::image("Achievment_" + std::to_string(i), content, "ui/round/row", {x, y}, {kRowW, kRowH});
  plate.preserveAspect = false;
  Transform& r = plate.transform();
  auto& b = plate.gameObject().addComponent<btnAchievment>();
  PanelKit::image("Icon", r, def.icon, {-kRowW / 2 + 95, 0}, {130, 130});
  Text& mission = PanelKit::text("textString", r, "", 32, 0x3D2A5C, {-40, 34}, {440, 84});
  mission.alignment = TextAlign::Left;
  mission.wrap = true;
  mission.shrinkToFit = false;
  Text& progress = PanelKit::text("numberText", r, "", 44, 0x7B4CC2, {-40, -48}, {440, 56});
  progress.alignment = TextAlign::Left;
  // A weapon id of 0 or more wins over coins: a definition with both shows only the weapon here,
  // and OnCoin stays false below.
  if (def.weapon >= 0) {
    PanelKit::image("Reward", r, def.weaponIcon, {300, 44}, {90, 90});
  } else {
    PanelKit::image("Reward", r, "ui/icons/icon_coin", {250, 44}, {56, 56});
    Text& amount = PanelKit::text("RewardCoins", r, std::to_string(def.coins), 38, 0xE08A00, {338, 44}, {110, 50});
    amount.alignment = TextAlign::Left;
  }
  b.btn_Claim = &PanelKit::button("BtnAchievmentClaim_" + std::to_string(def.kind), r, PanelKit::kGreen, "CLAIM",
                                  {300, -40}, {220, 86});
  // Where the claim button was, clear of the reward above it.
  b.btn_NoClaim = &PanelKit::image("btn_NoClaim", r, "ui/round/check", {300, -40}, {96, 96}).gameObject();
  b.textString = &mission;
  b.numberText = &progress;
  b.textMission = missions;
  b.OnCoin = def.weapon < 0;
  b.OnWeapon = def.weapon >= 0;
  b.Money = def.coins;
  b.IdChildWeapon = def.weapon;
  b.IdParentWeapon = 0;
  b.idSprite = weaponPicture;
  b.PopUpWea = popUp;
  b.ObjXam = dim;
  bool* flags[] = {&b.isNV1, &b.isNV2, &b.isNV3, &b.isNV4, &b.isNV5, &b.isNV6, &b.isNV7, &b.isNV8};
  // Kinds count from 1 and the array from 0, so kind 3 sets isNV3 through flags[2]. A kind outside
  // 1..kKinds sets no flag instead of indexing past the array, which also means kKinds must not
  // grow beyond its eight entries.
  if (def.kind >= 1 && def.kind <= btnAchievment::kKinds) *flags[def.kind - 1] = true;
}

}  // namespace

AchievmentParent& AchievmentParent::Build(RectTransform& canvasRoot, const std::vector<Row>& defs, RectTransform* popUp,
                                          GameObject* dim) {
  RectTransform& root = RectTransform::create("ObjAchievment", canvasRoot.transform(), false);
  root.stretch();
  auto& p = root.gameObject().addComponent<AchievmentParent>();
  PanelKit::dimmer("Dim", root.transform(), 0.9f);
  PanelKit::banner(root.transform(), "ACHIEVEMENTS", {0, 432}, 980);  // its ribbon clear of the top edge
  GameObject* self = &root.gameObject();
  Button& close =
      PanelKit::button("BtnAchievmentClose", root.transform(), "ui/round/close", "", {-830, 432}, {120, 120});
  close.onClick.addListener([self] {
    if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
    self->setActive(false);
  });
  RectTransform& content = PanelKit::node("Content", root.transform(), {0, -40}, {2 * kRowW + 28, 820});
  // Collected before the first row is made, because every row receives the whole mission list and
  // not just its own text.
  std::vector<std::string> missions;
  for (const Row& d : defs) missions.push_back(d.mission);
  int weapons = 0;
  // The picture index counts weapon rows only: with weapons in rows 2 and 5, those get 0 and 1,
  // while coin rows pass 0 and leave the counter alone.
  for (int i = 0; i < static_cast<int>(defs.size()); ++i)
    row(content.transform(), i, defs[i], missions, popUp, dim, defs[i].weapon >= 0 ? weapons++ : 0);
  p.Content = &content.gameObject();
  return p;
}

void AchievmentParent::awake() {
  Ins = this;
  rows.clear();
  if (GameObject* c = Content.get())
    for (Transform* t : c->transform().children())
      if (auto* b = t->gameObject().getComponent<btnAchievment>()) {
        // The size before the append is the row's number, so numbering starts at 0, follows child
        // order and skips children without a btnAchievment.
        b->idBtn = static_cast<int>(rows.size());
        rows.emplace_back(b);
      }
}

void AchievmentParent::Refresh() {
  for (auto& r : rows)
    if (btnAchievment* b = r.get()) b->Show();
}

bool AchievmentParent::snapshot(nlohmann::json& out) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : rows)
    if (const btnAchievment* b = r.get()) {
      nlohmann::json j;
      b->snapshot(j);
      list.push_back(std::move(j));
    }
  out["rows"] = std::move(list);
  return true;
}

}  // namespace bk
