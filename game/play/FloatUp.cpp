/*
 * Raises its object by speed times frame time: 0.1 s at 1.5 adds 0.15.
 */
#include "game/play/FloatUp.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace bk {

void FloatUp::update() {
  Vec3 p = transform().position();
  p.y += speed * Time::deltaTime();
  transform().setPosition(p);
}

}  // namespace bk
