/*
 * Runs one entry of the character shop: it loops a preview, sells or unlocks the character and
 * puts the chosen one into play. Ownership is read from SaveData by character and page and
 * mirrored in CheckBuy, which decides whether a press buys or chooses. A press goes through
 * Calculater() and, once the entry is owned, through the interstitial to ShowFull() and choose().
 * Ulit's lists bring in claims, ad progress and use requests from elsewhere, and each entry picks
 * out what concerns it.
 */
#include "game/ui/CharSpine.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonGraphic.hpp"
#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/CoinCountDown.hpp"
#include "game/ui/PopUpWeapon.hpp"

namespace bk {

namespace {
// The preview's turn, as the figure's show without its opening: clip index and seconds.
struct Step {
  int clip;
  float seconds;
};
// The steps last 13.2 s together; with the 0.5 s pause before each pass, the loop repeats every
// 13.7 s.
constexpr Step kPreview[] = {{5, 5.1f}, {1, 1.3f}, {4, 1.7f}, {2, 1.3f}, {4, 2.5f}, {2, 1.3f}};
}  // namespace

// The page is half of the ownership key, so reordering the pages among their siblings makes
// entries read other saved records. An entry without a parent counts as page 0.
int CharSpine::idParent() const {
  Transform* p = transform().parent();
  return p ? p->siblingIndex() : 0;
}

void CharSpine::awake() {
  Ulit::ListClaimDiemDanh.add(this, [this] { ActionClaimChar(); });
  Ulit::ListActiveAdsCharnum.add(this, [this] { ActionNumberAds(); });
  Ulit::ListUserCharacter.add(this, [this](int child, int parent) { ActionUseWeapon(child, parent); });
  if (!btn_Price) btn_Price = gameObject().getComponent<Button>();
  if (Button* b = btn_Price.get()) b->onClick.addListener([this] { pressed(); });
  if (Text* t = textPrice.get()) {
    // A price of 0 or less shows no text at all; checkOwned() treats such an entry as owned.
    if (MoneyValue <= 0) t->gameObject().setActive(false);
    else t->setText(isLock ? std::string("Lock") : std::to_string(MoneyValue));
  }
}

void CharSpine::onEnable() {
  startSequence(showPreview());
  checkOwned();
}

void CharSpine::update() {
  // The chosen mark follows the stored character, which the trial and the gacha change too.
  SetActive(ObjChosen, CheckBuy && SaveData::GetNumbCharacter() == IdTypeBG);
}

Sequence CharSpine::showPreview() {
  while (true) {
    co_await Seconds(0.5f);
    for (const Step& s : kPreview) {
      SkeletonGraphic* g = preview.get();
      // A clip index past the end of the list is skipped, but its seconds still pass, so the
      // rhythm of the show stays the same.
      if (g && s.clip < static_cast<int>(animations.size())) g->setAnimation(0, animations[s.clip], true);
      co_await Seconds(s.seconds);
    }
  }
}

void CharSpine::owned() {
  isLock = false;
  CheckBuy = true;
  SetActive(PriceList, false);
  if (Text* t = textPrice.get()) t->gameObject().setActive(false);
}

void CharSpine::checkOwned() {
  // A free character counts as owned without a saved record; the other way in is a nonzero stored
  // type.
  if (SaveData::GetTypeChar(IdTypeBG, idParent()) != 0 || MoneyValue <= 0) owned();
  else CheckBuy = false;
}

void CharSpine::ActionClaimChar() { checkOwned(); }

void CharSpine::pressed() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (API* api = API::Instance) {
    // The saturated add keeps the press count at its ceiling instead of letting it overflow.
    Counds = Mathf::addSaturated(api->GetButtonKhac(Names), 1);
    api->Log_ButtonKhac(Names, Counds);
  }
  // Buying comes first, so a press that pays for the character goes straight on to choosing it.
  // When coins are short CheckBuy stays false and the press ends at the pop-up.
  Calculater();
  if (!CheckBuy) return;
  // The interstitial may end after this entry is destroyed, so the callback checks the life token
  // before it touches the object.
  auto select = [this, life = lifeToken()] {
    if (!life.expired()) ShowFull();
  };
  if (API* api = API::Instance) api->ShowFull(select);
  else select();
}

void CharSpine::Calculater() {
  // A locked entry cannot be bought and opens no pop-up either.
  if (CheckBuy || isLock) return;
  if (SaveData::GetCoindGold() >= MoneyValue) {
    CoinCountDown::Pay(*this, MoneyValue);
    SaveData::SetTypeChar(IdTypeBG, idParent(), 1);
    if (SoundManager::Ins) SoundManager::Ins->OpenIsLock_WP();
    owned();
    return;
  }
  if (RectTransform* pop = PopUpWea.get()) UiTweens::anchorPos(*pop, {0, 0}, 1.f).setEase(Ease::InOutBack);
  SetActive(ObjXam, true);
  if (PopUpWeapon* p = PopUpWeapon::Ins) {
    p->ActiveData(SaveData::GetNumberAdsCharac(IdTypeBG, idParent()), numberAdsMax, IdTypeBG, idParent());
    // Marks the pop-up's request as one for a character; ClickWeapon sets TypeWeapon on the same
    // shared pop-up.
    p->TypeCharac = true;
  }
}

void CharSpine::ActionNumberAds() {
  // The event reaches every entry, so each compares its own count. With a target of 3, a count of
  // 2 returns here and a count of 3 unlocks; a target of 0 never unlocks.
  if (numberAdsMax <= 0 || SaveData::GetNumberAdsCharac(IdTypeBG, idParent()) < numberAdsMax) return;
  SaveData::SetTypeChar(IdTypeBG, idParent(), 1);
  owned();
}

void CharSpine::ShowFull() {
  // Only step 3 of the stored trial state moves on, to 4; other values stay as they are.
  if (SaveData::GetTryUser() == 3) SaveData::SetTryUser(4);
  choose(true);
}

void CharSpine::ActionUseWeapon(int idChild, int parent) {
  if (idChild != IdTypeBG || parent != idParent()) return;
  // An entry the ads could not unlock (target 0, or not reached) is never chosen unowned.
  if (SaveData::GetTypeChar(IdTypeBG, idParent()) == 0 && MoneyValue > 0) return;
  if (MainUi* ui = MainUi::Ins) ui->SlideShopClosed(true);
  choose(false);
  if (MainUi::Ins) MainUi::Ins->IsClick = false;
}

void CharSpine::choose(bool restart) {
  // Saved before the lists fire, so a listener that reads the stored character finds the new one.
  SaveData::SetNumbCharacter(IdTypeBG);
  Ulit::listEffectDestroys.fire();
  Ulit::ListChangeCharSpriteS.fire();
  SetActive(ObjPanel, false);
  ChangeAni* ani = ChangeAni::Ins;
  if (!ani) return;
  GameObject* fig = &ani->gameObject();
  TweenManager& tm = fig->scene().runtime().tweens();
  // Ends a slide still under way from an earlier choice, which would otherwise pull the figure's
  // position against the new one.
  tm.kill(&fig->transform());
  // The figure leaves to x 55 in 0.3 s and comes back to (0, 0, -1) in another 0.3 s. The second
  // move starts from the first one's completion, so the two never overlap.
  tm.move(fig->transform(), {55, 0, 0}, 0.3f).setEase(Ease::Linear).onComplete([fig, restart] {
    if (restart) {
      // Switching the object off and on runs its components' onEnable again, which starts the
      // figure's show over while it is away.
      fig->setActive(false);
      fig->setActive(true);
    }
    fig->scene().runtime().tweens().move(fig->transform(), {0, 0, -1}, 0.3f).setEase(Ease::Linear).onComplete([] {
      // Fired a second time once the figure is home, followed by the torso reset.
      Ulit::ListChangeCharSpriteS.fire();
      if (ChangeAni::Ins) ChangeAni::Ins->ResetTorso();
    });
  });
}

const char* CharSpine::state() const {
  if (CheckBuy) return SaveData::GetNumbCharacter() == IdTypeBG ? "chosen" : "owned";
  return isLock ? "locked" : "sale";
}

bool CharSpine::snapshot(nlohmann::json& out) const {
  out["button"] = gameObject().name();
  out["character"] = IdTypeBG;
  out["page"] = idParent();
  out["price"] = MoneyValue;
  out["owned"] = CheckBuy;
  out["ads"] = SaveData::GetNumberAdsCharac(IdTypeBG, idParent());
  out["adsMax"] = numberAdsMax;
  out["state"] = state();
  return true;
}

}  // namespace bk
