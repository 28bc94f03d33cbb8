// Pointer events on colliders. Without a camera the pointer's world position is its screen
// position, which keeps the numbers readable.
#include "PhysicsTestSupport.hpp"

namespace bk::test {
namespace {

using Seq = std::vector<std::string>;

class PointerTest : public PhysicsTest {
 protected:
  void pointer(bool down, Vec2 at) {
    Input::feedPointer(down, at);
    frames(1);
  }
};

TEST_F(PointerTest, DownDragUpOnTheColliderUnderThePointer) {
  GameObject* target = box("target", {5, 5}, {2, 2}, nullptr, true);  // a trigger counts
  auto& log = target->addComponent<Recorder>();
  GameObject* other = box("other", {20, 5}, {2, 2}, nullptr);
  auto& otherLog = other->addComponent<Recorder>();

  pointer(false, {0, 0});
  pointer(true, {5, 5});
  EXPECT_EQ(log.sequence(), (Seq{"PointerEnter", "PointerDown"}));
  pointer(true, {5, 5});
  pointer(true, {5, 5});
  EXPECT_EQ(log.count("PointerDrag"), 0) << "a finger held still drags nothing";
  pointer(true, {5.5f, 5});
  pointer(true, {7, 5});  // off the collider: still its drag
  EXPECT_EQ(log.count("PointerDrag"), 2);
  EXPECT_NEAR(log.log.back().contact.point.x, 7, 1e-4f);
  pointer(false, {20, 5});  // released over another collider
  EXPECT_EQ(log.sequence(),
            (Seq{"PointerEnter", "PointerDown", "PointerDrag", "PointerExit", "PointerDrag", "PointerUp"}));
  EXPECT_EQ(otherLog.sequence(), (Seq{"PointerEnter"})) << "the up belongs to the pressed object";

  // Pressed on empty space: nothing gets a drag or an up.
  log.clear();
  otherLog.clear();
  pointer(false, {30, 30});
  pointer(true, {30, 30});
  pointer(true, {5, 5});
  pointer(false, {5, 5});
  EXPECT_EQ(log.sequence(), (Seq{"PointerEnter"}));
  EXPECT_EQ(otherLog.sequence(), (Seq{"PointerExit"}));
}

TEST_F(PointerTest, PressedObjectThatGoesAwayGetsNothingMore) {
  GameObject* target = box("target", {5, 5}, {2, 2}, nullptr);
  auto& log = target->addComponent<Recorder>();
  log.react = [&](const std::string& what, const Contact&) {
    if (what == "PointerDown") target->setActive(false);
  };
  pointer(true, {5, 5});
  pointer(true, {6, 5});
  pointer(false, {6, 5});
  EXPECT_EQ(log.sequence(), (Seq{"PointerEnter", "PointerDown"}));
}

}  // namespace
}  // namespace bk::test
