/*
 * Runs a harpoon shot as a small state machine driven by the held pointer. onEnable aims the
 * launcher, puts the head home and builds a two-point rope; update then redraws the rope and calls
 * Drag(). Drag() flies the head and probes ahead until probe() sets check for a hooked part or
 * isCheck for a miss, and either one makes reelTo() bring the head back. PosStart holds the hooked
 * part, which is moved onto the head while the pointer is held.
 */
#include "game/weapons/blades/TestWeponCTL.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/character/Body.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/MousePos.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void TestWeponCTL::awake() {
  line = gameObject().getComponent<LineRenderer>();
  if (GameObject* h = head()) {
    rigi = h->getComponent<Rigidbody2D>();
    // Taken before the first shot moves the head, because onEnable and onDisable both put it back
    // here.
    headHome_ = h->transform().localPosition();
  }
  DamageData = DataDamage::Load(index_Level);
}

GameObject* TestWeponCTL::head() const {
  // Once rigi is known it names the head directly; the search for the first child with a rigid
  // body serves awake(), before rigi is set.
  if (Rigidbody2D* rb = rigi.get()) return &rb->gameObject();
  for (Transform* c : transform().children())
    if (c->gameObject().getComponent<Rigidbody2D>()) return &c->gameObject();
  return nullptr;
}

void TestWeponCTL::onEnable() {
  check = false;
  isCheck = false;
  hookedOnce_ = false;
  PosStart.reset();
  showTrail(false);
  // Aimed first, so the head's starting point is the loaded tip of the turned launcher.
  CaculaterMouse();
  RotationAction();
  GameObject* h = head();
  if (h) h->transform().setLocalPosition(headHome_);
  originalHand = h ? h->transform().position().xy() : transform().position().xy();
  lastProbe_ = originalHand;
  // The rope begins with the head's starting point and ends with the launcher's position. The
  // second one is only a placeholder on screen, since PutHandToLastPoint() moves the last drawn
  // point to the head.
  linePoint.clear();
  AddPointToLine(originalHand);
  AddPointToLine(transform().position().xy());
  if (SoundManager::Ins) SoundManager::Ins->HarpoonStart();
}

void TestWeponCTL::onDisable() {
  if (Rigidbody2D* rb = rigi.get()) rb->setVelocity({});
  isCheck = false;
  check = false;
  PosStart.reset();
  linePoint.clear();
  if (LineRenderer* l = line.get()) l->setPositionCount(0);
  if (GameObject* h = head()) {
    // The motion is stopped before the head is put home, or a running reel could pull it away
    // again.
    gameObject().scene().runtime().tweens().kill(&h->transform());
    h->transform().setLocalPosition(headHome_);
  }
}

void TestWeponCTL::AddPointToLine(Vec2 point) { linePoint.push_back(point); }

void TestWeponCTL::CaculaterMouse() {
  Vec3 pointer = Input::pointerWorld();
  Vec3 torso = Body::Ins ? Body::Ins->transform().position() : transform().position();
  Diff = torso - Vec3{pointer.x, pointer.y, 0};
  transform().setRight({Diff.x, Diff.y, 0});
}

void TestWeponCTL::RotationAction() {
  // With the pointer on the torso there is no direction to take an angle from, so the rotation
  // stays as it is.
  if (Diff.xy().sqrLength() < 1e-10f) return;
  // A Diff of (3, 3) gives 45 degrees, and (-2, 0) gives 180.
  transform().setEulerAngles({0, 0, Mathf::atan2Deg(Diff.y, Diff.x)});
}

void TestWeponCTL::UpdateLinePoint() {
  LineRenderer* l = line.get();
  if (!l) return;
  int n = static_cast<int>(linePoint.size());
  if (l->positionCount() != n) l->setPositionCount(n);
  for (int i = 0; i < n; ++i) l->setPosition(i, {linePoint[i].x, linePoint[i].y, 0});
}

void TestWeponCTL::PutHandToLastPoint() {
  LineRenderer* l = line.get();
  GameObject* h = head();
  if (!l || !h || l->positionCount() == 0) return;
  Vec3 p = h->transform().position();
  // Only the drawn point changes, not linePoint, so this has to follow UpdateLinePoint(), which
  // writes the stored points over it each frame.
  l->setPosition(l->positionCount() - 1, {p.x, p.y, 0});
}

void TestWeponCTL::update() {
  UpdateLinePoint();
  PutHandToLastPoint();
  Drag();
}

void TestWeponCTL::showTrail(bool on) {
  for (Ref<GameObject>* r : {&PosA, &PosB})
    if (GameObject* g = r->get()) g->setActive(on);
}

void TestWeponCTL::reelTo(Vec2 where) {
  GameObject* h = head();
  if (!h) return;
  if (Rigidbody2D* rb = rigi.get()) rb->setVelocity({});
  TweenManager& tw = gameObject().scene().runtime().tweens();
  // Each held frame asks again; the newest motion replaces the last.
  tw.kill(&h->transform());
  tw.move(h->transform(), {where.x, where.y, h->transform().position().z}, kReelSeconds);
}

void TestWeponCTL::Drag() {
  // Only check is cleared here. PosStart stays set, and as isCheck is still false, pressing again
  // in the same shot sends the head out once more.
  if (Input::pointerUp()) check = false;  // the hooked part is let go
  if (!Input::pointerHeld() || (MainUi::Ins && MainUi::Ins->IsClick)) return;
  GameObject* h = head();
  if (check) {
    showTrail(false);
    if (GameObject* part = PosStart.get()) {
      // The part takes the head's present position, so it follows the reel without a motion of its
      // own.
      if (h) part->transform().setPosition(h->transform().position());
      // Held on the rope, it gathers no speed to fly off with when it is let go.
      if (auto* rb = part->getComponent<Rigidbody2D>()) rb->setVelocity({});
    }
    reelTo(originalHand);
    if (MousePos::Ins) MousePos::Ins->StatusIdle();
  } else if (!isCheck) {
    // The launcher's right axis points at the torso, so the head flies along the aim. At 60 frames
    // a second a speed of 70 is about 1.17 units a frame.
    if (Rigidbody2D* rb = rigi.get()) rb->setVelocity(transform().right().xy() * kHeadSpeed);
    showTrail(true);
    probe();
  }
  // Tested on its own and not as an else, so a miss that probe() has just found starts the reel in
  // the same frame.
  if (isCheck) {
    showTrail(false);
    reelTo(originalHand);
  }
}

void TestWeponCTL::probe() {
  GameObject* h = head();
  PhysicsWorld* world = PhysicsWorld::current();
  if (!h || !world) return;
  // The head covers more than a unit per frame: the probe sweeps from where it last looked, so
  // it cannot step over a hand.
  Vec2 now = h->transform().position().xy();
  RaycastHit2D hit = world->linecast(lastProbe_, now, probeMask);
  // Moved on even when nothing was found, so each sweep begins where the previous one ended and
  // leaves no gap.
  lastProbe_ = now;
  GameObject* found = hit.collider ? &hit.collider->gameObject() : nullptr;
  if (!found) return;
  if (found->tag() == Ulit::BodyA || found->tag() == Ulit::BodyN) {
    PosStart = found;
    check = true;
    // A later hook in the same shot still grabs the part, but skips the cry and the damage.
    if (hookedOnce_) return;
    hookedOnce_ = true;
    if (HpBodyCTL::Ins) HpBodyCTL::Ins->DelayTimes(1);
    if (SoundManager::Ins) SoundManager::Ins->ActionLanh_Chars();
    if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
    return;
  }
  // Whatever else the sweep met ends the shot: isCheck stays set until the harpoon is disabled or
  // enabled again, so the head no longer flies.
  PosStart.reset();
  check = false;
  isCheck = true;
  // Touching the character outside its tagged parts still counts as a miss, but costs a token 0.1.
  if (found->tag() == Ulit::CharacAni && HpBodyCTL::takeDame) HpBodyCTL::takeDame(0.1f);
}

bool TestWeponCTL::snapshot(nlohmann::json& out) const {
  out["state"] = check ? "reeling" : isCheck ? "missed" : "flying";
  GameObject* p = PosStart.get();
  out["hooked"] = p ? nlohmann::json(p->name()) : nlohmann::json(nullptr);
  out["ropePoints"] = linePoint.size();
  return true;
}

}  // namespace bk
