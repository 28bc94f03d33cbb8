#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;
class SpriteRenderer;

// The character's shadow on the floor. Two markers follow the body's x: objMax lies on the floor
// (the shadow sits there) and objMin high above it. distanceBody, the body's distance from objMin,
// is large while the body is near the floor; the shadow's alpha follows it, so the shadow fades
// as the body rises. The blood splash reads distanceBody (splashes only near the floor).
class ShadowBody : public Component {
 public:
  static inline Instance<ShadowBody> Ins;

  Ref<GameObject> objBody, objMin, objMax;
  Ref<SpriteRenderer> spriteShadow;
  Color Cr{0.1f, 0.06f, 0.12f, 0.6f};
  float distanceBody = 0;
  float distanceStart = 1;

  void awake() override { Ins = this; }
  void start() override;
  void update() override;

  const char* typeName() const override { return "ShadowBody"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
