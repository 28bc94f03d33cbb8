#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;
class Image;
class RectTransform;

// The profile panel behind the HUD's Profile button: two tiles (characters, backgrounds) that
// open their paged pickers, and the chosen background as its backdrop (MapRung's IMBG). The
// entries' prices and ad targets come from scene/pickers.json.
class ProfilePanel : public Component {
 public:
  Ref<GameObject> ParentProfile, PanelCharacters, PanelBackgrounds;
  Ref<Image> IMBG, tileHead, tileBG;

  // Builds the panel (inactive) under root and returns it.
  static ProfilePanel& build(RectTransform& root);

  void onEnable() override;
  const char* typeName() const override { return "ProfilePanel"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
