#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;
class RectTransform;
class btnAchievment;

// The achievements panel opened from the HUD: the eight rows in two columns, numbered in order.
class AchievmentParent : public Component {
 public:
  static inline Instance<AchievmentParent> Ins;

  // What a row is: its achievement (1..8), mission, reward and pictures.
  struct Row {
    int kind = 0;
    std::string mission;
    std::string icon;  // the mission's picture
    int coins = 0;     // a coin reward, or
    int weapon = -1;   // the shop id of a weapon reward (category panel 0)
    std::string weaponIcon;
  };

  Ref<GameObject> Content;
  std::vector<Ref<btnAchievment>> rows;

  // The panel (inactive) with one row per entry; claims open `popUp` (slid in) over `dim`.
  static AchievmentParent& Build(RectTransform& canvasRoot, const std::vector<Row>& rows, RectTransform* popUp,
                                 GameObject* dim);

  void awake() override;
  // Every row shows its stored state again.
  void Refresh();

  const char* typeName() const override { return "AchievmentParent"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
