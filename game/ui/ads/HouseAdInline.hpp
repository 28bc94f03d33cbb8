#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/services/AdNetwork.hpp"
#include "game/ui/ads/HouseAdCatalog.hpp"

namespace bk {

class RectTransform;

// An inline house ad at its place on the screen: the banner strip ("HouseBanner"), the
// collapsible banner that opens tall and folds to a strip ("HouseCollapsibleBanner", folded with
// "HouseBannerCollapse"), or the medium-rectangle box ("HouseMRec"). Pressing the ad is a click.
class HouseAdInline : public Component {
 public:
  static HouseAdInline& create(Transform& canvas, const AdRequest& request, const HouseAdCatalog::Promo& promo,
                               std::function<void()> clicked);

  AdFormat format() const { return format_; }
  bool collapsed() const { return collapsed_; }
  void Collapse();

  const char* typeName() const override { return "HouseAdInline"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  AdFormat format_ = AdFormat::Banner;
  bool collapsed_ = false;
  Ref<RectTransform> box_;
  Ref<GameObject> tall_, collapse_;
};

}  // namespace bk
