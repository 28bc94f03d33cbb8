#pragma once

namespace bk {

class GameObject;

// Which button the back press uses on each panel of the game scene: the table of panels (by the
// object whose showing means the panel is open) and their close buttons, put on the canvas as
// CloseOnBack markers. A panel listed without a button keeps the back press (a claim that must be
// made). Names that are not found are reported, one line each.
class BackChainSetup {
 public:
  // Returns how many panels were marked.
  static int Install(GameObject& canvasRoot);
};

}  // namespace bk
