#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.hpp"

namespace bk {

// Local date and time and the calendar sums the game does with them. Arithmetic is on the wall
// clock (a day is always 86400 s). The text form stored in saves is fixed, not the device's culture:
// "MM/dd/yyyy HH:mm:ss" (24-hour, zero-padded), so what one run writes the next run parses back
// exactly, whatever the language of the device.
class Clock {
 public:
  // The local time, or the fixed time tests set.
  static DateTime now();
  static void setFixedNow(DateTime t) { fixed_ = t; }
  static void clearFixedNow() { fixed_.reset(); }
  static bool isFixed() { return fixed_.has_value(); }

  // Real calendar date (years 1..9999) and time of day.
  static bool isValid(DateTime t);
  static DateTime addDays(DateTime t, int days);
  static DateTime addSeconds(DateTime t, int64_t seconds);
  // Whole seconds from `from` to `to` (negative when `to` is earlier).
  static int64_t secondsBetween(DateTime from, DateTime to);
  // Monday = 0 .. Sunday = 6.
  static int weekday(DateTime t);
  // "Monday" .. "Sunday"; "" out of range.
  static const char* weekdayName(int weekday);
  static int hour(DateTime t) { return t.hour; }

  // "MM/dd/yyyy HH:mm:ss", e.g. "03/07/2024 18:05:09".
  static std::string toText(DateTime t);
  // Exactly the form toText writes, with a real date; false (and *out untouched) otherwise.
  static bool parseText(std::string_view text, DateTime* out);
  // Also the date-time texts a device writes in its own language, for values stored before the
  // form was fixed: day, month and year with '/', '.' or '-' ("3/7/2024", "07.03.2024"; '/' reads
  // month first unless that cannot be a date, '.' and '-' day first), or year first
  // ("2024-03-07", "2024/3/7"); then a time of day with or without seconds, 24-hour or with
  // AM/PM (also SA/CH), after a space or a 'T'. A date alone is midnight. False (and *out
  // untouched) for anything else or for a date that does not exist.
  static bool parseLenient(std::string_view text, DateTime* out);
  // "dd-MM-yyyy", e.g. "07-03-2024".
  static std::string dayMonthYear(DateTime t);

 private:
  static inline std::optional<DateTime> fixed_;
};

}  // namespace bk
