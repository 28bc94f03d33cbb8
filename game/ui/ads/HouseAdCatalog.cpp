/*
 * Reads the promo list from JSON on the first get() and keeps it for later calls. Bad entries are
 * dropped with a message, and at() picks a promo by a running number, so callers need no check for
 * an empty list.
 */
#include "game/ui/ads/HouseAdCatalog.hpp"

#include <cstdio>

#include "engine/core/Resources.hpp"

namespace bk {

const HouseAdCatalog& HouseAdCatalog::get() {
  static const HouseAdCatalog catalog = [] {
    HouseAdCatalog c;
    std::string error;
    const nlohmann::json* j = Resources::tryJson("config/house_ads", &error);
    const nlohmann::json* list = j && j->is_object() && j->contains("promos") ? &(*j)["promos"] : nullptr;
    if (!list || !list->is_array()) {
      std::fprintf(stderr, "house ads: %s; ads show the game's name only\n",
                   error.empty() ? "config/house_ads.json has no \"promos\" list" : error.c_str());
      return c;
    }
    // A field of another type counts as missing: a promo needs a sprite and a title as text.
    auto text = [](const nlohmann::json& p, const char* key) {
      auto it = p.find(key);
      return it != p.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Counts skipped entries too, so the number in the message is the entry's position in the
    // list, from 0.
    int i = 0;
    for (const auto& p : *list) {
      if (p.is_object() && !text(p, "sprite").empty() && !text(p, "title").empty())
        c.promos_.push_back({text(p, "kind"), text(p, "sprite"), text(p, "title"), text(p, "line")});
      else
        std::fprintf(stderr, "house ads: house_ads.json: promos.%d needs a sprite and a title as text; skipped\n", i);
      ++i;
    }
    return c;
  }();
  return catalog;
}

const HouseAdCatalog::Promo& HouseAdCatalog::at(size_t n) const {
  static const Promo kPlain{"game", "ui/icons/icon_giftbox", "Bonkadoo",
                            "Bonk your buddy with eight kinds of weapons!"};
  // The empty check also keeps the modulo from dividing by zero; with 3 promos, n = 7 gives entry
  // 1.
  return promos_.empty() ? kPlain : promos_[n % promos_.size()];
}

}  // namespace bk
