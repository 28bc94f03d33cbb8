#include "game/character/PoseAnchors.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/SpringJoint2D.hpp"

namespace bk {

void PoseAnchors::add(SpringJoint2D& spring, GameObject& node) {
  limbs.push_back({&spring, &node, spring.connectedAnchor(), spring.connectedAnchor()});
}

void PoseAnchors::fixedUpdate() {
  for (Limb& l : limbs) {
    SpringJoint2D* s = l.spring.get();
    GameObject* n = l.node.get();
    if (!s || !n) continue;
    Vec2 a = l.rest + n->transform().localPosition().xy();
    // Moving a spring's anchor rebuilds its joint: follow the pose in steps a player cannot see
    // rather than on every physics step of a slow breath.
    if (Vec2::distance(a, l.last) < kAnchorStep) continue;
    l.last = a;
    s->setConnectedAnchor(a);
  }
}

}  // namespace bk
