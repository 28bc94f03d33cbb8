/*
 * Each physics step adds a node's local offset to the rest anchor captured by add, so offsets do
 * not accumulate, and writes the spring only when the sum has changed.
 */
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
    if (a == l.last) continue;
    l.last = a;
    s->setConnectedAnchor(a);
  }
}

}  // namespace bk
