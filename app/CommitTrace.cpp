#include "app/CommitTrace.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace bk {

CommitTrace::~CommitTrace() {
  if (fd_ >= 0) ::close(fd_);
}

bool CommitTrace::open(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) std::fprintf(stderr, "bonkadoo: commit trace %s: %s\n", path.c_str(), std::strerror(errno));
  return fd_ >= 0;
}

void CommitTrace::put(const char* text, int length) {
  // One write per line: a kill lands before or after it, never in a line another run could misread.
  if (fd_ >= 0 && length > 0 && ::write(fd_, text, static_cast<size_t>(length)) < 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

void CommitTrace::begin(std::int64_t frame, int line, std::uint64_t digest) {
  char text[96];
  put(text, std::snprintf(text, sizeof text, "begin %" PRId64 " %d %016" PRIx64 "\n", frame, line, digest));
}

void CommitTrace::done(std::int64_t frame) {
  char text[48];
  put(text, std::snprintf(text, sizeof text, "done %" PRId64 "\n", frame));
}

}  // namespace bk
