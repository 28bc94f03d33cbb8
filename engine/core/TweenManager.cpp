/*
 * Animates up to four floats of a target over time. The creating methods take a slot, store the
 * end value and a life token and return the tween for further settings; update() then waits out
 * the delay, reads the start value, advances the clock and writes eased values through the
 * accessor. Reading the start late lets changes to the target during the delay still count.
 * finish() returns the slot for reuse, so a reference to the tween must not be used after that.
 */
#include "engine/core/TweenManager.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace bk {

namespace {

Transform& tr(void* p) { return *static_cast<Transform*>(p); }

// The functors are template parameters because the accessor holds plain function pointers, and a
// lambda that captures anything cannot become one.
template <class GetV, class SetV>
TweenAccessor vec3Accessor(int n, bool angles) {
  TweenAccessor a;
  a.get = [](void* p, float o[4]) {
    Vec3 v = GetV{}(tr(p));
    o[0] = v.x, o[1] = v.y, o[2] = v.z, o[3] = 0;
  };
  a.set = [](void* p, const float i[4]) { SetV{}(tr(p), Vec3{i[0], i[1], i[2]}); };
  a.components = n;
  a.angles = angles;
  return a;
}

struct GetPos {
  Vec3 operator()(Transform& t) const { return t.position(); }
};
struct SetPos {
  void operator()(Transform& t, Vec3 v) const { t.setPosition(v); }
};
struct GetLocal {
  Vec3 operator()(Transform& t) const { return t.localPosition(); }
};
struct SetLocal {
  void operator()(Transform& t, Vec3 v) const { t.setLocalPosition(v); }
};
struct GetScale {
  Vec3 operator()(Transform& t) const { return t.localScale(); }
};
struct SetScale {
  void operator()(Transform& t, Vec3 v) const { t.setLocalScale(v); }
};
struct GetRot {
  Vec3 operator()(Transform& t) const { return t.eulerAngles(); }
};
struct SetRot {
  void operator()(Transform& t, Vec3 v) const { t.setEulerAngles(v); }
};
struct GetLocalRot {
  Vec3 operator()(Transform& t) const { return t.localEulerAngles(); }
};
struct SetLocalRot {
  void operator()(Transform& t, Vec3 v) const { t.setLocalEulerAngles(v); }
};

// Single-axis moves write only their axis, so two tweens on x and y of one object combine.
TweenAccessor axisAccessor(bool world, int axis) {
  TweenAccessor a;
  a.components = 1;
  if (world) {
    // The unary + turns each lambda into a function pointer, giving both branches one type. Axis 0
    // is x and any other value means y.
    a.get = axis == 0 ? +[](void* p, float o[4]) { o[0] = tr(p).position().x; }
                      : +[](void* p, float o[4]) { o[0] = tr(p).position().y; };
    a.set = axis == 0 ? +[](void* p, const float i[4]) { Vec3 v = tr(p).position(); v.x = i[0]; tr(p).setPosition(v); }
                      : +[](void* p, const float i[4]) { Vec3 v = tr(p).position(); v.y = i[0]; tr(p).setPosition(v); };
  } else {
    a.get = axis == 0 ? +[](void* p, float o[4]) { o[0] = tr(p).localPosition().x; }
                      : +[](void* p, float o[4]) { o[0] = tr(p).localPosition().y; };
    a.set = axis == 0
                ? +[](void* p, const float i[4]) { Vec3 v = tr(p).localPosition(); v.x = i[0]; tr(p).setLocalPosition(v); }
                : +[](void* p, const float i[4]) { Vec3 v = tr(p).localPosition(); v.y = i[0]; tr(p).setLocalPosition(v); };
  }
  return a;
}

float wrapAngle(float d) {
  // fmod keeps the sign of d and leaves it between -360 and 360, so one correction is enough: -340
  // becomes 20, 350 becomes -10, and both 180 and -180 stay as they are.
  d = std::fmod(d, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

}  // namespace

TweenManager::~TweenManager() = default;

Tween& TweenManager::allocate() {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    // Each tween is allocated separately so that its address survives growth of slots_; values_
    // grows in step because both share the slot index.
    slots_.push_back(std::make_unique<Tween>());
    values_.push_back(nullptr);
  }
  Tween& t = *slots_[index];
  // Wipes the former tween's settings, so the slot and id must be set afterwards.
  t = Tween{};
  t.slot_ = index;
  t.id_ = nextId_++;
  t.active_ = true;
  return t;
}

Tween& TweenManager::to(void* target, std::weak_ptr<const bool> life, const TweenAccessor& acc, const float end[4],
                        float duration) {
  Tween& t = allocate();
  t.target_ = target;
  // An expired or empty token makes update() end the tween without touching the target or running
  // onComplete.
  t.life_ = std::move(life);
  t.acc_ = acc;
  for (int i = 0; i < 4; ++i) t.end_[i] = end[i];
  t.duration_ = duration;
  return t;
}

Tween& TweenManager::move(Transform& t, Vec3 e, float d) {
  float end[4] = {e.x, e.y, e.z, 0};
  return to(&t, t.gameObject().lifeToken(), vec3Accessor<GetPos, SetPos>(3, false), end, d);
}
Tween& TweenManager::moveLocal(Transform& t, Vec3 e, float d) {
  float end[4] = {e.x, e.y, e.z, 0};
  return to(&t, t.gameObject().lifeToken(), vec3Accessor<GetLocal, SetLocal>(3, false), end, d);
}
Tween& TweenManager::moveX(Transform& t, float x, float d) {
  float end[4] = {x, 0, 0, 0};
  return to(&t, t.gameObject().lifeToken(), axisAccessor(true, 0), end, d);
}
Tween& TweenManager::moveY(Transform& t, float y, float d) {
  float end[4] = {y, 0, 0, 0};
  return to(&t, t.gameObject().lifeToken(), axisAccessor(true, 1), end, d);
}
Tween& TweenManager::moveLocalX(Transform& t, float x, float d) {
  float end[4] = {x, 0, 0, 0};
  return to(&t, t.gameObject().lifeToken(), axisAccessor(false, 0), end, d);
}
Tween& TweenManager::moveLocalY(Transform& t, float y, float d) {
  float end[4] = {y, 0, 0, 0};
  return to(&t, t.gameObject().lifeToken(), axisAccessor(false, 1), end, d);
}
Tween& TweenManager::scale(Transform& t, Vec3 e, float d) {
  float end[4] = {e.x, e.y, e.z, 0};
  return to(&t, t.gameObject().lifeToken(), vec3Accessor<GetScale, SetScale>(3, false), end, d);
}
Tween& TweenManager::scale(Transform& t, float u, float d) { return scale(t, Vec3{u, u, u}, d); }
Tween& TweenManager::rotate(Transform& t, Vec3 e, float d) {
  float end[4] = {e.x, e.y, e.z, 0};
  return to(&t, t.gameObject().lifeToken(), vec3Accessor<GetRot, SetRot>(3, true), end, d);
}
Tween& TweenManager::rotateLocal(Transform& t, Vec3 e, float d) {
  float end[4] = {e.x, e.y, e.z, 0};
  return to(&t, t.gameObject().lifeToken(), vec3Accessor<GetLocalRot, SetLocalRot>(3, true), end, d);
}

Tween& TweenManager::value(float from, float toValue, float duration, std::function<void(float)> setter,
                           std::weak_ptr<const bool> life) {
  Tween& t = allocate();
  size_t index = t.slot_;
  if (!values_[index]) values_[index] = std::make_unique<ValueTarget>();
  ValueTarget* vt = values_[index].get();
  vt->setter = std::move(setter);
  vt->value = from;
  // The target is this internal object, so kill() or countFor() with the owner's address does not
  // match.
  t.target_ = vt;
  t.life_ = std::move(life);
  const std::weak_ptr<const bool> none;
  // An empty token and an expired one both report expired(); ownership order tells them apart.
  // Equivalence to a default token means no owner was given, while an expired owner must still end
  // the tween.
  bool noOwner = !t.life_.owner_before(none) && !none.owner_before(t.life_);
  if (noOwner) {
    // No owner given: the tween lives until it ends or is killed.
    static const auto forever = std::make_shared<const bool>(true);
    t.life_ = forever;
  }
  TweenAccessor a;
  a.get = [](void* p, float o[4]) { o[0] = static_cast<ValueTarget*>(p)->value; };
  a.set = [](void* p, const float i[4]) {
    auto* v = static_cast<ValueTarget*>(p);
    v->value = i[0];
    if (v->setter) v->setter(i[0]);
  };
  t.acc_ = a;
  t.end_ = {toValue, 0, 0, 0};
  t.duration_ = duration;
  return t;
}

void TweenManager::apply(Tween& t, float f) {
  float e = evaluateEase(t.ease_, f);
  float v[4];
  for (int i = 0; i < 4; ++i) v[i] = t.from_[i] + (t.to_[i] - t.from_[i]) * e;
  if (t.acc_.components < 4) {
    // Keep the components the tween does not drive.
    float cur[4] = {0, 0, 0, 0};
    t.acc_.get(t.target_, cur);
    for (int i = t.acc_.components; i < 4; ++i) v[i] = cur[i];
  }
  t.acc_.set(t.target_, v);
}

void TweenManager::finish(Tween& t, bool runCompletion) {
  t.active_ = false;
  // Taken out first because done() may start a tween that reuses this slot, which would overwrite
  // t. After finish() the caller must not rely on t.
  auto done = std::move(t.onComplete_);
  t.onComplete_ = nullptr;
  freeSlots_.push_back(t.slot_);
  // Releases whatever the setter captured; the ValueTarget itself stays with the slot for reuse.
  if (values_[t.slot_]) values_[t.slot_]->setter = nullptr;
  if (runCompletion && done) done();
}

int TweenManager::kill(const void* target, bool complete) {
  int n = 0;
  for (auto& s : slots_) {
    Tween& t = *s;
    if (!t.active_ || t.target_ != target) continue;
    // A target whose owner is gone must not be written.
    if (complete && !t.life_.expired()) {
      if (!t.started_) {
        t.acc_.get(t.target_, t.from_.data());
        t.to_ = t.end_;
      }
      apply(t, 1.f);
    }
    finish(t, complete);
    ++n;
  }
  return n;
}

int TweenManager::killAll() {
  int n = 0;
  for (auto& s : slots_)
    if (s->active_) {
      finish(*s, false);
      ++n;
    }
  return n;
}

int TweenManager::activeCount() const {
  int n = 0;
  for (auto& s : slots_) n += s->active_;
  return n;
}

int TweenManager::countFor(const void* target) const {
  int n = 0;
  for (auto& s : slots_) n += (s->active_ && s->target_ == target);
  return n;
}

void TweenManager::update(float dt, float unscaledDt) {
  // Index loop: completions may start new tweens, which may grow slots_.
  for (size_t i = 0; i < slots_.size(); ++i) {
    // A tween started by a callback gets its first step in this pass if its slot comes after i,
    // otherwise in the next update.
    Tween& t = *slots_[i];
    if (!t.active_) continue;
    // Must precede any use of the target, whose memory may be gone.
    if (t.life_.expired()) {
      finish(t, false);
      continue;
    }
    float step = t.unscaled_ ? unscaledDt : dt;
    if (!t.started_) {
      if (t.delay_ > 0) {
        t.delay_ -= step;
        if (t.delay_ > 0) continue;
        // With 0.25 s of delay left and a step of 0.5, delay_ becomes -0.25 and the tween starts
        // with 0.25 s already elapsed.
        step = -t.delay_;  // the overshoot counts towards the tween
        t.delay_ = 0;
      }
      t.started_ = true;
      t.acc_.get(t.target_, t.from_.data());
      for (int k = 0; k < 4; ++k) {
        float endv = t.relative_ ? t.from_[k] + t.end_[k] : t.end_[k];
        // From 350 to 10 the difference of -340 wraps to 20, so to_ becomes 370 and the turn goes
        // forward through 360 instead of back.
        if (t.acc_.angles && k < 3) endv = t.from_[k] + wrapAngle(endv - t.from_[k]);
        t.to_[k] = endv;
      }
    }
    t.elapsed_ += step;
    if (t.duration_ <= 0 || t.elapsed_ >= t.duration_) {
      ++t.loopsDone_;
      bool more = t.loops_ < 0 || t.loopsDone_ < t.loops_;
      if (!more) {
        // A backward run ends at the start value, so a two-loop Yoyo finishes where it began.
        apply(t, t.backwards_ ? 0.f : 1.f);
        finish(t, true);
        continue;
      }
      // Time past the end carries into the next run: duration 1 and elapsed 1.25 leave 0.25.
      float over = t.duration_ > 0 ? t.elapsed_ - t.duration_ : 0;
      t.elapsed_ = over;
      switch (t.loopType_) {
        case LoopType::Restart: break;
        case LoopType::Yoyo: t.backwards_ = !t.backwards_; break;
        case LoopType::Incremental:
          for (int k = 0; k < 4; ++k) {
            // Shifts the range by its own length: 0 to 10 becomes 10 to 20, then 20 to 30.
            float d = t.to_[k] - t.from_[k];
            t.from_[k] = t.to_[k];
            t.to_[k] += d;
          }
          break;
      }
    }
    float f = t.duration_ > 0 ? t.elapsed_ / t.duration_ : 1.f;
    // Mirroring before easing makes a backward run retrace the same curve in reverse.
    apply(t, t.backwards_ ? 1.f - f : f);
  }
}

}  // namespace bk
