#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Collider2D;
class FrameAnimator;

// A small prop that opens and shuts on taps (the clam): each press on it flips it between open
// ("appear") and closed ("Close"). Its animator's events may play "Idle" and "Duoi".
class Chong : public Component {
 public:
  // A collider of the scenery (layer 12 in scene/layers.json) under the finger never toggles it.
  static constexpr int kNoToggleLayer = 12;

  Ref<FrameAnimator> animator;
  int numberClick = 0;  // 1 while open
  Collider2D* hIT = nullptr;
  Vec3 Mouse;

  void awake() override;
  void update() override;
  void onPointerDown(const PointerEvent& e) override;

  void AniApear();
  void AniClose();
  void AniIdle();
  void AniDuoi();

  const char* typeName() const override { return "Chong"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
