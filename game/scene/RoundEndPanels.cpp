/*
 * Creates the closing panels of a round and the reward pop-ups under one canvas, then links them
 * by writing each one into the fields of the panels and HUD that open it. Build makes a single
 * pass: read the JSON, create from the lowest layer up, connect, and publish a snapshot entry.
 * Creation order decides what covers what, so a link to a panel that lies higher is filled in
 * later. Settings that are absent or unusable do not stop the build; a default takes their place.
 */
#include "game/scene/RoundEndPanels.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SnapshotRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/SceneValues.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/AchievmentParent.hpp"
#include "game/ui/BackGroundBtn.hpp"
#include "game/ui/CharSpine.hpp"
#include "game/ui/CharacterReturn.hpp"
#include "game/ui/ClaimCoin.hpp"
#include "game/ui/ClickWeapon.hpp"
#include "game/ui/GaCha.hpp"
#include "game/ui/GitBoxUi.hpp"
#include "game/ui/KOUI.hpp"
#include "game/ui/PopUpAchievment.hpp"
#include "game/ui/PopUpGold.hpp"
#include "game/ui/PopUpWeapon.hpp"
#include "game/ui/TryUser.hpp"
#include "game/ui/btnGaCha.hpp"
#include "game/weapons/WeaponTable.hpp"

namespace bk {

namespace {

constexpr const char* kRoundEndFile = "scene/roundend.json";

// A whole number from the file, or `def` with one line naming the key when it is absent or bad.
int number(const nlohmann::json& j, const char* key, int def, int min, int max) {
  const nlohmann::json& v = SceneValues::member(j, key);
  if (v.is_null()) return def;
  // The range test runs on a long long before the value is narrowed, so 3000000000 is refused
  // instead of wrapping into a plausible int. A value written as 2.0 is refused too, since the
  // parser stores it as floating point. An absent key has already returned above, without a
  // message.
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max) {
    std::fprintf(stderr, "%s: \"%s\" must be a whole number in %d..%d (using %d)\n", kRoundEndFile, key, min, max, def);
    return def;
  }
  return v.get<int>();
}

// Only a value of another type is reported. An absent key gives `def` silently, and an empty
// string in the file is kept as it is.
std::string text(const nlohmann::json& j, const char* key, const std::string& def) {
  const nlohmann::json& v = SceneValues::member(j, key);
  if (v.is_string()) return v.get<std::string>();
  if (!v.is_null()) std::fprintf(stderr, "%s: \"%s\" must be text (using \"%s\")\n", kRoundEndFile, key, def.c_str());
  return def;
}

std::vector<AchievmentParent::Row> achievements(const nlohmann::json& list) {
  std::vector<AchievmentParent::Row> rows;
  if (!list.is_array()) {
    std::fprintf(stderr, "%s: \"achievements\" is missing or not a list (no achievement rows)\n", kRoundEndFile);
    return rows;
  }
  // Each entry yields one row in file order, even when its fields are bad, because every field
  // falls back on its own.
  for (const auto& a : list) {
    AchievmentParent::Row r;
    r.kind = number(a, "kind", 0, 0, 8);
    r.mission = text(a, "mission", "");
    r.icon = text(a, "icon", "ui/icons/icon_question");
    r.coins = number(a, "coins", 0, 0, 1000000000);
    r.weapon = number(a, "weapon", -1, -1, 1000);
    // A weapon of -1 means the row pays coins. An id the shop lacks is put back to -1 here, so
    // Build, which tests for `weapon >= 0`, adds no icon for it. A shop row whose icon is "bat"
    // gives "ui/icons/icon_bat"; a null icon gives "ui/icons/icon_question".
    if (r.weapon >= 0) {
      const WeaponRow* w = WeaponTable::ByShopId(r.weapon);
      if (!w) {
        std::fprintf(stderr, "%s: achievement %d rewards weapon %d, which the shop does not have (coins instead)\n",
                     kRoundEndFile, r.kind, r.weapon);
        r.weapon = -1;
      } else {
        r.weaponIcon = std::string("ui/icons/icon_") + (w->icon ? w->icon : "question");
      }
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

// Every entry of kind T on the canvas opens the ad-unlock pop-up.
template <class T>
void pointAt(GameObject& canvas, PopUpWeapon& unlock) {
  // The search happens once per call, so an entry added to the canvas afterwards keeps the links
  // it had.
  std::vector<T*> entries;
  canvas.getComponentsInChildren<T>(entries, true);
  for (T* e : entries) {
    e->PopUpWea = unlock.trans.get();
    e->ObjXam = unlock.ObjXam.get();
  }
}

}  // namespace

void RoundEndPanels::Build(RectTransform& root, MainUi& ui, RectTransform& coinCounter, RectTransform& coinIcon,
                           GameObject& character, GameObject& figure) {
  std::string error;
  const nlohmann::json* cfg = Resources::tryJson(kRoundEndFile, &error);
  if (!cfg) std::fprintf(stderr, "%s (using built-in values)\n", error.c_str());
  // `v` is a reference, so the fallback needs a lifetime of its own. Being an empty object, it
  // sends each lookup below to its default.
  static const nlohmann::json none = nlohmann::json::object();
  const nlohmann::json& v = cfg ? *cfg : none;

  auto& back = root.gameObject().addComponent<CharacterReturn>();
  back.Ragdoll = &character;
  back.CharacAni = &figure;

  // Lowest first: the tab and the pop-ups a player opens, then the end-of-round panels over them.
  ClaimCoin& tab = ClaimCoin::Build(root);
  ui.PlaceUnderPanels(tab.transform());  // the side panels and the shop were built before it
  PopUpWeapon& unlock = PopUpWeapon::Build(root);
  pointAt<ClickWeapon>(root.gameObject(), unlock);
  pointAt<CharSpine>(root.gameObject(), unlock);
  pointAt<BackGroundBtn>(root.gameObject(), unlock);
  PopUpAchievment& reward = PopUpAchievment::Build(root, &coinIcon, &coinCounter);
  std::vector<AchievmentParent::Row> rows = achievements(SceneValues::member(v, "achievements"));
  // Icons are appended for weapon rows only, so positions in `Sprite` do not match row numbers.
  // With rows coins, weapon, coins, weapon, two icons are added and the fourth row's comes right
  // after the second's.
  for (const auto& r : rows)
    if (r.weapon >= 0) reward.Sprite.push_back(r.weaponIcon);
  // The list takes pointers into the reward pop-up, so it has to be built second. That would leave
  // it on top, which is why the pop-up is then moved to the last sibling position.
  AchievmentParent& awards = AchievmentParent::Build(root, rows, reward.trans.get(), reward.ObjXam.get());
  // The reward pop-up slides over the list.
  reward.transform().setSiblingIndex(root.transform().childCount() - 1);
  // Destroy the old object while the HUD field still points at it; the next assignment replaces
  // that pointer.
  if (GameObject* standIn = ui.ObjAchievment.get()) GameObject::destroy(standIn);
  ui.ObjAchievment = &awards.gameObject();
  PopUpGold& gold = PopUpGold::Build(root, &coinIcon, &coinCounter);
  // The tab was created first so that it lies lower, and can be given its pop-up only now.
  tab.PanelGold = gold.objBgGold.get();
  tab.ObjbgXam = gold.bgXam.get();

  GitBoxUi& gift = GitBoxUi::Build(root);
  GaCha& gacha = GaCha::Build(root);
  KOUI& ko = KOUI::Build(root, &coinIcon, &coinCounter);
  TryUser& trial = TryUser::Build(root);
  const auto& koValues = SceneValues::member(v, "KOUI");
  // The panel's own current value is the default, so leaving the key out changes nothing.
  ko.ValueCoin = number(koValues, "ValueCoin", ko.ValueCoin, 0, 100000000);
  ko.Panel_TryUser = &trial;
  trial.IdTypeUser =
      number(SceneValues::member(v, "TryUser"), "IdTypeUser", trial.IdTypeUser, 0, SaveData::kCharacters - 1);
  const auto& gachaValues = SceneValues::member(v, "GaCha");
  // The type is checked first because get<bool>() throws on anything but a boolean. Absent or
  // non-boolean values count as false, with no message.
  gacha.onClickFree = SceneValues::member(gachaValues, "onClickFree").is_boolean() &&
                      SceneValues::member(gachaValues, "onClickFree").get<bool>();
  gacha.ObjKO = &ko.gameObject();
  const auto& prizes = SceneValues::member(gachaValues, "prizes");
  if (prizes.is_array() && prizes.size() == btnGaCha::kPrizes) {
    // Each box gets the same amounts; children without the component are skipped. `number` looks
    // values up by key, so each amount is wrapped in a one-key object to share its range check. A
    // bad second amount leaves only `Prizes[1]` as it was.
    for (const auto& r : gacha.ParentButton->transform().children())
      if (auto* box = r->gameObject().getComponent<btnGaCha>())
        for (int i = 0; i < btnGaCha::kPrizes; ++i)
          box->Prizes[i] = number(nlohmann::json{{"prize", prizes[i]}}, "prize", box->Prizes[i], 0, 100000000);
  } else if (!prizes.is_null()) {
    std::fprintf(stderr, "%s: \"GaCha.prizes\" must list %d amounts (using 100, 300, 500)\n", kRoundEndFile,
                 btnGaCha::kPrizes);
  }
  gift.ObjKo = &ko.gameObject();
  gift.ObjGaCha = &gacha.gameObject();
  ui.ObjKO = &ko.gameObject();
  ui.ObjGitBox = &gift.gameObject();

  // Which panels are up, for scripts (a hidden panel's own state is not in the snapshot).
  Ref<GameObject> panels[] = {&ko.gameObject(), &gift.gameObject(), &gacha.gameObject(), &awards.gameObject()};
  // The lambda outlives Build, so it holds its own copy of the Ref array. An empty Ref reports
  // false.
  SnapshotRegistry::set("panels", [panels](nlohmann::json& out) {
    // These names are matched to `panels` by position; reorder both together.
    const char* names[] = {"KOUI", "GitBoxUi", "GaCha", "AchievmentParent"};
    for (int i = 0; i < 4; ++i) out[names[i]] = panels[i] && panels[i]->activeSelf();
  });
}

}  // namespace bk
