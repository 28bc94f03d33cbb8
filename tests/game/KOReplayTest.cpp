#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Clock.hpp"
#include "engine/platform/PicturesFolder.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Button.hpp"
#include "game/character/Body.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/GitBoxUi.hpp"
#include "game/ui/KOUI.hpp"
#include "game/ui/replay/KOReplay.hpp"
#include "game/ui/replay/ReplayGif.hpp"
#include "support/GameSceneRun.hpp"

namespace bk {
namespace {

namespace fs = std::filesystem;

// The game scene drawn offscreen as a window would draw it, every frame recorded when the replay
// is on (a headless run records its undrawn frames the same way).
class KOReplayTest : public test::GameSceneRun {
 protected:
  void SetUp() override {
    GameSceneRun::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    device = RenderDevice::createOffscreen(640, 360);
    ASSERT_TRUE(device);
  }
  void TearDown() override {
    PicturesFolder::setOverride("");
    GameSceneRun::TearDown();
  }
  void step() {
    frame();
    renderer.recordUndrawn();
  }
  void play(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) step();
  }
  // The picture now, as RGBA rows.
  std::vector<uint8_t> picture() {
    renderer.render(*device);
    std::vector<uint8_t> px(static_cast<size_t>(device->width() * device->height() * 4));
    EXPECT_TRUE(device->readPixels(px.data(), device->width() * 4));
    if (const char* dir = std::getenv("BK_REPLAY_SHOTS"))
      device->screenshot(std::string(dir) + "/" + std::to_string(shots++) + ".png");
    return px;
  }
  // Share of the pixels of a box around `world` (half size `half` in pixels) that differ strongly.
  double changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, Vec3 world, int half) {
    Vec2 c = device->worldToPixel(world.xy());
    int n = 0, differ = 0;
    for (int y = static_cast<int>(c.y) - half; y < static_cast<int>(c.y) + half; ++y)
      for (int x = static_cast<int>(c.x) - half; x < static_cast<int>(c.x) + half; ++x) {
        if (x < 0 || y < 0 || x >= device->width() || y >= device->height()) continue;
        size_t i = static_cast<size_t>((y * device->width() + x) * 4);
        int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        ++n;
        differ += d > 120 ? 1 : 0;
      }
    return n ? static_cast<double>(differ) / n : 0;
  }
  double clip(const char* key) {
    nlohmann::json out;
    KOReplay::Ins->snapshot(out);
    return out[key].get<double>();
  }
  bool panelUp() {
    return (KOUI::Ins && KOUI::Ins->gameObject().activeSelf()) ||
           (GitBoxUi::Ins && GitBoxUi::Ins->gameObject().activeSelf());
  }
  // Recorded frames until `done` holds (at most `seconds`).
  template <class F>
  bool playUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      step();
    }
    return done();
  }
  void knockOutNow() { HpBodyCTL::takeDame(HpBodyCTL::Ins->HPCurrent - HpBodyCTL::KnockOutHp); }
  // Knocked out with a charge falling past the torso, which is gone (as after its blast) when the
  // recording ends: only a replay can show it.
  Vec3 knockOutWithACharge() {
    const Vec3 at = Body::Ins->transform().position() + Vec3{-2.5f, 1, 0};
    GameObject* tnt = rt->pool().spawn("ObjTNT", at, {});
    EXPECT_NE(tnt, nullptr);
    play(0.5f);
    const Vec3 hit = tnt->transform().position();  // where it lies at the knock-out
    knockOutNow();
    play(0.3f);
    rt->pool().despawn(tnt);
    step();
    return hit;
  }

  int shots = 0;
  RenderSystem renderer;  // before the scene, which registers its drawables with it
  std::unique_ptr<RenderDevice> device;
};

TEST_F(KOReplayTest, TheReplayShowsTheHitInSlowMotionWhileThePanelsWaitAndThenTheyCome) {
  SaveData::SetReplayKO(1);
  SaveData::SetTutorialStart2_(1);  // no first-run card over the sky
  launch();
  play(1.f);
  KOReplay* replay = KOReplay::Ins;
  ASSERT_NE(replay, nullptr);
  ASSERT_GT(replay->recorded(), 30);
  const Vec3 charge = knockOutWithACharge();
  ASSERT_TRUE(replay->pending());
  const std::vector<uint8_t> live = picture();  // after the hit: no charge any more
  play(1.f);
  ASSERT_TRUE(replay->playing());
  EXPECT_EQ(renderer.cover(), replay);
  EXPECT_EQ(renderer.recorder(), nullptr) << "the clip stays as it was";
  // On to the moment of the knock-out: the clip ends a Tail after it.
  ASSERT_TRUE(playUntil([&] { return clip("played") >= clip("clipSeconds") - replay->Tail - 0.1; }, 8.f));
  ASSERT_TRUE(replay->playing());
  const std::vector<uint8_t> replayed = picture();
  EXPECT_GT(changed(live, replayed, charge, 10), 0.4) << "the charge shows in the replay";
  EXPECT_LT(changed(live, replayed, {-14, 6, 0}, 14), 0.1) << "empty sky looks the same but for the tint";

  EXPECT_FALSE(panelUp()) << "the panels wait for the replay";
  ASSERT_TRUE(playUntil([&] { return !replay->playing(); }, 6.f));
  EXPECT_EQ(renderer.cover(), nullptr);
  play(0.1f);
  EXPECT_TRUE(panelUp()) << "the panels come as soon as the replay is over";
}

TEST_F(KOReplayTest, ATapSkipsTheReplayAtOnceAndTheSwitchOffMeansNoReplay) {
  SaveData::SetReplayKO(1);
  launch();
  play(2.f);
  KOReplay* replay = KOReplay::Ins;
  knockOutNow();
  play(1.2f);
  ASSERT_TRUE(replay->playing());
  ASSERT_TRUE(press("BtnReplaySkip"));
  EXPECT_FALSE(replay->playing());
  EXPECT_EQ(renderer.cover(), nullptr);
  play(1.5f);  // past the longest wait the panels ever had
  EXPECT_TRUE(panelUp());

  // Off: nothing recorded, no replay; the panels come when they always did.
  shutdown();
  SaveData::SetReplayKO(0);
  launch();
  play(1.f);
  EXPECT_EQ(KOReplay::Ins->recorded(), 0);
  EXPECT_EQ(renderer.recorder(), nullptr);
  knockOutNow();
  play(2.6f);
  EXPECT_FALSE(KOReplay::Ins->playing());
  EXPECT_EQ(renderer.cover(), nullptr);
  EXPECT_TRUE(panelUp());
  EXPECT_FALSE(shown("BtnReplaySave"));
}

TEST_F(KOReplayTest, TheSaveButtonWritesAGifThatDecodesAndAFolderThatCannotBeMadeSaysSo) {
  SaveData::SetReplayKO(1);
  SaveData::SetTypeGitBox_A_KO(1);  // the knock-out card comes first
  launch();
  play(2.f);
  knockOutNow();
  KOReplay* replay = KOReplay::Ins;
  ASSERT_TRUE(playUntil([&] { return KOUI::Ins && KOUI::Ins->gameObject().activeSelf(); }, 12.f));
  ASSERT_TRUE(shown("BtnReplaySave"));

  const fs::path dir = fs::path(::testing::TempDir()) / "bk_replay_pictures" / "new";
  fs::remove_all(dir.parent_path());
  PicturesFolder::setOverride(dir.string());
  ASSERT_TRUE(press("BtnReplaySave"));
  ASSERT_EQ(replay->saveResult(), "saved");
  const std::string first = replay->savedPath();
  EXPECT_EQ(fs::path(first).parent_path(), dir) << "the folder is made when missing";
  int err = 0;
  GifFileType* gif = DGifOpenFileName(first.c_str(), &err);
  ASSERT_NE(gif, nullptr) << GifErrorString(err);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->SHeight, ReplayGif::kHeight);
  EXPECT_EQ(gif->SWidth, 480);  // the screen's 16:9
  EXPECT_GT(gif->ImageCount, 10);
  DGifCloseFile(gif, &err);

  // Saved once, the button rests; a name already taken gets a number.
  EXPECT_FALSE(press("BtnReplaySave"));
  const std::string again = ReplayGif::FreeName(dir.string(), Clock::now());
  EXPECT_NE(again, first);

  // A folder that cannot be made (a file stands in its way): one line, the button says it failed.
  const fs::path blocked = dir.parent_path() / "file";
  std::ofstream(blocked) << "not a folder";
  PicturesFolder::setOverride((blocked / "pictures").string());
  KOUI::Ins->gameObject().setActive(false);
  KOUI::Ins->gameObject().setActive(true);
  Button* save = replay->btnSave.get();
  save->interactable = true;
  EXPECT_TRUE(press("BtnReplaySave"));
  EXPECT_NE(replay->saveResult().find((blocked / "pictures").string()), std::string::npos) << replay->saveResult();
  EXPECT_TRUE(replay->savedPath().empty());
  EXPECT_EQ(fs::directory_iterator(dir) == fs::directory_iterator(), false);
}

}  // namespace
}  // namespace bk
