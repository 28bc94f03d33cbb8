#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

// Shakes the backdrop. Each operation names the backdrop state it plays ("Idle", "RungS", "RungO",
// "RungManh", "RungNhe", "StoreMap_Three"); until the backdrop's own animator exists the shake is a
// jitter of the backdrop's position whose strength follows the state.
class MapRung : public Component {
 public:
  static inline Instance<MapRung> Ins;

  void awake() override;
  void update() override;

  void Idle() { play("Idle"); }
  void Rung_S() { play("RungS"); }
  void Rung_O() { play("RungO"); }
  void RungManhDongDat() { play("RungManh"); }
  void RungNheDongDat() { play("RungNhe"); }
  void RungStore_Map_Three() { play("StoreMap_Three"); }

  const std::string& state() const { return state_; }
  const char* typeName() const override { return "MapRung"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void play(const char* state);
  std::string state_ = "Idle";
  float strength_ = 0, timeLeft_ = 0;
  Vec3 rest_;
};

}  // namespace bk
