/*
 * Each frame update() reads the pointer, probes upwards from the tip and, while the finger is
 * down, moves the baton and shocks the part it has grabbed. Three flags carry the state: isNoClick
 * while a part is held, Collider from the grab until its shock is finished, and isCheck once the
 * release has started the after-shock. ThemMayGiay() runs that last stage and clears the flags.
 */
#include "game/weapons/electric/ElectronBarton.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void ElectronBarton::awake() {
  if (Transform* first = transform().child(0)) look_ = &first->gameObject();
  DamageData = DataDamage::Load(index_Level);
}

void ElectronBarton::onEnable() {
  isCheck = false;
  lit(false);
}

void ElectronBarton::onDisable() {
  AddNODienDat();
  objHit.reset();
  isNoClick = false;
  isCheck = false;
  Collider = false;
  // Put away while it buzzed (a panel, the dispatcher's timer): its loops stop with it.
  sounds(0);
}

void ElectronBarton::lit(bool on) {
  for (Ref<GameObject>* r : {&look_, &imSprite})
    if (GameObject* g = r->get()) g->setActive(on);
}

void ElectronBarton::sounds(float x) {
  if (!SoundManager::Ins) return;
  SoundManager::Ins->ElectricBaton(x);
  SoundManager::Ins->Electricutes(x);
}

void ElectronBarton::update() {
  Vec3 w = Input::pointerWorld();
  Mouse = {w.x, w.y, 0};
  GameObject* tip = PosChild.get();
  Vec3 tipAt = tip ? tip->transform().position() : transform().position();
  PhysicsWorld* world = PhysicsWorld::current();
  // The probe uses the tip's position before this frame's move and passes no layer mask, so the
  // tags below decide what counts.
  hit = world ? world->raycast(tipAt.xy(), {0, 1}, kProbe) : RaycastHit2D{};
  const bool panel = MainUi::Ins && MainUi::Ins->IsClick;
  if (Input::pointerHeld() && !panel) {
    lit(true);
    Transform& t = transform();
    // Above the limit the baton covers a share of the gap: at 0.3 a distance of 10 shrinks to 7,
    // then 4.9. At or below it the baton jumps to the finger's x and stays at the limit, so a
    // finger at y = -9 leaves it at -7.5.
    if (Mouse.y > MaxCurrentY) t.setPosition(Vec3::lerp(t.position(), Mouse, Mathf::clamp01(Speed)));
    else t.setPosition({Mouse.x, MaxCurrentY, 0});
    if (GameObject* found = hit.collider ? &hit.collider->gameObject() : nullptr) {
      if (found->tag() == Ulit::BodyA || found->tag() == Ulit::BodyN) {
        isNoClick = true;
        Collider = true;
        objHit = found;
      } else if (found->tag() == Ulit::CharacAni && ChangeAni::Ins) {
        ChangeAni::Ins->ActionAtive();
      }
    }
    // Once grabbed, a part stays held even if the probe no longer finds it. The tip is read again
    // because the baton has moved since the probe, and the velocity is cleared so that physics
    // does not build up speed against the hold.
    if (isNoClick) {
      if (GameObject* part = objHit.get()) {
        Vec3 at = tip ? tip->transform().position() : t.position();
        part->transform().setPosition({at.x, at.y, part->transform().position().z});
        if (auto* rb = part->getComponent<Rigidbody2D>()) rb->setVelocity({});
      }
      sounds(1);
      AddDienDat();
      if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
      // Restarting the count on every held frame gives the after-shock its full length from the
      // moment the hold ends.
      TimeDelay = 0;
    }
  }
  if (Input::pointerUp()) {
    if (Collider) {
      isCheck = true;
      TimeDelay = 0;
    }
    isNoClick = false;
    lit(false);
  }
  // A panel opened during a hold drops the part at once and lets the after-shock run without
  // waiting for the finger to lift.
  if (panel) {
    isNoClick = false;
    lit(false);
    // Only a baton that grabbed a part has a shock to finish; a fresh one shocks nobody.
    if (Collider) ThemMayGiay();
  }
  if (isCheck) ThemMayGiay();
}

void ElectronBarton::ThemMayGiay() {
  TimeDelay += Time::deltaTime();
  if (TimeDelay < kAfterShock) {
    sounds(1);
    AddDienDat();
    if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
    return;
  }
  // Clearing both flags stops both callers in update(), so the silence and the end signal are not
  // repeated every frame.
  isCheck = false;
  Collider = false;
  sounds(0);
  AddNODienDat();
}

void ElectronBarton::AddDienDat() { Ulit::ListChaRandom.fire(); }

void ElectronBarton::AddNODienDat() { Ulit::ListNoHit.fire(); }

bool ElectronBarton::snapshot(nlohmann::json& out) const {
  // Holding is tested first, because a new grab during the after-shock leaves both flags set.
  out["phase"] = isNoClick ? "holding" : isCheck ? "afterShock" : "following";
  GameObject* p = objHit.get();
  out["objHit"] = p ? nlohmann::json(p->name()) : nlohmann::json(nullptr);
  out["TimeDelay"] = TimeDelay;
  out["lit"] = look_ && look_->activeSelf();
  return true;
}

}  // namespace bk
