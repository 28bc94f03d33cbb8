#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class ClickWeapon;
class RectTransform;
class TypeWeapon;

// Lays out the weapon shop inside the shop panel from assets/scene/weapon_shop.json: one
// scrolling grid of every weapon button ("BtnWeapon_<id>") under one category node with index 0,
// so reward screens find each weapon by its id, and one tab per weapon family ("BtnCategory_<c>")
// that scrolls the grid to the family.
class WeaponShop : public Component {
 public:
  static constexpr int kFamilies = 8;

  // Builds under the shop panel; a missing or malformed asset leaves an empty shop.
  void build(RectTransform& shopPanel);

  TypeWeapon* grid() const { return grid_.get(); }
  const std::vector<Ref<ClickWeapon>>& buttons() const { return buttons_; }

  const char* typeName() const override { return "WeaponShop"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Ref<TypeWeapon> grid_;
  std::vector<Ref<ClickWeapon>> buttons_;
};

}  // namespace bk
