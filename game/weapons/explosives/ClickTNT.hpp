#pragma once
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class SpriteRenderer;

// The TNT detonator: it slides in to the left edge, and pressing its plunger lights every charge
// of the dispatcher's prop list, one after another 0.2 s apart; then it slides off and hides, so
// the next charge brings a fresh one. Its look is the plunger (its first child), which the
// dispatcher reads to tell a ready detonator from a used one.
class ClickTNT : public Component {
 public:
  static constexpr Vec3 kReady{-21, -5, -1};
  static constexpr Vec3 kGone{-40, -5, 0};
  static constexpr float kPushedY = -2, kUpY = 0;
  static constexpr float kBetweenCharges = 0.2f;

  static constexpr bk::Color kPressTint{0.62f, 0.62f, 0.62f, 1};

  bk::Color Color = kPressTint;  // tint while pressed
  Ref<SpriteRenderer> spriteRenderer;
  bool isCheck = false;

  void awake() override;
  void onEnable() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  Sequence ActionBomb();

  // "sliding", "ready", "pressed", "leaving" or "hidden".
  const char* phase() const { return phase_; }
  // Charges the last press lit.
  int armedCount() const { return armed_; }
  const char* typeName() const override { return "ClickTNT"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void tint(bk::Color c);
  Transform* plunger() const;
  const char* phase_ = "hidden";
  std::vector<Ref<GameObject>> charges_;  // the list as it was when the plunger went down
  int armed_ = 0;
  Vec3 plungerRest_;
};

}  // namespace bk
