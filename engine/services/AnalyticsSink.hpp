#pragma once
#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bk {

// Where analytics and attribution events go on a desktop: one JSON object a line, appended to a
// file in the data directory. The file is capped: when a line would take it past the cap it is
// moved to "<file>.1" (replacing the older one) and a new file starts, so the log never grows
// past twice the cap. Without the player's consent nothing is written. The last events stay in
// memory for the snapshot.
class AnalyticsSink {
 public:
  struct Options {
    std::string file;                // empty: keep events in memory only
    uint64_t maxBytes = 512 * 1024;  // per file
    size_t recentCount = 24;         // events the snapshot shows
  };

  AnalyticsSink() = default;
  explicit AnalyticsSink(Options options);

  // The readiness check: the file can be written (or there is no file to write).
  bool available() const;
  // The player's choice; until it is given events are written (the consent step runs before any
  // event is sent).
  void setConsent(bool granted) { consent_ = granted; }
  bool consent() const { return consent_; }

  // Appends {"seq", "time", "to", "event", "params"}; `to` names the service ("analytics",
  // "attribution"). False when it was dropped (no consent) or could not be written.
  bool log(std::string_view to, std::string_view event, const nlohmann::json& params = nlohmann::json::object());

  const std::deque<nlohmann::json>& recent() const { return recent_; }
  uint64_t written() const { return written_; }
  uint64_t dropped() const { return dropped_; }
  const std::string& file() const { return options_.file; }
  nlohmann::json snapshot() const;

  // The process-wide sink the game's services use; set by the app, null until then.
  static AnalyticsSink*& current();

 private:
  bool append(const std::string& line);

  Options options_;
  bool consent_ = true;
  uint64_t size_ = 0;  // bytes in the current file
  bool sized_ = false;
  uint64_t seq_ = 0, written_ = 0, dropped_ = 0;
  bool reportedFailure_ = false;
  std::deque<nlohmann::json> recent_;
};

}  // namespace bk
