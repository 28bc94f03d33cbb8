#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ease.hpp"

namespace bk {

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// How a tween reads and writes up to four floats of its target.
struct TweenAccessor {
  void (*get)(void* target, float out[4]) = nullptr;
  void (*set)(void* target, const float in[4]) = nullptr;
  int components = 1;
  bool angles = false;  // differences wrap into [-180, 180], keeping the sign at 180
};

// One running tween. Configure it right after creating it; the reference stays valid until the
// tween ends (then the slot is reused).
class Tween {
 public:
  Tween& setEase(Ease e) {
    ease_ = e;
    return *this;
  }
  Tween& setDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  // count -1 loops for ever; a count includes the first run.
  Tween& setLoops(int count, LoopType type = LoopType::Restart) {
    loops_ = count;
    loopType_ = type;
    return *this;
  }
  Tween& onComplete(std::function<void()> f) {
    onComplete_ = std::move(f);
    return *this;
  }
  Tween& setUnscaled(bool on = true) {
    unscaled_ = on;
    return *this;
  }
  // End value added to the start value instead of replacing it.
  Tween& setRelative(bool on = true) {
    relative_ = on;
    return *this;
  }
  uint32_t id() const { return id_; }
  bool active() const { return active_; }

 private:
  friend class TweenManager;
  void* target_ = nullptr;
  std::weak_ptr<const bool> life_;
  TweenAccessor acc_;
  std::array<float, 4> from_{}, to_{}, end_{};
  float duration_ = 0, delay_ = 0, elapsed_ = 0;
  int loops_ = 1, loopsDone_ = 0;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::Default;
  bool unscaled_ = false, relative_ = false, started_ = false, active_ = false, backwards_ = false;
  uint32_t id_ = 0;
  uint32_t slot_ = 0;
  std::function<void()> onComplete_;
};

}  // namespace bk
