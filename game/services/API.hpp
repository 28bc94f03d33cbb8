#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class MaxManager;
class AdmobManager;
class FireBaseRemoteConfig;

// The one door through which the game asks for ads. Lives for the whole run (a later copy
// destroys itself) and owns the two ad adapters and the remote configuration. Until the ad and
// analytics services are wired in, every request completes at once and is only counted.
class API : public Component {
 public:
  static inline bk::Instance<API> Instance;

  Ref<MaxManager> Max;
  Ref<bk::AdmobManager> AdmobManager;
  Ref<bk::FireBaseRemoteConfig> FireBaseRemoteConfig;
  bool testGame = false;          // test build: no ads, rewards at once
  bool ActiveBanner = false;      // the medium rectangle is meant to be visible
  bool fireBaseInitDone = false;  // the analytics service is ready

  // How often each request was made this run (for the snapshot and tests).
  struct Calls {
    int ShowBanner = 0, HideBanner = 0, ShowMRecAds = 0, HideMRecAds = 0, ShowFull = 0;
  };

  void ShowBanner();
  void HideBanner();
  void ShowMRecAds();
  void HideMRecAds();
  // Interstitial; closedCallback runs when it is over, at once when none can be shown.
  void ShowFull(std::function<void()> closedCallback);

  const Calls& calls() const { return calls_; }

  // Press counters for analytics: the stored count, and the log that stores and sends a new one.
  // Until the analytics service is wired in, logging only stores the count.
  int GetButtonKhac(std::string_view key) const;
  void Log_ButtonKhac(std::string_view key, int count);
  int GetChildWp(int idParent, int idChild) const;
  void Log_ButtonChildWP(std::string_view name, int idParent, int idChild, int count);

  void awake() override;
  const char* typeName() const override { return "API"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Calls calls_;
};

}  // namespace bk
