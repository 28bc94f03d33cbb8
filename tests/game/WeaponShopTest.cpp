/*
 * Drives the weapon shop through a small scene built in code: services, game controller, canvas
 * with HUD, shop and ad pop-up. Tests press real buttons, step frames so that slides and counters
 * advance, then compare the stored coins and ownership, the eight category values in MainGame, the
 * HUD flags and the ad calls recorded by API. Stored state lives in a scoped store, while the Ulit
 * lists are static and are reset around each test. The last test builds a shop from a deliberately
 * broken asset.
 */
#include "game/ui/WeaponShop.hpp"
#include "game/weapons/WeaponTable.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/MainGame.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/ClickWeapon.hpp"
#include "game/ui/PopUpWeapon.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

// These are shop ids, the index into the shop's buttons, and not the values written on selection:
// the triple has id 1 but writes 5 into category 1, and the gatling has id 4 and writes 4.
constexpr int kGrenade = 11, kGatling = 4, kRocket = 12, kPistol = 0, kTriple = 1;

class WeaponShopTest : public ::testing::Test {
 protected:
  // Each object is created inactive, given its components and only then activated, so activation
  // code meets a complete object. The services and the game controller come up before the canvas
  // that uses them.
  void SetUp() override {
    Ulit::resetForTests();
    Scene& s = rt.activeScene();
    GameObject* services = s.createObject("Services", nullptr, false);
    api = &services->addComponent<API>();
    services->setActive(true);
    GameObject* controllers = s.createObject("Controllers", nullptr, false);
    game = &controllers->addComponent<MainGame>();
    controllers->setActive(true);
    Canvas& canvas = Canvas::create(s, "Canvas");
    canvas.gameObject().setActive(false);
    RectTransform& root = *canvas.gameObject().getComponent<RectTransform>();
    ui = &canvas.gameObject().addComponent<MainUi>();
    RectTransform& coins = RectTransform::create("TextGold", root.transform());
    coinText = &coins.gameObject().addComponent<Text>();
    ui->textGold = coinText;
    shop = &canvas.gameObject().addComponent<WeaponShop>();
    shop->build(ui->build(root));
    popup = &PopUpWeapon::Build(root);
    // The pop-up is built after the shop, so the buttons receive their links to it here, while the
    // canvas is still off.
    for (const auto& b : shop->buttons()) {
      b->PopUpWea = popup->trans.get();
      b->ObjXam = popup->ObjXam.get();
    }
    canvas.gameObject().setActive(true);
    // One frame lets the activated components do their first-frame work before a test looks at
    // them.
    rt.frame(1.f / 60);
  }
  void TearDown() override { Ulit::resetForTests(); }
  void run(float seconds) {
    // The small tolerance keeps accumulated float error from adding a frame: run(0.5f) steps
    // exactly 30 frames.
    for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60) rt.frame(1.f / 60);
  }
  ClickWeapon& weapon(int id) { return *shop->buttons().at(id); }
  void press(Button* b) {
    // A failed assertion here leaves only this helper; the test is marked as failed but goes on.
    ASSERT_TRUE(b);
    b->performClick();
  }
  void pressWeapon(int id) { press(weapon(id).gameObject().getComponent<Button>()); }
  void openShop() {
    press(ui->btn_Shop.get());
    // Half a second is enough for the slide to finish; the state must read open before a test
    // presses a weapon.
    run(0.5f);
    ASSERT_STREQ(ui->shopState(), "open");
  }
  // Categories count from 1 while the array filled by typeValues starts at 0.
  int values(int category) {
    int v[8];
    game->typeValues(v);
    return v[category - 1];
  }

  test::ScopedStore store;
  Runtime rt;
  API* api = nullptr;
  MainGame* game = nullptr;
  MainUi* ui = nullptr;
  Text* coinText = nullptr;
  WeaponShop* shop = nullptr;
  PopUpWeapon* popup = nullptr;
};

TEST_F(WeaponShopTest, OneGridOfEveryWeaponNumberedByIdWithStartersAndRewardsOnTheSkippedIds) {
  // The 34 weapons of the first shop, then the five gadgets and the spring blade of the Other
  // category.
  ASSERT_EQ(shop->buttons().size(), 40u);
  ASSERT_EQ(shop->grid()->ListIdType.size(), 40u);
  // Ids in the first shop that are not for sale at a price: either locked or costing nothing. The
  // loop requires this set to match exactly, in both directions.
  const std::set<int> skipped = {0, 1, 2, 16, 21, 25, 30, 31, 32};
  std::set<std::string> names;
  std::set<std::pair<int, int>> identities;
  for (int id = 0; id < 34; ++id) {
    SCOPED_TRACE(id);
    ClickWeapon& w = weapon(id);
    EXPECT_EQ(w.idTypeWeapon, id);
    EXPECT_EQ(shop->grid()->ListIdType[id].get(), &w);
    EXPECT_EQ(w.categoryId(), 0);
    names.insert(w.gameObject().name());
    // A weapon is described by eight category fields of which exactly one is non-zero; family()
    // gives the 1-based position of that field.
    int v[8] = {int(w.Type_One),  int(w.Type_Two), int(w.Type_Three), int(w.Type_Four),
                int(w.Type_Five), int(w.Type_Six), int(w.Type_Seven), int(w.Type_Eight)};
    int nonZero = 0;
    for (int x : v) nonZero += x != 0;
    EXPECT_EQ(nonZero, 1);
    // Category and value together identify a weapon, so 34 distinct pairs prove that no two
    // buttons select the same one.
    identities.insert({w.family(), v[w.family() - 1]});
    EXPECT_NE(w.family(), 6);
    bool starterOrReward = w.isLook || w.MoneyValue <= 0;
    EXPECT_EQ(starterOrReward, skipped.count(id) == 1);
  }
  EXPECT_EQ(names.size(), 34u);
  EXPECT_EQ(identities.size(), 34u);
  // The Other category's weapons take the ids after them (no stored id moves) and are never
  // lucky-spin prizes: the gadgets, then the spring blade.
  const nlohmann::json& list = (*Resources::json("scene/weapon_shop.json"))["weapons"];
  for (int id = 34; id < 40; ++id) {
    SCOPED_TRACE(id);
    ClickWeapon& w = weapon(id);
    EXPECT_EQ(w.family(), 6);
    // The sixth category's values run from 1 for id 34 to 6 for id 39.
    EXPECT_EQ(static_cast<int>(w.Type_Six), id - 33);
    EXPECT_GT(w.MoneyValue, 0);
    EXPECT_FALSE(w.isLook);
    // The lookup defaults to true, so the entry has to say false explicitly; leaving the key out
    // fails.
    EXPECT_EQ(list[id].value("spin", true), false);
  }
  EXPECT_EQ(weapon(kPistol).MoneyValue, 0);
  // A new player starts with 100 coins, so the grenade has to be within reach of the first
  // purchase.
  EXPECT_LE(weapon(kGrenade).MoneyValue, 100);

  // Every weapon of the table has its picture on disk, and its button is the one the shop's values
  // give it (stored ownership is keyed by that number).
  const nlohmann::json* shop_ = Resources::json("scene/weapon_shop.json");
  ASSERT_TRUE(shop_);
  const auto& entries = (*shop_)["weapons"];
  int sold = 0;
  for (const WeaponRow& row : WeaponTable::All()) {
    // Rows without a name are not sold and have no shop entry to compare.
    if (!row.name) continue;
    ++sold;
    std::string icon = row.icon ? row.icon : "";
    EXPECT_TRUE(std::filesystem::exists(Resources::root() + "/sprites/ui/icons/icon_" + icon + ".svg")) << icon;
    ASSERT_GE(row.shopId, 0) << row.name;
    ASSERT_LT(row.shopId, static_cast<int>(entries.size())) << row.name;
    // A key absent from the asset reads as 0 and so fails against any row with a non-zero category
    // or value.
    EXPECT_EQ(entries[row.shopId].value("category", 0), row.category) << row.name;
    EXPECT_EQ(entries[row.shopId].value("value", 0), row.value) << row.name;
  }
  // Equal counts close the check from the other side: the asset may not hold more entries than the
  // table has named weapons.
  EXPECT_EQ(sold, static_cast<int>(entries.size()));
}

TEST_F(WeaponShopTest, NewPlayerBuysTheGrenadeAndChoosingItClosesTheShopAndWritesTheCategoryValues) {
  ASSERT_EQ(SaveData::GetCoindGold(), 100);
  openShop();
  EXPECT_TRUE(ui->IsClick);
  EXPECT_EQ(api->calls().ShowMRecAds, 1);
  EXPECT_EQ(weapon(kGrenade).textPrice->text(), "50");
  EXPECT_STREQ(weapon(kGrenade).state(), "sale");

  pressWeapon(kGrenade);
  // The price leaves the store at once; the counter only runs down to it.
  EXPECT_EQ(SaveData::GetCoindGold(), 50);
  EXPECT_EQ(SaveData::GetTypeWeapon(kGrenade, 0), 1);
  EXPECT_STREQ(weapon(kGrenade).state(), "owned");
  // A paid purchase that also selects the weapon shows one interstitial, unlike the first free
  // weapon or an ad unlock.
  EXPECT_EQ(api->calls().ShowFull, 1);
  EXPECT_EQ(values(3), 1);
  // Selecting writes one category and zeroes the other seven, so two weapons are never active
  // together.
  for (int c : {1, 2, 4, 5, 6, 7, 8}) EXPECT_EQ(values(c), 0);
  EXPECT_FALSE(ui->IsClick);
  EXPECT_FALSE(ui->btn_Close->gameObject().activeSelf());
  EXPECT_TRUE(ui->btn_Shop->gameObject().activeSelf());
  EXPECT_EQ(api->calls().HideMRecAds, 1);
  rt.frame(1.f / 60);
  // After a single frame the text must still be above the final 50, which shows that the display
  // trails the stored balance.
  EXPECT_GT(std::stoi(coinText->text()), 50);  // still counting down
  run(1);
  EXPECT_EQ(coinText->text(), "50");
  EXPECT_STREQ(ui->shopState(), "closed");

  // Owned now: a second press selects without paying again.
  game->SelectWeapon(1, 1);
  openShop();
  pressWeapon(kGrenade);
  EXPECT_EQ(SaveData::GetCoindGold(), 50);
  // Category 1 was selected just before, so reading 1 here proves that the press selected the
  // grenade again.
  EXPECT_EQ(values(3), 1);
}

TEST_F(WeaponShopTest, TooFewCoinsTakeNothingAndAskTheAdUnlock) {
  SaveData::SetCoindGold(30);
  openShop();
  pressWeapon(kGatling);
  EXPECT_EQ(SaveData::GetCoindGold(), 30);
  EXPECT_EQ(SaveData::GetTypeWeapon(kGatling, 0), 0);
  EXPECT_TRUE(popup->open());
  EXPECT_TRUE(popup->TypeWeapon);
  EXPECT_EQ(popup->id_child, kGatling);
  EXPECT_EQ(popup->id_Parent, 0);
  EXPECT_EQ(popup->numberAdbMax, weapon(kGatling).numberAdsMax);
  // No ad has been watched yet, so the progress text starts at 0 out of the weapon's own target.
  EXPECT_EQ(popup->textMission->text(), "0/" + std::to_string(weapon(kGatling).numberAdsMax));
  EXPECT_TRUE(popup->ObjXam->activeSelf());
  run(1.1f);
  EXPECT_FLOAT_EQ(popup->trans->anchoredPosition().y, 0);  // slid in
  EXPECT_EQ(values(1), 0);
  EXPECT_TRUE(ui->IsClick);  // the shop stays open
  EXPECT_EQ(api->calls().ShowFull, 0);

  // Enough ads watched: the next ad-target call unlocks it; a weapon without an ad target never.
  SaveData::SetNumberAdsWeapon(kGatling, 0, weapon(kGatling).numberAdsMax);
  SaveData::SetNumberAdsWeapon(9, 0, 99);
  // A target of 0 means that ads cannot unlock the weapon. With 99 ads stored, a plain comparison
  // of watched against target would wrongly succeed.
  ASSERT_EQ(weapon(9).numberAdsMax, 0);
  // Stands in for the pop-up's notification after an ad; each button compares its stored count
  // with its target.
  Ulit::ListActiveAdsnum.fire();
  EXPECT_EQ(SaveData::GetTypeWeapon(kGatling, 0), 1);
  EXPECT_EQ(SaveData::GetTypeWeapon(9, 0), 0);
  // Nor can the use list choose it while it is not owned.
  int before[8], after[8];
  game->typeValues(before);
  Ulit::ListUserWeapons.fire(9, 0);
  game->typeValues(after);
  // All eight values are compared, since a refused selection must not even clear the current
  // weapon.
  EXPECT_TRUE(std::equal(before, before + 8, after));
  // The pop-up then hands it over: only the matching button acts, without an interstitial.
  Ulit::ListUserWeapons.fire(kGatling, 0);
  // The gatling was unlocked by ads, not bought, and is now the selected weapon of category 1.
  EXPECT_EQ(values(1), 4);
  for (int c : {2, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(values(c), 0);
  EXPECT_FALSE(ui->IsClick);
  EXPECT_EQ(api->calls().ShowFull, 0);

  // A locked weapon is never bought, whatever the balance.
  SaveData::SetCoindGold(5000);
  pressWeapon(16);
  EXPECT_EQ(SaveData::GetCoindGold(), 5000);
  EXPECT_EQ(SaveData::GetTypeWeapon(16, 0), 0);
  // A locked cell also hides its name.
  EXPECT_EQ(weapon(16).textName->text(), "???");
}

TEST_F(WeaponShopTest, CoinsEarnedDuringTheCountDownAndOverlappingPurchasesAllCount) {
  SaveData::SetCoindGold(500);
  openShop();
  // With this link gone a purchase no longer selects the weapon, so the shop stays open for the
  // second press.
  weapon(kRocket).ObjChildWeapon.reset();  // buy without choosing, to press twice in a row
  weapon(kGrenade).ObjChildWeapon.reset();
  pressWeapon(kRocket);
  rt.frame(1.f / 60);
  pressWeapon(kGrenade);
  SaveData::SetCoindGold(SaveData::GetCoindGold() + 7);  // a coin drop lands meanwhile
  run(2);
  // 500 - 150 - 50 + 7 leaves 307. A count-down that wrote its displayed number back to the store
  // would lose the second price or the 7 coins.
  EXPECT_EQ(SaveData::GetCoindGold(), 500 - 150 - 50 + 7);
  EXPECT_EQ(coinText->text(), std::to_string(500 - 150 - 50 + 7));
}

TEST_F(WeaponShopTest, FirstFreeWeaponSkipsTheInterstitialTheSecondDoesNot) {
  openShop();
  pressWeapon(kPistol);
  // Taking the first free weapon also moves the stored tutorial step to 1, and that step is what
  // later selections find already done.
  EXPECT_EQ(SaveData::GetTutorialStart2_(), 1);
  EXPECT_EQ(SaveData::GetTypeWeapon(kPistol, 0), 1);
  EXPECT_EQ(api->calls().ShowFull, 0);
  EXPECT_EQ(values(1), 1);
  EXPECT_EQ(SaveData::GetCoindGold(), 100);
  // The shop has to finish sliding shut before it can be opened again.
  run(0.5f);
  openShop();
  pressWeapon(kTriple);
  EXPECT_EQ(api->calls().ShowFull, 1);
  // The triple is free as well, but the tutorial step is already 1, so the interstitial is shown
  // this time.
  EXPECT_EQ(values(1), 5);
  EXPECT_EQ(SaveData::GetTutorialStart2_(), 1);
}

TEST_F(WeaponShopTest, ChoosingAWeaponClearsTheDetonatorTheChargesTheOtherRobotAndTheStarryBackground) {
  Scene& s = rt.activeScene();
  auto object = [&s](const char* name, const char* tag = nullptr) {
    GameObject* g = s.createObject(name);
    if (tag) g->setTag(tag);
    return g;
  };
  constexpr int kTnt = 13, kAttackRobot = 27, kSpeakerRobot = 28;
  GameObject* detonator = object("Detonator");
  GameObject* charge = object("Charge");
  charge->setTemplateName("ObjTNT");
  GameObject* prop = object("Prop");
  game->ObjClicKTNT = detonator;
  // The charge and the prop share one list; only the object with the ObjTNT template name may be
  // switched off.
  game->SpwamType_Two = {Ref<GameObject>(charge), Ref<GameObject>(prop)};
  weapon(kTnt).ClearTNT();  // TNT keeps its detonator
  EXPECT_TRUE(detonator->activeSelf());
  weapon(kGrenade).ClearTNT();
  EXPECT_FALSE(detonator->activeSelf());
  EXPECT_FALSE(game->ObjClicKTNT);
  EXPECT_FALSE(charge->activeSelf());
  EXPECT_TRUE(prop->activeSelf());
  // The charge is deactivated but its entry stays, so the list keeps its length.
  EXPECT_EQ(game->SpwamType_Two.size(), 2u);

  // The tag tells which robot is standing in the scene, so the weapon that owns it can keep it and
  // another one removes it.
  GameObject* robot = object("Robot", "Robot_Attack");
  game->objWeaponTwo = robot;
  weapon(kAttackRobot).ClearWPTWO();
  EXPECT_TRUE(robot->activeSelf());
  EXPECT_EQ(game->objWeaponTwo.get(), robot);
  weapon(kSpeakerRobot).ClearWPTWO();
  EXPECT_FALSE(robot->activeSelf());
  // The reference is dropped along with hiding the robot, so later code does not take it for a
  // live second weapon.
  EXPECT_FALSE(game->objWeaponTwo);

  GameObject* stars = object("Stars");
  ui->BGNgoiSao = stars;
  weapon(kSpeakerRobot).CreateBGBongToi();  // wants the stars: they stay
  EXPECT_EQ(ui->BGNgoiSao.get(), stars);
  weapon(kGrenade).CreateBGBongToi();
  EXPECT_FALSE(stars->activeSelf());
  EXPECT_FALSE(ui->BGNgoiSao);
}

TEST_F(WeaponShopTest, HudButtonsRespectTheBlockingFlagsAndTheShopSlide) {
  // Either flag alone must block both buttons, so each is raised through a member pointer and
  // lowered again before the next one.
  for (bool MainUi::*flag : {&MainUi::IsBoomHatNhan, &MainUi::IsSaoRoi}) {
    ui->*flag = true;
    press(ui->btn_Shop.get());
    press(ui->btn_Weapon.get());
    run(0.5f);
    EXPECT_STREQ(ui->shopState(), "closed");
    EXPECT_FALSE(ui->ObjWeapon->activeSelf());
    EXPECT_FALSE(ui->IsClick);
    ui->*flag = false;
  }
  // The check-in press is counted even when blocked (counters are kept once analytics is ready).
  api->OnDependencyStatus(API::DependencyStatus::Available);
  ui->IsBoomHatNhan = true;
  press(ui->btn_DiemDanh.get());
  ui->IsBoomHatNhan = false;
  EXPECT_EQ(api->GetButtonKhac("ButtonDiemDanh"), 1);
  EXPECT_FALSE(ui->PopUpDiemDanh->activeSelf());

  openShop();
  EXPECT_TRUE(ui->btn_Close->gameObject().activeSelf());
  EXPECT_FALSE(ui->btn_Shop_Gia->activeSelf());
  // The count taken here is the baseline: a press on the hidden button must not ask for another
  // banner.
  int mrec = api->calls().ShowMRecAds;
  press(ui->btn_Shop.get());  // hidden while open; a press does nothing
  EXPECT_EQ(api->calls().ShowMRecAds, mrec);

  // A knock-out before any finished round slides the shop up but keeps its button hidden and the flag.
  ui->CloseMainUiWin();
  // No round has been finished in this store, so the button stays away until the rate is 1 and the
  // win list fires below.
  EXPECT_FALSE(ui->btn_Shop->gameObject().activeSelf());
  EXPECT_TRUE(ui->IsClick);
  run(0.5f);
  EXPECT_STREQ(ui->shopState(), "closed");
  SaveData::SetRate(1);
  Ulit::listPanelWins.fire();
  EXPECT_TRUE(ui->btn_Shop->gameObject().activeSelf());

  openShop();
  press(ui->btn_Close_Two.get());
  EXPECT_FALSE(ui->btn_Close->gameObject().activeSelf());  // at once, before the slide ends
  EXPECT_TRUE(ui->btn_Shop->gameObject().activeSelf());
  EXPECT_FALSE(ui->IsClick);
}

TEST_F(WeaponShopTest, BadgeShowsOnlyForACompletedUnclaimedAchievement) {
  struct Case {
    void (*set)(int);
    int value;
    bool shown;
  };
  // The values sit on and around the goals. The third counter lights the badge at 50 but not at
  // 60, so being past a goal is not enough; the eighth stays dark at 499 and lights at 500.
  const Case cases[] = {{SaveData::SetTypeAchievment_One, 1, true},     {SaveData::SetTypeAchievment_Three, 50, true},
                        {SaveData::SetTypeAchievment_Three, 60, false}, {SaveData::SetTypeAchievment_Four, 100, true},
                        {SaveData::SetTypeAchievment_Seven, 10, true},  {SaveData::SetTypeAchievment_Eghit, 499, false},
                        {SaveData::SetTypeAchievment_Eghit, 500, true}};
  ui->LoadUpdate();
  EXPECT_FALSE(ui->ObjTich->activeSelf());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    c.set(c.value);
    ui->LoadUpdate();
    EXPECT_EQ(ui->ObjTich->activeSelf(), c.shown);
    // Back to 0, so the next case is judged on its own counter alone.
    c.set(0);
  }
  // The second achievement is a set of separate flags. The badge is checked before each one is
  // set, so it must remain dark with all but the last in place.
  for (int i = 0; i < SaveData::kAchievmentTwoGoals; ++i) {
    ui->LoadUpdate();
    EXPECT_FALSE(ui->ObjTich->activeSelf());
    SaveData::SetTypeAchievment_Two(i, 1);
  }
  ui->LoadUpdate();
  EXPECT_TRUE(ui->ObjTich->activeSelf());
}

TEST_F(WeaponShopTest, TestTogglesAreHiddenOutsideTestBuildsAndFlipTheirGroups) {
  EXPECT_FALSE(ui->btnGound->gameObject().activeSelf());
  api->testGame = true;
  // The buttons' visibility was settled while the flag was off, so it has to be applied again
  // after the change.
  ui->TestGames();
  ASSERT_TRUE(ui->btnGound->gameObject().activeSelf());
  press(ui->btnGound.get());
  EXPECT_TRUE(ui->CheckGround);
  press(ui->btnGound.get());
  EXPECT_FALSE(ui->CheckGround);
  press(ui->btnhp.get());
  // Checked after a single press, which must leave this switch off, whereas the ground switch
  // above is on after one press and off after two.
  EXPECT_FALSE(ui->CheckHP);
}

TEST_F(WeaponShopTest, ChoosingAWeaponPlaysTheLineOfItsCategoryWhateverItsSoundKind) {
  // The six categories' lines, each its own clip, and the character's other lines.
  AudioDevice device;
  AudioDevice::Config cfg;
  // Headless mode lets the test run without sound hardware.
  cfg.headless = true;
  device.open(cfg);
  // The folder does not exist, so the library holds just the synthetic clips added below.
  ClipLibrary lib(::testing::TempDir() + "/no_sounds_here");
  for (const char* line : {"weapon0", "weapon1", "weapon2", "weapon3", "weapon4", "weapon5", "hurt", "laugh", "boom",
                           "star", "bullet", "swing", "blade"})
    for (int i = 0; i < 2; ++i) {
      // Two variants per line, such as weapon0_0 and weapon0_1; the check below accepts either.
      std::string name = std::string(line) + "_" + std::to_string(i);
      lib.add(std::make_unique<AudioClip>(name, 1, std::vector<float>(2205, 0.25f)));
    }
  // The sound manager keeps a pointer to this local library, so it is set back to null at the end,
  // before the library goes out of scope.
  SoundManager::useLibrary(&lib);
  GameObject* sound = rt.activeScene().createObject("Sound");
  SoundManager& sm = sound->addComponent<SoundManager>();
  sm.Setup();
  // With the tutorial step already taken, the free pistol follows the same path as the rocket.
  SaveData::SetTutorialStart2_(1);
  for (int id : {kRocket, kPistol}) {
    SCOPED_TRACE(id);
    SaveData::SetTypeWeapon(id, 0, 1);
    openShop();
    ClickWeapon& w = weapon(id);
    ASSERT_EQ(w.categoryId(), 0);
    // Marks the weapon as bought and runs the selection step directly, without going through the
    // button.
    w.CheckBuy = true;
    w.ShowFullWP();
    run(1.f);  // the shop slides shut, then the line
    bool heard = false;
    // Looks back over at most 16 recorded plays and never asks for more than were made.
    for (int i = 0; i < std::min(sm.playCount(), 16); ++i) {
      const SoundManager::Play& p = sm.lastPlay(i);
      if (std::string(p.op) != "ActionType_Weapons") continue;
      heard = true;
      // Finding the prefix at position 0 is a starts-with test, so a clip of another category or
      // of the character's other lines fails.
      EXPECT_EQ(p.clip.rfind("weapon0_", 0), 0u) << p.clip << " (sound kind " << static_cast<int>(w.typeAudio) << ")";
    }
    EXPECT_TRUE(heard);
    run(1.f);  // the voice channel is free again
  }
  SoundManager::useLibrary(nullptr);
  device.close();
}

// Entry index = stored id: a bad entry is named and keeps its place as a locked cell, so every
// later weapon keeps the purchases stored under its id.
TEST(WeaponShopAssetTest, BadEntriesAreNamedAndKeepTheirPlace) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("bk_shop_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scene");
  std::ofstream(dir / "scene" / "weapon_shop.json")
      << R"({"weapons": [{"category": 3, "value": 1, "price": "free"}, "junk", {"category": 9, "value": 1},
                         {"category": 1, "value": 6, "price": 10, "black": 1, "audio": -7},
                         {"category": "guns", "value": 2, "price": 99999999999}]})";
  std::string root = Resources::root();
  Resources::setRoot(dir.string());
  // A shop asset loaded earlier could still be cached and would hide the one written here. The
  // cache is cleared again after the root is restored, so the broken asset does not reach later
  // tests.
  Resources::clearCache();
  test::ScopedStore store;
  // Written under its raw key and before the shop is built, so the test also pins the key format
  // that existing saves depend on.
  store.setFloat("TypeWeapon03", 1);  // the weapon of entry 3 was bought in an earlier run
  Runtime rt;
  Canvas& canvas = Canvas::create(rt.activeScene(), "Canvas");
  canvas.gameObject().setActive(false);
  auto& shop = canvas.gameObject().addComponent<WeaponShop>();
  // Only the build is captured, since that is where the asset is parsed and its problems are
  // reported.
  testing::internal::CaptureStderr();
  shop.build(*canvas.gameObject().getComponent<RectTransform>());
  std::string err = testing::internal::GetCapturedStderr();
  canvas.gameObject().setActive(true);
  rt.frame(1.f / 60);
  Resources::setRoot(root);
  Resources::clearCache();
  fs::remove_all(dir);

  // Each message names the asset, the entry and, where one field is at fault, that field. A wrong
  // field falls back on its own and the rest of the entry is kept; the last price does not fit a
  // 32-bit int.
  for (const char* said : {"weapons[0].price: expected a whole number; using 0", "weapons[1]: expected an object",
                           "weapons[2] has category 9", "weapons[3].black: expected true or false; using false",
                           "weapons[4].category: expected a whole number", "weapons[4].price: out of range"})
    EXPECT_NE(err.find(std::string("scene/weapon_shop.json: ") + said), std::string::npos) << said << "\n" << err;
  ASSERT_EQ(shop.buttons().size(), 5u);
  // Five entries give five buttons with ids 0 to 4, so the string at index 1 has not shifted the
  // ones after it.
  for (int id = 0; id < 5; ++id) {
    EXPECT_EQ(shop.buttons()[id]->idTypeWeapon, id);
    EXPECT_EQ(shop.buttons()[id]->gameObject().name(), "BtnWeapon_" + std::to_string(id));
  }
  EXPECT_EQ(shop.buttons()[0]->MoneyValue, 0);
  // An entry that is not an object has no category value at all, which family() reports as 0.
  EXPECT_EQ(shop.buttons()[1]->family(), 0);
  EXPECT_STREQ(shop.buttons()[1]->state(), "locked");
  // Category 9 lies outside the eight known ones, so the cell stays in the grid but cannot be
  // pressed.
  EXPECT_FALSE(shop.buttons()[2]->gameObject().getComponent<Button>()->interactable);
  EXPECT_STREQ(shop.buttons()[3]->state(), "owned") << "the purchase stays with its weapon";
  EXPECT_EQ(shop.buttons()[3]->wpName, "Weapon 3");  // a value with no weapon in the table: a fallback name
  // The asset's audio value of -7 is not kept; the button ends up with sound kind 5.
  EXPECT_EQ(static_cast<int>(shop.buttons()[3]->typeAudio), 5);
}

}  // namespace
}  // namespace bk
