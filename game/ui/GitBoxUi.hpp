#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class Button;
class GameObject;
class RectTransform;

// The gift box shown at every other knock-out: open it (for a rewarded video; free before the
// second round) to go to the gacha, or skip it for the knock-out reward.
class GitBoxUi : public Component {
 public:
  static inline Instance<GitBoxUi> Ins;
  static constexpr float kAwayY = -1000;

  Ref<Button> btn_Close, btnContinue, btnClaimFree;
  Ref<GameObject> ObjGitBox, ObjKo, ObjGaCha;
  Ref<RectTransform> gitBox;  // the box, popped in to 1.5x
  Ref<GameObject> gitSao;     // its sparkles
  Ref<RectTransform> RectPosContinue;
  Vec2 PosBtnContinue;

  static GitBoxUi& Build(RectTransform& canvasRoot);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  const char* typeName() const override { return "GitBoxUi"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressed();
  void pressClose();
  void pressContinue();
  void toGacha();

  bool leaving_ = false;  // the box was opened; the buttons slide away
  Ref<GameObject> rays_;
};

}  // namespace bk
