#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/character/Body.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/FrameLine.hpp"
#include "game/character/HandRotationBody.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/LegRotationBody.hpp"
#include "game/character/MousePos.hpp"
#include "game/character/RotationBody.hpp"
#include "game/data/LayerSetup.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/scene/MainGameScene.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

// The six part controllers on bare objects (a body and a skin child each) with the spawners and
// the health pool, so wounds come from the real templates and shocks really hurt.
class BodyPartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveData::SetNumbCharacter(0);
    LayerSetup::apply();
    TemplateCatalog::registerAll(rt);
    controllers = rt.activeScene().createObject("Controllers", nullptr, false);
    fix = &controllers->addComponent<CreateFix>();
    controllers->addComponent<CreateEffect>();
    hp = &controllers->addComponent<HpBodyCTL>();
    controllers->setActive(true);
    torso = part<Body>("Body", "Player");
    head = part<RotationBody>("Head", "Default");
    handL = part<HandRotationBody>("HandLeft", "HandLeft");
    handR = part<HandRotationBody>("HandRight", "HandRight");
    footL = part<LegRotationBody>("FootLeft", "FootLeft");
    footR = part<LegRotationBody>("FootRight", "FootRight");
    handL->DifferentBody = true;
    footL->DifferentBody = true;
    rt.frame(1.f / 60);
  }

  template <class T>
  T* part(const char* name, const char* layer) {
    GameObject* g = rt.activeScene().createObject(name, nullptr, false);
    g->setLayer(PhysicsLayers::id(layer));
    g->addComponent<Rigidbody2D>().setGravityScale(0);
    GameObject* skin = rt.activeScene().createObject("Skin", &g->transform());
    skin->addComponent<SpriteRenderer>();
    T* c = &g->addComponent<T>();
    g->setActive(true);
    return c;
  }
  static Transform& skinOf(CollisionParen* c) { return *c->gameObject().transform().child(0); }

  // The first seed whose draws satisfy `want`; the operation under test then draws the same.
  static uint64_t seedFor(const std::function<bool()>& want) {
    for (uint64_t s = 1; s < 20000; ++s) {
      Random::seed(s);
      if (want()) {
        Random::seed(s);
        return s;
      }
    }
    ADD_FAILURE() << "no seed";
    return 0;
  }
  // Seeds so the next roll is `roll` and the index after it is `k` of `n`.
  static void rig(int roll, int k, int n) {
    seedFor([&] { return Random::range(0, 9) == roll && Random::range(0, n) == k; });
  }

  test::ScopedStore store;
  Runtime rt;
  PhysicsWorld physics{rt};
  GameObject* controllers = nullptr;
  CreateFix* fix = nullptr;
  HpBodyCTL* hp = nullptr;
  Body* torso = nullptr;
  RotationBody* head = nullptr;
  HandRotationBody *handL = nullptr, *handR = nullptr;
  LegRotationBody *footL = nullptr, *footR = nullptr;
};

void expectPlaced(GameObject* piece, Transform& skin, Vec2 p, float rotZ) {
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->transform().parent(), &skin);
  EXPECT_NEAR(piece->transform().localPosition().x, p.x, 1e-5f);
  EXPECT_NEAR(piece->transform().localPosition().y, p.y, 1e-5f);
  EXPECT_NEAR(std::remainder(piece->transform().localEulerAngles().z - rotZ, 360.f), 0, 1e-3f);
}

TEST_F(BodyPartsTest, BluntHitsPassTheirRollAndFillTheListedSlotAtTheListedPlace) {
  const int nBody = static_cast<int>(fix->impactBody.size());
  // Roll 5 is below the torso's gate of 6.
  rig(5, 2, nBody);
  torso->Impact(&torso->gameObject());
  EXPECT_EQ(torso->objImpactThree.get(), nullptr);
  // k = 2 needs all three slots empty and fills Three.
  rig(6, 2, nBody);
  torso->Impact(&torso->gameObject());
  expectPlaced(torso->objImpactThree.get(), skinOf(torso), torso->impactPos[2], 0);
  // k = 3 needs only One; it lies at -100 degrees.
  rig(8, 3, nBody);
  torso->Impact(&torso->gameObject());
  expectPlaced(torso->objImpactOne.get(), skinOf(torso), torso->impactPos[3], -100);
  // k = 1 needs Two and Three empty: Three is taken, nothing changes.
  rig(7, 1, nBody);
  torso->Impact(&torso->gameObject());
  EXPECT_EQ(torso->objImpactTwo.get(), nullptr);

  // Head k = 6 goes to slot One, turned -88.
  rig(6, 6, static_cast<int>(fix->impactHead.size()));
  head->Impact(&head->gameObject());
  expectPlaced(head->objImpactOne.get(), skinOf(head), head->impactPos[6], -88);

  // A foot has no gate but holds one blunt wound at most.
  const int nFoot = static_cast<int>(fix->impact_FootLeft.size());
  rig(0, 0, nFoot);
  footL->Impact(&footL->gameObject());
  GameObject* first = footL->objImpactOne.get();
  expectPlaced(first, skinOf(footL), footL->impactDiffL[0], 0);
  rig(0, 0, nFoot);
  footL->Impact(&footL->gameObject());
  EXPECT_EQ(footL->objImpactOne.get(), first);
  EXPECT_EQ(skinOf(footL).childCount(), 1);
}

TEST_F(BodyPartsTest, HandsAreCutOffByTheirOwnRules) {
  for (HandRotationBody* h : {handL, handR}) {
    auto& line = h->gameObject().addComponent<LineRenderer>();
    h->lineDiff = &line;
  }
  // Both hands with all three slots taken.
  for (HandRotationBody* h : {handL, handR})
    for (Ref<GameObject>* s : {&h->objImpactOne, &h->objImpactTwo, &h->objImpactThree}) *s = controllers;
  const int nL = static_cast<int>(fix->impact_HandLeft.size());
  // A seventh right-hand template, so k = 6 can be drawn there too.
  fix->impact_HandRight.push_back(fix->impact_HandRight.back());
  const int nR = static_cast<int>(fix->impact_HandRight.size());
  ASSERT_GE(nL, 7);
  rig(5, 4, nL);
  handL->Impact(&handL->gameObject());
  EXPECT_TRUE(handL->cutOff()) << "the left hand goes even when it is full";
  EXPECT_EQ(handL->ChildSprite->color.a, 0);
  rig(5, 4, nR);
  handR->Impact(&handR->gameObject());
  EXPECT_FALSE(handR->cutOff()) << "the right hand goes only when it is unmarked";
  handR->objImpactOne = handR->objImpactTwo = handR->objImpactThree = nullptr;
  rig(5, 6, nR);
  handR->Impact(&handR->gameObject());
  EXPECT_FALSE(handR->cutOff());
  EXPECT_EQ(handR->objImpactTwo.get(), nullptr) << "k = 6 means nothing to the right hand";

  // The restore broadcast brings the left hand back clean.
  Ulit::listActionOnEnables.fire();
  EXPECT_FALSE(handL->cutOff());
  EXPECT_EQ(handL->objImpactOne.get(), nullptr);
  EXPECT_EQ(handL->ChildSprite->color, (Color{1, 1, 1, 1}));
}

TEST_F(BodyPartsTest, BulletsBurnsAndCutsFollowTheirListsAndCharacterSets) {
  // A bullet hole at an entry of the torso's list, no slot; roll 4 places nothing.
  seedFor([&] { return Random::range(0, 9) == 4; });
  torso->ImpactBullet(&torso->gameObject());
  EXPECT_EQ(skinOf(torso).childCount(), 0);
  seedFor([&] { return Random::range(0, 9) >= 5; });
  torso->ImpactBullet(&torso->gameObject());
  ASSERT_EQ(skinOf(torso).childCount(), 1);
  Transform* hole = skinOf(torso).child(0);
  EXPECT_EQ(hole->gameObject().templateName(), "fxBulletLo");
  bool listed = false;
  for (Vec2 p : torso->impactBullet)
    listed |= std::abs(hole->localPosition().x - p.x) < 1e-5f && std::abs(hole->localPosition().y - p.y) < 1e-5f;
  EXPECT_TRUE(listed);
  EXPECT_EQ(torso->objImpactOne.get(), nullptr);

  // A cut needs its slot empty but never fills it.
  seedFor([&] { return Random::range(0, 9) >= 5 && Random::range(0, 3) == 1; });
  torso->ImpactChem(&torso->gameObject());
  ASSERT_EQ(skinOf(torso).childCount(), 2);
  expectPlaced(&skinOf(torso).child(1)->gameObject(), skinOf(torso), torso->impactChem[1], 64);
  EXPECT_EQ(torso->objImpactTwo.get(), nullptr);

  // Characters 3 and 4 have no burn or cut set; blunt wounds still come.
  SaveData::SetNumbCharacter(3);
  for (int n = 0; n < 40; ++n) {
    for (CollisionParen* p : std::initializer_list<CollisionParen*>{torso, head, handL, footR}) {
      p->ImpactExplosion(&p->gameObject());
      p->ImpactChem(&p->gameObject());
    }
  }
  EXPECT_EQ(skinOf(torso).childCount(), 2);
  EXPECT_EQ(skinOf(head).childCount(), 0);
  EXPECT_EQ(skinOf(handL).childCount(), 0);
  EXPECT_EQ(skinOf(footR).childCount(), 0);
  rig(6, 3, static_cast<int>(fix->impactHead.size()));
  head->Impact(&head->gameObject());
  EXPECT_EQ(skinOf(head).childCount(), 1);
}

TEST_F(BodyPartsTest, DispatchPicksTheControllerByComponentThenLayer) {
  GameObject* plain = rt.activeScene().createObject("Prop");
  // A hand-layer object that also carries a Body is the torso: the Body comes first.
  GameObject* odd = rt.activeScene().createObject("Odd");
  odd->setLayer(PhysicsLayers::id("HandLeft"));
  Body& oddBody = odd->addComponent<Body>();
  struct Case {
    GameObject* hit;
    bool withFeet;
    CollisionParen* expected;
  };
  const Case cases[] = {
      {&torso->gameObject(), true, torso},
      {&head->gameObject(), true, head},
      {&handL->gameObject(), true, handL},
      {&handR->gameObject(), true, handR},
      {&footL->gameObject(), true, footL},
      {&footR->gameObject(), false, nullptr},
      {odd, true, &oddBody},
      {plain, true, nullptr},
      {nullptr, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit ? c.hit->name() : "null");
    EXPECT_EQ(BodyDispatch::Find(c.hit, c.withFeet), c.expected);
  }
  // A hand-layer object without the hand controller gets nothing, even with a head controller.
  GameObject* stray = rt.activeScene().createObject("Stray");
  stray->setLayer(PhysicsLayers::id("FootRight"));
  stray->addComponent<RotationBody>();
  EXPECT_EQ(BodyDispatch::Find(stray), nullptr);
  // The call reaches the picked controller's own object.
  seedFor([&] { return Random::range(0, 9) >= 5; });
  EXPECT_TRUE(BodyDispatch::ImpactBullet(&footR->gameObject()));
  EXPECT_EQ(skinOf(footR).childCount(), 1);
}

TEST_F(BodyPartsTest, ShockBroadcastShowsXraySkinsHurtsActivePartsAndTheNoHitBroadcastEndsIt) {
  GameObject* eyes = rt.activeScene().createObject("Eyes", &head->gameObject().transform());
  head->eyesBody = eyes;
  footR->gameObject().setActive(false);
  hp->HPCurrent = 70;
  Ulit::ListChaRandom.fire();
  EXPECT_NEAR(hp->HPCurrent, 70 - 5 * 0.02f, 1e-4f) << "five active parts, 0.02 each";
  for (CollisionParen* p : std::initializer_list<CollisionParen*>{torso, head, handL, handR, footL}) {
    EXPECT_TRUE(p->electrified()) << p->typeName();
    ASSERT_TRUE(p->ChildSprite->sprite);
    EXPECT_EQ(p->ChildSprite->sprite->name, p->BodyDien[SaveData::GetNumbCharacter()]);
    EXPECT_NE(p->BodyDien[0], p->BodyMy[0]);
  }
  EXPECT_FALSE(footR->electrified());
  EXPECT_FALSE(eyes->activeSelf());
  // The colour cycle runs out to white; the skin keeps the tint it was given until the next call.
  torso->ColorBody = {0.5f, 0.25f, 0.15f, 1};
  Ulit::ListChaRandom.fire();
  Color given = torso->ChildSprite->color;
  EXPECT_EQ(given, torso->ColorBody);
  for (int f = 0; f < 30; ++f) rt.frame(1.f / 60);
  EXPECT_EQ(torso->ColorBody, (Color{1, 1, 1, 1}));
  EXPECT_EQ(torso->ChildSprite->color, given);

  Ulit::ListNoHit.fire();
  for (CollisionParen* p : std::initializer_list<CollisionParen*>{torso, head, handL, handR, footL}) {
    EXPECT_FALSE(p->electrified()) << p->typeName();
    EXPECT_EQ(p->ChildSprite->color, p->ColorMY);
    EXPECT_EQ(p->ChildSprite->sprite->name, p->BodyMy[SaveData::GetNumbCharacter()]);
  }
  EXPECT_TRUE(eyes->activeSelf()) << "health is up and no animated figure shows";
}

TEST_F(BodyPartsTest, HeadEatsHotDogsCountsThemUpToAHundredAndKeepsItsFace) {
  GameObject* dog = rt.activeScene().createObject("HotDog");
  dog->setTag("HotDog");
  Contact bite;
  bite.other = dog;
  SaveData::SetTypeAchievment_Fire(98);
  for (int i = 0; i < 3; ++i) head->onCollisionEnter(bite);
  EXPECT_EQ(SaveData::GetTypeAchievment_Fire(), 100) << "the count stops at a hundred";
  EXPECT_EQ(torso->DemSoLanAN, 3) << "every bite swells the torso";
  EXPECT_EQ(rt.pool().activeCount(fix->objAniXucXich), 3) << "a bitten sausage per hot dog";
  for (int f = 0; f < 40; ++f) rt.frame(1.f / 60);
  EXPECT_EQ(rt.pool().activeCount(fix->objAniXucXich), 0) << "the bitten sausages shrink away";

  // Eyes: the selected character's set; re-skinning hides hat and hair and keeps the expression.
  GameObject* eyes = rt.activeScene().createObject("Eyes", &head->gameObject().transform());
  head->Toon_Eye = &eyes->addComponent<SpriteRenderer>();
  GameObject* hat = rt.activeScene().createObject("Hat", &head->gameObject().transform());
  head->hatToon = &hat->addComponent<SpriteRenderer>();
  SaveData::SetNumbCharacter(2);
  head->EyesKick(2);
  Ulit::ListChangeCharSpriteS.fire();
  EXPECT_FALSE(head->hatToon->enabled());
  EXPECT_EQ(head->idEyes, 2);
  const Sprite* ko = head->Toon_Eye->sprite;
  ASSERT_NE(ko, nullptr) << head->Toon_Eyes_CharThree[2];
  head->EyesKick(0);
  EXPECT_NE(head->Toon_Eye->sprite, ko);
  head->EyesKick(5);
  EXPECT_EQ(head->idEyes, 5);
  EXPECT_NE(head->Toon_Eye->sprite, nullptr) << "an expression outside the set leaves the eyes alone";
}

// Stands in for a weapon stuck in a part; the parts know it by its class name only.
class StuckWeapon : public Component {
 public:
  explicit StuckWeapon(const char* name) : name_(name) {}
  const char* typeName() const override { return name_; }

 private:
  const char* name_;
};

TEST_F(BodyPartsTest, SwingIntoTheGroundHurtsOnlyWhenFastAndDraggedAndShakesOffStuckWeapons) {
  GameObject* mouseObj = rt.activeScene().createObject("Mouse");
  MousePos& mouse = mouseObj->addComponent<MousePos>();
  GameObject* ground = rt.activeScene().createObject("Ground");
  ground->setTag("ground");
  Contact hit;
  hit.other = ground;
  struct Case {
    const char* what;
    float spin;
    bool dragged;
    int rounds;
    float damage;
  };
  const Case cases[] = {
      {"900 degrees per second is not enough", 900, true, 0, 0},
      {"fast but not held by the finger", -1100, false, 0, 0},
      {"fast and dragged, before the first round ends", -1100, true, 0, 1.5f},
      {"fast and dragged, later rounds", 1100, true, 2, 0.2f},
  };
  Rigidbody2D* rb = head->rigiTrans.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::SetRate(c.rounds);
    mouse.DragPlayer = c.dragged;
    hp->OnAccept = true;
    hp->HPCurrent = 70;
    rb->setAngularVelocity(c.spin);
    rt.frame(1.f / 60);
    head->onCollisionEnter(hit);
    EXPECT_NEAR(hp->HPCurrent, 70 - c.damage, 1e-4f);
  }

  // Stuck weapons: a star flies off a part turning faster than 10 degrees per second, an arrow
  // needs more than 500.
  auto stuck = [&](const char* kind) {
    GameObject* g = rt.activeScene().createObject(kind, &torso->gameObject().transform());
    g->addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    g->addComponent<StuckWeapon>(kind);
    return g;
  };
  GameObject* star = stuck("FleshRipper");
  GameObject* arrow = stuck("ArrowBow");
  torso->rigiTrans->setAngularVelocity(300);
  rt.frame(1.f / 60);
  torso->AddBullets(star);
  torso->AddBullets(arrow);
  EXPECT_EQ(star->transform().parent(), nullptr);
  EXPECT_EQ(star->getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
  EXPECT_NEAR(star->getComponent<Rigidbody2D>()->velocity().y, star->transform().up().y * 50, 1e-3f);
  EXPECT_EQ(arrow->transform().parent(), &torso->gameObject().transform()) << "300 keeps an arrow in";
  torso->rigiTrans->setAngularVelocity(600);
  rt.frame(1.f / 60);
  torso->AddBullets(arrow);
  EXPECT_EQ(arrow->transform().parent(), nullptr);
  EXPECT_EQ(arrow->getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
}

TEST_F(BodyPartsTest, EightSausagesSwellTheTorsoAndBurstItOnce) {
  GameObject* root = rt.activeScene().createObject("Character");
  torso->gameObject().transform().setParent(&root->transform());
  const Vec3 base = skinOf(torso).localScale();
  hp->HPCurrent = 70;
  for (int i = 0; i < 8; ++i) Body::anXucXich();
  EXPECT_EQ(torso->DemSoLanAN, 8);
  EXPECT_NEAR(skinOf(torso).localScale().x, base.x * 1.8f, 1e-4f);
  EXPECT_NEAR(skinOf(torso).localScale().y, base.y * 1.48f, 1e-4f);
  EXPECT_TRUE(torso->isNumberAdd);
  EXPECT_FLOAT_EQ(torso->rigiTrans->gravityScale(), -10) << "it floats up before it bursts";
  Body::anXucXich();  // a ninth during the burst only swells
  EXPECT_EQ(torso->DemSoLanAN, 9);
  for (int f = 0; f < 30 && root->activeSelf(); ++f) rt.frame(1.f / 60);
  for (int f = 0; f < 60; ++f) rt.frame(1.f / 60);
  EXPECT_FALSE(root->activeSelf()) << "the burst hides the character";
  EXPECT_NEAR(hp->HPCurrent, 50, 1e-3f) << "one burst, 20 damage";
  EXPECT_FALSE(torso->isNumberAdd);
  EXPECT_FLOAT_EQ(torso->rigiTrans->gravityScale(), 1);
  root->setActive(true);
  EXPECT_EQ(torso->DemSoLanAN, 0) << "counting starts again when the torso is back";
  EXPECT_NEAR(skinOf(torso).localScale().x, base.x, 1e-5f);
}

// The real game scene: the ragdoll as the scene builds it.
class CharacterSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveData::SetNumbCharacter(0);
    MainGameScene::registerWith(rt);
    ASSERT_TRUE(rt.scenes().loadSceneNow(MainGameScene::kName));
    for (const char* n : {"Body", "Head", "FootLeft", "FootRight", "HandLeft"}) {
      GameObject* g = find(n);
      ASSERT_NE(g, nullptr) << n;
      home[n] = g->transform().position();
    }
  }
  GameObject* find(const char* name) { return rt.activeScene().find(name); }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60) rt.frame(1.f / 60);
  }
  float drift(const char* n) {
    Vec3 p = find(n)->transform().position();
    return std::hypot(p.x - home[n].x, p.y - home[n].y);
  }

  test::ScopedStore store;
  Runtime rt;
  PhysicsWorld physics{rt};
  std::map<std::string, Vec3> home;
};

TEST_F(CharacterSceneTest, StandsByItselfFallsWhenPushedHardAndTheHeadRecovers) {
  run(10);
  for (const char* n : {"Body", "FootLeft", "FootRight", "Head"}) EXPECT_LT(drift(n), 0.25f) << n << " wandered off";
  auto* foot = find("FootLeft")->getComponent<LegRotationBody>();
  ASSERT_NE(foot, nullptr);
  EXPECT_EQ(find("Body")->getComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic) << "held by the feet";
  RotationBody* head = RotationBody::Ins;
  ASSERT_NE(head, nullptr);
  ASSERT_TRUE(head->spingRotate);
  EXPECT_TRUE(head->spingRotate->enabled());

  // A hard shove while the feet are told to ignore the floor: the hold lets go and the whole
  // ragdoll goes down, head first onto the floor.
  auto* footR = find("FootRight")->getComponent<LegRotationBody>();
  foot->isGround = footR->isGround = true;
  foot->ReleaseBodies();
  // The animated figure's hold on the torso lets go too.
  find("Body")->getComponent<Rigidbody2D>()->setConstraints(RigidbodyConstraints::None);
  find("Body")->getComponent<Rigidbody2D>()->setVelocity({14, 10});
  bool springLetGo = false, shook = false;
  for (int f = 0; f < 60 * 8; ++f) {
    rt.frame(1.f / 60);
    springLetGo |= !head->spingRotate->enabled();
    shook |= head->checkGround;
  }
  EXPECT_GT(drift("Body"), 2.f) << "the character fell";
  EXPECT_EQ(find("Body")->getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
  EXPECT_TRUE(springLetGo) << "the head hit the floor and its spring let go";
  run(6);
  EXPECT_TRUE(shook) << "the head shook itself";
  EXPECT_TRUE(head->spingRotate->enabled());
  EXPECT_FALSE(head->checkGround);
  EXPECT_EQ(head->recoveriesRunning(), 0);
  for (const char* n : {"Body", "Head", "FootLeft", "FootRight", "HandLeft"}) {
    Vec3 p = find(n)->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < 30 && p.y > -12 && p.y < 20) << n;
  }
}

TEST(FrameLineTest, CurvesBendByTheLegOffsetsAndSampleInclusively) {
  FrameLine line;
  line.X = 0;
  line.Y = 2;
  struct Case {
    LrPartS path;
    Vec3 c;
  };
  for (Case k :
       {Case{LrPartS::Left_Leg, {1, 1, 0}}, Case{LrPartS::Right_Leg, {2, 1, 0}}, Case{LrPartS::Left_Hand, {1, 0, 0}}}) {
    line.lrPaths = k.path;
    Vec3 c = line.controlPoint({0, 0, 0}, {2, 0, 0});
    EXPECT_FLOAT_EQ(c.x, k.c.x);
    EXPECT_FLOAT_EQ(c.y, k.c.y);
  }
  Vec3 pts[FrameLine::kMaxPoints];
  ASSERT_EQ(FrameLine::sample({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, 4, pts), 5);
  EXPECT_FLOAT_EQ(pts[2].x, 1);
  EXPECT_FLOAT_EQ(pts[2].y, 0.5f);  // the curve's peak is half way to its control point
  EXPECT_FLOAT_EQ(pts[4].x, 2);
  EXPECT_EQ(FrameLine::sample({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, 0, pts), 2) << "a bad count still draws the ends";
}

// A limb at rest keeps its line; the line follows as soon as either end moves.
TEST(FrameLineTest, RebuildsOnlyWhenAnEndMoves) {
  test::ScopedStore store;
  {
    Runtime rt;
    Scene& sc = rt.activeScene();
    GameObject* a = sc.createObject("Shoulder");
    GameObject* b = sc.createObject("Hand");
    b->transform().setPosition({2, 0, 0});
    GameObject* g = sc.createObject("Arm");
    auto& lr = g->addComponent<LineRenderer>();
    auto& line = g->addComponent<FrameLine>();
    line.Pos0 = a;
    line.Pos1 = b;
    line.vertextCount = 4;
    rt.frame(0.02f);
    ASSERT_EQ(lr.positionCount(), 5);
    lr.setPosition(2, {9, 9, 0});  // marks whether the next frame rebuilt it
    rt.frame(0.02f);
    EXPECT_FLOAT_EQ(lr.getPosition(2).x, 9) << "nothing moved: not rebuilt";
    b->transform().setPosition({4, 0, 0});
    rt.frame(0.02f);
    EXPECT_FLOAT_EQ(lr.getPosition(2).x, 2);
    EXPECT_FLOAT_EQ(lr.getPosition(4).x, 4);
  }
}

}  // namespace
}  // namespace bk

namespace bk {
namespace {

// A shaken-loose weapon goes back to the pool a while later; if it went back early and the pool
// handed it to a new user meanwhile, that user keeps it.
TEST_F(BodyPartsTest, DelayedReturnOfAShakenLooseWeaponLeavesAReusedObjectAlone) {
  GameObject* dart = rt.pool().spawn(fix->KimTiem, {6, 0, 0}, {0, 0, 0});
  ASSERT_NE(dart, nullptr);
  torso->ActionDespam(dart, 1);
  rt.pool().despawn(dart);  // back early (a recycle bin, another weapon's cap)
  GameObject* again = rt.pool().spawn(fix->KimTiem, {-6, 0, 0}, {0, 0, 0});
  ASSERT_EQ(again, dart);  // the pool hands the same instance to its next user
  for (int i = 0; i < 90; ++i) rt.frame(1.f / 60);
  EXPECT_TRUE(again->activeSelf());

  // The same request on an object nobody took back does return it.
  torso->ActionDespam(again, 1);
  for (int i = 0; i < 90; ++i) rt.frame(1.f / 60);
  EXPECT_FALSE(again->activeSelf());
}

}  // namespace
}  // namespace bk

namespace bk {
namespace {

// Under a long burst a part keeps its newest marks only: the oldest go back to the pool, so the
// part's children and the pool stay bounded however long the round lasts.
TEST_F(BodyPartsTest, APartKeepsItsNewestMarksAndReturnsTheOldest) {
  Random::seed(5);
  GameObject& part = torso->gameObject();
  for (int i = 0; i < 400; ++i) torso->ImpactBullet(&part);
  Transform& skin = skinOf(torso);
  int holes = 0;
  for (Transform* c : skin.children())
    if (c->gameObject().activeSelf() && c->gameObject().templateName() == "fxBulletLo") ++holes;
  EXPECT_EQ(holes, CollisionParen::kMaxMarks);
  EXPECT_EQ(rt.pool().activeCount("fxBulletLo"), CollisionParen::kMaxMarks);
  for (int i = 0; i < 400; ++i) head->ImpactBullet(&head->gameObject());
  EXPECT_EQ(rt.pool().activeCount("fxBulletLo"), 2 * CollisionParen::kMaxMarks);
}

}  // namespace
}  // namespace bk
