#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;

// The character as the scene built it: its root, its body parts and where each part stood when
// the scene started. What hides the character or puts it back in its starting pose (the nuclear
// blast, the recycle bin, the eating creature) goes through here; the scene records it once the
// character is built.
class CharacterHome {
 public:
  static inline Ref<GameObject> ParentPL;
  static inline std::vector<Ref<GameObject>> ChildPL;
  static inline std::vector<Vec3> vector3Pos;

  // Records `root` and every direct child of it that is a body part, with its position now.
  static void Record(GameObject& root);
  // Every part back at its recorded position with zero rotation, at rest.
  static void PutBack();
  // Shows or hides the whole character.
  static void Show(bool on);
  static bool Shown();
};

}  // namespace bk
