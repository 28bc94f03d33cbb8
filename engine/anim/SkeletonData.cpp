/*
 * Works out region corners and looks up skeleton parts by name. The searches are linear and give
 * the first match, with -1 or null for a name that is not there.
 */
#include "engine/anim/SkeletonData.hpp"

#include "engine/anim/BoneMatrix.hpp"

namespace bk {

void RegionAttachment::computeCorners() {
  BoneMatrix m = BoneMatrix::trs(x, y, rotation, scaleX, scaleY);
  float hw = width * 0.5f, hh = height * 0.5f;
  // The rectangle is laid out around its own centre before the matrix turns, scales and moves it:
  // a width of 2 and a height of 4 start from (-1, -2).
  corners[0] = m.apply({-hw, -hh});
  corners[1] = m.apply({hw, -hh});
  corners[2] = m.apply({hw, hh});
  corners[3] = m.apply({-hw, hh});
}

const RegionAttachment* Skin::find(int slot, int attachment) const {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
  // A slot's list is sparse, so the stored id is compared instead of being used as a position.
  for (const auto& [id, region] : slots[slot])
    if (id == attachment) return &region;
  return nullptr;
}

namespace {
template <class V>
int indexByName(const V& v, std::string_view name) {
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].name == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

int SkeletonData::findBone(std::string_view name) const { return indexByName(bones, name); }
int SkeletonData::findSlot(std::string_view name) const { return indexByName(slots, name); }
int SkeletonData::findSkin(std::string_view name) const { return indexByName(skins, name); }

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  int i = indexByName(animations, name);
  // The pointer goes into the animations vector and holds as long as that is not changed.
  return i < 0 ? nullptr : &animations[i];
}

int SkeletonData::findAttachment(int slot, std::string_view name) const {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return -1;
  const auto& names = slots[slot].attachmentNames;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace bk
