#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"

namespace bk {

// Starts the attribution service with its keys (from assets/config/attribution.json) and its
// ad-revenue module. Conversion and attribution callbacks are logged as one line saying that one
// arrived and how it ended; their payload never is. Lives for the whole run.
class AppsFlyerManager : public Component {
 public:
  static inline bk::Instance<AppsFlyerManager> Instance;

  std::string devKey, appID;
  bool isDebug = false;  // off unless configured
  bool getConversionData = false;

  // A conversion-data answer: `ok` is its outcome; the payload is not kept.
  void OnConversionData(bool ok);
  bool started() const { return started_; }

  void awake() override;
  void start() override;
  const char* typeName() const override { return "AppsFlyerManager"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  bool started_ = false;
  int conversions_ = 0;
};

}  // namespace bk
