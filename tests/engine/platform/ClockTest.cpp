/*
 * Checks the calendar and text functions of Clock against tables of fixed dates, and its current
 * time against the system's. The strict parser must undo toText exactly, while the lenient one
 * accepts many foreign spellings; both return false and leave the output alone when they refuse a
 * text. The date sums are checked in both directions across month, year and leap day borders. The
 * fixed time is state shared by the whole process, so the test that sets it clears it again before
 * it reads the real clock.
 */
#include "engine/platform/Clock.hpp"

#include <gtest/gtest.h>

#include <ctime>

namespace bk::test {
namespace {

TEST(Clock, TextRoundTripsExactly) {
  struct Case {
    DateTime t;
    const char* text;
  };
  const Case cases[] = {
      {{2024, 3, 7, 18, 5, 9}, "03/07/2024 18:05:09"},     {{2024, 2, 29, 23, 59, 59}, "02/29/2024 23:59:59"},
      {{2000, 12, 31, 0, 0, 0}, "12/31/2000 00:00:00"},    {{1, 1, 1, 0, 0, 0}, "01/01/0001 00:00:00"},
      {{9999, 12, 31, 23, 59, 59}, "12/31/9999 23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Clock::toText(c.t), c.text);
    // Parsing the text must give back the same value, down to the zero-padded year 1 and the last
    // second of 9999.
    DateTime back;
    ASSERT_TRUE(Clock::parseText(c.text, &back));
    EXPECT_EQ(back, c.t);
  }
}

TEST(Clock, ParseRefusesAnythingButTheExactForm) {
  const char* bad[] = {
      "",
      "02/29/2023 10:00:00",   // not a leap year
      "13/01/2024 00:00:00",   // month
      "04/31/2024 00:00:00",   // day
      "01/01/2024 24:00:00",   // hour
      "01/01/2024 00:60:00",   // minute
      "01/01/2024 00:00:60",   // second
      "01-01-2024 00:00:00",   // separators
      "1/1/2024 0:00:00",      // unpadded
      "01/01/2024 00:00:00 ",  // trailing
      "0a/01/2024 00:00:00",
      "07-03-2024",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // A recognisable date, so that a parser which writes some fields before it gives up is caught
    // below.
    DateTime out{1999, 9, 9, 9, 9, 9};
    EXPECT_FALSE(Clock::parseText(text, &out));
    EXPECT_EQ(out, (DateTime{1999, 9, 9, 9, 9, 9}));
  }
}

TEST(Clock, LenientParseReadsWhatDevicesInOtherLanguagesWrote) {
  struct Case {
    const char* text;
    DateTime t;
  };
  // With slashes the month comes first unless that gives no date, as with 25/12. With dots or
  // dashes the day comes first, so 07.03.2024 is 7 March, and a leading four-digit year settles
  // the order. With a 12-hour mark, 12 AM is hour 0 and 12 PM stays 12.
  const Case cases[] = {
      {"03/07/2024 18:05:09", {2024, 3, 7, 18, 5, 9}},   // the game's own form
      {"3/7/2024 6:05:09 PM", {2024, 3, 7, 18, 5, 9}},   // month first, 12-hour
      {"3/7/2024 12:05:09 AM", {2024, 3, 7, 0, 5, 9}},   // midnight hour
      {"3/7/2024 12:05 p.m.", {2024, 3, 7, 12, 5, 0}},   // noon, no seconds
      {"25/12/2024 08:00:00", {2024, 12, 25, 8, 0, 0}},  // day first when month first is no date
      {"07.03.2024 18:05:09", {2024, 3, 7, 18, 5, 9}},   // dots: day first
      {"07.03.2024. 18:05:09", {2024, 3, 7, 18, 5, 9}},  // with the year's dot
      {"07-03-2024 18:05", {2024, 3, 7, 18, 5, 0}},      // dashes: day first
      {"2024-03-07 18:05:09", {2024, 3, 7, 18, 5, 9}},   // year first
      {"2024-03-07T18:05:09", {2024, 3, 7, 18, 5, 9}},   // with a T
      {"2024/3/7 18:05:09", {2024, 3, 7, 18, 5, 9}},     // year first with slashes
      {"7/3/2024 6:05:09 CH", {2024, 7, 3, 18, 5, 9}},   // SA/CH marks
      {"  02/29/2024 23:59:59  ", {2024, 2, 29, 23, 59, 59}}, {"03/07/2024", {2024, 3, 7, 0, 0, 0}},  // a date alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DateTime out;
    ASSERT_TRUE(Clock::parseLenient(c.text, &out));
    EXPECT_EQ(out, c.t);
  }
  // Still refused are dates impossible in either order, two-digit years, mixed separators,
  // one-digit minutes, unknown marks and trailing words. With AM or PM the hour must be from 1 to
  // 12, so 13:00 PM and 0:00 AM fail.
  const char* bad[] = {"",
                       "yesterday",
                       "13/13/2024 00:00:00",
                       "02/30/2024 10:00:00",
                       "3/7/24 10:00:00",
                       "3/7/2024 13:00 PM",
                       "3/7/2024 0:00 AM",
                       "3/7/2024 10:0:00",
                       "3/7-2024 10:00:00",
                       "3/7/2024 10:00:00 XM",
                       "3/7/2024 10:00:00 extra",
                       "2024-03-07Z18:05:09"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    DateTime out{1999, 9, 9, 9, 9, 9};
    EXPECT_FALSE(Clock::parseLenient(text, &out));
    EXPECT_EQ(out, (DateTime{1999, 9, 9, 9, 9, 9}));
  }
}

TEST(Clock, CalendarSums) {
  struct Days {
    DateTime from;
    int days;
    DateTime to;
  };
  // The time of day must survive each sum. The rows cross a leap day, a February without one, the
  // end of a year and the start of 1970; 366 days from 1 January 2024 reach the next 1 January
  // because 2024 is a leap year.
  const Days adds[] = {
      {{2024, 1, 31, 10, 0, 0}, 1, {2024, 2, 1, 10, 0, 0}},  {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 23, 59, 59}},
      {{2023, 2, 28, 8, 0, 0}, 1, {2023, 3, 1, 8, 0, 0}},    {{2024, 12, 31, 0, 0, 0}, 1, {2025, 1, 1, 0, 0, 0}},
      {{2023, 3, 1, 0, 0, 0}, -1, {2023, 2, 28, 0, 0, 0}},   {{1970, 1, 1, 0, 0, 0}, -1, {1969, 12, 31, 0, 0, 0}},
      {{2024, 1, 1, 12, 0, 0}, 366, {2025, 1, 1, 12, 0, 0}},
  };
  for (const Days& d : adds) {
    SCOPED_TRACE(Clock::toText(d.from) + " + " + std::to_string(d.days));
    EXPECT_EQ(Clock::addDays(d.from, d.days), d.to);
    // Every day counts 86400 seconds, without regard to daylight saving, and the sign follows the
    // direction: one day back gives -86400.
    EXPECT_EQ(Clock::secondsBetween(d.from, d.to), int64_t{d.days} * 86400);
  }
  // 60 seconds to midnight and 100 after it make 160; swapping the arguments only flips the sign.
  EXPECT_EQ(Clock::secondsBetween({2024, 5, 1, 23, 59, 0}, {2024, 5, 2, 0, 1, 40}), 160);
  EXPECT_EQ(Clock::secondsBetween({2024, 5, 2, 0, 1, 40}, {2024, 5, 1, 23, 59, 0}), -160);
  EXPECT_EQ(Clock::addSeconds({2024, 5, 1, 23, 59, 0}, 160), (DateTime{2024, 5, 2, 0, 1, 40}));

  struct Weekday {
    DateTime t;
    int day;
    const char* name;
  };
  // Days count from Monday = 0 to Sunday = 6. The date in 1969 lies before the epoch, where a
  // plain remainder of a negative day number would go wrong.
  const Weekday weekdays[] = {
      {{2024, 1, 1}, 0, "Monday"},  {{1970, 1, 1}, 3, "Thursday"},  {{2000, 1, 1}, 5, "Saturday"},
      {{2024, 3, 10}, 6, "Sunday"}, {{1969, 12, 30}, 1, "Tuesday"}, {{2024, 2, 29}, 3, "Thursday"},
  };
  for (const Weekday& w : weekdays) {
    SCOPED_TRACE(Clock::toText(w.t));
    EXPECT_EQ(Clock::weekday(w.t), w.day);
    EXPECT_STREQ(Clock::weekdayName(Clock::weekday(w.t)), w.name);
  }
  // One past Sunday gives an empty name, not a null pointer or a read past the table.
  EXPECT_STREQ(Clock::weekdayName(7), "");
  EXPECT_EQ(Clock::dayMonthYear({2024, 3, 7, 18, 5, 9}), "07-03-2024");
}

TEST(Clock, FixedNowStandsInForTheLocalTime) {
  Clock::setFixedNow({2024, 6, 30, 21, 15, 0});
  EXPECT_EQ(Clock::now(), (DateTime{2024, 6, 30, 21, 15, 0}));
  EXPECT_EQ(Clock::hour(Clock::now()), 21);
  // Without this the comparison below, and later tests in the process, would still see the fixed
  // time.
  Clock::clearFixedNow();

  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0, DateTime from 1.
  DateTime local{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  DateTime now = Clock::now();
  EXPECT_TRUE(Clock::isValid(now));
  // The two clocks are read one after the other, so a second may tick over in between.
  EXPECT_LE(std::abs(Clock::secondsBetween(local, now)), 2);
}

}  // namespace
}  // namespace bk::test
