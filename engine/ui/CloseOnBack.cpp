#include "engine/ui/CloseOnBack.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace bk {

namespace {

// The last open panel in drawing order.
class TopVisitor : public Canvas::Visitor {
 public:
  void visit(const UiNode& n) override {
    if (n.alpha <= 0 || !n.rect) return;
    auto* mark = n.object->getComponent<CloseOnBack>();
    if (!mark || !mark->enabled()) return;
    // A panel parked off the screen (slid away, or not yet in) is not open.
    Rect r = n.rect->screenRect();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (r.xMax() <= 0 || r.yMax() <= 0 || r.x >= w || r.y >= h || r.width <= 0 || r.height <= 0) return;
    top = mark;
  }
  CloseOnBack* top = nullptr;
};

}  // namespace

CloseOnBack* CloseOnBack::Top() {
  TopVisitor v;
  for (Canvas* c : Canvas::all()) c->walk(v);
  return v.top;
}

CloseOnBack::Result CloseOnBack::PressTop() {
  CloseOnBack* top = Top();
  if (!top) return Result::NoPanel;
  for (const Ref<Button>& b : top->buttons)
    if (Button* button = b.get(); button && EventSystem::click(button->gameObject())) return Result::Closed;
  return Result::Held;
}

}  // namespace bk
