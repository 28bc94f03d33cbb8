#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class QuitConfirm;
class Runtime;

// What the back press does (a phone's back button, Escape, the mouse's back button): it closes the
// topmost open panel through that panel's own close button; a panel that cannot be left now (a
// form waiting for an answer, a video still running) keeps it; with no panel open it asks before
// quitting (QuitConfirm). Lives on its own canvas over every other, across scenes.
class BackChain : public Component {
 public:
  static inline Instance<BackChain> Ins;
  static constexpr int kCanvasOrder = 2000;  // over the house ads and the consent form

  Ref<QuitConfirm> confirm;
  int presses = 0;
  const char* last = "none";  // "closed", "held" or "asked"

  // The chain of this run, made on the first call and kept across scene changes.
  static BackChain& Ensure(Runtime& runtime);
  // One back press, as the frame's input delivers it.
  void Back();

  void awake() override;
  void update() override;
  const char* typeName() const override { return "BackChain"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
