#pragma once
#include <string>
#include <string_view>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/RenderQueue.hpp"

namespace bk {

// Text in the world at the object's position: the baseline's centre (or left/right end, by
// align) sits there. height is the font size in world units, times the object's vertical scale.
class TextMesh : public Component, public Drawable {
 public:
  std::string text;
  float height = 1.f;
  Color color;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  int sortingLayer = 0;
  int sortingOrder = 0;

  void setSortingLayerName(std::string_view name);

  void submit(RenderQueue& queue) override;
  void onEnable() override;
  void onDisable() override;
  const char* typeName() const override { return "TextMesh"; }
};

}  // namespace bk
