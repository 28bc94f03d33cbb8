/*
 * Drives a CreateEffect spawner and a CameraShake inside a real Runtime, advancing time by hand in
 * 1/60 s frames. The effect tests call a spawn method, find the instance by template name or take
 * the returned pointer, then step to either side of an expected moment and look at its state. Two
 * pieces of outside state steer them: the background number in SaveData picks the floor marks, and
 * firing Ulit::listEffectDestroys returns marked effects early. Several tests hand a pooled
 * instance out again while an older timer still runs. The loader test swaps the process-wide
 * resource root and has to put it back.
 */
#include "game/play/CreateEffect.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/character/Body.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/feedback/Blur.hpp"
#include "game/feedback/CameraAnimator.hpp"
#include "game/feedback/CameraShake.hpp"
#include "game/play/EffectDestroys.hpp"
#include "game/play/MainGame.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

constexpr float kStep = 1.f / 60;

// The store is declared before the runtime, so it is constructed first and destroyed last; the
// runtime and its objects live entirely inside its lifetime.
class CreateEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Templates go in before any effect is asked for, since the spawn methods look them up by
    // name.
    TemplateCatalog::registerAll(rt);
    spawnerObj = rt.activeScene().createObject("Controllers");
    // The 30 degree turn tells effects that copy the spawner's rotation from those placed at
    // identity; with an unturned spawner both would read 0.
    spawnerObj->transform().setEulerAngles({0, 0, 30});
    fx = &spawnerObj->addComponent<CreateEffect>();
  }

  // The 1e-4 slack absorbs rounding in the summed float. run(0.1f) gives 6 frames; without the
  // slack, a sum landing a hair under 0.1 would add a seventh. A zero or negative time runs no
  // frame.
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kStep) rt.frame(kStep);
  }
  // The one handed-out instance of a template; null when none or several are out.
  GameObject* live(const std::string& templ) {
    GameObject* found = nullptr;
    for (const auto& o : rt.activeScene().objects())
      if (o->templateName() == templ && o->activeSelf()) {
        // A second active match makes the answer ambiguous, so a test that leaves an older
        // instance out fails its null check instead of watching the wrong object.
        if (found) return nullptr;
        found = o.get();
      }
    return found;
  }
  // Works for sprite and text effects alike. The object must carry one of the two, because the
  // TextMesh branch dereferences without a check.
  float alpha(GameObject* g) const {
    if (auto* s = g->getComponent<SpriteRenderer>()) return s->color.a;
    return g->getComponent<TextMesh>()->color.a;
  }

  test::ScopedStore store;
  Runtime rt;
  GameObject* spawnerObj = nullptr;
  CreateEffect* fx = nullptr;
};

TEST_F(CreateEffectTest, EveryFieldNamesARegisteredTemplate) {
  // A misspelled template name would otherwise show up only when that effect is first spawned;
  // here it fails with the name printed.
  for (const std::string& n : fx->templateNames()) {
    if (n == fx->bgNgoiSao) continue;  // registered by the scene itself
    EXPECT_TRUE(TemplateCatalog::contains(n)) << n;
  }
  EXPECT_EQ(fx->Obj_HeadExplosion.size(), 3u);  // one burn for each of the head's three spots
  EXPECT_EQ(fx->Obj_FootRightChemChar3.size(), 2u);
  EXPECT_EQ(CreateEffect::Ins, fx);
}

// The finger hit ends through its Blur (see below).
TEST_F(CreateEffectTest, TimedEffectsArePlacedAndEndAfterTheirTime) {
  GameObject* holder = rt.activeScene().createObject("Holder");
  holder->transform().setPosition({2, 3, 0});
  // The holder's 45 degrees, the spawner's 30 and identity's 0 are all different, so the z angle
  // alone shows which source an effect took its rotation from.
  holder->transform().setEulerAngles({0, 0, 45});
  Transform& T = holder->transform();
  const Vec3 P{-4, 1, 0}, identity{0, 0, 0}, spawner{0, 0, 30}, atT{2, 3, 0}, turned{0, 0, 45};
  // One row per timed effect. templ points at the spawner's own field, so the expected name
  // follows whatever was loaded; seconds is the time from spawn to return.
  struct Case {
    const char* what;
    std::function<void()> op;
    const std::string* templ;
    float seconds;
    Vec3 pos, euler;
  };
  // Methods given only x and y are expected at z 0, but the loop compares just x, y and the z
  // angle. In this table the sword alone takes the holder's rotation and the sausage alone the
  // spawner's.
  const Case cases[] = {
      {"excaliber", [&] { fx->CFFexcaliber(P.x, P.y, P.z); }, &fx->ObjKhoiExcaliber, 5, P, identity},
      {"syringe", [&] { fx->CFFKimTiem(P.x, P.y); }, &fx->ObjKimTiem, 2, {P.x, P.y, 0}, identity},
      {"laser", [&] { fx->CFFLaZe(P.x, P.y); }, &fx->ObjLaze, 2, {P.x, P.y, 0}, identity},
      {"boom", [&] { fx->CFFboom(T); }, &fx->ObjBoom, 2, atT, identity},
      {"pin", [&] { fx->CFFChotLuuDan(T); }, &fx->ObjChotLuuDan, 2, atT, identity},
      {"saw", [&] { fx->CFFSawder(T); }, &fx->ObjSawder, 0.1f, atT, identity},
      {"tap", [&] { fx->CFFNoHitMouse(P.x, P.y, P.z); }, &fx->ObjNoHitMouse, 2, P, identity},
      {"rocket", [&] { fx->CFFRocket(T); }, &fx->ObjRocket, 1, atT, identity},
      {"tnt", [&] { fx->CFFTNT(T); }, &fx->ObjTNT, 1, atT, identity},
      {"bird", [&] { fx->CFFBirdBomb(T); }, &fx->ObjBirdBomb, 1, atT, identity},
      {"nuke", [&] { fx->CFFBoomHatNhan(T); }, &fx->ObjBoomHatNhan, 3, atT, identity},
      {"sword", [&] { fx->CFFSword(T); }, &fx->ObjSword, 5, atT, turned},
      {"sausage", [&] { fx->CFFXucXich(P.x, P.y, P.z); }, &fx->ObjXucXich, 5, P, spawner},
      {"melon", [&] { fx->CFFDuaHau(T); }, &fx->ObjDuaHau, 3, {2, 3, 0}, identity},
      {"rock", [&] { fx->CFFDaVo(P.x, P.y, P.z); }, &fx->ObjDaVo, 3, P, identity},
      {"fire star", [&] { fx->CFFCauLua(P.x, P.y, P.z); }, &fx->ObjCauLua, 3, P, identity},
      {"tomato", [&] { fx->CFFTomato(P.x, P.y, P.z); }, &fx->ObjCaChua, 3, P, identity},
      {"ice", [&] { fx->CFFKem(P.x, P.y, P.z); }, &fx->ObjIce, 3, P, identity},
      {"ice drop", [&] { fx->CFFCucKem(P.x, P.y, P.z, 2); }, &fx->iceChild[2], 1.2f, P, identity},
      {"coin", [&] { fx->CFFCoin(P.x, P.y, P.z); }, &fx->ObjCoin, 3, P, identity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.op();
    // Rows run one after another and each effect has gone back before the next begins, so live()
    // finds a single instance.
    GameObject* g = live(*c.templ);
    ASSERT_NE(g, nullptr);
    Vec3 p = g->transform().position(), e = g->transform().eulerAngles();
    EXPECT_NEAR(p.x, c.pos.x, 1e-3f);
    EXPECT_NEAR(p.y, c.pos.y, 1e-3f);
    EXPECT_NEAR(e.z, c.euler.z, 1e-2f);
    // The two waits bracket the end by 0.05 s on each side: a 5 s effect must be active at 4.95 s
    // and back by 5.05 s. The 0.1 s saw is checked after 3 frames and again after 9.
    run(c.seconds - 0.05f);
    EXPECT_TRUE(g->activeSelf());
    run(0.1f);
    EXPECT_FALSE(g->activeSelf());
  }
  // Finished ends must be dropped from the pending list as well, or it would grow with every
  // effect.
  EXPECT_EQ(fx->pendingEnds(), 0);
}

// A fade holds full opacity until one second before its end, then drops linearly. A 2 s hole is
// opaque at 0.95 s, half faded at 1.5 s and gone by 2.1 s.
TEST_F(CreateEffectTest, FadesStayOpaqueUntilTheirLastSecondThenReturn) {
  GameObject* aim = rt.activeScene().createObject("Aim");
  aim->transform().setEulerAngles({0, 0, 70});
  struct Case {
    const char* what;
    std::function<void()> op;
    // A function rather than a stored name, so the template is read when the row runs, after the
    // blood list has been cut down below.
    std::function<std::string()> templ;
    float seconds;
    Color colour;
  };
  const Color white = Color::white();
  const Case cases[] = {
      {"bullet hole", [&] { fx->CFFBulletGround(1, 2, 0, 0); }, [&] { return fx->ObjBulletLoGround_0; }, 2, white},
      {"blood", [&] { fx->CFFBlood(1, 2, 0); }, [&] { return fx->ObjBloodS[0]; }, 5, white},
      {"coin text", [&] { fx->CFFTextCoin(1, 2, 0); }, [&] { return fx->ObjTextCoin; }, 1, CreateEffect::CoinTextColor},
      {"food splash", [&] { fx->CFFXucxich_E1(1, 2, 0, aim->transform()); }, [&] { return fx->ObjXucXich_e1; }, 1,
       white},
  };
  fx->ObjBloodS.resize(1);  // one look, so the case knows which template to watch
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.op();
    GameObject* g = live(c.templ());
    ASSERT_NE(g, nullptr);
    // For the 1 s effects this wait is negative and runs no frame, so opacity is read as spawned,
    // before the fade has taken anything away.
    run(c.seconds - 1.05f);
    EXPECT_FLOAT_EQ(alpha(g), 1.f);
    run(0.55f);
    EXPECT_NEAR(alpha(g), 0.5f, 0.05f);
    EXPECT_TRUE(g->activeSelf());
    run(0.6f);
    EXPECT_FALSE(g->activeSelf());
    // The instance is already back in the pool, but the object still exists and keeps its last
    // position and colour, so both can be read. The text began at y 2, and only its alpha may have
    // changed during the fade.
    if (auto* t = g->getComponent<TextMesh>()) {
      EXPECT_GT(g->transform().position().y, 2.5f);  // the text rose as it faded
      EXPECT_FLOAT_EQ(t->color.r, c.colour.r);
      EXPECT_FLOAT_EQ(t->color.g, c.colour.g);
      EXPECT_FLOAT_EQ(t->color.b, c.colour.b);
    }
  }
}

// A pending end must recognise that its instance was handed out again. If it compared only the
// pointer, it would cut the second use short.
TEST_F(CreateEffectTest, AnEndWhoseEffectWentBackEarlyLeavesTheReusedEffectAlone) {
  // A timer: the coin sparkle is swept at 1 s and handed out again at 1.5 s.
  fx->CFFCoin(0, 0, 0);
  GameObject* first = live(fx->ObjCoin);
  ASSERT_NE(first, nullptr);
  run(1);
  Ulit::listEffectDestroys.fire();
  EXPECT_FALSE(first->activeSelf());
  run(0.5f);
  fx->CFFCoin(5, 5, 0);
  // The case proves something only if the pool really gave back the same object; a fresh instance
  // would pass without testing the old timer.
  ASSERT_EQ(live(fx->ObjCoin), first);
  EXPECT_EQ(rt.pool().instanceCount(fx->ObjCoin), 1);
  // The clock is now at 3.1 s: the first coin's end at 3 s has passed, while the second, spawned
  // at 1.5 s, is due at 4.5 s. The next wait reaches 4.6 s.
  run(1.6f);  // past the first timer's 3 s
  EXPECT_TRUE(first->activeSelf());
  run(1.5f);  // past the second's
  EXPECT_FALSE(first->activeSelf());

  // A fade: the reused hole keeps its own opacity and its own end.
  fx->CFFBulletGround(0, 0, 0, 0);
  GameObject* hole = live(fx->ObjBulletLoGround_0);
  ASSERT_NE(hole, nullptr);
  // At 1.5 s the hole is half transparent, so the sweep catches it in mid fade and the reuse has
  // to start from full opacity again.
  run(1.5f);
  Ulit::listEffectDestroys.fire();
  fx->CFFBulletGround(0, 0, 0, 0);
  ASSERT_EQ(live(fx->ObjBulletLoGround_0), hole);
  // The clock stands at 2.1 s, but the reused hole is only 0.6 s old and its own fade starts at 1
  // s, so alpha must still be exactly 1.
  run(0.6f);  // the first fade would have ended now
  EXPECT_TRUE(hole->activeSelf());
  EXPECT_FLOAT_EQ(alpha(hole), 1.f);
  run(1.5f);
  EXPECT_FALSE(hole->activeSelf());
  EXPECT_EQ(fx->pendingEnds(), 0);
}

// Floor marks keep the x of the hit but replace its y with one inside a band, so a hit high on the
// body still leaves its mark on the floor.
TEST_F(CreateEffectTest, FloorMarksLandInTheirBandWhateverTheHitHeight) {
  struct Case {
    const char* what;
    int background;
    std::function<GameObject*(float y)> op;
    float low, high;
  };
  // The background decides where a bullet hole comes from: 0 uses ObjBulletLoGround_0, 1 picks
  // from the ObjBulletLoGround list by the last argument, and 4 uses ObjBulletLoGround_2.
  const Case cases[] = {
      {"blood", 0, [&](float y) { return fx->CFFBlood(3, y, 0); }, -9.f, -8.5f},
      {"scorch", 0, [&](float y) { return fx->CFFBlack(3, y, 0); }, -9.f, -8.5f},
      {"hole bg0", 0, [&](float y) { return fx->CFFBulletGround(3, y, 0, 0); }, -10.f, -9.f},
      {"hole bg1", 1, [&](float y) { return fx->CFFBulletGround(3, y, 0, 1); }, -10.f, -9.f},
      {"hole bg4", 4, [&](float y) { return fx->CFFBulletGround(3, y, 0, 0); }, -10.f, -9.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::SetBGFont(c.background);
    // Heights far above, just above and below the bands; -20 shows that a mark is lifted up to the
    // band as well as brought down to it.
    for (float y : {12.f, 0.f, -8.f, -20.f}) {
      // The returned pointer is used because earlier marks are still out, and live() gives null
      // once several share a template.
      GameObject* g = c.op(y);
      ASSERT_NE(g, nullptr);
      Vec3 p = g->transform().position(), s = g->transform().localScale();
      EXPECT_GE(p.y, c.low);
      EXPECT_LE(p.y, c.high);
      EXPECT_FLOAT_EQ(p.x, 3);
      // The backdrop, floor included, is drawn on Default: a mark on a lower layer is hidden.
      EXPECT_GE(g->getComponent<SpriteRenderer>()->sortingLayer, SortingLayers::id("Default"));
      // Searching backwards from position 0 can match only at the start, so this selects the rows
      // whose name begins with "hole".
      if (std::string(c.what).rfind("hole", 0) == 0) {
        // List holes keep scale 1, while the two single templates get a scale between 0.7 and 1
        // shared by the three axes, so the hole keeps its proportions.
        if (c.background == 1) {
          EXPECT_EQ(g->templateName(), fx->ObjBulletLoGround[1]);
          EXPECT_FLOAT_EQ(s.x, 1);
        } else {
          EXPECT_EQ(g->templateName(), c.background == 0 ? fx->ObjBulletLoGround_0 : fx->ObjBulletLoGround_2);
          EXPECT_GE(s.x, 0.7f);
          EXPECT_LE(s.x, 1.f);
          EXPECT_FLOAT_EQ(s.y, s.x);
          EXPECT_FLOAT_EQ(s.z, s.x);
        }
      }
    }
  }
  // Background 1 is needed here because its holes are the ones looked up by index; a bad index
  // must be reported by list name and give null rather than read past the end.
  SaveData::SetBGFont(1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(fx->CFFBulletGround(0, 0, 0, 99), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ObjBulletLoGround has no entry 99"), std::string::npos);
}

// Nothing takes these pieces back on a timer: whoever asked for them holds them until they are
// returned or swept.
TEST_F(CreateEffectTest, CallerOwnedPiecesComeAtTheirDefaultPoseAndStayOut) {
  GameObject* hole = fx->CFFBulletLo();
  ASSERT_NE(hole, nullptr);
  Vec3 s = hole->transform().localScale();
  EXPECT_GE(s.x, 0.5f);
  EXPECT_LE(s.x, 1.f);
  EXPECT_FLOAT_EQ(s.y, s.x);
  // This hole scales in the plane only. z stays 1, unlike the floor holes, which scale on the
  // three axes together.
  EXPECT_FLOAT_EQ(s.z, 1);
  struct Case {
    std::function<GameObject*()> op;
    std::string templ;
  };
  // The method picks the list and the argument picks the entry: CFF_BodyChem_2(0) must give the
  // first name in Obj_BodyChemChar2. The rows cover different characters and parts, so a method
  // wired to a neighbouring list is caught.
  const Case wounds[] = {
      {[&] { return fx->CFF_HeadExplosion_1(1); }, fx->Obj_HeadExplosion[1]},
      {[&] { return fx->CFF_BodyChem_2(0); }, fx->Obj_BodyChemChar2[0]},
      {[&] { return fx->CFF_FootRightChem_3(1); }, fx->Obj_FootRightChemChar3[1]},
      {[&] { return fx->CFF_HandLeftExplosion_3(0); }, fx->Obj_HandLeftExplosionChar3[0]},
  };
  for (const Case& c : wounds) {
    GameObject* g = c.op();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->templateName(), c.templ);
  }
  GameObject* poison = fx->CFFKhoiDoc(1, 1, 0);
  ASSERT_NE(poison, nullptr);
  // Well past the 5 s of the longest timed effect in these tests, so a piece put on a timer by
  // mistake would be gone.
  run(12);
  EXPECT_TRUE(hole->activeSelf());
  EXPECT_TRUE(poison->activeSelf());
  testing::internal::CaptureStderr();
  EXPECT_EQ(fx->CFF_HeadChem_1(7), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Obj_HeadChem has no entry 7"), std::string::npos);
}

// A sweep has to take back effects of several kinds: parented ones, a fading one and a timed one.
// The starry background is not marked and has to survive.
TEST_F(CreateEffectTest, SweepReturnsMarkedEffectsButNotTheStarryBackground) {
  GameObject* torso = rt.activeScene().createObject("Body");
  torso->addComponent<Body>();
  spawnerObj->addComponent<MainGame>().BodyTarget = torso;  // the ring burns on the dispatcher's torso
  GameObject* ring = fx->CFFFire_Circle();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->transform().parent(), &torso->transform());
  GameObject* wound = fx->CFF_HeadExplosion_1(0);
  wound->transform().setParent(&torso->transform());
  GameObject* blood = fx->CFFBlood(0, 0, 0);
  fx->CFFboom(torso->transform());
  // The catalog test skips this name because the scene supplies it, so a bare template is
  // registered here before the spawn call needs it.
  rt.pool().registerTemplate("bgNgoiSao", [](Scene& s) { return s.createObject("bgNgoiSao", nullptr, false); });
  GameObject* stars = fx->CreatebgNgoiSao();
  ASSERT_NE(stars, nullptr);
  run(0.2f);

  Ulit::listEffectDestroys.fire();
  for (GameObject* g : {ring, wound, blood}) {
    EXPECT_FALSE(g->activeSelf()) << g->templateName();
    // A returned instance must also be detached. Left under the torso, it would be moved, hidden
    // or destroyed with it while waiting in the pool.
    EXPECT_EQ(g->transform().parent(), nullptr) << g->templateName();
  }
  EXPECT_EQ(live(fx->ObjBoom), nullptr);
  EXPECT_TRUE(stars->activeSelf());
  // A fade looks at its effect as frames run, so it needs a few frames after the sweep to notice
  // and drop out of the pending count.
  run(0.1f);
  EXPECT_EQ(fx->pendingEnds(), 2);  // the fade saw its effect gone; the two timers wait on, harmless
}

TEST_F(CreateEffectTest, BlurFlashesWhiteTurnsDarkFadesAndGoesBackEachTimeItIsUsed) {
  // The second round reuses the instance while the first round's timer is still pending.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Two rounds at one point and a third elsewhere: a reused instance must take the new position
    // instead of keeping the last.
    if (round < 2) fx->CFFHitMouse(-4, 1, 0);
    else fx->CFFHitMouse(2, 3, 0);
    GameObject* g = live(fx->ObjHitMouse);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->transform().position(), round < 2 ? (Vec3{-4, 1, 0}) : (Vec3{2, 3, 0}));
    EXPECT_NEAR(g->transform().eulerAngles().z, 30.f, 1e-2f);
    Blur* blur = g->getComponent<Blur>();
    ASSERT_NE(blur, nullptr);
    auto* sprite = g->getComponent<SpriteRenderer>();
    // The flash colour is read after one frame, giving Blur an update in which to apply it.
    rt.frame(kStep);
    EXPECT_EQ(sprite->color, blur->ColorWhite);
    // Just past TimeLive the sprite is already dark and its fade has only begun, so alpha lies
    // between 0.5 and 1. One more second has to finish it.
    run(blur->TimeLive + 0.1f);
    EXPECT_FLOAT_EQ(sprite->color.r, blur->ColorBlack.r);
    EXPECT_LT(sprite->color.a, 1.f);
    EXPECT_GT(sprite->color.a, 0.5f);
    run(1.f);
    EXPECT_FALSE(g->activeSelf());
  }
}

// Bad configuration must not stop the loading: each problem is reported by key, and the good
// fields still take their values.
TEST(CreateEffectFieldsTest, MissingOrMalformedFieldsAreNamedAndTheRestLoad) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("bk_createeffect_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scene");
  {
    // One fault of each kind: a string where a list belongs, an unknown key, a negative TimeLive,
    // and the many keys left out. The stream is a temporary, so the file is flushed and closed at
    // the end of the statement, before anything reads it.
    std::ofstream(dir / "scene" / "CreateEffect.json") << R"({"ObjBoom": "MyBoom", "ObjBloodS": "notAList",
      "ObjKinhVo": ["a", "b"], "ObjBom": "typo", "Blur": {"MyBoom": {"TimeLive": -1}}})";
  }
  std::string root = Resources::root();
  // The root has to change before the component is added, because the fields are loaded while it
  // is being added.
  Resources::setRoot(dir.string());
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("Controllers");
  testing::internal::CaptureStderr();
  auto& fx = g->addComponent<CreateEffect>();
  // Called while stderr is still captured: the rejected blood list is empty, so the call must
  // report that and place nothing.
  fx.CFFBlood(0, 0, 0);
  std::string err = testing::internal::GetCapturedStderr();
  Resources::setRoot(root);
  // Cleared after the root is back, so later tests do not get content cached from the temporary
  // directory.
  Resources::clearCache();
  fs::remove_all(dir);

  EXPECT_EQ(fx.ObjBoom, "MyBoom");
  EXPECT_EQ(fx.ObjKinhVo, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(fx.ObjBloodS.empty());
  for (const char* want : {"key \"ObjBloodS\": expected a list", "missing key \"ObjCoin\"", "unknown key \"ObjBom\"",
                           "Blur \"MyBoom\": TimeLive", "ObjBloodS is empty; nothing placed"})
    EXPECT_NE(err.find(want), std::string::npos) << want << "\n" << err;
}

// The camera stands at x 0.5, y -1, away from the origin, so jitter about the origin and a return
// home give clearly different positions.
class CameraShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cam = rt.activeScene().createObject("Main Camera");
    cam->transform().setPosition({0.5f, -1, -10});
    camera = &cam->addComponent<Camera>();
    animator = &cam->addComponent<CameraAnimator>();
    shake = &cam->addComponent<CameraShake>();
  }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kStep) rt.frame(kStep);
  }
  Runtime rt;
  GameObject* cam = nullptr;
  Camera* camera = nullptr;
  CameraAnimator* animator = nullptr;
  CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ShakeJittersAroundTheOriginThenRestoresTheCamera) {
  // Starts the camera animation first, so the shake has a running animation and a nonzero offset
  // to interrupt.
  shake->RungS();
  run(0.1f);
  EXPECT_NE(camera->offset.x, 0.f);
  shake->ShakeBoomClum(0.5f, 0.4f);
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    rt.frame(kStep);
    Vec3 p = cam->transform().position();
    // Home lies outside this 0.4 bound on both axes, so passing shows that the jitter is centred
    // on the origin and not on the camera's own place. z must not move.
    EXPECT_LE(std::abs(p.x), 0.4f);
    EXPECT_LE(std::abs(p.y), 0.4f);
    EXPECT_FLOAT_EQ(p.z, -10);
    moved = moved || p.x != 0.5f;
    // The animation stays off and its offset at zero for the whole shake, or the two movements
    // would add up.
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(camera->offset, (Vec3{0, 0, 0}));
  }
  EXPECT_TRUE(moved);
  // 20 frames plus 0.3 s makes about 0.63 s, past the 0.5 s shake.
  run(0.3f);
  Vec3 p = cam->transform().position();
  EXPECT_EQ(p, (Vec3{0.5f, -1, -10}));
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(shake->shaking(), 0);

  // Zero length: the animation goes off and on and the camera stays home.
  shake->ShakeBoomClum(0, 3);
  // No frame runs between the call and these checks, so a shake of zero length has to finish
  // inside the call itself.
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(cam->transform().position(), (Vec3{0.5f, -1, -10}));
  // Both shakes are on record in call order, including the one of zero length; RungS adds no
  // record.
  ASSERT_EQ(shake->shakeCount(), 2);
  EXPECT_FLOAT_EQ(shake->recordAt(0).magniture, 0.4f);
  EXPECT_FLOAT_EQ(shake->recordAt(1).duration, 0);
}

// The second shake starts while the camera is displaced by the first. If it took that position as
// home, the camera would end up off its place.
TEST_F(CameraShakeTest, OverlappingShakesEndWithTheCameraHome) {
  shake->ShakeBoomClum(0.3f, 1);
  run(0.1f);
  shake->ShakeBoomClum(0.5f, 1);
  run(0.3f);
  // The clock is at 0.4 s: the first shake ended at 0.3 s, and the second runs from 0.1 s to 0.6
  // s.
  EXPECT_EQ(shake->shaking(), 1);  // the first ended and put the camera back; the second still jitters
  run(0.4f);
  EXPECT_EQ(cam->transform().position(), (Vec3{0.5f, -1, -10}));
  EXPECT_TRUE(animator->enabled());
}

}  // namespace
}  // namespace bk
