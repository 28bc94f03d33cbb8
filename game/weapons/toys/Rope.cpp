/*
 * Keeps the rope's points in ropePositions and copies them to the line renderer each frame. The
 * last stored point dates from when it was added, so update then writes the moving end's current
 * place over it in the line only, and finally tests that last stretch for a new wrap. A wrap found
 * there is drawn from the next update on.
 */
#include "game/weapons/toys/Rope.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/LineRenderer.hpp"

namespace bk {

// A pooled rope starts straight again each time it is placed, from where it now stands.
void Rope::onEnable() {
  ropePositions.clear();
  Vec3 anchor = transform().position();
  AddPosToRope({anchor.x, anchor.y, 0});
}

void Rope::update() {
  UpdateRopePositions();
  LastSegmentGoToPlayerPos();
  DetectCollisionEnter();
}

void Rope::AddPosToRope(Vec3 pos) {
  ropePositions.push_back(pos);
  if (GameObject* p = player.get()) ropePositions.push_back(p->transform().position());
}

void Rope::UpdateRopePositions() {
  LineRenderer* line = rope.get();
  if (!line) return;
  int n = static_cast<int>(ropePositions.size());
  if (line->positionCount() != n) line->setPositionCount(n);
  line->setPositions(ropePositions.data(), n);
}

void Rope::LastSegmentGoToPlayerPos() {
  LineRenderer* line = rope.get();
  GameObject* p = player.get();
  if (!line || !p || line->positionCount() == 0) return;
  line->setPosition(line->positionCount() - 1, p->transform().position());
}

void Rope::DetectCollisionEnter() {
  LineRenderer* line = rope.get();
  GameObject* p = player.get();
  PhysicsWorld* world = PhysicsWorld::current();
  if (!line || !p || !world || line->positionCount() < 2 || ropePositions.size() < 2) return;
  Vec2 end = p->transform().position().xy();
  Vec2 previous = line->getPosition(line->positionCount() - 2).xy();
  RaycastHit2D hit = world->linecast(end, previous, collMask);
  if (!hit) return;
  if (Vec2::distance(hit.point, previous) < kWrapGap) return;
  // The old end goes first so that the wrap takes its place: anchor, end becomes anchor, hit, end.
  ropePositions.pop_back();
  AddPosToRope({hit.point.x, hit.point.y, 0});
}

bool Rope::snapshot(nlohmann::json& out) const {
  out["points"] = ropePositions.size();
  // The size is unsigned, so a list with only the anchor must not reach the subtraction.
  out["wraps"] = ropePositions.size() >= 2 ? ropePositions.size() - 2 : 0;
  return true;
}

}  // namespace bk
