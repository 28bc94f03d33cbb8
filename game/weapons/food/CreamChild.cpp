/*
 * Decides when one scoop leaves the cone. Hard knocks add up in ColliderN, and the scoop goes once
 * it has enough of them and the scoop above has raised isCollider. Scoops are thus linked from top
 * to bottom, each reading the flag of its upper neighbour.
 */
#include "game/weapons/food/CreamChild.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void CreamChild::awake() { NumberCollider = 4; }

void CreamChild::onEnable() { isCollider = false; }

// Clears only the knock count. isCollider must outlast the disabling, because the scoop below
// reads it after this one is gone.
void CreamChild::onDisable() { ColliderN = 0; }

void CreamChild::onCollisionEnter(const Contact& c) {
  GameObject* o = c.other;
  Rigidbody2D* cone = rigiParent.get();
  if (!o || !cone || !(o->compareTag(Ulit::BodyA) || o->compareTag(Ulit::BodyN))) return;
  // Turning either way counts, but exactly 200 does not.
  if (std::fabs(cone->angularVelocity()) <= kHardTurn) return;
  ++ColliderN;
  // Knocks keep counting while the scoop above is still on. A scoop that already has 6 then leaves
  // on its next hard knock, not after four new ones.
  if (ColliderN < NumberCollider) return;
  CreamChild* above = CreamCsshild.get();
  if (!((above && above->isCollider) || isAccecpt)) return;
  isCollider = true;
  NumberId();
  gameObject().setActive(false);
}

void CreamChild::onTriggerEnter(const Contact& c) {
  if (c.other && c.other->compareTag(Ulit::CharacAni) && HpBodyCTL::takeDame) HpBodyCTL::takeDame(0.1f);
}

void CreamChild::NumberId() {
  if (SoundManager::Ins) SoundManager::Ins->MouseKick_Three(1);
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(1);
  CreateFix* f = CreateFix::Ins;
  if (!f) return;
  Vec3 p = transform().position();
  switch (IDMax) {
    case 0: f->CreateChildCream_One(p.x, p.y, p.z); break;
    case 1: f->CreateChildCream_Two(p.x, p.y, p.z); break;
    case 2: f->CreateChildCream_Three(p.x, p.y, p.z); break;
    default: break;
  }
}

bool CreamChild::snapshot(nlohmann::json& out) const {
  out["name"] = gameObject().name();
  out["ColliderN"] = ColliderN;
  out["isCollider"] = isCollider;
  out["IDMax"] = IDMax;
  return true;
}

}  // namespace bk
