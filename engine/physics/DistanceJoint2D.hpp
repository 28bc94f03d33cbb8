#pragma once
#include "engine/physics/Joint2D.hpp"

namespace bk {

// Keeps the anchors `distance` apart, as a rod, or at most that far apart (a rope) with
// maxDistanceOnly. With autoConfigureDistance the distance is measured when the joint is built.
class DistanceJoint2D : public Joint2D {
 public:
  DistanceJoint2D() : Joint2D(false) {}
  float distance() const { return distance_; }
  void setDistance(float distance);  // turns autoConfigureDistance off
  bool autoConfigureDistance() const { return autoDistance_; }
  void setAutoConfigureDistance(bool on);
  bool maxDistanceOnly() const { return maxOnly_; }
  void setMaxDistanceOnly(bool on);
  const char* typeName() const override { return "DistanceJoint2D"; }

 protected:
  b2Joint* build(b2World& world, const Ends& ends) override;

 private:
  void apply();
  float distance_ = 1;
  bool autoDistance_ = true, maxOnly_ = false;
};

}  // namespace bk
