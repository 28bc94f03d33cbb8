/*
 * Runs the wheel of fortune: a stored count-down to the free spin, the spin itself, its payout and
 * the claim. The prize is drawn before the wheel moves and saved as soon as it stops; the card and
 * claim buttons only show what was already paid. Sequences carry the timed parts, while isRota,
 * isClose, isClaim and spinning_ decide which presses count at each stage. Five energy steps fill
 * a bar that turns the next claim into a bonus prize. Win can hide the panel in the middle of a
 * spin, so sequences look at panelOpen again before showing a card.
 */
#include "game/ui/LuckySpin.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/TextFormat.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonImage.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/AdGate.hpp"
#include "game/ui/ClickWeapon.hpp"

namespace bk {

namespace {

// Also the wait before a prize can be claimed, since popCard sets isClaim only when this tween
// ends.
constexpr float kCardSeconds = 1.3f;
// Five steps take the energy from 0 to 1, the level at which pressClaim starts the bonus.
constexpr float kEnergyStep = 0.2f;

SoundManager* sound() { return SoundManager::Ins; }

bool neverWon(int id) {
  return std::find(std::begin(LuckySpin::kNeverWon), std::end(LuckySpin::kNeverWon), id) !=
         std::end(LuckySpin::kNeverWon);
}

// fmod keeps the sign of its input, so -90 stays -90 and needs a full turn added to become 270,
// while 450 gives 90 directly. The result lies in the range from 0 up to 360.
float normalised(float degrees) {
  float a = std::fmod(degrees, 360.f);
  return a < 0 ? a + 360.f : a;
}

}  // namespace

// ---- Wake, leaving and coming back ----

void LuckySpin::awake() {
  Ins = this;
  setEnergyBar(SaveData::GetEnergy());
  // The count-down keeps running while the game is closed: take off the time spent away. A time
  // that cannot be read, or a clock that went back, leaves the count-down as it was.
  std::string left = SaveData::GetTimeNowLostGame();
  if (!left.empty()) {
    DateTime then;
    if (!Clock::parseLenient(left, &then)) {
      std::fprintf(stderr, "lucky spin: cannot read the time the game was left (\"%s\"); the count-down stays\n",
                   left.c_str());
    } else if (int64_t away = Clock::secondsBetween(then, Clock::now()); away > 0) {
      // The result may fall below zero: with 300 seconds left and 500 spent away it is -200, which
      // CountDown treats as a spin that is ready. The cap of 1048576 seconds keeps the subtraction
      // small however long the game was closed.
      SaveData::SetTimeLucky(SaveData::GetTimeLucky() - static_cast<float>(std::min<int64_t>(away, 1 << 20)));
    }
    // Counted once: after a crash the next start must not take the same time off again.
    SaveData::SetTimeNowLostGame("");
  }
  countDown_ = startSequence(CountDown());
  // CountDown waits 0.2 seconds before it reads the stored time, so the value is loaded here for
  // whoever needs it sooner, such as showSpinButtons or storeLeaveTime.
  TimeCountDown = SaveData::GetTimeLucky();
  if (SkeletonImage* s = skeletonAnimationMy.get())
    s->onEvent([this](const std::string& name, const EventData&) {
      // The opening animation reports through this event when the wheel may appear; pressStart
      // calls the same handler itself if there is no animation.
      if (name == "Open") onOpenEvent();
    });
  auto on = [this](Ref<Button>& b, void (LuckySpin::*fn)()) {
    if (Button* p = b.get()) p->onClick.addListener([this, fn] { (this->*fn)(); });
  };
  on(btn_StartRota, &LuckySpin::pressStart);
  on(btn_RotateFull, &LuckySpin::pressFree);
  on(btn_RotateVideo, &LuckySpin::pressVideo);
  on(btn_Claim, &LuckySpin::pressClaim);
  on(btn_ClaimGreen, &LuckySpin::pressClaimGreen);
  on(btn_Close, &LuckySpin::pressClose);
  Ulit::listPanelWins.add(this, [this] { Win(); });
  // Sets the segments out clockwise from the top, matching SegmentAt. The loop stops at the
  // smaller of the child count and numberOfAngle.
  for (int i = 0; parrent && i < parrent->transform().childCount() && i < numberOfAngle; ++i)
    parrent->transform().child(i)->setLocalEulerAngles({0, 0, -angleOfNumber * static_cast<float>(i)});
}

// The two values belong together: awake subtracts the time since the first from the second.
void LuckySpin::storeLeaveTime() {
  SaveData::SetTimeNowLostGame(Clock::toText(Clock::now()));
  SaveData::SetTimeLucky(TimeCountDown);
}

void LuckySpin::onDisable() { storeLeaveTime(); }

void LuckySpin::onApplicationQuit() { storeLeaveTime(); }

void LuckySpin::onApplicationPause(bool paused) {
  // A phone may end a paused game without a word: the time it was left is kept until it comes
  // back, and dropped then, because the count-down runs on with the frames again.
  if (paused) storeLeaveTime();
  else SaveData::SetTimeNowLostGame("");
}

// ---- Count-down ----

std::string LuckySpin::TimeText(float seconds) {
  // The cast drops the fraction, so 59.9 seconds show as 59, and a negative rest shows as zero.
  return TextFormat::minutesSeconds(static_cast<long long>(std::max(seconds, 0.f)));
}

// Counts down frame by frame and swaps the clock text for the free mark at the end. It starts from
// the stored time, so a new period must be saved before the sequence is started.
Sequence LuckySpin::CountDown() {
  co_await Seconds(0.2f);
  TimeCountDown = SaveData::GetTimeLucky();
  SetActive(ObjTextTime, true);
  SetActive(ObjTimeFree, false);
  // No real second is negative, so the first pass through the loop always writes the text.
  shownSecond_ = -1;
  while (TimeCountDown > 0) {
    TimeCountDown -= Time::deltaTime();
    // Written when the shown second changes (and when the game is left), not in every frame.
    int s = static_cast<int>(std::max(TimeCountDown, 0.f));
    if (s != shownSecond_) {
      shownSecond_ = s;
      if (Text* t = textTimeCountDown.get()) t->setText(TimeText(TimeCountDown));
      SaveData::SetTimeLucky(TimeCountDown);
    }
    // At zero the loop ends in the same frame, so the free mark does not come a frame late.
    if (TimeCountDown > 0) co_await NextFrame{};
  }
  SaveData::SetTimeLucky(TimeCountDown);
  SetActive(ObjTextTime, false);
  SetActive(ObjTimeFree, true);
}

// ---- Opening ----

bool LuckySpin::panelOpen() const {
  GameObject* p = objPanelSpin.get();
  return p && p->activeSelf();
}

// An index outside animations, or a missing skeleton, is ignored, so callers need no check of
// their own.
void LuckySpin::playAnim(int index, bool loop) {
  SkeletonImage* s = skeletonAnimationMy.get();
  if (s && index >= 0 && index < static_cast<int>(animations.size())) s->setAnimation(0, animations[index], loop);
}

void LuckySpin::showSpinButtons() {
  // Decided at the moment of the call; a count-down that ends later does not swap the buttons by
  // itself.
  bool free = TimeCountDown <= 0;
  SetActive(btn_RotateFull, free);
  SetActive(btn_RotateVideo, !free);
}

void LuckySpin::pressStart() {
  SoundManager::ButtonClick();
  MainUi* ui = MainUi::Ins;
  // A spin cut short by a knock-out still pays in the background; the wheel waits for it.
  if ((ui && (ui->IsBoomHatNhan || ui->IsClick)) || spinning_) return;
  isVuKhi = false;
  // Blocks the spin buttons until AfterOpen sets it, half a second after the wheel appears.
  // Closing is allowed from the start.
  isRota = false;
  isClose = true;
  if (ui) ui->IsClick = true;
  if (SoundManager* s = sound()) {
    s->OpenStartSpin();
    s->ActionBGSpin(0.5f);
  }
  SetActive(objPanelSpin, true);
  SetActive(ObjSpin, false);
  SetActive(StopPoint, false);
  SetActive(PosStart, false);
  SetActive(ObjEffTrails, false);
  hideCard();
  SkeletonImage* skel = skeletonAnimationMy.get();
  // The wheel was just hidden and only onOpenEvent shows it again, so without skeleton data the
  // handler must be called directly.
  if (skel && skel->skeletonData()) playAnim(Opening, false);
  else onOpenEvent();  // no panel animation to wait for
  showSpinButtons();
}

void LuckySpin::rebuildPool() {
  pruneOwned();
  GameObject* grid = ObjChildWeapon.get();
  if (!grid) return;
  std::vector<ClickWeapon*> buttons;
  grid->getComponentsInChildren<ClickWeapon>(buttons, true);
  for (ClickWeapon* b : buttons) {
    // The pool is kept between openings, so entries already in it are skipped; a weapon listed
    // twice would be drawn twice as often.
    bool listed =
        std::any_of(ListIdType.begin(), ListIdType.end(), [b](const Ref<ClickWeapon>& r) { return r.get() == b; });
    if (!listed && b->LuckySpinPrize && SaveData::GetTypeWeapon(b->idTypeWeapon, 0) == 0 && !neverWon(b->idTypeWeapon))
      ListIdType.emplace_back(b);
  }
}

void LuckySpin::pruneOwned() {
  // A weapon the check-in or an achievement gave meanwhile is no prize any more.
  std::erase_if(ListIdType, [](const Ref<ClickWeapon>& r) {
    // Entries whose button no longer exists go as well, which is why payWeapon can use its pick
    // without a null test.
    const ClickWeapon* b = r.get();
    return !b || SaveData::GetTypeWeapon(b->idTypeWeapon, 0) != 0 || neverWon(b->idTypeWeapon);
  });
}

void LuckySpin::Remove(const ClickWeapon* weapon) {
  std::erase_if(ListIdType, [weapon](const Ref<ClickWeapon>& r) { return r.get() == weapon; });
}

void LuckySpin::onOpenEvent() {
  rebuildPool();
  SetActive(ObjSpin, true);
  SetActive(StopPoint, true);
  startSequence(AfterOpen());
}

Sequence LuckySpin::AfterOpen() {
  co_await Seconds(0.5f);
  isRota = true;
  playAnim(Idle, true);
}

// ---- Spinning ----

void LuckySpin::pressFree() {
  SoundManager::ButtonClick();
  // Counted before the guard, so presses that start no spin are logged too.
  if (API* api = API::Instance) api->Log_ButtonKhac(Name, api->GetButtonKhac(Name) + 1);
  if (!isRota || spinning_) return;
  isClose = false;
  // The interstitial always comes back, so the wheel is taken at once: no second press can ask twice.
  isRota = false;
  hideCard();
  SetActive(ObjEff_One, false);
  SetActive(ObjEff_Two, false);
  AdGate::AfterInterstitial(*this, [this] {
    // Saved before CountDown restarts, because that sequence reads its starting value from the
    // save.
    SaveData::SetTimeLucky(kFreeSpinEvery);
    // The old sequence may still be running, and two of them would each take the frame time off
    // TimeCountDown.
    if (countDown_) stopSequence(countDown_);
    countDown_ = startSequence(CountDown());
    startSequence(Spin());
    isRota = false;
  });
}

void LuckySpin::pressVideo() {
  SoundManager::ButtonClick();
  if (!isRota || spinning_) return;
  // isRota stays true while the video is up, so if no reward comes the player can simply press
  // again. The price is that spinning_ has to be tested once more when the reward arrives.
  AdGate::OnReward(*this, [this] {
    if (spinning_) return;
    isClose = false;
    hideCard();
    SetActive(ObjEff_One, false);
    SetActive(ObjEff_Two, false);
    startSequence(Spin());
    isRota = false;
  });
}

float LuckySpin::wheelAngle() const {
  RectTransform* w = ObjSpin.get();
  return w ? normalised(w->transform().localEulerAngles().z) : 0.f;
}

int LuckySpin::SegmentAt(float angle) {
  // Segment i sits at -60 i on the wheel, so it is under the pointer when the wheel is at 60 i.
  return static_cast<int>(std::lround(normalised(angle) / 60.f)) % numberOfAngle;
}

// Draws the segment, turns the wheel to it, plays the reveal, pays and then pops the card. Paying
// comes before the panelOpen test, so a spin whose panel was closed still gives its prize.
Sequence LuckySpin::Spin() {
  spinning_ = true;
  ++spins_;
  isClaim = false;
  playAnim(Spinning, true);
  if (SoundManager* s = sound()) s->RotaStartSpin();
  const float start = wheelAngle();
  pruneOwned();
  int a = Random::range(0, numberOfAngle);
  // With no weapon left to win, the wheel is sent to segment 2, the 100 coins, so it does not stop
  // on a prize that cannot be paid.
  if (IsWeaponSegment(a) && ListIdType.empty()) a = 2;
  lastSegment_ = a;
  // Taking off the start angle makes the wheel end on the segment wherever it stood. From 120
  // degrees to segment 4, with 60 degrees each, it turns 240 - 120 = 120 degrees beyond the full
  // circles and stops at 240.
  const float W = numberCircleRotate * 360.f + angleOfNumber * static_cast<float>(a) - start;
  RectTransform* wheel = ObjSpin.get();
  for (float t = 0; t < timeRotate;) {
    co_await NextFrame{};
    t += Time::deltaTime();
    // The curve is read no further than its end, so the wheel stops exactly on the segment it pays.
    angleCurrent = W * evaluateEase(curve, std::min(t / timeRotate, 1.f));
    // Looked up anew after each wait, since the wheel may have been destroyed while the sequence
    // was suspended.
    if ((wheel = ObjSpin.get())) wheel->transform().setLocalEulerAngles({0, 0, start + angleCurrent});
  }
  angleCurrent = W;
  if ((wheel = ObjSpin.get())) wheel->transform().setLocalEulerAngles({0, 0, start + W});

  co_await Seconds(0.1f);
  Transform* segment = parrent ? parrent->transform().child(a) : nullptr;
  GameObject* glow = segment && segment->childCount() > 0 ? &segment->child(0)->gameObject() : nullptr;
  if (glow) glow->setActive(true);
  co_await Seconds(0.5f);
  if (glow) glow->setActive(false);
  if (SoundManager* s = sound()) s->OpenEndSpin();
  co_await Seconds(0.2f);
  playAnim(End, false);
  co_await Seconds(0.5f);
  playAnim(Reveal, false);

  // payWeapon prunes the pool again, so it can fail even though the pool had a weapon at the draw;
  // the next branch then pays coins.
  if (IsWeaponSegment(a) && payWeapon()) {
    isVuKhi = true;
  } else if (IsWeaponSegment(a)) {
    payCoinsInstead();
  } else {
    if (Image* im = ObjQua.get()) {
      im->sprite = countSprite[a];
      im->setNativeSize();
    }
    ClaimSpin(a);
    // Comes on top of the step ClaimSpin gives for segment 1, so that segment moves the energy
    // from 0.2 to 0.6, while a coin segment moves it to 0.4. Weapon segments add nothing.
    if (SaveData::GetEnergy() < 1) SaveData::SetEnergy(SaveData::GetEnergy() + kEnergyStep);
    setEnergyBar(SaveData::GetEnergy());
  }
  // Cleared only after the payout, because pressStart relies on it to keep the wheel shut until
  // the prize is saved.
  spinning_ = false;
  if (!panelOpen()) {
    isClose = true;  // closed by a knock-out: paid, nothing to show
    co_return;
  }
  popCard(false);
}

// Gives one random weapon from the pool and returns false, changing nothing but the pruned pool,
// when none is left. Ownership is saved first; the card, the flying picture and the listeners
// follow.
bool LuckySpin::payWeapon() {
  pruneOwned();
  if (ListIdType.empty()) return false;
  int pick = Random::range(0, static_cast<int>(ListIdType.size()));
  ClickWeapon* w = ListIdType[pick].get();
  SaveData::SetTypeWeapon(w->idTypeWeapon, 0, 1);
  const Sprite* picture = w->WP_White ? w->WP_White->sprite : nullptr;
  if (Image* im = ObjQua.get()) {
    im->sprite = picture;
    im->setNativeSize();
    im->transform().setLocalScale({1.6f, 1.6f, 1});
  }
  // Clears the amount a coin prize may have left on the card, as a weapon shows only its picture.
  if (Text* t = textQua.get()) t->setText("");
  // flyWeapon moves this image later without setting a picture, so it gets the weapon's here.
  if (RectTransform* flying = PosStart.get())
    if (Image* im = flying->gameObject().getComponent<Image>()) im->sprite = picture;
  lastWeapon_ = w->idTypeWeapon;
  ListIdType.erase(ListIdType.begin() + pick);
  // Listeners are told last, when the weapon is already saved as owned and out of the pool.
  StartWp(lastWeapon_);
  return true;
}

// Pays as segment 2 does, picture and 100 coins alike. It adds no energy, since that step belongs
// to the coin branch of Spin.
void LuckySpin::payCoinsInstead() {
  if (Image* im = ObjQua.get()) {
    im->sprite = countSprite[2];
    im->setNativeSize();
  }
  ClaimSpin(2);
}

void LuckySpin::ClaimSpin(int value) {
  int coins = value == 0 ? 50 : value == 2 ? 100 : value == 4 ? 200 : 0;
  const char* text = value == 0 ? "x50" : value == 1 ? "x1" : value == 2 ? "x100" : value == 4 ? "x200" : nullptr;
  // Segments 3 and 5 have no text and leave here with nothing paid or changed.
  if (!text) return;
  if (coins > 0) {
    SaveData::SetCoindGold(SaveData::GetCoindGold() + coins);
    if (MainUi::Ins) MainUi::Ins->TextGoldTime();
  } else if (SaveData::GetEnergy() < 1) {
    SaveData::SetEnergy(SaveData::GetEnergy() + kEnergyStep);
  }
  if (Text* t = textQua.get()) t->setText(text);
  float scale = value == 1 ? 2.5f : 1.6f;
  if (Image* im = ObjQua.get()) im->transform().setLocalScale({scale, scale, 1});
}

void LuckySpin::StartWp(int id_child) {
  Ulit::ListClaimDiemDanh.fire();
  Ulit::ListUserWeapons.fire(id_child, 0);
}

void LuckySpin::setEnergyBar(float to) {
  if (Image* bar = Energy.get()) {
    // Stops the previous fill first, so two quick changes do not pull the bar towards different
    // targets. The clamp affects only what is drawn, not the saved energy.
    gameObject().scene().runtime().tweens().kill(bar);
    UiTweens::fillAmount(*bar, std::clamp(to, 0.f, 1.f), 1.f);
  }
}

void LuckySpin::hideCard() {
  if (RectTransform* card = bgQua.get()) {
    // A pop may still be under way; it is stopped so that it does not work against the scaling
    // down.
    gameObject().scene().runtime().tweens().kill(&card->transform());
    MainUi::ActionScale(*card, 0);
  }
}

// Grows the card and opens the claim once it has settled. The prize is already saved by then, so a
// missing card or a closed panel costs the player only the display.
void LuckySpin::popCard(bool bonus) {
  RectTransform* card = bgQua.get();
  if (!card) return;
  gameObject().scene().runtime().tweens().kill(&card->transform());
  Tween& t = gameObject().scene().runtime().tweens().scale(card->transform(), 1.f, kCardSeconds);
  t.setEase(Ease::OutElastic).onComplete([this, bonus, life = std::weak_ptr<const bool>(lifeToken())] {
    if (life.expired() || !panelOpen()) return;
    if (!bonus) {
      SetActive(ObjEff_One, true);
      SetActive(btn_Claim, true);
    } else {
      // The bonus is claimed with the green button, which pressClaim has shown after the trail, so
      // the ordinary one is put away.
      SetActive(btn_Claim, false);
    }
    SetActive(btn_RotateFull, false);
    SetActive(btn_RotateVideo, false);
    isClose = true;
    // Set at the end of the pop, so presses on a claim button while the card is still growing have
    // no effect.
    isClaim = true;
  });
}

// ---- Claims ----

void LuckySpin::pressClaim() {
  SoundManager::ButtonClick();
  if (!isClaim) return;
  playAnim(Idle, false);
  hideCard();
  isClaim = false;
  // A full bar turns this claim into the start of the bonus. The energy is emptied at once, before
  // the two-second trail, so the same charge cannot start a second one.
  if (SaveData::GetEnergy() >= 1) {
    isRota = false;
    SaveData::SetEnergy(0);
    setEnergyBar(0);
    RectTransform* trail = ObjEffTrails.get();
    if (SoundManager* s = sound()) s->EffBaySpin();
    // Without a trail to turn, the bonus starts immediately.
    if (!trail) {
      startSequence(Bonus());
      return;
    }
    trail->gameObject().setActive(true);
    gameObject().scene().runtime().tweens().kill(&trail->transform());
    gameObject()
        .scene()
        .runtime()
        .tweens()
        .rotateLocal(trail->transform(), {0, 0, -180}, 2.f)
        .setEase(Ease::OutBack)
        .onComplete([this, life = std::weak_ptr<const bool>(lifeToken())] {
          if (life.expired()) return;
          RectTransform* t = ObjEffTrails.get();
          if (t) {
            t->gameObject().setActive(false);
            t->transform().setLocalEulerAngles({0, 0, 0});
          }
          SetActive(btn_ClaimGreen, true);
          startSequence(ShowFor(EffGreen, 2.f));
          startSequence(Bonus());
        });
    return;
  }
  // The ordinary claim frees the wheel again and offers the free or the video spin, depending on
  // the count-down.
  isRota = true;
  showSpinButtons();
  SetActive(btn_Claim, false);
  if (isVuKhi) flyWeapon();
}

// Pays a weapon, or 100 coins if the pool is empty, without turning the wheel. As in Spin, the
// payout comes before the panelOpen test.
Sequence LuckySpin::Bonus() {
  if (SoundManager* s = sound()) s->OpenEndSpin();
  playAnim(End, false);
  co_await Seconds(0.5f);
  playAnim(Reveal, false);
  bool weapon = payWeapon();
  if (!weapon) payCoinsInstead();
  SetActive(ObjEff_One, false);
  SetActive(ObjEff_Two, true);
  // The weapon flight follows the claim only when a weapon was paid.
  isVuKhi = weapon;
  if (!panelOpen()) {
    isClose = true;
    co_return;
  }
  popCard(true);
}

void LuckySpin::pressClaimGreen() {
  SoundManager::ButtonClick();
  if (!isClaim) return;
  playAnim(Idle, false);
  hideCard();
  // The bonus ends here: the wheel, locked since pressClaim, can be spun again.
  isRota = true;
  isClaim = false;
  showSpinButtons();
  SetActive(btn_ClaimGreen, false);
  if (isVuKhi) flyWeapon();
}

void LuckySpin::flyWeapon() {
  RectTransform* from = PosStart.get();
  RectTransform* to = PosEnd.get();
  if (SoundManager* s = sound()) s->EffVuKhiSpin();
  // With either end missing there is no flight to finish, so the flag is cleared here in place of
  // the callback.
  if (!from || !to) {
    isVuKhi = false;
    return;
  }
  from->gameObject().setActive(true);
  Vec3 end = to->transform().localPosition();
  gameObject().scene().runtime().tweens().kill(from);
  UiTweens::anchorPos(*from, {end.x, end.y}, 2.f).onComplete([this, life = std::weak_ptr<const bool>(lifeToken())] {
    if (life.expired()) return;
    startSequence(ShowFor(EffYellow, 2.f));
    // Hides the picture and returns it to the origin, so the next flight starts from the same
    // place.
    if (RectTransform* p = PosStart.get()) {
      p->gameObject().setActive(false);
      p->transform().setLocalPosition({0, 0, 0});
    }
    isVuKhi = false;
  });
}

// Takes the reference by value, so the sequence holds its own copy while it waits.
Sequence LuckySpin::ShowFor(Ref<GameObject> obj, float seconds) {
  SetActive(obj, true);
  co_await Seconds(seconds);
  SetActive(obj, false);
}

// ---- Closing ----

void LuckySpin::pressClose() {
  SoundManager::ButtonClick();
  // False from the start of a spin until its card has settled, so the player cannot close the
  // wheel halfway.
  if (!isClose) return;
  isClaim = false;
  // pressStart refuses to open the wheel while this is set, so it has to be released on the way
  // out.
  if (MainUi::Ins) MainUi::Ins->IsClick = false;
  if (SoundManager* s = sound()) s->ActionBGSpin(0);
  hideCard();
  SetActive(btn_ClaimGreen, false);
  SetActive(btn_Claim, false);
  SetActive(objPanelSpin, false);
  SetActive(ObjEff_One, false);
  SetActive(ObjEff_Two, false);
}

// Closes the panel from outside, without asking isClose. A running Spin is not stopped: it pays in
// the background and finds the panel shut. Unlike pressClose, this leaves MainUi's IsClick as it
// is and also hides the flying weapon.
void LuckySpin::Win() {
  hideCard();
  if (SoundManager* s = sound()) s->ActionBGSpin(0);
  isClose = true;
  isClaim = false;
  isVuKhi = false;
  SetActive(btn_ClaimGreen, false);
  SetActive(btn_Claim, false);
  SetActive(objPanelSpin, false);
  SetActive(ObjEff_One, false);
  SetActive(ObjEff_Two, false);
  SetActive(PosStart, false);
}

bool LuckySpin::snapshot(nlohmann::json& out) const {
  auto visible = [](const auto& r) {
    auto* c = r.get();
    // Some references point to a GameObject and others to a component, which must be asked for its
    // object first; the choice is made at compile time. Parents count here, so everything inside a
    // closed panel reads as hidden.
    if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(c)>>, GameObject>)
      return c && c->activeInHierarchy();
    else return c && c->gameObject().activeInHierarchy();
  };
  out["open"] = panelOpen();
  out["isRota"] = isRota;
  out["isClose"] = isClose;
  out["isClaim"] = isClaim;
  out["isVuKhi"] = isVuKhi;
  out["spinning"] = spinning_;
  out["spins"] = spins_;
  out["TimeCountDown"] = TimeCountDown;
  out["timeText"] = TimeText(TimeCountDown);
  out["freeMark"] = visible(ObjTimeFree);
  out["energy"] = SaveData::GetEnergy();
  out["energyBar"] = Energy ? Energy->fillAmount : 0.f;
  out["wheelAngle"] = wheelAngle();
  out["segmentUnderPointer"] = SegmentAt(wheelAngle());
  out["lastSegment"] = lastSegment_;
  out["lastWeapon"] = lastWeapon_;
  out["cardScale"] = bgQua ? bgQua->transform().localScale().x : 0.f;
  out["rewardText"] = textQua ? textQua->text() : std::string();
  nlohmann::json pool = nlohmann::json::array();
  // Entries whose button is gone are left out, so the array can be shorter than ListIdType until
  // the next pruning.
  for (const auto& r : ListIdType)
    if (const ClickWeapon* b = r.get()) pool.push_back(b->idTypeWeapon);
  out["pool"] = std::move(pool);
  out["buttons"] = {{"RotateFull", visible(btn_RotateFull)},
                    {"RotateVideo", visible(btn_RotateVideo)},
                    {"Claim", visible(btn_Claim)},
                    {"ClaimGreen", visible(btn_ClaimGreen)},
                    {"Close", visible(btn_Close)}};
  const SkeletonImage* s = skeletonAnimationMy.get();
  out["animation"] = s ? s->currentAnimation() : std::string();
  return true;
}

}  // namespace bk
