#pragma once
#include <string>
#include <vector>

#include "engine/core/Ease.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class SkeletonAnimation;
class Transform;
struct Contact;

// What the weapon behaviours of several families do alike: follow the finger with a slow move,
// face the torso, push a body part, burn it, and the brush of the animated figure.
class WeaponKit {
 public:
  // The pointer in world coordinates, z = 0.
  static Vec3 Pointer();
  // Moves toward the pointer in `seconds`: all the way when the pointer is above `maxY`, else only
  // along x. The move issued in an earlier frame is replaced, so a drag keeps one tween running.
  static void Follow(Transform& t, Vec3 pointer, float maxY, float seconds, Ease ease = Ease::Default);
  static void FollowX(Transform& t, float x, float seconds, Ease ease = Ease::Default);
  // The art faces -x: rotation about the vertical axis 0 when right of the torso, else 180.
  static void FaceTorso(Transform& t);
  // Tagged as a body part ("Body" or "!Body").
  static bool IsBodyPart(const GameObject* g);
  // A force on the part's body for one physics step; nothing without a body.
  static void Push(GameObject* part, Vec2 force);
  // A burning effect from the effects spawner hung on the part at its local origin; none in the
  // app's test mode.
  static void Burn(GameObject* part);
  // Starts animation `index` of a controller's list (from its start, even if it is playing);
  // nothing for an index the list does not have.
  static void Play(SkeletonAnimation* s, const std::vector<std::string>& animations, int index, bool loop);
  // A trigger brushing the animated figure costs it 0.1.
  static void BrushAnimatedFigure(const Contact& c);
};

}  // namespace bk
