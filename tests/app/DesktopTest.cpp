/*
 * Checks the desktop layer by feeding it hand-made SDL events, focus changes and settings files
 * and reading back what the engine sees. Pointer tests alternate feed and frame, and look at the
 * input after each frame. Input and the listener's volume are global, so the tests put them back
 * afterwards, while the settings tests work in a temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/FocusPause.hpp"
#include "app/PointerEvents.hpp"
#include "app/WindowSettings.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace bk {
namespace {

// SDL gives finger positions as fractions of the window, from 0 to 1, unlike mouse events, which
// are in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The last argument tells a real mouse, here 0, from the one SDL makes out of touches,
// SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

SDL_Event key(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}

class PointerEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::reset(); }
  void TearDown() override { Input::reset(); }
  // The window is 1000 by 500, so a finger at (0.25, 0.5) lands on pixel (250, 250).
  void feed(const SDL_Event& e) { events.handle(e, {1000, 500}); }
  // One frame's edges from what was fed.
  void frame() { Input::beginFrame(); }
  PointerEvents events;
};

TEST_F(PointerEventsTest, TheFirstFingerIsThePointerInPixelsAndLaterFingersAreIgnored) {
  feed(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  frame();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_EQ(Input::pointerScreen(), (Vec2{250, 250}));
  // Finger 8 goes through a whole press while 7 is down; were it taken, the pointer would jump to
  // (900, 450) or its lift would end the press.
  feed(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));   // a second finger
  feed(finger(SDL_FINGERMOTION, 8, 0.8f, 0.1f));
  feed(finger(SDL_FINGERUP, 8, 0.8f, 0.1f));
  frame();
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_EQ(Input::pointerScreen(), (Vec2{250, 250}));
  feed(finger(SDL_FINGERMOTION, 7, 0.5f, 0.2f));
  frame();
  EXPECT_TRUE(Input::pointerMoved());
  EXPECT_EQ(Input::pointerScreen(), (Vec2{500, 100}));
  feed(finger(SDL_FINGERUP, 7, 0.5f, 0.2f));
  frame();
  EXPECT_TRUE(Input::pointerUp());
  // Now another finger may take the pointer.
  feed(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
  frame();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_EQ(Input::pointerScreen(), (Vec2{100, 50}));
}

TEST_F(PointerEventsTest, MouseAndPenAreThePointerButTheMouseSdlMakesFromTouchesIsDropped) {
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 30));
  frame();
  EXPECT_TRUE(Input::pointerDown());
  feed(mouseMotion(60, 70));
  frame();
  EXPECT_EQ(Input::pointerScreen(), (Vec2{60, 70}));
  feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 70));
  frame();
  EXPECT_TRUE(Input::pointerUp());

  // SDL may send a mouse copy of each touch. Taking it too would count the press twice and let its
  // button-up end the touch early.
  feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 250, SDL_TOUCH_MOUSEID));
  feed(mouseMotion(900, 10, SDL_TOUCH_MOUSEID));
  feed(mouseMotion(900, 10));  // a real mouse while the finger is down does not take over
  frame();
  EXPECT_EQ(Input::pointerScreen(), (Vec2{500, 250}));
  feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 500, 250, SDL_TOUCH_MOUSEID));
  frame();
  EXPECT_TRUE(Input::pointerHeld()) << "only the finger's own lift ends the press";
  feed(finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
  frame();
  EXPECT_TRUE(Input::pointerUp());
}

TEST_F(PointerEventsTest, EscapeTheBackKeyAndTheMouseBackButtonAreOneBackPressEach) {
  for (const SDL_Event& e : {key(SDLK_ESCAPE), key(SDLK_AC_BACK), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5)}) {
    feed(e);
    frame();
    EXPECT_TRUE(Input::backPressed());
    // Nothing is fed before this second frame, so it proves that the press does not last.
    frame();
    EXPECT_FALSE(Input::backPressed()) << "one press, one frame";
  }
  // Another key and the release of the side button must not count as a back press.
  feed(key(SDLK_a));
  feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 5, 5));
  frame();
  EXPECT_FALSE(Input::backPressed());
}

TEST_F(PointerEventsTest, ReleaseLetsAHeldPointerGoWhereItIs) {
  feed(finger(SDL_FINGERDOWN, 3, 0.2f, 0.2f));
  frame();
  // No lift was fed, so release itself has to end the press, at the finger's last place: 0.2 of
  // 1000 and of 500 is (200, 100).
  events.release();
  frame();
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_EQ(Input::pointerScreen(), (Vec2{200, 100}));
  EXPECT_FALSE(events.down());
}

// A component that hears the application's pause.
struct PauseEar : Component {
  int paused = 0, resumed = 0;
  // The conditional picks the counter itself, not a copy, so the increment lands in paused or
  // resumed.
  void onApplicationPause(bool p) override { ++(p ? paused : resumed); }
};

TEST(FocusPauseTest, LosingTheFocusPausesAndMutesOnceAndComingBackRestoresTheVolume) {
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("Ear");
  auto& ear = g->addComponent<PauseEar>();
  rt.frame(1 / 60.f);
  AudioListener::setVolume(0.6f);
  FocusPause focus;
  focus.setFocused(false, rt);
  // A repeat must not store the muted volume 0 as the one to restore, or the 0.6 below would be
  // lost.
  focus.setFocused(false, rt);  // SDL repeats itself
  EXPECT_TRUE(focus.paused());
  EXPECT_EQ(AudioListener::volume(), 0.f);
  EXPECT_EQ(ear.paused, 1);
  focus.setFocused(true, rt);
  focus.setFocused(true, rt);
  EXPECT_FALSE(focus.paused());
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
  EXPECT_EQ(ear.resumed, 1);
  AudioListener::setVolume(1);
}

class WindowSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "bk-window-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in pattern, so dir is taken from it only
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = (dir / "window.json").string();
  }
  void TearDown() override {
    // With an error code remove_all reports a failed clean-up there instead of throwing out of the
    // test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void write(const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }
  std::filesystem::path dir;
  std::string path;
  const WindowSettings defaults{1280, 720, false};
};

TEST_F(WindowSettingsTest, SizeAndFullscreenComeBackAsSaved) {
  EXPECT_EQ(WindowSettings::load(path, defaults), defaults) << "first run";
  WindowSettings s{1600, 900, true};
  ASSERT_TRUE(s.save(path));
  EXPECT_EQ(WindowSettings::load(path, defaults), s);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(WindowSettingsTest, ABadFileOrValueFallsBackToTheDefaultForWhatIsBad) {
  struct Case {
    const char* text;
    WindowSettings want;
  };
  // Each value is judged alone: width 100 is refused but the height 800 beside it is kept. A wrong
  // type counts as bad too, such as 1 for fullscreen or 1024.5 for width, and text that is not a
  // JSON object gives all defaults.
  for (const Case& c : {Case{"not json", defaults}, Case{"[1, 2]", defaults},
                        Case{R"({"width": 100, "height": 800})", {1280, 800, false}},
                        Case{R"({"width": "wide", "height": 99999, "fullscreen": 1})", defaults},
                        Case{R"({"width": 1024.5, "fullscreen": true})", {1280, 720, true}}}) {
    write(c.text);
    EXPECT_EQ(WindowSettings::load(path, defaults), c.want) << c.text;
  }
}

}  // namespace
}  // namespace bk
