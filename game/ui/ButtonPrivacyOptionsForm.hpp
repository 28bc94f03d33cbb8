#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class Transform;

// The settings' privacy-options button: reopens the consent form. It can be pressed once the
// consent step says privacy options apply (the form was answered once).
class ButtonPrivacyOptionsForm : public Component {
 public:
  Ref<Button> _privacyButton;

  // A button named "BtnPrivacyOptions" under `parent`, at `pos`.
  static ButtonPrivacyOptionsForm& create(Transform& parent, float x, float y);
  void ShowPrivacyOptionsForm();

  void start() override;
  const char* typeName() const override { return "ButtonPrivacyOptionsForm"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void Refresh();
};

}  // namespace bk
