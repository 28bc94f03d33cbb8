#pragma once
#include "engine/core/Vec2.hpp"

namespace bk {

class GameObject;
class Component;

// What a collision or trigger hook learns about the other side. `otherCollider` and `collider`
// are the physics module's collider components (as plain components here, since the core does
// not know the physics types).
struct Contact {
  GameObject* other = nullptr;
  Component* otherCollider = nullptr;
  Component* collider = nullptr;  // this side's collider
  Vec2 point;                     // first contact point, world
  Vec2 normal;                    // from this side towards the other
  Vec2 relativeVelocity;          // other's velocity minus ours, before the step
};

// A pointer event on an object's collider.
struct PointerEvent {
  Vec2 screen;  // pixels, origin top left
  Vec2 world;   // world position at depth 0
};

}  // namespace bk
