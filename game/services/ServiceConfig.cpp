/*
 * Reads four JSON files into one ServiceConfig, value by value, through a Reader that looks up
 * dotted keys and checks the type of what it finds. A value that is absent or of the wrong type is
 * reported and replaced by a fallback, so loading carries on to the end. The shared copy is built
 * on the first call of get and stays the same for the run.
 */
#include "game/services/ServiceConfig.hpp"

#include <cstdio>

#include "engine/core/Color.hpp"
#include "engine/core/Resources.hpp"

namespace bk {

namespace {

// One reader per file, so every complaint names the file and the dotted key.
class Reader {
 public:
  explicit Reader(const char* path) : path_(path) {
    std::string error;
    // A null root marks an unreadable file. It is reported once here, and the lookups that follow
    // then fail without a line for every key.
    root_ = Resources::tryJson(path, &error);
    if (!root_) std::fprintf(stderr, "services: %s; the services start without it\n", error.c_str());
  }
  bool ok() const { return root_ && root_->is_object(); }
  // Walks the objects one dotted part at a time: "mediation.units.banner" looks up mediation, then
  // units, then banner. Returns null when a part is absent or its parent is not an object. The
  // result points into the loaded document and is not a copy, and its type is left for the caller
  // to check.
  const nlohmann::json* at(const std::string& key) const {
    if (!ok()) return nullptr;
    const nlohmann::json* cur = root_;
    size_t start = 0;
    while (true) {
      size_t dot = key.find('.', start);
      std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      if (!cur->is_object()) return nullptr;
      auto it = cur->find(part);
      if (it == cur->end()) return nullptr;
      cur = &*it;
      // No further dot means this was the last part, so the value found is the answer.
      if (dot == std::string::npos) return cur;
      start = dot + 1;
    }
  }
  std::string text(const std::string& key) const {
    const nlohmann::json* v = at(key);
    if (v && v->is_string()) return v->get<std::string>();
    bad(key, "text");
    return {};
  }
  bool flag(const std::string& key, bool def) const {
    const nlohmann::json* v = at(key);
    if (v && v->is_boolean()) return v->get<bool>();
    bad(key, "true or false");
    return def;
  }
  double number(const std::string& key, double def) const {
    const nlohmann::json* v = at(key);
    if (v && v->is_number()) return v->get<double>();
    bad(key, "a number");
    return def;
  }
  AdPosition position(const std::string& key, AdPosition def) const {
    AdPosition p = def;
    const nlohmann::json* v = at(key);
    // A string that names no position falls through to the report and the default, the same as a
    // missing key.
    if (v && v->is_string() && parseAdPosition(v->get<std::string>(), &p)) return p;
    bad(key, "top_center, bottom_center, center or center_right");
    return def;
  }
  Color color(const std::string& key, Color def) const {
    const nlohmann::json* v = at(key);
    if (v && v->is_string())
      if (auto c = Color::parseHex(v->get<std::string>())) return *c;
    bad(key, "a colour like #1D3557");
    return def;
  }
  // Null on failure lets the caller keep the object it already has.
  const nlohmann::json* object(const std::string& key) const {
    const nlohmann::json* v = at(key);
    if (v && v->is_object()) return v;
    bad(key, "an object");
    return nullptr;
  }

 private:
  void bad(const std::string& key, const char* want) const {
    // Only the key is named: the value may be an identifier.
    if (ok()) std::fprintf(stderr, "services: %s.json: %s should be %s; left out\n", path_, key.c_str(), want);
  }
  const char* path_;
  const nlohmann::json* root_ = nullptr;
};

}  // namespace

const ServiceConfig& ServiceConfig::get() {
  // The local static is initialised once, even when several threads call at the same time; changes
  // to the files are not picked up afterwards.
  static const ServiceConfig config = load();
  return config;
}

ServiceConfig ServiceConfig::load() {
  ServiceConfig c;
  Reader ads("config/ads");
  Mediation& m = c.mediation;
  m.platform = ads.text("mediation.platform");
  m.sdkKey = ads.text("mediation.sdkKey");
  m.userId = ads.text("mediation.userId");
  m.banner = ads.text("mediation.units.banner");
  m.interstitial = ads.text("mediation.units.interstitial");
  m.rewarded = ads.text("mediation.units.rewarded");
  m.rewardedInterstitial = ads.text("mediation.units.rewardedInterstitial");
  m.appOpen = ads.text("mediation.units.appOpen");
  m.mrec = ads.text("mediation.units.mrec");
  // The member's own initial value is passed as the fallback, so the default colour is written
  // down only in the header; the positions below work the same way.
  m.bannerColor = ads.color("mediation.bannerColor", m.bannerColor);
  m.mrecPosition = ads.position("mediation.mrecPosition", m.mrecPosition);
  Second& s = c.second;
  s.platform = ads.text("second.platform");
  s.bannerCollapsible = ads.text("second.units.bannerCollapsible");
  s.banner = ads.text("second.units.banner");
  s.interstitial = ads.text("second.units.interstitial");
  s.rewarded = ads.text("second.units.rewarded");
  s.appOpen = ads.text("second.units.appOpen");
  s.useBanner = ads.flag("second.use.banner", false);
  s.useFull = ads.flag("second.use.full", false);
  s.useVideo = ads.flag("second.use.video", false);
  s.useOpenApp = ads.flag("second.use.openApp", false);
  s.useNative = ads.flag("second.use.native", false);
  s.bannerPosition = ads.position("second.bannerPosition", s.bannerPosition);
  // Copied only when it is an object; otherwise house stays the empty object it was initialised
  // with.
  if (const nlohmann::json* h = ads.object("house")) c.house = *h;

  Reader att("config/attribution");
  c.attribution.devKey = att.text("devKey");
  c.attribution.appId = att.text("appId");
  c.attribution.isDebug = att.flag("isDebug", false);
  c.attribution.getConversionData = att.flag("getConversionData", false);

  Reader con("config/consent");
  c.consent.TestUMP = con.flag("TestUMP", false);
  c.consent.testDeviceId = con.text("testDeviceId");

  Reader rem("config/remote_config");
  // The defaults therefore remain an object in every case, which the lookups by key in secrets
  // rely on.
  if (const nlohmann::json* d = rem.object("defaults")) c.remote.defaults = *d;
  c.remote.file = rem.text("file");
  c.remote.url = rem.text("url");
  // The fallback repeats the header's initial value for timeoutSeconds; change the two together.
  c.remote.timeoutSeconds = rem.number("timeoutSeconds", 5);
  return c;
}

// Collects the values by hand, so a new key or identifier in the structs has to be added here too,
// or the leak checks will not look for it.
std::vector<std::string> ServiceConfig::secrets() const {
  std::vector<std::string> out = {mediation.sdkKey,       mediation.userId,    mediation.banner,
                                  mediation.interstitial, mediation.rewarded,  mediation.rewardedInterstitial,
                                  mediation.appOpen,      mediation.mrec,      second.bannerCollapsible,
                                  second.banner,          second.interstitial, second.rewarded,
                                  second.appOpen,         attribution.devKey,  attribution.appId,
                                  consent.testDeviceId};
  // These identifiers sit among the remote defaults rather than in the structs, and one that is
  // absent or not text is passed over.
  for (const char* k : {"open_ad_id", "native_ad_id", "mrec_ad_id"})
    if (remote.defaults.contains(k) && remote.defaults[k].is_string())
      out.push_back(remote.defaults[k].get<std::string>());
  // An empty string is contained in every text, so leaving one in would make any search for leaks
  // succeed.
  std::erase_if(out, [](const std::string& s) { return s.empty(); });
  return out;
}

}  // namespace bk
