/*
 * Checks that the skeleton rigs in the assets match the names the weapon controllers use.
 * Templates are spawned from the pool, animation names are read from the spawned controller where
 * it exposes them and written out here otherwise, and each name is looked up in the rig's skeleton
 * data together with the events expected on it. A last step does the same for the robot's bones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/SkeletonData.hpp"
#include "game/weapons/creatures/eatPl.hpp"
#include "game/weapons/fighters/LampGodCTL.hpp"
#include "game/weapons/fighters/RobotLoa.hpp"
#include "game/weapons/robots/DiaBayCTL.hpp"
#include "game/weapons/robots/RobotCTL.hpp"
#include "game/weapons/robots/ToiletCTl.hpp"
#include "support/GameScene.hpp"

namespace bk {
namespace {

using WeaponRigsTest = test::GameScene;

// A missing animation counts as having no event, so a wrong name shows up as failed expectations
// and not as a null access.
bool hasEvent(const Animation* a, const std::string& name) {
  if (!a) return false;
  for (const EventData& e : a->events)
    if (e.name == name) return true;
  return false;
}

// Every animation a controller plays by name is in its rig, and the events it waits for are keyed.
TEST_F(WeaponRigsTest, EachRigHoldsTheAnimationsAndEventsItsControllerPlays) {
  struct Case {
    const char* templ;
    std::vector<std::string> animations;
    std::vector<std::pair<int, std::string>> events;  // animation index, event
  };
  // Reads the list from a live instance, so the names tested are the ones the controller really
  // holds. A template with none of these controllers gives an empty list.
  auto names = [&](const char* templ) -> std::vector<std::string> {
    GameObject* g = rt.pool().spawn(templ, {0, 10, 0}, {});
    if (auto* c = g->getComponent<RobotCTL>()) return c->animations;
    if (auto* c = g->getComponent<DiaBayCTL>()) return c->animations;
    if (auto* c = g->getComponent<RobotLoa>()) return c->animations;
    if (auto* c = g->getComponent<LampGodCTL>()) return c->animations;
    return {};
  };
  std::vector<Case> cases = {
      {"ObjRobot", names("ObjRobot"), {{4, "Stop"}, {5, "Stop"}, {6, "Stop"}}},
      {"ObjSungNhieuNong", names("ObjSungNhieuNong"), {{0, "Next"}}},
      {"ObjRobot_Loa", names("ObjRobot_Loa"), {}},
      {"ThanDenAmanDa", names("ThanDenAmanDa"), {}},
      {"ObjCaMap", {"Idle2", "atk_mouth_open", "atk"}, {}},
      {"objWeapon_ToiLet", {"Open", "Open_2", "atk"}, {{0, "XuongDat"}}},
  };
  // The expected sizes keep an empty list from passing unnoticed and guarantee that the event
  // indexes below are in range: ObjRobot has 7 animations, so indexes 4 to 6 are its last three.
  const std::vector<size_t> counts = {7, 3, 3, 4, 3, 3};
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.templ);
    ASSERT_EQ(c.animations.size(), counts[i]);
    GameObject* g = rt.pool().spawn(c.templ, {0, 10, 0}, {});
    auto* s = g->getComponentInChildren<SkeletonAnimation>(true);
    ASSERT_NE(s, nullptr);
    const SkeletonData* d = s->skeletonData();
    ASSERT_NE(d, nullptr);
    for (const std::string& a : c.animations) EXPECT_NE(d->findAnimation(a), nullptr) << a;
    for (const auto& [index, event] : c.events)
      EXPECT_TRUE(hasEvent(d->findAnimation(c.animations[index]), event)) << event;
  }
  // The robot's target and arm bones.
  auto* robot = rt.pool().spawn("ObjRobot", {0, 10, 0}, {})->getComponent<RobotCTL>();
  // The bone names are fields of the controller, so they are taken from the spawned robot and
  // looked up in its own skeleton.
  for (const std::string& b :
       {robot->_boneNameChich, robot->_boneNameMayCua, robot->armSaw, robot->armLaser, robot->tipSaw, robot->tipLaser})
    EXPECT_NE(robot->_skeletonAnimation->findBone(b), nullptr) << b;
}

}  // namespace
}  // namespace bk
