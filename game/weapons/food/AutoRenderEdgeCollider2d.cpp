/*
 * Copies the outline of the shown sprite into the object's polygon collider whenever
 * RenderCollider is called; nothing here watches the sprite for changes.
 */
#include "game/weapons/food/AutoRenderEdgeCollider2d.hpp"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace bk {

void AutoRenderEdgeCollider2d::RenderCollider() {
  // References left empty are looked up on first use and then kept.
  if (!edgeCollider2D) edgeCollider2D = gameObject().getComponent<PolygonCollider2D>();
  if (!spriteRenderer) spriteRenderer = gameObject().getComponent<SpriteRenderer>();
  PolygonCollider2D* poly = edgeCollider2D.get();
  SpriteRenderer* sr = spriteRenderer.get();
  // Fewer than three points enclose no area, so the old shape stays and rebuilds does not grow.
  if (!poly || !sr || !sr->sprite || sr->sprite->outline.size() < 3) return;
  // Works on a copy, because the closing point must not end up in the sprite's own outline. A
  // triangle becomes four points.
  std::vector<Vec2> points = sr->sprite->outline;
  points.push_back(points.front());
  poly->setPoints(std::move(points));
  ++rebuilds;
}

bool AutoRenderEdgeCollider2d::snapshot(nlohmann::json& out) const {
  const PolygonCollider2D* poly = edgeCollider2D.get();
  out["points"] = poly ? poly->points().size() : 0;
  out["rebuilds"] = rebuilds;
  return true;
}

}  // namespace bk
