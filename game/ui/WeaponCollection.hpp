#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Image;
class RectTransform;
class Text;

// The "Weapons" side panel: every weapon of the game in the shop's order, owned ones in colour and
// the rest as dark silhouettes, with how many the player has. A look at the collection; buying and
// choosing stay in the shop.
class WeaponCollection : public Component {
 public:
  // Builds the panel (inactive) under `root` and returns its object.
  static GameObject& Build(RectTransform& root);

  void onEnable() override;
  // Re-reads ownership from the store.
  void Refresh();
  int owned() const { return owned_; }
  int total() const { return static_cast<int>(cells_.size()); }

  const char* typeName() const override { return "WeaponCollection"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  struct Cell {
    int shopId;
    Ref<Image> icon;
    Ref<Text> name;
  };
  std::vector<Cell> cells_;
  Ref<Text> count_;
  int owned_ = 0;
};

}  // namespace bk
