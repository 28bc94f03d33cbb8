#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;
class Text;

// The HUD's shared flags and slots that the play loop reads: a panel holds the pointer
// (IsClick), a scene-wide sequence owns the scene (IsBoomHatNhan), a rain sequence is playing
// (IsSaoRoi); the starry-background slot and the shared panels; TextGoldTime() refreshes the coin
// counter after every coin change. The full HUD (shop slide, side panels) builds on this.
class MainUi : public Component {
 public:
  static inline MainUi* Ins = nullptr;

  bool IsClick = false;
  bool IsBoomHatNhan = false;
  bool IsSaoRoi = false;
  Ref<GameObject> BGNgoiSao;
  Ref<GameObject> ObjKO, ObjGitBox, ObjRate;
  Ref<GameObject> ObjTich;  // the achievement badge
  Ref<Text> textGold;       // the coin counter

  void awake() override;
  void start() override;
  void onDestroy() override;
  // Shows the stored coin balance on the counter.
  void TextGoldTime();

  const char* typeName() const override { return "MainUi"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
