#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class Canvas;
class Image;
class RectTransform;
class Scene;
class Text;

// The knock-out replay's look, on a canvas of its own over the game's interface: a cool tint and a
// dark vignette over the recorded picture, cinema bars that slide in at the top and bottom, a
// "REPLAY" label with a blinking red dot and the speed, a bar of how much is left and a "TAP TO
// SKIP" hint. The whole screen is the skip button (BtnReplaySkip), so a tap anywhere skips and
// nothing under the replay is pressed. The canvas is up only while a replay plays.
class ReplayLook : public Component {
 public:
  static constexpr int kSortOrder = 800;  // over the game's interface, under ads and consent
  static constexpr float kBarHeight = 130;

  Ref<Canvas> canvas;
  Ref<RectTransform> barTop, barBottom, progress;
  Ref<Image> dot;
  Ref<Text> textSpeed;
  Ref<Button> btnSkip;

  static ReplayLook& Build(Scene& scene);

  void setSpeed(float speed);
  // `shown`: seconds since the replay began (unscaled); `done`: 0..1 of the clip played.
  void show(float shown, float done);

  const char* typeName() const override { return "ReplayLook"; }
};

}  // namespace bk
