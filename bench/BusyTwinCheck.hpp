#pragma once
// Whether the engine's busy scene and its bare twin hold the same Box2D bodies: same count and
// order, and body for body the same type, pose, mass, inertia, damping and shapes, and the same
// number of joints. Empty when they match, else the first difference.
#include <cmath>
#include <string>

#include <box2d/box2d.h>

#include "bench/BareBusyWorld.hpp"
#include "bench/BusyScene.hpp"

namespace bench {

inline std::string busyTwinDifference(BusyScene& engine, BareBusyWorld& bare) {
  b2World& a = engine.world().box2d();
  b2World& b = bare.world();
  if (a.GetBodyCount() != b.GetBodyCount())
    return "bodies: " + std::to_string(a.GetBodyCount()) + " vs " + std::to_string(b.GetBodyCount());
  if (a.GetJointCount() != b.GetJointCount())
    return "joints: " + std::to_string(a.GetJointCount()) + " vs " + std::to_string(b.GetJointCount());
  auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-4f * (1.f + std::fabs(x)); };
  int n = 0;
  // Box2D lists bodies newest first; both lists come from the same order of creation.
  for (b2Body *p = a.GetBodyList(), *q = b.GetBodyList(); p && q; p = p->GetNext(), q = q->GetNext(), ++n) {
    std::string at = "body " + std::to_string(n) + ": ";
    if (p->GetType() != q->GetType()) return at + "type";
    if (!near(p->GetPosition().x, q->GetPosition().x) || !near(p->GetPosition().y, q->GetPosition().y))
      return at + "position";
    if (!near(p->GetAngle(), q->GetAngle())) return at + "angle";
    if (!near(p->GetMass(), q->GetMass()) || !near(p->GetInertia(), q->GetInertia())) return at + "mass";
    if (!near(p->GetAngularDamping(), q->GetAngularDamping()) || !near(p->GetLinearDamping(), q->GetLinearDamping()))
      return at + "damping";
    const b2Fixture *f = p->GetFixtureList(), *g = q->GetFixtureList();
    for (; f && g; f = f->GetNext(), g = g->GetNext()) {
      if (f->GetType() != g->GetType()) return at + "shape type";
      if (!near(f->GetShape()->m_radius, g->GetShape()->m_radius)) return at + "shape radius";
      if (!near(f->GetFriction(), g->GetFriction()) || f->IsSensor() != g->IsSensor()) return at + "material";
      b2MassData fm, gm;
      f->GetShape()->ComputeMass(&fm, 1);
      g->GetShape()->ComputeMass(&gm, 1);
      if (!near(fm.mass, gm.mass) || !near(fm.I, gm.I)) return at + "shape size";
    }
    if (f || g) return at + "fixture count";
  }
  return {};
}

}  // namespace bench
