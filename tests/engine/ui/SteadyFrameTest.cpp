// The interface runs every frame, so a steady frame (pointer moving, presses, drawing) must not
// touch the heap.
#include <atomic>
#include <cstdlib>
#include <new>

#include "UiTestSupport.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiTweens.hpp"

#include "support/CountingAllocator.hpp"

using namespace bk;
using bk::test::UiFixture;

namespace {
struct SteadyFrameTest : UiFixture {};
}  // namespace

TEST_F(SteadyFrameTest, InteractingAndDrawingDoNotAllocate) {
  RenderSystem render;
  RectTransform& menu = element("Menu", {0, 0}, {1600, 900});
  // The group sits on the root of the menu, so its alpha tween in the cycle affects all the
  // widgets below it.
  CanvasGroup& group = menu.gameObject().addComponent<CanvasGroup>();
  int clicks = 0;
  for (int i = 0; i < 4; ++i) {
    // The four buttons stand at x = -600, -200, 200 and 600; the cycle taps the first.
    Button& b = button("Button" + std::to_string(i), {-600 + 400.f * i, 350}, {300, 100}, &clicks, &menu.transform());
    Text& t = RectTransform::create("Label", b.transform()).gameObject().addComponent<Text>();
    t.gameObject().getComponent<RectTransform>()->stretch();
    t.setText("A label long enough to wrap onto two lines");
    t.bold = i % 2;
  }
  Image& back = image("Slider", {0, 150}, {400, 40}, &menu.transform());
  Slider& slider = back.gameObject().addComponent<Slider>();
  RectTransform& handle = RectTransform::create("Handle", back.transform());
  handle.gameObject().addComponent<Image>();
  slider.setHandleRect(&handle);
  Image& view = image("Scroll", {0, -200}, {800, 300}, &menu.transform());
  view.gameObject().addComponent<RectMask>();
  ScrollRect& scroll = view.gameObject().addComponent<ScrollRect>();
  RectTransform& content = RectTransform::create("Content", view.transform());
  // Content is three times as wide as the 800-unit view and hangs from its left edge, so the drag
  // has something to scroll.
  content.set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {2400, 300});
  // The items share the counter with the menu buttons. A scroll drag that ended up clicking an
  // item would therefore break the click total at the end.
  for (int i = 0; i < 6; ++i) button("Item", {-1000 + 400.f * i, 0}, {200, 200}, &clicks, &content.transform());
  scroll.setContent(&content);
  scroll.paging = true;
  Image& dial = image("Dial", {700, -200}, {150, 150}, &menu.transform());
  dial.type = Image::Type::Filled;
  dial.fillMethod = Image::FillMethod::Radial360;
  image("Toggle", {700, 0}, {120, 60}, &menu.transform()).gameObject().addComponent<Toggle>();

  // One round of steady use: a button tap, a toggle tap, a slider drag, a scroll drag, then 30
  // hover frames with a group fade running. It is run unmeasured first and then again with
  // counting on, so both must take the same paths.
  auto cycle = [&] {
    tap(screenAt({-600, 350}));
    tap(screenAt({700, 0}));
    drag(screenAt({-150, 150}), screenAt({150, 150}), 5);
    drag(screenAt({300, -200}), screenAt({-300, -200}), 8);
    UiTweens::groupAlpha(group, 0.5f, 0.1f).setLoops(2, LoopType::Yoyo);
    for (int i = 0; i < 30; ++i) {
      // Runs from 0 to 29/30 and so stays below 1, which keeps the dial on its radial shape
      // instead of a full quad.
      dial.fillAmount = static_cast<float>(i) / 30;
      hover(screenAt({-700.f + 45 * i, 300.f - 20 * i}));
      // Collecting inside the loop puts the building of the draw queue under the allocation count
      // too.
      render.collect();
    }
  };
  cycle();
  cycle();  // warm: queues, caches and tween slots have their size

  allocationCount = 0;
  allocationCounting = true;
  for (int n = 0; n < 3; ++n) cycle();
  // Counting stops before the checks, since the test framework may allocate for its own messages.
  allocationCounting = false;
  EXPECT_EQ(allocationCount.load(), 0);
  // Two warm-up cycles and three counted ones, with one click each.
  EXPECT_EQ(clicks, 5 * 1) << "one button tap per cycle";
  EXPECT_GE(render.queue().itemCount(), 12) << "the frame really drew the menu";
}

TEST_F(SteadyFrameTest, CanvasesReachTheRenderSystemInSortOrder) {
  RenderSystem render;
  image("Bottom", {0, 0}, {100, 100}).color = Color(1, 0, 0);
  // Created second and named "Top", but its order of -1 puts it below the fixture's canvas.
  // Creation order would give red first; the checks want blue, then red.
  Canvas& top = Canvas::create(rt.activeScene(), "Top", -1);
  image("TopImage", {0, 0}, {100, 100}, &top.transform()).color = Color(0, 0, 1);
  frame();
  RenderQueue& q = render.collect();
  ASSERT_EQ(q.itemCount(), 2);
  EXPECT_EQ(q.vertices()[q.items()[0].firstVertex].color.b, 1.f) << "sort order -1 draws first";
  EXPECT_EQ(q.vertices()[q.items()[1].firstVertex].color.r, 1.f);
}
