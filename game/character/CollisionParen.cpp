/*
 * Runs one body part of the character: its normal and shock sprites, the wounds stuck to it and
 * what contact does to it. awake() finds the rigid body and the sprite, fills in sprite names and
 * subscribes the part to the shared broadcasts, which onDestroy() must undo. Ground contact leads
 * to CreateDust() and trigger contact to AddBullets(); in both, the body's spin decides whether
 * the part takes damage or sheds a weapon. Wounds hang on the skin child, and marks are kept in a
 * ring of limited size.
 */
#include "game/character/CollisionParen.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/MousePos.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {
// Components of weapons this part can shake loose, found by name so the character does not
// depend on the weapon code.
Component* componentNamed(GameObject* g, std::string_view name) {
  // Kept between calls to avoid allocating on each trigger contact; it must be cleared because the
  // last call's components are still in it.
  thread_local std::vector<Component*> all;
  all.clear();
  g->getComponents<Component>(all);
  for (Component* c : all)
    if (name == c->typeName()) return c;
  return nullptr;
}

void makeLoose(GameObject* g, Vec2 velocity) {
  if (auto* col = g->getComponent<Collider2D>()) col->setTrigger(false);
  if (auto* rb = g->getComponent<Rigidbody2D>()) {
    rb->setBodyType(BodyType::Dynamic);
    rb->setVelocity(velocity);
  }
}
}  // namespace

int CollisionParen::character() { return SaveData::GetNumbCharacter(); }

// Gives -1 for a character outside 0 to 2; burnPiece() and cutPiece() answer that with null.
int CollisionParen::woundSet() {
  int c = character();
  return (c >= 0 && c <= 2) ? c : -1;
}

GameObject* CollisionParen::burnPiece(Piece part, int set, int i) {
  CreateEffect* e = CreateEffect::Ins;
  if (!e || set < 0 || set > 2) return nullptr;
// The macro builds the method name from part and set: Head with set 1 calls
// CFF_HeadExplosion_2(i). Set numbers start at 0, the suffixes at 1.
#define BK_SET(P) \
  case Piece::P:  \
    return set == 0 ? e->CFF_##P##Explosion_1(i) : set == 1 ? e->CFF_##P##Explosion_2(i) : e->CFF_##P##Explosion_3(i);
  switch (part) { BK_SET(Body) BK_SET(Head) BK_SET(HandLeft) BK_SET(HandRight) BK_SET(FootLeft) BK_SET(FootRight) }
#undef BK_SET
  return nullptr;
}

GameObject* CollisionParen::cutPiece(Piece part, int set, int i) {
  CreateEffect* e = CreateEffect::Ins;
  if (!e || set < 0 || set > 2) return nullptr;
#define BK_SET(P) \
  case Piece::P: return set == 0 ? e->CFF_##P##Chem_1(i) : set == 1 ? e->CFF_##P##Chem_2(i) : e->CFF_##P##Chem_3(i);
  switch (part) { BK_SET(Body) BK_SET(Head) BK_SET(HandLeft) BK_SET(HandRight) BK_SET(FootLeft) BK_SET(FootRight) }
#undef BK_SET
  return nullptr;
}

std::string CollisionParen::skinSprite(int c, std::string_view part) {
  return "character/c" + std::to_string(c) + "_" + std::string(part);
}

void CollisionParen::awake() {
  rigiTrans = gameObject().getComponent<Rigidbody2D>();
  if (Transform* skin = gameObject().transform().child(0))
    ChildSprite = skin->gameObject().getComponent<SpriteRenderer>();
  for (int i = 0; i < kCharacters; ++i) {
    std::string def = skinSprite(i, skinPart());
    // Only empty entries get a default, so names set beforehand stay. For character 1 and a part
    // called head these are character/c1_head and character/c1_head_shock.
    if (BodyMy[i].empty()) BodyMy[i] = def;
    if (BodyDien[i].empty()) BodyDien[i] = def + "_shock";
  }
  fillLists();
  registerBroadcasts();
}

// The callbacks capture this, so a part destroyed without removing them would leave calls into a
// dead object.
void CollisionParen::registerBroadcasts() {
  Ulit::ListChaRandom.add(this, [this] { ActionSpriteDienGiat(); });
  Ulit::ListNoHit.add(this, [this] { ActionNoHitDienGiat(); });
  Ulit::ListChangeCharSpriteS.add(this, [this] { EventChangeSprite(); });
}

void CollisionParen::onDestroy() {
  Ulit::ListChaRandom.remove(this);
  Ulit::ListNoHit.remove(this);
  Ulit::ListChangeCharSpriteS.remove(this);
  Ulit::listActionOnEnables.remove(this);
}

void CollisionParen::onEnable() { showSkin(false); }

void CollisionParen::showSkin(bool electric) {
  electrified_ = electric;
  SpriteRenderer* sr = ChildSprite.get();
  int c = character();
  // electrified_ is already set here, so the flag changes even when there is no sprite or the
  // character index is out of range.
  if (!sr || c < 0 || c >= kCharacters) return;
  sr->setSprite(electric ? BodyDien[c] : BodyMy[c]);
  sr->color = electric ? ColorBody : ColorMY;
}

void CollisionParen::placePiece(GameObject* piece, GameObject* hit, Vec2 p, Vec3 euler) {
  if (!piece || !hit) return;
  Transform* skin = hit->transform().child(0);
  // Parent first: the position and angles that follow are local to the skin.
  piece->transform().setParent(skin ? skin : &hit->transform());
  piece->transform().setLocalPosition({p.x, p.y, 0});
  piece->transform().setLocalEulerAngles(euler);
}

void CollisionParen::placeMark(GameObject* piece, GameObject* hit, Vec2 p, Vec3 euler) {
  if (!piece || !hit) return;
  Ref<GameObject>& slot = marks_[nextMark_];
  nextMark_ = (nextMark_ + 1) % kMaxMarks;
  // The oldest mark goes only if it is still ours: a sweep may have taken it and the pool handed
  // it to another part since.
  if (GameObject* old = slot.get(); old && old != piece && old->activeSelf()) {
    Transform* on = old->transform().parent();
    Transform* skin = hit->transform().child(0);
    // The null check matters: an unparented mark and a hit without a skin child would otherwise
    // compare as equal.
    if (on && (on == skin || on == &hit->transform()))
      old->scene().runtime().pool().despawn(old, 0, {.unparent = true});
  }
  slot = piece;
  placePiece(piece, hit, p, euler);
}

void CollisionParen::onCollisionEnter(const Contact& c) {
  if (!c.other) return;
  if (c.other->compareTag(Ulit::Ground) || c.other->compareTag(Ulit::DiffenGround))
    CreateDust(gameObject().transform().position());
}

void CollisionParen::CreateDust(Vec3 p) {
  Rigidbody2D* rb = rigiTrans.get();
  if (!rb) return;
  float w = rb->angularVelocity();
  // Needs a spin beyond 1000 either way, and below that a drag in progress, so a part that merely
  // falls costs no health here.
  if (!(w > 1000 || w < -1000)) return;
  if (!MousePos::Ins || !MousePos::Ins->DragPlayer) return;
  if (CreateEffect::Ins) CreateEffect::Ins->CFFHitMouse(p.x, p.y, p.z);
  if (SoundManager::Ins) {
    SoundManager::Ins->ActionKeoTay_Chars();
    SoundManager::Ins->MouseKick_Three(1);
  }
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(SaveData::GetRate() != 0 ? 0.2f : 1.5f);
  if (MapRung::Ins) MapRung::Ins->RungNheDongDat();
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(60);
  ImpactS();
}

void CollisionParen::onTriggerEnter(const Contact& c) {
  if (c.other) AddBullets(c.other);
}

// Tested while the contact lasts as well, since the part may reach the needed spin long after the
// weapon went in.
void CollisionParen::onTriggerStay(const Contact& c) {
  if (c.other) AddBullets(c.other);
}

void CollisionParen::AddBullets(GameObject* other) {
  Rigidbody2D* rb = rigiTrans.get();
  if (!other || !rb) return;
  float w = rb->angularVelocity();
  if (componentNamed(other, "FleshRipper")) {
    // Stays true unless starSettled() clears it; an unsettled weapon is kept however fast the part
    // spins.
    bool settled = true;
    starSettled(other, settled);
    if (settled && (w > 10 || w < -10)) {
      other->transform().setParent(nullptr);
      makeLoose(other, other->transform().up().xy() * 50.f);
      ActionDespam(other, 1);
    }
  } else if (componentNamed(other, "ArrowBow")) {
    if (w > 500 || w < -500) {
      makeLoose(other, other->transform().up().xy() * 4.f + gameObject().transform().right().xy() * 4.f);
      arrowShakenOff(other);
      other->transform().setParent(nullptr);
      ActionDespam(other, 3);
    }
  }
}

void CollisionParen::ActionDespam(GameObject* obj, float time) {
  if (Runtime* rt = Runtime::current()) rt->pool().despawn(obj, time);
}

// Only the field changes here, its alpha kept; showSkin(true) is what copies it to the sprite. The
// cycle ends on white after 0.3 s.
Sequence CollisionParen::colourCycle() {
  co_await Seconds(0.1f);
  ColorBody = {0.7f, 0.65f, 0.65f, ColorBody.a};
  co_await Seconds(0.1f);
  ColorBody = {0.5f, 0.25f, 0.15f, ColorBody.a};
  co_await Seconds(0.1f);
  ColorBody = {1, 1, 1, ColorBody.a};
}

bool CollisionParen::snapshot(nlohmann::json& out) const {
  // An empty slot becomes JSON null, and the template name is preferred to the object's own. The
  // return type is spelled out because the branches return different types.
  auto slot = [](const Ref<GameObject>& r) -> nlohmann::json {
    GameObject* g = r.get();
    if (!g) return nullptr;
    return g->templateName().empty() ? g->name() : g->templateName();
  };
  const Rigidbody2D* rb = rigiTrans.get();
  Vec3 p = gameObject().transform().position();
  out["position"] = {p.x, p.y};
  if (rb) {
    Vec2 v = rb->velocity();
    out["velocity"] = {v.x, v.y};
    out["bodyType"] = rb->bodyType() == BodyType::Dynamic     ? "dynamic"
                      : rb->bodyType() == BodyType::Kinematic ? "kinematic"
                                                              : "static";
  }
  out["slots"] = {slot(objImpactOne), slot(objImpactTwo), slot(objImpactThree)};
  out["electrified"] = electrified_;
  return true;
}

bool CollisionParen::roll(int atLeast) {
  // The upper bound is excluded, so numberRandom is 0 to 8: an atLeast of 6 passes on 6, 7 and 8,
  // one time in three.
  numberRandom = Random::range(0, 9);
  return numberRandom >= atLeast;
}

void CollisionParen::bulletHole(GameObject* other, const std::vector<Vec2>& spots, int atLeast) {
  // The roll comes first, so numberRandom changes even when no hole is made.
  if (!roll(atLeast) || !CreateEffect::Ins || !other || spots.empty()) return;
  GameObject* piece = CreateEffect::Ins->CFFBulletLo();
  placeMark(piece, other, spots[Random::range(0, static_cast<int>(spots.size()))]);
}

}  // namespace bk
