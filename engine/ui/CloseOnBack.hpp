#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;

// Marks a panel that the back press closes: on the object whose showing means the panel is open
// (its root, or the card that slides on and off the screen), with the buttons that close it, the
// first one shown and usable winning (a close button that comes after a delay, a skip). A panel
// without buttons cannot be left that way (a form that waits for an answer): the back press stays
// with it.
class CloseOnBack final : public Component {
 public:
  std::vector<Ref<Button>> buttons;

  enum class Result { NoPanel, Closed, Held };
  // The back press for the topmost open panel (the last drawn of those on the screen): presses
  // its first usable button (Closed), or keeps the press (Held); NoPanel when none is open.
  static Result PressTop();
  // The topmost open panel's marker, or null.
  static CloseOnBack* Top();

  const char* typeName() const override { return "CloseOnBack"; }
};

}  // namespace bk
