/*
 * Drives a throwable from waiting through aiming to thrown; check stays true until release()
 * clears it, and onEnable() sets it again. An aiming frame runs ActionMouse(), CaCulaterAngle()
 * and placeDots() in that order, because the impulse is measured from PosTrans and the dots are
 * laid out from the impulse. release() pushes the body with the same Caculater, so the throw
 * matches the last dots shown. A lifted finger and an opening panel both end in release().
 */
#include "game/weapons/throw/BallMouseTest.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Tilt.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"

namespace bk {

namespace {
nlohmann::json xy(Vec3 v) { return {{"x", v.x}, {"y", v.y}}; }
}  // namespace

void BallMouseTest::awake() { rigi = gameObject().getComponent<Rigidbody2D>(); }

void BallMouseTest::onEnable() {
  // A pooled object comes back as a fresh one: no impulse, smoothing or forced throw of its
  // previous use carries over into a throw a panel may force before the first aiming frame.
  Caculater = {};
  posVelocity = {};
  isNoClick = false;
  StartMouse();
  Hide();
  if (GameObject* s = spriteBall.get()) s->setActive(false);
  check = true;
  ActionOnEnable();
}

void BallMouseTest::start() { PerpareDots(); }

void BallMouseTest::ActionOnEnable() {
  if (Tilt* t = tilt.get()) t->isTilt = false;
}

void BallMouseTest::ActionUp() {
  if (Tilt* t = tilt.get()) t->isTilt = true;
}

void BallMouseTest::StartMouse() {
  Rigidbody2D* rb = rigi.get();
  if (!rb) return;
  rb->setVelocity({});
  // With no angular drag, the torque that spin() adds each frame keeps building up speed after the
  // throw.
  rb->setAngularDrag(0);
  rb->setBodyType(BodyType::Kinematic);
}

void BallMouseTest::EndMouse() {
  Rigidbody2D* rb = rigi.get();
  if (!rb) return;
  // The body turns dynamic before the push, since a kinematic one does not respond to impulses.
  rb->setBodyType(BodyType::Dynamic);
  rb->addImpulse(Caculater.xy());
}

void BallMouseTest::Show() {
  if (GameObject* d = dotsParent.get(); d && !d->activeSelf()) d->setActive(true);
}

void BallMouseTest::Hide() {
  if (GameObject* d = dotsParent.get(); d && d->activeSelf()) d->setActive(false);
}

bool BallMouseTest::dotsShown() const {
  GameObject* d = dotsParent.get();
  return d && d->activeSelf();
}

void BallMouseTest::PerpareDots() {
  GameObject* parent = dotsParent.get();
  // A filled list means the row is already built, so a second call adds no dots.
  if (!parent || !dotsList.empty() || dotPerfab.empty()) return;
  Scene& scene = gameObject().scene();
  dotsList.reserve(static_cast<size_t>(dotsNumber > 0 ? dotsNumber : 0));
  for (int i = 0; i < dotsNumber; ++i) {
    GameObject* dot = TemplateCatalog::build(dotPerfab, scene);
    if (!dot) return;  // the catalogue named what is missing
    dot->transform().setParent(&parent->transform(), false);
    // Farther dots are smaller: the eye reads the row as a flight into the distance.
    float k = 1.f - 0.5f * static_cast<float>(i) / static_cast<float>(dotsNumber > 1 ? dotsNumber - 1 : 1);
    // With 10 dots the first has scale 1, the fifth about 0.78 and the last 0.5; a single dot
    // divides by 1 and stays full size.
    dot->transform().setLocalScale({k, k, 1});
    dot->setActive(true);
    dotsList.emplace_back(dot);
  }
}

bool BallMouseTest::panelHolds() { return MainUi::Ins && MainUi::Ins->IsClick; }

bool BallMouseTest::aimingFrame() const {
  return Input::pointerHeld() && check && !Input::pointerOverUi() && !panelHolds();
}

Vec3 BallMouseTest::direction(Vec3 from, Vec3 to) {
  Vec3 d = to - from;
  float l = d.length();
  // The length test also keeps a zero drag from dividing by zero.
  return l > kNoDirection ? d / l : Vec3{};
}

void BallMouseTest::plainImpulse(Vec3 from) {
  // The distance is flat. At equal depth, a drag of (3, 4) with ForceAdd 2 has Distance 5 and
  // direction (0.6, 0.8), giving an impulse of (6, 8). A depth difference shortens the x and y of
  // the direction and so weakens the throw.
  Distance = Vec2::distance(from.xy(), DragEndPos.xy());
  Vec3 d = direction(from, DragEndPos);
  _Velocity = d.xy();
  Caculater = Vec3{d.x, d.y, 0} * (Distance * ForceAdd);
}

void BallMouseTest::CaCulaterAngle() {
  if (!onTypeDiffent) {
    plainImpulse(PosTrans);
    return;
  }
  Distance = Vec2::distance(PosTrans.xy(), DragEndPos.xy());
  Vec3 d = direction(PosTrans, DragEndPos);
  _Velocity = d.xy();
  // Beyond MaxDistance a longer drag adds no force: with a maximum of 6, a drag of 9 counts as 6
  // and gives the full PowerNumber, while a drag of 3 gives half.
  if (Distance > MaxDistance) Distance = MaxDistance;
  // The direction eases in by the share Speed per aiming frame. At 0.25 and a steady drag its
  // length grows 0.25, 0.44, 0.58, so a quick flick throws more weakly than a held aim.
  posVelocity += (Vec3{d.x, d.y, 0} - posVelocity) * Mathf::clamp01(Speed);
  float f = MaxDistance > 0 ? Distance / MaxDistance * PowerNumber : 0;
  Caculater = posVelocity * (f * ForceAdd);
}

void BallMouseTest::UpdateDots(Vec3 ballPos, Vec2 forceAppliped, float Gravity) {
  // A mass of zero or less would break the divisions below, so it counts as 1.
  float mass = Gravity > 0 ? Gravity : 1;
  PhysicsWorld* world = PhysicsWorld::current();
  float g = world ? world->gravity().length() : 9.81f;
  for (size_t i = 0; i < dotsList.size(); ++i) {
    GameObject* dot = dotsList[i].get();
    if (!dot) continue;
    // Counting from i + 1 keeps the first dot off the object itself.
    timeStamp = dotSpacing * static_cast<float>(i + 1);
    // Impulse over mass is the launch speed, and gravity is taken as pointing straight down. For
    // impulse (4, 8), mass 2, g 9.81 and t 0.08, the dot lies 0.16 to the right and 0.32 - 0.03 =
    // 0.29 up.
    posTrajectory = {ballPos.x + forceAppliped.x * timeStamp / mass,
                     ballPos.y + forceAppliped.y * timeStamp / mass - 0.5f * g * timeStamp * timeStamp};
    dot->transform().setPosition({posTrajectory.x, posTrajectory.y, 0});
  }
}

void BallMouseTest::placeDots() {
  Rigidbody2D* rb = rigi.get();
  UpdateDots(PosTrans, Caculater.xy(), rb ? rb->mass() : 1);
}

void BallMouseTest::update() {
  DragEndPos = Input::pointerWorld();
  if (aimingFrame()) {
    isNoClick = false;
    Show();
    ActionMouse();
    CaCulaterAngle();
    placeDots();
  }
  // No aiming frame is required first: Caculater is then still zero from onEnable() and the object
  // simply drops.
  if (Input::pointerUp() && check && !panelHolds()) release(true);
  // After a release just above, check is already false and this does nothing, so one frame cannot
  // throw twice.
  releaseForPanel(true);
  spin();
}

void BallMouseTest::release(bool whoosh) {
  Hide();
  EndMouse();
  if (GameObject* s = spriteBall.get()) s->setActive(true);
  check = false;
  // Called last, so an override finds the body already pushed and check cleared.
  ActionUp();
  if (whoosh && SoundManager::Ins) SoundManager::Ins->ActionWeaponBay(1);
}

void BallMouseTest::releaseForPanel(bool whoosh) {
  // Only an object that has not been thrown yet: one already in flight keeps its flight.
  if (!panelHolds() || isNoClick || !check) return;
  release(whoosh);
  isNoClick = true;
}

void BallMouseTest::spin() {
  if (check) return;
  if (Rigidbody2D* rb = rigi.get()) rb->addTorque(kSpinTorque);
}

bool BallMouseTest::snapshot(nlohmann::json& out) const {
  out["state"] = check ? (dotsShown() ? "aiming" : "waiting") : "thrown";
  out["check"] = check;
  out["isNoClick"] = isNoClick;
  out["Distance"] = Distance;
  out["Caculater"] = xy(Caculater);
  out["PosTrans"] = xy(PosTrans);
  out["dots"] = dotsList.size();
  if (!dotsList.empty())
    if (GameObject* last = dotsList.back().get()) out["lastDot"] = xy(last->transform().position());
  return true;
}

}  // namespace bk
