#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

// Orthographic camera. orthographicSize is half the visible height in world units; the width
// follows the screen's aspect (the view extends sideways on wider screens). `offset` moves the
// picture without moving the transform, for shakes.
class Camera : public Component {
 public:
  float orthographicSize = 12.f;
  Vec3 offset;
  bool isMain = true;

  // The first enabled main camera.
  static Camera* main();

  Vec3 screenToWorld(Vec2 screenPx) const;
  Vec2 worldToScreen(Vec3 world) const;
  float halfWidth() const;
  Vec2 viewCenter() const;

  void onEnable() override;
  void onDisable() override;
  const char* typeName() const override { return "Camera"; }

 private:
  static inline Camera* main_ = nullptr;
};

}  // namespace bk
