/*
 * Redraws a limb in the late update as three points: an anchor on one object, a bent middle and
 * the other object's position. It draws nothing new while either end or the renderer is gone.
 */
#include "game/character/LimbLine.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/LineRenderer.hpp"

namespace bk {

void LimbLine::awake() {
  line_ = gameObject().getComponent<LineRenderer>();
  if (line_) line_->setPositionCount(3);
}

void LimbLine::lateUpdate() {
  LineRenderer* l = line_.get();
  GameObject* a = from.get();
  GameObject* b = to.get();
  if (!l || !a || !b) return;
  Vec3 p0 = a->transform().transformPoint({fromOffset.x, fromOffset.y, 0});
  Vec3 p2 = b->transform().position();
  // A slight bend towards the outside reads as an elbow or a knee.
  Vec3 mid = (p0 + p2) * 0.5f;
  Vec2 d = (p2 - p0).xy();
  Vec2 side{-d.y, d.x};
  // `side` is as long as the limb, so the bend scales with it: a limb 2 units long is pushed out
  // by 0.24.
  float bend = fromOffset.x < 0 ? 0.12f : -0.12f;
  mid += Vec3{side.x * bend, side.y * bend, 0};
  l->setPosition(0, {p0.x, p0.y, 0});
  l->setPosition(1, {mid.x, mid.y, 0});
  l->setPosition(2, {p2.x, p2.y, 0});
}

}  // namespace bk
