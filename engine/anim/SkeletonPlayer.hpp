#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/EventData.hpp"
#include "engine/anim/PlaybackClock.hpp"
#include "engine/anim/SkeletonPose.hpp"
#include "engine/core/Affine.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Drawable.hpp"

namespace bk {

struct Sprite;

// What the world skeleton (SkeletonAnimation) and the interface skeleton (SkeletonGraphic) share:
// one skeleton, one animation on track 0, events and bones by name. Every frame update() advances
// the animation by the game's delta time, poses the bones, then calls the pose-applied callback:
// that is the place to overwrite a bone (aim an arm). World matrices are worked out when drawing
// and on each bone query, so a write made any time before drawing is seen.
//
// A skeleton that failed to load shows nothing; every call on it is harmless.
class SkeletonPlayer : public Component, public Drawable, private PlaybackClock::Listener {
 public:
  using EventCallback = std::function<void(const std::string& name, const EventData& e)>;
  using CompleteCallback = std::function<void(const std::string& animation)>;

  // Loads through SkeletonLoader ("anim/demo_bot"); false (and nothing shown) when it fails.
  bool setSkeleton(std::string_view path);
  void setSkeletonData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* skeletonData() const { return pose_.data(); }
  SkeletonPose& pose() { return pose_; }
  const SkeletonPose& pose() const { return pose_; }

  // Only track 0 exists. Starts the animation from its beginning, even if it is the current one.
  bool setAnimation(int track, std::string_view name, bool loop);
  // Starts it only if a different animation (or none) is playing; true when it started.
  bool setAnimationIfChanged(std::string_view name, bool loop);
  // Stops the animation and returns to the setup pose.
  void clearAnimation();
  // Empty when none.
  const std::string& currentAnimation() const;
  // A whole pass has played (a looped animation: at least once).
  bool isComplete() const { return anim_ && clock_.complete(); }
  bool isLooping() const { return anim_ && clock_.loop(); }
  // Seconds into the current pass.
  float animationTime() const { return clock_.localTime(); }
  float timeScale = 1;

  // Called for each event crossed, in time order, during update().
  void onEvent(EventCallback f) { onEvent_ = std::move(f); }
  // Called when a pass ends: once for an animation played once, at every loop for a looped one.
  void onComplete(CompleteCallback f) { onComplete_ = std::move(f); }
  // Called every time the animation has posed the bones (bone writes go here).
  void onPoseApplied(std::function<void()> f) { onPoseApplied_ = std::move(f); }

  Bone* findBone(std::string_view name) { return pose_.findBone(name); }
  // Through the object's transform; the object's own position for an unknown bone.
  Vec3 boneWorldPosition(std::string_view name) const;
  Vec3 boneWorldPosition(const Bone& bone) const;
  // Between skeleton space and the space the object lives in (world, or canvas units).
  Vec3 skeletonToWorld(Vec2 p) const { return placement().apply({p.x, p.y, 0}); }
  Vec2 worldToSkeleton(Vec3 p) const { return placement().inverse().apply(p).xy(); }

  // False for an unknown skin / slot / attachment (an empty attachment name hides the slot).
  // An attachment set here stays until an animation keys that slot.
  bool setSkin(std::string_view name) { return pose_.setSkin(name); }
  bool setAttachment(std::string_view slot, std::string_view attachment) {
    return pose_.setAttachment(slot, attachment);
  }

  // Tint over every slot's own colour; alpha fades the whole skeleton.
  Color color;
  void setAlpha(float a) { color.a = a; }
  int sortingLayer = 0;
  int sortingOrder = 0;
  void setSortingLayerName(std::string_view name);

  // Advances the animation by dt seconds and poses the bones (update() does this each frame).
  void advance(float dt);

  void onEnable() override;
  void onDisable() override;
  void update() override;
  // skeleton, animation, loop, time, complete, skin.
  bool snapshot(nlohmann::json& out) const override;
  void submit(RenderQueue& queue) override;

 protected:
  // Skeleton space to the object's space.
  virtual Affine placement() const = 0;
  // False for a player that something else draws (an interface canvas walking its elements), so
  // the render system does not draw it a second time.
  virtual bool drawnByRenderSystem() const { return true; }
  // One slot's picture; corners in skeleton space (bottom-left, bottom-right, top-right, top-left).
  virtual void drawRegion(RenderQueue& queue, const Sprite& sprite, const Vec2 corners[4], Color c) = 0;

 private:
  void clockEvent(int index) override;
  void clockPassEnd() override;
  void applyPose();
  void restoreKeyedSlots(const Animation* a);
  void reportOnce(const std::string& message);

  SkeletonPose pose_;
  const Animation* anim_ = nullptr;
  PlaybackClock clock_;
  std::vector<const Sprite*> sprites_;  // by region index, looked up on first draw
  EventCallback onEvent_;
  CompleteCallback onComplete_;
  std::function<void()> onPoseApplied_;
  std::string lastReport_;
};

}  // namespace bk
