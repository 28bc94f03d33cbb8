#pragma once

namespace bk {

class GameObject;
class MainUi;
class RectTransform;

// Builds the end-of-round and reward panels on the game scene's canvas and wires them to the HUD:
// the knock-out reward, the gift box, the gacha and the trial (MainUi.ObjKO, ObjGitBox), the
// free-coin tab and its pop-up, the ad-unlock pop-up (every weapon, character and background
// entry on the canvas opens it: build them first), and the
// achievements panel with its reward pop-up (MainUi.ObjAchievment). Values come from
// assets/scene/roundend.json.
class RoundEndPanels {
 public:
  // `coinCounter` is the HUD's coin box (coins fly to its icon, and it comes to the front while
  // they fly); `character` is the ragdoll's root and `figure` the animated figure's.
  static void Build(RectTransform& canvasRoot, MainUi& ui, RectTransform& coinCounter, RectTransform& coinIcon,
                    GameObject& character, GameObject& figure);
};

}  // namespace bk
