/*
 * Checks how pointer input is routed to interface elements. Tests build overlapping elements
 * through the fixture, feed pointer positions in screen pixels, and compare three views of the
 * result: the object a raycast returns, the click counters the buttons bump, and
 * Input::pointerOverUi(). The fixture's down, move, up and hover helpers feed one pointer state
 * and then run a frame, so a press or a hover is handled before the next check. The last two tests
 * bypass the pointer and cover scripted clicks and the debug description.
 */
#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDebug.hpp"
#include "engine/ui/UiPointerHandler.hpp"

using namespace bk;
using bk::test::UiFixture;

namespace {

struct EventSystemTest : UiFixture {};

// A panel that wants raw presses.
struct RawPanel : Component, UiPointerHandler {
  std::vector<std::string> log;
  void onUiPointerDown(const UiPointerEvent&) override { log.push_back("down"); }
  void onUiPointerDrag(const UiPointerEvent& e) override {
    // The cast drops the fraction, so the log compares as whole pixels: a delta of 12.0 becomes
    // "drag 12".
    log.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
  }
  void onUiPointerUp(const UiPointerEvent& e) override { log.push_back(e.inside ? "up inside" : "up outside"); }
};

}  // namespace

TEST_F(EventSystemTest, TopmostOverlappingElementTakesThePress) {
  int a = 0, b = 0;
  // A covers x from -150 to 50 and B from -50 to 150, so x = 0 lies in both, -120 in A alone and
  // 400 in neither.
  Button& A = button("A", {-50, 0}, {200, 200}, &a);
  Button& B = button("B", {50, 0}, {200, 200}, &b);  // later sibling: drawn over A
  frame();
  EXPECT_EQ(EventSystem::raycast(screenAt({0, 0})), &B.gameObject());
  EXPECT_EQ(EventSystem::raycast(screenAt({-120, 0})), &A.gameObject());
  EXPECT_EQ(EventSystem::raycast(screenAt({400, 0})), nullptr);

  tap(screenAt({0, 0}));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);

  // The canvas holds A at index 0 and B at 1; moving A to 1 makes it the later sibling, so the
  // same tap now counts for A and leaves b at 1.
  A.transform().setSiblingIndex(1);  // the hierarchy order decides what is on top
  tap(screenAt({0, 0}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);

  // A press on a child graphic (the label) belongs to the button it sits on.
  Image& label = image("Label", {0, 0}, {60, 60}, &B.transform());
  // The label hangs under B, so B must be back on top for it to be reachable. The raycast then
  // returns the label itself, while the click still arrives at its parent B.
  B.transform().setSiblingIndex(1);
  frame();
  EXPECT_EQ(EventSystem::raycast(screenAt({50, 0})), &label.gameObject());
  tap(screenAt({50, 0}));
  EXPECT_EQ(b, 2);

  // A later canvas with a higher sort order lies over the first one.
  Canvas& top = Canvas::create(rt.activeScene(), "Popup", 5);
  int c = 0;
  Button& C = button("C", {0, 0}, {100, 100}, &c, &top.transform());
  // 10 beats the popup's 5. The probe at x = -30 lies in both B and C but misses the label, which
  // starts at x = 20.
  canvas->sortOrder = 10;  // now the first canvas is on top again
  frame();
  EXPECT_EQ(EventSystem::raycast(screenAt({-30, 0})), &B.gameObject());
  // No frame runs before the next raycast, so it has to read the sort order at the time of the
  // call rather than a cached one.
  canvas->sortOrder = 0;
  EXPECT_EQ(EventSystem::raycast(screenAt({-30, 0})), &C.gameObject());
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  button("A", {-200, 0}, {150, 150}, &a);
  button("B", {200, 0}, {150, 150}, &b);
  // A covers x from -275 to -125 and B from 125 to 275. The first gesture ends on B; the second
  // crosses the empty middle at x = 0 and returns to A, which must still count as one click.
  down(screenAt({-200, 0}));
  move(screenAt({200, 0}));
  up(screenAt({200, 0}));
  EXPECT_EQ(a + b, 0) << "released on another button";
  down(screenAt({-200, 0}));
  move(screenAt({0, 0}));
  move(screenAt({-190, 10}));
  up(screenAt({-190, 10}));
  EXPECT_EQ(a, 1) << "left and came back before the release";
  EXPECT_EQ(b, 0);
}

TEST_F(EventSystemTest, CanvasGroupsAndInteractableDecideWhoTakesThePointer) {
  int below = 0, above = 0;
  Button& lower = button("Below", {0, 0}, {300, 300}, &below);
  // The panel has no graphic of its own, so a ray that is not stopped by the upper button goes on
  // to the lower one. It is created after the lower button and so lies above it.
  RectTransform& panel = element("Panel", {0, 0}, {300, 300});
  CanvasGroup& group = panel.gameObject().addComponent<CanvasGroup>();
  Button& upper = button("Above", {0, 0}, {200, 200}, &above, &panel.transform());

  struct Case {
    const char* what;
    bool blocks;
    float alpha;
    bool groupInteractable, buttonInteractable;
    // Blocking and reacting are separate: in the last two cases the upper button is hit but
    // neither counter moves, because the press must not fall through to the lower button.
    GameObject* wantHit;
    int wantBelow, wantAbove;
  } cases[] = {
      {"plain", true, 1, true, true, &upper.gameObject(), 0, 1},
      {"group lets the pointer through", false, 1, true, true, &lower.gameObject(), 1, 0},
      {"faded-out group takes nothing", true, 0, true, true, &lower.gameObject(), 1, 0},
      {"non-interactable group still blocks", true, 1, false, true, &upper.gameObject(), 0, 0},
      {"non-interactable button still blocks", true, 1, true, false, &upper.gameObject(), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    group.blocksRaycasts = c.blocks;
    group.alpha = c.alpha;
    group.interactable = c.groupInteractable;
    upper.interactable = c.buttonInteractable;
    // The group and both buttons are shared by the cases, so the counters restart here and all
    // four switches are set again above.
    below = above = 0;
    hover(screenAt({0, 0}));
    EXPECT_EQ(EventSystem::raycast(screenAt({0, 0})), c.wantHit);
    // Holds in all five cases, as the lower button is still under the pointer when the group lets
    // it through.
    EXPECT_TRUE(Input::pointerOverUi());
    tap(screenAt({0, 0}));
    EXPECT_EQ(below, c.wantBelow);
    EXPECT_EQ(above, c.wantAbove);
    // The button's own flag and the group's flag must both be set; either one turns it off.
    EXPECT_EQ(upper.isInteractable(), c.groupInteractable && c.buttonInteractable);
  }
}

TEST_F(EventSystemTest, PointerOverUiFollowsThePointerOverRaycastTargets) {
  image("Panel", {-300, 0}, {200, 200});
  Image& clear = image("Blocker", {0, 0}, {200, 200});
  // Unlike a CanvasGroup with alpha 0, a transparent colour does not take the image out of
  // raycasts.
  clear.color = Color::clear();  // invisible, still a blocker
  Text& label = element("Label", {300, 0}, {200, 200}).gameObject().addComponent<Text>();
  label.setText("score");  // labels do not take the pointer
  Image& off = image("Decoration", {300, 250}, {100, 100});
  off.raycastTarget = false;

  // The points are the centres of the four elements plus (0, 400), which lies above them all.
  struct Case {
    Vec2 at;
    bool over;
  } cases[] = {{{-300, 0}, true}, {{0, 0}, true}, {{300, 0}, false}, {{300, 250}, false}, {{0, 400}, false}};
  for (const Case& c : cases) {
    hover(screenAt(c.at));
    EXPECT_EQ(Input::pointerOverUi(), c.over) << c.at.x << "," << c.at.y;
  }

  // A press that began on the interface keeps the world out until it ends.
  down(screenAt({-300, 0}));
  // (0, 400) was not over the interface in the table above, so the flag can stay true here just
  // because the press started on the panel.
  move(screenAt({0, 400}));
  EXPECT_TRUE(Input::pointerOverUi());
  up(screenAt({0, 400}));
  EXPECT_TRUE(Input::pointerOverUi()) << "the release frame still belongs to the interface";
  hover(screenAt({0, 400}));
  EXPECT_FALSE(Input::pointerOverUi());
  // ...and one that began on the world does not become an interface press.
  down(screenAt({0, 400}));
  // The flag follows the position for this press: true over the blocker, false again once the
  // pointer leaves it. A press held by the interface would have kept it true at (0, 420).
  move(screenAt({0, 0}));
  EXPECT_TRUE(Input::pointerOverUi());
  move(screenAt({0, 420}));
  EXPECT_FALSE(Input::pointerOverUi());
  up(screenAt({0, 420}));
}

TEST_F(EventSystemTest, RawHandlersGetPressesFromTheirChildren) {
  RectTransform& panel = element("Panel", {0, 0}, {400, 400});
  panel.gameObject().addComponent<Image>();
  auto& raw = panel.gameObject().addComponent<RawPanel>();
  // Inner lies over the panel's centre and has no handler, so the events have to climb to the
  // RawPanel on its parent.
  image("Inner", {0, 0}, {100, 100}, &panel.transform());
  Vec2 at = screenAt({0, 0});
  down(at);
  // Offsets are added in screen pixels, and the handler gets 12, not the 18 canvas units it
  // amounts to at scale 2/3. Inner reaches 33 pixels from its centre, so the pointer stays on it
  // and the release logs "up inside".
  move(at + Vec2{12, 0});
  move(at + Vec2{12, 0});  // no movement, no drag
  up(at + Vec2{12, 0});
  EXPECT_EQ(raw.log, (std::vector<std::string>{"down", "drag 12", "up inside"}));
}

TEST_F(EventSystemTest, ScriptedClickNeedsAVisibleUsableButton) {
  int clicks = 0;
  RectTransform& panel = element("Panel", {0, 0}, {400, 400});
  CanvasGroup& group = panel.gameObject().addComponent<CanvasGroup>();
  Button& b = button("Play", {0, 0}, {100, 100}, &clicks, &panel.transform());

  // Each row but the two visible ones switches off a single condition, so a failure points at that
  // condition. An alpha of 0.1 still counts as visible; 0 does not.
  struct Case {
    const char* what;
    bool active, interactable;
    float groupAlpha;
    bool groupInteractable;
    bool want;
  } cases[] = {
      {"visible", true, true, 1, true, true},    {"faint but visible", true, true, 0.1f, true, true},
      {"inactive", false, true, 1, true, false}, {"not interactable", true, false, 1, true, false},
      {"faded out", true, true, 0, true, false}, {"group not interactable", true, true, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b.gameObject().setActive(c.active);
    b.interactable = c.interactable;
    group.alpha = c.groupAlpha;
    group.interactable = c.groupInteractable;
    clicks = 0;
    // The return value and the listener must agree: true with exactly one click, or false with
    // none. No frame runs in between, so click() has to judge the state as just set.
    EXPECT_EQ(EventSystem::click(b.gameObject()), c.want);
    EXPECT_EQ(clicks, c.want ? 1 : 0);
  }
  EXPECT_FALSE(EventSystem::click(panel.gameObject())) << "no button there";
}

TEST_F(EventSystemTest, DescribeListsTheButtonsThatAreDrawn) {
  button("Play", {0, 0}, {200, 100}, nullptr);
  button("Locked", {0, -200}, {200, 100}, nullptr).interactable = false;
  button("Hidden", {0, 200}, {200, 100}, nullptr).gameObject().setActive(false);
  RectTransform& faded = element("Faded", {0, 0}, {100, 100});
  faded.gameObject().addComponent<CanvasGroup>().alpha = 0;
  // Ghost is active and usable itself; it is left out because its parent's group has alpha 0.
  // Locked stays in the list, flagged as not interactable.
  button("Ghost", {0, 0}, {50, 50}, nullptr, &faded.transform());

  nlohmann::json d = UiDebug::describe(canvas->gameObject());
  ASSERT_EQ(d["buttons"].size(), 2u) << d.dump();
  EXPECT_EQ(d["buttons"][0]["name"], "Play");
  EXPECT_EQ(d["buttons"][0]["interactable"], true);
  EXPECT_EQ(d["buttons"][1]["name"], "Locked");
  EXPECT_EQ(d["buttons"][1]["interactable"], false);
  // 1280x720: 2/3 of a pixel per canvas unit, centred.
  const auto& r = d["buttons"][0]["rect"];
  // Half of 200 units is 66.67 pixels, so x is 573.33 and the width 133.33; y is 326.67 and the
  // height 66.67.
  EXPECT_NEAR(r["x"].get<float>(), 640 - 100 * 2 / 3.f, 1e-3);
  EXPECT_NEAR(r["y"].get<float>(), 360 - 50 * 2 / 3.f, 1e-3);
  EXPECT_NEAR(r["w"].get<float>(), 200 * 2 / 3.f, 1e-3);
  EXPECT_NEAR(r["h"].get<float>(), 100 * 2 / 3.f, 1e-3);
}
