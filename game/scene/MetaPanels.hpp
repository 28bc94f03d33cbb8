#pragma once

namespace bk {

class GameObject;
class MainUi;
class RectTransform;
class Tutorial;
class TutorialStart;
class WeaponShop;

// Lays out the meta panels of the game scene from assets/scene/meta.json: the lucky spin (its HUD
// button and panel), the daily check-in pop-up and the settings panel in place of the HUD's
// stand-ins, the gesture hints' hand and the first-run layout, and the weapons' hint flags.
class MetaPanels {
 public:
  struct Parts {
    RectTransform* root = nullptr;  // the canvas
    MainUi* ui = nullptr;
    WeaponShop* shop = nullptr;
    RectTransform* coinIcon = nullptr;     // where coins fly
    RectTransform* coinCounter = nullptr;  // kept over the panels' dimmers
    Tutorial* tutorial = nullptr;
    TutorialStart* tutorialStart = nullptr;
    GameObject* torso = nullptr;            // where the grab hint plays
    int startCategory = 0, startValue = 0;  // the weapon selected when the scene starts
  };

  static void Build(const Parts& p);
};

}  // namespace bk
