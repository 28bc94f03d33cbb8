/*
 * Runs the year panel from the moment it is enabled until it hides itself. start restores the
 * stored year and launches the intro, which reveals the buttons and hands over to a countdown that
 * each arrow tap restarts. Confirm, NoShare and a finished countdown all end in CloseAndResume,
 * which tells loadBG to go on; Confirm alone also stores the flag loadBG reads at the next launch.
 * The ad follows the panel's enabled state.
 */
#include "game/startup/ChooseYear.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/API.hpp"
#include "game/services/MaxManager.hpp"
#include "game/startup/loadBG.hpp"

namespace bk {

namespace {

constexpr const char* kYearKey = "yearDefault";

bool mrecLoaded() {
  const API* api = API::Instance;
  const MaxManager* m = api ? api->Max.get() : nullptr;
  return m && m->MRecIsLoaded;
}

void setText(const Ref<Text>& t, const std::string& s) {
  if (Text* p = t.get()) p->setText(s);
}

}  // namespace

void ChooseYear::onEnable() {
  if (API* api = API::Instance) api->ShowMRecAds();
}

void ChooseYear::onDisable() {
  countdown_ = -1;
  if (API* api = API::Instance) api->HideMRecAds();
}

void ChooseYear::start() {
  const KeyValueStore* s = KeyValueStore::current();
  yearDefault = s ? s->getInt(kYearKey, kYearStart) : kYearStart;
  ShowYears();
  startSequence(Intro());
}

// The loop runs all ten rounds even once the ad is in, so the countdown starts 1 + 4 + 5 + 3 = 13
// s after the intro begins, however early the buttons came up.
Sequence ChooseYear::Intro() {
  ShowButtons(false);
  Head(0);
  co_await Seconds(1);
  Head(1);
  co_await Seconds(4);
  // Give the ad a moment to arrive so the buttons do not jump beside an empty slot.
  for (int i = 0; i < 10; ++i) {
    if (mrecLoaded()) ShowButtons(true);
    co_await Seconds(0.5f);
  }
  ShowButtons(true);
  co_await Seconds(3);
  RestartCountdown();
}

// Headlines 2 to 7 carry the numbers 5 to 0, hence 7 - line. Left alone, the panel closes after 3
// + 6 = 9 s.
Sequence ChooseYear::AutoClose() {
  countdown_ = -1;
  Head(1);
  co_await Seconds(3);
  for (int line = 2; line <= 7; ++line) {
    countdown_ = 7 - line;
    Head(line);
    co_await Seconds(1);
  }
  // Not confirmed: the gate comes back at the next launch.
  CloseAndResume();
}

// The old run is stopped first, as a leftover countdown would close the panel early.
void ChooseYear::RestartCountdown() {
  if (autoClose) stopSequence(autoClose);
  autoClose = startSequence(AutoClose());
}

void ChooseYear::AddYear(int sl) {
  RestartCountdown();
  // Capped at the top: 2013 with a step of 5 becomes 2014. The saturated add keeps a huge step
  // from wrapping round.
  yearDefault = std::min(Mathf::addSaturated(yearDefault, sl), kYearMax);
  if (KeyValueStore* s = KeyValueStore::current()) s->setInt(kYearKey, yearDefault);
  ShowYears();
  ShowButtons(true);
}

void ChooseYear::Confirm() {
  loadBG::SetConfirmYear(1);
  CloseAndResume();
}

void ChooseYear::NoShare() { CloseAndResume(); }

void ChooseYear::CloseAndResume() {
  if (loadBG* l = loading.get()) l->ContinueLoadGame();
  gameObject().setActive(false);
}

void ChooseYear::ShowYears() {
  setText(TxtYearLeft, std::to_string(Mathf::addSaturated(yearDefault, -1)));
  setText(TxtYearChoose, std::to_string(yearDefault));
  setText(TxtYearRight, std::to_string(Mathf::addSaturated(yearDefault, 1)));
}

void ChooseYear::ShowButtons(bool on) {
  if (GameObject* b = BtnConfirm.get()) b->setActive(on);
  if (GameObject* b = BtnNoShare.get()) b->setActive(on);
}

void ChooseYear::Head(int index) {
  if (index >= 0 && index < static_cast<int>(StringInitData.size()))
    setText(TxtHead, StringInitData[static_cast<size_t>(index)]);
}

bool ChooseYear::snapshot(nlohmann::json& out) const {
  out["yearDefault"] = yearDefault;
  out["countdown"] = countdown_ >= 0 ? nlohmann::json(countdown_) : nlohmann::json(nullptr);
  const Text* head = TxtHead.get();
  out["TxtHead"] = head ? head->text() : std::string();
  const GameObject* b = BtnConfirm.get();
  out["buttonsShown"] = b && b->activeSelf();
  return true;
}

}  // namespace bk
