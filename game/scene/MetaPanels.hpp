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
    RectTransform* coinCounter = nullptr;  // raised over the dimmers while coins fly to it
    Tutorial* tutorial = nullptr;
    TutorialStart* tutorialStart = nullptr;
    GameObject* torso = nullptr;            // where the grab hint plays
    int startCategory = 0, startValue = 0;  // the weapon selected when the scene starts
  };

  // The panels; built before the end-of-round panels, which lie over them.
  static void Build(const Parts& p);
  // The controls the first-run layout holds back (the shop's, the spin's, the check-in's, the
  // free-coin tab and the recycle bin), once every panel that owns one is built; a control that is
  // not there is left out.
  static void HoldBackControls(MainUi& ui, TutorialStart& ts, RectTransform& root);
};

}  // namespace bk
