#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class CanvasGroup;
class SpriteRenderer;

// Lets a group with a common opacity (a CanvasGroup on the same object) fade world sprites: the
// interface draws its own groups, the world's sprites take the group's alpha from this. Every
// sprite under the object is faded, also one that comes later (a mark left on the floor); each
// keeps its own alpha, which comes back when the group is opaque again. Costs nothing while the
// group stays opaque.
class WorldGroupAlpha : public Component {
 public:
  Ref<CanvasGroup> group;

  void awake() override;
  void lateUpdate() override;
  const char* typeName() const override { return "WorldGroupAlpha"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  struct Faded {
    Ref<SpriteRenderer> sprite;
    float alpha;  // its own
  };
  void fade(Transform& t, float alpha);
  std::vector<Faded> faded_;
  float applied_ = 1;
};

}  // namespace bk
