#pragma once
#include <vector>

#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;

// What every held gun does alike: the muzzle flash on a node and the line of aiming dots.
class GunKit {
 public:
  // Muzzle effect `effect` from the spawner (back to the pool after 1 s), on `node`, facing out.
  static void muzzleFlash(GameObject* node, int effect);
  // Takes `count` dots at the gun, hangs them on `parent` `spacing` apart along x starting after
  // `distance` (which grows by the spacing per dot), keeps them in `list` and the last in `last`.
  static void aimingDots(GameObject* gun, GameObject* parent, float count, float spacing, float& distance,
                         Ref<GameObject>& last, std::vector<Ref<GameObject>>& list);
};

}  // namespace bk
