#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/weapons/blades/ArrowBow.hpp"
#include "game/weapons/blades/FleshRipper.hpp"
#include "game/weapons/blades/GroundExcali.hpp"
#include "game/weapons/blades/LongBow.hpp"
#include "game/weapons/blades/NeedleCTL.hpp"
#include "game/weapons/blades/SawderCTL.hpp"
#include "game/weapons/blades/TestWeponCTL.hpp"
#include "support/GameScene.hpp"

namespace bk {
namespace {

class BladesTest : public test::GameScene {
 protected:
  // A projectile sent straight at `part` from `offset` beside it; true once it rides on the part.
  bool throwAt(GameObject* g, const char* part, Vec2 offset, float speed = 22) {
    Vec2 target = at(part);
    Vec2 from = target + offset;
    g->transform().setPosition({from.x, from.y, 0});
    Vec2 dir = (target - from).normalized();
    g->transform().setRight({dir.x, dir.y, 0});
    g->getComponent<Rigidbody2D>()->setVelocity(dir * speed);
    for (int f = 0; f < 40; ++f) {
      frame();
      if (g->transform().parent() == &find(part)->transform()) return true;
    }
    return false;
  }
  // A star, or an arrow as it leaves the bow, out of the pool.
  GameObject* shoot(const char* kind) {
    GameObject* g = rt.pool().spawn(kind, {0, 12, 0}, {});
    if (auto* a = g ? g->getComponent<ArrowBow>() : nullptr) {
      a->BulletBan = false;
      a->rigi->setBodyType(BodyType::Dynamic);
    }
    return g;
  }
  static constexpr const char* kParts[] = {"Body", "Head", "HandLeft", "HandRight", "FootLeft", "FootRight"};
  // The character back on its feet where the scene stood it, at rest.
  void standUp() {
    if (home.empty())
      for (const char* n : kParts) {
        home.push_back(find(n)->transform().position());
        held.push_back(body(n)->bodyType());
      }
    for (int i = 0; i < 6; ++i) {
      body(kParts[i])->setBodyType(held[i]);
      find(kParts[i])->transform().setPosition(home[i]);
      find(kParts[i])->transform().setEulerAngles({});
      body(kParts[i])->setVelocity({});
      body(kParts[i])->setAngularVelocity(0);
    }
    frames(3);
  }
  // The whole character carried by (dx, dy) a frame, as one piece.
  void carry(Vec2 step, int frameCount) {
    for (int f = 0; f < frameCount; ++f) {
      for (const char* n : kParts) {
        Vec3 q = find(n)->transform().position();
        find(n)->transform().setPosition({q.x + step.x, q.y + step.y, q.z});
        body(n)->setVelocity({});
        body(n)->setAngularVelocity(0);
      }
      frame();
    }
  }
  // The live ragdoll lifted clear of the floor and swung round its torso at `degrees` a second,
  // every part turning with it, as a finger whirling the character does.
  void swing(float degrees) {
    carry({0, 2}, 1);
    // Standing, the torso, hands and feet are held kinematic; the live ragdoll is all dynamic.
    for (const char* n : kParts) body(n)->setBodyType(BodyType::Dynamic);
    const Vec2 c = at("Body");
    const float w = degrees * 3.14159265f / 180;
    for (const char* n : kParts) {
      Vec2 r = at(n) - c;
      body(n)->setAngularVelocity(degrees);
      body(n)->setVelocity({-w * r.y, w * r.x});
    }
    frames(2);  // a frame of 1/60 s may pass without a physics step of 0.02 s
  }
  std::vector<Vec3> home;
  std::vector<BodyType> held;
  float soundLoop(AudioSource* s) const { return s ? s->volume() : -1.f; }
};

const struct Target {
  const char* part;
  Vec2 from;  // where the throw starts, beside the part, clear of the other parts
} kTargets[] = {{"Body", {-3.2f, 1.f}},   {"Head", {0, 2.8f}},          {"HandLeft", {-2.4f, 0}},
                {"HandRight", {2.4f, 0}}, {"FootLeft", {-2.6f, 0.25f}}, {"FootRight", {2.6f, 0.25f}}};

// The throwing star ("phi tieu", the dart the player throws) and the arrow stick in whatever part
// they reach and ride on it; a part that turns fast enough shakes them loose: a settled star at
// more than 10 degrees a second, an arrow only beyond 500, which then fades as it falls.
TEST_F(BladesTest, StarsAndArrowsStickInEveryPartRideAlongAndAFastSwingShakesThemLoose) {
  for (const Target& t : kTargets) {
    for (const char* kind : {"objPhiTieu", "ObjArrowBow"}) {
      SCOPED_TRACE(std::string(kind) + " at " + t.part);
      standUp();
      GameObject* g = shoot(kind);
      dealt.clear();
      ASSERT_TRUE(throwAt(g, t.part, t.from));
      const bool arrow = g->getComponent<ArrowBow>() != nullptr;
      EXPECT_FLOAT_EQ(total(), arrow ? 3.f : 2.f) << "the record's damage, once";
      EXPECT_TRUE(g->getComponent<Collider2D>()->isTrigger());
      EXPECT_EQ(g->getComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);

      // The part is pushed along; the projectile's own body keeps to its place on it.
      GameObject* p = find(t.part);
      const Vec3 local = g->transform().localPosition();
      const Vec2 before = at(t.part);
      for (int f = 0; f < 20; ++f) {
        body(t.part)->setVelocity({3.f, 1.f});
        frame();
      }
      body(t.part)->setVelocity({});
      ASSERT_EQ(g->transform().parent(), &p->transform());
      EXPECT_GT(Vec2::distance(at(t.part), before), 0.15f) << "the part moved";
      Vec2 expected = p->transform().transformPoint(local).xy();
      Vec2 riding = g->getComponent<Rigidbody2D>()->position();
      EXPECT_NEAR(riding.x, expected.x, 0.02f);
      EXPECT_NEAR(riding.y, expected.y, 0.02f);
      run(0.8f);  // a star settles in its first second

      // Whirled at 300 degrees a second the character keeps an arrow but loses a star; at 900
      // the arrow goes too.
      swing(300);
      EXPECT_EQ(g->transform().parent() != nullptr, arrow);
      if (arrow) swing(900);
      EXPECT_EQ(g->transform().parent(), nullptr) << "shaken loose";
      EXPECT_EQ(g->getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
      EXPECT_FALSE(g->getComponent<Collider2D>()->isTrigger());
      if (arrow) {
        auto* a = g->getComponent<ArrowBow>();
        EXPECT_TRUE(a->isRoiRa);
        frames(10);
        EXPECT_NEAR(a->Colors.a, 1 - 10 * ArrowBow::kShakenFadePerFrame, 0.011f) << "0.005 a frame";
      }
      run(arrow ? 3.1f : 1.1f);
      EXPECT_FALSE(g->activeSelf()) << "the part's timer took it back";
    }
  }
}

// The hit that sticks a star sets the part turning; a star holds on for the second it takes to
// settle, so it does not fly off the moment it lands.
TEST_F(BladesTest, AStarHoldsOnWhileItSettlesThenASwingShakesItOff) {
  GameObject* g = shoot("objPhiTieu");
  ASSERT_TRUE(throwAt(g, "Head", {0, 2.8f}));
  swing(300);
  EXPECT_EQ(g->transform().parent(), &find("Head")->transform());
  EXPECT_FALSE(g->getComponent<FleshRipper>()->checkGround);
  run(1.1f);
  EXPECT_TRUE(g->getComponent<FleshRipper>()->checkGround);
  swing(300);
  EXPECT_EQ(g->transform().parent(), nullptr);
}

TEST_F(BladesTest, ASyringeDartCannotStickInItsFirstTenthThenRidesSixSecondsAndFadesOff) {
  // Thrown from right beside the torso it meets it at once: too soon, it bounces off.
  GameObject* early = CreateFix::Ins->CreateKimTiem(-1.6f, -4.6f, 0);
  ASSERT_NE(early, nullptr);
  early->getComponent<Rigidbody2D>()->setVelocity({25, 0});
  frames(4);
  auto* n = early->getComponent<NeedleCTL>();
  EXPECT_TRUE(n->BulletBan);
  EXPECT_FALSE(n->checkGround);
  EXPECT_EQ(early->transform().parent(), nullptr);
  rt.pool().despawn(early);

  // From afar it flies faster, points at the torso and sticks.
  dealt.clear();
  GameObject* dart = CreateFix::Ins->CreateKimTiem(-14, -2, 0);
  n = dart->getComponent<NeedleCTL>();
  EXPECT_NEAR(n->Dirrect.x, 14, 0.01f);
  EXPECT_NEAR(dart->getComponent<Rigidbody2D>()->velocity().x, 14 * n->Speed, 0.01f);
  int f = 0;
  while (!n->checkGround && f++ < 120) frame();
  ASSERT_TRUE(n->checkGround);
  ASSERT_NE(dart->transform().parent(), nullptr);
  EXPECT_FLOAT_EQ(total(), 2.5f);
  EXPECT_EQ(active(CreateEffect::Ins->ObjKimTiem), 1) << "the needle's sparkle";
  run(5.8f);
  EXPECT_NE(dart->transform().parent(), nullptr) << "still in after 5.8 s";
  run(0.4f);
  EXPECT_EQ(dart->getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic) << "dropping off";
  EXPECT_LT(n->sprite->color.a, 1.f);
  run(1.1f);
  EXPECT_FALSE(dart->activeSelf());
  EXPECT_EQ(dart->transform().parent(), nullptr);
  // A dart handed out again flies like a new one, not kinematic like the one that dropped off.
  GameObject* again = CreateFix::Ins->CreateKimTiem(-14, -2, 0);
  EXPECT_EQ(again, dart);
  EXPECT_EQ(again->getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
  EXPECT_EQ(n->sprite->color, Color::white());
}

TEST_F(BladesTest, TheBowFiresOnlyAFullDrawAndOnlyArrowsInNotBodyPartsCountTowardTheAchievement) {
  select(2, 6);
  auto draw = [&](Vec2 bowAt, Vec2 pullTo) {
    press(bowAt);
    frame();
    for (int i = 1; i <= 6; ++i) {
      moveTo(bowAt + (pullTo - bowAt) * (i / 6.f));
      frame();
    }
    return MainGame::Ins->objGameOne.get();
  };
  // 3 units: the arrow stays on the string and goes back with the bow.
  GameObject* bow = draw({-9, -3.6f}, {-12, -3.6f});
  ASSERT_NE(bow, nullptr);
  auto* b = bow->getComponent<LongBow>();
  ASSERT_TRUE(b->objArrow);
  EXPECT_NEAR(b->ObjGun->transform().localPosition().x, 3.f / 6 - 0.7f, 1e-3f) << "drawn back by distance / 6";
  lift();
  frame();
  EXPECT_TRUE(b->objArrow) << "too short a draw fires nothing";
  run(0.2f);
  EXPECT_EQ(active(CreateFix::Ins->ObjArrowBow), 0);

  // Beyond 5.56 units the string stops at 3; the release shoots away from the finger.
  struct Shot {
    const char* what;
    float y;
    int before, after;
    bool badge;
  };
  const Shot shots[] = {{"into the torso (\"Body\"): not counted", -4.2f, 5, 5, false},
                        {"into the head (\"!Body\"): counted", -1.6f, 5, 6, false},
                        {"the hundredth shows the badge", -1.6f, 99, 100, true},
                        {"the count stops at a hundred", -1.6f, 100, 100, false}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.what);
    SaveData::SetTypeAchievment_Six(s.before);
    MainUi::Ins->ObjTich->setActive(false);
    bow = draw({-9, s.y}, {-16, s.y});
    b = bow->getComponent<LongBow>();
    EXPECT_FLOAT_EQ(b->Line_One->getPosition(1).x, 3);
    EXPECT_FLOAT_EQ(b->Line_Two->getPosition(1).y, 4);
    EXPECT_FLOAT_EQ(b->ObjGun->transform().localPosition().x, LongBow::kFullX);
    GameObject* arrow = b->objArrow.get();
    ASSERT_NE(arrow, nullptr);
    lift();
    frame();
    EXPECT_FALSE(b->objArrow);
    EXPECT_GT(arrow->getComponent<Rigidbody2D>()->velocity().x, 30) << "toward the character";
    auto* a = arrow->getComponent<ArrowBow>();
    for (int f = 0; f < 40 && !a->checkGround; ++f) frame();
    EXPECT_TRUE(a->checkGround);
    EXPECT_EQ(SaveData::GetTypeAchievment_Six(), s.after);
    EXPECT_EQ(MainUi::Ins->ObjTich->activeSelf(), s.badge);
    rt.pool().despawn(arrow);
    run(0.2f);
  }
}

TEST_F(BladesTest, TheSawCutsOncePerContactRunsItsLoopAfterASecondAndAPanelPutsItAway) {
  select(2, 3);
  SoundManager* sm = SoundManager::Ins;
  press({9, -4.2f});
  frame();
  GameObject* saw = MainGame::Ins->objGameOne.get();
  ASSERT_NE(saw, nullptr);
  run(0.9f);
  EXPECT_EQ(soundLoop(sm->MayCua), 0.f) << "the start-up sound first";
  run(0.2f);
  EXPECT_EQ(soundLoop(sm->MayCua), 1.f);
  auto* s = saw->getComponent<SawderCTL>();
  EXPECT_LT(s->Number, SawderCTL::kStartSpin) << "spins up";
  dealt.clear();
  auto onto = [&](Vec2 w) {
    moveTo(w);
    frames(8);
  };
  onto(at("HandRight") + Vec2{0.9f, 0});
  onto(at("HandRight") + Vec2{0.8f, 0.05f});
  EXPECT_EQ(dealt.size(), 1u) << "pressed against the hand: one cut";
  onto({9, -4.2f});
  onto(at("HandRight") + Vec2{0.9f, 0});
  EXPECT_EQ(dealt.size(), 2u) << "a new contact, a new cut";
  EXPECT_FLOAT_EQ(dealt[0], 1.5f);

  MainUi::Ins->IsClick = true;
  frame();
  EXPECT_FALSE(saw->activeSelf()) << "a panel takes the pointer: the saw goes at once";
  EXPECT_EQ(soundLoop(sm->MayCua), 0.f);
  MainUi::Ins->IsClick = false;
  lift();
  frame();
}

TEST_F(BladesTest, TheHarpoonHooksAPartOnceAndReelsItInAMissComesBack) {
  select(2, 4);
  // Something else in the way is a miss (and the character's animated outline stings).
  struct Block {
    const char* tag;
    bool trigger;
    float damage;
  };
  for (Block k : {Block{"Untagged", false, 0}, Block{"CharacAni", true, 0.1f}}) {
    SCOPED_TRACE(k.tag);
    GameObject* wall = rt.activeScene().createObject("Block");
    wall->setTag(k.tag);
    wall->transform().setPosition({-5, -4.4f, 0});
    wall->addComponent<Rigidbody2D>().setBodyType(BodyType::Static);
    auto& box = wall->addComponent<BoxCollider2D>();
    box.setSize({0.4f, 3});
    box.setTrigger(k.trigger);
    dealt.clear();
    press({-10, -4.4f});
    frame();
    GameObject* harpoon = MainGame::Ins->objGameOne.get();
    ASSERT_NE(harpoon, nullptr);
    auto* h = harpoon->getComponent<TestWeponCTL>();
    for (int f = 0; f < 30 && !h->isCheck; ++f) frame();
    EXPECT_TRUE(h->isCheck);
    EXPECT_FALSE(h->check);
    EXPECT_FLOAT_EQ(total(), k.damage);
    // Each held frame aims a new 0.2 s slide at the launcher, so the head closes in on it.
    frames(40);
    Vec2 head = h->rigi->gameObject().transform().position().xy();
    EXPECT_LT(Vec2::distance(head, h->originalHand), 0.15f) << "back at the launcher";
    lift();
    run(0.3f);
    EXPECT_FALSE(harpoon->activeSelf()) << "the dispatcher puts it away 0.1 s after the finger lifts";
    GameObject::destroy(wall);
    frame();
  }

  // Nothing in the way: the torso is hooked, hit once and reeled in.
  press({-10, -4.4f});
  frame();
  GameObject* harpoon = MainGame::Ins->objGameOne.get();
  ASSERT_NE(harpoon, nullptr);
  auto* h = harpoon->getComponent<TestWeponCTL>();
  EXPECT_GT(harpoon->transform().right().x, 0.99f) << "aimed at the torso";
  dealt.clear();
  bool trail = false;
  for (int f = 0; f < 30 && !h->check; ++f) {
    frame();
    trail = trail || h->PosA->activeSelf();
  }
  EXPECT_TRUE(trail) << "shown while the head flies";
  ASSERT_TRUE(h->check);
  GameObject* hooked = h->PosStart.get();
  ASSERT_NE(hooked, nullptr);
  float x0 = hooked->transform().position().x;
  frames(20);
  EXPECT_LT(hooked->transform().position().x, x0 - 2) << "reeled in toward the launcher";
  EXPECT_FLOAT_EQ(total(), 3.f) << "one hook, one hit";
  EXPECT_FALSE(h->PosA->activeSelf());
  EXPECT_EQ(h->line->positionCount(), 2);
  lift();
  frame();
  EXPECT_FALSE(h->check) << "let go with the finger";
  run(0.2f);
  EXPECT_FALSE(harpoon->activeSelf());
  EXPECT_EQ(h->line->positionCount(), 0);
}

TEST_F(BladesTest, TheSwordInTheStoneLandsAndNeedsFourTapsTheFirstThreeOnlyFlash) {
  select(2, 5);
  tap({12, 6});
  GameObject* sword = MainGame::Ins->objWeaponFour.get();
  ASSERT_NE(sword, nullptr);
  auto* e = sword->getComponent<GroundExcali>();
  run(0.3f);
  EXPECT_GT(sword->transform().position().y, e->landingY) << "still dropping";
  run(0.8f);
  EXPECT_EQ(sword->getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic) << "landed: it settles on the floor";
  EXPECT_EQ(MapRung::Ins->state(), "RungO");
  Vec2 stone = at("Da");
  EXPECT_NEAR(stone.y - 1.25f * 0.72f, -8.5f, 0.15f) << "the stone stands on the floor";
  // Tap the stone beside the character's feet.
  Vec2 spot = stone + Vec2{-1.05f, 0.3f};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    tap(spot);
    EXPECT_EQ(e->onNumberDrag, i);
    EXPECT_TRUE(e->ObjDien->activeSelf()) << "the flash";
    EXPECT_FALSE(e->freed());
    run(0.6f);
    EXPECT_FALSE(e->ObjDien->activeSelf());
  }
  tap(spot);
  EXPECT_TRUE(e->freed());
  EXPECT_FALSE(e->collider2Ds->enabled());
  EXPECT_EQ(e->rigiChild->bodyType(), BodyType::Dynamic);
  EXPECT_EQ(find("Da")->getComponent<SpriteRenderer>()->sprite->name, e->DaNut);
  run(0.6f);
  EXPECT_LT(at("Da").x, -60) << "the cracked stone flew off";
  EXPECT_FLOAT_EQ(total(), 0) << "the sword in the stone deals no damage";
}

}  // namespace
}  // namespace bk
