#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Slot.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class Rigidbody2D;
class SpriteRenderer;

// Base of the six body-part controllers: the wound position tables, three wound slots, the
// normal and electrified skins, the ground-swing damage and shaking off stuck weapons. The part
// controllers override the hit reactions; here they do nothing.
class CollisionParen : public Component {
 public:
  static constexpr int kCharacters = 5;
  // Marks an arrow this part shook loose (its isRoiRa), so it fades while it falls. Set by the
  // arrows' installer: the part does not know the weapon classes.
  static inline Slot<GameObject*> arrowShakenOff;
  // Whether a stuck star has settled (its first second in a part) and may be shaken loose; the
  // hit that stuck it has set the part turning. Set by the stars' installer; unset, every star
  // may go.
  static inline Slot<GameObject*, bool&> starSettled;

  Ref<Rigidbody2D> rigiTrans;
  std::vector<Vec2> impactPos, impactDiffL, impactDiffR;
  std::vector<Vec2> impactBullet, impactBulletDiffL, impactBulletDiffR;
  std::vector<Vec2> impactExplosion, impactExplosionDiffL, impactExplosionDiffR;
  std::vector<Vec2> impactChem, impactChemL, impactChemR;
  int numberRandom = 0;
  Ref<GameObject> objImpactOne, objImpactTwo, objImpactThree;
  // Sprite names per character: the electrified (x-ray) skin and the normal one.
  std::array<std::string, kCharacters> BodyDien, BodyMy;
  Ref<SpriteRenderer> ChildSprite;
  Color ColorBody{1.f, 1.f, 1.f, 1.f};
  Color ColorMY{1.f, 1.f, 1.f, 1.f};

  void awake() override;
  void onEnable() override;
  void onCollisionEnter(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;
  // A weapon stuck in the part overlaps it for as long as it rides along; the part shakes it
  // loose whenever it turns fast enough, not only when it first came in.
  void onTriggerStay(const Contact& c) override;
  void onDestroy() override;

  // The part's own blunt wound after a swing against the ground.
  virtual void ImpactS() {}
  virtual void AddBullets(GameObject* other);
  void ActionDespam(GameObject* obj, float time);
  virtual void Impact(GameObject* /*other*/) {}
  virtual void ImpactBullet(GameObject* /*other*/) {}
  virtual void ImpactExplosion(GameObject* /*other*/) {}
  virtual void ImpactChem(GameObject* /*other*/) {}
  virtual void TypeCharExplosion(GameObject* /*other*/) {}
  virtual void TypeCharChem(GameObject* /*other*/) {}
  virtual void ActionObjActive() {}
  virtual void ActionSpriteDienGiat() {}
  virtual void EventChangeSprite() {}
  virtual void ActionNoHitDienGiat() {}
  // Hit flash, voice, damage and the part's own wound when swung hard into the ground.
  void CreateDust(Vec3 position);

  // Slot holds an object that still exists (a piece back in the pool still counts).
  static bool slotFull(const Ref<GameObject>& slot) { return slot.get() != nullptr; }
  // Puts `piece` under the first child of `hit` at (p, 0) with the given local rotation.
  static void placePiece(GameObject* piece, GameObject* hit, Vec2 p, Vec3 euler = {});
  // The same for a loose mark (a bullet hole, a burn, a cut): a part keeps at most kMaxMarks of
  // them, and a new one sends the oldest still on it back to the pool, so a long round under a
  // gatling gun neither grows the part's children nor the pool without bound.
  static constexpr int kMaxMarks = 16;
  void placeMark(GameObject* piece, GameObject* hit, Vec2 p, Vec3 euler = {});
  // The 0..8 roll of a hit operation, kept in numberRandom; true when it reaches `atLeast`.
  bool roll(int atLeast);
  // A bullet hole from the effects spawner at a random entry of `spots`, if the roll reaches `atLeast`.
  void bulletHole(GameObject* other, const std::vector<Vec2>& spots, int atLeast);
  // 0, 1 or 2 for the wound set of the selected character; -1 for characters without one.
  static int woundSet();
  static int character();
  // The character art's sprite name for a part of character c: "character/c<c>_<part>".
  static std::string skinSprite(int c, std::string_view part);
  enum class Piece { Body, Head, HandLeft, HandRight, FootLeft, FootRight };
  // Piece i of a part's burn or cut set (0, 1, 2) from the effects spawner; null without one.
  static GameObject* burnPiece(Piece part, int set, int i);
  static GameObject* cutPiece(Piece part, int set, int i);
  bool electrified() const { return electrified_; }
  const char* typeName() const override { return "CollisionParen"; }
  bool snapshot(nlohmann::json& out) const override;

 protected:
  // Fills the position tables; each part has its own.
  virtual void fillLists() {}
  // The skin's name in the character art ("torso", "head", "hand", "foot"); the default skins
  // are "character/c<N>_<skinPart>".
  virtual const char* skinPart() const { return "torso"; }
  // Registers the three broadcasts every part answers.
  void registerBroadcasts();
  void showSkin(bool electric);
  // The electrified look's colour cycle: dim, scorched, back to white (the feet have their own).
  Sequence colourCycle();
  bool electrified_ = false;

 private:
  std::array<Ref<GameObject>, kMaxMarks> marks_;
  int nextMark_ = 0;
};

}  // namespace bk
