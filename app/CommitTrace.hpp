#pragma once
#include <cstdint>
#include <string>

namespace bk {

// For the kill test (tests/kill/): one line before and one after every write of the saved
// progress (KeyValueStore::observeCommits), written straight to the file (no buffer), so a process
// killed at any moment leaves every line it wrote:
//   begin FRAME LINE DIGEST   the frame, the script line being carried out, KeyValueStore::digest()
//   done FRAME                the write succeeded
// A store reopened after a kill must hold the digest of the last "begin" followed by its "done", or
// of a last "begin" without one (the kill came between the write and its line).
class CommitTrace {
 public:
  CommitTrace() = default;
  ~CommitTrace();
  CommitTrace(const CommitTrace&) = delete;
  CommitTrace& operator=(const CommitTrace&) = delete;

  // False (with the reason on stderr) when the file cannot be made.
  bool open(const std::string& path);
  bool isOpen() const { return fd_ >= 0; }
  void begin(std::int64_t frame, int line, std::uint64_t digest);
  void done(std::int64_t frame);

 private:
  void put(const char* text, int length);
  int fd_ = -1;
};

}  // namespace bk
