#include "game/services/NoInters.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "game/services/API.hpp"

namespace bk {

namespace {

bool connected() {
  API* api = API::Instance;
  return api ? api->IsConnectedToInternet() : true;
}

void setActive(const Ref<GameObject>& g, bool on) {
  if (GameObject* p = g.get()) p->setActive(on);
}

}  // namespace

void NoInters::awake() { Ins = this; }

void NoInters::start() { Stassss(); }

void NoInters::Stassss() { startSequence(NoIn()); }

Sequence NoInters::NoIn() {
  ++running_;
  while (!connected()) {
    // Real seconds: a slowed game (the nuclear bomb) does not slow the check.
    co_await Realtime(kReplaySeconds);
    // Off and on again, so the panel plays its entrance once more.
    setActive(pannalNoInternet, false);
    setActive(pannalNoInternet, true);
    ++replays_;
  }
  setActive(pannalNoInternet, false);
  --running_;
}

bool NoInters::snapshot(nlohmann::json& out) const {
  const GameObject* p = pannalNoInternet.get();
  out["panelShown"] = p && p->activeInHierarchy();
  out["checksRunning"] = running_;
  out["replays"] = replays_;
  out["connected"] = connected();
  return true;
}

}  // namespace bk
