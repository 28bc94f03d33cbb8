#pragma once
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace bk {

// A control that runs its listeners when pressed and released on it (the release must still be
// over the button; dragging away cancels).
class Button : public Selectable {
 public:
  UiEvent<> onClick;

  bool performClick() override;
  const char* typeName() const override { return "Button"; }
  bool snapshot(nlohmann::json& out) const override;

 protected:
  void onClicked() override { onClick.invoke(); }
};

}  // namespace bk
