/*
 * Moves the ball towards a random target near it and picks a new one on arrival or when one of
 * four short rays meets an obstacle. Touching a body part sets isCheck, after which update() also
 * calls ThemMayGiay() every frame until the shock time is used up and the ball is despawned. The
 * aura's endless tweens start in onEnable() and are undone in onDisable(), so a reused ball starts
 * from the same look.
 */
#include "game/weapons/electric/CauSam.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void CauSam::awake() {
  isCheck = false;
  timeSpeed = startTime;
  // The aura's resting scale has to be read before onEnable() starts the pulse; onDisable()
  // restores it.
  if (GameObject* aura = ChildDien.get()) StarScale = aura->transform().localScale();
  DamageData = DataDamage::Load(index_Level);
}

void CauSam::onEnable() {
  if (GameObject* ball = ChildBall.get()) ball->setActive(true);
  if (GameObject* aura = ChildDien.get()) {
    TweenManager& tw = gameObject().scene().runtime().tweens();
    Transform& t = aura->transform();
    // With the default values the aura grows by 0.35 in x and y over 0.4 s and shrinks back over
    // the next 0.4 s, while the turn restarts from its beginning every 0.4 s. A loop count of -1
    // never ends, so onDisable() has to kill both tweens.
    tw.scale(t, t.localScale() + posScale, TimeScale).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    tw.rotateLocal(t, {0, 0, kAuraTurn}, TimeScale).setEase(Ease::Linear).setLoops(-1, LoopType::Restart);
  }
  PosStart = GetRanDom();
}

void CauSam::onDisable() {
  // Zeroed so that the next use of the ball gets its full shock time.
  TimeDelay = 0;
  isCheck = false;
  if (GameObject* aura = ChildDien.get()) {
    // The tweens are killed before the scale and angle are reset, otherwise they would go on
    // changing both.
    gameObject().scene().runtime().tweens().kill(&aura->transform());
    aura->transform().setLocalScale(StarScale);
    aura->transform().setLocalEulerAngles({0, 0, 0});
  }
  AddNODienDat();
}

Vec2 CauSam::GetRanDom() const {
  Vec3 p = transform().position();
  return {Random::range(p.x - kReach, p.x + kReach), Random::range(p.y - kReach, p.y + kReach)};
}
// The four variants are named after the side that is blocked and choose from the opposite half.
// With a wall to the right of a ball at x = 2, the target's x lies between -1 and 2.
Vec2 CauSam::GetRanDomRight() const {
  Vec3 p = transform().position();
  return {Random::range(p.x - kReach, p.x), Random::range(p.y - kReach, p.y + kReach)};
}
Vec2 CauSam::GetRanDomLeft() const {
  Vec3 p = transform().position();
  return {Random::range(p.x, p.x + kReach), Random::range(p.y - kReach, p.y + kReach)};
}
Vec2 CauSam::GetRanDomUp() const {
  Vec3 p = transform().position();
  return {Random::range(p.x - kReach, p.x + kReach), Random::range(p.y - kReach, p.y)};
}
Vec2 CauSam::GetRanDomDow() const {
  Vec3 p = transform().position();
  return {Random::range(p.x - kReach, p.x + kReach), Random::range(p.y, p.y + kReach)};
}

void CauSam::update() {
  Transform& t = transform();
  Vec3 p = t.position();
  t.setPosition(Mathf::moveTowards(p, Vec3{PosStart.x, PosStart.y, 0}, speed * Time::deltaTime()));
  p = t.position();
  if (Vec2::distance(p.xy(), PosStart) < kArrived) {
    if (timeSpeed >= 0) {
      timeSpeed = startTime;
      PosStart = GetRanDom();
    } else {
      timeSpeed -= Time::deltaTime();
    }
  }
  // The rays start from the position just moved to. Each hit overwrites the target, so in a corner
  // the last one in the order right, left, up, down decides: with a wall to the right and floor
  // below, the target is simply above the ball.
  if (PhysicsWorld* world = PhysicsWorld::current()) {
    Vec2 o = p.xy();
    HitX = world->raycast(o, {1, 0}, kProbe, layer);
    HitXa = world->raycast(o, {-1, 0}, kProbe, layer);
    HitY = world->raycast(o, {0, 1}, kProbe, layer);
    HitYa = world->raycast(o, {0, -1}, kProbe, layer);
    if (HitX) PosStart = GetRanDomRight();
    if (HitXa) PosStart = GetRanDomLeft();
    if (HitY) PosStart = GetRanDomUp();
    if (HitYa) PosStart = GetRanDomDow();
  }
  if (isCheck) ThemMayGiay();
}

void CauSam::onTriggerEnter(const Contact& c) {
  if (!c.other || !(c.other->tag() == Ulit::BodyN || c.other->tag() == Ulit::BodyA)) return;
  // A further touch during the shock does not lengthen it, as TimeDelay is left alone.
  isCheck = true;
  if (GameObject* ball = ChildBall.get()) ball->setActive(false);
}

// Damage is dealt on each frame of the shock, so at 60 frames a second the 2 s give about 120
// hits. The frame that reaches the limit deals none: it sends the end signal and despawns the
// ball.
void CauSam::ThemMayGiay() {
  TimeDelay += Time::deltaTime();
  if (TimeDelay < kShockSeconds) {
    if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(25);
    AddDienDat();
    if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
    return;
  }
  isCheck = false;
  AddNODienDat();
  gameObject().scene().runtime().pool().despawn(&gameObject());
}

void CauSam::AddDienDat() { Ulit::ListChaRandom.fire(); }

void CauSam::AddNODienDat() { Ulit::ListNoHit.fire(); }

bool CauSam::snapshot(nlohmann::json& out) const {
  out["phase"] = isCheck ? "shocking" : "wandering";
  out["TimeDelay"] = TimeDelay;
  out["target"] = {PosStart.x, PosStart.y};
  return true;
}

}  // namespace bk
