#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Bone.hpp"
#include "engine/anim/SkeletonData.hpp"
#include "engine/core/Color.hpp"

namespace bk {

// One posed instance of a skeleton: its bones' local and world values, what each slot shows and
// its colour, and the skin in use. Animations write into it; drawing reads it.
class SkeletonPose {
 public:
  // What a slot shows now.
  struct Slot {
    int attachment = -1;  // index into the slot's attachment names, -1 = nothing
    Color color;
    const RegionAttachment* region = nullptr;  // resolved through the skin
  };

  SkeletonPose() = default;
  explicit SkeletonPose(std::shared_ptr<const SkeletonData> data) { reset(std::move(data)); }
  // Takes new data (or none) and goes to its setup pose with the default skin.
  void reset(std::shared_ptr<const SkeletonData> data);

  const SkeletonData* data() const { return data_.get(); }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  const std::vector<Slot>& slots() const { return slots_; }
  Bone* findBone(std::string_view name);

  void setBonesToSetupPose();
  void setSlotsToSetupPose();

  // "default" (or empty) uses the default skin alone. False (nothing changes) for an unknown name.
  bool setSkin(std::string_view name);
  int skin() const { return skin_; }
  // Empty attachment name hides the slot. False for an unknown slot or attachment.
  bool setAttachment(std::string_view slot, std::string_view attachment);
  void setSlotAttachment(int slot, int attachment);
  void setSlotColor(int slot, Color c) { slots_[slot].color = c; }

  // Parents before children, so one pass in bone order.
  void updateWorldTransforms();
  // The bone's world matrix from its current local values and its ancestors', without touching
  // the cached world matrices (for queries between posing and drawing).
  BoneMatrix computeBoneWorld(int bone) const;
  // Corners of the slot's picture in skeleton space from the cached world matrices; false when
  // the slot shows nothing.
  bool regionCorners(int slot, Vec2 out[4]) const;

 private:
  const RegionAttachment* resolve(int slot, int attachment) const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  int skin_ = 0;
};

}  // namespace bk
