#pragma once
#include <compare>

namespace bk {

// A local wall-clock date and time to the second, as the device shows it: no time zone, no
// daylight-saving shifts. Compares chronologically.
struct DateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  constexpr auto operator<=>(const DateTime&) const = default;
};

}  // namespace bk
