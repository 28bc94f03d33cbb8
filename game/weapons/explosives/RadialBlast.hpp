#pragma once
#include <vector>

#include "engine/core/Vec3.hpp"

namespace bk {

class Collider2D;
class GameObject;
class Rigidbody2D;

// The blast every explosive shares: each collider within `radio` of the centre (the explosive's
// own included) is pushed away with a force of `Force` times its offset, so farther bodies fly
// harder, and every body part among them takes the weapon's damage, the character's explosion
// voice, a blood splash and its explosion reaction. What an explosive does before and after, and
// per collider, is its own: the per-collider work runs right after the push.
class RadialBlast {
 public:
  // Room for this many colliders is made up front, when the explosive is built.
  static constexpr int kExpectedHits = 96;
  RadialBlast() { hits_.reserve(kExpectedHits); }

  enum class Parts {
    Hurt,           // body parts take the damage; the hurt voice is muted for the blast
    HurtKeepVoice,  // the same, with the generic hurt voice left on (the penguin bomb)
    PushOnly,       // every body is pushed, nothing is hurt (the nuclear bomb)
  };
  // One collider of the blast, in the order the query returned them.
  struct Hit {
    Collider2D* collider;
    GameObject* object;  // the collider's own object
    Rigidbody2D* body;   // the rigid body on that object, or null: then it is not pushed or hurt
    int index;
  };

  // Runs the blast; `perCollider(const Hit&)` is called for every collider. Returns how many
  // colliders were found.
  template <class F>
  int Explode(Vec3 centre, float radio, float Force, float damage, Parts parts, F&& perCollider) {
    return explode(
        centre, radio, Force, damage, parts, [](void* f, const Hit& h) { (*static_cast<F*>(f))(h); },
        static_cast<void*>(&perCollider));
  }
  int Explode(Vec3 centre, float radio, float Force, float damage, Parts parts) {
    return explode(centre, radio, Force, damage, parts, nullptr, nullptr);
  }
  // Body parts the last blast hurt.
  int partsHit() const { return partsHit_; }

  // The body-part dispatch of an explosion: the part's controller reacts (burns, wounds).
  static bool impactExplosion(GameObject* outHit);
  // One more explosion toward the fourth achievement, up to 100; with `badge`, reaching 100
  // shows the achievement badge.
  static void AchievmentS(bool badge);
  // The hurt voice on again after a blast (every blast ends any muting, also one a weapon began).
  static void unmute();
  // The broken-screen glass at `at` and its sound.
  static void brokenScreen(Vec3 at);

 private:
  using Each = void (*)(void*, const Hit&);
  int explode(Vec3 centre, float radio, float Force, float damage, Parts parts, Each each, void* ctx);

  // Reused by every blast of this explosive, so a warm blast does not allocate.
  std::vector<Collider2D*> hits_;
  int partsHit_ = 0;
};

}  // namespace bk
