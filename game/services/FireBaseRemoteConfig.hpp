#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/services/RemoteDocumentFetcher.hpp"

namespace bk {

// Mirrors the remote ad settings (capping times, per-format switches, which network serves
// app-open ads, unit ids) into the store, where the ad code reads them. The remote side is a JSON
// object of key: value, read from a file in the data directory or an http(s) URL, off the main
// thread with a timeout. A document that cannot be read, is not JSON or gives a known key the
// wrong type is refused whole with one line, and the last good values stay: those of the last
// good document (kept in the data directory across launches), else the built-in defaults.
class FireBaseRemoteConfig : public Component {
 public:
  // Registers the defaults, takes the last good document and starts a fetch.
  void InitializeFirebase();
  // Mirrors the active values into the store; only once analytics is ready.
  void RefreshProperties();
  void FetchDataAsync();
  void FetchComplete(const RemoteDocumentFetcher::Result& result);

  // Why `doc` cannot be used, empty when it can.
  static std::string Validate(const nlohmann::json& doc, const nlohmann::json& defaults);
  // The value in force for a key: the active document's, else the default.
  const nlohmann::json& Value(const char* key) const;

  int refreshCount() const { return refreshCount_; }
  const std::string& lastError() const { return lastError_; }

  void update() override;
  const char* typeName() const override { return "FireBaseRemoteConfig"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  std::string Source() const;
  std::string CachePath() const;

  nlohmann::json defaults_ = nlohmann::json::object();
  nlohmann::json active_ = nlohmann::json::object();
  std::unique_ptr<RemoteDocumentFetcher> fetcher_;
  std::string lastError_;
  std::string status_ = "idle";
  int refreshCount_ = 0;
  bool initialized_ = false;
};

}  // namespace bk
