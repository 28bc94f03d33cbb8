/*
 * Drives the settings panel in the built meta interface by pressing its buttons and checks what
 * each press changes. A toggle is followed through its switch, its picture, the interstitial count
 * and, for vibration, the recorded pulses. The other tests check that the sound switch silences a
 * running loop and that panel buttons shrink while held. SetUp() prepares the save before build(),
 * and open() must come before a press on a button inside the panel.
 */
#include "game/ui/Setting.hpp"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/platform/Vibration.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/state/SaveData.hpp"
#include "support/MetaFixture.hpp"

namespace bk {
namespace {

class SettingTest : public test::MetaFixture {
 protected:
  void SetUp() override {
    MetaFixture::SetUp();
    SaveData::SetTutorialStart2_(1);  // the side buttons are there
    // The pulses are recorded in shared state, so those of an earlier test are cleared.
    Vibration::reset();
  }
  void open() {
    ASSERT_TRUE(press("BtnSetting"));
    ASSERT_TRUE(shown("ObjSetting"));
  }
  const Sprite* picture(const char* button) { return find(button)->getComponent<Image>()->sprite; }
  // Gives the address of the library's own sprite, so picture() can be compared by pointer instead
  // of by image content.
  static const Sprite* art(const char* name) { return &SpriteLibrary::get(std::string("ui/meta/") + name); }
};

TEST_F(SettingTest, EachToggleFlipsItsSwitchAfterTheInterstitialAndShowsItsState) {
  build();
  open();
  struct Case {
    const char* button;
    // Points at the live switch, so the loop sees its value after each press without asking again.
    bool* sw;
    const char* on;
    const char* off;
  } cases[] = {{"BtnVoice", &sound->AduioCharacter, "set_voice_on", "set_voice_off"},
               {"BtnSound", &sound->AduioWeapon, "set_sound_on", "set_sound_off"},
               {"BtnVibration", &vibration->onVibration, "set_vibe_on", "set_vibe_off"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_TRUE(*c.sw);
    EXPECT_EQ(picture(c.button), art(c.on));
    const int interstitials = api->calls().ShowFull;
    const int plays = sound->playCount();
    ASSERT_TRUE(press(c.button));
    EXPECT_EQ(api->calls().ShowFull, interstitials + 1);
    // Taken before the press, the count shows that a toggle makes no button sound.
    EXPECT_EQ(sound->playCount(), plays);  // no click of their own
    EXPECT_FALSE(*c.sw);
    EXPECT_EQ(picture(c.button), art(c.off));
    ASSERT_TRUE(press(c.button));
    EXPECT_TRUE(*c.sw);
    EXPECT_EQ(picture(c.button), art(c.on));
  }
  // Vibration: one 50 ms buzz when it is turned on, none when it goes off.
  ASSERT_EQ(Vibration::pulses().size(), 1u);
  EXPECT_EQ(Vibration::pulses()[0].milliseconds, 50);
  // The loop pressed vibration off and on again, which made the one pulse. This third press turns
  // it off and must not add another.
  ASSERT_TRUE(press("BtnVibration"));
  EXPECT_EQ(Vibration::pulses().size(), 1u);

  // Reopened after something else changed a switch: the picture says how it is.
  ASSERT_TRUE(press("BtnSettingClose"));
  // Changed while the panel is closed, so only the reopening can bring the picture up to date.
  sound->AduioCharacter = false;
  open();
  EXPECT_EQ(picture("BtnVoice"), art("set_voice_off"));
}

TEST_F(SettingTest, SwitchingTheSoundsOffSilencesALoopThatIsPlaying) {
  build();
  sound->RobotMOVE(1);
  ASSERT_FLOAT_EQ(sound->RobotMove->volume(), 1);
  open();
  ASSERT_TRUE(press("BtnSound"));
  // The press flips the switch; the running loop is silenced in the frame after it.
  frame();
  EXPECT_FLOAT_EQ(sound->RobotMove->volume(), 0);
  // While off the loop stays silent, whatever its owner asks.
  sound->RobotMOVE(1);
  EXPECT_FLOAT_EQ(sound->RobotMove->volume(), 0);
}

TEST_F(SettingTest, PanelButtonsPressInWhileHeld) {
  SaveData::SetRate(1);
  build();
  auto pressIn = [&](const char* name) {
    SCOPED_TRACE(name);
    GameObject* g = find(name);
    ASSERT_TRUE(g && g->activeInHierarchy());
    auto* b = g->getComponent<Selectable>();
    ASSERT_TRUE(b && b->isInteractable());
    // The scale is compared with the button's own resting scale, as that need not be 1: a rest of
    // 1 gives 0.9 while held.
    const Vec3 rest = g->transform().localScale();
    b->onUiPointerDown({});
    EXPECT_NEAR(g->transform().localScale().x, 0.9f * rest.x, 1e-4f);
    b->onUiPointerUp({});
    EXPECT_NEAR(g->transform().localScale().x, rest.x, 1e-4f);
  };
  // This button is outside the settings panel, so it is tried before the panel opens.
  pressIn("BtnSpin");
  open();
  pressIn("BtnVoice");
  pressIn("BtnSettingClose");
}

}  // namespace
}  // namespace bk
