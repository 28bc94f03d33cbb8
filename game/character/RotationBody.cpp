/*
 * Drives the head's reactions: contacts, wounds, electric shocks, eyes and eating. A ground
 * contact releases the spring and starts a timed recovery, which turns the spring back on and then
 * raises checkGround, and from there update plays the two-sided shake. Wound handlers pick a
 * random piece and place it from the tables built in fillLists, using three shared slots to keep
 * pieces from piling up. Those slots are emptied whenever the head is enabled. Timed work runs as
 * sequences that talk to update only through member flags.
 */
#include "game/character/RotationBody.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/Body.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/MousePos.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

// The tables are read by index: impactPos[k] belongs to head piece k, and impactExplosion[i] and
// impactChem[i] to mark i. Reordering one moves the wrong piece, and impactPos must keep at least
// eight entries because Impact accepts k from 0 to 7.
void RotationBody::fillLists() {
  impactPos = {{0.75f, -0.8f}, {-0.8f, -0.15f}, {0.7f, 0}, {-0.15f, 0.25f},
               {-0.6f, 0.1f},  {0.5f, 0.4f},    {0, 0.6f}, {-0.75f, -0.8f}};
  impactBullet = {{-0.85f, -0.79f}, {-0.16f, 0.9f},  {0.74f, 1.18f},  {1.02f, -0.27f}, {1.02f, 0.78f}, {0.36f, 0.6f},
                  {0.16f, -0.2f},   {-0.24f, -0.6f}, {-0.088f, 0.3f}, {0.64f, -0.77f}, {-0.97f, 0.86f}};
  impactExplosion = {{-0.8f, -0.29f}, {0.36f, 0.74f}, {0.66f, -0.57f}};
  impactChem = {{-0.2f, 0.5f}, {-0.6f, -0.6f}, {0.5f, -0.6f}};
}

void RotationBody::awake() {
  CollisionParen::awake();
  Ins = this;
  // Only empty names are filled in, so sprites assigned beforehand win. The local array lists five
  // sets, so kCharacters must not exceed five.
  for (int c = 0; c < kCharacters; ++c) {
    EyeSet* set[] = {&Toon_Eyes, &Toon_Eyes_CharTwo, &Toon_Eyes_CharThree, &Toon_Eyes_CharFour, &Toon_Eyes_CharFive};
    std::string stem = skinSprite(c, "eyes_");
    const char* kinds[] = {"open", "closed", "ko"};
    for (int k = 0; k < 3; ++k)
      if ((*set[c])[k].empty()) (*set[c])[k] = stem + kinds[k];
  }
}

void RotationBody::onDestroy() { CollisionParen::onDestroy(); }

const RotationBody::EyeSet* RotationBody::eyeSet() const {
  switch (character()) {
    case 0: return &Toon_Eyes;
    case 1: return &Toon_Eyes_CharTwo;
    case 2: return &Toon_Eyes_CharThree;
    case 3: return &Toon_Eyes_CharFour;
    case 4: return &Toon_Eyes_CharFive;
    default: return nullptr;
  }
}

Transform& RotationBody::tilted() {
  GameObject* g = ObjParenBody.get();
  return g ? g->transform() : gameObject().transform();
}

// The index is stored even when nothing can be drawn, because EventChangeSprite passes it back in
// to show the same expression on another character.
void RotationBody::EyesKick(int ind) {
  idEyes = ind;
  const EyeSet* set = eyeSet();
  SpriteRenderer* eye = Toon_Eye.get();
  if (set && eye && ind >= 0 && ind < 3) eye->setSprite((*set)[ind]);
}

void RotationBody::onEnable() {
  CollisionParen::onEnable();
  if (HpBodyCTL::Ins && HpBodyCTL::Ins->HPCurrent > HpBodyCTL::KnockOutHp) {
    const EyeSet* set = eyeSet();
    if (SpriteRenderer* eye = Toon_Eye.get(); set && eye) eye->setSprite((*set)[0]);
  }
  // Wounds from before are dropped on enabling. A piece still active goes back to the pool, an
  // inactive one is merely forgotten, and either way the slot is free for Impact again.
  for (Ref<GameObject>* slot : {&objImpactOne, &objImpactTwo, &objImpactThree}) {
    if (GameObject* g = slot->get()) {
      if (g->activeInHierarchy() && Runtime::current()) Runtime::current()->pool().despawn(g);
      *slot = nullptr;
    }
  }
}

void RotationBody::start() {
  LeftHead = true;
  RightHead = true;
}

void RotationBody::onCollisionEnter(const Contact& c) {
  if (c.other) {
    // A contact while check is false switches the spring off and starts its own recovery, so
    // several can overlap; recoveries_ counts them.
    if (c.other->compareTag(Ulit::Ground) && !check) {
      if (SpringJoint2D* s = spingRotate.get()) s->setEnabled(false);
      startSequence(recovery());
    }
    if (c.other->compareTag(Ulit::HotDog)) eatHotDog(c.other);
  }
  // The base handling runs for every contact, including those without an other object and those
  // handled above.
  CollisionParen::onCollisionEnter(c);
}

Sequence RotationBody::recovery() {
  ++recoveries_;
  // The count drops in a destructor, so it is also right when the sequence is destroyed at one of
  // its waits instead of running to the end.
  struct Count {
    int* n;
    ~Count() { --*n; }
  } count{&recoveries_};
  co_await Seconds(1);
  check = false;
  // The spring returns one second after the contact and the shake begins a second later, so the
  // head is already being pulled upright when it starts to tilt.
  if (SpringJoint2D* s = spingRotate.get()) s->setEnabled(true);
  co_await Seconds(1);
  checkGround = true;
}

// The flag is read and written long after the caller has returned, so it must point to a member,
// not to a local.
Sequence RotationBody::tiltWait(bool* flag, float seconds) {
  co_await Until([flag] { return *flag; });
  co_await Seconds(seconds);
  *flag = false;
}

void RotationBody::update() {
  if (!checkGround) return;
  // A new wait starts on every frame of a half; the later ones outlive it and shorten the next
  // shake, which is how the head has always behaved.
  if (!ResetGround) {
    if (RightHead) {
      tilted().setEulerAngles({0, 0, 30});
      startSequence(tiltWait(&RightHead, 1.2f));
    } else {
      // Entered once a wait has cleared RightHead. The flag is set again here for the next shake,
      // and the following frame starts the opposite tilt.
      ResetGround = true;
      RightHead = true;
    }
  } else {
    if (LeftHead) {
      tilted().setEulerAngles({0, 0, -30});
      startSequence(tiltWait(&LeftHead, 1.5f));
    } else {
      checkGround = false;
      ResetGround = false;
      LeftHead = true;
      tilted().setEulerAngles({0, 0, 0});
    }
  }
}

void RotationBody::eatHotDog(GameObject* dog) {
  if (SoundManager::Ins) {
    if (Random::range(0.f, 10.f) > 5) SoundManager::Ins->EatHotDog_One(1);
    else SoundManager::Ins->EatHotDog_Two(1);
  }
  int eaten = SaveData::GetTypeAchievment_Fire();
  // The counter stops at 100. The mark in the main UI is switched on only by the step from 99 to
  // 100, so later hot dogs do not touch it.
  if (eaten < 100) {
    SaveData::SetTypeAchievment_Fire(eaten + 1);
    if (eaten + 1 == 100 && MainUi::Ins)
      if (GameObject* tich = MainUi::Ins->ObjTich.get()) tich->setActive(true);
  }
  if (CreateFix::Ins) {
    Vec3 p = dog->transform().position();
    if (GameObject* bite = CreateFix::Ins->CreateGiaXucXich(p.x, p.y, p.z)) {
      TweenManager& tw = Runtime::current()->tweens();
      Vec3 h = gameObject().transform().position();
      tw.move(bite->transform(), {h.x, h.y - 1, h.z}, 0.5f);
      // The callback runs half a second later, when the piece may be gone, so it holds a Ref and
      // tests it instead of keeping the raw pointer.
      Ref<GameObject> ref = bite;
      tw.scale(bite->transform(), {0, 0, 0}, 0.5f).onComplete([ref] {
        GameObject* g = ref.get();
        if (!g) return;
        if (g->activeInHierarchy()) Runtime::current()->pool().despawn(g);
        // The piece was shrunk to nothing on its way to the mouth. Scaling it back to 1 after the
        // despawn lets the pool hand it out again at full size.
        Runtime::current()->tweens().scale(g->transform(), {1, 1, 1}, 0.1f);
      });
    }
  }
  if (AniMouth::Ins) AniMouth::Ins->MiengAn();
  if (Body::anXucXich) Body::anXucXich();
  if (MousePos::Ins) MousePos::Ins->StatusIdle();
}

void RotationBody::Impact(GameObject* other) {
  numberRandom = Random::range(0, 9);
  if (numberRandom < 6 || !CreateFix::Ins || !other) return;
  int k = Random::range(0, static_cast<int>(CreateFix::Ins->impactHead.size()));
  if (k < 0 || k >= 8) return;
  Ref<GameObject>* slots[] = {&objImpactOne, &objImpactTwo, &objImpactThree};
  // Eight pieces share three slots, and a full slot blocks its whole group. Pieces 0 and 6 both
  // use slot 0, for example, so while one occupies it the other is not created.
  static const int slotOf[8] = {0, 1, 2, 1, 1, 2, 0, 2};
  Ref<GameObject>& slot = *slots[slotOf[k]];
  // Tested before the piece is created, so a refused wound takes nothing from the pool.
  if (slotFull(slot)) return;
  GameObject* piece = CreateFix::Ins->CreateImpactHead(k);
  if (!piece) return;
  slot = piece;
  placePiece(piece, other, impactPos[k], k == 6 ? Vec3{0, 0, -88} : Vec3{});
}

void RotationBody::ImpactBullet(GameObject* other) { bulletHole(other, impactBullet, 6); }

void RotationBody::ImpactExplosion(GameObject* other) {
  if (roll(6)) TypeCharExplosion(other);
}

void RotationBody::ImpactChem(GameObject* other) {
  if (roll(5)) TypeCharChem(other);
}

void RotationBody::TypeCharExplosion(GameObject* other) {
  int set = woundSet();
  if (set < 0 || !other) return;
  int i = Random::range(0, static_cast<int>(impactExplosion.size()));
  Vec2 p = impactExplosion[i];
  Vec3 rot = i == 2 ? Vec3{0, 0, 44} : Vec3{};
  // Set 2 has its own places and angles. For i = 2 the other sets use (0.66, -0.57) turned by 44
  // degrees, while set 2 uses (0.67, -0.087) turned by 79.
  if (set == 2) {
    static const Vec2 pos[] = {{-0.57f, 0.58f}, {-0.11f, 0.87f}, {0.67f, -0.087f}};
    static const float z[] = {0, 28, 79};
    p = pos[i];
    rot = {0, 0, z[i]};
  }
  placeMark(burnPiece(Piece::Head, set, i), other, p, rot);
}

void RotationBody::TypeCharChem(GameObject* other) {
  int set = woundSet();
  if (set < 0 || !other) return;
  int i = Random::range(0, 3);
  const Ref<GameObject>* need[] = {&objImpactOne, &objImpactTwo, &objImpactThree};
  // Mark i is skipped while slot i holds a piece from Impact. The slots are only read here; the
  // chemical mark itself is not stored in them.
  if (slotFull(*need[i])) return;
  static const float rot[3][3] = {{0, 28, 44}, {35, 120, 82}, {38, 149, 53}};
  static const Vec2 set3[] = {{-0.31f, 0.77f}, {0.6f, -0.51f}, {0.53f, -0.72f}};
  // The angle table is indexed by wound set and then by mark: set 2 with i = 1 gives place (0.6,
  // -0.51) and 149 degrees. It has three rows, so woundSet must stay below 3.
  placeMark(cutPiece(Piece::Head, set, i), other, set == 2 ? set3[i] : impactChem[i], {0, 0, rot[set][i]});
}

void RotationBody::ActionSpriteDienGiat() {
  if (!gameObject().activeInHierarchy()) return;
  showSkin(true);
  if (GameObject* e = eyesBody.get()) e->setActive(false);
  if (GameObject* m = mouthBody.get()) m->setActive(false);
  if (GameObject* fx = FX_Electro.get()) fx->setActive(true);
  startSequence(colourCycle());
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(0.02f);
}

void RotationBody::ActionNoHitDienGiat() {
  showSkin(false);
  GameObject* e = eyesBody.get();
  GameObject* m = mouthBody.get();
  if (MousePos::Ins && MousePos::Ins->CheckThungRac) {
    if (e) e->setActive(true);
    if (m) m->setActive(true);
  }
  // The face returns only with health at or above KnockOutHp and no ChangeAni animation active.
  // Without an HpBodyCTL it stays hidden.
  bool awakeFace = HpBodyCTL::Ins && HpBodyCTL::Ins->HPCurrent >= HpBodyCTL::KnockOutHp &&
                   !(ChangeAni::Ins && ChangeAni::Ins->isActiveAni);
  if (e) e->setActive(awakeFace);
  if (m) m->setActive(awakeFace);
  if (GameObject* fx = FX_Electro.get()) fx->setActive(false);
}

void RotationBody::EventChangeSprite() {
  showSkin(electrified_);
  // A character index outside 0 to 4 has no eye set; its skin is refreshed but hat, hair and eyes
  // are left as they are.
  if (!eyeSet()) return;
  if (SpriteRenderer* hat = hatToon.get()) hat->setEnabled(false);
  if (SpriteRenderer* hair = hairToon.get()) hair->setEnabled(false);
  EyesKick(idEyes);
}

bool RotationBody::snapshot(nlohmann::json& out) const {
  CollisionParen::snapshot(out);
  SpringJoint2D* s = spingRotate.get();
  out["spring"] = s ? s->enabled() : false;
  out["check"] = check;
  out["checkGround"] = checkGround;
  out["ResetGround"] = ResetGround;
  out["recovering"] = recoveries_;
  out["idEyes"] = idEyes;
  return true;
}

}  // namespace bk
