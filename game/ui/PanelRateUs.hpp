#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;
class Image;
class Transform;

// The rate-us panel: five stars; five lead to the platform's in-app review, fewer thank the player
// for the feedback. Hiding it in any way moves the end of the round on to the gift box. Buttons:
// "BtnStar1" .. "BtnStar5", "BtnRateSubmit", "BtnRateClose".
class PanelRateUs : public Component {
 public:
  static constexpr const char* kRateUsKey = "RateUs";

  std::array<Ref<Image>, 5> lstImageStar;
  int _starNumber = 0;  // 0 = one star .. 4 = five stars
  Ref<GameObject> buttonSubmit, textThankYou;
  std::string starOn = "ui/services/star_on", starOff = "ui/services/star_off";

  // Builds the panel (hidden) under the canvas root.
  static PanelRateUs& create(Transform& canvas);

  void buttonStar(int starNumber);
  void btn_Rate_Us();
  void OnClose();

  void onEnable() override;
  void onDisable() override;
  const char* typeName() const override { return "PanelRateUs"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void FiveStars();
  bool chosen_ = false;
};

}  // namespace bk
