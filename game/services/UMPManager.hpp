#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class loadBG;

// The consent step that runs first at launch; when it is over it starts the ad adapters and the
// loading sequence. Lives for the whole run (a later copy destroys itself). Until a consent
// service is wired in, no form is needed and ad requests are allowed.
class UMPManager : public Component {
 public:
  static inline bk::Instance<UMPManager> Instance;

  bool TestUMP = false;       // use the consent service's debug settings
  Ref<loadBG> LoadingScence;  // the loading scene's controller

  bool finished() const { return finished_; }

  void awake() override;
  void start() override;
  const char* typeName() const override { return "UMPManager"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Sequence Consent();
  void Finish();

  bool finished_ = false;
};

}  // namespace bk
