/*
 * Checks that interface tweens drive the properties they are aimed at. Each test starts tweens on
 * elements under the fixture's canvas, advances the runtime in frames of 1/60 second, and compares
 * values partway and after the end. Partway values allow a small tolerance, while most end values
 * are compared exactly, so a tween has to land on its target.
 */
#include "UiTestSupport.hpp"
#include "engine/core/Ease.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiTweens.hpp"

using namespace bk;
using bk::test::UiFixture;

namespace {
struct UiTweensTest : UiFixture {};
}  // namespace

TEST_F(UiTweensTest, AnchoredPositionFollowsTheEaseAndLandsOnTheEnd) {
  RectTransform& r = RectTransform::create("Card", canvas->transform());
  // On the 1920x1080 canvas this anchored position is local (920, -480), so a tween that wrote the
  // local position by mistake would show up.
  r.set({1, 0}, {1, 0}, {1, 0}, {-40, 60}, {200, 200});  // corner anchors: local != anchored
  UiTweens::anchorPos(r, {-340, 360}, 1.f).setEase(Ease::OutCubic);
  for (int i = 0; i < 15; ++i) frame();
  // 15 frames are a quarter of the second, where OutCubic gives 1 - 0.75^3 = 0.578, so x is about
  // -213.4 and y about 233.4.
  float e = evaluateEase(Ease::OutCubic, 15 / 60.f);
  EXPECT_NEAR(r.anchoredPosition().x, -40 + (-300) * e, 1e-2);
  EXPECT_NEAR(r.anchoredPosition().y, 60 + 300 * e, 1e-2);
  // The element is drawn where the anchored position says.
  float s = Canvas::scaleFactor();
  // Anchor and pivot are both at the right edge, so the right side is x scaled pixels from 1280.
  EXPECT_NEAR(r.screenRect().xMax(), 1280 + r.anchoredPosition().x * s, 1e-2);
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(r.anchoredPosition(), (Vec2{-340, 360}));
  // A finished tween must no longer be counted for its target.
  EXPECT_EQ(rt.tweens().countFor(&r), 0);

  // Single-axis tweens on one element combine.
  UiTweens::anchorPosX(r, 0, 0.5f);
  // Both run at once for 15 frames, so each must write its own axis and leave the other as it is.
  // 40 frames outlast the longer one, which needs 30.
  UiTweens::anchorPosY(r, 0, 0.25f);
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(r.anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(UiTweensTest, EveryAccessorReachesHalfwayAndTheEnd) {
  RectTransform& box = element("Box", {0, 0}, {100, 100});
  Image& im = box.gameObject().addComponent<Image>();
  im.fillAmount = 0;
  im.color = Color(0, 0, 0, 0);
  CanvasGroup& group = box.gameObject().addComponent<CanvasGroup>();
  group.alpha = 0;
  Slider& slider = element("Slider", {0, 0}, {300, 40}).gameObject().addComponent<Slider>();
  // Outside the slider's values here, so a listener that was not called can't match by chance.
  float lastHeard = -1;
  slider.onValueChanged.addListener([&](float v) { lastHeard = v; });

  UiTweens::size(box, {300, 500}, 1).setEase(Ease::Linear);
  UiTweens::fillAmount(im, 1, 1).setEase(Ease::Linear);
  UiTweens::color(im, Color(1, 0.5f, 0.25f, 1), 1).setEase(Ease::Linear);
  UiTweens::groupAlpha(group, 1, 1).setEase(Ease::Linear);
  UiTweens::sliderValue(slider, 0.8f, 1).setEase(Ease::Linear);
  // Half of each one-second tween. With linear easing the size goes from 100x100 to 200x300, and
  // the others, starting from 0, reach half their target.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_NEAR(box.sizeDelta().x, 200, 1e-2);
  EXPECT_NEAR(box.sizeDelta().y, 300, 1e-2);
  EXPECT_NEAR(im.fillAmount, 0.5f, 1e-4);
  EXPECT_NEAR(im.color.g, 0.25f, 1e-4);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
  EXPECT_NEAR(slider.value(), 0.4f, 1e-4);
  EXPECT_EQ(lastHeard, slider.value()) << "a tweened slider tells its listeners";

  // 70 frames in total overrun the 60 needed, and the overshoot must not carry a value past its
  // end.
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(box.sizeDelta(), (Vec2{300, 500}));
  EXPECT_EQ(im.fillAmount, 1.f);
  EXPECT_EQ(group.alpha, 1.f);
  EXPECT_EQ(slider.value(), 0.8f);
  EXPECT_EQ(im.color, Color(1, 0.5f, 0.25f, 1));

  UiTweens::alpha(im, 0.2f, 0.1f);  // leaves the colour alone
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_NEAR(im.color.a, 0.2f, 1e-6);
  // Setting alpha to 1 on the copy takes it out of the comparison, leaving red, green and blue to
  // match exactly.
  EXPECT_EQ(im.color.withAlpha(1), Color(1, 0.5f, 0.25f, 1));
}
