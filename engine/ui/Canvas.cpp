/*
 * Lays out and draws the interface through one recursive walk: walk() places the root, visitNode()
 * derives an element's state from its parent's and hands it to a visitor, and walkChildren() sizes
 * each child before descending. Drawing and the bare layout pass differ only in the visitor. The
 * state goes down by copy, so siblings do not affect one another through it. Enabled canvases
 * share a registry that onEnable() and onDisable() maintain and all() sorts; submit() draws them
 * in that order.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/SkeletonImage.hpp"
#include "engine/ui/UiDrawContext.hpp"

namespace bk {

namespace {

std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> list;
  return list;
}
// Never reset, so a canvas that is enabled again gets a higher number and moves above those of
// equal sortOrder.
int g_enableCounter = 0;

class NoVisit : public Canvas::Visitor {
 public:
  void visit(const UiNode&) override {}
};

class DrawVisitor : public Canvas::Visitor {
 public:
  explicit DrawVisitor(RenderQueue& q) : ctx(q) {}
  void visit(const UiNode& n) override {
    if (n.alpha <= 0) return;
    // ctx.begin() waits for the first enabled graphic, so an element with nothing to draw never
    // calls it and one with several calls it once.
    bool begun = false;
    const auto& comps = n.object->components();
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (auto* s = dynamic_cast<Selectable*>(c)) {
        if (s->isActiveAndEnabled()) s->applyLook();  // before its graphic (here or below) is drawn
        continue;
      }
      if (auto* k = dynamic_cast<SkeletonImage*>(c)) {
        if (!k->enabled()) continue;
        if (!begun) ctx.begin(n), begun = true;
        k->draw(ctx);
        continue;
      }
      auto* g = dynamic_cast<Graphic*>(c);
      if (!g || !g->enabled()) continue;
      if (!begun) ctx.begin(n), begun = true;
      g->draw(ctx);
    }
  }
  UiDrawContext ctx;
};

}  // namespace

Canvas& Canvas::create(Scene& scene, std::string name, int order) {
  GameObject* g = scene.createObject(std::move(name), nullptr, false);
  g->addComponent<RectTransform>();
  Canvas& c = g->addComponent<Canvas>();
  c.sortOrder = order;
  // Activated last, so the rect transform and sortOrder are in place when the canvas is enabled.
  g->setActive(true);
  return c;
}

float Canvas::scaleFactor() { return Screen::interfaceScale(); }

Vec2 Canvas::size() {
  float s = scaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Vec2 Canvas::screenToWorld(Vec2 s) { return {s.x, static_cast<float>(Screen::height()) - s.y}; }

Vec2 Canvas::worldToScreen(Vec3 w) { return {w.x, static_cast<float>(Screen::height()) - w.y}; }

const std::vector<Canvas*>& Canvas::all() {
  auto& list = registry();
  // Insertion sort: a handful of canvases, nearly always in order already, and no allocation.
  for (size_t i = 1; i < list.size(); ++i) {
    Canvas* c = list[i];
    size_t j = i;
    auto before = [](const Canvas* a, const Canvas* b) {
      return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->enableSeq_ < b->enableSeq_;
    };
    while (j > 0 && before(c, list[j - 1])) {
      list[j] = list[j - 1];
      --j;
    }
    list[j] = c;
  }
  return list;
}

void Canvas::awake() { placeRoot(); }

void Canvas::onEnable() {
  enableSeq_ = ++g_enableCounter;
  registry().push_back(this);
  placeRoot();
  RenderSystem::add(this);
}

void Canvas::onDisable() {
  std::erase(registry(), this);
  RenderSystem::remove(this);
}

void Canvas::placeRoot() {
  Transform& t = transform();
  auto* rt = gameObject().getComponent<RectTransform>();
  Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
  float s = scaleFactor();
  // Puts the pivot where it falls on the screen, so the rect covers the screen exactly: with a
  // centre pivot, 1280x720 and a scale of 2/3, the position is (640, 360) and the left edge, 960
  // units or 640 pixels further left, lands on x 0.
  Vec3 pos{static_cast<float>(Screen::width()) * pivot.x, static_cast<float>(Screen::height()) * pivot.y,
           t.localPosition().z};
  Vec3 scale{s, s, 1};
  if (!(t.localPosition() == pos)) t.setLocalPosition(pos);
  if (!(t.localScale() == scale)) t.setLocalScale(scale);
  if (!(t.localEulerAngles() == Vec3{})) t.setLocalEulerAngles({});
}

void Canvas::walk(Visitor& v) {
  placeRoot();
  GameObject& g = gameObject();
  if (!g.activeInHierarchy()) return;
  UiNode top;
  visitNode(g, size(), top, v);
}

void Canvas::visitNode(GameObject& g, Vec2 sz, const UiNode& parent, Visitor& v) {
  UiNode n = parent;
  n.object = &g;
  n.rect = g.getComponent<RectTransform>();
  Vec2 pivot = n.rect ? n.rect->pivot() : Vec2{0.5f, 0.5f};
  // The origin is the pivot: a size of 200x100 with pivot (0.5, 0) gives x from -100 to 100 and y
  // from 0 to 100.
  n.local = {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
  const auto& comps = g.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->enabled()) continue;
    if (auto* cg = dynamic_cast<CanvasGroup*>(c)) {
      // Alphas multiply down the branch, 0.5 under 0.5 giving 0.25, and a flag that is false above
      // cannot be turned back on below.
      n.alpha *= cg->alpha;
      n.interactable = n.interactable && cg->interactable;
      n.blocksRaycasts = n.blocksRaycasts && cg->blocksRaycasts;
    } else if (dynamic_cast<RectMask*>(c)) {
      const Affine& w = g.transform().localToWorld();
      const Rect& r = n.local;
      const Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
      // The clip is the upright screen box around the four corners, so a rotated mask clips to its
      // bounding box and not to its outline.
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (const Vec2& k : corners) {
        Vec2 p = worldToScreen(w.apply({k, 0}));
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
      if (n.clipped) {
        x0 = std::max(x0, n.clip.x), y0 = std::max(y0, n.clip.y);
        x1 = std::min(x1, n.clip.xMax()), y1 = std::min(y1, n.clip.yMax());
      }
      n.clipped = true;
      // Without an overlap the size would come out negative: an outer clip ending at x 100 and a
      // mask starting at 150 give -50, held to 0.
      n.clip = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
  }
  v.visit(n);
  walkChildren(g.transform(), n, v);
}

void Canvas::walkChildren(Transform& t, const UiNode& node, Visitor& v) {
  Vec2 parentSize = node.local.size();
  Vec2 parentPivot = node.rect ? node.rect->pivot() : Vec2{0.5f, 0.5f};
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& c = t.child(i)->gameObject();
    // A nested canvas has its own place in the registry and is walked from there; descending into
    // it here would draw it twice.
    if (!c.activeInHierarchy() || c.getComponent<Canvas>()) continue;
    auto* rt = c.getComponent<RectTransform>();
    if (!rt) continue;  // not an interface element
    // The size returned here is what the child's own children are laid out against, so parents
    // must come first.
    visitNode(c, rt->applyLayout(parentSize, parentPivot), node, v);
  }
}

void Canvas::refreshLayout() {
  NoVisit v;
  walk(v);
}

void Canvas::submitOwn(RenderQueue& queue) {
  DrawVisitor v(queue);
  walk(v);
}

void Canvas::submit(RenderQueue& queue) {
  // The bottom canvas draws them all, so the drawing order follows sortOrder (as the event system's
  // hit order does) whatever order the render system keeps its drawables in.
  const auto& list = all();
  if (list.empty() || list.front() != this) return;
  for (size_t i = 0; i < list.size(); ++i) list[i]->submitOwn(queue);
}

}  // namespace bk
