/*
 * Fills the house-ad numbers from two sources that treat mistakes differently. A JSON object is
 * read key by key and a bad value leaves its field as it was, while script words go into a copy
 * that replaces the settings only once every pair has passed. Both write into the object they are
 * called on, and current() hands out one instance shared by its callers.
 */
#include "game/ui/ads/HouseAdSettings.hpp"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace bk {

namespace {

// The whole word has to be a number: "12abc" stops after 2 of 5 characters and is refused. stof
// throws on an empty or overflowing word, which the catch turns into false, and it parses "inf"
// and "nan", which isfinite then rejects.
bool number(const std::string& s, float& out) {
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

HouseAdSettings& HouseAdSettings::current() {
  static HouseAdSettings s;
  return s;
}

void HouseAdSettings::read(const nlohmann::json& house, bool headless) {
  auto take = [&](const char* key, float& field, float lo, float hi) {
    auto it = house.find(key);
    if (it == house.end()) return;
    if (it->is_number() && it->get<double>() >= lo && it->get<double>() <= hi) field = it->get<float>();
    else
      std::fprintf(stderr, "services: ads.json: house.%s should be a number from %g to %g; kept %g\n", key, lo, hi,
                   field);
  };
  if (!house.is_object()) return;
  take(headless ? "fillHeadless" : "fill", fill, 0, 1);
  take("latencySeconds", latency, 0, 60);
  take("displayFailRate", displayFailRate, 0, 1);
  take("interstitialCloseAfter", closeAfter, 0, 30);
  take("rewardedSeconds", rewardedSeconds, 0.5f, 60);
  // Both banner formats read the one "banner" key, so a single value prices them both. The
  // format's own number is the index into revenue, so a new format needs a slot there as well as a
  // row here.
  static constexpr struct {
    const char* key;
    AdFormat format;
  } kRevenue[] = {{"banner", AdFormat::Banner},     {"banner", AdFormat::CollapsibleBanner},
                  {"mrec", AdFormat::MRec},         {"interstitial", AdFormat::Interstitial},
                  {"rewarded", AdFormat::Rewarded}, {"appOpen", AdFormat::AppOpen}};
  auto rev = house.find("revenueUsd");
  if (rev == house.end() || !rev->is_object()) return;
  for (const auto& r : kRevenue)
    if (auto v = rev->find(r.key); v != rev->end() && v->is_number() && v->get<double>() >= 0)
      revenue[static_cast<int>(r.format)] = v->get<double>();
}

bool HouseAdSettings::apply(const std::vector<std::string>& words, std::string* error) {
  HouseAdSettings next = *this;
  if (words.empty() || words.size() % 2 != 0) {
    if (error) *error = "expected pairs: fill F latency S fail R close S reward S";
    return false;
  }
  for (size_t i = 0; i < words.size(); i += 2) {
    float v = 0;
    const std::string& key = words[i];
    if (!number(words[i + 1], v) || v < 0) {
      if (error) *error = key + " needs a number of 0 or more";
      return false;
    }
    // A value outside its range fails its own test and falls through to the last else, so "fill
    // 1.5" and "reward 0" give the same message as an unknown word.
    if (key == "fill" && v <= 1) next.fill = v;
    else if (key == "latency") next.latency = v;
    else if (key == "fail" && v <= 1) next.displayFailRate = v;
    else if (key == "close") next.closeAfter = v;
    else if (key == "reward" && v > 0) next.rewardedSeconds = v;
    else {
      if (error) *error = "unknown or out of range: " + key + " " + words[i + 1];
      return false;
    }
  }
  *this = next;
  return true;
}

nlohmann::json HouseAdSettings::snapshot() const {
  return {{"fill", fill},
          {"latency", latency},
          {"displayFailRate", displayFailRate},
          {"closeAfter", closeAfter},
          {"rewardedSeconds", rewardedSeconds}};
}

}  // namespace bk
