#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/services/ReviewService.hpp"

namespace bk {

// Asks the platform for its in-app review: request a flow, launch it with what came back, forget
// it. Errors end the request silently.
class ReviewClient : public Component {
 public:
  static inline bk::Instance<ReviewClient> Instance;

  ReviewService::ReviewInfo playReviewInfo;

  void StartRequestReview();
  void ShowRate();
  bool requesting() const { return requesting_; }

  void awake() override;
  void update() override;
  const char* typeName() const override { return "ReviewClient"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Sequence RequestReview();
  bool requesting_ = false;
  int completed_ = 0;
};

}  // namespace bk
