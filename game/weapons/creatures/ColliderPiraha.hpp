#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class Collider2D;
class GameObject;
class Rigidbody2D;

// The piranha's bite. Once thrown it looks a short way ahead along its nose; a body part there
// (not the head) gets bitten: the piranha hangs on to it and bites every 0.3 s. Every piranha is
// gone 5 s after it was put out, whether it bit or not.
class ColliderPiraha : public Component {
 public:
  static constexpr float LifeSeconds = 5;
  static constexpr float BitePause = 0.3f;

  Ref<Rigidbody2D> rb2d;
  Ref<Collider2D> Coli;
  float Distance = 1.0f;  // length of the bite probe
  bool isEatPl = false;   // armed, set at the throw
  float DamaTime = 0;
  RaycastHit2D OnHit;
  DataDamage DamageData;
  int index_Level = 21;
  // How far from the bitten part's middle the piranha may hang, along its x and y.
  Vec2 BiteSpread{0.45f, 0.1f};

  void awake() override;
  void onEnable() override;
  void update() override;

  // The piranha's 5 s: detached and back in the pool then.
  void Dia();
  Sequence MatMauDanDan();

  // "waiting", "armed" or "biting".
  const char* phase() const;
  int bites() const { return bites_; }
  const char* typeName() const override { return "ColliderPiraha"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void bite(GameObject* part);
  std::vector<RaycastHit2D> hits_;
  std::string target_;
  bool biting_ = false;
  int bites_ = 0;
};

}  // namespace bk
