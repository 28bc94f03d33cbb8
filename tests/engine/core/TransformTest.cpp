/*
 * Checks the transform maths: Euler rotations in degrees, composition with a parent, conversion
 * between local and world pose, and the camera's mapping between pixels and world. Results are
 * compared component by component with a small tolerance, because float trigonometry seldom lands
 * on exact values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"

using namespace bk;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformTest, RotationOf180AboutYOrXMirrors) {
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("g");
  // Half a turn about Y negates x and leaves y alone, which amounts to a horizontal mirror in the
  // plane. The half turn about X below negates y instead.
  g->transform().setLocalEulerAngles({0, 180, 0});
  expectNear(g->transform().right(), {-1, 0, 0});
  expectNear(g->transform().up(), {0, 1, 0});
  expectNear(g->transform().transformPoint({1, 0.5f, 0}), {-1, 0.5f, 0});
  g->transform().setLocalEulerAngles({180, 0, 0});
  expectNear(g->transform().transformPoint({1, 0.5f, 0}), {1, -0.5f, 0});
}

TEST(TransformTest, ParentingComposesAndKeepsWorldPoseWhenAsked) {
  Runtime rt;
  GameObject* p = rt.activeScene().createObject("p");
  p->transform().setPosition({2, 1, 0});
  p->transform().setLocalEulerAngles({0, 0, 90});
  p->transform().setLocalScale({2, 2, 1});
  GameObject* c = rt.activeScene().createObject("c", &p->transform());
  c->transform().setLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turned by 90
  // degrees (0, 2, 0), and with (2, 1, 0) added (2, 3, 0).
  expectNear(c->transform().position(), {2, 3, 0});
  EXPECT_NEAR(c->transform().eulerAngles().z, 90, 1e-3);

  GameObject* loose = rt.activeScene().createObject("loose");
  loose->transform().setPosition({5, -3, -1});
  // Passing true keeps the world pose, so the local one has to be worked out from the parent's.
  loose->transform().setParent(&p->transform(), true);
  expectNear(loose->transform().position(), {5, -3, -1});
  p->transform().setPosition({3, 1, 0});
  // The parent moved by 1 in x, and the child follows by the same amount whatever the parent's
  // rotation and scale.
  expectNear(loose->transform().position(), {6, -3, -1});
  loose->transform().setParent(nullptr, true);
  expectNear(loose->transform().position(), {6, -3, -1});
}

TEST(TransformTest, WorldRotationAndAxisAssignmentStayInThePlane) {
  Runtime rt;
  GameObject* p = rt.activeScene().createObject("p");
  p->transform().setLocalEulerAngles({0, 0, 30});
  GameObject* c = rt.activeScene().createObject("c", &p->transform());
  c->transform().setEulerAngles({0, 0, 100});
  // The world angle of 100 less the parent's 30 leaves 70 as the local angle.
  EXPECT_NEAR(c->transform().localEulerAngles().z, 70, 1e-3);
  // Exactly opposite to the default up, the turn could go about x as well as z. It must be a z
  // rotation, or the object would be flipped out of the plane.
  c->transform().setUp({0, -1, 0});  // straight down
  EXPECT_NEAR(c->transform().eulerAngles().z, 180, 1e-3);
  EXPECT_NEAR(c->transform().eulerAngles().x, 0, 1e-3);
  EXPECT_NEAR(c->transform().eulerAngles().y, 0, 1e-3);
  c->transform().setEulerAngles({0, 0, -90});
  EXPECT_NEAR(c->transform().eulerAngles().z, 270, 1e-3) << "z read back in [0, 360)";
}

TEST(TransformTest, ZeroScaleAxisGivesNoNaN) {
  Runtime rt;
  GameObject* p = rt.activeScene().createObject("p");
  // A scale of 0 has no inverse, yet keeping the world pose under this parent has to undo its
  // scale; a plain division would give NaN or infinity in z.
  p->transform().setLocalScale({1.2f, 1.2f, 0});
  GameObject* c = rt.activeScene().createObject("c");
  c->transform().setPosition({1, 1, 0});
  c->transform().setParent(&p->transform(), true);
  Vec3 q = c->transform().position();
  EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
  expectNear(q, {1, 1, 0});
}

TEST(TransformTest, CameraMapsScreenToWorldBothWays) {
  Runtime rt;
  Screen::setSize(1920, 1080);
  GameObject* camObj = rt.activeScene().createObject("cam");
  camObj->transform().setPosition({0, 0, -10});
  auto& cam = camObj->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &cam);
  Vec3 centre = cam.screenToWorld({960, 540});
  expectNear(centre, {0, 0, -10});
  // Pixel y grows downwards, so (1920, 0) is the top right corner. The view reaches 12 units up
  // from the centre, and 12 * 16 / 9, about 21.3, to the side.
  Vec3 topRight = cam.screenToWorld({1920, 0});
  EXPECT_NEAR(topRight.y, 12, 1e-4);
  EXPECT_NEAR(topRight.x, 12 * 16 / 9.f, 1e-3);
  Vec2 back = cam.worldToScreen({3, -4, 0});
  // Going to pixels and back must return the same x and y.
  Vec3 again = cam.screenToWorld(back);
  EXPECT_NEAR(again.x, 3, 1e-3);
  EXPECT_NEAR(again.y, -4, 1e-3);
  // The screen size is static, so it is set again for the tests that follow.
  Screen::setSize(1280, 720);
}
