/*
 * Starts tweens on interface components. Each accessor constant pairs a getter and a setter that
 * move a value through a float[4], with the number of places it uses. The UiTweens methods pick a
 * constant and hand it with the end value to start, which passes it to the current runtime's tween
 * manager along with the component's address and life token.
 */
#include "engine/ui/UiTweens.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"

namespace bk {

namespace {

// The cast from void* neither checks the type nor adjusts the address, so p must come from a T* of
// exactly this type. For a component derived from Graphic, color and alpha take a Graphic&, so the
// address stored is already that of its Graphic part.
template <class T>
T& as(void* p) {
  return *static_cast<T*>(p);
}

// The lambdas given here capture nothing, which is what lets them convert to plain function
// pointers. n is how many of the four floats are in use: 4 for a colour, 2 for a position, 1 for a
// fill.
TweenAccessor make(void (*get)(void*, float[4]), void (*set)(void*, const float[4]), int n) {
  TweenAccessor a;
  a.get = get;
  a.set = set;
  a.components = n;
  return a;
}

const TweenAccessor kAnchorPos = make(
    [](void* p, float o[4]) {
      Vec2 v = as<RectTransform>(p).anchoredPosition();
      o[0] = v.x, o[1] = v.y;
    },
    [](void* p, const float i[4]) {
      as<RectTransform>(p).setAnchoredPosition({i[0], i[1]});
    },
    2);
// One axis only, so an x and a y tween on one element combine.
const TweenAccessor kAnchorPosX = make([](void* p, float o[4]) { o[0] = as<RectTransform>(p).anchoredPosition().x; },
                                       [](void* p, const float i[4]) {
                                         auto& rt = as<RectTransform>(p);
                                         // Y is read at the moment of writing, not remembered from
                                         // the start, so a value a y tween has set in between is
                                         // kept.
                                         rt.setAnchoredPosition({i[0], rt.anchoredPosition().y});
                                       },
                                       1);
const TweenAccessor kAnchorPosY = make([](void* p, float o[4]) { o[0] = as<RectTransform>(p).anchoredPosition().y; },
                                       [](void* p, const float i[4]) {
                                         auto& rt = as<RectTransform>(p);
                                         rt.setAnchoredPosition({rt.anchoredPosition().x, i[0]});
                                       },
                                       1);
const TweenAccessor kSize = make(
    [](void* p, float o[4]) {
      Vec2 v = as<RectTransform>(p).sizeDelta();
      o[0] = v.x, o[1] = v.y;
    },
    [](void* p, const float i[4]) {
      as<RectTransform>(p).setSizeDelta({i[0], i[1]});
    },
    2);
const TweenAccessor kFill = make([](void* p, float o[4]) { o[0] = as<Image>(p).fillAmount; },
                                 [](void* p, const float i[4]) { as<Image>(p).fillAmount = i[0]; }, 1);
// Goes through value() and setValue(), where the fill above writes its field directly.
const TweenAccessor kSlider = make([](void* p, float o[4]) { o[0] = as<Slider>(p).value(); },
                                   [](void* p, const float i[4]) { as<Slider>(p).setValue(i[0]); }, 1);
const TweenAccessor kColor = make(
    [](void* p, float o[4]) {
      Color c = as<Graphic>(p).color;
      o[0] = c.r, o[1] = c.g, o[2] = c.b, o[3] = c.a;
    },
    [](void* p, const float i[4]) {
      as<Graphic>(p).color = {i[0], i[1], i[2], i[3]};
    },
    4);
// Leaves red, green and blue as they are. kColor writes all four channels, so a color and an alpha
// tween running together on one graphic overwrite each other's alpha.
const TweenAccessor kAlpha = make([](void* p, float o[4]) { o[0] = as<Graphic>(p).color.a; },
                                  [](void* p, const float i[4]) { as<Graphic>(p).color.a = i[0]; }, 1);
const TweenAccessor kGroupAlpha = make([](void* p, float o[4]) { o[0] = as<CanvasGroup>(p).alpha; },
                                       [](void* p, const float i[4]) { as<CanvasGroup>(p).alpha = i[0]; }, 1);

// The target pointer is the component's own type, as the accessors cast it back.
template <class T>
Tween& start(T& c, const TweenAccessor& acc, float a, float b, float cc, float d, float duration) {
  const float end[4] = {a, b, cc, d};
  // A runtime must be current by now, as the pointer is used straight away.
  return Runtime::current()->tweens().to(static_cast<void*>(&c), c.lifeToken(), acc, end, duration);
}

}  // namespace

Tween& UiTweens::anchorPos(RectTransform& rt, Vec2 e, float d) { return start(rt, kAnchorPos, e.x, e.y, 0, 0, d); }
// For example, x = 120 gives the end {120, 0, 0, 0}, of which the one-component accessor uses only
// the 120.
Tween& UiTweens::anchorPosX(RectTransform& rt, float x, float d) { return start(rt, kAnchorPosX, x, 0, 0, 0, d); }
Tween& UiTweens::anchorPosY(RectTransform& rt, float y, float d) { return start(rt, kAnchorPosY, y, 0, 0, 0, d); }
Tween& UiTweens::size(RectTransform& rt, Vec2 e, float d) { return start(rt, kSize, e.x, e.y, 0, 0, d); }
Tween& UiTweens::fillAmount(Image& im, float e, float d) { return start(im, kFill, e, 0, 0, 0, d); }
Tween& UiTweens::sliderValue(Slider& s, float e, float d) { return start(s, kSlider, e, 0, 0, 0, d); }
Tween& UiTweens::color(Graphic& g, Color e, float d) { return start(g, kColor, e.r, e.g, e.b, e.a, d); }
Tween& UiTweens::alpha(Graphic& g, float e, float d) { return start(g, kAlpha, e, 0, 0, 0, d); }
Tween& UiTweens::groupAlpha(CanvasGroup& cg, float e, float d) { return start(cg, kGroupAlpha, e, 0, 0, 0, d); }

}  // namespace bk
