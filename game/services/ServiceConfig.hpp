#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/services/AdNetwork.hpp"

namespace bk {

// The services' configuration from assets/config/: SDK keys, the user id, attribution keys, ad
// unit identifiers, the consent test device id and the remote-configuration defaults. None of it
// is written to a log or to analytics (the unit of an impression excepted). A missing or mistyped
// value is reported in one line naming file and key and read as empty or off, so the format it
// belongs to simply does not load.
class ServiceConfig {
 public:
  struct Mediation {
    std::string platform, sdkKey, userId;
    std::string banner, interstitial, rewarded, rewardedInterstitial, appOpen, mrec;
    Color bannerColor = Color::rgb(0x1D3557);
    AdPosition mrecPosition = AdPosition::TopCenter;
  };
  struct Second {
    std::string platform;
    std::string bannerCollapsible, banner, interstitial, rewarded, appOpen;
    bool useBanner = false, useFull = false, useVideo = false, useOpenApp = false, useNative = false;
    AdPosition bannerPosition = AdPosition::BottomCenter;
  };
  struct Attribution {
    std::string devKey, appId;
    bool isDebug = false;
    bool getConversionData = false;
  };
  struct Consent {
    bool TestUMP = false;
    std::string testDeviceId;
  };
  struct Remote {
    nlohmann::json defaults = nlohmann::json::object();
    std::string file;  // under the data directory
    std::string url;
    double timeoutSeconds = 5;
  };

  Mediation mediation;
  Second second;
  Attribution attribution;
  Consent consent;
  Remote remote;
  nlohmann::json house = nlohmann::json::object();  // the desktop house network's tunables

  // Read once from the asset folder.
  static const ServiceConfig& get();
  static ServiceConfig load();

  // Every key and identifier above, for checks that none of them leaks.
  std::vector<std::string> secrets() const;
};

}  // namespace bk
