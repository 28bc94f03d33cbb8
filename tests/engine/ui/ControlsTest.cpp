/*
 * Drives a slider, a paged scroll view, a toggle and a button with simulated pointer input, then
 * checks values, layout, callbacks and hit tests. Positions are written in canvas units around the
 * centre and pass through screenAt() before they reach down(), move(), up(), drag() or tap().
 * Pointer effects are checked straight after the input, while page snapping and the look set by a
 * canvas group need frames or a draw first. Later steps start from the state that earlier ones
 * left, such as the current page.
 */
#include <cmath>
#include <vector>

#include "UiTestSupport.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

using namespace bk;
using bk::test::UiFixture;

namespace {
struct ControlsTest : UiFixture {};
}  // namespace

TEST_F(ControlsTest, DraggingASliderSetsItsValue) {
  Image& back = image("Volume", {0, 0}, {400, 40});
  Slider& slider = back.gameObject().addComponent<Slider>();
  RectTransform& fillArea = RectTransform::create("Fill Area", back.transform());
  fillArea.stretch();
  RectTransform& fill = RectTransform::create("Fill", fillArea.transform());
  fill.gameObject().addComponent<Image>();
  fill.stretch();
  RectTransform& handleArea = RectTransform::create("Handle Area", back.transform());
  handleArea.stretch(20, 0, 20, 0);  // the knob's centre travels between x = -180 and 180
  RectTransform& handle = RectTransform::create("Handle", handleArea.transform());
  handle.gameObject().addComponent<Image>();
  // The knob is 40 wide and its area is inset by 20, half of that, on both sides, so at either end
  // its edge meets the slider's edge.
  handle.setSizeDelta({40, 0});
  slider.setFillRect(&fill);
  slider.setHandleRect(&handle);
  std::vector<float> heard;
  slider.onValueChanged.addListener([&](float v) { heard.push_back(v); });

  float s = Canvas::scaleFactor();
  // The value follows the knob's travel of 360, not the full width of 400: (-90 + 180) / 360 =
  // 0.25. The move to 90 gives 270 / 360 = 0.75.
  down(screenAt({-90, 0}));
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4) << "a press moves the value to the pointer";
  move(screenAt({90, 5}));
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4);
  EXPECT_NEAR(handle.screenRect().center().x, screenAt({90, 0}).x, 1e-2);
  // The fill spans the whole 400, so at 0.75 it ends at x = 100 while the knob's centre is at 90.
  EXPECT_NEAR(fill.screenRect().xMax(), screenAt({-200 + 400 * 0.75f, 0}).x, 1e-2);
  EXPECT_NEAR(fill.screenRect().x, screenAt({-200, 0}).x, 1e-2);
  move(screenAt({600, 80}));  // far past the end and off the slider: still its drag
  EXPECT_EQ(slider.value(), 1.f);
  up(screenAt({600, 80}));
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), 1.f);
  EXPECT_NEAR(handle.screenRect().width, 40 * s, 1e-3);

  slider.interactable = false;
  // -180 is the position for 0, so a drag that got through would pull the value away from 1.
  drag(screenAt({-180, 0}), screenAt({0, 0}), 3);
  EXPECT_EQ(slider.value(), 1.f) << "a slider that cannot be used keeps its value";

  slider.interactable = true;
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  // A third of the travel gives about 3.3 on the 0 to 10 range, and whole numbers turn that into
  // 3.
  drag(screenAt({-180, 0}), screenAt({-180 + 360 * 0.33f, 0}), 3);
  EXPECT_EQ(slider.value(), 3.f);
}

TEST_F(ControlsTest, PagedScrollViewSnapsToTheNearestPage) {
  Image& view = image("Levels", {0, 0}, {800, 400});
  view.gameObject().addComponent<RectMask>();
  ScrollRect& scroll = view.gameObject().addComponent<ScrollRect>();
  RectTransform& content = RectTransform::create("Content", view.transform());
  content.set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {2400, 400});  // three pages of 800
  int clicks[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    RectTransform& page = RectTransform::create("Page" + std::to_string(i), content.transform());
    page.set({0, 0}, {0, 1}, {0, 0.5f}, {800.f * i, 0}, {800, 0});
    // Buttons are 300 wide in the middle of an 800 page, so they reach from -150 to 150 and a
    // press at 350 lands beside them.
    button("Level" + std::to_string(i), {0, 0}, {300, 300}, &clicks[i], &page.transform());
  }
  scroll.setContent(&content);
  scroll.vertical = false;
  scroll.paging = true;
  frame();
  ASSERT_EQ(scroll.pageCount(), 3);
  // Content of 2400 in a view of 800 leaves 1600 to scroll, so this turns the normalized position
  // into units: page 1 is at 800 and page 2 at 1600.
  auto offset = [&] { return scroll.horizontalNormalizedPosition() * 1600; };

  // Drag 500 to the left, more than half a page, on the background beside the buttons.
  drag(screenAt({350, 0}), screenAt({-150, 0}), 10);
  // The drag ends at 500, 300 short of page 1. Each frame covers 30% of what is left, so the
  // remainder goes 300, 210, 147 and the offset 500, 590, 653.
  float remaining = 300 * 0.7f;  // the release frame already took its step
  EXPECT_NEAR(offset(), 800 - remaining, 1e-2);
  for (int i = 0; i < 4; ++i) {
    frame();
    remaining *= 0.7f;
    EXPECT_NEAR(offset(), 800 - remaining, 1e-2);
  }
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FALSE(scroll.isSnapping());
  EXPECT_EQ(scroll.currentPage(), 1);
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.5f);

  // Less than half a page goes back.
  drag(screenAt({350, 0}), screenAt({50, 0}), 6);
  // From 800 the drag reaches 1100, short of the halfway point at 1200, so page 1 is still
  // nearest.
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(scroll.currentPage(), 1);
  EXPECT_NEAR(offset(), 800, 1e-3);

  // The neighbours' buttons are cut away by the mask: no presses outside the view.
  EXPECT_EQ(EventSystem::raycast(screenAt({800, 0})), nullptr);
  tap(screenAt({0, 0}));
  EXPECT_EQ(clicks[1], 1) << "a tap on the page's button clicks it";

  // A press on a button that starts to drag moves the page instead of clicking.
  drag(screenAt({0, 0}), screenAt({-500, 0}), 10);
  // This time the drag goes from 800 to 1300, past 1200, and settles on the last page. The click
  // count stays at 1, from the tap above.
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(clicks[1], 1);
  EXPECT_EQ(scroll.currentPage(), 2);
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1.f);
  EXPECT_FALSE(EventSystem::raycast(screenAt({0, 0})) == nullptr);
}

TEST_F(ControlsTest, ToggleFlipsAndShowsItsGraphicOnlyWhenOn) {
  Image& back = image("Sound", {0, 0}, {120, 60});
  Toggle& toggle = back.gameObject().addComponent<Toggle>();
  // The graphic covers the toggle exactly and is its child, so a hit on the parent after switching
  // off shows that the disabled image was skipped.
  Image& knob = image("On", {0, 0}, {120, 60}, &back.transform());
  toggle.setGraphic(&knob);
  std::vector<bool> heard;
  toggle.onValueChanged.addListener([&](bool on) { heard.push_back(on); });
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(knob.enabled());
  tap(screenAt({0, 0}));
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(knob.enabled());
  EXPECT_EQ(EventSystem::raycast(screenAt({0, 0})), &back.gameObject()) << "a hidden graphic takes no pointer";
  // Clicks the object directly, without a pointer position, and must flip the toggle just as the
  // tap did.
  EXPECT_TRUE(EventSystem::click(back.gameObject()));
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// A press tints at once; a canvas group that turns the control off shows when the canvas draws.
TEST_F(ControlsTest, ButtonLookFollowsPressAndCanvasGroupsWhenDrawn) {
  RectTransform& panel = element("Panel", {0, 0}, {400, 400});
  auto& group = panel.gameObject().addComponent<CanvasGroup>();
  int clicks = 0;
  Button& b = button("B", {0, 0}, {200, 200}, &clicks, &panel.transform());
  auto& look = *b.gameObject().getComponent<Image>();
  RenderQueue q;
  // The queue is reused, so it is emptied before the canvas submits again. Submitting is part of
  // the helper because the group's effect on the tint is looked for after drawing.
  auto draw = [&] { frame(), q.clear(), canvas->submit(q); };

  group.interactable = false;
  draw();
  EXPECT_EQ(look.tint, b.disabledColor);
  // The button must be usable again before the press below, or it would neither tint nor click.
  group.interactable = true;
  draw();
  EXPECT_EQ(look.tint, Color::white());
  down(screenAt({0, 0}));
  EXPECT_EQ(look.tint, b.pressedColor) << "no draw needed for the press";
  // Releasing over the button restores the normal tint and delivers the click in the same call,
  // again without a draw.
  up(screenAt({0, 0}));
  EXPECT_EQ(look.tint, Color::white());
  EXPECT_EQ(clicks, 1);
}
