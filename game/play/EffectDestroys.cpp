/*
 * Returns a marked effect to its pool when the shared list fires, detaching it first.
 */
#include "game/play/EffectDestroys.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void EffectDestroys::awake() {
  Ulit::listEffectDestroys.add(this, [this] { EffectDisable(); });
}

// The registered callback captures this, so it must leave the list before the component dies.
void EffectDestroys::onDestroy() { Ulit::listEffectDestroys.remove(this); }

void EffectDestroys::EffectDisable() {
  GameObject& g = gameObject();
  if (g.transform().parent()) g.transform().setParent(nullptr);
  if (g.activeSelf()) g.scene().runtime().pool().despawn(&g);
}

}  // namespace bk
