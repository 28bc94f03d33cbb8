#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Text;

// Frame-time overlay for development builds: the smoothed frame time and rate in a thin strip
// at the top of the screen.
class FpsMain : public Component {
 public:
  float deltaTime = 0;  // smoothed unscaled frame time, seconds
  Ref<Text> label;

  // Places the strip under a canvas: full width, 2 % of the height, dark blue at size 50.
  static FpsMain& create(GameObject& canvas);

  void awake() override;
  void update() override;
  void lateUpdate() override;
  const char* typeName() const override { return "FpsMain"; }

 private:
  char shown_[48] = {};
};

}  // namespace bk
