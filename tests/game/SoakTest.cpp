// The soak: the whole game scene for a long stretch of game time, with every row of the weapon
// table placed, dragged and let go in turn (so a weapon added to the table joins by itself), the
// character grabbed and thrown, the panels opened and closed, knock-outs and their claims, in an
// order a seeded random source picks. Run under the address and undefined-behaviour sanitizers
// (the debug preset), it also shows that nothing leaks per round: after a first round that fills
// the pools, the live heap and the pooled instances stay flat and the scene's objects bounded.
// BONKADOO_SOAK_ROUNDS sets the rounds (3 in the tests; scripts/soak.sh runs many more).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count of live heap bytes (its allocator replaces malloc's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define BK_SOAK_ASAN 1
#endif
#ifndef BK_SOAK_ASAN
#include <malloc.h>
#endif

#include "engine/core/Camera.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Random.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/play/MainGame.hpp"
#include "game/state/SaveData.hpp"
#include "game/weapons/WeaponTable.hpp"
#include "support/GameSceneRun.hpp"

namespace bk {
namespace {

// Bytes the program holds on the heap now.
long long liveHeap() {
#ifdef BK_SOAK_ASAN
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<long long>(mallinfo2().uordblks);
#endif
}

int rounds() {
  const char* v = std::getenv("BONKADOO_SOAK_ROUNDS");
  const int n = v ? std::atoi(v) : 3;
  return n < 2 ? 2 : n;
}

// What one round left behind.
struct Tally {
  long long heap = 0;
  int instances = 0, active = 0, objects = 0, peakActive = 0, peakObjects = 0;
  int weapons = 0, placed = 0;  // presses of the table's rows, and those that put something in play
  double gameSeconds = 0;
};

class SoakTest : public test::GameSceneRun {
 protected:
  // The pointer at a world position, as the finger (or a script) puts it there.
  void pointer(bool down, Vec2 at) {
    Camera* cam = Camera::main();
    Input::feedPointer(down, cam ? cam->worldToScreen({at.x, at.y, 0}) : at);
  }
  Vec2 somewhere() { return {Random::range(-17.f, 17.f), Random::range(-6.f, 8.f)}; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      frame();
      note();
    }
  }
  int activeNow() const {
    int active = 0;
    for (const auto& [name, n] : rt->pool().activeCounts()) active += n;
    return active;
  }
  void note() {
    const int active = activeNow();
    if (active > pressedAt) placedSome = true;
    tally.peakActive = std::max(tally.peakActive, active);
    tally.peakObjects = std::max(tally.peakObjects, static_cast<int>(rt->activeScene().objects().size()));
    gameFrames += 1;
  }
  void tryPress(const char* name) {
    if (press(name)) frames(Random::range(2, 20));
  }

  // A press of the selected weapon, held and dragged about, and let go.
  void useWeapon(const WeaponRow& row) {
    if (MainGame* mg = MainGame::Ins) mg->SelectWeapon(row.category, row.value);
    pressedAt = activeNow();
    placedSome = false;
    Vec2 at = somewhere();
    pointer(true, at);
    frames(1);
    for (int moves = Random::range(0, 5); moves > 0; --moves) {
      at = at + Vec2{Random::range(-3.f, 3.f), Random::range(-3.f, 3.f)};
      pointer(true, at);
      frames(Random::range(1, 12));
    }
    pointer(false, at);
    frames(Random::range(10, 90));
    if (row.spawn) {
      ++tally.weapons;
      if (placedSome) ++tally.placed;
      else
        std::printf("  %s: nothing new in the pool after its press (a held or replaced weapon)\n",
                    row.name ? row.name : "?");
    }
    pressedAt = 1 << 30;
  }
  // The character grabbed by a part and flung.
  void throwCharacter() {
    GameObject* part = find(Random::range(0, 2) == 0 ? "Head" : "Body");
    if (!part) return;
    Vec3 p = part->transform().position();
    Vec2 at{p.x, p.y};
    pointer(true, at);
    frames(2);
    for (int i = 0; i < 6; ++i) {
      at = at + Vec2{Random::range(-2.5f, 2.5f), Random::range(0.f, 2.5f)};
      pointer(true, at);
      frames(1);
    }
    pointer(false, at);
    frames(Random::range(20, 120));
  }
  void panels() {
    tryPress("BtnShop");
    tryPress(("BtnCategory_" + std::to_string(Random::range(1, 9))).c_str());
    tryPress("BtnCloseTwo");
    frames(40);
    tryPress("BtnProfile");
    tryPress(Random::range(0, 2) ? "BtnProfileChars" : "BtnProfileBGs");
    for (const char* close : {"BtnCloseCharacters", "BtnCloseBackgrounds", "BtnCloseProfile"}) tryPress(close);
    tryPress("BtnAchievment");
    tryPress("BtnAchievmentClose");
    tryPress("BtnClaimCoin");
    frames(60);
    for (const char* close : {"BtnGoldClaim", "BtnGoldClose"}) tryPress(close);
  }
  // Down to the knock-out, the round's end panels and a way back.
  void knockOutAndClaim() {
    if (HpBodyCTL* hp = HpBodyCTL::Ins; hp && hp->OnAccept) HpBodyCTL::takeDame(hp->HPCurrent);
    frames(180);
    for (const char* b : {"BtnKOClaimFree", "BtnKOClaim", "BtnGitBoxClaimFree", "BtnGitBoxContinue"}) tryPress(b);
    frames(40);
    tryPress(("BtnGaChaBox_" + std::to_string(Random::range(0, 3))).c_str());
    frames(200);
    for (const char* b : {"BtnGaChaClaimFree", "BtnGaChaTiepTuc", "BtnRateClose", "BtnTryClose", "BtnKOClose"})
      tryPress(b);
    frames(240);
  }

  Tally finishRound() {
    Tally t = tally;
    for (const auto& [name, n] : rt->pool().activeCounts(true)) {
      t.active += n;
      t.instances += rt->pool().instanceCount(name);
    }
    t.objects = static_cast<int>(rt->activeScene().objects().size());
    t.heap = liveHeap();
    t.gameSeconds = gameFrames * kFrame;
    tally = Tally{};
    return t;
  }

  Tally tally;
  long long gameFrames = 0;
  int pressedAt = 1 << 30;
  bool placedSome = false;
};

TEST_F(SoakTest, EveryWeaponDragsThrowsPanelsAndKnockOutsForRoundsWithFlatMemoryAndBoundedPools) {
  store.setInt("ConfirmYear", 1);
  store.setInt("Rate", 1);  // past the first round: the shop button is shown
  store.setInt("CoinGold", 100000);
  launch(true);
  const auto rows = WeaponTable::All();
  ASSERT_GT(rows.size(), 30u);
  std::vector<Tally> seen;
  const int total = rounds();
  for (int round = 0; round < total; ++round) {
    Random::seed(1000 + round);
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[Random::range(0, static_cast<int>(i))]);
    int n = 0;
    for (size_t i : order) {
      useWeapon(rows[i]);
      if (++n % 7 == 0) throwCharacter();
      if (n % 13 == 0) panels();
      if (n % 17 == 0) knockOutAndClaim();
    }
    knockOutAndClaim();
    frames(300);  // what the round placed runs its course
    seen.push_back(finishRound());
    const Tally& t = seen.back();
    std::printf(
        "soak round %d, at %.0f s of game time: %d of %d weapons placed, heap %.1f MB, pooled %d (active %d, "
        "peak %d), objects %d (peak %d)\n",
        round, t.gameSeconds, t.placed, t.weapons, t.heap / 1048576.0, t.instances, t.active, t.peakActive, t.objects,
        t.peakObjects);
    // Held weapons and ones that replace their last copy add nothing to the pool (and a row placed
    // while its earlier copies go back may show none): half the rows still must.
    EXPECT_GE(t.placed * 2, t.weapons) << "round " << round << ": presses did not reach the weapons";
    EXPECT_LT(t.peakActive, 600) << "round " << round << ": the pool grew without bound";
    EXPECT_LT(t.peakObjects, 20000) << "round " << round;
  }
  // The first round fills the pools and the caches; later rounds may not keep growing. A pool
  // grows to the most instances of a template ever live at once, so a rare new peak adds a few.
  const Tally& first = seen[1];
  const Tally& last = seen.back();
  EXPECT_LE(last.heap, first.heap + first.heap / 20 + (4 << 20)) << "the heap keeps growing";
  if (total <= 3) {
    EXPECT_LE(last.instances, first.instances + first.instances / 5 + 20) << "pooled instances keep growing";
    EXPECT_LE(last.objects, first.objects + first.objects / 5 + 50) << "scene objects keep growing";
  } else {
    // A long soak: growth slows down round after round (it converges), in the heap, the pools and
    // the scene alike.
    const Tally& mid = seen[total / 2];
    auto slows = [](long long a, long long b, long long c, long long slack) {
      return c - b <= std::max(0LL, b - a) + slack;
    };
    EXPECT_TRUE(slows(first.heap, mid.heap, last.heap, 1 << 20)) << "the heap creeps";
    EXPECT_TRUE(slows(first.instances, mid.instances, last.instances, 10)) << "pooled instances keep growing";
    EXPECT_TRUE(slows(first.objects, mid.objects, last.objects, 20)) << "scene objects keep growing";
  }
}

}  // namespace
}  // namespace bk
