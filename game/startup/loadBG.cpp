/*
 * Two sequences lead to one finish. LoadScene starts the background load and either runs straight
 * through or ends at the gate panel; ContinueLoad takes over from there, and both reach
 * OpenAdStep, whose completion runs Finish. The loaded scene stays held until Finish sets
 * allowSceneActivation, so a new path has to end there too. ShowStatus and Finish set barTarget_,
 * and update moves the slider toward it.
 */
#include "game/startup/loadBG.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/API.hpp"
#include "game/services/AdmobManager.hpp"
#include "game/services/FireBaseRemoteConfig.hpp"

namespace bk {

namespace {

constexpr const char* kCountOpen = "CountOpen";
constexpr const char* kConfirmYear = "ConfirmYear";

int readInt(const char* key, int def) {
  const KeyValueStore* s = KeyValueStore::current();
  return s ? s->getInt(key, def) : def;
}

void writeInt(const char* key, int v) {
  if (KeyValueStore* s = KeyValueStore::current()) s->setInt(key, v);
}

void setActive(const Ref<GameObject>& obj, bool on) {
  if (GameObject* g = obj.get()) g->setActive(on);
}

}  // namespace

int loadBG::GetCountOpen() { return readInt(kCountOpen, 0); }
int loadBG::GetConfirmYear() { return readInt(kConfirmYear, 0); }
void loadBG::SetConfirmYear(int value) { writeInt(kConfirmYear, value); }

void loadBG::awake() { Screen::targetFrameRate = 60; }

void loadBG::start() {
  if (GameObject* p = Progress.get()) bar_ = p->getComponentInChildren<Slider>(true);
}

void loadBG::update() {
  // The bar eases toward the step reached, so each status line reads as progress.
  Slider* bar = bar_.get();
  if (!bar || !bar->gameObject().activeInHierarchy()) return;
  float v = bar->value();
  if (v == barTarget_) return;
  // The step is capped at 1 so a long frame lands on the target instead of passing it: 0.5 s would
  // give 3. At 60 fps it is 0.1 of the remaining distance.
  float step = std::min(1.f, Time::deltaTime() * 6.f);
  // Easing alone gets ever closer without arriving, so the last 0.002 is jumped; after that the
  // equality test above ends the updates.
  float next = std::abs(barTarget_ - v) < 0.002f ? barTarget_ : v + (barTarget_ - v) * step;
  bar->setValueWithoutNotify(next);
}

void loadBG::InitLoadScene() {
  startSequence(LoadScene());
  // LoadScene first changes the animation after a wait of a second, so variant 1 is not
  // overwritten at once.
  ShowLoading(1);
  if (API* api = API::Instance) api->HideBanner();
}

void loadBG::ContinueLoadGame() {
  // Two resumes side by side would both reach OpenAdStep.
  if (continueLoad_) stopSequence(continueLoad_);
  continueLoad_ = startSequence(ContinueLoad());
}

Sequence loadBG::LoadScene() {
  async = gameObject().scene().runtime().scenes().loadSceneAsync(kGameScene);
  if (async) async->allowSceneActivation = false;
  writeInt(kCountOpen, Mathf::addSaturated(GetCountOpen(), 1));
  const int confirmed = GetConfirmYear();
  ShowStatus(0);
  co_await Seconds(1);
  if (confirmed == 0) {
    ShowStatus(1);
    co_await Seconds(1);
    ShowStatus(2);
    co_await Seconds(1);
    ShowStatus(3);
    co_await Seconds(1);
    setActive(PanelChooseYear, true);
    // The sequence ends here with activation still held; loading goes on when the gate calls
    // ContinueLoadGame.
    co_return;
  }
  ShowStatus(1);
  ShowLoading(2);
  co_await Seconds(1);
  ShowStatus(2);
  ShowLoading(3);
  co_await Seconds(1);
  ShowStatus(3);
  co_await Seconds(1);
  OpenAdStep();
}

Sequence loadBG::ContinueLoad() {
  setActive(Progress, false);
  if (Text* t = TxtInitData.get()) t->setText(kThanksLine);
  ShowLoading(2);
  co_await Seconds(1.5f);
  // Looked up after the wait, so no pointer from before the pause is used.
  API* api = API::Instance;
  if (api)
    if (FireBaseRemoteConfig* rc = api->FireBaseRemoteConfig.get()) rc->RefreshProperties();
  AdmobManager* admob = api ? api->AdmobManager.get() : nullptr;
  if (admob && admob->CanShowInterstitial()) {
    // No callback is passed: the sequence goes on after a fixed 1.5 s, not when the ad ends.
    admob->ShowFull(nullptr);
    co_await Seconds(1.5f);
    ShowLoading(3);
  }
  OpenAdStep();
}

void loadBG::OpenAdStep() {
  AdmobManager* admob = API::Instance ? API::Instance->AdmobManager.get() : nullptr;
  // Without an ad manager nothing would call back, so the step finishes at once.
  if (!admob) {
    Finish();
    return;
  }
  // The step may end on a later frame, after this scene is gone.
  admob->ShowOpenAppLoading([self = Ref<loadBG>(this)] {
    if (loadBG* l = self.get()) l->Finish();
  });
}

void loadBG::Finish() {
  barTarget_ = 1;
  // Brings back the banner that InitLoadScene hid.
  if (API* api = API::Instance) api->ShowBanner();
  if (async) async->allowSceneActivation = true;
}

void loadBG::ShowStatus(int line) {
  if (line < 0 || line >= static_cast<int>(StringInitData.size())) return;
  if (Text* t = TxtInitData.get()) t->setText(StringInitData[static_cast<size_t>(line)]);
  barTarget_ = 0.25f * static_cast<float>(line + 1) * 0.9f;
}

void loadBG::ShowLoading(int variant) {
  setActive(TxtLoading1, variant == 1);
  setActive(TxtLoading2, variant == 2);
  setActive(TxtLoading3, variant == 3);
}

int loadBG::loadingShown() const {
  const Ref<GameObject>* v[3] = {&TxtLoading1, &TxtLoading2, &TxtLoading3};
  for (int i = 0; i < 3; ++i)
    if (GameObject* g = v[i]->get(); g && g->activeSelf()) return i + 1;
  return 0;
}

// continueLoad_ is not cleared when the sequence ends, so a set handle alone proves nothing and
// the runtime is asked as well.
bool loadBG::resumeRunning() const {
  Runtime* rt = Runtime::current();
  return continueLoad_ && rt && rt->sequences().running(continueLoad_);
}

bool loadBG::snapshot(nlohmann::json& out) const {
  const Text* t = TxtInitData.get();
  out["status"] = t ? t->text() : std::string();
  int shown = loadingShown();
  out["loading"] = shown ? nlohmann::json("TxtLoading" + std::to_string(shown)) : nlohmann::json(nullptr);
  const GameObject* gate = PanelChooseYear.get();
  out["gate"] = gate && gate->activeInHierarchy();
  const GameObject* progress = Progress.get();
  out["progressShown"] = progress && progress->activeInHierarchy();
  out["resuming"] = resumeRunning();
  out["activationAllowed"] = async && async->allowSceneActivation;
  out["CountOpen"] = GetCountOpen();
  return true;
}

}  // namespace bk
