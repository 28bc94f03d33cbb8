/*
 * Drives one achievement row from counters kept in SaveData. The row's flags pick a kind, the kind
 * picks a table entry, and the stored counter alone tells whether the row is in progress,
 * claimable or claimed. Enabling the row redraws it from that counter. A claim passes the reward
 * and the kind to the pop-up and changes the row's own look, but leaves the counter alone.
 */
#include "game/ui/btnAchievment.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/PanelKit.hpp"
#include "game/ui/PopUpAchievment.hpp"

namespace bk {

namespace {

// Accessors are plain function pointers, so the static SaveData functions fit without a wrapper.
// The two numbers are exact counter values that are compared for equality, not thresholds.
struct Goal {
  int (*get)();
  void (*set)(int);
  int complete, claimed;
};

// Entry 0 of the second achievement is one of its goals and also carries its claim mark, so these
// two bind that index to fit the table's signatures.
int twoFirst() { return SaveData::GetTypeAchievment_Two(0); }
void twoFirstSet(int v) { SaveData::SetTypeAchievment_Two(0, v); }

// Kind 1..8 at index kind - 1. A claimed counter sits past its completion value, so it never
// counts again and never shows as claimable again.
const Goal kGoals[btnAchievment::kKinds] = {
    {SaveData::GetTypeAchievment_One, SaveData::SetTypeAchievment_One, 1, 2},
    {twoFirst, twoFirstSet, 1, 2},
    {SaveData::GetTypeAchievment_Three, SaveData::SetTypeAchievment_Three, 50, 60},
    {SaveData::GetTypeAchievment_Four, SaveData::SetTypeAchievment_Four, 100, 110},
    {SaveData::GetTypeAchievment_Fire, SaveData::SetTypeAchievment_Fire, 100, 110},
    {SaveData::GetTypeAchievment_Six, SaveData::SetTypeAchievment_Six, 100, 110},
    {SaveData::GetTypeAchievment_Seven, SaveData::SetTypeAchievment_Seven, 10, 20},
    {SaveData::GetTypeAchievment_Eghit, SaveData::SetTypeAchievment_Eghit, 500, 510},
};

// A kind outside 1..8, including the 0 of a row with no flag set, gives null, which the callers
// turn into 0, false or an empty text.
const Goal* goal(int kind) { return kind >= 1 && kind <= btnAchievment::kKinds ? &kGoals[kind - 1] : nullptr; }

// Tests for 0 and not for 1, because a claim raises entry 0 to 2 and the set must still count as
// full after that.
bool allGunsFired() {
  for (int i = 0; i < SaveData::kAchievmentTwoGoals; ++i)
    if (SaveData::GetTypeAchievment_Two(i) == 0) return false;
  return true;
}

}  // namespace

// The first flag set wins: with isNV2 and isNV5 both on, the kind is 2.
int btnAchievment::kind() const {
  const bool flags[kKinds] = {isNV1, isNV2, isNV3, isNV4, isNV5, isNV6, isNV7, isNV8};
  for (int i = 0; i < kKinds; ++i)
    if (flags[i]) return i + 1;
  return 0;
}

int btnAchievment::Counter(int k) {
  const Goal* g = goal(k);
  return g ? g->get() : 0;
}
int btnAchievment::Completion(int k) {
  const Goal* g = goal(k);
  return g ? g->complete : 0;
}
int btnAchievment::Claimed(int k) {
  const Goal* g = goal(k);
  return g ? g->claimed : 0;
}

// The match is exact: kind 3 is claimable at 50 and claimed at 60, and a counter with another
// value is neither. Kind 2 also needs each of its entries to be non-zero.
bool btnAchievment::IsComplete(int k) {
  if (k == 2) return allGunsFired() && SaveData::GetTypeAchievment_Two(0) == 1;
  const Goal* g = goal(k);
  return g && g->get() == g->complete;
}

bool btnAchievment::IsClaimed(int k) {
  if (k == 2) return allGunsFired() && SaveData::GetTypeAchievment_Two(0) == 2;
  const Goal* g = goal(k);
  return g && g->get() == g->claimed;
}

void btnAchievment::StoreClaimed(int k) {
  if (const Goal* g = goal(k)) g->set(g->claimed);
}

std::string btnAchievment::Progress(int k) {
  const Goal* g = goal(k);
  if (!g || k == 2) return "";
  // A claimed counter holds the larger mark, 60 for kind 3, so the completion value is shown in
  // its place.
  const int shown = IsClaimed(k) ? g->complete : g->get();
  return std::to_string(shown) + "/" + std::to_string(g->complete);
}

void btnAchievment::awake() {
  if (Button* b = btn_Claim.get()) b->onClick.addListener([this] { pressClaim(); });
}

void btnAchievment::start() {
  if (Text* t = textString.get(); t && idBtn >= 0 && idBtn < static_cast<int>(textMission.size()))
    t->setText(textMission[idBtn]);
}

void btnAchievment::onEnable() { Show(); }

// The claim button and the claimed mark are never both switched on here, since one counter cannot
// equal both values. With kind 0 both are off and the text is empty.
void btnAchievment::Show() {
  const int k = kind();
  const bool complete = IsComplete(k), claimed = IsClaimed(k);
  if (Button* b = btn_Claim.get()) b->gameObject().setActive(complete);
  if (GameObject* g = btn_NoClaim.get()) g->setActive(claimed);
  if (Text* t = numberText.get()) {
    t->setEnabled(k != 2);
    t->setText(Progress(k));
  }
}

void btnAchievment::LoadUpdate() {
  if (MainUi::Ins) MainUi::Ins->LoadUpdate();
}

void btnAchievment::pressClaim() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  Claim();
  PanelKit::slide(PopUpWea.get(), 0, 1.f);
  if (GameObject* d = ObjXam.get()) d->setActive(true);
}

void btnAchievment::Claim() {
  const int k = kind();
  // Completeness is checked again at the press, so a row whose counter no longer matches hands out
  // nothing and only asks the HUD to refresh.
  if (k == 0 || !IsComplete(k)) return LoadUpdate();
  if (PopUpAchievment* p = PopUpAchievment::Ins) {
    p->ActiveData(IdChildWeapon, IdParentWeapon);
    p->ActionTypeClaim(OnCoin, OnWeapon, Money);
    if (OnWeapon) p->ActionSpiteWeapon(idSprite);
    // Stored by the pop-up when it pays: closing it (a knock-out, the end of the run) keeps the
    // reward waiting.
    p->ClaimFor(k);
  }
  // The row looks claimed from here on, though its counter still says complete until the claim is
  // stored. The next Show reads the counter again, so a reward that was not paid gets its claim
  // button back.
  if (Button* b = btn_Claim.get()) b->gameObject().setActive(false);
  if (GameObject* g = btn_NoClaim.get()) g->setActive(true);
}

bool btnAchievment::snapshot(nlohmann::json& out) const {
  const int k = kind();
  out["kind"] = k;
  out["idBtn"] = idBtn;
  const Text* t = numberText.get();
  out["numberText"] = t && t->enabled() ? t->text() : "";
  out["btn_Claim"] = btn_Claim && btn_Claim->gameObject().activeSelf();
  out["btn_NoClaim"] = btn_NoClaim && btn_NoClaim->activeSelf();
  return true;
}

}  // namespace bk
