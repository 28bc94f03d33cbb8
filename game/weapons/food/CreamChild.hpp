#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Rigidbody2D;

// One scoop on the ice-cream cone. It comes off after NumberCollider hard knocks against the
// character (while the cone turns faster than 200 degrees per second), and only once the scoop
// above it is off (the top one, isAccecpt, may go first); it then drops a falling scoop of its
// flavour and hurts the character once.
class CreamChild : public Component {
 public:
  static constexpr float kHardTurn = 200;  // degrees per second

  Ref<Rigidbody2D> rigiParent;
  Ref<CreamChild> CreamCsshild;  // the scoop above this one, or none
  bool isAccecpt = false;
  int NumberCollider = 4;
  int ColliderN = 0;
  bool isCollider = false;  // this scoop has come off
  int IDMax = 0;            // which falling scoop: 0, 1 or 2

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onCollisionEnter(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;
  // The knock that takes the scoop off: sound, damage and the falling scoop.
  void NumberId();

  const char* typeName() const override { return "CreamChild"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
