#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/ui/UiNode.hpp"

namespace bk {

class Scene;
class Transform;

// A screen-space interface root. Canvas units are pixels of a 1920x1080 reference screen, and the
// canvas scales as a phone canvas does: by the side that is shorter against the reference, so the
// reference layout always fits. A 16:9 screen or a wider one is 1080 units high (and wider than
// 1920); a narrower one (4:3, square) is 1920 units wide and taller than 1080. Elements anchored to
// an edge or a corner stay there. The canvas places its own transform so that world coordinates of
// interface objects are screen pixels with y up (origin bottom left); keep a canvas at the root of
// the hierarchy.
//
// Canvases draw after the world, in sortOrder (then in the order they were enabled), each one in
// hierarchy order: parents before children, later siblings on top. The event system tests them in
// the opposite order.
class Canvas final : public Component, public Drawable {
 public:
  static constexpr float kReferenceWidth = Screen::kReferenceWidth;
  static constexpr float kReferenceHeight = Screen::kReferenceHeight;

  int sortOrder = 0;

  // A root object with a rect transform and a canvas.
  static Canvas& create(Scene& scene, std::string name, int sortOrder = 0);

  // Screen pixels per canvas unit.
  static float scaleFactor();
  // The canvas's size in canvas units.
  static Vec2 size();
  // Between screen pixels (origin top left, y down) and interface world coordinates (y up).
  static Vec2 screenToWorld(Vec2 screenPx);
  static Vec2 worldToScreen(Vec3 world);

  // Enabled canvases, bottom first.
  static const std::vector<Canvas*>& all();

  // Visits every element in drawing order after laying it out. Inactive objects are skipped; so are
  // children that are canvases of their own.
  class Visitor {
   public:
    virtual ~Visitor() = default;
    virtual void visit(const UiNode& node) = 0;
  };
  void walk(Visitor& v);
  // Lays out every element now (walks without visiting).
  void refreshLayout();

  void submit(RenderQueue& queue) override;
  // This canvas alone: a drawable that covers the frame (RenderSystem::setCover) draws its own
  // interface over what it shows through this.
  void submitAlone(RenderQueue& queue) { submitOwn(queue); }
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  const char* typeName() const override { return "Canvas"; }

 private:
  void placeRoot();
  void walkChildren(Transform& t, const UiNode& parent, Visitor& v);
  void visitNode(GameObject& g, Vec2 size, const UiNode& parent, Visitor& v);
  void submitOwn(RenderQueue& queue);

  int enableSeq_ = 0;
};

}  // namespace bk
