/*
 * Holds the changing state of one skeleton on top of shared, constant data. Bone locals are
 * written first, updateWorldTransforms() turns them into cached world matrices, and
 * regionCorners() reads those. A slot stores both its attachment index and the region that index
 * resolves to, so a change of index or skin has to resolve it again.
 */
#include "engine/anim/SkeletonPose.hpp"

namespace bk {

void SkeletonPose::reset(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  bones_.clear();
  slots_.clear();
  // Set before the slots are filled below, since resolve() looks in the current skin.
  skin_ = 0;
  if (!data_) return;
  bones_.resize(data_->bones.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    // A raw pointer into data_, valid because the pose shares ownership; it changes only together
    // with data_.
    bones_[i].data = &data_->bones[i];
    bones_[i].index = static_cast<int>(i);
    bones_[i].parent = data_->bones[i].parent;
  }
  slots_.resize(data_->slots.size());
  setBonesToSetupPose();
  setSlotsToSetupPose();
  updateWorldTransforms();
}

Bone* SkeletonPose::findBone(std::string_view name) {
  if (!data_) return nullptr;
  int i = data_->findBone(name);
  return i < 0 ? nullptr : &bones_[i];
}

void SkeletonPose::setBonesToSetupPose() {
  for (Bone& b : bones_) {
    const BoneData& d = *b.data;
    b.x = d.x;
    b.y = d.y;
    b.rotation = d.rotation;
    b.scaleX = d.scaleX;
    b.scaleY = d.scaleY;
  }
}

void SkeletonPose::setSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = data_->slots[i].color;
    setSlotAttachment(static_cast<int>(i), data_->slots[i].attachment);
  }
}

bool SkeletonPose::setSkin(std::string_view name) {
  if (!data_) return false;
  int s = name.empty() ? 0 : data_->findSkin(name);
  if (s < 0) return false;
  skin_ = s;
  // The index is kept even where no region is found, so a later skin that has the attachment can
  // show it.
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].region = resolve(static_cast<int>(i), slots_[i].attachment);
  return true;
}

bool SkeletonPose::setAttachment(std::string_view slot, std::string_view attachment) {
  if (!data_) return false;
  int s = data_->findSlot(slot);
  if (s < 0) return false;
  if (attachment.empty()) {
    setSlotAttachment(s, -1);
    return true;
  }
  int a = data_->findAttachment(s, attachment);
  if (a < 0) return false;
  setSlotAttachment(s, a);
  return true;
}

void SkeletonPose::setSlotAttachment(int slot, int attachment) {
  Slot& s = slots_[slot];
  // An index already set but without a region is looked up again; only a settled slot returns
  // early.
  if (s.attachment == attachment && (s.region || attachment < 0)) return;
  s.attachment = attachment;
  s.region = resolve(slot, attachment);
}

const RegionAttachment* SkeletonPose::resolve(int slot, int attachment) const {
  if (attachment < 0) return nullptr;
  // A skin may cover just some attachments: if skin 2 lacks one, the default skin 0 supplies it.
  if (skin_ > 0)
    if (const RegionAttachment* r = data_->skins[skin_].find(slot, attachment)) return r;
  return data_->skins.empty() ? nullptr : data_->skins[0].find(slot, attachment);
}

void SkeletonPose::updateWorldTransforms() {
  for (Bone& b : bones_) b.world = b.parent < 0 ? b.local() : bones_[b.parent].world * b.local();
}

BoneMatrix SkeletonPose::computeBoneWorld(int bone) const {
  if (bone < 0 || bone >= static_cast<int>(bones_.size())) return {};
  const Bone& b = bones_[bone];
  // Recurses up to the root: for bone 5 under 2 under 0 the result is local(0) * local(2) *
  // local(5).
  return b.parent < 0 ? b.local() : computeBoneWorld(b.parent) * b.local();
}

bool SkeletonPose::regionCorners(int slot, Vec2 out[4]) const {
  const Slot& s = slots_[slot];
  if (!s.region) return false;
  const BoneMatrix& m = bones_[data_->slots[slot].bone].world;
  for (int i = 0; i < 4; ++i) out[i] = m.apply(s.region->corners[i]);
  return true;
}

}  // namespace bk
