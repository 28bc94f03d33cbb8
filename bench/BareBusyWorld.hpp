#pragma once
// The busy scene's twin in Box2D alone: the same bodies, shapes, masses, damping and hinges, built
// from the layout in the order the engine builds them, stepped with the engine's iteration counts.
// A copy of the engine's own world (the other constructor) is the same again bit for bit, so both
// steps do exactly the same work and stay equal frame after frame: the benchmark times against
// it, and checks at the end that nothing drifted.
#include <algorithm>
#include <vector>

#include <box2d/box2d.h>

#include "bench/BusyLayout.hpp"

namespace bench {

class BareBusyWorld {
 public:
  explicit BareBusyWorld(const BusyLayout& layout) : world_(b2Vec2(0, -9.81f)) {
    float hw = layout.halfWidth;
    staticBox(0, -0.5f, 2 * hw + 2, 1);
    staticBox(-hw - 0.5f, 10, 1, 20);
    staticBox(hw + 0.5f, 10, 1, 20);
    size_t hinge = 0;
    for (size_t i = 0; i < layout.parts.size(); ++i) {
      const BusyLayout::Part& p = layout.parts[i];
      float ox = 0, oy = 0;
      if (p.ragdoll >= 0) {
        ox = layout.ragdolls[static_cast<size_t>(p.ragdoll)].x;
        oy = layout.ragdolls[static_cast<size_t>(p.ragdoll)].y;
      }
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position.Set(ox + p.x, oy + p.y);
      d.angle = p.angle;
      d.angularDamping = 0.05f;  // the engine's default angular drag
      b2Body* b = world_.CreateBody(&d);
      b2FixtureDef f;
      b2PolygonShape box;
      b2CircleShape circle;
      if (p.shape == BusyLayout::Shape::Box) {
        box.SetAsBox(p.w * 0.5f, p.h * 0.5f);
        f.shape = &box;
      } else {
        circle.m_radius = p.w * 0.5f;
        f.shape = &circle;
      }
      f.density = 1;
      f.friction = 0.4f;
      b->CreateFixture(&f);
      unitMass(*b);
      bodies_.push_back(b);
      bool lastOfRagdoll = p.ragdoll >= 0 && (i + 1 == layout.parts.size() || layout.parts[i + 1].ragdoll != p.ragdoll);
      for (; lastOfRagdoll && hinge < layout.hinges.size() &&
             layout.parts[layout.hinges[hinge].limb].ragdoll == p.ragdoll;
           ++hinge) {
        const BusyLayout::Hinge& h = layout.hinges[hinge];
        b2Body* limb = bodies_[static_cast<size_t>(h.limb)];
        b2Body* torso = bodies_[static_cast<size_t>(h.torso)];
        b2Vec2 anchor = limb->GetWorldPoint(b2Vec2(h.ax, h.ay));
        b2RevoluteJointDef j;
        j.bodyA = torso;
        j.bodyB = limb;
        j.localAnchorA = torso->GetLocalPoint(anchor);
        j.localAnchorB = limb->GetLocalPoint(anchor);
        j.referenceAngle = limb->GetAngle() - torso->GetAngle();
        world_.CreateJoint(&j);
      }
    }
  }

  // Body for body, fixture for fixture and hinge for hinge, in the order they were made (bodies
  // first, then hinges, then fixtures: as the engine makes them, fixtures at its first push).
  explicit BareBusyWorld(b2World& engine) : world_(engine.GetGravity()) {
    std::vector<b2Body*> from;
    for (b2Body* b = engine.GetBodyList(); b; b = b->GetNext()) from.insert(from.begin(), b);
    std::vector<b2Body*> made;
    for (b2Body* b : from) {
      b2BodyDef d;
      d.type = b->GetType();
      d.position = b->GetPosition();
      d.angle = b->GetAngle();
      d.linearVelocity = b->GetLinearVelocity();
      d.angularVelocity = b->GetAngularVelocity();
      d.linearDamping = b->GetLinearDamping();
      d.angularDamping = b->GetAngularDamping();
      d.gravityScale = b->GetGravityScale();
      d.allowSleep = b->IsSleepingAllowed();
      d.awake = b->IsAwake();
      d.fixedRotation = b->IsFixedRotation();
      d.bullet = b->IsBullet();
      d.enabled = b->IsEnabled();
      made.push_back(world_.CreateBody(&d));
      if (d.type == b2_dynamicBody) bodies_.push_back(made.back());
    }
    auto index = [&](const b2Body* b) {
      return static_cast<size_t>(std::find(from.begin(), from.end(), b) - from.begin());
    };
    std::vector<b2Joint*> joints;
    for (b2Joint* j = engine.GetJointList(); j; j = j->GetNext()) joints.insert(joints.begin(), j);
    for (b2Joint* j : joints) {
      if (j->GetType() != e_revoluteJoint) continue;  // the busy scene has hinges only
      auto* r = static_cast<b2RevoluteJoint*>(j);
      b2RevoluteJointDef d;
      d.bodyA = made[index(r->GetBodyA())];
      d.bodyB = made[index(r->GetBodyB())];
      d.localAnchorA = r->GetLocalAnchorA();
      d.localAnchorB = r->GetLocalAnchorB();
      d.referenceAngle = r->GetReferenceAngle();
      d.enableLimit = r->IsLimitEnabled();
      d.lowerAngle = r->GetLowerLimit();
      d.upperAngle = r->GetUpperLimit();
      d.enableMotor = r->IsMotorEnabled();
      d.motorSpeed = r->GetMotorSpeed();
      d.maxMotorTorque = r->GetMaxMotorTorque();
      d.collideConnected = r->GetCollideConnected();
      world_.CreateJoint(&d);
    }
    for (size_t i = 0; i < from.size(); ++i) {
      std::vector<const b2Fixture*> fixtures;
      for (const b2Fixture* f = from[i]->GetFixtureList(); f; f = f->GetNext()) fixtures.insert(fixtures.begin(), f);
      for (const b2Fixture* f : fixtures) {
        b2FixtureDef d;
        b2PolygonShape poly;
        b2CircleShape circle;
        if (f->GetType() == b2Shape::e_polygon) {
          poly = *static_cast<const b2PolygonShape*>(f->GetShape());
          d.shape = &poly;
        } else {
          circle = *static_cast<const b2CircleShape*>(f->GetShape());
          d.shape = &circle;
        }
        d.friction = f->GetFriction();
        d.restitution = f->GetRestitution();
        d.restitutionThreshold = f->GetRestitutionThreshold();
        d.density = f->GetDensity();
        d.isSensor = f->IsSensor();
        d.filter = f->GetFilterData();
        made[i]->CreateFixture(&d);
      }
      if (from[i]->GetType() == b2_dynamicBody) {
        b2MassData md;
        from[i]->GetMassData(&md);
        made[i]->SetMassData(&md);
      }
    }
  }

  void frame() { world_.Step(BusyLayout::kStep, 8, 3); }
  b2World& world() { return world_; }
  const std::vector<b2Body*>& bodies() const { return bodies_; }

 private:
  void staticBox(float x, float y, float w, float h) {
    b2BodyDef d;
    d.position.Set(x, y);
    b2Body* b = world_.CreateBody(&d);
    b2PolygonShape s;
    s.SetAsBox(w * 0.5f, h * 0.5f);
    b2FixtureDef f;
    f.shape = &s;
    f.friction = 0.4f;  // a collider's default
    b->CreateFixture(&f);
  }
  // Mass 1 with the shape's own spread, as a Rigidbody2D of mass 1 has.
  static void unitMass(b2Body& b) {
    b2MassData md;
    b.GetMassData(&md);
    float k = md.mass > 0 ? 1.f / md.mass : 0.f;
    md.I *= k;
    md.mass = 1;
    b.SetMassData(&md);
  }

  b2World world_;
  std::vector<b2Body*> bodies_;
};

}  // namespace bench
