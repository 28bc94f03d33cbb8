/*
 * Runs the meteor shower as one endless sequence begun in start. Each round waits for the saved
 * tutorial value, pauses, opens a hole, drops from it and rests; phase_ and valueNumber mirror the
 * progress for the snapshot.
 */
#include "game/weapons/guns/WeaponAuto.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

void WeaponAuto::start() { startSequence(run()); }

const char* WeaponAuto::PhaseName(Phase p) {
  switch (p) {
    case Phase::WaitFirstWeapon: return "waitFirstWeapon";
    case Phase::Pause: return "pause";
    case Phase::Opening: return "opening";
    case Phase::Dropping: return "dropping";
    case Phase::Rest: return "rest";
  }
  return "?";
}

bool WeaponAuto::snapshot(nlohmann::json& out) const {
  out["valueNumber"] = valueNumber;
  out["phase"] = PhaseName(phase_);
  out["isTypeVuKhi"] = isTypeVuKhi;
  return true;
}

Sequence WeaponAuto::run() {
  for (;;) {
    phase_ = Phase::WaitFirstWeapon;
    // Once the value is above zero this holds up later rounds no further, and a full round then
    // takes 15 + 2 + 2 * 2 + 20 = 41 seconds.
    co_await Until([] { return SaveData::GetTutorialStart2_() > 0; });
    phase_ = Phase::Pause;
    co_await Seconds(15);
    valueNumber = 0;
    if (!isTypeVuKhi) {
      phase_ = Phase::Rest;
      co_await Seconds(20);
      continue;
    }
    phase_ = Phase::Opening;
    GameObject* hole = CreateFix::Ins ? CreateFix::Ins->CreateLoDen(Random::range(-12.f, 12.f), 6, 0) : nullptr;
    hole_ = hole;
    co_await Seconds(2);
    phase_ = Phase::Dropping;
    while (valueNumber < 2) {
      // Fetched again after each wait because the hole may have gone meanwhile. Then no meteor
      // drops, but the sound and the count go on, so the loop still ends.
      GameObject* h = hole_.get();
      if (h && h->activeSelf() && CreateFix::Ins) {
        Vec3 p = h->transform().position();
        CreateFix::Ins->CreateThienThach(p.x, p.y, p.z);
      }
      if (SoundManager::Ins) SoundManager::Ins->ActionNgoiSao(1);
      co_await Seconds(2);
      ++valueNumber;
    }
    // The hole lingers 2 seconds more, while the rest already begins.
    if (GameObject* h = hole_.get(); h && h->activeSelf()) gameObject().scene().runtime().pool().despawn(h, 2);
    hole_.reset();
    phase_ = Phase::Rest;
    co_await Seconds(20);
  }
}

}  // namespace bk
