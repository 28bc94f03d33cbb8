#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace bk {

class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;

// What the dart, the arrow and the throwing star do alike: sticking in a body part so they ride
// on it, and the two ways a dart or an arrow leaves again (dropping off a part, lying on the
// ground), each ending in a one-second fade and the return to the pool.
class StickKit {
 public:
  // Still, a trigger, kinematic, set a little into `part` and made its child (keeping its world
  // pose), so it moves with the part and no longer pushes it.
  static void Stick(GameObject& self, Rigidbody2D* rb, Collider2D* col, GameObject* part);
  // The rest of a hit once the part has reacted: the record's damage, after (with `voice`) a second
  // without the generic hurt sound and the character's cry for blades and needles instead.
  static void Hurt(float damage, bool voice);
  // Still, a kinematic trigger where it lies.
  static void Ground(Rigidbody2D* rb, Collider2D* col);

  // After `wait` seconds: solid and dynamic again, then the fade, then back to the pool. Off a
  // part (fromPart) it is detached after the fade and made kinematic, and `stuck` cleared; off
  // the ground its sprite turns opaque white before the fade. The sequence belongs to `owner`.
  static Sequence Remove(Component& owner, Ref<Rigidbody2D> rb, Ref<Collider2D> col, Ref<SpriteRenderer> sprite,
                         bool& stuck, float wait, bool fromPart);

  // Every frame the sprite is white with alpha a, a starting at 1 and falling by the frame time.
  static constexpr float kFadeSeconds = 1.f;
  // How far a projectile is set into the part it sticks in.
  static constexpr float kEmbed = 0.2f;
};

}  // namespace bk
