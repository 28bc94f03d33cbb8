/*
 * Serves two kinds of button, told apart by the references that are set. With ObjChildWeapon,
 * awake collects the active weapon buttons below it into ListIdType and numbers them; without it,
 * the list has to be filled from outside. pressed works out the kind, logs the click and plays its
 * sound, then opens the sub-panel or scrolls the grid. Both ways end in ActiveScale, which pops
 * the listed buttons in.
 */
#include "game/ui/TypeWeapon.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/services/API.hpp"
#include "game/ui/ClickWeapon.hpp"

namespace bk {

void TypeWeapon::GetComponentWeapon() { btn_weapon = gameObject().getComponent<Button>(); }

void TypeWeapon::awake() {
  // The order matters: the listener needs btn_weapon, and NumberChild shows the size of the list
  // AddListChild fills.
  GetComponentWeapon();
  if (ObjChildWeapon) AddListChild();
  if (Button* b = btn_weapon.get()) b->onClick.addListener([this] { pressed(); });
  NumberChild();
}

void TypeWeapon::AddListChild() {
  GameObject* fire = ObjFireWeapons.get();
  if (fire) fire->setActive(true);
  // This runs while the panel is being switched on, before the children's active state is
  // brought up to date, so "active" is judged by the own flags up to the sub-panel.
  std::vector<ClickWeapon*> found;
  GameObject* panel = ObjChildWeapon.get();
  panel->getComponentsInChildren<ClickWeapon>(found, true);
  ListIdType.clear();
  for (ClickWeapon* w : found) {
    // One switched-off ancestor below the panel rules a button out. The panel's own flag is not
    // looked at, so a closed sub-panel is still numbered.
    bool active = true;
    for (Transform* t = &w->transform(); t && &t->gameObject() != panel; t = t->parent())
      active = active && t->gameObject().activeSelf();
    if (!active) continue;
    // Ids have no holes: of three buttons with the second inactive, the others get 0 and 1.
    // Switching a button off therefore shifts the store keys of those after it.
    w->idTypeWeapon = static_cast<int>(ListIdType.size());
    w->typeWeaponParent = this;
    ListIdType.emplace_back(w);
  }
  if (fire) fire->setActive(false);
}

void TypeWeapon::NumberChild() {
  Text* t = textNumberChildWeapon.get();
  if (!t) return;
  int n = static_cast<int>(ListIdType.size());
  // Pads to two digits: 7 shows as "07", 12 as "12".
  t->setText((n < 10 ? "0" : "") + std::to_string(n));
}

void TypeWeapon::pressed() {
  bool subPanel = ObjChildWeapon && Check;
  bool tab = !ObjChildWeapon && ScrollGrid && !ListIdType.empty();
  // A button that fits neither kind, such as a tab with an empty list, does not even log or click.
  if (!subPanel && !tab) return;
  if (API* api = API::Instance) {
    couns = Mathf::addSaturated(api->GetButtonKhac(NAMES), 1);
    api->Log_ButtonKhac(NAMES, couns);
  }
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (subPanel) {
    ShowFullChild();
    return;
  }
  // Tab: bring the family's first button into view, then pop the family in.
  ScrollRect* sr = ScrollGrid.get();
  RectTransform* content = sr->content();
  ClickWeapon* first = ListIdType.front().get();
  auto* view = content ? content->transform().parent() : nullptr;
  auto* viewRt = view ? view->gameObject().getComponent<RectTransform>() : nullptr;
  auto* firstRt = first ? first->gameObject().getComponent<RectTransform>() : nullptr;
  if (content && viewRt && firstRt) {
    // With heights of 1000 and 400 the range is 600. A first button at y -240 and 180 high has its
    // top at 150, so n is 1 - 0.25 = 0.75, where 1 is the top of the grid. A range of 0 or less
    // gives 1.
    float range = content->sizeDelta().y - viewRt->sizeDelta().y;
    float top = -firstRt->anchoredPosition().y - firstRt->sizeDelta().y * 0.5f;
    float n = range > 0 ? 1.f - std::clamp(top / range, 0.f, 1.f) : 1.f;
    // Leftover scrolling speed would carry the grid away from the position set next.
    sr->stopMovement();
    sr->setVerticalNormalizedPosition(n);
  }
  ActiveScale();
}

void TypeWeapon::NoAds() { ShowFullChild(); }

void TypeWeapon::ShowFullChild() {
  if (GameObject* child = ObjChildWeapon.get()) child->setActive(true);
  ActiveScale();
}

void TypeWeapon::ActiveScale() {
  TweenManager& tm = gameObject().scene().runtime().tweens();
  for (auto& r : ListIdType) {
    ClickWeapon* w = r.get();
    if (!w) continue;
    Transform& t = w->transform();
    // A button already at full size would have nothing to spring over without this reset.
    t.setLocalScale({0.5f, 0.5f, 0.5f});
    tm.scale(t, 1.f, 0.5f).setEase(Ease::OutElastic);
  }
}

void TypeWeapon::ActionScale(RectTransform& rect, float value) {
  rect.transform().setLocalScale({value, value, value});
}

}  // namespace bk
