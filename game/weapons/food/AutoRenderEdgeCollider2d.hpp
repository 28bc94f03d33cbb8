#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class PolygonCollider2D;
class SpriteRenderer;

// Keeps the object's polygon collider on the outline of the sprite it shows, so a look that has
// lost a piece also collides without it. Call RenderCollider after changing the sprite.
class AutoRenderEdgeCollider2d : public Component {
 public:
  Ref<PolygonCollider2D> edgeCollider2D;
  Ref<SpriteRenderer> spriteRenderer;

  // The current sprite's outline, closed (its first point again at the end), as the collider's
  // points. A sprite without an outline leaves the collider as it is.
  void RenderCollider();
  int rebuilds = 0;

  const char* typeName() const override { return "AutoRenderEdgeCollider2d"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
