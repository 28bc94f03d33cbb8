#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"

namespace bk {

class Runtime;

// The consent form of our own: what the game collects and why, with "Accept" and "Decline"
// ("BtnConsentAccept", "BtnConsentDecline"). The consent step shows it at the first launch and the
// privacy-options button reopens it, so it lives on a canvas kept across scenes.
class ConsentForm : public Component {
 public:
  static inline Instance<ConsentForm> Ins;

  // Builds the form (hidden) once per run and offers it to the consent step.
  static ConsentForm& create(Runtime& runtime);

  void Show();
  void Answer(bool granted);
  bool shown() const;

  void awake() override;
  const char* typeName() const override { return "ConsentForm"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  GameObject* panel_ = nullptr;
};

}  // namespace bk
