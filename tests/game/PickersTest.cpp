/*
 * Presses entries in the profile panel's character and background pickers and checks what they
 * cost, unlock and choose. A press goes through the entry's Button, and the result is read from
 * SaveData, the coin text, the shared pop-up and the backdrop. The fixture builds the canvas
 * switched off, links the entries to the pop-up and only then wakes them. Further tests set up
 * their own pager and second backdrop, and the mouth test at the end uses a separate scene with
 * just a health pool and a mouth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/BackGroundBtn.hpp"
#include "game/ui/CharSpine.hpp"
#include "game/ui/PopUpWeapon.hpp"
#include "game/ui/ProfilePanel.hpp"
#include "game/ui/ScrollViewPaert.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

// The profile panel with its two pickers, the HUD's coin counter, the ad-unlock pop-up and the
// backdrop they apply backgrounds to.
class PickersTest : public ::testing::Test {
 protected:
  // Ulit's state is static and outlives a test, so it is reset here as well as in TearDown. The
  // backdrop and the canvas stay inactive until their sprites and links are filled in, so the
  // components find them when they wake.
  void SetUp() override {
    Ulit::resetForTests();
    Scene& s = rt.activeScene();
    GameObject* world = s.createObject("Backdrop", nullptr, false);
    map = &world->addComponent<MapRung>();
    for (int i = 0; i < 6; ++i) map->bgSprite.push_back("backgrounds/bg" + std::to_string(i));
    world->setActive(true);
    Canvas& canvas = Canvas::create(s, "Canvas");
    canvas.gameObject().setActive(false);
    RectTransform& root = *canvas.gameObject().getComponent<RectTransform>();
    ui = &canvas.gameObject().addComponent<MainUi>();
    coinText = &RectTransform::create("TextGold", root.transform()).gameObject().addComponent<Text>();
    ui->textGold = coinText;
    ui->build(root);
    popup = &PopUpWeapon::Build(root);
    profile = &ProfilePanel::build(root);
    // As the scene assembly does: every entry opens the one pop-up.
    std::vector<CharSpine*> chars;
    std::vector<BackGroundBtn*> bgs;
    // The true includes inactive objects; the canvas is still off at this point, so without it the
    // entries would be missed and keep no pop-up.
    canvas.gameObject().getComponentsInChildren(chars, true);
    canvas.gameObject().getComponentsInChildren(bgs, true);
    for (CharSpine* c : chars) {
      c->PopUpWea = popup->trans.get();
      c->ObjXam = popup->ObjXam.get();
    }
    for (BackGroundBtn* b : bgs) {
      b->PopUpWea = popup->trans.get();
      b->ObjXam = popup->ObjXam.get();
    }
    canvas.gameObject().setActive(true);
    profile->gameObject().setActive(true);
    profile->PanelCharacters->setActive(true);
    profile->PanelBackgrounds->setActive(true);
    frame();
  }
  void TearDown() override { Ulit::resetForTests(); }
  void frame() { rt.frame(1.f / 60); }
  // The small margin keeps rounding in the summed time from adding a frame: run(4) gives 240
  // frames, not 241.
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60) frame();
  }
  // Looks through inactive pages too and returns the first match. It gives null for an unknown
  // name, which character() and background() dereference, so they need an index that exists.
  GameObject* find(const std::string& name) {
    std::vector<RectTransform*> all;
    profile->gameObject().getComponentsInChildren<RectTransform>(all, true);
    for (RectTransform* r : all)
      if (r->gameObject().name() == name) return &r->gameObject();
    return nullptr;
  }
  CharSpine& character(int i) { return *find("BtnChar" + std::to_string(i))->getComponent<CharSpine>(); }
  BackGroundBtn& background(int i) { return *find("BtnBG" + std::to_string(i))->getComponent<BackGroundBtn>(); }
  void press(Component& c) { c.gameObject().getComponent<Button>()->performClick(); }
  int shownCoins() { return std::stoi(coinText->text()); }

  test::ScopedStore store;
  Runtime rt;
  PhysicsWorld physics{rt};
  MapRung* map = nullptr;
  MainUi* ui = nullptr;
  Text* coinText = nullptr;
  PopUpWeapon* popup = nullptr;
  ProfilePanel* profile = nullptr;
};

TEST_F(PickersTest, BuyingTakesThePriceOnceAtThePurchaseWhileTheCounterRunsDownToIt) {
  struct Case {
    const char* what;
    bool isCharacter;
    int index, balance, price;
  };
  // The first row has the price equal to the balance, which must be enough to buy.
  const Case cases[] = {{"a character costing exactly the balance", true, 0, 300, 300},
                        {"the dearest character", true, 4, 5000, 1200},
                        {"a background of 150 counts down in steps of 15", false, 3, 150, 150},
                        {"a background with coins to spare", false, 5, 1000, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile->gameObject().setActive(true);  // choosing a character closes it
    SaveData::SetCoindGold(c.balance);
    Component& e = c.isCharacter ? static_cast<Component&>(character(c.index)) : background(c.index);
    e.transform().parent()->gameObject().setActive(true);  // its page, as the arrows would show it
    press(e);
    // No frame has run since the press, so the price must leave the saved balance in the click
    // itself and not along with the counter.
    EXPECT_EQ(SaveData::GetCoindGold(), c.balance - c.price);  // at once, and only once
    frame();
    int first = shownCoins();
    EXPECT_LT(first, c.balance);
    if (!c.isCharacter) {
      // For a price of 150 the counter may show at most 135 after the first frame; ten steps of 15
      // bring it to 0.
      EXPECT_GE(c.balance - first, 15);
    }
    // Long enough for the counter to finish. The saved balance is read again afterwards to show
    // that the run-down took no coins of its own.
    run(4);
    EXPECT_EQ(shownCoins(), c.balance - c.price);
    EXPECT_EQ(SaveData::GetCoindGold(), c.balance - c.price);
    if (c.isCharacter) {
      // Ownership is stored under the index and its page, with three entries to a page: index 4 is
      // on page 4 / 3 = 1, index 0 on page 0.
      EXPECT_EQ(SaveData::GetTypeChar(c.index, c.index / 3), 1);
      EXPECT_EQ(SaveData::GetNumbCharacter(), c.index);  // chosen at once without an interstitial
    } else {
      EXPECT_EQ(SaveData::GetTypeBG(c.index, c.index / 3), 1);
      EXPECT_EQ(SaveData::GetBGFont(), c.index);
      EXPECT_EQ(map->background(), c.index);
    }
    // Pressing the owned entry again costs nothing.
    press(e);
    EXPECT_EQ(SaveData::GetCoindGold(), c.balance - c.price);
  }
}

TEST_F(PickersTest, TooFewCoinsAskTheAdUnlockAndOnlyAReachedTargetUnlocksAndChooses) {
  SaveData::SetCoindGold(10);
  CharSpine& jade = character(1);
  press(jade);
  EXPECT_EQ(SaveData::GetCoindGold(), 10);
  EXPECT_TRUE(popup->TypeCharac);
  EXPECT_TRUE(popup->open());
  EXPECT_TRUE(popup->ObjXam->activeSelf());
  EXPECT_EQ(popup->id_child, 1);
  EXPECT_EQ(popup->id_Parent, 0);
  EXPECT_EQ(popup->numberAdbMax, jade.numberAdsMax);
  EXPECT_EQ(popup->textMission->text(), "0/" + std::to_string(jade.numberAdsMax));
  BackGroundBtn& city = background(1);
  press(city);
  EXPECT_TRUE(popup->TypeBG);
  EXPECT_EQ(SaveData::GetCoindGold(), 10);

  // Ads fall one short, then reach the target: only then the entries unlock and take the choice.
  struct Case {
    const char* what;
    int adsShort;
    bool unlocks;
  };
  character(3).transform().parent()->gameObject().setActive(true);  // page 1 wakes its entries
  background(4).transform().parent()->gameObject().setActive(true);
  character(3).numberAdsMax = 0;  // an entry the ads cannot unlock, whatever its count
  background(4).numberAdsMax = 0;
  // Fifty recorded ads against a target of 0 would pass a bare count >= target comparison, so
  // these entries show that a zero target is ruled out separately.
  SaveData::SetNumberAdsCharac(3, 1, 50);
  SaveData::SetNumberAdsBG(4, 1, 50);
  // The short row has to run first: it expects the starting choices, character 2 and background 0,
  // which the second row replaces with entry 1.
  for (const Case& c : {Case{"one ad short", 1, false}, Case{"target reached", 0, true}}) {
    SCOPED_TRACE(c.what);
    SaveData::SetNumberAdsCharac(1, 0, jade.numberAdsMax - c.adsShort);
    SaveData::SetNumberAdsBG(1, 0, city.numberAdsMax - c.adsShort);
    profile->gameObject().setActive(true);
    // Characters and backgrounds each get a general signal followed by one naming entry 1 on page
    // 0; the entry may be chosen only if its count has reached the target.
    Ulit::ListActiveAdsCharnum.fire();
    Ulit::ListUserCharacter.fire(1, 0);
    Ulit::ListActiveAdsbgnum.fire();
    Ulit::ListUserBGs.fire(1, 0);
    EXPECT_EQ(jade.CheckBuy, c.unlocks);
    EXPECT_EQ(SaveData::GetNumbCharacter(), c.unlocks ? 1 : 2);
    EXPECT_EQ(city.CheckBuy, c.unlocks);
    EXPECT_EQ(SaveData::GetBGFont(), c.unlocks ? 1 : 0);
    // The entries without an ad target stay locked and are never chosen through the list.
    Ulit::ListUserCharacter.fire(3, 1);
    Ulit::ListUserBGs.fire(4, 1);
    EXPECT_FALSE(character(3).CheckBuy);
    EXPECT_EQ(SaveData::GetTypeChar(3, 1), 0);
    EXPECT_NE(SaveData::GetNumbCharacter(), 3);
    EXPECT_NE(SaveData::GetBGFont(), 4);
  }
  // Unlocking through ads leaves the coins alone, so the 10 from the start are still there.
  EXPECT_EQ(SaveData::GetCoindGold(), 10);
}

TEST_F(PickersTest, FreeEntriesAreOwnedFromTheStartAndThePriceTextSaysWhatIsOwed) {
  EXPECT_TRUE(character(2).CheckBuy);  // price 0
  EXPECT_FALSE(character(2).textPrice->gameObject().activeSelf());
  EXPECT_STREQ(character(2).state(), "chosen");
  EXPECT_EQ(character(0).textPrice->text(), "300");
  EXPECT_STREQ(character(0).state(), "sale");
  EXPECT_EQ(background(2).textPrice->text(), "300");
}

TEST_F(PickersTest, ArrowsWalkThePagesAndStopAtTheEnds) {
  GameObject* holder = rt.activeScene().createObject("Pages", nullptr, false);
  for (int i = 0; i < 3; ++i) rt.activeScene().createObject("Page" + std::to_string(i), &holder->transform(), i == 0);
  auto& pk = holder->addComponent<ScrollViewPaert>();
  GameObject* left = rt.activeScene().createObject("Left");
  GameObject* right = rt.activeScene().createObject("Right");
  pk.nextLeft = &left->addComponent<Button>();
  pk.nextRight = &right->addComponent<Button>();
  holder->setActive(true);
  // Three pages leave two gaps, so the distance is 1 / 2 = 0.5.
  EXPECT_FLOAT_EQ(pk.distance, 0.5f);
  EXPECT_FALSE(left->activeSelf());
  EXPECT_TRUE(right->activeSelf());
  // One press more than the two steps available: 0, 1, 2 and then still 2, so the index must not
  // run past the last page.
  for (int press = 0; press < 3; ++press) pk.btnRight();
  EXPECT_EQ(pk.iSS, 2);
  EXPECT_FALSE(right->activeSelf());
  EXPECT_TRUE(left->activeSelf());
  EXPECT_TRUE(holder->transform().child(2)->gameObject().activeSelf());
  EXPECT_FALSE(holder->transform().child(0)->gameObject().activeSelf());
  pk.btnLeft();
  pk.btnLeft();
  EXPECT_EQ(pk.iSS, 0);
  EXPECT_FALSE(left->activeSelf());
  EXPECT_TRUE(right->activeSelf());
}

TEST_F(PickersTest, TheBackdropKeepsThePictureShapeOnAWideScreenCarriesItsSkyAndPlaysItsShakeStates) {
  Screen::setSize(2000, 1000);
  GameObject* g = rt.activeScene().createObject("Backdrop2", nullptr, false);
  auto& anim = g->addComponent<FrameAnimator>();
  ASSERT_TRUE(anim.load("anim/backdrop_shake"));
  auto& m = g->addComponent<MapRung>();
  m.animator = &anim;
  m.bgSprite = {"backgrounds/bg0", "backgrounds/bg1"};
  GameObject* sky = rt.activeScene().createObject("Sky", &g->transform());
  auto& strip = sky->addComponent<SpriteRenderer>();
  m.bgSky.emplace_back(&strip);
  g->setActive(true);
  frame();
  // Mirrored copies fill a wide screen; the picture itself is never stretched.
  EXPECT_FLOAT_EQ(m.transform().localScale().x, 1.f);
  m.ActionBG(1);
  ASSERT_NE(strip.sprite, nullptr);
  EXPECT_EQ(strip.sprite->name, "backgrounds/bg1");
  ASSERT_TRUE(strip.uvRect.has_value());
  EXPECT_LT((*strip.uvRect)[3], 0.02f) << "the strip repeats the picture's top rows";
  // Pairs a member function with the state it must enter. The state is read right after the call
  // without a frame, and each later row starts from the state the row before it left.
  for (auto [call, state] : {std::pair{&MapRung::Rung_S, "RungS"},
                             {&MapRung::Rung_O, "RungO"},
                             {&MapRung::RungManhDongDat, "RungManh"},
                             {&MapRung::RungNheDongDat, "RungNhe"},
                             {&MapRung::RungStore_Map_Three, "StoreMap_Three"},
                             {&MapRung::Idle, "Idle"}}) {
    (m.*call)();
    EXPECT_EQ(anim.currentState(), state);
  }
  // The screen size is static and would leak into later tests, so the usual size is put back.
  Screen::setSize(1280, 720);
}

// The mouth on its own: health decides whether moods show at all.
TEST(AniMouthTest, ScaredMouthRepeatsFourTimesThenIdlesAndKnockedOutShowsTheKnockedOutMouth) {
  test::ScopedStore store;
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("Mouth", nullptr, false);
  auto& hp = g->addComponent<HpBodyCTL>();
  auto& mouth = g->addComponent<AniMouth>();
  g->setActive(true);
  // Four scares in a row keep the scared mouth; the fifth drops to idle and sets the count back to
  // 0.
  for (int i = 0; i < 4; ++i) {
    mouth.MiengSoHai();
    EXPECT_EQ(mouth.state(), "MiengSoHai");
  }
  mouth.MiengSoHai();
  EXPECT_EQ(mouth.state(), "IdleMouth");
  EXPECT_FALSE(mouth.isSoHai);
  EXPECT_EQ(mouth.NumberNSoHai, 0);
  // Teasing twice, then idle.
  mouth.MiengTreu();
  mouth.MiengTreu();
  EXPECT_EQ(mouth.state(), "MiengTreu");
  mouth.MiengTreu();
  EXPECT_EQ(mouth.state(), "IdleMouth");
  // 4.2 is still above zero, yet the moods below must show the knocked-out mouth, so the limit is
  // not simply empty health.
  hp.HPCurrent = 4.2f;
  for (void (AniMouth::*op)() : {&AniMouth::MiengAn, &AniMouth::MiengNgu, &AniMouth::MiengCuoi, &AniMouth::MiengTreu,
                                 &AniMouth::ActionMoveNormals}) {
    mouth.IdleMouth();
    (mouth.*op)();
    EXPECT_EQ(mouth.state(), "IdleDie");
  }
}

}  // namespace
}  // namespace bk
