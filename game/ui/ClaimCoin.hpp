#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class GameObject;
class RectTransform;
class Text;

// The free-coin tab at the screen's left edge: a clock counts down (300 s after each claim, 10 s
// on a new install, resumed after a restart); once it is done the tab wiggles and a press opens
// the coin pop-up.
class ClaimCoin : public Component {
 public:
  static constexpr float kRestartSeconds = 300;

  float TimeCountDown = 0;
  Ref<Text> textTimeCountDown;
  Ref<GameObject> objTime, objText, objClaim, objAni;
  Ref<Button> btnClaim;
  Ref<RectTransform> PanelClaim;
  Ref<RectTransform> PanelGold;  // the coin pop-up
  Ref<GameObject> ObjbgXam;      // its dimmer
  std::string Name = "ButtonClaimCoin";

  static ClaimCoin& Build(RectTransform& canvasRoot);
  // "04:59", "00:07": whole seconds as minutes and seconds.
  static std::string Format(float seconds);

  void awake() override;
  void start() override;
  void onEnable() override;

  bool ready() const { return TimeCountDown <= 0; }
  const char* typeName() const override { return "ClaimCoin"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressed();
  void startCountDown();
  Sequence countDown();

  SequenceHandle countSeq_;
};

}  // namespace bk
