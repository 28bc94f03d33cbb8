/*
 * Runs one review request at a time as a sequence: ask for a flow, wait, launch it, wait again.
 * The answers come through callbacks, and update polls the service each frame.
 */
#include "game/services/ReviewClient.hpp"

#include <nlohmann/json.hpp>

namespace bk {

void ReviewClient::awake() { Instance = this; }

void ReviewClient::update() {
  if (ReviewService* s = ReviewService::current()) s->poll();
}

void ReviewClient::StartRequestReview() {
  if (!requesting_) startSequence(RequestReview());
}

void ReviewClient::ShowRate() { StartRequestReview(); }

Sequence ReviewClient::RequestReview() {
  ReviewService* reviewManager = ReviewService::current();
  if (!reviewManager) co_return;
  requesting_ = true;
  bool answered = false, ok = false;
  // The callback writes to locals of the suspended sequence by reference, which works because the
  // sequence waits here until it has answered.
  reviewManager->requestReviewFlow([&](bool success, ReviewService::ReviewInfo info) {
    answered = true;
    ok = success;
    playReviewInfo = info;
  });
  co_await Until([&] { return answered; });
  if (ok) {
    answered = false;
    reviewManager->launchReviewFlow(playReviewInfo, [&](bool) { answered = true; });
    co_await Until([&] { return answered; });
    // Counts each launched flow that answered, whatever its result.
    ++completed_;
  }
  playReviewInfo = {};
  requesting_ = false;
}

bool ReviewClient::snapshot(nlohmann::json& out) const {
  out["requesting"] = requesting_;
  out["completed"] = completed_;
  return true;
}

}  // namespace bk
