#pragma once
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace bk {

class Graphic;

// An on/off switch: a click flips it; `graphic` (a check mark, the "on" picture) is drawn only
// while it is on.
class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return on_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  void setGraphic(Graphic* g);

  bool performClick() override;
  void awake() override;
  const char* typeName() const override { return "Toggle"; }
  bool snapshot(nlohmann::json& out) const override;

 protected:
  void onClicked() override { setIsOn(!on_); }

 private:
  void showGraphic();
  bool on_ = true;
};

}  // namespace bk
