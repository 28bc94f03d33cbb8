/*
 * Flies a rocket along a line fixed when it is enabled, and ends the flight in a blast or in the
 * pool. onEnable samples the target once, update turns that offset into velocity and rotation, and
 * a contact with one of four tags leads to ActionBomb. From then on exploded_ holds back both
 * update and further contacts until the delayed despawn.
 */
#include "game/weapons/explosives/RockerCtl.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Body.hpp"
#include "game/feedback/CameraShake.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void RockerCtl::awake() {
  DamageData = DataDamage::Load(index_Level);
  if (!rb2d) rb2d = gameObject().getComponent<Rigidbody2D>();
}

void RockerCtl::onEnable() {
  isKinhVo = true;
  exploded_ = false;
  Vec3 target = Body::Ins ? Body::Ins->transform().position() : Vec3{};
  // Measured from the current position, so the rocket must be placed before it is enabled. The
  // length is kept on purpose of speed: at Speed 1.2 an offset of 10 flies at 12 units per second
  // and covers it in about 0.83 s, as does any other distance. Without a Body the target is the
  // origin.
  Dirrect = (target - transform().position()).xy();
}

void RockerCtl::update() {
  Rigidbody2D* rb = rb2d.get();
  if (exploded_) return;
  // At zero rotation the rocket points up: a direction of (0, 1) gives 90 - 90 = 0, and (1, 0)
  // gives -90. A zero offset has no angle, so the rotation is left alone.
  if (Dirrect.sqrLength() > 0) transform().setEulerAngles({0, 0, Mathf::atan2Deg(Dirrect.y, Dirrect.x) - 90});
  if (rb) rb->setVelocity(Dirrect * Speed);
  // Nothing out there stops it: a rocket aimed at the sky comes back instead of flying on.
  Vec3 p = transform().position();
  // Squares are compared to spare a root: at (60, 60) the sum is 7200, above 6400, so the rocket
  // is returned although neither coordinate passes 80.
  if (p.x * p.x + p.y * p.y > kFieldRadius * kFieldRadius) gameObject().scene().runtime().pool().despawn(&gameObject());
}

void RockerCtl::onCollisionEnter(const Contact& c) {
  if (!c.other || exploded_) return;
  const std::string& tag = c.other->tag();
  if (tag != Ulit::DiffenGround && tag != Ulit::Ground && tag != Ulit::BodyA && tag != Ulit::BodyN) return;
  if (SoundManager::Ins) SoundManager::Ins->BoomStatus(1);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFRocket(transform());
  ActionBomb();
}

void RockerCtl::ActionBomb() {
  // One rocket, one blast: the contacts of the 0.1 s it stays would blow it up again and again.
  exploded_ = true;
  // update no longer sets the velocity once exploded_ is on, so the old one has to be cleared here
  // or the rocket would drift on.
  if (Rigidbody2D* rb = rb2d.get()) rb->setVelocity({});
  if (CameraShake::Ins) CameraShake::Ins->ShakeBoomClum(0.05f, 0.8f);
  Vec3 at = transform().position();
  blast_.Explode(at, radio, Force, DamageData.damage, RadialBlast::Parts::Hurt, [&](const RadialBlast::Hit& h) {
    // The glass cracks with the first collider found, so a blast that finds none leaves the screen
    // whole.
    if (h.index == 0 && isKinhVo) {
      RadialBlast::brokenScreen(at);
      isKinhVo = false;
    }
  });
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
  RadialBlast::unmute();
  AchievmentS();
  ActionDestroy();
}

void RockerCtl::ActionDestroy() {
  GameObject& g = gameObject();
  if (g.activeSelf()) g.scene().runtime().pool().despawn(&g, kReturnAfter);
}

bool RockerCtl::snapshot(nlohmann::json& out) const {
  out["Dirrect"] = {{"x", Dirrect.x}, {"y", Dirrect.y}};
  out["Speed"] = Speed;
  out["exploded"] = exploded_;
  return true;
}

}  // namespace bk
