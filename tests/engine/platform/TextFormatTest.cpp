/*
 * Compares rounded, zero-padded and minutes:seconds text with tables of literal strings, tracing
 * each row's input so that one run names all the rows that fail.
 */
#include "engine/platform/TextFormat.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace bk::test {
namespace {

// Rounding goes by the decimal digits a number shows, not by its exact binary value: the double
// nearest 0.15 lies just below it, yet one decimal must give 0.2. A negative value that rounds to
// zero loses its sign, so -0.4 gives "0" while -0.5 gives "-1".
TEST(TextFormat, RoundsHalfAwayFromZero) {
  struct Case {
    double v;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.5, 0, "1"},
      {1.5, 0, "2"},
      {2.5, 0, "3"},
      {-0.5, 0, "-1"},
      {-1.5, 0, "-2"},
      {0.49, 0, "0"},
      {-0.4, 0, "0"},
      {59.5, 0, "60"},
      {999.5, 0, "1000"},
      {0, 0, "0"},
      {16.6667, 1, "16.7"},
      {2.25, 1, "2.3"},
      {-2.25, 1, "-2.3"},
      {0.05, 1, "0.1"},
      {0.15, 1, "0.2"},
      {9.96, 1, "10.0"},
      {0, 1, "0.0"},
      {-0.04, 1, "0.0"},
      {3, 2, "3.00"},
      {1e-7, 2, "0.00"},
      {1234567.891, 2, "1234567.89"},
      {1e20, 0, "100000000000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << " to " << c.decimals);
    EXPECT_EQ(TextFormat::fixed(c.v, c.decimals), c.text);
  }
  // A float shows by its own shortest digits: 0.45f is 0.449999988 as a double.
  EXPECT_EQ(TextFormat::fixed(0.45f, 1), "0.5");
  EXPECT_EQ(TextFormat::whole(60.5f), "61");
  EXPECT_EQ(TextFormat::whole(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

// Minutes do not roll over into hours: 6000 seconds is 100:00. For -5 the clock text stops at
// zero, while the two-digit text keeps the sign and pads the digit.
TEST(TextFormat, DigitsAndMinutes) {
  struct Case {
    long long v;
    const char* two;
    const char* mmss;
  };
  const Case cases[] = {
      {0, "00", "00:00"},    {7, "07", "00:07"},       {59, "59", "00:59"},  {299, "299", "04:59"},
      {300, "300", "05:00"}, {6000, "6000", "100:00"}, {-5, "-05", "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(TextFormat::twoDigits(c.v), c.two);
    EXPECT_EQ(TextFormat::minutesSeconds(c.v), c.mmss);
  }
}

}  // namespace
}  // namespace bk::test
