#pragma once
// GameScene with the character's damage reaching its health as in play (the test still sees each
// amount), for what only a hurt character shows: a knock-out, the health a renewal looks at, a
// ragdoll that a hit wakes.
#include <string_view>

#include "game/character/HpBodyCTL.hpp"
#include "game/play/MainGame.hpp"
#include "support/GameScene.hpp"

namespace bk::test {

class LiveGameScene : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    game = MainGame::Ins;
    hp = HpBodyCTL::Ins;
    ASSERT_NE(game, nullptr);
    ASSERT_NE(hp, nullptr);
    HpBodyCTL* pool = hp;
    HpBodyCTL::takeDame.set(recorder, [this, pool](float d) {
      dealt.push_back(d);
      pool->TakeDamege(d);
    });
  }

  // Frames until `done` holds (at most `seconds`); false when it never did.
  template <class F>
  bool runUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // A template from the pool at `p`, unturned, thrown with `velocity` when one is given.
  GameObject* spawn(std::string_view templ, Vec2 p, Vec2 velocity = {}) {
    GameObject* g = rt.pool().spawn(templ, {p.x, p.y, 0}, {0, 0, 0});
    bool moving = velocity.x != 0 || velocity.y != 0;
    if (auto* rb = g ? g->getComponent<Rigidbody2D>() : nullptr; rb && moving) rb->setVelocity(velocity);
    return g;
  }

  MainGame* game = nullptr;
  HpBodyCTL* hp = nullptr;
};

}  // namespace bk::test
