/*
 * Builds and runs the pick-a-box screen. Build() makes the boxes and buttons, awake() collects the
 * boxes and wires the presses, and onEnable() resets the visit. OnClick_One, OnClick_Two and
 * onClickFree hold what may still be opened; a visit resets the first two, while onClickFree keeps
 * its value. Both CONTINUE buttons end in leave(), one after an interstitial and one directly,
 * while ONE MORE clears OnClick_Two for a rewarded video.
 */
#include "game/ui/GaCha.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/character/MousePos.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/AdGate.hpp"
#include "game/ui/CharacterPreview.hpp"
#include "game/ui/PanelKit.hpp"
#include "game/ui/btnGaCha.hpp"

namespace bk {

namespace {

// Indexed by box number, so kBoxX and kBoxArt need an entry for each of the three boxes Build()
// makes.
constexpr float kBoxX[] = {-130, 230, 590};
const char* const kBoxArt[] = {"ui/round/giftbox_red", "ui/round/giftbox_blue", "ui/round/giftbox_green"};
const char* const kPrizeArt[] = {"ui/round/coin_one", "ui/round/coin_stack", "ui/round/coin_pile"};

// Builds one box cell and hands its parts to btnGaCha. Creation order sets the layers: the rays
// lie behind the gift box; the burst, prizes and amount lie in front. All of these except the gift
// box start hidden, so a fresh cell shows just the gift.
btnGaCha& box(Transform& parent, int i) {
  RectTransform& cell = PanelKit::node("BtnGaChaBox_" + std::to_string(i), parent, {kBoxX[i], 30}, {320, 360});
  auto& hit = cell.gameObject().addComponent<Image>();
  hit.color = Color::rgb(0xFFFFFF, 0.f);  // the whole cell takes the tap
  auto& button = cell.gameObject().addComponent<Button>();
  button.transition = Selectable::Transition::Scale;
  auto& b = cell.gameObject().addComponent<btnGaCha>();
  b.btn_Click = &button;
  Image& glow = PanelKit::image("effect_One", cell.transform(), "ui/round/rays", {0, 20}, {440, 440});
  glow.gameObject().setActive(false);
  b.effect_One = &glow.gameObject();
  b.gitBox = PanelKit::image("gitBox", cell.transform(), kBoxArt[i], {0, 20}, {260, 260}).rectTransform();
  Image& burst = PanelKit::image("effect_Two", cell.transform(), "ui/round/burst", {0, 20}, {420, 420});
  burst.gameObject().setActive(false);
  b.effect_Two = &burst.gameObject();
  RectTransform& coins = PanelKit::node("ParentCoin", cell.transform(), {0, 30}, {220, 190});
  // kPrizeArt is read up to btnGaCha::kPrizes, so raising that constant needs another picture in
  // the table.
  for (int p = 0; p < btnGaCha::kPrizes; ++p)
    PanelKit::image("Prize_" + std::to_string(p), coins.transform(), kPrizeArt[p], {0, 0}, {220, 190})
        .gameObject()
        .setActive(false);
  b.ParentCoin = &coins.gameObject();
  Text& t = PanelKit::text("textCoint", cell.transform(), "", 56, 0xFFC93C, {0, -150}, {320, 70});
  t.gameObject().setActive(false);
  b.textCoint = &t;
  return b;
}

}  // namespace

GaCha& GaCha::Build(RectTransform& canvasRoot) {
  RectTransform& root = RectTransform::create("ObjGaCha", canvasRoot.transform(), false);
  root.stretch();
  auto& g = root.gameObject().addComponent<GaCha>();
  PanelKit::dimmer("Dim", root.transform(), 0.8f);
  PanelKit::banner(root.transform(), "PICK A BOX!", {230, 400}, 940);
  PanelKit::image("Pedestal", root.transform(), "ui/round/rays", {-560, -20}, {600, 600}).decoration = true;  // glow
  g.SkeleTonAni = &CharacterPreview::Build(root.transform(), "Preview", {-560, -30}, 540);
  RectTransform& boxes = PanelKit::node("ParentButton", root.transform(), {0, 0}, {10, 10});
  for (int i = 0; i < 3; ++i) box(boxes.transform(), i);
  g.ParentButton = &boxes.gameObject();
  // ONE MORE at x -20 and CONTINUE at x 480 stand side by side; the free CONTINUE sits midway at
  // 230, the spot pressClaimX2() later gives to btn_TiepTuc.
  g.btn_ClaimX2 = &PanelKit::button("BtnGaChaClaimX2", root.transform(), PanelKit::kBlue, "ONE MORE", {-20, -320},
                                    {440, 140}, PanelKit::kVideo);
  g.btn_TiepTuc =
      &PanelKit::button("BtnGaChaTiepTuc", root.transform(), PanelKit::kGreen, "CONTINUE", {480, -320}, {440, 140});
  g.btn_ClaimFree =
      &PanelKit::button("BtnGaChaClaimFree", root.transform(), PanelKit::kGreen, "CONTINUE", {230, -320}, {440, 140});
  return g;
}

void GaCha::awake() {
  Ins = this;
  Listbuttons.clear();
  if (GameObject* p = ParentButton.get())
    for (Transform* c : p->transform().children())
      if (auto* b = c->gameObject().getComponent<btnGaCha>()) Listbuttons.emplace_back(b);
  if (Button* b = btn_TiepTuc.get()) b->onClick.addListener([this] { pressTiepTuc(); });
  if (Button* b = btn_ClaimX2.get()) b->onClick.addListener([this] { pressClaimX2(); });
  if (Button* b = btn_ClaimFree.get()) b->onClick.addListener([this] { pressClaimFree(); });
  // Both places are read before a press can move btn_TiepTuc; read later, PosClaim could take the
  // moved position for its home.
  if (Button* b = btn_ClaimFree.get()) PosFree = b->gameObject().getComponent<RectTransform>()->anchoredPosition();
  if (Button* b = btn_TiepTuc.get()) PosClaim = b->gameObject().getComponent<RectTransform>()->anchoredPosition();
  if (CharacterPreview* p = SkeleTonAni.get()) {
    p->startDelay = 0.55f;
    p->show = {{5, 5.1f}, {1, 1.3f}, {4, 1.7f}, {2, 1.3f}, {4, 2.5f}, {3, 2.f}};
  }
}

// A stored rate above 1 makes this false, whatever onClickFree says.
bool GaCha::FreeBoxLeft() const { return SaveData::GetRate() <= 1 && !onClickFree; }

void GaCha::onEnable() {
  ++visits_;
  // These two start over with each visit, but onClickFree does not, so reopening the panel gives
  // no second free box.
  OnClick_One = false;
  OnClick_Two = true;
  // An earlier visit may have left this button at PosFree, so it goes back to its own place.
  if (Button* b = btn_TiepTuc.get()) b->gameObject().getComponent<RectTransform>()->setAnchoredPosition(PosClaim);
  SetActive(btn_TiepTuc, false);
  SetActive(btn_ClaimX2, false);
  SetActive(btn_ClaimFree, false);
  if (CharacterPreview* p = SkeleTonAni.get()) p->SetCharacter(SaveData::GetNumbCharacter());
  // A first-rounds visit after the free box (the gift box came back through another panel) has
  // nothing to open: without a way on the player would be stuck here.
  if (SaveData::GetRate() <= 1 && onClickFree) SetActive(btn_ClaimFree, true);
}

void GaCha::pressTiepTuc() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  AdGate::AfterInterstitial(*this, [this] { leave(); });
}

void GaCha::pressClaimX2() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  // The reward clears OnClick_Two, which lets one more box be opened. Both buttons are hidden with
  // it, so the player is not offered the way out or another video before picking.
  AdGate::OnReward(*this, [this] {
    SetActive(btn_TiepTuc, false);
    SetActive(btn_ClaimX2, false);
    OnClick_Two = false;
  });
  if (Button* b = btn_TiepTuc.get()) b->gameObject().getComponent<RectTransform>()->setAnchoredPosition(PosFree);
}

void GaCha::pressClaimFree() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  leave();
}

void GaCha::leave() {
  if (MainUi::Ins) MainUi::Ins->IsClick = false;
  gameObject().setActive(false);
  // The knock-out reward follows only while the round is still unpaid (the character down): a
  // visit that came after the reward must not pay it twice.
  const bool down = MousePos::Ins && !MousePos::Ins->alive();
  // Without a MousePos `down` is false, so ObjKO is left as it is; it opens only when the
  // character exists and is not alive.
  if (GameObject* ko = ObjKO.get(); ko && down) ko->setActive(true);
}

bool GaCha::snapshot(nlohmann::json& out) const {
  auto shown = [](const Ref<Button>& b) { return b && b->gameObject().activeSelf(); };
  out["OnClick_One"] = OnClick_One;
  out["OnClick_Two"] = OnClick_Two;
  out["onClickFree"] = onClickFree;
  out["btn_TiepTuc"] = shown(btn_TiepTuc);
  out["btn_ClaimX2"] = shown(btn_ClaimX2);
  out["btn_ClaimFree"] = shown(btn_ClaimFree);
  out["visits"] = visits_;
  // A box counts as opened when its isClick is false; an empty reference is skipped.
  int open = 0;
  for (const auto& r : Listbuttons)
    if (const btnGaCha* b = r.get(); b && !b->isClick) ++open;
  out["opened"] = open;
  return true;
}

}  // namespace bk
