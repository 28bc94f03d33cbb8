#include "game/weapons/blades/LongBow.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateFix.hpp"
#include "game/weapons/blades/ArrowBow.hpp"

namespace bk {

namespace {
// Each half runs from its tip (fixed) to the nock; the string frames are scaled so that the
// nock's y of -4 and 4 lands on the bow's axis.
constexpr Vec3 kTipOne{0, -8, 0}, kTipTwo{0, 8, 0};
}  // namespace

void LongBow::onEnable() {
  GameObject* holder = ObjGun.get();
  if (!objArrow && holder && CreateFix::Ins) {
    if (GameObject* a = CreateFix::Ins->CreateArrowBow()) {
      a->transform().setParent(&holder->transform(), false);
      objArrow = a;
    }
  }
  if (GameObject* a = objArrow.get()) {
    // z stays 1: a flat scale would leave the arrow's matrix without an inverse.
    a->transform().setLocalScale({1.2f, 1.2f, 1});
    a->transform().setLocalPose({0, 0, 0}, {0, 0, 0});
  }
  if (holder) holder->transform().setLocalPosition({kRestX, 0, 0});
  for (LineRenderer* l : {Line_One.get(), Line_Two.get()})
    if (l) l->setPositionCount(2);
  if (LineRenderer* l = Line_One.get()) l->setPosition(0, kTipOne);
  if (LineRenderer* l = Line_Two.get()) l->setPosition(0, kTipTwo);
}

void LongBow::start() {
  WeaponCTL::start();
  if (GameObject* holder = ObjGun.get()) Max = holder->transform().localPosition().xy();
}

void LongBow::onDisable() {
  // The arrow stays under the bow while it waits in the pool; the pool unparents it when it hands
  // it out again, and moving it out of a hierarchy that is switching off would be no safer.
  if (GameObject* a = objArrow.get())
    if (a->activeSelf()) gameObject().scene().runtime().pool().despawn(a);
  objArrow.reset();
}

void LongBow::update() {
  WeaponCTL::update();
  Vec3 one{Distance * 0.5f, -4, 0}, two{Distance * 0.5f, 4, 0};
  if (one.x > kNockLimit) one.x = two.x = kNockMax;
  if (LineRenderer* l = Line_One.get()) l->setPosition(1, one);
  if (LineRenderer* l = Line_Two.get()) l->setPosition(1, two);
  GameObject* a = objArrow.get();
  if (!Input::pointerUp() || Distance < kMinDraw || !a) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionArrow(1);
  Vec3 back = ObjGun ? ObjGun->transform().right() : transform().right();
  a->transform().setParent(nullptr, true);
  auto* arrow = a->getComponent<ArrowBow>();
  Rigidbody2D* rb = arrow ? arrow->rigi.get() : a->getComponent<Rigidbody2D>();
  if (rb) rb->setBodyType(BodyType::Dynamic);
  if (arrow) arrow->BulletBan = false;
  if (rb) rb->setVelocity(back.xy() * -Speed);
  objArrow.reset();
}

void LongBow::ActionWeapon() {
  CaculaterDistacne();
  CaculaterMouse();
  RotationAction();
  Arrow();
}

void LongBow::Arrow() {
  GameObject* holder = ObjGun.get();
  if (!holder) return;
  Transform& t = holder->transform();
  if (Distance > 1) t.setLocalPosition({Distance / 6.f + Max.x, 0, 0});
  t.setLocalPosition({std::clamp(t.localPosition().x, kRestX, kFullX), 0, 0});
}

bool LongBow::snapshot(nlohmann::json& out) const {
  WeaponCTL::snapshot(out);
  out["Distance"] = Distance;
  out["loaded"] = static_cast<bool>(objArrow.get());
  out["draw"] = ObjGun ? ObjGun->transform().localPosition().x : 0.f;
  return true;
}

}  // namespace bk
