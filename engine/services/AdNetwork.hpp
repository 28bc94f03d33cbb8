#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Color.hpp"
#include "engine/core/Slot.hpp"

namespace bk {

// The formats an ad network serves.
enum class AdFormat : uint8_t { Banner, CollapsibleBanner, MRec, Interstitial, Rewarded, AppOpen };

// Where an inline ad (banner, medium rectangle) sits on the screen.
enum class AdPosition : uint8_t { TopCenter, BottomCenter, Center, CenterRight };

// The format name an SDK reports with an impression ("BANNER", "MREC", "INTER", "REWARDED", "APPOPEN").
const char* adFormatName(AdFormat f);
// "top_center", "bottom_center", "center", "center_right"; false when the text names none.
bool parseAdPosition(std::string_view text, AdPosition* out);

// One load: the unit and, for inline ads, where it goes.
struct AdRequest {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  AdPosition position = AdPosition::BottomCenter;
  bool nonPersonalized = false;       // the player declined personalised ads
  Color background = Color::clear();  // banners: behind the ad
  bool adaptive = true;               // banners: as wide as the screen
};

// What a network tells its adapter, always on the main thread.
struct AdEvent {
  enum class Kind : uint8_t { Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, Closed, Rewarded, Paid };
  Kind kind = Kind::Loaded;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  std::string message;  // LoadFailed, DisplayFailed: the network's error text
  // Paid: who served the impression and what it earned (both forms, as SDKs differ).
  std::string source;
  double revenue = 0;
  int64_t revenueMicros = 0;
  std::string currency;
};

// An advertising SDK as the game's adapters drive it. A phone build puts a vendor SDK behind this;
// the desktop serves house ads. Each adapter owns one network and listens to its events.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Starts the SDK; `done` runs on the main thread once ads can be loaded.
  virtual void initialize(std::function<void()> done) = 0;
  // Loads one ad for the unit; answers with Loaded or LoadFailed. Inline ads become visible only
  // through show().
  virtual void load(const AdRequest& request) = 0;
  virtual bool isReady(AdFormat format, std::string_view unitId) const = 0;
  // Full-screen: shows the ready ad (Displayed ... Closed) or answers DisplayFailed. Inline: shows
  // the loaded ad, or shows it as soon as it loads.
  virtual void show(AdFormat format, std::string_view unitId) = 0;
  // Inline ads only: hides without forgetting the loaded ad.
  virtual void hide(AdFormat format, std::string_view unitId) = 0;
  // Forgets a loaded ad of the unit (a full-screen ad that is showing stays until closed).
  virtual void destroy(AdFormat format, std::string_view unitId) = 0;

  // Set by the adapter that owns the network.
  Slot<const AdEvent&> events;
};

}  // namespace bk
