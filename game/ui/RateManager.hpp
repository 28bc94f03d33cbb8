#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;
class Image;
class Text;
class Transform;

// The second rating pop-up (the one a player opens from the settings): a row of five stars; four
// or five lead to the platform's review, fewer open a short feedback panel whose choice is kept
// and counted. Buttons: "BtnRateStar1" .. "BtnRateStar5", "BtnRateReview", "BtnFeedbackWeapons",
// "BtnFeedbackEasier", "BtnFeedbackBroken", "BtnFeedbackSend", "BtnRatePopupClose".
class RateManager : public Component {
 public:
  static constexpr const char* kFeedbackKey = "RateFeedback";  // the last feedback choice (int, 1..3)

  // Builds the pop-up (hidden) under `parent`.
  static RateManager& Build(Transform& parent);

  void ShowPopup();
  void Hide();
  void Star(int index);     // 0 = one star .. 4 = five stars
  void Choose(int choice);  // 1 more weapons, 2 easier, 3 something broke
  void Send();
  void Review();

  int stars() const { return stars_; }
  const char* typeName() const override { return "RateManager"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  std::array<Ref<Image>, 5> starImages_;
  std::array<Ref<Image>, 3> choiceImages_;
  Ref<GameObject> feedback_, review_, thanks_, send_;
  int stars_ = -1, choice_ = 0;
  bool sent_ = false;
};

}  // namespace bk
