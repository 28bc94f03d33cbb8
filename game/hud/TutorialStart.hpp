#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;

// The first-run layout of the HUD. Until the first round has ended ("Rate" above 0) the shop, the
// spin, the check-in, the free-coin tab and the recycle bin are hidden, and PanelTrans says why;
// the marks pos2 and pos3 lead to the first weapon until one is chosen (AnDi), which brings in
// PanelGamePlay; pos1 marks the achievements from the first knock-out until the first claim. The
// controls come back as soon as the first round is over (and at every later wake), and a control
// that is not in the scene is simply left out.
class TutorialStart : public Component {
 public:
  static inline Instance<TutorialStart> Ins;

  Ref<GameObject> btnShop, imShop, btnSpin, btnDiemDanh, btnFree, objThungRac;
  Ref<GameObject> PanelTrans, PanelGamePlay;
  Ref<GameObject> pos1, pos2, pos3;
  bool isChecks = false;

  void awake() override;
  // Waits for the end of the first round while the controls are hidden.
  void update() override;

  // Shows pos1 while isChecks is set, else hides it.
  void ActionTutorial_Three();
  // The first weapon is chosen: PanelGamePlay in, the first-run marks out.
  void AnDi();
  // The whole HUD: PanelTrans out, the six controls in.
  void HienThi();
  // The shop's own controls stay hidden while the first-run layout holds them back.
  bool hidesShop() const { return hidden_; }

  const char* typeName() const override { return "TutorialStart"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void showControls(bool on, bool popIn);

  bool hidden_ = false;
};

}  // namespace bk
