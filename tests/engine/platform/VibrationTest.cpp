/*
 * Drives the static vibration state through a Runtime's frames and then reads the pulse log to see
 * when each pulse began and whether it was cut short.
 */
#include "engine/platform/Vibration.hpp"

#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/core/SnapshotRegistry.hpp"
#include "engine/core/Time.hpp"

namespace bk::test {
namespace {

class VibrationTest : public ::testing::Test {
 protected:
  // The state is static and outlives the fixture, so it is cleared on both sides of a test.
  void SetUp() override { Vibration::reset(); }
  void TearDown() override { Vibration::reset(); }
  Runtime rt;  // its clock is the unscaled time vibrations last in
};

// The first pulse starts at 0.5 s and would last until 0.6 s, but the second cuts it at 0.55 s.
// That one would end at 0.58 s, so it is still running at 0.57 s when cancel cuts it.
TEST_F(VibrationTest, ANewVibrationOrCancelEndsTheOneInProgress) {
  rt.frame(0.5f);
  Vibration::vibrate(100);
  EXPECT_TRUE(Vibration::isVibrating());
  rt.frame(0.05f);
  Vibration::vibrate(30, 0.5f);
  rt.frame(0.02f);
  EXPECT_TRUE(Vibration::isVibrating());
  Vibration::cancel();
  EXPECT_FALSE(Vibration::isVibrating());

  ASSERT_EQ(Vibration::pulses().size(), 2u);
  const auto& p = Vibration::pulses();
  EXPECT_DOUBLE_EQ(p[0].time, 0.5);
  EXPECT_EQ(p[0].milliseconds, 100);
  EXPECT_TRUE(p[0].cut);
  EXPECT_NEAR(p[1].time, 0.55, 1e-6);
  EXPECT_FLOAT_EQ(p[1].amplitude, 0.5f);
  EXPECT_TRUE(p[1].cut);
  nlohmann::json root;
  SnapshotRegistry::writeAll(root);
  EXPECT_EQ(root["vibration"]["pulses"][1]["ms"], 30);
  EXPECT_EQ(root["vibration"]["vibrating"], false);
}

TEST_F(VibrationTest, EndsOnItsOwnInRealTime) {
  Time::setTimeScale(0);  // a paused game still buzzes for the full time
  Vibration::vibrate(60);
  // The 60 ms pulse is still on after 50 ms and over after 70 ms.
  rt.frame(0.05f);
  EXPECT_TRUE(Vibration::isVibrating());
  rt.frame(0.02f);
  EXPECT_FALSE(Vibration::isVibrating());
  Vibration::cancel();  // nothing to cut any more
  EXPECT_FALSE(Vibration::pulses().back().cut);
  Time::setTimeScale(1);

  Vibration::vibrate(50);
  Vibration::vibrate(0);  // only cancels
  EXPECT_FALSE(Vibration::isVibrating());
  EXPECT_EQ(Vibration::pulses().size(), 2u);
  for (int i = 0; i < 200; ++i) Vibration::vibrate(10);
  // The log is bounded: 202 pulses have been started by now and 128 are kept.
  EXPECT_EQ(Vibration::pulses().size(), 128u);
}

}  // namespace
}  // namespace bk::test
