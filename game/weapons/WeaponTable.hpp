#pragma once
#include <span>

#include "game/play/WeaponRow.hpp"

namespace bk {

// Every selectable weapon, one row each, in category and value order: what a press places, where
// the dispatcher keeps it and what pointer-up does (game/play/WeaponRow.hpp). Adding a weapon is
// one row here plus its behaviour class on its template.
class WeaponTable {
 public:
  static std::span<const WeaponRow> All();
  // The row of (category, value), or null.
  static const WeaponRow* Find(int category, int value);
  // The row whose shop button is `shopId`, or null.
  static const WeaponRow* ByShopId(int shopId);
};

}  // namespace bk
