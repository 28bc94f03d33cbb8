/*
 * Keeps four on/off buttons in step with the switches held by the sound, vibration and flash
 * singletons. onEnable copies those switches into the is... fields and picks the pictures. A press
 * goes through AdGate, negates the live switch rather than the copied field, and hands the result
 * to an Action... method, which sets picture and switch together.
 */
#include "game/ui/Setting.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/feedback/FlashGovernor.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/ui/AdGate.hpp"

namespace bk {

namespace {

// A button that is not set, an object without an Image, an id outside 0..1 or an empty slot leaves
// the current picture alone.
void picture(const Ref<Button>& b, const Sprite* const pictures[2], int id) {
  Button* button = b.get();
  Image* im = button ? button->gameObject().getComponent<Image>() : nullptr;
  if (!im || id < 0 || id > 1 || !pictures[id]) return;
  im->sprite = pictures[id];
  im->setNativeSize();
}

}  // namespace

void Setting::awake() {
  auto on = [this](Ref<Button>& b, void (Setting::*fn)()) {
    // The method pointer is captured by value because fn is gone once the helper returns; a button
    // that is not set is skipped.
    if (Button* p = b.get()) p->onClick.addListener([this, fn] { (this->*fn)(); });
  };
  on(btnNhanVat, &Setting::pressVoice);
  on(btnLoad, &Setting::pressSound);
  on(btnVibrationS, &Setting::pressVibration);
  on(btnReducedFlash, &Setting::pressReducedFlash);
}

void Setting::onEnable() {
  // Where a singleton is absent, the field keeps its last value and the picture follows that.
  if (SoundManager* s = SoundManager::Ins) {
    isVoice = s->AduioCharacter;
    isNoice = s->AduioWeapon;
  }
  if (VibrationScreen* v = VibrationScreen::Ins) isVibrationS = v->onVibration;
  if (FlashGovernor* f = FlashGovernor::Ins) isReducedFlash = f->reducedFlash;
  picture(btnNhanVat, SpiteVoice, isVoice ? 1 : 0);
  picture(btnLoad, SpiteNoice, isNoice ? 1 : 0);
  picture(btnVibrationS, SpiteVibrationS, isVibrationS ? 1 : 0);
  picture(btnReducedFlash, SpiteReducedFlash, isReducedFlash ? 1 : 0);
}

void Setting::ActionNhanVat(int id, bool isClick) {
  picture(btnNhanVat, SpiteVoice, id);
  if (SoundManager* s = SoundManager::Ins) s->AduioCharacter = isClick;
}

void Setting::ActionLoa(int id, bool isClick) {
  picture(btnLoad, SpiteNoice, id);
  // Turning effects off also silences the loops already playing (SoundManager sees the switch go).
  if (SoundManager* s = SoundManager::Ins) s->AduioWeapon = isClick;
}

void Setting::ActionVibrationS(int id, bool isClick) {
  picture(btnVibrationS, SpiteVibrationS, id);
  if (VibrationScreen* v = VibrationScreen::Ins) v->onVibration = isClick;
}

void Setting::ActionReducedFlash(int id, bool isClick) {
  picture(btnReducedFlash, SpiteReducedFlash, id);
  // The other three switches are plain field writes; this one goes through its setter, so do not
  // write reducedFlash directly.
  if (FlashGovernor* f = FlashGovernor::Ins) f->SetReducedFlash(isClick);
}

void Setting::pressVoice() {
  AdGate::AfterInterstitial(*this, [this] {
    // A missing SoundManager counts as off, so the press gives on: picture 1 appears although
    // there is no switch to set.
    bool on = !(SoundManager::Ins && SoundManager::Ins->AduioCharacter);
    isVoice = on;
    ActionNhanVat(on ? 1 : 0, on);
  });
}

void Setting::pressSound() {
  AdGate::AfterInterstitial(*this, [this] {
    bool on = !(SoundManager::Ins && SoundManager::Ins->AduioWeapon);
    isNoice = on;
    ActionLoa(on ? 1 : 0, on);
  });
}

void Setting::pressVibration() {
  AdGate::AfterInterstitial(*this, [this] {
    bool on = !(VibrationScreen::Ins && VibrationScreen::Ins->onVibration);
    isVibrationS = on;
    ActionVibrationS(on ? 1 : 0, on);
    // Comes after the switch is set, so onVibration is already true during the call; turning
    // vibration off makes no call.
    if (on && VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
  });
}

void Setting::pressReducedFlash() {
  AdGate::AfterInterstitial(*this, [this] {
    bool on = !(FlashGovernor::Ins && FlashGovernor::Ins->reducedFlash);
    isReducedFlash = on;
    ActionReducedFlash(on ? 1 : 0, on);
  });
}

bool Setting::snapshot(nlohmann::json& out) const {
  out["isVoice"] = isVoice;
  out["isNoice"] = isNoice;
  out["isVibrationS"] = isVibrationS;
  out["isReducedFlash"] = isReducedFlash;
  return true;
}

}  // namespace bk
