#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Tween;

// Tweens of interface values on the current runtime's tween manager. Each tween targets the
// component, so TweenManager::kill(&component) stops it, and ends quietly if the component goes.
class UiTweens {
 public:
  static Tween& anchorPos(RectTransform& rt, Vec2 end, float duration);
  static Tween& anchorPosX(RectTransform& rt, float x, float duration);
  static Tween& anchorPosY(RectTransform& rt, float y, float duration);
  static Tween& size(RectTransform& rt, Vec2 end, float duration);  // sizeDelta
  static Tween& fillAmount(Image& image, float end, float duration);
  static Tween& sliderValue(Slider& slider, float end, float duration);
  static Tween& color(Graphic& g, Color end, float duration);
  static Tween& alpha(Graphic& g, float end, float duration);
  static Tween& groupAlpha(CanvasGroup& group, float end, float duration);
};

}  // namespace bk
