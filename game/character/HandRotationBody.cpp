/*
 * Decides what each kind of hit does to a hand, with DifferentBody choosing the left or right
 * tables and templates. Blunt hits put pieces into the three wound slots and may cut the hand off,
 * while bullets, burns and chemical cuts leave loose marks. The cut-off state has no flag of its
 * own: it is the arm line being disabled, which cutOff reads for the skin methods and for
 * Action_Oneable. Restoring the hand therefore means enabling that line again.
 */
#include "game/character/HandRotationBody.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

// Order matters in these tables, since one random index picks both the piece and its offset. The
// blunt tables need an entry for each template index that Impact accepts, 0 to 6. The explosion
// and chemical tables also set the range of the roll, so adding an entry makes burnPiece or
// cutPiece be asked for a further index.
void HandRotationBody::fillLists() {
  impactDiffL = {{-0.43f, -0.09f}, {-0.1f, 0.05f}, {-0.24f, -0.24f}, {-0.3f, -0.25f},
                 {0.2f, -0.4f},    {0.2f, -0.4f},  {0.2f, -0.4f}};
  impactDiffR = {{0.14f, -0.06f}, {0.37f, -0.15f}, {0.14f, -0.09f}, {0.25f, -0.1f},
                 {-0.2f, -0.4f},  {-0.2f, -0.4f},  {-0.2f, -0.4f}};
  impactBulletDiffL = {{-0.447f, -0.36f}, {0.39f, 0.4f},  {0.581f, 0.01f},
                       {0.15f, -0.401f},  {0.04f, 0.07f}, {-0.46f, 0.13f}};
  impactBulletDiffR = {{0.35f, 0.2f},      {0.485f, -0.35f},  {-0.36f, 0.345f},
                       {-0.554f, -0.079f}, {-0.116f, -0.22f}, {0.114f, 0.4f}};
  impactExplosionDiffL = {{-0.1f, 0}};
  impactExplosionDiffR = {{0.2f, 0}};
  impactChemL = {{-0.22f, -0.38f}, {-0.34f, 0}};
  impactChemR = {{0.36f, -0.1f}, {-0.1f, 0}};
}

void HandRotationBody::awake() {
  CollisionParen::awake();
  Ulit::listActionOnEnables.add(this, [this] { Action_Oneable(); });
}

void HandRotationBody::onDestroy() { CollisionParen::onDestroy(); }

void HandRotationBody::onEnable() {
  CollisionParen::onEnable();
  ActionObjActive();
  if (LineRenderer* l = lineDiff.get()) l->setEnabled(true);
}

// A hand without an arm line never counts as cut off, which is why Action_Oneable can use lineDiff
// without a null check of its own.
bool HandRotationBody::cutOff() const {
  const LineRenderer* l = lineDiff.get();
  return l && !l->enabled();
}

// A slot counts as full while its object exists, even back in the pool, so a returned piece would
// go on blocking new wounds if its slot were not emptied here.
void HandRotationBody::ActionObjActive() {
  for (Ref<GameObject>* slot : {&objImpactOne, &objImpactTwo, &objImpactThree})
    if (GameObject* g = slot->get(); g && !g->activeInHierarchy()) *slot = nullptr;
}

void HandRotationBody::Action_Oneable() {
  if (!cutOff()) return;
  lineDiff->setEnabled(true);
  objImpactOne = objImpactTwo = objImpactThree = nullptr;
  if (SpriteRenderer* sr = ChildSprite.get()) sr->color = {1, 1, 1, 1};
}

void HandRotationBody::cutHand() {
  if (LineRenderer* l = lineDiff.get()) l->setEnabled(false);
  if (SpriteRenderer* sr = ChildSprite.get()) sr->color = {0, 0, 0, 0};
  startSequence(cutWait());
}

Sequence HandRotationBody::cutWait() { co_await Seconds(1); }

void HandRotationBody::Impact(GameObject* other) {
  // Rolls 0 to 8, and 5 to 8 go on, so 4 hits in 9 can leave a wound.
  numberRandom = Random::range(0, 9);
  if (numberRandom < 5 || !CreateFix::Ins || !other) return;
  bool left = DifferentBody;
  const auto& templates = left ? CreateFix::Ins->impact_HandLeft : CreateFix::Ins->impact_HandRight;
  int k = Random::range(0, static_cast<int>(templates.size()));
  bool allEmpty = !slotFull(objImpactOne) && !slotFull(objImpactTwo) && !slotFull(objImpactThree);
  Ref<GameObject>* slot = nullptr;
  bool cut = false;
  if (k >= 0 && k <= 2) {
    // Pieces 0 to 2 need an unmarked hand: once one of them is on, the other two are refused as
    // well.
    if (!allEmpty) return;
    Ref<GameObject>* slots[] = {&objImpactOne, &objImpactTwo, &objImpactThree};
    slot = slots[k];
  } else if (k == 3) {
    // Piece 3 only needs its own slot free, so it can join piece 0 or 1, but afterwards it keeps
    // pieces 0 to 2 off.
    if (slotFull(objImpactThree)) return;
    slot = &objImpactThree;
  } else if (k == 4 || k == 5 || (k == 6 && left)) {
    // The left hand loses itself whatever it holds; the right one only when it is unmarked.
    if (!left && !allEmpty) return;
    slot = &objImpactTwo;
    cut = true;
  } else {
    return;
  }
  // The piece is requested only after the slot rules have passed, so a refused hit takes nothing
  // from the spawner.
  GameObject* piece = left ? CreateFix::Ins->CreateImpactHandLeft(k) : CreateFix::Ins->CreateImpactHandRight(k);
  if (piece) {
    *slot = piece;
    placePiece(piece, other, (left ? impactDiffL : impactDiffR)[k]);
  }
  // The cut does not depend on the piece: the hand goes even when the spawner returned null.
  if (cut) cutHand();
}

void HandRotationBody::ImpactBullet(GameObject* other) {
  bulletHole(other, DifferentBody ? impactBulletDiffL : impactBulletDiffR, 5);
}

void HandRotationBody::ImpactExplosion(GameObject* other) {
  if (roll(5)) TypeCharExplosion(other);
}

void HandRotationBody::ImpactChem(GameObject* other) {
  if (roll(5)) TypeCharChem(other);
}

void HandRotationBody::TypeCharExplosion(GameObject* other) {
  int set = woundSet();
  if (set < 0 || !other) return;
  const auto& list = DifferentBody ? impactExplosionDiffL : impactExplosionDiffR;
  // With one entry per side the roll can only give 0; the index starts to vary once fillLists has
  // more.
  int i = Random::range(0, static_cast<int>(list.size()));
  placeMark(burnPiece(DifferentBody ? Piece::HandLeft : Piece::HandRight, set, i), other, list[i]);
}

void HandRotationBody::TypeCharChem(GameObject* other) {
  int set = woundSet();
  if (set < 0 || !other) return;
  const auto& list = DifferentBody ? impactChemL : impactChemR;
  int i = Random::range(0, static_cast<int>(list.size()));
  // Mark 0 gives way to a piece in objImpactOne and mark 1 to one in objImpactTwo. The mark itself
  // is not stored in either slot here.
  if (slotFull(i == 0 ? objImpactOne : objImpactTwo)) return;
  Vec3 rot = DifferentBody ? Vec3{0, 0, i == 0 ? 90.f : 29.f} : (i == 0 ? Vec3{0, 0, 44} : Vec3{-139, 0, 12});
  placeMark(cutPiece(DifferentBody ? Piece::HandLeft : Piece::HandRight, set, i), other, list[i], rot);
}

void HandRotationBody::ActionSpriteDienGiat() {
  // An inactive hand skips the whole shock, its damage included.
  if (!gameObject().activeInHierarchy()) return;
  bool hidden = cutOff();
  showSkin(true);
  // A cut-off hand stays clear while it is shocked.
  if (hidden)
    if (SpriteRenderer* sr = ChildSprite.get()) sr->color = {0, 0, 0, 0};
  startSequence(colourCycle());
  // The shock's damage is charged per hand, so two shocked hands cost 0.04.
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(0.02f);
}

void HandRotationBody::ActionNoHitDienGiat() {
  bool hidden = cutOff();
  showSkin(false);
  if (hidden)
    if (SpriteRenderer* sr = ChildSprite.get()) sr->color = {0, 0, 0, 0};
}

void HandRotationBody::EventChangeSprite() {
  bool hidden = cutOff();
  // Passing the current state keeps the electrified look when the character changes in the middle
  // of a shock.
  showSkin(electrified_);
  if (hidden)
    if (SpriteRenderer* sr = ChildSprite.get()) sr->color = {0, 0, 0, 0};
}

}  // namespace bk
