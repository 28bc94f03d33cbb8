#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class GameObject;
class RectTransform;
class Text;

// One row of the achievements panel: the mission, its progress ("12/50"), and a claim button
// while the achievement is complete and unclaimed, or the claimed mark. The row selects its
// achievement with one of isNV1..isNV8; a claim hands the reward (coins or a weapon) to the
// reward pop-up, which stores the claim when it pays.
class btnAchievment : public Component {
 public:
  static constexpr int kKinds = 8;

  int idBtn = 0;
  Ref<Text> textString;
  std::vector<std::string> textMission;
  Ref<Text> numberText;
  Ref<Button> btn_Claim;
  Ref<GameObject> btn_NoClaim;
  bool OnCoin = false, OnWeapon = false;
  int Money = 0, IdChildWeapon = 0, IdParentWeapon = 0;
  int idSprite = 0;  // the pop-up's picture of a weapon reward
  Ref<RectTransform> PopUpWea;
  Ref<GameObject> ObjXam;
  bool isNV1 = false, isNV2 = false, isNV3 = false, isNV4 = false, isNV5 = false, isNV6 = false, isNV7 = false,
       isNV8 = false;

  // The achievement kind 1..8 of the flags, 0 for none.
  int kind() const;
  // Per kind: the counter (for 2: entry 0), the completion value and the value a claim stores.
  static int Counter(int kind);
  static int Completion(int kind);
  static int Claimed(int kind);
  static bool IsComplete(int kind);  // complete and not claimed
  static bool IsClaimed(int kind);
  // Moves the counter past its completion value so the achievement stays claimed.
  static void StoreClaimed(int kind);
  // The progress text: "12/50", "50/50" once claimed, empty for the second achievement.
  static std::string Progress(int kind);

  void awake() override;
  void start() override;
  void onEnable() override;

  // Recomputes the row from the stored counter.
  void Show();
  // The HUD's badge rule.
  void LoadUpdate();

  const char* typeName() const override { return "btnAchievment"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressClaim();
  void Claim();
};

}  // namespace bk
