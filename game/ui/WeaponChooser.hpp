#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Image;
class RectTransform;

// A quick way to pick any weapon while the shop does not exist yet: a strip of every weapon's icon
// at the bottom of the screen (buttons named "Weapon_<category>_<value>"), and on a keyboard a
// category digit (1-8) followed by a weapon digit.
class WeaponChooser : public Component {
 public:
  // Builds the strip under parent from assets/scene/weapons.json.
  void build(RectTransform& parent);
  void update() override;
  const char* typeName() const override { return "WeaponChooser"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  struct Entry {
    int category, value;
    Ref<Image> frame;
  };
  void choose(int category, int value);
  void refresh();
  std::vector<Entry> entries_;
  int pendingCategory_ = 0;
};

}  // namespace bk
