#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

// Orthographic camera. orthographicSize is half the visible height in world units; the width
// follows the screen's aspect (the view extends sideways on wider screens). `offset` moves the
// picture without moving the transform, for shakes.
//
// minHalfWidth keeps that much of the world in sight sideways on any screen: a screen too narrow
// for it (4:3, square) sees more height instead, and fitPivotY says where the extra height goes
// (0: all above, so the view's bottom edge stays put; 0.5: half above, half below).
class Camera : public Component {
 public:
  float orthographicSize = 12.f;
  float minHalfWidth = 0;
  float fitPivotY = 0;
  Vec3 offset;
  bool isMain = true;

  // The first enabled main camera.
  static Camera* main();

  Vec3 screenToWorld(Vec2 screenPx) const;
  Vec2 worldToScreen(Vec3 world) const;
  // Half the visible height and width at the current screen.
  float halfHeight() const;
  float halfWidth() const;
  Vec2 viewCenter() const;

  void onEnable() override;
  void onDisable() override;
  const char* typeName() const override { return "Camera"; }

 private:
  static inline Camera* main_ = nullptr;
};

}  // namespace bk
