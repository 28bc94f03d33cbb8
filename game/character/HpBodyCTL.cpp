/*
 * Turns damage sent through static slots into health loss, hurt reactions, knock-outs and coins.
 * awake binds the slots, so it must run before a hit can land. An accepted hit drains both
 * HPCurrent and timeCoin and leaves a coin wait, held in a ring of timestamped groups until it is
 * 0.5 s old and then as a bare count in ready_. One CoinWatcher sequence calls payCoins each frame
 * while waits remain, and watching_ keeps a second one from starting.
 */
#include "game/character/HpBodyCTL.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/ScriptCommands.hpp"
#include "engine/core/Time.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/MousePos.hpp"
#include "game/character/RotationBody.hpp"
#include "game/character/ShadowBody.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/SiliderHP.hpp"
#include "game/hud/TutorialStart.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {

// Float rounding: ten hits of 0.7 leave the meter at +6e-7, and 65.8 in small hits leaves health
// a hair above 4.2; both must still count as reached.
constexpr float kSlack = 1e-4f;

// The whole string must be a number: "5x" stops strtof at the x and is refused. On failure *out
// keeps its old value.
bool parseFloat(const std::string& s, float* out) {
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (s.empty() || *end != '\0' || errno == ERANGE) return false;
  *out = v;
  return true;
}

}  // namespace

void HpBodyCTL::awake() {
  Ins = this;
  HPCurrent = HpStart;
  OnAccept = true;
  isCheck = true;
  timeCoin = CurrentTimeCoin;
  takeDame.set(this, [this](float d) { TakeDamege(d); });
  healths.set(this, [this] { Health(); });
  bloodEff.set(this, [this](Vec3 p) { Bloodsplash(p); });
}

void HpBodyCTL::onEnable() {
  // `damage AMOUNT [TIMES]`: hurt the character from a scenario, TIMES hits in one frame.
  ScriptCommands::set("damage", [this](const std::vector<std::string>& args, std::string* error) {
    float amount = 0, times = 1;
    if (args.empty() || args.size() > 2 || !parseFloat(args[0], &amount) ||
        (args.size() == 2 && (!parseFloat(args[1], &times) || times < 1 || times > 100000 ||
                              times != static_cast<float>(static_cast<int>(times))))) {
      if (error) *error = "usage: damage AMOUNT [TIMES] (AMOUNT a number, TIMES a whole number 1..100000)";
      return false;
    }
    // These hits share one time stamp, so they normally take up a single group in the ring however
    // many there are.
    for (int i = 0; i < static_cast<int>(times); ++i) TakeDamege(amount);
    return true;
  });
  // Waits left from before a disable, or added while disabled, have no watcher, so one is started
  // here.
  if (pendingCoinWaits() > 0 && !watching_) {
    watching_ = true;
    startSequence(CoinWatcher());
  }
}

void HpBodyCTL::onDisable() {
  ScriptCommands::remove("damage");
  // The component's sequences end here, the watcher with them; the waits stay counted and the
  // watcher restarts on the next enable.
  watching_ = false;
}

void HpBodyCTL::TakeDamege(float damage) {
  if (!OnAccept) return;
  HPCurrent -= damage;
  if (MousePos::Ins && !MousePos::Ins->CheckThungRac && ChangeAni::Ins) ChangeAni::Ins->ActionAtive();
  // From 70, a total of 65.8 damage reaches 4.2 and knocks the character out.
  if (HPCurrent <= KnockOutHp + kSlack) {
    SaveData::SetUserKill(Mathf::addSaturated(SaveData::GetUserKill(), 1));
    AchievmentS();
    if (Die) {
      Die();
      // This write comes after Die returns and overwrites a refill made inside Die, so health has
      // to be restored later, through healths.
      HPCurrent = KnockOutHp;
    }
  } else {
    if (isCheck && SoundManager::Ins) SoundManager::Ins->ActionOnHitDamage();
    if (AniMouth::actionSoHai) AniMouth::actionSoHai();
    if (MousePos::Ins) MousePos::Ins->StatusIdle();
  }
  if (SoundManager::Ins) SoundManager::Ins->ActionOnNgu(0);
  // A hit of 10 takes 7 off the meter, which empties the default one. The meter may go below zero.
  timeCoin -= CoinPerDamage * damage;
  addCoinWait();
  if (ChangeAni::Ins) ChangeAni::Ins->ActionAtiveChar();
  // The bar receives a fraction of HpStart; a zero HpStart sends 0 instead of dividing by it.
  if (SiliderHP::fillamoutValue) SiliderHP::fillamoutValue(HpStart != 0 ? HPCurrent / HpStart : 0.f);
}

// Only health is reset: OnAccept, the coin meter and the pending waits stay as they are, and the
// bar is not told here.
void HpBodyCTL::Health() { HPCurrent = HpStart; }

void HpBodyCTL::Bloodsplash(Vec3 p) {
  if (!API::Instance || API::Instance->testGame) return;
  // Rolls 0 to 9 and goes on from 6 up, so 4 calls in 10 get past this line.
  if (Random::range(0, 10) <= 5) return;
  if (!ShadowBody::Ins || ShadowBody::Ins->distanceBody < 15) return;
  if (!CreateEffect::Ins) return;
  GameObject* splash = CreateEffect::Ins->CFFBlood(p.x, p.y, p.z);
  if (splash && ObjParentGround) splash->transform().setParent(&ObjParentGround->transform(), true);
}

void HpBodyCTL::DelayTimes(float seconds) {
  isCheck = false;
  startSequence(DelayTimesRun(seconds));
}

Sequence HpBodyCTL::DelayTimesRun(float seconds) {
  co_await Seconds(seconds);
  isCheck = true;
}

void HpBodyCTL::AchievmentS() {
  auto badge = [] {
    if (MainUi::Ins && MainUi::Ins->ObjTich) MainUi::Ins->ObjTich->setActive(true);
  };
  // The saved value changes from 0 to 1 here, so the tutorial step and this badge happen on the
  // first knock-out only. The two counters below run on every one.
  if (SaveData::GetTypeAchievment_One() == 0) {
    SaveData::SetTypeAchievment_One(1);
    SaveData::SetTutorialStart3_(1);
    if (TutorialStart::Ins) {
      TutorialStart::Ins->isChecks = true;
      TutorialStart::Ins->ActionTutorial_Three();
    }
    badge();
  }
  if (SaveData::CountAchievment(Ulit::Achievment_Three, 50)) badge();
  if (SaveData::CountAchievment(Ulit::Achievment_Eghit, 500)) badge();
}

void HpBodyCTL::addCoinWait() {
  const double now = Time::time();
  if (youngSize_ > 0) {
    // The newest group sits at head + size - 1, wrapped: with head 126 and size 4 that is index 1.
    YoungWaits& newest = young_[(youngHead_ + youngSize_ - 1) % kRing];
    if (newest.start == now || youngSize_ == kRing) {
      newest.start = now;
      ++newest.count;
      ++youngTotal_;
      return;
    }
  }
  young_[(youngHead_ + youngSize_) % kRing] = {now, 1};
  ++youngSize_;
  // youngTotal_ must stay equal to the sum of the counts in the ring, because pendingCoinWaits and
  // so the watcher's loop depend on it.
  ++youngTotal_;
  if (!watching_ && isActiveAndEnabled()) {
    watching_ = true;
    startSequence(CoinWatcher());
  }
}

// One watcher for every pending wait, alive only while some wait is pending.
Sequence HpBodyCTL::CoinWatcher() {
  while (pendingCoinWaits() > 0) {
    co_await NextFrame();
    payCoins();
  }
  // Cleared on the way out so that the next hit can start a new watcher.
  watching_ = false;
}

void HpBodyCTL::payCoins() {
  const double now = Time::time();
  // Groups are in order of start time, so the loop can stop at the first one still too young. A
  // hit at 2.0 s is ready from 2.5 s.
  while (youngSize_ > 0 && young_[youngHead_].start + CoinWaitSeconds <= now) {
    ready_ += young_[youngHead_].count;
    youngTotal_ -= young_[youngHead_].count;
    youngHead_ = (youngHead_ + 1) % kRing;
    --youngSize_;
  }
  // The first waiting hit to see the meter empty refills it; the rest keep waiting.
  while (ready_ > 0 && timeCoin <= kSlack) {
    --ready_;
    // The refill replaces the value and drops any overshoot: a hit of 20 takes the meter from 7 to
    // -7, yet pays one coin and leaves it at 7. With a positive refill above the slack this also
    // ends the loop, so a frame pays one coin at most.
    timeCoin = CurrentTimeCoin;
    dropCoin();
  }
}

void HpBodyCTL::dropCoin() {
  // The wait and the refill are already spent by now, so without a spawner or a head this coin is
  // lost, and coinsDropped_ does not count it.
  if (!CreateFix::Ins || !RotationBody::Ins) return;
  float r = static_cast<float>(Random::range(-1, 1));
  Vec3 head = RotationBody::Ins->transform().position();
  CreateFix::Ins->CreateCoin(head.x + r, head.y + r, head.z);
  ++coinsDropped_;
}

bool HpBodyCTL::snapshot(nlohmann::json& out) const {
  out["HPCurrent"] = HPCurrent;
  out["HpStart"] = HpStart;
  out["OnAccept"] = OnAccept;
  out["timeCoin"] = timeCoin;
  out["CurrentTimeCoin"] = CurrentTimeCoin;
  out["isCheck"] = isCheck;
  out["pendingCoinWaits"] = pendingCoinWaits();
  out["coinWatcher"] = watching_;
  out["coinsDropped"] = coinsDropped_;
  int live = 0;
  // Without a spawner or a running Runtime the live coin count is given as 0.
  if (CreateFix::Ins && Runtime::current()) live = Runtime::current()->pool().activeCount(CreateFix::Ins->objCoin);
  out["liveCoins"] = live;
  return true;
}

}  // namespace bk
