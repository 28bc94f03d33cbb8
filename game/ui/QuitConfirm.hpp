#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class RectTransform;
class Transform;

// "Leave the game?": the question the back press asks once no panel is left to close. "Stay"
// (BtnQuitStay, or the back press again) puts it away; "Quit" (BtnQuitLeave) ends the program,
// whose progress is already stored.
class QuitConfirm : public Component {
 public:
  static inline Instance<QuitConfirm> Ins;

  Ref<Button> btnStay, btnLeave;
  Ref<RectTransform> card;

  // Builds the panel, hidden, under a canvas root.
  static QuitConfirm& Build(Transform& canvasRoot);

  void Show();
  void Hide();
  bool shown() const;

  void awake() override;
  const char* typeName() const override { return "QuitConfirm"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
