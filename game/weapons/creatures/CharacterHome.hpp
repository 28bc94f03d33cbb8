#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class Rigidbody2D;

// Where the character stood when the scene was built: its root (ParentPL), its six parts
// (ChildPL: torso, head, hands, feet) and each part's position then (vector3Pos), with the
// bodies of the torso and the four limbs. The shark hides the character while it swallows a body
// model and puts it back at this pose afterwards. The parts are published to BodyPosition too, so
// the pieces of a body model start on them.
class CharacterHome : public Component {
 public:
  static inline Instance<CharacterHome> Ins;

  Ref<GameObject> ParentPL;
  std::vector<Ref<GameObject>> ChildPL;
  std::vector<Vec3> vector3Pos;
  Ref<Rigidbody2D> rigiBody2D, rigiHandLeft2D, rigiHandRight2D, rigiFootLeft2D, rigiFootRight2D;

  // Records the pose of the character the touch dispatcher knows (its body targets); done before
  // the first frame, while the character still stands where the scene built it.
  void Record();
  // Every part back on its recorded position with no rotation, the five bodies at rest.
  void PutBack();
  void Show(bool shown);

  void awake() override { Ins = this; }
  void start() override { Record(); }
  const char* typeName() const override { return "CharacterHome"; }
  // The parts by name with their recorded positions, and whether the character shows.
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
