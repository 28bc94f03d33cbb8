/*
 * Gives ad formats their reporting names and turns position names from text into enum values.
 */
#include "engine/services/AdNetwork.hpp"

namespace bk {

const char* adFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return "BANNER";
    // Shares its name with the plain banner, so the name alone can't be turned back into a format.
    case AdFormat::CollapsibleBanner: return "BANNER";
    case AdFormat::MRec: return "MREC";
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::AppOpen: return "APPOPEN";
  }
  return "";
}

bool parseAdPosition(std::string_view text, AdPosition* out) {
  static constexpr struct {
    std::string_view name;
    AdPosition value;
  } kNames[] = {{"top_center", AdPosition::TopCenter},
                {"bottom_center", AdPosition::BottomCenter},
                {"center", AdPosition::Center},
                {"center_right", AdPosition::CenterRight}};
  for (const auto& n : kNames)
    if (n.name == text) {
      *out = n.value;
      return true;
    }
  // The match is exact, case included, and *out is left untouched when nothing matches.
  return false;
}

}  // namespace bk
