#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace bk {

// Fetches one small document (remote settings) off the main thread: an http(s) URL through
// libcurl or a local file. The answer is kept until poll() hands it to the callback on the main
// thread. Other URL schemes, bodies above the size limit and fetches that take longer than the
// timeout fail with a reason.
class RemoteDocumentFetcher {
 public:
  struct Result {
    bool ok = false;
    std::string body;
    std::string error;  // why it failed
  };
  using Done = std::function<void(const Result&)>;

  static constexpr size_t kMaxBytes = 256 * 1024;

  RemoteDocumentFetcher();
  ~RemoteDocumentFetcher();
  RemoteDocumentFetcher(const RemoteDocumentFetcher&) = delete;
  RemoteDocumentFetcher& operator=(const RemoteDocumentFetcher&) = delete;

  // Starts a fetch; false (and nothing started) while another one is running.
  bool fetch(std::string source, double timeoutSeconds, Done done);
  // Main thread: runs the callback of a finished fetch. Cheap when nothing is pending.
  void poll();
  bool busy() const;

  // Blocking forms, used by the worker (and tests).
  static Result fetchUrl(const std::string& url, double timeoutSeconds);
  static Result readFile(const std::string& path);
  static bool isUrl(const std::string& source);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
  Done done_;
};

}  // namespace bk
