/*
 * Applies one circular blast to the physics world and holds the follow-ups that explosives share.
 * explode collects the colliders into hits_, then takes them one by one: push, the caller's own
 * work, and for a body part the voice, damage, blood and reaction. The flag isCheck on HpBodyCTL
 * is shared with the rest of the game, so a blast that turned it off turns it on again before
 * returning.
 */
#include "game/weapons/explosives/RadialBlast.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/CollisionParen.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

namespace {
constexpr int kAchievementGoal = 100;
}  // namespace

int RadialBlast::explode(Vec3 centre, float radio, float Force, float damage, Parts parts, Each each, void* ctx) {
  partsHit_ = 0;
  PhysicsWorld* world = PhysicsWorld::current();
  int n = world ? world->overlapCircleAll(centre.xy(), radio, hits_) : 0;
  if (!world) hits_.clear();
  for (int i = 0; i < n; ++i) {
    Collider2D* c = hits_[static_cast<size_t>(i)];
    GameObject& obj = c->gameObject();
    // With Force 450 a body 2 units to the right of the centre gets 900 to the right, while one
    // exactly at the centre gets nothing.
    auto* body = obj.getComponent<Rigidbody2D>();
    // A force for this one step, not an impulse: what it does depends on the body's mass.
    if (body) body->addForce((obj.transform().position() - centre).xy() * Force);
    if (each) each(ctx, Hit{c, &obj, body, i});
    // The caller's work has already run by now, so it also sees colliders that have no body or are
    // no body part.
    if (!body || parts == Parts::PushOnly || !obj.getComponent<CollisionParen>()) continue;
    ++partsHit_;
    if (parts == Parts::Hurt && HpBodyCTL::Ins) HpBodyCTL::Ins->isCheck = false;
    if (SoundManager::Ins) SoundManager::Ins->ActionBoomNoChars();
    // Called once per part: a blast that catches three parts deals its damage three times.
    HpBodyCTL::takeDame(damage);
    HpBodyCTL::bloodEff(obj.transform().position());
    impactExplosion(&obj);
  }
  // HurtKeepVoice did not touch the flag and leaves it as found; PushOnly did not either, yet
  // still switches it on.
  if (parts != Parts::HurtKeepVoice) unmute();
  return n;
}

bool RadialBlast::impactExplosion(GameObject* outHit) { return BodyDispatch::ImpactExplosion(outHit); }

void RadialBlast::AchievmentS(bool badge) {
  int n = SaveData::GetTypeAchievment_Four();
  if (n >= kAchievementGoal) return;  // done, or claimed (110)
  SaveData::SetTypeAchievment_Four(n + 1);
  if (badge && n + 1 == kAchievementGoal && MainUi::Ins)
    if (GameObject* tich = MainUi::Ins->ObjTich.get()) tich->setActive(true);
}

void RadialBlast::unmute() {
  if (HpBodyCTL::Ins) HpBodyCTL::Ins->isCheck = true;
}

void RadialBlast::brokenScreen(Vec3 at) {
  if (CreateEffect::Ins) CreateEffect::Ins->CFFKinhVo(at.x, at.y, at.z);
  if (SoundManager::Ins) SoundManager::Ins->ActionKinhVo();
}

}  // namespace bk
