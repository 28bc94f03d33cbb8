/*
 * Turns a foot's floor contact into standing and gives the foot its wounds and shock effects.
 * Landing freezes the torso, hands and feet and levels the foot; losing the floor frees them again
 * unless `isGround` is set or the foot itself is frozen. The impact methods pick offsets and
 * pieces by `DifferentBody` and hand them to inherited placement helpers. `fillLists` has to run
 * before an impact indexes the lists.
 */
#include "game/character/LegRotationBody.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

// Position in a list is the variant number, so order matters: right-foot variant 1 sits at {0,
// -0.3}. `Impact` uses fixed indices, so shortening its lists would make it read past the end.
void LegRotationBody::fillLists() {
  impactDiffL = {{0, -0.2f}};
  impactDiffR = {{-0.1f, -0.41f}, {0, -0.3f}};
  impactBulletDiffL = {{0.47f, 0.35f}, {0.76f, -0.58f}, {0.67f, 0.1f}, {0.2f, 0}, {-0.57f, -0.26f}, {0, -0.52f}};
  impactBulletDiffR = {{-0.1f, 0.4f}, {0.45f, -0.17f}, {0.5f, -0.54f}, {0, -0.49f}, {-0.23f, 0}, {-0.6f, -0.5f}};
  impactExplosionDiffL = {{0.4f, -0.36f}};
  impactExplosionDiffR = {{0, -0.31f}};
}

void LegRotationBody::HoldBodies() {
  for (Ref<Rigidbody2D>* r : {&rigiBody, &rigiHandL, &rigiHandR, &rigiFootL, &rigiFootR})
    if (Rigidbody2D* rb = r->get()) rb->setBodyType(BodyType::Kinematic);
}

void LegRotationBody::ReleaseBodies() {
  for (Ref<Rigidbody2D>* r : {&rigiBody, &rigiHandL, &rigiHandR, &rigiFootL, &rigiFootR})
    if (Rigidbody2D* rb = r->get()) rb->setBodyType(BodyType::Dynamic);
}

void LegRotationBody::onCollisionEnter(const Contact& c) {
  if (c.other && c.other->compareTag(Ulit::Ground) && !isGround) {
    HoldBodies();
    Runtime::current()->tweens().rotate(gameObject().transform(), {0, 0, 0}, 0.1f).setEase(Ease::Linear);
  }
  // The base handler gets every contact, floor or not, whatever the test above decided.
  CollisionParen::onCollisionEnter(c);
}

void LegRotationBody::onCollisionExit(const Contact& c) {
  if (!c.other || !c.other->compareTag(Ulit::Ground) || isGround) return;
  // A kinematic foot loses its floor contact because it was frozen, not because it left the
  // floor; letting go then would drop the character one step after every landing.
  if (Rigidbody2D* rb = rigiTrans.get(); rb && rb->bodyType() != BodyType::Dynamic) return;
  ReleaseBodies();
}

void LegRotationBody::Impact(GameObject* other) {
  numberRandom = Random::range(0, 9);  // drawn, but a foot has no gate
  if (!CreateFix::Ins || !other) return;
  if (DifferentBody) {
    int k = Random::range(0, static_cast<int>(CreateFix::Ins->impact_FootLeft.size()));
    // Only variant 0 has an offset here. Any other roll places nothing, so adding variants to the
    // factory makes this wound rarer.
    if (k != 0 || slotFull(objImpactOne)) return;
    if (GameObject* piece = CreateFix::Ins->CreateImpactFootLeft(0)) {
      // The slot is filled only once a piece exists, so a failed creation leaves it free for the
      // next hit.
      objImpactOne = piece;
      placePiece(piece, other, impactDiffL[0]);
    }
  } else {
    int k = Random::range(0, static_cast<int>(CreateFix::Ins->impact_FootRight.size()));
    // The two accepted values match the two entries of `impactDiffR`; a larger k would index past
    // them.
    if ((k != 0 && k != 1) || slotFull(objImpactOne)) return;
    if (GameObject* piece = CreateFix::Ins->CreateImpactFootRight(k)) {
      objImpactOne = piece;
      placePiece(piece, other, impactDiffR[k]);
    }
  }
}

void LegRotationBody::ImpactBullet(GameObject* other) {
  bulletHole(other, DifferentBody ? impactBulletDiffL : impactBulletDiffR, 5);
}

void LegRotationBody::ImpactExplosion(GameObject* other) {
  if (roll(5)) TypeCharExplosion(other);
}

void LegRotationBody::TypeCharExplosion(GameObject* other) {
  int set = woundSet();
  if (set < 0 || !other) return;
  const auto& list = DifferentBody ? impactExplosionDiffL : impactExplosionDiffR;
  int i = Random::range(0, static_cast<int>(list.size()));
  placeMark(burnPiece(DifferentBody ? Piece::FootLeft : Piece::FootRight, set, i), other, list[i]);
}

Sequence LegRotationBody::colourCycle() {
  ColorBody = {0.78f, 0.69f, 0.69f, ColorBody.a};
  co_await Seconds(0.2f);
  // Alpha is read again after the wait, so a fade that happened during the 0.2 s is kept.
  ColorBody = {1, 1, 1, ColorBody.a};
}

void LegRotationBody::ActionSpriteDienGiat() {
  // An inactive foot returns before the damage below, so its shock costs no health.
  if (!gameObject().activeInHierarchy()) return;
  showSkin(true);
  startSequence(colourCycle());
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(0.02f);
}

void LegRotationBody::ActionNoHitDienGiat() { showSkin(false); }

void LegRotationBody::EventChangeSprite() { showSkin(electrified_); }

}  // namespace bk
