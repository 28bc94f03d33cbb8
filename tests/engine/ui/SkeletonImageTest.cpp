#include "engine/ui/SkeletonImage.hpp"

#include "../anim/AnimTestSupport.hpp"
#include "UiTestSupport.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"

using namespace bk;
using bk::test::UiFixture;

namespace {

struct SkeletonImageTest : UiFixture {
  // The screen items in drawing order with their first vertex's colour.
  static std::vector<Color> colours(RenderQueue& q) {
    std::vector<Color> out;
    for (uint32_t i : q.sorted()) {
      const auto& it = q.items()[i];
      if (it.screen && it.textId < 0) out.push_back(q.vertices()[it.firstVertex].color);
    }
    return out;
  }
};

TEST_F(SkeletonImageTest, DrawnByTheCanvasBetweenTheElementsAroundItOnly) {
  RenderSystem render;
  image("Back", {0, 0}, {400, 400}).color = Color::rgb(0x0000FF);
  RectTransform& holder = element("Skeleton", {100, 50}, {10, 10});
  auto& skel = holder.gameObject().addComponent<SkeletonImage>();
  skel.setSkeletonData(test::skeletonFrom(test::kArmJson));
  image("Front", {0, 0}, {50, 50}).color = Color::rgb(0x00FF00);
  frame();

  // The render system has only the canvas: the skeleton is not drawn a second time.
  render.collect();
  std::vector<Color> drawn = colours(render.queue());
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0], Color::rgb(0x0000FF));
  EXPECT_FLOAT_EQ(drawn[1].r, 1);  // the skeleton's red box, between the two images
  EXPECT_NEAR(drawn[1].a, 128 / 255.f, 1e-6f);
  EXPECT_EQ(drawn[2], Color::rgb(0x00FF00));

  // Placed at the element's pivot, y up, 100 canvas units a skeleton unit: bone b sits at
  // skeleton (1, 2), so 100 right and 200 up of the element's centre.
  Vec3 b = skel.boneWorldPosition("b");
  Vec3 centre = holder.transform().position();
  float k = Canvas::scaleFactor();
  EXPECT_NEAR(b.x - centre.x, 100 * k, 1e-2f);
  EXPECT_NEAR(b.y - centre.y, 200 * k, 1e-2f);

  // A canvas group over it fades it with the rest of its branch.
  holder.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
  RenderQueue q;
  canvas->submit(q);
  std::vector<Color> faded = colours(q);
  ASSERT_EQ(faded.size(), 3u);
  EXPECT_NEAR(faded[1].a, 64 / 255.f, 1e-6f);
}

}  // namespace
