#pragma once
#include <array>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class LineRenderer;

// Which limb a FrameLine draws; the legs bend by their own offsets.
enum class LrPartS : int { Left_Hand = 0, Right_Hand = 1, Left_Leg = 2, Right_Leg = 3 };

// Draws an arm or a leg as a quadratic curve from Pos0 to Pos1, rebuilt on every frame the ends
// move. Arms bend about the midpoint (a straight line); the left leg's control point is the
// midpoint plus (X, Y) / 2, the right leg's plus (Y, Y) / 2.
class FrameLine : public Component {
 public:
  static constexpr int kMaxPoints = 65;

  LrPartS lrPaths = LrPartS::Left_Hand;
  Ref<LineRenderer> lr;
  Ref<GameObject> Pos0, Pos1;
  Vec3 Posss;  // the last control point
  float X = 0, Y = 0;
  float vertextCount = 12;
  std::array<Color, 5> Material{};  // line colour per character

  void start() override;
  void lateUpdate() override;
  void onDestroy() override;
  // Line colour for the selected character.
  void EventChangeMaterial();

  // The control point for ends a and b.
  Vec3 controlPoint(Vec3 a, Vec3 b) const;
  // Samples t = 0, 1/n, 2/n ... while t <= 1 into out (at most kMaxPoints); returns the count.
  static int sample(Vec3 a, Vec3 c, Vec3 b, float n, Vec3* out);

  const char* typeName() const override { return "FrameLine"; }

 private:
  // The ends and count the line was last built for: a limb at rest is not rebuilt.
  Vec3 last0_, last1_;
  float lastCount_ = -1;
  std::array<Vec3, kMaxPoints> pts_;
};

}  // namespace bk
