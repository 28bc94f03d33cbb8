#pragma once
#include "engine/physics/Joint2D.hpp"

namespace bk {

// A spring between the anchors that pulls them towards `distance` apart. A frequency of 0 makes
// it stiff. With autoConfigureDistance the distance is measured when the joint is built.
class SpringJoint2D : public Joint2D {
 public:
  SpringJoint2D() : Joint2D(false) {}
  float distance() const { return distance_; }
  void setDistance(float distance);  // turns autoConfigureDistance off
  bool autoConfigureDistance() const { return autoDistance_; }
  void setAutoConfigureDistance(bool on);
  float frequency() const { return frequency_; }  // hertz
  void setFrequency(float hz);
  float dampingRatio() const { return dampingRatio_; }
  void setDampingRatio(float ratio);
  const char* typeName() const override { return "SpringJoint2D"; }

 protected:
  b2Joint* build(b2World& world, const Ends& ends) override;

 private:
  void apply();
  float distance_ = 1, frequency_ = 1, dampingRatio_ = 0;
  bool autoDistance_ = true;
};

}  // namespace bk
