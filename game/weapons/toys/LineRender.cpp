/*
 * Keeps an arm as a line of points from its start to a hand that can be dragged, and bends it
 * round body parts. linePoint holds the start, then the wrap points, then an entry for the hand,
 * whose drawn place is refreshed each frame. During a drag LineHit() adds wraps and UnWapLine()
 * removes them; otherwise the hand goes back from wrap to wrap to the start. update() draws before
 * it calls Drag(), so a changed list shows in the next frame.
 */
#include "game/weapons/toys/LineRender.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

// Pooled: every use starts from where the hand now stands, with a straight line.
void LineRender::onEnable() {
  GameObject* h = PlayerHandAntor.get();
  if (!h) return;
  rigi = h->getComponent<Rigidbody2D>();
  dragCheck = false;
  // The hand is a trigger while free, so it passes through bodies on its way back; only a drag
  // makes it solid.
  setTrigger(true);
  originalHand = h->transform().position().xy();
  linePoint.clear();
  AddPointToLine(originalHand);
}

Vec2 LineRender::hand() const {
  GameObject* h = PlayerHandAntor.get();
  return h ? h->transform().position().xy() : Vec2{};
}

void LineRender::setTrigger(bool on) {
  GameObject* h = PlayerHandAntor.get();
  // Drag() asks for this every frame, so the collider is touched only on a real change.
  if (auto* c = h ? h->getComponent<Collider2D>() : nullptr; c && c->isTrigger() != on) c->setTrigger(on);
}

Vec2 LineRender::MousePos() const { return Input::pointerWorld().xy(); }

void LineRender::AddPointToLine(Vec2 point) {
  // Each point brings its own hand entry, so an old one has to be popped first: [S, H] becomes
  // [S], then [S, P, H].
  linePoint.push_back(point);
  linePoint.push_back(hand());
}

void LineRender::update() {
  UpdateLinePoint();
  PutHandToLastPoint();
  LineRenderer* line = lineRenderer.get();
  // The last but one point is the nearest bend, or the start of a straight line; the hand is
  // turned to point away from it.
  if (line && line->positionCount() >= 2) RotateHand(line->getPosition(line->positionCount() - 2).xy());
  Drag();
}

void LineRender::UpdateLinePoint() {
  LineRenderer* line = lineRenderer.get();
  if (!line) return;
  int n = static_cast<int>(linePoint.size());
  if (line->positionCount() != n) line->setPositionCount(n);
  for (int i = 0; i < n; ++i) line->setPosition(i, {linePoint[i].x, linePoint[i].y, 0});
}

void LineRender::PutHandToLastPoint() {
  LineRenderer* line = lineRenderer.get();
  if (!line || line->positionCount() == 0) return;
  Vec2 h = hand();
  line->setPosition(line->positionCount() - 1, {h.x, h.y, 0});
}

void LineRender::RotateHand(Vec2 p) {
  GameObject* h = PlayerHandAntor.get();
  if (!h) return;
  Vec2 d = hand() - p;
  if (d.length() < 1e-5f) return;
  h->transform().setEulerAngles({0, 0, Mathf::atan2Deg(d.y, d.x)});
}

void LineRender::moveHandToward(Vec2 target, float maxStep) {
  GameObject* h = PlayerHandAntor.get();
  if (!h) return;
  Vec2 now = hand(), d = target - now;
  float len = d.length();
  // Within reach the target itself is returned, which avoids dividing by a zero length and lets
  // the arrival test in Drag() succeed. From 5 away with a step of 2, the hand covers 2/5 of the
  // way.
  Vec2 next = len <= maxStep ? target : now + d * (maxStep / len);
  h->transform().setPosition({next.x, next.y, 0});
}

void LineRender::Drag() {
  Rigidbody2D* rb = rigi.get();
  GameObject* h = PlayerHandAntor.get();
  if (!h) return;
  if (Input::pointerDown() && !Input::pointerOverUi()) {
    PhysicsWorld* world = PhysicsWorld::current();
    Collider2D* c = world ? world->overlapPoint(MousePos()) : nullptr;
    // Only a press on this hand takes it.
    if (c && &c->gameObject() == h) {
      dragCheck = true;
      setTrigger(false);
    }
  }
  if (Input::pointerUp()) dragCheck = false;
  const float dt = Time::deltaTime();
  if (dragCheck) {
    LineHit();
    if (linePoint.size() > 2) UnWapLine();
    // Moving by velocity lets colliders stop the hand. At 60 frames per second the factor is 50,
    // so a gap of 0.1 gives a speed of 5.
    if (rb) rb->setVelocity((MousePos() - hand()) * (dt * 3000.f));
    return;
  }
  if (rb) rb->setVelocity({0, 0});
  setTrigger(true);
  if (linePoint.size() > 2) {
    // One step per wrap in each frame, so a line with three wraps draws back up to three times as
    // fast. The target is read again on each pass because a wrap that was reached has been erased.
    for (size_t k = linePoint.size() - 2; k > 0 && linePoint.size() > 2; --k) {
      Vec2 target = linePoint[linePoint.size() - 2];
      moveHandToward(target, speed * dt);
      if (Vec2::distance(hand(), target) <= 0.00001f) linePoint.erase(linePoint.end() - 2);
    }
  } else if (linePoint.size() == 2) {
    moveHandToward(originalHand, speed * dt);
  }
}

void LineRender::LineHit() {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world || linePoint.size() < 2) return;
  Vec2 h = hand(), previous = linePoint[linePoint.size() - 2];
  RaycastHit2D hit = world->linecast(h, previous, castMask);
  if (!hit || !hit.collider->gameObject().compareTag(Ulit::BodyA)) return;
  // A hit about as far away as the previous point is taken for that point's own surface; without
  // this test the same wrap would be added again and again.
  if (std::fabs(Vec2::distance(hit.point, h) - Vec2::distance(previous, h)) <= kWrapGap) return;
  linePoint.pop_back();
  AddPointToLine(hit.point);
}

void LineRender::UnWapLine() {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world || linePoint.size() < 3) return;
  Vec2 h = hand(), p3 = linePoint[linePoint.size() - 3];
  if (linePoint.size() == 3) {
    // With one wrap left, p3 is the line's start, so a clear view to it is enough to drop the
    // wrap.
    if (!world->linecast(h, p3, castMask)) linePoint.erase(linePoint.end() - 2);
    return;
  }
  Vec2 dir = p3 - h;
  // Here p3 is itself a wrap on a body's surface, so a clear view means that the first hit is p3.
  // The ray runs 1 unit further to be sure of reaching that surface.
  RaycastHit2D hit = world->raycast(h, dir.normalized(), dir.length() + 1.f, castMask);
  if (hit && Vec2::distance(hit.point, p3) <= 0.00001f) linePoint.erase(linePoint.end() - 2);
}

bool LineRender::snapshot(nlohmann::json& out) const {
  out["dragCheck"] = dragCheck;
  out["points"] = linePoint.size();
  out["handToStart"] = Vec2::distance(hand(), originalHand);
  return true;
}

}  // namespace bk
