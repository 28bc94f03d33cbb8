#pragma once
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Collider2D;
class Rigidbody2D;

// A coin that pops out of the hurt character: it jumps, lands and rests on the ground, and is
// collected when it touches the character or 4 s after it appeared, adding exactly 1 coin.
// Its collider is a trigger for the first 0.7 s, so it flies clear of the body it came from.
class DropCoin : public Component {
 public:
  static constexpr float SolidAfterSeconds = 0.7f;
  static constexpr float CollectAfterSeconds = 4.f;
  static constexpr float LaunchSpeed = 10.f;

  // Puts a DropCoin on every instance of the coin template built from now on (once per run).
  static void Install(std::string_view coinTemplate);

  Ref<Rigidbody2D> rigi;
  Ref<Collider2D> collider2d;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onCollisionEnter(const Contact& c) override;

  // Pays the coin, shows its sparkle and text, and returns it to the pool. Once per hand-out.
  void Collect();

  const char* typeName() const override { return "DropCoin"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Sequence SolidAfter();
  Sequence CollectAfter();
  bool collected_ = false;
  bool resting_ = false;
};

}  // namespace bk
