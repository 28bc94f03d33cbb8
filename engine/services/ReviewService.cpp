/*
 * Answers review requests without a store: each call parks its callback in `pending_`, and the
 * next poll() runs it.
 */
#include "engine/services/ReviewService.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace bk {

ReviewService*& ReviewService::current() {
  static ReviewService* s = nullptr;
  return s;
}

void ReviewService::requestReviewFlow(std::function<void(bool, ReviewInfo)> done) {
  ++requested_;
  pending_ = [done = std::move(done)] {
    if (done) done(true, ReviewInfo{true});
  };
}

void ReviewService::launchReviewFlow(const ReviewInfo& info, std::function<void(bool)> done) {
  bool ok = info.valid;
  if (ok) {
    ++launched_;
    std::printf("review: the in-app review was asked for\n");
  }
  // An invalid info is not counted as launched but is still answered, with false.
  pending_ = [done = std::move(done), ok] {
    if (done) done(ok);
  };
}

void ReviewService::poll() {
  if (!pending_) return;
  // Emptied before the call, so the callback can launch the next step and park its answer.
  auto f = std::move(pending_);
  pending_ = nullptr;
  f();
}

nlohmann::json ReviewService::snapshot() const { return {{"requested", requested_}, {"launched", launched_}}; }

}  // namespace bk
