// A steady physics frame must not touch the heap: step, contacts and hooks, queries, pointer
// events, a moving spring anchor, a kinematic child riding a dynamic body, and a shot that goes
// out and comes back as a pooled bullet does (its shape is rebuilt each time). Also the busy scene
// of the benchmarks (bench/BusyScene.hpp): the same bodies as its bare Box2D twin, parented
// ragdoll parts whose transforms read where their bodies are.
#include "PhysicsTestSupport.hpp"

#include <cmath>

#include "bench/BareBusyWorld.hpp"
#include "bench/BusyScene.hpp"
#include "bench/BusyTwinCheck.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/TweenManager.hpp"
#include "engine/physics/SpringJoint2D.hpp"

#include "support/CountingAllocator.hpp"

namespace bk::test {
namespace {

// Hears every contact and pointer hook without keeping anything.
class Listener : public Component {
 public:
  long heard = 0;
  void onCollisionEnter(const Contact&) override { ++heard; }
  void onCollisionStay(const Contact&) override { ++heard; }
  void onCollisionExit(const Contact&) override { ++heard; }
  void onTriggerEnter(const Contact&) override { ++heard; }
  void onTriggerStay(const Contact&) override { ++heard; }
  void onTriggerExit(const Contact&) override { ++heard; }
  void onPointerDrag(const PointerEvent&) override { ++heard; }
};

TEST_F(PhysicsTest, SteadyFrameDoesNotAllocate) {
  box("ground", {0, -0.5f}, {30, 1}, nullptr);
  long heard = 0;
  std::vector<Listener*> listeners;
  for (int i = 0; i < 40; ++i) {
    GameObject* g = ball("b" + std::to_string(i), {-6 + (i % 10) * 1.2f, 1 + (i / 10) * 1.2f}, 0.5f);
    g->getComponent<Rigidbody2D>()->setSleepingAllowed(false);
    listeners.push_back(&g->addComponent<Listener>());
  }
  GameObject* zone = box("zone", {-10, 1}, {2, 2}, nullptr, true);  // swept to and fro by tweens
  listeners.push_back(&zone->addComponent<Listener>());
  GameObject* limb = ball("limb", {10, 3}, 0.5f);
  limb->getComponent<Rigidbody2D>()->setSleepingAllowed(false);
  GameObject* dart = object("dart", {10.6f, 3}, &limb->transform());
  dart->addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
  dart->addComponent<BoxCollider2D>().setSize({0.2f, 0.2f});
  auto& spring = limb->addComponent<SpringJoint2D>();
  spring.setFrequency(2);
  GameObject* shot = box("shot", {12, 8}, {0.3f, 0.1f}, &kDynamic);

  std::vector<Collider2D*> found;
  std::vector<RaycastHit2D> hits;
  found.reserve(64);
  hits.reserve(64);
  long sink = 0;
  auto frame = [&](int n) {
    float t = static_cast<float>(n % 100) * 0.01f;
    spring.setConnectedAnchor({10 + t, 4});
    Input::feedPointer(true, {-6 + t * 4, 1});  // dragging over the pile
    sink += world.raycast({-15, 0.5f}, {1, 0}, 30).collider != nullptr;
    sink += world.raycastAll({-15, 0.5f}, {1, 0}, 30, hits);
    sink += world.overlapCircleAll({0, 1}, 3, found);
    sink += world.overlapPoint({0, 0.5f}) != nullptr;
    sink += world.linecast({0, 10}, {0, -10}).collider != nullptr;
    if (n % 50 == 0) rt.tweens().move(zone->transform(), {n % 100 ? -10.f : 10.f, 1, 0}, 0.9f);
    if (n % 10 == 0) shot->setActive(false);
    if (n % 10 == 5) shot->transform().setPosition({12, 8, 0}), shot->setActive(true);
    rt.frame(0.02f);
  };
  for (int n = 0; n < 150; ++n) frame(n);  // settle, and let every buffer reach its size

  allocationCount = 0;
  allocationCounting = true;
  for (int n = 150; n < 350; ++n) frame(n);
  allocationCounting = false;
  for (Listener* l : listeners) heard += l->heard;
  EXPECT_EQ(allocationCount.load(), 0);
  EXPECT_GT(heard, 40 * 200) << "stays were delivered every step";
  EXPECT_GT(sink, 0);
  EXPECT_GT(world.contactCount(), 40);
}

TEST(BusyScene, MatchesItsTwinAndSteadyFramesDoNotAllocate) {
  const bench::BusyLayout layout = bench::BusyLayout::make(1);
  bench::BareBusyWorld bare(layout);
  bench::BusyScene scene(layout);
  scene.world().syncTransforms();
  EXPECT_EQ(bench::busyTwinDifference(scene, bare), "");
  EXPECT_EQ(scene.bodies().size(), 200u);
  EXPECT_EQ(scene.world().jointCount(), 50);

  // A bare copy of the engine's world steps to exactly the same poses: the engine's glue never
  // nudges a body the scene did not move.
  bench::BareBusyWorld copy(scene.world().box2d());
  for (int i = 0; i < 600; ++i) {
    scene.frame();
    copy.frame();
  }
  ASSERT_EQ(copy.bodies().size(), scene.bodies().size());
  for (size_t i = 0; i < copy.bodies().size(); ++i) {
    ASSERT_EQ(copy.bodies()[i]->GetPosition().x, scene.bodies()[i]->body()->GetPosition().x) << i;
    ASSERT_EQ(copy.bodies()[i]->GetAngle(), scene.bodies()[i]->body()->GetAngle()) << i;
  }
  allocationCount = 0;
  allocationCounting = true;
  for (int i = 0; i < 300; ++i) scene.frame();
  allocationCounting = false;
  EXPECT_EQ(allocationCount.load(), 0);

  // Every transform, parented or not, reads where its body is: position and angle.
  int checked = 0;
  for (Rigidbody2D* rb : scene.bodies()) {
    Vec3 p = rb->transform().position();
    ASSERT_NEAR(p.x, rb->position().x, 1e-4f);
    ASSERT_NEAR(p.y, rb->position().y, 1e-4f);
    float turn = std::remainder(rb->transform().eulerAngles().z - rb->rotation(), 360.f);
    ASSERT_NEAR(turn, 0.f, 1e-2f) << rb->gameObject().name();
    // The matrix written from the step is the one the local pose gives.
    const Transform& t = rb->transform();
    Affine own = Affine::trs(t.localPosition(), t.localEulerAngles(), t.localScale());
    Affine rebuilt = t.parent() ? t.parent()->localToWorld() * own : own;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) ASSERT_NEAR(t.localToWorld().m[r][c], rebuilt.m[r][c], 1e-4f);
    if (!t.parent()) continue;
    ++checked;
  }
  EXPECT_EQ(checked, 60) << "every ragdoll part is a child of its ragdoll's root";
}

}  // namespace
}  // namespace bk::test
