#include "game/scene/BackChainSetup.hpp"

#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CloseOnBack.hpp"

namespace bk {

namespace {

struct Row {
  const char* panel;
  std::initializer_list<const char*> buttons;
};

// The sliding panels are marked on their card: the card is on the screen exactly while they are up.
const Row kPanels[] = {
    {"ObShop", {"BtnCloseTwo"}},
    {"ObjWeapon", {"BtnCloseWeapons"}},
    {"ObjSetting", {"BtnSettingClose"}},
    {"PopUpDiemDanh", {"BtnDiemDanhClose"}},
    {"objPanelSpin", {"BtnSpinClose"}},
    {"ObjProfile", {"BtnCloseProfile"}},
    {"PanelCharacters", {"BtnCloseCharacters"}},
    {"PanelBackgrounds", {"BtnCloseBackgrounds"}},
    {"ObjAchievment", {"BtnAchievmentClose"}},
    {"PopUpAchievmentCard", {}},  // the reward is claimed, not dismissed
    {"objBgGold", {"BtnGoldClose"}},
    {"PopUpWeaponCard", {"BtnPopUpWeaponClose"}},
    {"ObjRate", {"BtnRateClose"}},
    {"pannalNoInternet", {}},  // waits for the connection
    {"ObjGitBox", {"BtnGitBoxClose"}},
    {"ObjGaCha", {}},  // its buttons lead on, none goes back
    {"ObjKO", {"BtnKOClose"}},
    {"TryUserCard", {"BtnTryClose"}},
};

// By name under root, inactive ones too, leaving out what is on its way out (a stand-in panel
// that a built one replaced in this frame).
GameObject* findLive(GameObject& root, std::string_view name) {
  if (root.destroyPending()) return nullptr;
  if (root.name() == name) return &root;
  Transform& t = root.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (GameObject* g = findLive(t.child(i)->gameObject(), name)) return g;
  return nullptr;
}

}  // namespace

int BackChainSetup::Install(GameObject& root) {
  int marked = 0;
  for (const Row& row : kPanels) {
    GameObject* panel = findLive(root, row.panel);
    if (!panel) {
      std::fprintf(stderr, "back press: no panel named %s on the canvas\n", row.panel);
      continue;
    }
    auto& mark =
        panel->getComponent<CloseOnBack>() ? *panel->getComponent<CloseOnBack>() : panel->addComponent<CloseOnBack>();
    for (const char* name : row.buttons) {
      GameObject* g = findLive(*panel, name);
      Button* b = g ? g->getComponent<Button>() : nullptr;
      if (!b) std::fprintf(stderr, "back press: panel %s has no button named %s\n", row.panel, name);
      else mark.buttons.emplace_back(b);
    }
    ++marked;
  }
  return marked;
}

}  // namespace bk
