#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class GameObject;
class SpringJoint2D;

// Lets the body-pose animator (MousePos::anitorS) move the ragdoll: every physics step each
// limb's spring hangs on its rest point on the torso plus the local position of its pose node,
// which the animator's curves write. A limb whose node did not move is left alone.
class PoseAnchors : public Component {
 public:
  struct Limb {
    Ref<SpringJoint2D> spring;
    Ref<GameObject> node;
    Vec2 rest;  // the spring's connected anchor with the node at zero
    Vec2 last;
  };
  std::vector<Limb> limbs;

  void add(SpringJoint2D& spring, GameObject& node);
  void fixedUpdate() override;
  const char* typeName() const override { return "PoseAnchors"; }
};

}  // namespace bk
