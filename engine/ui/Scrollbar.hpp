#pragma once
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace bk {

class RectTransform;

// A position 0..1 shown by a handle that covers `size` (0..1) of its parent's rect. Dragging the
// handle moves the value; a press on the track beside the handle jumps the handle there first.
class Scrollbar : public Selectable {
 public:
  enum class Direction : uint8_t { LeftToRight, BottomToTop };

  Direction direction = Direction::LeftToRight;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float size() const { return size_; }
  void setSize(float s);

  RectTransform* handleRect() const { return handle_.get(); }
  void setHandleRect(RectTransform* r);
  void refreshVisuals();

  void onUiPointerDown(const UiPointerEvent& e) override;
  void onUiPointerDrag(const UiPointerEvent& e) override;
  bool handlesDrag() const override { return true; }
  void onEnable() override;
  const char* typeName() const override { return "Scrollbar"; }

 private:
  // The pointer along the track as a fraction of the track's length, and the track's length.
  bool pointerOnTrack(Vec2 screen, float& fraction) const;

  float value_ = 0, size_ = 0.2f;
  float grab_ = 0;  // where on the handle (fraction of the track) the press took hold
  Ref<RectTransform> handle_;
};

}  // namespace bk
