#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class AudioSource;
class SkeletonAnimation;
struct EventData;

// The cluster bomb: it idles for 3 s, then swells in its "Boom" animation, whose "no" event splits
// it into NumberBoom child grenades scattered around it; it then goes back to the pool and frees
// its place in the dispatcher's cluster list.
class EventBoom : public Component {
 public:
  static constexpr float kIdleSeconds = 3, kBoomSeconds = 1;
  static constexpr const char* kSplitEvent = "no";

  Ref<SkeletonAnimation> skeletonGit;
  int NumberBoom = 5;
  Ref<AudioSource> boxAudio;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onCollisionEnter(const Contact& c) override;

  Sequence AwaitAni();
  void HandleEvent(int track, const EventData& e);
  void ActionBoom();

  const char* typeName() const override { return "EventBoom"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  bool split_ = false;
};

}  // namespace bk
