#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;

// The connection check of the game scene: while the device has no network the offline panel
// shows, replayed every 1.3 s, and goes away once the network is back.
class NoInters : public Component {
 public:
  static constexpr float kReplaySeconds = 1.3f;
  static inline Instance<NoInters> Ins;

  Ref<GameObject> pannalNoInternet;

  // Starts a connection check (several may run at once; each ends when the network is back).
  void Stassss();
  int checksRunning() const { return running_; }

  void awake() override;
  void start() override;
  const char* typeName() const override { return "NoInters"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Sequence NoIn();
  int running_ = 0;
  int replays_ = 0;
};

}  // namespace bk
