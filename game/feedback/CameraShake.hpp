#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class CameraAnimator;

// Jolts the camera it sits on when something big explodes. A shake switches the camera's own
// animation off, jitters the camera around the world origin for its duration and puts it back
// where it woke. Two shakes may overlap; the first to end restores the camera.
class CameraShake : public Component {
 public:
  static inline Instance<CameraShake> Ins;
  CameraAnimator* animator = nullptr;  // taken when it wakes; may be absent
  Vec3 posCamera;                      // the camera's position when it woke

  // One requested shake, kept for the snapshot.
  struct Record {
    float duration = 0, magniture = 0;
    double at = 0;
  };
  static constexpr int kKeep = 16;

  void ShakeBoomClum(float duration, float magniture);
  void Idle();
  void RungS();
  void Rung_One();

  // Shakes requested since it woke; the last kKeep are kept, oldest first by recordAt(0).
  int shakeCount() const { return count_; }
  const Record& recordAt(int i) const;
  int shaking() const { return running_; }

  void awake() override;
  bool snapshot(nlohmann::json& out) const override;
  const char* typeName() const override { return "CameraShake"; }

 private:
  Sequence shake(float duration, float magniture);
  std::array<Record, kKeep> records_{};
  int count_ = 0, running_ = 0;
};

}  // namespace bk
