#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace bk {

// The platform's in-app review: ask for a review flow, then launch it with what came back. A
// desktop has no store to rate in, so its flow succeeds, is counted and logs one line; a phone
// build puts the store's review API behind the same two calls.
class ReviewService {
 public:
  struct ReviewInfo {
    bool valid = false;
  };
  virtual ~ReviewService() = default;

  // `done` runs on the main thread (later, never inside the call).
  virtual void requestReviewFlow(std::function<void(bool ok, ReviewInfo info)> done);
  virtual void launchReviewFlow(const ReviewInfo& info, std::function<void(bool ok)> done);
  // Main thread: delivers answers. Call once per frame.
  void poll();

  int requested() const { return requested_; }
  int launched() const { return launched_; }
  nlohmann::json snapshot() const;

  static ReviewService*& current();

 protected:
  std::function<void()> pending_;
  int requested_ = 0, launched_ = 0;
};

}  // namespace bk
