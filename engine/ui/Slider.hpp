#pragma once
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace bk {

class RectTransform;

// A value between minValue and maxValue shown by a fill rect (anchored from the start to the
// value) and a handle (anchored at the value). Pressing or dragging anywhere on the slider moves
// the value to the pointer, measured across the handle's parent rect (or the fill's, or the
// slider's own).
class Slider : public Selectable {
 public:
  enum class Direction : uint8_t { LeftToRight, BottomToTop };

  Direction direction = Direction::LeftToRight;
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float n);

  RectTransform* fillRect() const { return fill_.get(); }
  RectTransform* handleRect() const { return handle_.get(); }
  void setFillRect(RectTransform* r);
  void setHandleRect(RectTransform* r);
  // Re-anchors the fill and the handle to the value.
  void refreshVisuals();

  void onUiPointerDown(const UiPointerEvent& e) override;
  void onUiPointerDrag(const UiPointerEvent& e) override;
  bool handlesDrag() const override { return true; }
  void onEnable() override;
  const char* typeName() const override { return "Slider"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  float clampValue(float v) const;
  void setFromPointer(Vec2 screen);

  float value_ = 0;
  Ref<RectTransform> fill_, handle_;
};

}  // namespace bk
