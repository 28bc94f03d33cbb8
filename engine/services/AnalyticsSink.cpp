/*
 * Records events as JSON, one object to a line, in a local file and in a short list in memory.
 * log() checks consent, numbers and stamps the event, then hands the line to append(), which moves
 * a full file aside before writing. The list gets the event even when the write fails, and
 * snapshot() reports it with the counters.
 */
#include "engine/services/AnalyticsSink.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/Clock.hpp"

namespace bk {

namespace fs = std::filesystem;

AnalyticsSink::AnalyticsSink(Options options) : options_(std::move(options)) {}

AnalyticsSink*& AnalyticsSink::current() {
  static AnalyticsSink* sink = nullptr;
  return sink;
}

bool AnalyticsSink::available() const {
  // Without a file the sink works in memory alone, and append() reports success as well.
  if (options_.file.empty()) return true;
  std::error_code ec;
  fs::path dir = fs::path(options_.file).parent_path();
  // A bare file name has no parent path, so the working directory is checked.
  if (dir.empty()) dir = ".";
  auto st = fs::status(dir, ec);
  if (ec || !fs::is_directory(st)) return false;
  auto perms = st.permissions();
  return (perms & fs::perms::owner_write) != fs::perms::none;
}

bool AnalyticsSink::log(std::string_view to, std::string_view event, const nlohmann::json& params) {
  // Refused events are only counted. They take no sequence number, so they leave no gap in seq.
  if (!consent_) {
    ++dropped_;
    return false;
  }
  nlohmann::json line = {{"seq", ++seq_},
                         {"time", Clock::toText(Clock::now())},
                         {"to", to},
                         {"event", event},
                         {"params", params.is_object() ? params : nlohmann::json::object()}};
  bool ok = append(line.dump() + "\n");
  recent_.push_back(std::move(line));
  while (recent_.size() > options_.recentCount) recent_.pop_front();
  if (ok) ++written_;
  return ok;
}

bool AnalyticsSink::append(const std::string& line) {
  if (options_.file.empty()) return true;
  std::error_code ec;
  // The size is read from disk once and then kept by adding each line, which is right only while
  // nothing else writes to the file.
  if (!sized_) {
    auto n = fs::file_size(options_.file, ec);
    size_ = ec ? 0 : n;
    sized_ = true;
  }
  // With maxBytes 1000 and 950 bytes written, a 60-byte line moves the file aside first, while 50
  // bytes still fit. An empty file takes a line of any length.
  if (size_ > 0 && size_ + line.size() > options_.maxBytes) {
    // The older file goes; the full one becomes it.
    fs::rename(options_.file, options_.file + ".1", ec);
    size_ = 0;
  }
  std::ofstream out(options_.file, std::ios::binary | std::ios::app);
  out << line;
  // Brings a write error out before the check below; buffered text could otherwise fail unnoticed
  // when the stream closes.
  out.flush();
  if (!out) {
    if (!reportedFailure_)
      std::fprintf(stderr, "analytics: cannot write %s; events stay in memory\n", options_.file.c_str());
    reportedFailure_ = true;
    return false;
  }
  size_ += line.size();
  return true;
}

nlohmann::json AnalyticsSink::snapshot() const {
  nlohmann::json last = nlohmann::json::array();
  for (const auto& e : recent_) last.push_back({{"to", e["to"]}, {"event", e["event"]}, {"params", e["params"]}});
  return {{"consent", consent_}, {"written", written_}, {"dropped", dropped_}, {"last", std::move(last)}};
}

}  // namespace bk
