/*
 * Checks KeyCurve by itself: reading a JSON list of [time, value, optional ease] keys, evaluating
 * between and beyond them, and refusing malformed lists.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/KeyCurve.hpp"

using namespace bk;

namespace {

TEST(KeyCurveTest, HoldsItsEndsAndEasesEachKeyTowardTheNext) {
  KeyCurve c;
  // An ease belongs to the stretch after its key. The last stretch falls from 5 to -1 over 2 s, so
  // its middle, at time 3, gives 2.
  ASSERT_TRUE(KeyCurve::fromJson(nlohmann::json::parse("[[0, 1], [1, 3, \"stepped\"], [2, 5], [4, -1]]"), c, nullptr));
  EXPECT_FLOAT_EQ(c.evaluate(-1), 1);    // before the first key
  EXPECT_FLOAT_EQ(c.evaluate(0.5f), 2);  // linear
  EXPECT_FLOAT_EQ(c.evaluate(1.5f), 3);  // stepped holds until the next key
  EXPECT_FLOAT_EQ(c.evaluate(2), 5);
  EXPECT_FLOAT_EQ(c.evaluate(3), 2);
  EXPECT_FLOAT_EQ(c.evaluate(9), -1);  // after the last
  EXPECT_FLOAT_EQ(KeyCurve().evaluate(0.3f), 0);

  // A bezier that starts slow: below the straight line early, above it late.
  KeyCurve ease = KeyCurve::between(0, 0, 1, 10, Curve::bezier(0.6f, 0, 0.4f, 1));
  EXPECT_LT(ease.evaluate(0.2f), 2);
  EXPECT_GT(ease.evaluate(0.8f), 8);
  // The control points mirror each other around the centre, so half the time gives half the value.
  EXPECT_NEAR(ease.evaluate(0.5f), 5, 1e-3f);
}

TEST(KeyCurveTest, ABadListIsRefusedWithTheKeyAndLeavesTheCurveAlone) {
  struct Case {
    const char* json;
    const char* says;
  };
  for (Case c : {Case{"{}", "list of keys"}, Case{"[]", "list of keys"},
                 Case{"[[0, 1], [0, 2]]", "key 1: time does not rise"}, Case{"[[0]]", "key 0"},
                 Case{"[[0, 1, \"wobbly\"]]", "curve"}, Case{"[[0, 1, [2, 0, 0.5, 1]]]", "bezier x values"}}) {
    SCOPED_TRACE(c.json);
    // Starting from a constant 7 makes a partly applied list visible: the curve must still give 7
    // after the refusal.
    KeyCurve curve = KeyCurve::constant(7);
    std::string error;
    EXPECT_FALSE(KeyCurve::fromJson(nlohmann::json::parse(c.json), curve, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_FLOAT_EQ(curve.evaluate(0), 7);
  }
}

}  // namespace
