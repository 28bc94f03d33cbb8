#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

// Setup pose of a bone. Parents come before their children.
struct BoneData {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

// A slot in draw order (first is drawn first): a bone, the attachment shown in the setup pose and
// a colour. Every attachment name a skin or timeline uses for this slot is listed once in
// attachmentNames; attachments are referred to by that index.
struct SlotData {
  std::string name;
  int bone = -1;
  int attachment = -1;
  Color color;
  std::vector<std::string> attachmentNames;
};

// A picture on a bone: a rectangle of width x height centred at (x, y) in the bone's space,
// turned and scaled, showing a sprite. corners holds the rectangle's corners in bone space
// (bottom-left, bottom-right, top-right, top-left), worked out when loading.
struct RegionAttachment {
  std::string sprite;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 1, height = 1;
  Vec2 corners[4];
  int index = -1;  // unique over all skins of the skeleton

  void computeCorners();
};

// Attachments by slot and attachment name. Skin 0 of a skeleton is "default"; a named skin is
// searched first and the default skin fills in what it lacks.
struct Skin {
  std::string name;
  std::vector<std::vector<std::pair<int, RegionAttachment>>> slots;  // [slot] -> (attachment, region)

  const RegionAttachment* find(int slot, int attachment) const;
};

// Everything a skeleton file describes; shared (read only) by every instance posed from it.
class SkeletonData {
 public:
  std::string source;  // asset path, for messages
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Skin> skins;  // [0] is the default skin (possibly empty)
  std::vector<Animation> animations;
  int regionCount = 0;

  int findBone(std::string_view name) const;
  int findSlot(std::string_view name) const;
  int findSkin(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;
  // Index of an attachment name in the slot's list, or -1.
  int findAttachment(int slot, std::string_view name) const;
};

}  // namespace bk
