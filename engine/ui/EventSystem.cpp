/*
 * Turns the pointer's state into down, drag and up calls on interface objects and tells Input
 * whether the interface has the pointer. pointerPhase() raycasts the canvases from the top down,
 * climbs from the hit to the nearest object with a handler and dispatches to the enabled handlers
 * on it. The press is remembered between frames: its object is chosen at pointer down and changes
 * later only when a drag is handed to a parent. click() skips the pointer and goes straight to the
 * control.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiPointerHandler.hpp"

namespace bk {

namespace {

class RaycastVisitor : public Canvas::Visitor {
 public:
  RaycastVisitor(Vec2 screen) : screen_(screen), world_(Canvas::screenToWorld(screen), 0) {}
  void visit(const UiNode& n) override {
    if (n.alpha <= 0 || !n.blocksRaycasts) return;
    if (n.clipped && !n.clip.contains(screen_)) return;
    bool have = false;
    Vec2 local;
    const auto& comps = n.object->components();
    for (size_t i = 0; i < comps.size(); ++i) {
      auto* g = dynamic_cast<Graphic*>(comps[i].get());
      if (!g || !g->enabled() || !g->raycastTarget) continue;
      if (!have) {
        // The inverse is worked out once per element, and only when it has a graphic that can be
        // hit.
        local = n.object->transform().localToWorld().inverse().apply(world_).xy();
        have = true;
      }
      if (g->hitTest(local, n.local)) {
        hit = n.object;  // drawn later means on top, so the last hit wins
        return;
      }
    }
  }
  GameObject* hit = nullptr;

 private:
  Vec2 screen_;
  Vec3 world_;
};

bool hasHandler(GameObject& g, bool wantDrag) {
  for (auto& c : g.components()) {
    auto* h = dynamic_cast<UiPointerHandler*>(c.get());
    if (h && c->isActiveAndEnabled() && (!wantDrag || h->handlesDrag())) return true;
  }
  return false;
}

// The first object from g up to its canvas that has a (dragging) handler.
GameObject* handlerFrom(GameObject* g, bool wantDrag) {
  for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (hasHandler(o, wantDrag)) return &o;
    // The canvas object itself has been tested by now; stopping here keeps a nested canvas from
    // passing its press to the outer one.
    if (o.getComponent<Canvas>()) break;
  }
  return nullptr;
}

template <class F>
void dispatch(GameObject& g, F&& f) {
  // Handlers may add components; walk by index.
  const auto& comps = g.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    auto* h = dynamic_cast<UiPointerHandler*>(c);
    if (h && c->isActiveAndEnabled()) f(*h);
  }
}

}  // namespace

GameObject* EventSystem::raycast(Vec2 screenPx) {
  const auto& list = Canvas::all();
  for (size_t i = list.size(); i-- > 0;) {
    RaycastVisitor v(screenPx);
    list[i]->walk(v);
    if (v.hit) return v.hit;
  }
  return nullptr;
}

void EventSystem::pointerPhase() {
  Vec2 screen = Input::pointerScreen();
  GameObject* hit = raycast(screen);
  GameObject* p = press_.get();
  if (p && !p->activeInHierarchy()) {
    press_.reset();  // its handlers were disabled with it, which ended their presses
    p = nullptr;
  }
  UiPointerEvent e;
  e.screen = screen;
  e.hit = hit;

  if (Input::pointerDown()) {
    if (p) {
      // A press whose release was never seen ends before the new one starts.
      UiPointerEvent cancel = e;
      cancel.pressScreen = pressScreen_;
      dispatch(*p, [&](UiPointerHandler& h) { h.onUiPointerUp(cancel); });
    }
    press_.reset();
    // Set even when no handler takes the press, so a press that began on a plain image stays with
    // the interface until the release.
    uiPress_ = hit != nullptr;
    moved_ = false;
    pressScreen_ = lastScreen_ = screen;
    p = handlerFrom(hit, false);
    if (p) {
      press_ = p;
      e.pressScreen = screen;
      dispatch(*p, [&](UiPointerHandler& h) { h.onUiPointerDown(e); });
    }
  } else if (p && Input::pointerHeld() && !(screen == lastScreen_)) {
    e.pressScreen = pressScreen_;
    e.delta = screen - lastScreen_;
    lastScreen_ = screen;
    // The threshold is in canvas units and the distance in pixels: 12 units at a scale of 2/3 are
    // 8 pixels.
    if (!moved_ && Vec2::distance(screen, pressScreen_) > dragThreshold * Canvas::scaleFactor()) {
      moved_ = true;
      if (!hasHandler(*p, true)) {
        Transform* up = p->transform().parent();
        if (GameObject* taker = handlerFrom(up ? &up->gameObject() : nullptr, true)) {
          UiPointerEvent cancel = e;
          // The release is marked as outside, so the button losing the press does not take it for
          // a click.
          cancel.inside = false;
          dispatch(*p, [&](UiPointerHandler& h) { h.onUiPointerUp(cancel); });
          press_ = taker;
          p = taker;
          // The new owner gets its down at the point where the press began, with no movement; the
          // drag dispatched below then brings it to the present position.
          UiPointerEvent down = e;
          down.screen = pressScreen_;
          down.delta = {};
          dispatch(*p, [&](UiPointerHandler& h) { h.onUiPointerDown(down); });
        }
      }
    }
    // The handlers called above may have ended the press, as sceneUnloading() does, and then no
    // drag may follow.
    if (press_.get() == p) dispatch(*p, [&](UiPointerHandler& h) { h.onUiPointerDrag(e); });
  }

  // The frame of the release counts as held, so the world does not receive the end of a press that
  // began on the interface.
  bool held = Input::pointerHeld() || Input::pointerUp();
  Input::setPointerOverUi(hit != nullptr || (uiPress_ && held));

  if (Input::pointerUp()) {
    p = press_.get();
    if (p && p->activeInHierarchy()) {
      e.pressScreen = pressScreen_;
      e.delta = screen - lastScreen_;
      // Compares the handler's object and not the hit itself, so a release over a label inside the
      // button still counts as inside.
      e.inside = handlerFrom(hit, false) == p;
      dispatch(*p, [&](UiPointerHandler& h) { h.onUiPointerUp(e); });
    }
    press_.reset();
    uiPress_ = false;
  }
}

void EventSystem::sceneUnloading(Scene&) {
  press_.reset();
  uiPress_ = false;
}

bool EventSystem::isVisible(const GameObject& obj) {
  if (!obj.activeInHierarchy()) return false;
  Canvas* c = obj.getComponentInParent<Canvas>();
  return c && c->isActiveAndEnabled() && CanvasGroup::chainAlpha(obj) > 0;
}

// No raycast is made, so masks and elements lying on top play no part here.
bool EventSystem::click(GameObject& obj) {
  if (!isVisible(obj)) return false;
  Selectable* s = obj.getComponent<Selectable>();
  return s && s->isInteractable() && s->performClick();
}

}  // namespace bk
