/*
 * Follows drawable components into the queue that RenderSystem collects, without any device.
 * Components register themselves when enabled, whether or not a system exists yet, and collect
 * asks the registered ones to submit their shapes. The tests count the resulting items or inspect
 * their vertices and texts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RenderTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"

namespace bk {
namespace {

TEST(RenderSystem, DrawsWhatIsEnabledAndActive) {
  test::useRenderFixtures();
  Runtime rt;
  RenderSystem rs;
  GameObject* g = rt.activeScene().createObject("square");
  auto& r = g->addComponent<SpriteRenderer>();
  r.setSprite("red_square");
  EXPECT_EQ(rs.collect().itemCount(), 1);
  r.setEnabled(false);
  EXPECT_EQ(rs.collect().itemCount(), 0);
  r.setEnabled(true);
  g->setActive(false);
  EXPECT_EQ(rs.collect().itemCount(), 0);
  g->setActive(true);
  r.color.a = 0;  // fully transparent: not worth a draw
  EXPECT_EQ(rs.collect().itemCount(), 0);
  r.color.a = 1;
  EXPECT_EQ(rs.collect().itemCount(), 1);
  GameObject::destroy(g);
  // The count is taken after a frame has run, which lets the destruction take effect.
  rt.frame(1 / 60.f);
  EXPECT_EQ(rs.collect().itemCount(), 0);
  // An empty list shows that the renderer was unregistered, not merely passed over like the
  // disabled one above.
  EXPECT_EQ(rs.drawableCount(), 0);
}

// Enabling a renderer with no system alive must not lose it. The first system takes it over, hands
// it back when its scope ends, and the next one picks it up.
TEST(RenderSystem, DrawablesEnabledBeforeTheSystemWaitForIt) {
  test::useRenderFixtures();
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("early");
  g->addComponent<SpriteRenderer>().setSprite("red_square");
  {
    RenderSystem rs;
    EXPECT_EQ(rs.current(), &rs);
    EXPECT_EQ(rs.collect().itemCount(), 1);
  }
  EXPECT_EQ(RenderSystem::current(), nullptr);
  RenderSystem next;  // the drawable went back to waiting and is taken again
  EXPECT_EQ(next.collect().itemCount(), 1);
}

TEST(RenderSystem, LineAndTextComponentsSubmitTheirShapes) {
  test::useRenderFixtures();
  Runtime rt;
  RenderSystem rs;
  GameObject* g = rt.activeScene().createObject("rope");
  g->transform().setPosition({5, 0, 0});
  auto& line = g->addComponent<LineRenderer>();
  line.useWorldSpace = false;
  line.setPositionCount(2);
  line.setPosition(1, {1, 0, 0});
  line.setWidth(0.2f, 0);
  ::testing::internal::CaptureStderr();
  // With two points the valid indices are 0 and 1. Both calls are out of range, yet together they
  // may print only one line, which names the object.
  line.setPosition(2, {9, 9, 9});
  line.setPosition(-1, {9, 9, 9});
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("rope"), std::string::npos) << err;

  GameObject* t = rt.activeScene().createObject("label");
  t->transform().setLocalScale({2, 2, 2});
  auto& text = t->addComponent<TextMesh>();
  text.text = "42";
  text.height = 0.5f;

  RenderQueue& q = rs.collect();
  ASSERT_EQ(q.itemCount(), 2);
  const auto& v = q.vertices();
  // Each of the line's two points gives a pair of vertices, and the text adds none.
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(v[0].pos.x, 5, 1e-5);  // local points moved by the object
  // The width tapers from 0.2 at the first point to 0 at the second, where the two vertices of the
  // pair meet.
  EXPECT_NEAR(v[0].pos.y - v[1].pos.y, 0.2f, 1e-5);
  EXPECT_NEAR(v[2].pos.x, 6, 1e-5);
  EXPECT_NEAR(v[2].pos.y - v[3].pos.y, 0, 1e-5);
  ASSERT_EQ(q.texts().size(), 1u);
  EXPECT_EQ(q.texts()[0].text, "42");
  // The object's scale applies to the text height: 0.5 * 2 = 1.
  EXPECT_FLOAT_EQ(q.texts()[0].worldHeight, 1.f);
}

}  // namespace
}  // namespace bk
