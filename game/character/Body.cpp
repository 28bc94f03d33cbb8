/*
 * Drives the torso: tilt read per frame becomes sideways speed in the physics step, hits turn into
 * wound pieces and marks, and eaten sausages swell the skin until a timed burst. The impact
 * methods first roll a chance, then pick an entry whose index also selects its offset, and skip it
 * when a slot it needs is taken. The burst is a sequence on this component that ends by hiding the
 * whole character; the next enable clears the sausage count and restores the skin size that awake
 * recorded.
 */
#include "game/character/Body.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/MainGame.hpp"
#include "game/services/API.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

// Offsets are looked up by the index of the chosen piece, so their order matters: impactPos[k]
// belongs to case k in Impact, and impactChem[i] to the slot and rotation with the same i in
// TypeCharChem.
void Body::fillLists() {
  impactPos = {{-0.67f, -0.87f}, {0.37f, -0.15f}, {-0.22f, -0.58f}, {0.9f, -0.88f}, {0, -0.15f}, {-0.7f, -1}};
  impactBullet = {{-0.82f, -0.78f}, {-0.17f, -0.98f}, {0.86f, -0.98f}, {-0.33f, -0.14f}, {-0.45f, 1.3f},
                  {0.32f, 0.82f},   {0.54f, -0.17f},  {0.53f, -1.41f}, {-0.79f, -1.45f}, {-0.8f, 0.47f}};
  impactExplosion = {{-0.15f, 1.1f}, {-0.23f, -0.1f}, {-0.26f, -1}, {0.88f, -0.5f}};
  impactChem = {{-0.48f, -1}, {0.73f, -0.76f}, {-0.28f, -0.14f}};
}

void Body::awake() {
  CollisionParen::awake();
  Ins = this;
  anXucXich.set(this, [this] { ActionAnXucXich(); });
  for (int i = 0; i < kCharacters; ++i)
    if (CoCharac[i].empty()) CoCharac[i] = skinSprite(i, "neck");
  // The skin's size is recorded once, before any swelling; both the swelling steps and the reset
  // are based on it.
  if (Transform* skin = gameObject().transform().child(0)) {
    skinScale_ = skin->localScale();
    if (Transform* inner = skin->child(1)) BodyThanDienSS = inner->gameObject().getComponent<SpriteRenderer>();
  }
}

void Body::resetSkinScale() {
  if (Transform* skin = gameObject().transform().child(0)) skin->setLocalScale(skinScale_);
}

// The count and the skin size are reset together, so a character shown again after a burst needs
// eight new sausages.
void Body::onEnable() {
  CollisionParen::onEnable();
  DemSoLanAN = 0;
  resetSkinScale();
  EventChangeSprite();
}

void Body::update() {
  // With moveSpeed 10, a tilt reading of 1 gives dx = 0.5, which fixedUpdate adds to the sideways
  // speed in every physics step.
  dx = moveSpeed * (Input::accelerationX() * 0.05f);
  if (!API::Instance) return;
  float limit = API::Instance->testGame ? 10.f : 23.f;
  Transform& t = gameObject().transform();
  Vec3 p = t.position();
  float x = std::clamp(p.x, -limit, limit);
  // Only a real correction moves the transform: every move teleports the body.
  if (x != p.x || p.z != 0) t.setPosition({x, p.y, 0});
}

void Body::fixedUpdate() {
  Rigidbody2D* rb = rigiTrans.get();
  if (!rb || dx == 0) return;
  Vec2 v = rb->velocity();
  rb->setVelocity({v.x + dx, v.y});
}

// The upper bound of the integer range is excluded, so the roll gives 0 to 8 and only 6, 7 and 8
// go on: about one hit in three.
void Body::Impact(GameObject* other) {
  numberRandom = Random::range(0, 9);
  if (numberRandom < 6 || !CreateFix::Ins || !other) return;
  int k = Random::range(0, static_cast<int>(CreateFix::Ins->impactBody.size()));
  struct Case {
    bool needOne, needTwo, needThree;
    Ref<GameObject> Body::*slot;
    Vec3 euler;
  };
  // Row k describes impactBody[k]: which slots must be empty, which slot takes the piece, and its
  // rotation. Row 0 needs slots one and three empty but fills only slot one; row 3 uses the same
  // slot and needs nothing else.
  static const Case cases[] = {
      {true, false, true, &Body::objImpactOne, {}},
      {false, true, true, &Body::objImpactTwo, {}},
      {true, true, true, &Body::objImpactThree, {}},
      {true, false, false, &Body::objImpactOne, {0, 0, -100}},
      {false, true, false, &Body::objImpactTwo, {-66, 0, -16}},
      {false, false, true, &Body::objImpactThree, {243, 0, -16}},
  };
  // k is drawn from the size of CreateFix's list, while the table has six rows, so a longer list
  // must not index past it.
  if (k < 0 || k >= 6) return;
  const Case& c = cases[k];
  if ((c.needOne && slotFull(objImpactOne)) || (c.needTwo && slotFull(objImpactTwo)) ||
      (c.needThree && slotFull(objImpactThree)))
    return;
  GameObject* piece = CreateFix::Ins->CreateImpactBody(k);
  if (!piece) return;
  // The slot is filled only once a piece exists, so a failed creation leaves it free for a later
  // hit.
  this->*c.slot = piece;
  placePiece(piece, other, impactPos[k], c.euler);
}

void Body::ImpactBullet(GameObject* other) { bulletHole(other, impactBullet, 5); }

void Body::ImpactExplosion(GameObject* other) {
  if (roll(5)) TypeCharExplosion(other);
}

void Body::ImpactChem(GameObject* other) {
  if (roll(5)) TypeCharChem(other);
}

void Body::TypeCharExplosion(GameObject* other) {
  int set = woundSet();
  if (set < 0 || !other) return;
  int i = Random::range(0, static_cast<int>(impactExplosion.size()));
  placeMark(burnPiece(Piece::Body, set, i), other, impactExplosion[i]);
}

// One index picks the slot to test, the wound sprite, the offset and the angle; i = 1 tests
// objImpactTwo and turns the mark by 64 degrees.
void Body::TypeCharChem(GameObject* other) {
  int set = woundSet();
  if (set < 0 || !other) return;
  int i = Random::range(0, 3);
  const Ref<GameObject>* need[] = {&objImpactOne, &objImpactTwo, &objImpactThree};
  if (slotFull(*need[i])) return;
  static const float rot[] = {-31, 64, 0};
  placeMark(cutPiece(Piece::Body, set, i), other, impactChem[i], {0, 0, rot[i]});
}

void Body::ActionSpriteDienGiat() {
  if (!gameObject().activeInHierarchy()) return;
  showSkin(true);
  if (SpriteRenderer* inner = BodyThanDienSS.get()) {
    if (!BodyThanDien.empty()) inner->setSprite(BodyThanDien);
    inner->color = ColorBody;
  }
  startSequence(colourCycle());
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(0.02f);
  // Values 5 to 9 of 0 to 9 pass, so about half of the shocks also throw the torso to a random
  // angle.
  if (Random::range(0, 10) > 4) gameObject().transform().setEulerAngles({0, 0, Random::range(-70.f, 70.f)});
}

void Body::ActionNoHitDienGiat() {
  showSkin(false);
  if (SpriteRenderer* inner = BodyThanDienSS.get()) {
    if (!BodyThanNormal.empty()) inner->setSprite(BodyThanNormal);
    inner->color = ColorMY;
  }
}

// The shock state is passed on, so changing the character during a shock keeps the shocked skin
// showing.
void Body::EventChangeSprite() {
  showSkin(electrified_);
  int c = character();
  if (SpriteRenderer* neck = BodyCo.get())
    if (c >= 0 && c < kCharacters && !CoCharac[c].empty()) neck->setSprite(CoCharac[c]);
}

void Body::ActionAnXucXich() {
  ++DemSoLanAN;
  if (Transform* skin = gameObject().transform().child(0)) {
    Vec3 s = skin->localScale();
    // Each step adds a share of the recorded size, not of the current one, so growth is linear:
    // eight sausages give 1.8 times the width and 1.48 times the height.
    skin->setLocalScale({s.x + 0.1f * skinScale_.x, s.y + 0.06f * skinScale_.y, s.z});
  }
  // isNumberAdd keeps sausages eaten during the burst from starting a second one.
  if (DemSoLanAN > 7 && !isNumberAdd) {
    isNumberAdd = true;
    startSequence(burst());
  }
}

// The smoke is held in a Ref and looked up again after the waits, because it may be gone by then.
// Negative gravity lifts the torso for the 0.9 s the two waits add up to.
Sequence Body::burst() {
  Transform& t = gameObject().transform();
  Ref<GameObject> smoke;
  if (CreateEffect::Ins) {
    Vec3 p = t.position();
    smoke = CreateEffect::Ins->CFFKhoiDoc(p.x, p.y, p.z);
    if (GameObject* s = smoke.get()) {
      s->transform().setParent(&t);
      s->transform().setLocalPosition({0, -1.73f, 0});
    }
  }
  if (Rigidbody2D* rb = rigiTrans.get()) rb->setGravityScale(-10);
  co_await Seconds(0.8f);
  if (SoundManager::Ins) SoundManager::Ins->BoomStatus(1);
  if (CreateEffect::Ins) {
    Vec3 p = t.position();
    CreateEffect::Ins->CFFXucXich(p.x, p.y, p.z);
  }
  co_await Seconds(0.1f);
  if (Rigidbody2D* rb = rigiTrans.get()) rb->setGravityScale(1);
  if (GameObject* s = smoke.get()) {
    // Detached first, so the pooled smoke does not stay a child of a torso that is about to be
    // hidden.
    s->transform().setParent(nullptr);
    if (s->activeInHierarchy()) Runtime::current()->pool().despawn(s);
  }
  resetSkinScale();
  // Cleared before the hide ends the sequence; left set, it would block every later burst.
  isNumberAdd = false;
  // Hiding the character disables this component and ends this sequence, so everything that
  // must happen runs before the hide.
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(20);
  if (CreateFix::Ins && MainGame::Ins) {
    int id = character();
    ObjectPool& pool = Runtime::current()->pool();
    // Creates one loose part at a target and hands it back to the pool with a delay of 3; a
    // missing target or part is skipped.
    auto loose = [&](const Ref<GameObject>& at, GameObject* (CreateFix::*make)(Transform&, int)) {
      if (GameObject* target = at.get())
        if (GameObject* g = (CreateFix::Ins->*make)(target->transform(), id)) pool.despawn(g, 3);
    };
    loose(MainGame::Ins->HandL_Targert, &CreateFix::CreateHandLeft_Character);
    loose(MainGame::Ins->HandR_Targert, &CreateFix::CreateHandRight_Character);
    loose(MainGame::Ins->FootL_Target, &CreateFix::CreateFootLeft_Character);
    loose(MainGame::Ins->FootR_Target, &CreateFix::CreateFootRight_Character);
    loose(MainGame::Ins->Head_Target, &CreateFix::CreateHead_Character);
  }
  GameObject* root = ParentPL.get();
  if (!root && t.parent()) root = &t.parent()->gameObject();
  Ulit::actionEnChacrac.fire();
  if (root) root->setActive(false);
}

}  // namespace bk
