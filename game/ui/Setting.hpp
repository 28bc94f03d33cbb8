#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
struct Sprite;

// The settings panel's toggles: the character's voice, the weapon and effect sounds, vibration and
// reduced flash. Each press waits for an interstitial (at once when none shows), then flips the
// switch it drives (SoundManager.AduioCharacter, SoundManager.AduioWeapon,
// VibrationScreen.onVibration, FlashGovernor.reducedFlash) and shows picture 1 (on) or 0 (off).
// The first three are not stored: every launch starts with them on. Reduced flash is stored, since
// a player who needs it needs it from the first frame of the next launch.
class Setting : public Component {
 public:
  Ref<Button> btnNhanVat, btnLoad, btnVibrationS, btnReducedFlash;
  const Sprite* SpiteVoice[2] = {};
  const Sprite* SpiteNoice[2] = {};
  const Sprite* SpiteVibrationS[2] = {};
  const Sprite* SpiteReducedFlash[2] = {};
  bool isVoice = true, isNoice = true, isVibrationS = true, isReducedFlash = false;

  void awake() override;
  // The pictures follow the switches, which other parts of the game may have changed meanwhile.
  void onEnable() override;

  void ActionNhanVat(int id, bool isClick);
  void ActionLoa(int id, bool isClick);
  void ActionVibrationS(int id, bool isClick);
  void ActionReducedFlash(int id, bool isClick);

  const char* typeName() const override { return "Setting"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressVoice();
  void pressSound();
  void pressVibration();
  void pressReducedFlash();
};

}  // namespace bk
