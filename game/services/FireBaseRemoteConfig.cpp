/*
 * Fetches a JSON document of ad settings, checks it against built-in defaults and copies the
 * values in force into ServiceStore. InitializeFirebase loads the defaults, then the cached
 * document, then starts a fetch that update keeps polling. FetchComplete replaces active_ only
 * with a document that parsed, caches it and calls RefreshProperties. A failed or refused fetch
 * leaves both active_ and the store as they were. Lookups go through Value, which prefers active_
 * and falls back to defaults_ key by key, so a document may give only some of the settings.
 */
#include "game/services/FireBaseRemoteConfig.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/services/API.hpp"
#include "game/services/MaxManager.hpp"
#include "game/services/RemoteConfigDocument.hpp"
#include "game/services/ServiceConfig.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/ServiceStore.hpp"

namespace bk {

namespace {

constexpr const char* kCacheFile = "remote-config.last-good.json";

int asInt(const nlohmann::json& v) { return RemoteConfigDocument::Int(v); }
bool asBool(const nlohmann::json& v) { return RemoteConfigDocument::Bool(v); }
std::string asText(const nlohmann::json& v) { return RemoteConfigDocument::Text(v); }

}  // namespace

std::string FireBaseRemoteConfig::Validate(const nlohmann::json& doc, const nlohmann::json& defaults) {
  return RemoteConfigDocument::Validate(doc, defaults);
}

// The first source that is set wins: the settings override, then the configured URL, then the
// configured file inside the data directory. An empty result means there is nothing to fetch.
std::string FireBaseRemoteConfig::Source() const {
  const ServiceSettings& s = ServiceSettings::current();
  if (!s.remoteSource.empty()) return s.remoteSource;
  const ServiceConfig::Remote& r = ServiceConfig::get().remote;
  if (!r.url.empty()) return r.url;
  if (r.file.empty() || s.dataDir.empty()) return {};
  return (std::filesystem::path(s.dataDir) / r.file).string();
}

// Empty without a data directory, which turns off both reading and writing of the cache.
std::string FireBaseRemoteConfig::CachePath() const {
  const std::string& dir = ServiceSettings::current().dataDir;
  return dir.empty() ? std::string() : (std::filesystem::path(dir) / kCacheFile).string();
}

void FireBaseRemoteConfig::InitializeFirebase() {
  if (initialized_) return;
  initialized_ = true;
  // Needed before the cache is read, because Parse checks the document against these defaults.
  defaults_ = ServiceConfig::get().remote.defaults;
  // The last good document of an earlier launch is what is active until a fetch brings another.
  if (std::string cache = CachePath(); !cache.empty()) {
    std::ifstream in(cache, std::ios::binary);
    if (in) {
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      nlohmann::json doc = RemoteConfigDocument::Parse(text, defaults_, nullptr);
      // A cached document that no longer passes the check is ignored without a message, and the
      // defaults apply until a fetch succeeds.
      if (!doc.is_discarded()) active_ = std::move(doc);
    }
  }
  FetchDataAsync();
}

void FireBaseRemoteConfig::FetchDataAsync() {
  std::string source = Source();
  if (source.empty()) return;
  // The document in the data directory is optional: without one the stored and built-in values
  // stand, and there is nothing to say. A source that was asked for is fetched and reported.
  const ServiceSettings& settings = ServiceSettings::current();
  // With an error code, exists does not throw; a path that cannot be examined counts as absent and
  // gives the status "none".
  std::error_code ec;
  if (settings.remoteSource.empty() && ServiceConfig::get().remote.url.empty() &&
      !std::filesystem::exists(source, ec)) {
    status_ = "none";
    return;
  }
  if (!fetcher_) fetcher_ = std::make_unique<RemoteDocumentFetcher>();
  status_ = "fetching";
  fetcher_->fetch(std::move(source), ServiceConfig::get().remote.timeoutSeconds,
                  [this](const RemoteDocumentFetcher::Result& r) { FetchComplete(r); });
}

void FireBaseRemoteConfig::update() {
  if (fetcher_) fetcher_->poll();
}

void FireBaseRemoteConfig::FetchComplete(const RemoteDocumentFetcher::Result& result) {
  // The source is not named: an address may carry a token.
  if (!result.ok) {
    status_ = "failed";
    lastError_ = result.error;
    std::fprintf(
        stderr, "remote config: fetch failed (%s); keeping the last good values\n",
        RemoteDocumentFetcher::isUrl(Source()) ? "the remote settings address did not answer" : result.error.c_str());
    return;
  }
  // Parsed into a local first, so a refused document never touches the values in force.
  std::string why;
  nlohmann::json doc = RemoteConfigDocument::Parse(result.body, defaults_, &why);
  if (doc.is_discarded()) {
    status_ = "refused";
    lastError_ = why;
    std::fprintf(stderr, "remote config: document refused: %s; keeping the last good values\n", why.c_str());
    return;
  }
  status_ = "fetched";
  lastError_.clear();
  active_ = std::move(doc);
  if (std::string cache = CachePath(); !cache.empty()) {
    // Written under a temporary name and then renamed, so a stop in the middle of writing leaves
    // the earlier cache under its own name.
    std::string tmp = cache + ".tmp";
    {
      // The inner block closes the stream, and so flushes it, before the rename.
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out << active_.dump() << "\n";
    }
    std::error_code ec;
    std::filesystem::rename(tmp, cache, ec);
  }
  RefreshProperties();
}

// Returns a reference, hence the static null for a key found in neither object. A reference into
// active_ does not outlive the next accepted document, so copy what must be kept.
const nlohmann::json& FireBaseRemoteConfig::Value(const char* key) const {
  static const nlohmann::json kNull;
  if (auto it = active_.find(key); it != active_.end()) return *it;
  if (auto it = defaults_.find(key); it != defaults_.end()) return *it;
  return kNull;
}

// Calls made before fireBaseInitDone are counted but store nothing; the values wait in active_ for
// a later call.
void FireBaseRemoteConfig::RefreshProperties() {
  ++refreshCount_;
  API* api = API::Instance;
  if (!api || !api->fireBaseInitDone) return;
  // Covers a call that comes before InitializeFirebase has filled the defaults.
  if (defaults_.empty()) defaults_ = ServiceConfig::get().remote.defaults;
  ServiceStore::setInt("inter_ad_capping_time", asInt(Value("inter_ad_capping_time")));
  // Switches are stored as 1 or 0 because the ad code reads them back with getInt.
  ServiceStore::setInt("open_ad_on_off", asBool(Value("open_ad_on_off")) ? 1 : 0);
  const std::string openId = asText(Value("open_ad_id"));
  const std::string storedOpenId = ServiceStore::getString(
      "open_ad_id", asText(defaults_.contains("open_ad_id") ? defaults_["open_ad_id"] : nlohmann::json()));
  if (openId.find(storedOpenId) == std::string::npos) ServiceStore::setString("open_ad_id", openId);
  ServiceStore::setInt("inter_ad_on_off", asBool(Value("inter_ad_on_off")) ? 1 : 0);
  ServiceStore::setInt("open_ad_capping_time", asInt(Value("open_ad_capping_time")));
  const bool banner = asBool(Value("banner_ad_on_off"));
  ServiceStore::setInt("banner_ad_on_off", banner ? 1 : 0);
  // Switching off hides a visible banner at once, while switching on only permits later ShowBanner
  // calls.
  if (!banner)
    if (MaxManager* m = api->Max.get()) m->HideBanner();
  const bool mrec = asBool(Value("mrec_ad_on_off"));
  ServiceStore::setInt("mrec_ad_on_off", mrec ? 1 : 0);
  if (!mrec) api->HideMRecAds();
  ServiceStore::setString("mrec_ad_id", asText(Value("mrec_ad_id")));
  ServiceStore::save();
  ServiceStore::setInt("native_ad_on_off", asBool(Value("native_ad_on_off")) ? 1 : 0);
  ServiceStore::setString("native_ad_id", asText(Value("native_ad_id")));
  ServiceStore::save();
  // Stored inverted: a true setting becomes 0 and a false one becomes 1.
  ServiceStore::setInt("show_rate_off_country", asBool(Value("show_rate_off_country")) ? 0 : 1);
}

bool FireBaseRemoteConfig::snapshot(nlohmann::json& out) const {
  out["status"] = status_;
  out["lastError"] = lastError_;
  out["calls"] = {{"RefreshProperties", refreshCount_}};
  // Switches and capping times only: the unit ids stay out of the snapshot.
  nlohmann::json values = nlohmann::json::object();
  // Reports what Value returns, defaults included, which can differ from the store while
  // RefreshProperties is still returning early.
  for (const char* k : {"inter_ad_capping_time", "open_ad_capping_time", "open_ad_on_off", "banner_ad_on_off",
                        "inter_ad_on_off", "mrec_ad_on_off", "native_ad_on_off", "show_rate_off_country"})
    values[k] = Value(k);
  out["active"] = std::move(values);
  return true;
}

}  // namespace bk
