#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Slot.hpp"

namespace bk {

// The consent step that runs first at launch: it asks the player (through the consent form the
// loading scene provides) unless the answer is stored or the command line gave it, then starts the
// ad adapters and the loading sequence. Declining keeps ads non-personalised and analytics off.
// Lives for the whole run (a later copy destroys itself); the privacy-options button reopens the
// form.
class UMPManager : public Component {
 public:
  enum Answer { Unknown = 0, Granted = 1, Declined = 2 };
  static constexpr const char* kConsentKey = "ConsentStatus";

  static inline bk::Instance<UMPManager> Instance;

  bool TestUMP = false;  // debug: ask on every launch
  // The loading scene's InitLoadScene, set by the loading scene.
  Slot<> LoadingScence;
  // Shows the consent form; the form answers through GiveAnswer. Set by the loading scene.
  Slot<> ShowConsentForm;

  // The player's answer from the form.
  void GiveAnswer(bool granted);
  // Reopens the form; `dismissed` runs once it is answered.
  void ShowPrivacyOptionsForm(std::function<void()> dismissed = {});
  // Whether the privacy-options button should be offered (the form was answered once).
  bool PrivacyOptionsRequired() const;
  bool CanRequestAds() const;
  bool formShown() const { return formShown_; }
  bool finished() const { return finished_; }
  static int StoredAnswer();

  void awake() override;
  void start() override;
  const char* typeName() const override { return "UMPManager"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Sequence Consent();
  void Finish();
  void Apply();

  bool finished_ = false;
  bool waiting_ = false;  // the form is up and the step waits on it
  bool formShown_ = false;
  std::function<void()> dismissed_;
};

}  // namespace bk
