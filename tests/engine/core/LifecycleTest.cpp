/*
 * Checks the order in which the runtime calls component hooks, and the moment at which
 * destruction, scene switches and fixed steps take effect. Probe components append "id:hook" to
 * one global log, so calls on different objects can be compared as a single sequence. The fixture
 * empties that log before each test and owns a fresh Runtime, and time moves only when a test
 * calls rt.frame(). Tests that need more than the log use small components of their own.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

using namespace bk;

namespace {

std::vector<std::string> g_log;

struct Probe : Component {
  std::string id;
  explicit Probe(std::string i) : id(std::move(i)) {}
  void awake() override { g_log.push_back(id + ":awake"); }
  void onEnable() override { g_log.push_back(id + ":enable"); }
  void start() override { g_log.push_back(id + ":start"); }
  void update() override { g_log.push_back(id + ":update"); }
  void onDisable() override { g_log.push_back(id + ":disable"); }
  void onDestroy() override { g_log.push_back(id + ":destroy"); }
};

struct LifecycleTest : ::testing::Test {
  // Clearing before a test, not after it, also drops whatever Probes log while the previous test's
  // Runtime is torn down.
  void SetUp() override { g_log.clear(); }
  Runtime rt;
};

}  // namespace

TEST_F(LifecycleTest, WakesBeforeAnyStartAndStartsOnceBeforeFirstUpdate) {
  // The last argument creates the object inactive, so components can be added without waking them.
  GameObject* root = rt.activeScene().createObject("root", nullptr, false);
  root->addComponent<Probe>("a");
  // The child is not inactive itself; it stays asleep because its parent is.
  GameObject* child = rt.activeScene().createObject("child", &root->transform());
  child->addComponent<Probe>("b");
  EXPECT_TRUE(g_log.empty()) << "nothing wakes while inactive";
  root->setActive(true);
  rt.frame(1 / 60.f);
  // Awake and enable come as a pair per object, parent first. The starts follow once everything is
  // awake, and updates run after all starts.
  std::vector<std::string> want = {"a:awake", "a:enable", "b:awake",  "b:enable",
                                   "a:start", "b:start",  "a:update", "b:update"};
  EXPECT_EQ(g_log, want);
  g_log.clear();
  root->setActive(false);
  root->setActive(true);
  rt.frame(1 / 60.f);
  want = {"a:disable", "b:disable", "a:enable", "b:enable", "a:update", "b:update"};
  EXPECT_EQ(g_log, want) << "start never re-runs on re-enable";
}

TEST_F(LifecycleTest, DisabledComponentStillWakesButDoesNotEnable) {
  GameObject* g = rt.activeScene().createObject("g", nullptr, false);
  auto& p = g->addComponent<Probe>("p");
  // Disabled while the object is still inactive, so the component has never been enabled when its
  // object wakes.
  p.setEnabled(false);
  g->setActive(true);
  rt.frame(1 / 60.f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p:awake"}));
  p.setEnabled(true);
  rt.frame(1 / 60.f);
  // Start was held back rather than lost: it runs in the first frame in which the component is
  // enabled, just ahead of its update.
  EXPECT_EQ(g_log, (std::vector<std::string>{"p:awake", "p:enable", "p:start", "p:update"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndRefsReadEmpty) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    bool sawAliveAfterDestroy = false;
    void update() override {
      if (!victim) return;
      GameObject::destroy(victim);
      // Read right after destroy() in the same update, to show that the call only schedules the
      // removal and the object stays active until the frame ends.
      sawAliveAfterDestroy = victim->activeInHierarchy();
      // Forgetting the pointer keeps later updates from touching an object that is gone by then.
      victim = nullptr;
    }
  };
  GameObject* v = rt.activeScene().createObject("victim");
  v->addComponent<Probe>("v");
  GameObject* vc = rt.activeScene().createObject("victimChild", &v->transform());
  // The child and the component are never destroyed by name; their refs must go empty because the
  // owner takes them along.
  Ref<GameObject> ref(v), childRef(vc);
  Ref<Probe> compRef(v->getComponent<Probe>());
  auto& k = rt.activeScene().createObject("k")->addComponent<Killer>();
  k.victim = v;
  rt.frame(1 / 60.f);
  EXPECT_TRUE(k.sawAliveAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(g_log.back(), "v:destroy");
  EXPECT_EQ(rt.activeScene().find("victim"), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupInChildrenSkipsInactiveAndFindsBaseTypes) {
  struct Special : Probe {
    Special() : Probe("s") {}
  };
  GameObject* root = rt.activeScene().createObject("root");
  GameObject* a = rt.activeScene().createObject("a", &root->transform());
  GameObject* b = rt.activeScene().createObject("b", &root->transform());
  auto& hidden = a->addComponent<Special>();
  auto& shown = b->addComponent<Special>();
  // Both children match through the base type, and a wins because it was created first.
  EXPECT_EQ(root->getComponentInChildren<Probe>(), &hidden) << "pre-order, base type";
  a->setActive(false);
  EXPECT_EQ(root->getComponentInChildren<Probe>(), &shown);
  // Passing true includes inactive objects, which brings the hidden one back as the first match.
  EXPECT_EQ(root->getComponentInChildren<Probe>(true), &hidden);
  EXPECT_EQ(b->getComponentInParent<Special>(), &shown);
  EXPECT_EQ(b->transform().siblingIndex(), 1);
  // Moving b to index 0 pushes a behind it, so the parent's first child is now b.
  b->transform().setSiblingIndex(0);
  EXPECT_EQ(root->transform().child(0), &b->transform());
}

TEST_F(LifecycleTest, SceneSwitchWaitsForActivationAndKeepsPersistentObjects) {
  bool built = false;
  // The builder sets a flag so the test can see exactly when the new scene is put together.
  rt.scenes().registerScene("Next", [&](Scene& s) {
    built = true;
    s.createObject("fresh")->addComponent<Probe>("n");
  });
  GameObject* keeper = rt.activeScene().createObject("keeper");
  rt.dontDestroyOnLoad(keeper);
  rt.activeScene().createObject("old")->addComponent<Probe>("o");
  auto load = rt.scenes().loadSceneAsync("Next");
  // Holding back activation parks the load: progress stops at 0.9 and the builder does not run,
  // however many frames pass.
  load->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) rt.frame(1 / 60.f);
  EXPECT_FALSE(built);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  load->allowSceneActivation = true;
  // One frame after permission is given is enough to build the new scene, make it active and drop
  // the old objects.
  rt.frame(1 / 60.f);
  EXPECT_TRUE(built);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(rt.activeScene().name(), "Next");
  EXPECT_NE(rt.activeScene().find("fresh"), nullptr);
  EXPECT_EQ(rt.activeScene().find("old"), nullptr);
  EXPECT_NE(rt.persistentScene().find("keeper"), nullptr);
}

TEST_F(LifecycleTest, AWakeSeesItsChildrenAlreadyActive) {
  struct Finder : Component {
    // Starts at -1 so that an awake which never ran is not mistaken for one that found no
    // children.
    int found = -1;
    void awake() override {
      std::vector<Probe*> out;
      gameObject().getComponentsInChildren<Probe>(out);
      found = static_cast<int>(out.size());
    }
  };
  GameObject* root = rt.activeScene().createObject("root", nullptr, false);
  auto& f = root->addComponent<Finder>();
  for (int i = 0; i < 3; ++i) rt.activeScene().createObject("c", &root->transform())->addComponent<Probe>("c");
  root->setActive(true);
  // No frame has run yet, so awake is called within setActive() itself. The lookup skips inactive
  // objects, so finding all 3 proves the children were switched on first.
  EXPECT_EQ(f.found, 3);
}

namespace {
struct StepCounter : Component {
  int steps = 0;
  float seen = 0;
  void fixedUpdate() override {
    ++steps;
    // Inside fixedUpdate the delta time reads as the fixed step, not the frame's length.
    seen = Time::deltaTime();
  }
};
}  // namespace

// The fixed step can be set in public; a frame of one step's length runs one step of it, and
// nonsense is ignored.
TEST_F(LifecycleTest, FixedStepCanBeSetAndNonsenseIsIgnored) {
  auto& c = rt.activeScene().createObject("stepper")->addComponent<StepCounter>();
  Time::setFixedDeltaTime(1.f / 60.f);
  // Zero, negative, NaN and infinite steps must each leave the 1/60 set just before in place.
  for (float bad : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    Time::setFixedDeltaTime(bad);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.f / 60.f);
  rt.frame(1.f / 60.f);  // starts the component
  c.steps = 0;
  for (int i = 0; i < 60; ++i) rt.frame(1.f / 60.f);
  EXPECT_EQ(c.steps, 60) << "one step per frame of one step";
  EXPECT_FLOAT_EQ(c.seen, 1.f / 60.f);
}
