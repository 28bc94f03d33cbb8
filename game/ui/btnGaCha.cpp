/*
 * Takes a gift box from the tap to the payout. pressed() uses flags shared through GaCha::Ins to
 * decide whether this is the free opening or one of the two others, and hands the opening sequence
 * a callback to match. The sequence plays the animation, draws the prize, pays it into SaveData
 * and only then runs the callback, which shows the panel's next buttons. Enabling the component
 * closes the box again.
 */
#include "game/ui/btnGaCha.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/GaCha.hpp"
#include "game/ui/PanelGlow.hpp"

namespace bk {

namespace {}  // namespace

// Of the ten draws, four give index 0 and three each give 1 and 2: a draw of 6 still gives 1, a
// draw of 7 gives 2.
int btnGaCha::PrizeIndex(int draw) {
  if (draw <= 3) return 0;
  return draw <= 6 ? 1 : 2;
}

void btnGaCha::awake() {
  if (Button* b = btn_Click.get()) b->onClick.addListener([this] { pressed(); });
}

// Undoes what the last opening left behind: a hidden box that may still be scaled, one coin
// picture and the amount showing, and an effect that may have been cut off midway.
void btnGaCha::onEnable() {
  isClick = true;
  opening_ = false;
  if (GameObject* coins = ParentCoin.get())
    for (Transform* c : coins->transform().children()) c->gameObject().setActive(false);
  SetActive(textCoint.get(), false);
  if (RectTransform* box = gitBox.get()) {
    box->gameObject().setActive(true);
    box->transform().setLocalScale({1, 1, 1});
  }
  if (GameObject* e = effect_One.get()) PanelGlow::Stop(*e);
  if (GameObject* e = effect_Two.get()) e->setActive(false);
}

void btnGaCha::pressed() {
  GaCha* g = GaCha::Ins;
  if (!g) return;
  const int rounds = SaveData::GetRate();
  // A rate of 0 or 1 allows one free opening. Once onClickFree is set this test fails, and the
  // check for 2 below stops the tap.
  if (rounds <= 1 && !g->onClickFree) {
    isClick = false;
    g->onClickFree = true;
    Open([] {
      if (GaCha* g = GaCha::Ins) SetActive(g->btn_ClaimFree.get(), true);
    });
    return;
  }
  if (rounds < 2) return;
  // The first box opened takes OnClick_One and the second takes OnClick_Two. isClick belongs to
  // the single box, so tapping the same one twice cannot use up both.
  if (!g->OnClick_One && isClick) {
    g->OnClick_One = true;
    isClick = false;
    Open([] {
      if (GaCha* g = GaCha::Ins) {
        SetActive(g->btn_TiepTuc.get(), true);
        // Read when the opening ends, about 2.2 seconds after the tap, so it tells whether a
        // second box was tapped in the meantime.
        if (g->OnClick_Two) SetActive(g->btn_ClaimX2.get(), true);
      }
    });
  } else if (!g->OnClick_Two && isClick) {
    g->OnClick_Two = true;
    isClick = false;
    Open([] {
      if (GaCha* g = GaCha::Ins) SetActive(g->btn_TiepTuc.get(), true);
    });
  }
}

void btnGaCha::Open(std::function<void()> then) {
  opening_ = true;
  startSequence(opening(std::move(then)));
}

// The callback is taken by value because the sequence goes on long after pressed() has returned,
// and the coroutine has to keep its own copy across the waits.
Sequence btnGaCha::opening(std::function<void()> then) {
  TweenManager& tm = gameObject().scene().runtime().tweens();
  if (RectTransform* box = gitBox.get()) {
    Transform* t = &box->transform();
    // The box may be destroyed during the 0.3 seconds of swelling, so the raw pointer is used only
    // while the life token holds, and the runtime is looked up afresh.
    tm.scale(*t, 1.5f, 0.3f).setEase(Ease::Linear).onComplete([t, life = box->lifeToken()] {
      if (!life.expired() && Runtime::current()) Runtime::current()->tweens().scale(*t, 1.f, 0.3f);
    });
  }
  // Swelling and shrinking take 0.6 seconds together, so the box is back at its normal size before
  // the glow starts.
  co_await Seconds(1.f);
  if (GameObject* e = effect_One.get()) PanelGlow::Spin(*e, 1.5f);
  co_await Seconds(0.5f);
  SetActive(gitBox.get(), false);
  if (GameObject* e = effect_One.get()) PanelGlow::Stop(*e);
  if (GameObject* e = effect_Two.get()) {
    e->setActive(true);
    e->transform().setLocalScale({0.5f, 0.5f, 1});
    tm.scale(e->transform(), 1.4f, 0.48f).setEase(Ease::OutQuad);
  }
  // Matches the length of the burst's scale tween, so the burst is hidden just as it reaches full
  // size.
  co_await Seconds(0.48f);
  if (GameObject* e = effect_Two.get()) e->setActive(false);
  // One index picks both the amount and the coin picture, so the children of ParentCoin must stand
  // in the order of Prizes.
  const int prize = PrizeIndex(Random::range(0, 10));
  ValueCoin = Prizes[prize];
  if (GameObject* coins = ParentCoin.get())
    if (Transform* c = coins->transform().child(prize)) {
      c->gameObject().setActive(true);
      c->setLocalScale({0, 0, 1});
      tm.scale(*c, 1.f, 0.3f).setEase(Ease::OutBack);
    }
  if (Text* t = textCoint.get()) {
    t->setText(std::to_string(ValueCoin) + " Coin");
    t->gameObject().setActive(true);
  }
  // Paid before the last wait and the callback, so the coins are already in the save when the next
  // buttons appear.
  SaveData::AddCoindGold(ValueCoin);
  if (MainUi::Ins) MainUi::Ins->TextGoldTime();
  if (SoundManager::Ins) SoundManager::Ins->ActionCoinXuatHien(1);
  co_await Seconds(0.2f);
  opening_ = false;
  if (then) then();
}

bool btnGaCha::snapshot(nlohmann::json& out) const {
  out["isClick"] = isClick;
  out["opening"] = opening_;
  out["ValueCoin"] = ValueCoin;
  const Text* t = textCoint.get();
  out["textCoint"] = t && t->gameObject().activeSelf() ? t->text() : "";
  return true;
}

}  // namespace bk
