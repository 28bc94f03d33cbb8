#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Slot.hpp"

namespace bk {

class GameObject;
class Image;
class RectTransform;
class Slider;

// The HUD's health bar (range 0..1) and the choice of knock-out panel: with OnGitBox the next
// knock-out opens the coin reward (its icon is child 0 of ParentGitBox), otherwise the gift box
// (child 1). The choice is read once when it wakes; ChangeSSS stores a new one for the next launch.
class SiliderHP : public Component {
 public:
  static inline Instance<SiliderHP> Ins;
  static constexpr float TweenSeconds = 0.5f;

  // Bound when it wakes.
  static inline Slot<float> fillamoutValue;
  static inline Slot<> typeGitBoxs;

  Ref<Slider> sliderBG;
  Ref<GameObject> ParentGitBox;
  bool OnGitBox = false;

  // Builds the bar at the top centre of `canvasRoot` with the two panel icons at its right end
  // and points sliderBG and ParentGitBox at them. Call before the canvas is activated.
  void build(RectTransform& canvasRoot);

  void awake() override;
  void lateUpdate() override;

  // Tweens the bar to `fraction` in 0.5 s (fillamoutValue).
  void Filamout(float fraction);
  // Shows the panel root that OnGitBox picks and hides the other (typeGitBoxs).
  void TypeGitBox();
  // Picks the gift box for the next launch.
  void ChangeSSS();

  float barValue() const;
  const char* typeName() const override { return "SiliderHP"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Ref<Image> fill_;
  float shownValue_ = -1;  // the value the fill colour was last set for
};

}  // namespace bk
