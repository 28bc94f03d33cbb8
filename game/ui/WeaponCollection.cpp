/*
 * Lays the named weapons of WeaponTable out in a grid and tints each by the ownership found in
 * SaveData. Build creates the cells once and records their icons and names in cells_. Refresh, run
 * at each enabling, only recolours those and rewrites the count, so purchases made while the panel
 * was closed appear when it opens.
 */
#include "game/ui/WeaponCollection.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/PanelKit.hpp"
#include "game/weapons/WeaponTable.hpp"

namespace bk {

namespace {

constexpr int kCollectionColumns = 8;
constexpr float kCollectionCellW = 170, kCollectionCellH = 130;

}  // namespace

GameObject& WeaponCollection::Build(RectTransform& root) {
  // Created inactive: switching the returned object on is what shows the panel and, through
  // onEnable, brings the colours up to date.
  RectTransform& panel = RectTransform::create("ObjWeapon", root.transform(), false);
  panel.stretch();
  PanelKit::dimmer("Dim", panel.transform());
  std::vector<const WeaponRow*> rows;
  for (const WeaponRow& r : WeaponTable::All())
    if (r.name && r.shopId >= 0) rows.push_back(&r);
  std::sort(rows.begin(), rows.end(), [](const WeaponRow* a, const WeaponRow* b) { return a->shopId < b->shopId; });
  // Rounds up: 17 weapons in 8 columns take 3 lines.
  const int lines = (static_cast<int>(rows.size()) + kCollectionColumns - 1) / kCollectionColumns;
  const float gridH = lines * kCollectionCellH;
  Image& card = PanelKit::card("Card", panel.transform(), "MY WEAPONS", {0, -20},
                               {kCollectionColumns * kCollectionCellW + 80, gridH + 250});
  auto& c = panel.gameObject().addComponent<WeaponCollection>();
  // Under the grid beside the close button: the title's ribbon fills the space above it.
  c.count_ = &PanelKit::text("Count", card.transform(), "", 34, 0x3A2266, {-420, -gridH / 2 - 70}, {440, 44});
  for (size_t i = 0; i < rows.size(); ++i) {
    const WeaponRow& r = *rows[i];
    const int col = static_cast<int>(i) % kCollectionColumns, line = static_cast<int>(i) / kCollectionColumns;
    Vec2 at{(col - (kCollectionColumns - 1) / 2.f) * kCollectionCellW,
            gridH / 2 - (line + 0.5f) * kCollectionCellH - 10};
    RectTransform& cell = PanelKit::node("Weapon_" + std::to_string(r.shopId), card.transform(), at,
                                         {kCollectionCellW - 10, kCollectionCellH - 10});
    Image& icon = PanelKit::image("Icon", cell.transform(), std::string("ui/icons/icon_") + r.icon, {0, 16}, {100, 84});
    icon.preserveAspect = true;
    Text& name = PanelKit::text("Name", cell.transform(), r.name, 20, 0x3A2266, {0, -45}, {kCollectionCellW - 14, 30});
    name.wrap = false;
    // A long name shrinks to stay on one line within its cell.
    name.shrinkToFit = true;
    c.cells_.push_back({r.shopId, &icon, &name});
  }
  Button& close =
      PanelKit::button("BtnCloseWeapons", card.transform(), PanelKit::kRed, "CLOSE", {0, -gridH / 2 - 70}, {260, 84});
  // The listener keeps a plain pointer to the panel; its button sits inside that panel.
  GameObject* g = &panel.gameObject();
  close.onClick.addListener([g] {
    SoundManager::ButtonClick();
    g->setActive(false);
    if (MainUi::Ins) MainUi::Ins->IsClick = false;
  });
  return *g;
}

void WeaponCollection::onEnable() { Refresh(); }

void WeaponCollection::Refresh() {
  // Counted afresh, so repeated calls do not add up.
  owned_ = 0;
  for (Cell& cell : cells_) {
    // Any nonzero value means owned. The shopId has to equal the weapon's index in the shop's
    // grid, whose idTypeWeapon is the 0 passed here.
    const bool have = SaveData::GetTypeWeapon(cell.shopId, 0) != 0;
    owned_ += have ? 1 : 0;
    // White keeps the icon's own colours, and the dark tint reduces it to a silhouette.
    if (Image* i = cell.icon.get()) i->color = have ? Color::white() : Color::rgb(0x1B1330, 0.85f);
    if (Text* t = cell.name.get()) t->color = have ? Color::rgb(0x3A2266) : Color::rgb(0x8E86A8);
  }
  if (Text* t = count_.get()) t->setText(std::to_string(owned_) + " / " + std::to_string(cells_.size()) + " owned");
}

bool WeaponCollection::snapshot(nlohmann::json& out) const {
  out["owned"] = owned_;
  out["total"] = total();
  return true;
}

}  // namespace bk
