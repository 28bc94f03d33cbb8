#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/feedback/FlashGovernor.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "support/FlashCounter.hpp"
#include "support/GameScene.hpp"

namespace bk {
namespace {

using test::FlashCounter;

// The brightest effects drawn frame by frame at a small phone-shaped size and measured as the
// photosensitivity guidelines measure them.
struct Measure {
  FlashCounter screen, field;
};

class FlashGovernorTest : public test::GameScene {
 protected:
  static constexpr int kW = 384, kH = 216;

  void SetUp() override {
    GameScene::SetUp();
    device = RenderDevice::createOffscreen(kW, kH);
    ASSERT_TRUE(device);
    pixels.resize(static_cast<std::size_t>(kW) * kH * 4);
    draw();  // the first picture makes every sprite, so no frame below pays for it
  }

  void draw() {
    renders.render(*device);
    SDL_RenderReadPixels(device->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kW * 4);
  }
  // A tenth-of-the-view-angle window (a third of the width and height, as a 10-degree field is on a
  // phone at arm's length) centred on a world point, kept on the screen.
  FlashCounter::Region fieldAround(Vec2 w) const {
    Vec2 p = device->worldToPixel(w);
    const int fw = kW / 3, fh = kH / 3;
    int x = std::clamp(static_cast<int>(p.x) - fw / 2, 0, kW - fw);
    int y = std::clamp(static_cast<int>(p.y) - fh / 2, 0, kH - fh);
    return {x, y, fw, fh};
  }
  // Frames for `seconds`, each drawn and fed to both counters; `each` runs before every frame.
  template <class F>
  void measure(Measure& m, float seconds, F each) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      each(f);
      frame();
      draw();
      m.screen.add(pixels.data(), kW, kH, kW * 4);
      m.field.add(pixels.data(), kW, kH, kW * 4);
    }
  }

  RenderSystem renders;
  std::unique_ptr<RenderDevice> device;
  std::vector<std::uint8_t> pixels;
};

void report(const char* what, const Measure& m) {
  std::printf("%s: screen %d/s (%d) red %d step %.3f peak %.3f | field %d/s (%d) red %d step %.3f peak %.3f\n", what,
              m.screen.maxFlashesPerSecond(), m.screen.flashes(), m.screen.redFlashes(), m.screen.maxMeanStep(),
              m.screen.peakMeanLuminance(), m.field.maxFlashesPerSecond(), m.field.flashes(), m.field.redFlashes(),
              m.field.maxMeanStep(), m.field.peakMeanLuminance());
}

void reduced(bool on) { FlashGovernor::Ins->SetReducedFlash(on); }

TEST_F(FlashGovernorTest, NuclearFlashIsOneSoftCappedGlowWithTheSettingOn) {
  ASSERT_NE(FlashGovernor::Ins, nullptr);
  select(3, 5);
  auto drop = [&](Measure& m) {
    measure(m, 3.5f, [&](int f) {
      if (f == 0) press({10, 0});
      if (f == 1) lift();
    });
    run(7);  // the slow motion ends and the scene is given back
  };
  Measure off, on;
  drop(off);
  reduced(true);
  drop(on);
  report("nuke off", off);
  report("nuke on", on);
  EXPECT_GT(off.screen.maxMeanStep(), 0.08f) << "without the setting the flash pops in one frame";
  EXPECT_LE(on.screen.maxFlashesPerSecond(), 3);
  EXPECT_EQ(on.screen.redFlashes(), 0);
  EXPECT_LT(on.screen.maxMeanStep(), off.screen.maxMeanStep() / 3) << "a fade, not a pop";
  EXPECT_LT(on.screen.peakRise(), off.screen.peakRise()) << "a capped peak";
  EXPECT_GT(on.screen.peakRise(), 0.03f) << "still a glow the player sees";
}

// The darkest backdrop (the star shower's night sky) gives blasts their strongest contrast; then
// a rocket every 8 frames lands at one spot, the fastest a finger taps, with a cluster bomb
// bursting beside it.
TEST_F(FlashGovernorTest, ChainOfBlastsAtNightStaysUnderThreeFlashesASecondAndNeverRed) {
  select(8, 4);
  tap({5, 5});
  run(4);
  const Vec2 spot = at("Body") + Vec2{8, 0};
  auto chain = [&](Measure& m) {
    select(3, 4);
    tap(spot + Vec2{1, 0});
    select(3, 2);
    measure(m, 3, [&](int f) {
      if (f % 8 == 0) press(spot + Vec2{0, 2});
      if (f % 8 == 1) lift();
    });
    run(3);
  };
  Measure off{{}, FlashCounter(fieldAround(spot))}, on{{}, FlashCounter(fieldAround(spot))};
  chain(off);
  reduced(true);
  chain(on);
  report("blasts off", off);
  report("blasts on", on);
  EXPECT_TRUE(off.field.maxFlashesPerSecond() > 3 || off.field.redFlashes() > 0)
      << "without the setting the chain strobes or flashes red";
  EXPECT_LE(on.field.maxFlashesPerSecond(), 3);
  EXPECT_EQ(on.field.redFlashes(), 0);
  EXPECT_LE(on.screen.maxFlashesPerSecond(), 3);
  EXPECT_EQ(on.screen.redFlashes(), 0);
  EXPECT_GT(on.field.peakRise(), 0.01f) << "the blasts still show";
  nlohmann::json snap;
  FlashGovernor::Ins->snapshot(snap);
  EXPECT_GT(snap["softened"].get<int>(), 0) << "blasts past two a second get the faint glow";
}

// Hit flashes from fast taps on the character, and the ball lightning's shock, measured over the
// character's own field: small, and under the limits either way; with the setting on the hit
// flashes are rationed to two full glows a second.
TEST_F(FlashGovernorTest, HitFlashesAndElectricShockStayUnderTheLimits) {
  auto taps = [&](Measure& m) {
    measure(m, 2, [&](int f) {
      if (f % 6 == 0) press(at("Body"));
      if (f % 6 == 1) lift();
    });
    CreateFix::Ins->CreateCauSam(at("HandRight").x + 0.6f, at("HandRight").y, 0);
    measure(m, 2.2f, [](int) {});
    run(1);
  };
  Measure off{{}, FlashCounter(fieldAround(at("Body")))}, on{{}, FlashCounter(fieldAround(at("Body")))};
  taps(off);
  nlohmann::json before;
  FlashGovernor::Ins->snapshot(before);
  reduced(true);
  taps(on);
  nlohmann::json after;
  FlashGovernor::Ins->snapshot(after);
  report("hits off", off);
  report("hits on", on);
  for (const Measure* m : {&off, &on}) {
    EXPECT_LE(m->field.maxFlashesPerSecond(), 3);
    EXPECT_EQ(m->field.redFlashes(), 0);
  }
  EXPECT_GT(before["letThrough"].get<int>(), 5) << "every hit flash passes the governor";
  EXPECT_EQ(before["softened"].get<int>(), 0);
  const int full = after["letThrough"].get<int>() - before["letThrough"].get<int>();
  EXPECT_GE(full, 2);
  EXPECT_LE(full, 2 * 3) << "two full glows a second over about three seconds";
  EXPECT_GT(after["softened"].get<int>(), 0);
}

TEST(FlashGovernorColour, SaturatedRedTurnsAmberAndOtherColoursStay) {
  struct Case {
    Color in;
    bool red;
  } cases[] = {{Color::rgb(0xFF0000), true},  {Color::rgb(0xE8402B), true},  {Color::rgb(0xC81E1E), true},
               {Color::rgb(0xFFFFFF), false}, {Color::rgb(0xFFB347), false}, {Color::rgb(0x2B2D42), false},
               {Color::rgb(0x000000), false}};
  auto share = [](Color c) {
    float r = FlashCounter::linear(static_cast<std::uint8_t>(c.r * 255 + 0.5f));
    float g = FlashCounter::linear(static_cast<std::uint8_t>(c.g * 255 + 0.5f));
    float b = FlashCounter::linear(static_cast<std::uint8_t>(c.b * 255 + 0.5f));
    return r + g + b > 0 ? r / (r + g + b) : 0.f;
  };
  for (const Case& c : cases) {
    Color out = FlashGovernor::NotRed(c.in);
    EXPECT_LT(share(out), 0.8f) << c.in.r << " " << c.in.g << " " << c.in.b;
    if (!c.red) {
      EXPECT_EQ(out, c.in);
    }
    EXPECT_EQ(out.a, c.in.a);
  }
}

}  // namespace
}  // namespace bk
