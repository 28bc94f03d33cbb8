#pragma once
#include <string>
#include <vector>

namespace bk {

// What the house ads promote: the game's own weapons, characters and backgrounds with their art
// (assets/config/house_ads.json). Ads take turns through the list.
class HouseAdCatalog {
 public:
  struct Promo {
    std::string kind;    // "weapon", "character" or "background"
    std::string sprite;  // the item's own art
    std::string title;
    std::string line;
  };

  static const HouseAdCatalog& get();
  // The promo for the n-th ad served (wraps around); a plain house promo when the list is empty.
  const Promo& at(size_t n) const;
  size_t size() const { return promos_.size(); }

 private:
  std::vector<Promo> promos_;
};

}  // namespace bk
