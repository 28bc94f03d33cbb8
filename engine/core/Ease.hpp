#pragma once

namespace bk {

// Easing curves by name. `Default` is OutQuad. `Flash` rises linearly with a fading flicker
// on top, for blinking highlights.
enum class Ease {
  Linear,
  Default,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
};

// Eased fraction for t in [0, 1]; back and elastic curves leave [0, 1] in between.
float evaluateEase(Ease e, float t);

}  // namespace bk
