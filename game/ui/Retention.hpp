#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"

namespace bk {

class Button;
class DienDanh;
class FrameAnimator;
class GameObject;
class Text;

// The seven-day check-in pop-up: numbers its rows, says which day is next (or which was claimed
// today), spins its rays ("RotaRe") while a claim waits and settles ("IdleRe") once it is taken,
// and closes behind an interstitial. The HUD opens it; a knock-out hides it.
class Retention : public Component {
 public:
  static inline Instance<Retention> Ins;
  // Told when a row is claimed.
  static inline Signal<> m_MyFirstAction;

  std::vector<Ref<DienDanh>> btn;
  Ref<GameObject> ContentParent;
  Ref<Text> textDay;
  Ref<FrameAnimator> animator;
  Ref<GameObject> PopDiemDanh;
  Ref<Button> btn_Close;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void ActionAni();

  const char* typeName() const override { return "Retention"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressClose();
  void hide();
};

}  // namespace bk
