/*
 * Moves the camera's transform at random for each requested shake and logs the request. A request
 * goes into a ring of records and starts its own sequence; that sequence disables the
 * CameraAnimator, whose onDisable zeroes the camera offset, and enables it again at the end. The
 * three named animations are passed straight to the animator, and the snapshot reports the log and
 * the running count.
 */
#include "game/feedback/CameraShake.hpp"

#include <algorithm>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/feedback/CameraAnimator.hpp"

namespace bk {

namespace {
// Counts a running sequence for as long as its frame lives, however the sequence stops. Frames
// may be freed after their owner (when the runtime goes), so the owner's life is checked first.
struct Running {
  int* n;
  std::weak_ptr<const bool> owner;
  Running(int& count, const Object& o) : n(&count), owner(o.lifeToken()) { ++*n; }
  ~Running() {
    if (!owner.expired()) --*n;
  }
  // A copy would take one off the count twice for a single increment.
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};
}  // namespace

void CameraShake::awake() {
  Ins = this;
  animator = gameObject().getComponent<CameraAnimator>();
  posCamera = transform().position();
}

void CameraShake::ShakeBoomClum(float duration, float magniture) {
  records_[static_cast<size_t>(count_ % kKeep)] = Record{duration, magniture, Time::time()};
  ++count_;
  startSequence(shake(duration, magniture));
}

const CameraShake::Record& CameraShake::recordAt(int i) const {
  // Once the ring is full the oldest record sits at count_ - kKeep: after 20 shakes first is 4, so
  // recordAt(0) reads slot 4. The caller keeps i below the number of records kept.
  int first = std::max(0, count_ - kKeep);
  return records_[static_cast<size_t>((first + i) % kKeep)];
}

Sequence CameraShake::shake(float duration, float magniture) {
  Running running(running_, *this);
  float elapsed = 0;
  if (animator) animator->setEnabled(false);
  // A duration of 0 or less skips the jitter and goes straight to the restore below.
  while (elapsed < duration) {
    float u = Random::range(-1.f, 1.f), v = Random::range(-1.f, 1.f);
    transform().setPosition({u * magniture, v * magniture, posCamera.z});
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  }
  transform().setPosition(posCamera);
  if (animator) animator->setEnabled(true);
}

void CameraShake::Idle() {
  if (animator) animator->Play("Idle");
}
void CameraShake::RungS() {
  if (animator) animator->Play("CameraRung");
}
void CameraShake::Rung_One() {
  if (animator) animator->Play("CameraOne");
}

bool CameraShake::snapshot(nlohmann::json& out) const {
  nlohmann::json list = nlohmann::json::array();
  int kept = std::min(count_, kKeep);
  for (int i = 0; i < kept; ++i) {
    const Record& r = recordAt(i);
    list.push_back({{"duration", r.duration}, {"magniture", r.magniture}, {"at", r.at}});
  }
  out["shakes"] = std::move(list);
  out["count"] = count_;
  out["shaking"] = running_;
  out["animation"] = animator ? animator->stateName() : "none";
  return true;
}

}  // namespace bk
