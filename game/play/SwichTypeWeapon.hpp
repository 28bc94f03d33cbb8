/*
 * Gives each weapon category its own type, so a value of one cannot be stored in another without a
 * cast. MainGame casts these to and from plain ints to find weapon rows, so renumbering an entry
 * would make it select a different row.
 */
#pragma once
#include <cstdint>

namespace bk {

// The eight weapon categories. 0 means that no weapon of the category is selected.
enum class SwichTypeWeapon_One : int32_t { None = 0, Weapon1, Weapon2, Weapon3, Weapon4, Weapon5, Weapon6 };
// The one category with a seventh value.
enum class SwichTypeWeapon_Two : int32_t { None = 0, Weapon1, Weapon2, Weapon3, Weapon4, Weapon5, Weapon6, Weapon7 };
enum class SwichTypeWeapon_Three : int32_t { None = 0, Weapon1, Weapon2, Weapon3, Weapon4, Weapon5, Weapon6 };
enum class SwichTypeWeapon_Four : int32_t { None = 0, Weapon1, Weapon2, Weapon3, Weapon4, Weapon5, Weapon6 };
enum class SwichTypeWeapon_Five : int32_t { None = 0, Weapon1, Weapon2, Weapon3, Weapon4, Weapon5, Weapon6 };
enum class SwichTypeWeapon_Six : int32_t { None = 0, Weapon1, Weapon2, Weapon3, Weapon4, Weapon5, Weapon6 };
enum class SwichTypeWeapon_Seven : int32_t { None = 0, Weapon1, Weapon2, Weapon3, Weapon4, Weapon5, Weapon6 };
enum class SwichTypeWeapon_Eight : int32_t { None = 0, Weapon1, Weapon2, Weapon3, Weapon4, Weapon5, Weapon6 };

}  // namespace bk
