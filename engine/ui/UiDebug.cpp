#include "engine/ui/UiDebug.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace bk {

namespace {

// The screen box around a shape given in an element's own units.
Rect screenBox(const UiNode& n, const Vec2* local, int count) {
  const Affine& w = n.object->transform().localToWorld();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < count; ++i) {
    Vec2 p = Canvas::worldToScreen(w.apply({local[i], 0}));
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect screenRect(const UiNode& n) {
  const Rect& l = n.local;
  const Vec2 corners[4] = {{l.x, l.y}, {l.xMax(), l.y}, {l.xMax(), l.yMax()}, {l.x, l.yMax()}};
  return screenBox(n, corners, 4);
}

// The part left by the masks above; false when nothing is.
bool clipTo(const UiNode& n, Rect& r) {
  if (!n.clipped) return true;
  float x0 = std::max(r.x, n.clip.x), y0 = std::max(r.y, n.clip.y);
  float x1 = std::min(r.xMax(), n.clip.xMax()), y1 = std::min(r.yMax(), n.clip.yMax());
  if (x1 <= x0 || y1 <= y0) return false;
  r = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

nlohmann::json toJson(const Rect& r) { return {{"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}}; }

class DescribeVisitor : public Canvas::Visitor {
 public:
  DescribeVisitor(GameObject& root, nlohmann::json& out) : root_(root), out_(out) {}
  void visit(const UiNode& n) override {
    if (n.alpha <= 0) return;
    GameObject& g = *n.object;
    if (&g != &root_ && !g.transform().isChildOf(&root_.transform())) return;
    Rect r = screenRect(n);
    if (!clipTo(n, r)) return;  // masked away
    nlohmann::json rect = toJson(r);
    if (auto* b = g.getComponent<Button>(); b && b->enabled()) {
      out_["buttons"].push_back({{"name", g.name()}, {"interactable", b->isInteractable()}, {"rect", rect}});
    }
    if (auto* t = g.getComponent<Toggle>(); t && t->enabled()) {
      out_["toggles"].push_back(
          {{"name", g.name()}, {"interactable", t->isInteractable()}, {"isOn", t->isOn()}, {"rect", rect}});
    }
  }

 private:
  GameObject& root_;
  nlohmann::json& out_;
};

// Below this many pixels of colour a picture counts as not drawn.
constexpr float kVisibleAlpha = 0.02f;
// Edges that touch, or cross by a pixel or two of rounding, are not an overlap.
constexpr float kSlackPx = 2.f;

// Everything drawn, for the layout check: the controls, and what covers them (an opaque picture,
// or a layer over the whole screen that dims or hides what is behind it).
struct Drawn {
  UiDebug::Control control;
  bool isControl = false;
  bool covers = false;  // hides what lies wholly inside it and was drawn before it
};

// A picture at least this opaque hides what is under it; a screen layer at least this opaque puts
// what is under it in the background.
constexpr float kOpaque = 0.85f, kLayerOpaque = 0.5f;

class ControlVisitor : public Canvas::Visitor {
 public:
  explicit ControlVisitor(std::vector<Drawn>& out) : out_(out) {}
  void visit(const UiNode& n) override {
    ++order_;
    if (n.alpha <= 0) return;
    GameObject& g = *n.object;
    Drawn d;
    d.control.object = &g;
    d.control.order = order_;
    float alpha = 0;
    if (!measure(n, g, d.control, alpha)) return;
    Rect& r = d.control.rect;
    if (r.width < kSlackPx || r.height < kSlackPx) return;  // scaled away, or empty
    if (!clipTo(n, r)) return;
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    if (r.xMax() <= 0 || r.yMax() <= 0 || r.x >= sw || r.y >= sh) return;  // parked off the screen
    const bool layer = r.x <= 1 && r.y <= 1 && r.xMax() >= sw - 1 && r.yMax() >= sh - 1;
    const bool picture = std::string_view(d.control.kind) == "image";
    d.isControl = !layer;
    d.covers = picture && alpha >= (layer ? kLayerOpaque : kOpaque);
    if (d.isControl || d.covers) out_.push_back(d);
  }

 private:
  static bool measure(const UiNode& n, GameObject& g, UiDebug::Control& c, float& alpha) {
    for (const auto& comp : g.components()) {
      if (auto* s = dynamic_cast<Selectable*>(comp.get()); s && s->enabled()) {
        c.kind = dynamic_cast<Toggle*>(s) ? "toggle" : (dynamic_cast<Button*>(s) ? "button" : "control");
        c.rect = screenRect(n);
        return true;
      }
    }
    for (const auto& comp : g.components()) {
      auto* gr = dynamic_cast<Graphic*>(comp.get());
      if (!gr || !gr->enabled() || gr->decoration) continue;
      alpha = gr->drawColor().a * n.alpha;
      if (alpha < kVisibleAlpha) continue;
      if (auto* t = dynamic_cast<Text*>(gr)) {
        if (t->text().empty()) continue;
        const Affine& w = g.transform().localToWorld();
        Vec2 scale{w.column(0).xy().length(), w.column(1).xy().length()};
        Vec2 centre = Canvas::worldToScreen(w.apply({n.local.center(), 0}));
        c.kind = "text";
        c.rect = t->inkBox(centre, {n.local.width * scale.x, n.local.height * scale.y}, t->fontSize * scale.y);
        return true;
      }
      if (auto* im = dynamic_cast<Image*>(gr)) {
        Vec2 pts[8], uvs[8];
        int count = im->shape(n.local, pts, uvs);
        if (count == 0) continue;
        c.kind = "image";
        c.rect = screenBox(n, pts, count);
        c.takesPointer = im->raycastTarget && n.blocksRaycasts;
        return true;
      }
    }
    return false;
  }
  std::vector<Drawn>& out_;
  int order_ = 0;
};

bool related(const GameObject& a, const GameObject& b) {
  return a.transform().isChildOf(&b.transform()) || b.transform().isChildOf(&a.transform());
}

bool inside(const Rect& in, const Rect& out) {
  return in.x >= out.x - kSlackPx && in.y >= out.y - kSlackPx && in.xMax() <= out.xMax() + kSlackPx &&
         in.yMax() <= out.yMax() + kSlackPx;
}

}  // namespace

std::vector<UiDebug::Control> UiDebug::controls() {
  std::vector<Drawn> drawn;
  ControlVisitor v(drawn);
  for (Canvas* c : Canvas::all()) c->walk(v);
  // What a later picture hides, or a later screen layer puts behind it, is not in the player's way.
  std::vector<Control> out;
  const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (!drawn[i].isControl) continue;
    const Control& c = drawn[i].control;
    bool hidden = false;
    for (size_t j = i + 1; j < drawn.size() && !hidden; ++j) {
      const Drawn& k = drawn[j];
      if (!k.covers || k.control.object->transform().isChildOf(&c.object->transform())) continue;
      const Rect& r = k.control.rect;
      bool layer = r.x <= 1 && r.y <= 1 && r.xMax() >= sw - 1 && r.yMax() >= sh - 1;
      hidden = layer || inside(c.rect, r);
    }
    if (!hidden) out.push_back(c);
  }
  return out;
}

std::vector<UiDebug::Fault> UiDebug::layoutFaults(const std::vector<Control>& list) {
  std::vector<Fault> faults;
  const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  const Rect screen{0, 0, sw, sh};
  for (size_t i = 0; i < list.size(); ++i) {
    const Control& a = list[i];
    if (!inside(a.rect, screen)) faults.push_back({"offscreen", a, {}});
    for (size_t j = i + 1; j < list.size(); ++j) {
      const Control& b = list[j];  // drawn after a
      float w = std::min(a.rect.xMax(), b.rect.xMax()) - std::max(a.rect.x, b.rect.x);
      float h = std::min(a.rect.yMax(), b.rect.yMax()) - std::max(a.rect.y, b.rect.y);
      if (w <= kSlackPx || h <= kSlackPx || related(*a.object, *b.object)) continue;
      const bool bInA = inside(b.rect, a.rect), aInB = !bInA && inside(a.rect, b.rect);
      // Something resting on a picture drawn under it reads, and so does a picture shading
      // another whole (a lock over an icon); a button under a see-through picture that takes
      // the pointer cannot be pressed.
      if (bInA && std::string_view(a.kind) == "image") continue;
      if (aInB && std::string_view(b.kind) == "image") {
        bool pressable = std::string_view(a.kind) == "button" || std::string_view(a.kind) == "toggle";
        if (pressable && b.takesPointer) faults.push_back({"covered", a, b});
        continue;
      }
      faults.push_back({"overlap", a, b});
    }
  }
  return faults;
}

std::string UiDebug::pathOf(const GameObject& g) {
  const Transform* p = g.transform().parent();
  return p ? p->gameObject().name() + "/" + g.name() : g.name();
}

nlohmann::json UiDebug::describeFaults(const std::vector<Fault>& faults) {
  nlohmann::json list = nlohmann::json::array();
  for (const Fault& f : faults) {
    nlohmann::json j = {{"kind", f.kind}, {"a", pathOf(*f.a.object)}, {"rectA", toJson(f.a.rect)}};
    if (f.b.object) j["b"] = pathOf(*f.b.object), j["rectB"] = toJson(f.b.rect);
    list.push_back(std::move(j));
  }
  return {{"faults", std::move(list)}};
}

nlohmann::json UiDebug::describe(GameObject& root) {
  nlohmann::json out = {{"buttons", nlohmann::json::array()}, {"toggles", nlohmann::json::array()}};
  Canvas* canvas = root.getComponentInParent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled() || !root.activeInHierarchy()) return out;
  DescribeVisitor v(root, out);
  canvas->walk(v);
  return out;
}

}  // namespace bk
