#pragma once
#include "engine/core/Component.hpp"

namespace bk {

// Clips the drawing of the element's children to the element's rect on screen, and keeps the
// pointer from hitting the parts that are cut away (the viewport of a scroll view). The clip is the
// screen rectangle around the rect, so a turned mask clips to its bounding box.
class RectMask : public Component {
 public:
  const char* typeName() const override { return "RectMask"; }
};

}  // namespace bk
