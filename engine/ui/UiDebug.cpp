#include "engine/ui/UiDebug.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Toggle.hpp"

namespace bk {

namespace {

class DescribeVisitor : public Canvas::Visitor {
 public:
  DescribeVisitor(GameObject& root, nlohmann::json& out) : root_(root), out_(out) {}
  void visit(const UiNode& n) override {
    if (n.alpha <= 0) return;
    GameObject& g = *n.object;
    if (&g != &root_ && !g.transform().isChildOf(&root_.transform())) return;
    Rect r = screenRect(n);
    if (n.clipped) {
      float x0 = std::max(r.x, n.clip.x), y0 = std::max(r.y, n.clip.y);
      float x1 = std::min(r.xMax(), n.clip.xMax()), y1 = std::min(r.yMax(), n.clip.yMax());
      if (x1 <= x0 || y1 <= y0) return;  // masked away
      r = {x0, y0, x1 - x0, y1 - y0};
    }
    nlohmann::json rect = {{"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}};
    if (auto* b = g.getComponent<Button>(); b && b->enabled()) {
      out_["buttons"].push_back({{"name", g.name()}, {"interactable", b->isInteractable()}, {"rect", rect}});
    }
    if (auto* t = g.getComponent<Toggle>(); t && t->enabled()) {
      out_["toggles"].push_back(
          {{"name", g.name()}, {"interactable", t->isInteractable()}, {"isOn", t->isOn()}, {"rect", rect}});
    }
  }

 private:
  static Rect screenRect(const UiNode& n) {
    const Affine& w = n.object->transform().localToWorld();
    const Rect& l = n.local;
    const Vec2 corners[4] = {{l.x, l.y}, {l.xMax(), l.y}, {l.xMax(), l.yMax()}, {l.x, l.yMax()}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2& k : corners) {
      Vec2 p = Canvas::worldToScreen(w.apply({k, 0}));
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  GameObject& root_;
  nlohmann::json& out_;
};

}  // namespace

nlohmann::json UiDebug::describe(GameObject& root) {
  nlohmann::json out = {{"buttons", nlohmann::json::array()}, {"toggles", nlohmann::json::array()}};
  Canvas* canvas = root.getComponentInParent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled() || !root.activeInHierarchy()) return out;
  DescribeVisitor v(root, out);
  canvas->walk(v);
  return out;
}

}  // namespace bk
