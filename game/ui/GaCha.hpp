#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class Button;
class CharacterPreview;
class GameObject;
class RectTransform;
class btnGaCha;

// The gacha after an opened gift box: closed boxes, each paying a random coin prize. A visit
// opens one box, and one more for a rewarded video, then continues (after an interstitial) to the
// knock-out reward. Before the second round a single box is free and so is the way on; a visit
// with nothing left to open shows the free way on at once.
class GaCha : public Component {
 public:
  static inline Instance<GaCha> Ins;

  std::vector<Ref<btnGaCha>> Listbuttons;
  Ref<GameObject> ParentButton;
  Ref<Button> btn_TiepTuc, btn_ClaimX2, btn_ClaimFree;
  bool OnClick_One = false;  // the first box of this visit is open
  bool OnClick_Two = true;   // no further box may be opened
  bool onClickFree = false;  // the free box has been opened (once per scene)
  Vec2 PosClaim, PosFree;
  Ref<GameObject> ObjKO;
  Ref<CharacterPreview> SkeleTonAni;

  static GaCha& Build(RectTransform& canvasRoot);

  void awake() override;
  void onEnable() override;

  // A box of the free first visit may still be opened.
  bool FreeBoxLeft() const;
  int visits() const { return visits_; }

  const char* typeName() const override { return "GaCha"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressTiepTuc();
  void pressClaimX2();
  void pressClaimFree();
  void leave();

  int visits_ = 0;
};

}  // namespace bk
