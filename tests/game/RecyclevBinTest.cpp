#include "game/ui/RecyclevBin.hpp"

#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"

#include <string>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "game/character/RotationBody.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/TutorialStart.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/TryUser.hpp"
#include "support/LiveGameScene.hpp"

namespace bk {
namespace {

class RecyclevBinTest : public test::LiveGameScene {
 protected:
  void SetUp() override {
    test::LiveGameScene::SetUp();
    // The services controller comes from the loading scene in the game; here it is made by hand.
    if (!API::Instance) rt.activeScene().createObject("Services")->addComponent<API>();
    ASSERT_NE(API::Instance, nullptr);
    bin = RecyclevBin::Ins;
    ASSERT_NE(bin, nullptr);
    ASSERT_TRUE(bin->objThungRac);
    // As after the first round: the first-run layout holds the bin back until then.
    ASSERT_NE(TutorialStart::Ins, nullptr);
    TutorialStart::Ins->HienThi();
    root = bin->ParentPL.get();
    ASSERT_NE(root, nullptr);
  }
  Vec2 onBin() { return bin->objThungRac->transform().position().xy() + Vec2{0.5f, 1.2f}; }
  float lean() { return bin->objThungRac->transform().eulerAngles().z; }
  void open() {
    tap(onBin());
    run(0.3f);
  }
  // One weapon in every slot and list of the dispatcher.
  void fillEverySlot() {
    CreateFix& f = *CreateFix::Ins;
    game->ObjClicKTNT = f.CreateClickTNT();
    game->objGameOne = f.CreateGunWeaponLuc(-12, 2, 0);
    game->SpwamType_Two = {Ref<GameObject>(f.CreateWeaponTomato(-14, 6, 0)), Ref<GameObject>(f.CreateTNT(14, -7, 0))};
    game->objWeaponTwo = f.CreateRoBotAttack(15, -6, 0);
    game->objWeaponThree = f.CreateToiLet();
    game->objWeaponFour = f.CreateExCaliber();
    game->objWeaponFive = f.CreateIceCream(-15, 3, 0);
    game->objWeaponSix = f.CreateShark(-16, 0, 0);
    game->objWeaponSeven = f.CreateThanDenAmanda(-10, 5, 0);
    game->objWeaponEight = f.CreateDamMaySet(0, 9, 0);
    game->ListNgo = {Ref<GameObject>(f.CreateHatNgo(10, -7, 0)), Ref<GameObject>(f.CreateBongNgo(11, -7, 0))};
    game->ListClumberBoom = {Ref<GameObject>(f.CreateClusterBomb(-9, 8, 0))};
    game->ObjChimCanhCut = f.CreateChimCanhCut(-18, -6, 0);
    game->ObjGitBox = f.CreateGitBox(12, -6, 0);
    MainUi::Ins->BGNgoiSao = CreateEffect::Ins->CreatebgNgoiSao();
  }
  std::vector<GameObject*> everyWeapon() {
    std::vector<GameObject*> all;
    for (Ref<GameObject>* r : {&game->ObjClicKTNT, &game->objGameOne, &game->objWeaponTwo, &game->objWeaponThree,
                               &game->objWeaponFour, &game->objWeaponFive, &game->objWeaponSix, &game->objWeaponSeven,
                               &game->objWeaponEight, &game->ObjChimCanhCut, &game->ObjGitBox, &MainUi::Ins->BGNgoiSao})
      all.push_back(r->get());
    for (auto* list : {&game->SpwamType_Two, &game->ListNgo, &game->ListClumberBoom})
      for (auto& r : *list) all.push_back(r.get());
    return all;
  }

  RecyclevBin* bin = nullptr;
  GameObject* root = nullptr;
};

TEST_F(RecyclevBinTest, ATapOpensTheBinAndATapElsewhereShutsItWithoutAnAdOrTheCharacter) {
  int ads = API::Instance->calls().ShowFull;
  Vec2 torso = at("Body");
  open();
  EXPECT_FALSE(bin->CheckClick);
  EXPECT_TRUE(bin->SpamClick);
  EXPECT_NEAR(lean(), RecyclevBin::kOpenAngle, 1e-3f);
  EXPECT_TRUE(bin->Fx_Gio->activeSelf());
  EXPECT_EQ(bin->ani->currentState(), "OpenThungRac");
  tap({-10, 9});
  run(0.3f);
  EXPECT_TRUE(bin->CheckClick);
  EXPECT_FALSE(bin->SpamClick);
  EXPECT_NEAR(lean(), 0, 1e-3f);
  EXPECT_FALSE(bin->Fx_Gio->activeSelf());
  EXPECT_EQ(bin->ani->currentState(), "CloseThungRac");
  EXPECT_EQ(API::Instance->calls().ShowFull, ads);
  EXPECT_EQ(bin->renewals, 0);
  EXPECT_LT(Vec2::distance(at("Body"), torso), 0.2f);
}

TEST_F(RecyclevBinTest, ABinThatIsHiddenOrBlockedTakesNoTapButTheBurstStillBringsTheCharacterBack) {
  MainUi::Ins->IsSaoRoi = true;  // a rain sequence owns the scene
  tap(onBin());
  EXPECT_TRUE(bin->CheckClick);
  MainUi::Ins->IsSaoRoi = false;
  bin->objThungRac->setActive(false);  // the first-run layout hides the bin
  tap(onBin());
  run(0.3f);
  EXPECT_TRUE(bin->CheckClick);
  // The torso's burst: hidden, and three seconds later back, even with the bin out of sight.
  root->setActive(false);
  Ulit::actionEnChacrac.fire();
  run(2.9f);
  EXPECT_FALSE(root->activeSelf());
  ASSERT_TRUE(runUntil([&] { return bin->renewals == 1; }, 3));
  EXPECT_TRUE(root->activeSelf());
}

TEST_F(RecyclevBinTest, TheSecondTapAfterTheAdEndsATrialTakesEveryWeaponAndBringsBackAWholeFreshCharacter) {
  // A character trial runs: the player's own character 0 waits while character 2 is tried.
  SaveData::SetTryUser(TryUser::kPending);
  SaveData::SetTryUserBack(0);
  SaveData::SetNumbCharacter(2);
  fillEverySlot();
  std::vector<GameObject*> weapons = everyWeapon();
  for (GameObject* w : weapons) ASSERT_TRUE(w && w->activeInHierarchy());
  // Knock the character about first: it should come back where it started.
  find("Body")->getComponent<Rigidbody2D>()->setBodyType(BodyType::Dynamic);
  for (const char* p : {"Body", "Head", "HandLeft", "FootRight"})
    find(p)->getComponent<Rigidbody2D>()->setVelocity({9, 6});
  run(0.5f);
  int ads = API::Instance->calls().ShowFull;
  open();
  tap(onBin());
  EXPECT_EQ(API::Instance->calls().ShowFull, ads + 1);
  EXPECT_EQ(SaveData::GetTryUser(), TryUser::kDone);  // the trial is over
  EXPECT_EQ(SaveData::GetNumbCharacter(), 0);
  EXPECT_FALSE(hp->OnAccept);  // nothing hurts it on the way in
  EXPECT_TRUE(bin->renewing());
  // Every slot and list is empty and what was in them is back in the pool.
  EXPECT_FALSE(game->ObjClicKTNT || game->objGameOne || game->objWeaponTwo || game->objWeaponThree ||
               game->objWeaponFour || game->objWeaponFive || game->objWeaponSix || game->objWeaponSeven ||
               game->objWeaponEight || game->ObjChimCanhCut || game->ObjGitBox || MainUi::Ins->BGNgoiSao);
  EXPECT_TRUE(game->SpwamType_Two.empty() && game->ListNgo.empty() && game->ListClumberBoom.empty());
  for (GameObject* w : weapons) EXPECT_FALSE(w->activeInHierarchy()) << w->name();
  // In: the character is gone, the bin straightens and shuts.
  run(0.25f);
  EXPECT_FALSE(root->activeSelf());
  run(0.2f);
  EXPECT_NEAR(lean(), 0, 1e-3f);
  dealt.clear();
  float health = hp->HPCurrent;
  hp->TakeDamege(5);
  EXPECT_FLOAT_EQ(hp->HPCurrent, health);
  ASSERT_TRUE(runUntil([&] { return !bin->renewing(); }, 3));
  // Out: whole, at rest where it started, the torso held there, and damage taken again.
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(bin->renewals, 1);
  EXPECT_FALSE(bin->SpamClick);
  EXPECT_TRUE(bin->CheckClick);
  EXPECT_TRUE(hp->OnAccept);
  for (size_t i = 0; i < bin->ChildPL.size(); ++i) {
    GameObject* p = bin->ChildPL[i].get();
    SCOPED_TRACE(p->name());
    EXPECT_TRUE(p->activeInHierarchy());
    EXPECT_LT(Vec2::distance(p->transform().position().xy(), bin->vector3Pos[i].xy()), 0.5f);
    EXPECT_NEAR(p->transform().localScale().x, 1, 1e-4f);
  }
  auto* torso = bin->rigiBody2D.get();
  EXPECT_EQ(torso->constraints(), RigidbodyConstraints::FreezeAll);
  EXPECT_LT(Vec2::distance(torso->position(), bin->vector3Pos[0].xy()), 1e-3f);
  EXPECT_TRUE(RotationBody::Ins->spingRotate->enabled());
  // And a weapon can be placed again.
  game->SelectWeapon(5, 2);
  tap(at("Body") + Vec2{-9, 4});
  EXPECT_EQ(game->SpwamType_Two.size(), 1u);
}

TEST_F(RecyclevBinTest, TheSausageEndingRenewsOnlyACharacterThatIsStillStanding) {
  struct Case {
    float health;
    bool renewed;
  };
  for (Case c : {Case{40, true}, Case{HpBodyCTL::KnockOutHp, false}}) {
    SCOPED_TRACE(c.health);
    int before = bin->renewals;
    root->setActive(false);
    hp->HPCurrent = c.health;
    Ulit::actionEnChacrac.fire();
    run(5);
    EXPECT_EQ(bin->renewals - before, c.renewed ? 1 : 0);
    EXPECT_EQ(root->activeSelf(), c.renewed);
    root->setActive(true);
    hp->HPCurrent = HpBodyCTL::FullHp;
  }
  // A second request while the character is on its way back is the same renewal.
  root->setActive(false);
  int before = bin->renewals;
  bin->ActionPlayer(0.1f);
  bin->ActionPlayer(0.1f);
  run(2.5f);
  EXPECT_EQ(bin->renewals - before, 1);
}

}  // namespace
}  // namespace bk
