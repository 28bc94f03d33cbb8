#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace bk {

class SpriteRenderer;

// On flash-like effects: each time the effect comes out of the pool it shows ColorWhite for
// TimeLive seconds, then turns into a ColorBlack shape that fades out over about a second, and
// returns its object to the pool.
class Blur : public Component {
 public:
  float TimeLive = 0.1f;
  float time = 1;  // fade time left
  SpriteRenderer* sprite = nullptr;
  Color ColorWhite = Color::white();
  Color ColorBlack{0.1f, 0.1f, 0.1f, 1};

  void awake() override;
  void onEnable() override;
  const char* typeName() const override { return "Blur"; }

 private:
  Sequence flash();
};

}  // namespace bk
