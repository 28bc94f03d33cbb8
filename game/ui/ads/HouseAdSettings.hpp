#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/services/AdNetwork.hpp"

namespace bk {

// How the desktop's house-ad network behaves: how often a load fills, how long it takes, how
// often a ready ad fails to show, how long an interstitial keeps its close button back and how
// long a rewarded video runs. Read from assets/config/ads.json ("house"), then the command line
// and script lines. Headless runs fill nothing unless asked, so a scenario never meets an ad it
// did not ask for.
struct HouseAdSettings {
  float fill = 0;             // 0..1: share of loads that get an ad (none until configured)
  float latency = 0.6f;       // seconds a load takes
  float displayFailRate = 0;  // 0..1: share of shows that fail
  float closeAfter = 3;       // seconds before an interstitial can be closed
  float rewardedSeconds = 5;  // length of a rewarded video
  double revenue[6] = {};     // USD per impression, by AdFormat

  // The configured values; `headless` takes "fillHeadless" for the fill.
  void read(const nlohmann::json& house, bool headless);
  // "fill F", "latency S", "fail R" (displayFailRate), "close S", "reward S" in any order; false
  // with the reason when a word or a value is not understood (nothing is changed then).
  bool apply(const std::vector<std::string>& words, std::string* error);
  nlohmann::json snapshot() const;

  static HouseAdSettings& current();
};

}  // namespace bk
