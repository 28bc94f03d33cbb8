#pragma once
// The busy scene written against the engine as a game would: a Runtime with its PhysicsWorld, the
// floor and walls as colliders of their own, ragdoll parts as children of a root object with a
// Rigidbody2D, a collider and (limbs) a HingeJoint2D to the torso, props at the top level, and on
// every body a script that reads where its object is each frame. One frame is one fixed step.
#include <memory>

#include "bench/BusyLayout.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace bench {

// The per-body script: notes how high its object is, as a game's piece checks whether it fell off.
class HeightWatcher final : public bk::Component {
 public:
  float lowest = 1e9f;
  void update() override {
    float y = transform().position().y;
    if (y < lowest) lowest = y;
  }
};

class BusyScene {
 public:
  explicit BusyScene(const BusyLayout& layout) : world_(rt_) {
    bk::Time::setFixedDeltaTime(BusyLayout::kStep);
    bk::Scene& s = rt_.activeScene();
    float hw = layout.halfWidth;
    staticBox(s, "floor", 0, -0.5f, 2 * hw + 2, 1);
    staticBox(s, "wall", -hw - 0.5f, 10, 1, 20);
    staticBox(s, "wall", hw + 0.5f, 10, 1, 20);
    std::vector<bk::GameObject*> roots;
    for (const BusyLayout::Ragdoll& r : layout.ragdolls) {
      bk::GameObject* g = s.createObject("ragdoll");
      g->transform().setPosition({r.x, r.y, 0});
      roots.push_back(g);
    }
    size_t hinge = 0;
    for (size_t i = 0; i < layout.parts.size(); ++i) {
      const BusyLayout::Part& p = layout.parts[i];
      bk::Transform* parent = p.ragdoll >= 0 ? &roots[static_cast<size_t>(p.ragdoll)]->transform() : nullptr;
      bk::GameObject* g = s.createObject(p.ragdoll >= 0 ? "part" : "prop", parent);
      g->transform().setLocalPose({p.x, p.y, 0}, {0, 0, p.angle * 57.29578f});
      bodies_.push_back(&g->addComponent<bk::Rigidbody2D>());
      if (p.shape == BusyLayout::Shape::Box) g->addComponent<bk::BoxCollider2D>().setSize({p.w, p.h});
      else g->addComponent<bk::CircleCollider2D>().setRadius(p.w * 0.5f);
      g->addComponent<HeightWatcher>();
      // A ragdoll's hinges go in once all six of its parts are there, as in the bare world.
      bool lastOfRagdoll = p.ragdoll >= 0 && (i + 1 == layout.parts.size() || layout.parts[i + 1].ragdoll != p.ragdoll);
      for (; lastOfRagdoll && hinge < layout.hinges.size() &&
             layout.parts[layout.hinges[hinge].limb].ragdoll == p.ragdoll;
           ++hinge) {
        const BusyLayout::Hinge& h = layout.hinges[hinge];
        auto& j = bodies_[static_cast<size_t>(h.limb)]->gameObject().addComponent<bk::HingeJoint2D>();
        j.setAnchor({h.ax, h.ay});
        j.setConnectedBody(bodies_[static_cast<size_t>(h.torso)]);
      }
    }
  }

  void frame() { rt_.frame(BusyLayout::kStep); }
  bk::Runtime& runtime() { return rt_; }
  bk::PhysicsWorld& world() { return world_; }
  const std::vector<bk::Rigidbody2D*>& bodies() const { return bodies_; }

 private:
  static void staticBox(bk::Scene& s, const char* name, float x, float y, float w, float h) {
    bk::GameObject* g = s.createObject(name);
    g->transform().setPosition({x, y, 0});
    g->addComponent<bk::BoxCollider2D>().setSize({w, h});
  }

  bk::Runtime rt_;
  bk::PhysicsWorld world_;
  std::vector<bk::Rigidbody2D*> bodies_;
};

}  // namespace bench
