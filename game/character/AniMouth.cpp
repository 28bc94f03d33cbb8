/*
 * Chooses the mouth animation a character's frame animator plays and when a laugh sounds. Actions
 * and animation events lead to the mood methods, which first ask knockedOut, so low health
 * overrides the mood. They end in play, which stores the state's name so that CurrentMouthAni can
 * resume it after loading another character's file. isSoHai gates ActionMiengSoHai, and two of the
 * event handlers share the NumberNSoHai counter.
 */
#include "game/character/AniMouth.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/MousePos.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void AniMouth::awake() {
  Ins = this;
  if (!ani) ani = gameObject().getComponent<FrameAnimator>();
  actionSoHai.set(this, [this] {
    ++soHaiCalls;
    ActionMiengSoHai();
  });
  actionNormal.set(this, [this] { ActionMoveNormals(); });
  actionIdle.set(this, [this] { IdleMouth(); });
  if (FrameAnimator* a = ani.get()) {
    a->addEventHandler(std::string(Ulit::MiengCuoi), [this] { MiengCuoi(); });
    a->addEventHandler("MiengNheckMep", [this] { MiengNheckMep(); });
    a->addEventHandler(std::string(Ulit::MiengSoHai), [this] { MiengSoHai(); });
    a->addEventHandler(std::string(Ulit::MiengTreu), [this] { MiengTreu(); });
  }
  CurrentMouthAni();
  Ulit::ListChangeCharSpriteS.add(this, [this] { CurrentMouthAni(); });
}

void AniMouth::onEnable() {
  isSoHai = true;
  IdleMouth();
}

// The listener holds this, so a character change after destruction would otherwise call into a
// dead object.
void AniMouth::onDestroy() { Ulit::ListChangeCharSpriteS.remove(this); }

void AniMouth::CurrentMouthAni() {
  FrameAnimator* a = ani.get();
  int c = SaveData::GetNumbCharacter();
  if (!a || !a->isActiveAndEnabled() || c < 0 || c >= static_cast<int>(CurrentColtrolAni.size())) return;
  const std::string& file = CurrentColtrolAni[c];
  if (file.empty() || file == loaded_) return;
  // loaded_ changes only after a successful load, so a failed file is tried again on the next
  // call.
  if (!a->load(file)) return;
  loaded_ = file;
  // A new controller starts in its idle state, as the old one would after the change.
  play(state_.empty() ? Ulit::IdleMouth : std::string_view(state_));
}

void AniMouth::play(std::string_view name) {
  // Stored even when the animator cannot play now, so the wanted state is not lost.
  state_ = name;
  if (FrameAnimator* a = ani.get(); a && a->isActiveAndEnabled()) a->play(name);
}

// More than a question: when health is at or below KnockOutHp it also plays IdleDie. Without an
// HpBodyCTL nobody is knocked out.
bool AniMouth::knockedOut() {
  if (!HpBodyCTL::Ins || HpBodyCTL::Ins->HPCurrent > HpBodyCTL::KnockOutHp) return false;
  IdleDie();
  return true;
}

void AniMouth::IdleMouth() {
  isSoHai = true;
  play(Ulit::IdleMouth);
  stopLaugh();
}

void AniMouth::IdleDie() {
  isSoHai = true;
  play(Ulit::IdleDie);
}

void AniMouth::randomMood() {
  // For example, 2 gives MiengNhecKMep, 4 MiengCuoi, 7 MiengTreu and 8 goes idle.
  int r = Random::range(0, 10);
  if (r <= 2) play(Ulit::MiengNhecKMep);
  else if (r <= 4) play(Ulit::MiengCuoi);
  else if (r <= 7) play(Ulit::MiengTreu);
  else IdleMouth();
}

void AniMouth::ActionMoveNormals() {
  if (knockedOut()) return;
  randomMood();
}

void AniMouth::ActionMiengSoHai() {
  if (knockedOut() || !isSoHai) return;
  // Closed before the draw, because a draw that ends in IdleMouth opens it again.
  isSoHai = false;
  randomMood();
}

void AniMouth::MiengAn() {
  if (knockedOut()) return;
  play(Ulit::MiengAn);
}

void AniMouth::MiengNgu() {
  if (knockedOut()) return;
  play(Ulit::MiengNgu);
}

void AniMouth::MiengCuoi() {
  if (knockedOut()) return;
  isSoHai = true;
  play(Ulit::MiengCuoi);
  startLaugh();
}

void AniMouth::MiengNheckMep() {
  if (knockedOut()) return;
  isSoHai = true;
  play(Ulit::MiengNhecKMep);
  startLaugh();
}

void AniMouth::MiengSoHai() {
  if (knockedOut()) return;
  // Counting from 0, four calls play the state and the fifth goes idle and starts over. Calls to
  // MiengTreu advance the same counter.
  int count = NumberNSoHai++;
  if (count < 4) {
    play(Ulit::MiengSoHai);
    return;
  }
  IdleMouth();
  // Must follow IdleMouth, which sets it to true.
  isSoHai = false;
  NumberNSoHai = 0;
}

void AniMouth::MiengTreu() {
  if (knockedOut()) return;
  int count = NumberNSoHai++;
  // Counting from 0, the third call goes idle.
  if (count >= 2) {
    IdleMouth();
    isSoHai = true;
    NumberNSoHai = 0;
    return;
  }
  startLaugh();
  play(Ulit::MiengTreu);
}

void AniMouth::startLaugh() {
  // Only a character left alone for a while laughs out loud.
  if (!MousePos::Ins || MousePos::Ins->timeRanDom <= 2) return;
  // Drops a laugh still waiting, so that restarting never leaves two pending.
  stopLaugh();
  laugh_ = startSequence(laugh());
}

void AniMouth::stopLaugh() {
  if (laughPending()) stopSequence(laugh_);
  laugh_ = {};
}

bool AniMouth::laughPending() const { return laugh_ && gameObject().scene().runtime().sequences().running(laugh_); }

Sequence AniMouth::laugh() {
  co_await Seconds(LaughDelay);
  // Looked up after the wait, since the sound manager may have gone in the meantime.
  if (SoundManager::Ins) SoundManager::Ins->ActionOnCuoiAni();
}

bool AniMouth::snapshot(nlohmann::json& out) const {
  out["state"] = state_;
  out["isSoHai"] = isSoHai;
  out["NumberNSoHai"] = NumberNSoHai;
  out["laughPending"] = laughPending();
  return true;
}

}  // namespace bk
