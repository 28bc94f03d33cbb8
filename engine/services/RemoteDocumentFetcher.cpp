/*
 * Runs one fetch at a time on a worker thread and returns its result to the thread that polls.
 * fetch() starts the worker, which reads a URL or a file and leaves the result in the shared
 * state; poll() picks it up, joins the worker and runs the callback. The fetcher stays busy until
 * that poll(), even if the worker finished long before.
 */
#include "engine/services/RemoteDocumentFetcher.hpp"

#include <curl/curl.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>

namespace bk {

// `mutex` guards `result`. `running` is set by fetch() and cleared by poll(), not by the worker.
struct RemoteDocumentFetcher::Shared {
  std::mutex mutex;
  std::optional<Result> result;
  std::atomic<bool> running{false};
};

namespace {

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  size_t n = size * count;
  // Returning less than given makes curl stop with a write error.
  if (body->size() + n > RemoteDocumentFetcher::kMaxBytes) return 0;
  body->append(data, n);
  return n;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

RemoteDocumentFetcher::RemoteDocumentFetcher() : shared_(std::make_shared<Shared>()) {}

RemoteDocumentFetcher::~RemoteDocumentFetcher() {
  // The worker is bounded by its timeout; waiting here keeps libcurl from outliving the process.
  if (worker_.joinable()) worker_.join();
}

bool RemoteDocumentFetcher::isUrl(const std::string& source) {
  return startsWith(source, "http://") || startsWith(source, "https://");
}

bool RemoteDocumentFetcher::busy() const { return shared_->running.load(); }

bool RemoteDocumentFetcher::fetch(std::string source, double timeoutSeconds, Done done) {
  if (busy()) return false;
  // Assigning to a thread that is still joinable would terminate the program.
  if (worker_.joinable()) worker_.join();
  done_ = std::move(done);
  shared_->running = true;
  // The worker captures copies and not `this`, so `done_` is touched only by the callers of
  // fetch() and poll().
  worker_ = std::thread([shared = shared_, source = std::move(source), timeoutSeconds] {
    Result r = isUrl(source) ? fetchUrl(source, timeoutSeconds) : readFile(source);
    std::lock_guard lock(shared->mutex);
    shared->result = std::move(r);
  });
  return true;
}

void RemoteDocumentFetcher::poll() {
  if (!shared_->running.load(std::memory_order_relaxed)) return;
  std::optional<Result> r;
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->result) return;
    r = std::move(shared_->result);
    shared_->result.reset();
  }
  if (worker_.joinable()) worker_.join();
  shared_->running = false;
  // The callback is moved out and `running` cleared before the call, so it may start the next
  // fetch() itself without being refused or having its new callback wiped.
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(*r);
}

RemoteDocumentFetcher::Result RemoteDocumentFetcher::fetchUrl(const std::string& url, double timeoutSeconds) {
  Result r;
  if (!isUrl(url)) {
    r.error = "only http and https addresses are fetched";
    return r;
  }
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "cannot start a transfer";
    return r;
  }
  char errbuf[CURL_ERROR_SIZE] = {};
  // 2.5 seconds becomes 2500 ms; zero or a negative value means 5 seconds.
  long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000) : 5000;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Redirects stay on http(s); certificates are checked (curl's default, kept on purpose).
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Keeps curl from using signals for timeouts, which do not suit a worker thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Refuses early when the server announces the size; collect() catches bodies that grow past the
  // limit unannounced.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    r.body.clear();
    r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
    if (code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED) r.error = "document larger than 256 KiB";
    return r;
  }
  // Redirects were followed, so this is the status of the last response. An error page's body is
  // dropped.
  if (status < 200 || status >= 300) {
    r.body.clear();
    r.error = "HTTP status " + std::to_string(status);
    return r;
  }
  r.ok = true;
  return r;
}

RemoteDocumentFetcher::Result RemoteDocumentFetcher::readFile(const std::string& path) {
  Result r;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.error = "no file " + path;
    return r;
  }
  std::string body;
  char buf[8192];
  // The last, short read fails but still delivers bytes. A file of 10000 bytes gives 8192, then
  // 1808 with the stream failed, then 0, which ends the loop.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    body.append(buf, static_cast<size_t>(in.gcount()));
    if (body.size() > kMaxBytes) {
      r.error = path + " is larger than 256 KiB";
      return r;
    }
  }
  r.ok = true;
  r.body = std::move(body);
  return r;
}

}  // namespace bk
