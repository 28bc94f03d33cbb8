#include "game/hud/MainUi.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/hud/WorldGroupAlpha.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/services/API.hpp"
#include "support/GameScene.hpp"

namespace bk {
namespace {

class MainUiTest : public test::GameScene {
 protected:
  // The drawn alpha of every sprite under `name`.
  std::vector<float> alphas(const char* name) {
    std::vector<float> out;
    collect(find(name)->transform(), out);
    return out;
  }
  void collect(Transform& t, std::vector<float>& out) {
    if (auto* sr = t.gameObject().getComponent<SpriteRenderer>()) out.push_back(sr->color.a);
    for (Transform* c : t.children()) collect(*c, out);
  }
  void testBuild() {
    GameObject* services = rt.activeScene().createObject("Services", nullptr, false);
    services->addComponent<API>().testGame = true;
    services->setActive(true);
    ui = MainUi::Ins;
    ui->TestGames();
  }
  MainUi* ui = nullptr;
};

TEST_F(MainUiTest, TheTestTogglesFadeTheBackdropTheFloorWithItsMarksAndTheHealthBar) {
  testBuild();
  ASSERT_TRUE(ui->btnGound->gameObject().activeSelf());
  ASSERT_TRUE(ui->CVGround_One && ui->CVGround_Two && ui->CVGround_Hp);
  EXPECT_EQ(&ui->CVGround_One->gameObject(), find("Layers"));
  EXPECT_EQ(&ui->CVGround_Two->gameObject(), find("Ground"));
  EXPECT_EQ(&ui->CVGround_Hp->gameObject(), find("HpBar"));
  ASSERT_TRUE(CreateEffect::Ins);
  GameObject* mark = CreateEffect::Ins->CFFBulletGround(3, -8.4f, 0, 0);
  ASSERT_NE(mark, nullptr);
  mark->transform().setParent(&find("Ground")->transform());
  const float markAlpha = mark->getComponent<SpriteRenderer>()->color.a;
  ASSERT_GT(markAlpha, 0.f);
  ASSERT_FALSE(alphas("Layers").empty());

  // The ground layers start shown: the first press hides them, backdrop and marks alike.
  EXPECT_TRUE(ui->CheckGround);
  ui->btnGound->performClick();
  frame();
  EXPECT_FALSE(ui->CheckGround);
  EXPECT_EQ(ui->CVGround_One->alpha, 0.f);
  for (float a : alphas("Layers")) EXPECT_EQ(a, 0.f);
  for (float a : alphas("Ground")) EXPECT_EQ(a, 0.f);
  // A mark made while they are hidden is hidden too.
  GameObject* later = CreateEffect::Ins->CFFBulletGround(-3, -8.4f, 0, 0);
  later->transform().setParent(&find("Ground")->transform());
  frame();
  EXPECT_EQ(later->getComponent<SpriteRenderer>()->color.a, 0.f);
  // Shown again, every sprite has its own alpha back.
  ui->btnGound->performClick();
  frame();
  EXPECT_TRUE(ui->CheckGround);
  for (float a : alphas("Layers")) EXPECT_EQ(a, 1.f);
  EXPECT_EQ(mark->getComponent<SpriteRenderer>()->color.a, markAlpha);
  EXPECT_EQ(later->getComponent<SpriteRenderer>()->color.a, markAlpha);

  // The health toggle fades the whole bar (the interface draws it at its group's alpha).
  GameObject* fill = find("Fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(CanvasGroup::chainAlpha(*fill), 1.f);
  ui->btnhp->performClick();
  EXPECT_FALSE(ui->CheckHP);
  EXPECT_EQ(CanvasGroup::chainAlpha(*fill), 0.f);
  ui->btnhp->performClick();
  EXPECT_EQ(CanvasGroup::chainAlpha(*fill), 1.f);
}

}  // namespace
}  // namespace bk
