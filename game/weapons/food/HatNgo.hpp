#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Rigidbody2D;

// A corn kernel or popped piece scattered by a burst popcorn box. A kernel (it has BongNgo_One)
// is flung out, and 3 to 5 s later pops into one of three popped looks and jumps; a popped piece
// only flies up and out.
class HatNgo : public Component {
 public:
  Ref<Rigidbody2D> rigi;
  float Force = 2.5f, Speed = 1, Force_New = 0.6f;
  float Spread = 50;  // degrees: each piece leaves tilted up to this much, so the burst sprays out
  std::string HatNgos, BongNgo_One, BongNgo_Two, BongNgo_Three;  // sprite names

  void awake() override;
  void onEnable() override;
  Sequence AwaitAction();
  bool popped = false;

  const char* typeName() const override { return "HatNgo"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void look(const std::string& sprite);
  void push(Vec2 impulse);
};

}  // namespace bk
