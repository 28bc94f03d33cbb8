#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Tween.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Transform;

// Runs tweens once per frame after the sequences. A tween whose target is destroyed ends quietly;
// tweens run on inactive objects too. The start value is read when the delay is over.
class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  ~TweenManager();

  // Generic form: animate up to four floats of target from their value at start to `end`.
  Tween& to(void* target, std::weak_ptr<const bool> life, const TweenAccessor& acc, const float end[4], float duration);

  // Transform tweens (world position unless named local).
  Tween& move(Transform& t, Vec3 end, float duration);
  Tween& moveX(Transform& t, float x, float duration);
  Tween& moveY(Transform& t, float y, float duration);
  Tween& moveLocal(Transform& t, Vec3 end, float duration);
  Tween& moveLocalX(Transform& t, float x, float duration);
  Tween& moveLocalY(Transform& t, float y, float duration);
  Tween& scale(Transform& t, Vec3 end, float duration);
  Tween& scale(Transform& t, float uniform, float duration);
  // World Euler angles; each axis turns the short way, -180 stays -180.
  Tween& rotate(Transform& t, Vec3 euler, float duration);
  Tween& rotateLocal(Transform& t, Vec3 euler, float duration);
  // A float handed to a setter every frame (life: the owner's life token, or empty for none).
  Tween& value(float from, float to, float duration, std::function<void(float)> setter,
               std::weak_ptr<const bool> life = {});

  // Ends every tween on the target; with complete, jumps to the end value and runs completions.
  int kill(const void* target, bool complete = false);
  int killAll();
  int activeCount() const;
  int countFor(const void* target) const;

  void update(float dt, float unscaledDt);

 private:
  Tween& allocate();
  void apply(Tween& t, float fraction);
  void finish(Tween& t, bool runCompletion);

  std::vector<std::unique_ptr<Tween>> slots_;  // stable addresses; finished slots are reused
  std::vector<uint32_t> freeSlots_;
  struct ValueTarget {
    std::function<void(float)> setter;
    float value = 0;
  };
  std::vector<std::unique_ptr<ValueTarget>> values_;
  uint32_t nextId_ = 1;
};

}  // namespace bk
