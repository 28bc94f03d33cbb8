/*
 * Plays one animation on one SkeletonPose: the clock supplies the time, the animation writes the
 * pose at that time, and submit() turns the visible slots into drawRegion() calls. anim_ points
 * into the data pose_ holds, so a non-null anim_ implies a loaded skeleton. Bones are rebuilt at
 * each posing, while slots keep their values until something writes them. Clock callbacks run
 * inside advance() and may change the animation or the skeleton.
 */
#include "engine/anim/SkeletonPlayer.hpp"

#include <cstdio>

#include "engine/anim/SkeletonLoader.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace bk {

namespace {
// currentAnimation() returns a reference, so the empty name needs storage that outlives the call.
const std::string kNone;
}

bool SkeletonPlayer::setSkeleton(std::string_view path) {
  auto d = SkeletonLoader::load(path);
  setSkeletonData(d);
  return d != nullptr;
}

void SkeletonPlayer::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
  // anim_ points into the old data, which the pose may free on reset, so it goes first. The sprite
  // cache is indexed by the old skeleton's regions and starts over; regionCount has to be read
  // before data is moved away.
  anim_ = nullptr;
  clock_.stop();
  sprites_.assign(data ? data->regionCount : 0, nullptr);
  pose_.reset(std::move(data));
}

bool SkeletonPlayer::setAnimation(int track, std::string_view name, bool loop) {
  const SkeletonData* d = pose_.data();
  if (!d) return false;
  if (track != 0) {
    reportOnce(std::string(typeName()) + " on " + gameObject().name() + ": only track 0 exists (asked for track " +
               std::to_string(track) + ")");
    return false;
  }
  const Animation* a = d->findAnimation(name);
  if (!a) {
    reportOnce(std::string(typeName()) + " on " + gameObject().name() + ": no animation \"" + std::string(name) +
               "\" in " + d->source);
    return false;
  }
  // Nothing below can refuse, so a failed call leaves the current animation playing. The clock
  // starts before applyPose() because that reads its time.
  restoreKeyedSlots(anim_);
  anim_ = a;
  clock_.start(a->duration, loop);
  applyPose();
  return true;
}

bool SkeletonPlayer::setAnimationIfChanged(std::string_view name, bool loop) {
  // A finished one-shot still counts as current and is not restarted; a different loop flag is
  // ignored too.
  if (anim_ && anim_->name == name) return false;
  return setAnimation(0, name, loop);
}

void SkeletonPlayer::clearAnimation() {
  if (!pose_.data()) return;
  restoreKeyedSlots(anim_);
  anim_ = nullptr;
  clock_.stop();
  applyPose();
}

const std::string& SkeletonPlayer::currentAnimation() const { return anim_ ? anim_->name : kNone; }

void SkeletonPlayer::restoreKeyedSlots(const Animation* a) {
  // Slots the outgoing animation drove go back to their setup values; the rest keep what the
  // game set on them.
  if (!a) return;
  const SkeletonData& d = *pose_.data();
  // If the animation keyed only a slot's colour, the colour resets but an attachment the game
  // chose stays.
  for (const AttachmentTimeline& tl : a->attachments) pose_.setSlotAttachment(tl.slot, d.slots[tl.slot].attachment);
  for (const ColorTimeline& tl : a->colors) pose_.setSlotColor(tl.slot, d.slots[tl.slot].color);
}

void SkeletonPlayer::onEnable() {
  if (drawnByRenderSystem()) RenderSystem::add(this);
}

void SkeletonPlayer::onDisable() {
  if (drawnByRenderSystem()) RenderSystem::remove(this);
}

void SkeletonPlayer::setSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::id(name); }

void SkeletonPlayer::update() { advance(Time::deltaTime() * timeScale); }

void SkeletonPlayer::advance(float dt) {
  if (!pose_.data()) return;
  if (anim_) {
    // Callbacks may swap the skeleton; keep this one alive until the advance is over.
    std::shared_ptr<const SkeletonData> keep = pose_.sharedData();
    clock_.advance(dt, anim_->eventTimes.data(), static_cast<int>(anim_->eventTimes.size()), this);
    // A callback may have removed the skeleton; if it set another, that one is posed below.
    if (!pose_.data()) return;
  }
  applyPose();
}

void SkeletonPlayer::applyPose() {
  // Bones the animation leaves alone would otherwise keep last frame's values, including the
  // callback's writes. The callback runs last so the animation cannot overwrite it.
  pose_.setBonesToSetupPose();
  if (anim_) anim_->apply(pose_, clock_.localTime());
  if (onPoseApplied_) onPoseApplied_();
}

void SkeletonPlayer::clockEvent(int index) {
  if (onEvent_) {
    const EventData& e = anim_->events[index];
    onEvent_(e.name, e);
  }
}

void SkeletonPlayer::clockPassEnd() {
  if (onComplete_) onComplete_(anim_->name);
}

Vec3 SkeletonPlayer::boneWorldPosition(std::string_view name) const {
  const SkeletonData* d = pose_.data();
  int i = d ? d->findBone(name) : -1;
  if (i < 0) return placement().t;
  return boneWorldPosition(pose_.bones()[i]);
}

Vec3 SkeletonPlayer::boneWorldPosition(const Bone& bone) const {
  BoneMatrix m = pose_.computeBoneWorld(bone.index);
  return skeletonToWorld({m.x, m.y});
}

void SkeletonPlayer::submit(RenderQueue& queue) {
  const SkeletonData* d = pose_.data();
  if (!d || color.a <= 0) return;
  // regionCorners() reads the cached matrices, which are stale after posing or a bone write.
  pose_.updateWorldTransforms();
  const auto& slots = pose_.slots();
  Vec2 corners[4];
  for (size_t i = 0; i < slots.size(); ++i) {
    const SkeletonPose::Slot& s = slots[i];
    if (!s.region || s.color.a <= 0) continue;
    if (!pose_.regionCorners(static_cast<int>(i), corners)) continue;
    const Sprite*& sprite = sprites_[s.region->index];
    if (!sprite) sprite = &SpriteLibrary::get(s.region->sprite);
    Color c{color.r * s.color.r, color.g * s.color.g, color.b * s.color.b, color.a * s.color.a};
    drawRegion(queue, *sprite, corners, c);
  }
}

bool SkeletonPlayer::snapshot(nlohmann::json& out) const {
  const SkeletonData* d = pose_.data();
  out["skeleton"] = d ? d->source : std::string();
  out["animation"] = currentAnimation();
  out["loop"] = isLooping();
  out["time"] = animationTime();
  out["complete"] = isComplete();
  out["skin"] = d && !d->skins.empty() ? d->skins[pose_.skin()].name : std::string();
  return true;
}

void SkeletonPlayer::reportOnce(const std::string& message) {
  // Only a repeat of the latest message is dropped: A, A, B, A prints three lines.
  if (message == lastReport_) return;
  lastReport_ = message;
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace bk
