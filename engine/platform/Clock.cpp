/*
 * Does calendar sums and reads and writes date texts. Sums turn a DateTime into seconds since
 * 1970-01-01 00:00 on the wall clock, with no time zone, and back again. Parsers fill a local
 * value and copy it out only after isValid accepts it, so failure leaves the caller's value alone.
 * The lenient parser tries the fixed form first. The one piece of shared state is the fixed time
 * that now returns when set.
 */
#include "engine/platform/Clock.hpp"

#include <cstdio>
#include <ctime>

namespace bk {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t daysFromCivil(int64_t y, int m, int d) {
  // Years run from March here, so January and February belong to the year before and a leap day
  // falls at the very end.
  y -= m <= 2;
  // Rounds down for negative years too, keeping yoe in 0..399.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // The 153/5 term gives the days before a month counted from March. For 2024-03-07, doy is 6 and
  // doe 8772, and the result is 19789.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Undoes daysFromCivil: 19789 gives era 5, doe 8772, yoe 24 and doy 6, hence 2024-03-07.
void civilFromDays(int64_t z, int* y, int* m, int* d) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last term keeps the final day of a
  // 400-year era in year 399 instead of 400.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}

// The month must be 1..12, as it indexes the table.
int daysInMonth(int y, int m) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

// Fields are not checked, so an hour of 25 simply runs into the next day.
int64_t toSeconds(DateTime t) {
  return daysFromCivil(t.year, t.month, t.day) * 86400 + int64_t{t.hour} * 3600 + int64_t{t.minute} * 60 + t.second;
}

DateTime fromSeconds(int64_t s) {
  // Rounds down before 1970 so that rest stays in 0..86399: -1 gives day -1 and 23:59:59.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t rest = s - days * 86400;
  DateTime t;
  civilFromDays(days, &t.year, &t.month, &t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

// Reads exactly n digits.
bool digits(std::string_view s, size_t at, size_t n, int* out) {
  int v = 0;
  for (size_t i = at; i < at + n; ++i) {
    // No bounds check here: the caller must already know that s holds these n characters.
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  *out = v;
  return true;
}

// Reads 1..maxDigits digits at s[*at], moving *at past them.
bool number(std::string_view s, size_t* at, size_t maxDigits, int* out) {
  // A longer run of digits is left where the limit falls, and the caller then fails on the
  // character it expected next. The small limits also keep v from overflowing.
  size_t i = *at;
  int v = 0;
  while (i < s.size() && i - *at < maxDigits && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
  if (i == *at) return false;
  *at = i;
  *out = v;
  return true;
}

bool skipSpaces(std::string_view s, size_t* at) {
  size_t i = *at;
  while (i < s.size() && s[i] == ' ') ++i;
  bool moved = i != *at;
  *at = i;
  return moved;
}

// "AM", "PM", "SA", "CH" in any case, with or without dots ("a.m.").
int meridiem(std::string_view s, size_t* at) {
  std::string letters;
  size_t i = *at;
  while (i < s.size() && letters.size() < 2) {
    char c = s[i];
    if (c == '.') {
      ++i;
      continue;
    }
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
    // Setting this bit turns an ASCII capital into lower case.
    letters += static_cast<char>(c | 0x20);
    ++i;
  }
  while (i < s.size() && s[i] == '.') ++i;
  int kind = letters == "am" || letters == "sa" ? 1 : letters == "pm" || letters == "ch" ? 2 : 0;
  // Unknown letters are not consumed, so parseLenient later rejects them as leftover text.
  if (kind) *at = i;
  return kind;
}

}  // namespace

DateTime Clock::now() {
  if (fixed_) return *fixed_;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // tm counts years from 1900 and months from 0, hence the offsets below.
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool Clock::isValid(DateTime t) {
  // The month is tested before daysInMonth uses it as an index; keep this order.
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
         t.second >= 0 && t.second < 60;
}

// Widened first, since 32 bits would overflow from 24856 days on.
DateTime Clock::addDays(DateTime t, int days) { return addSeconds(t, int64_t{days} * 86400); }

DateTime Clock::addSeconds(DateTime t, int64_t seconds) { return fromSeconds(toSeconds(t) + seconds); }

int64_t Clock::secondsBetween(DateTime from, DateTime to) { return toSeconds(to) - toSeconds(from); }

int Clock::weekday(DateTime t) {
  int64_t d = daysFromCivil(t.year, t.month, t.day);  // 1970-01-01 was a Thursday
  // Adding 3 puts Thursday at 3 with Monday at 0. The second modulo handles days before 1970: day
  // -4 gives -1, then 6, a Sunday.
  return static_cast<int>(((d + 3) % 7 + 7) % 7);
}

const char* Clock::weekdayName(int weekday) {
  static const char* names[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  return weekday >= 0 && weekday < 7 ? names[weekday] : "";
}

std::string Clock::toText(DateTime t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
  return buf;
}

bool Clock::parseText(std::string_view s, DateTime* out) {
  // The length is tested first, which makes the fixed positions here and in digits valid.
  if (s.size() != 19 || s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return false;
  DateTime t;
  if (!digits(s, 0, 2, &t.month) || !digits(s, 3, 2, &t.day) || !digits(s, 6, 4, &t.year) ||
      !digits(s, 11, 2, &t.hour) || !digits(s, 14, 2, &t.minute) || !digits(s, 17, 2, &t.second) || !isValid(t))
    return false;
  *out = t;
  return true;
}

bool Clock::parseLenient(std::string_view s, DateTime* out) {
  if (parseText(s, out)) return true;
  size_t at = 0;
  skipSpaces(s, &at);
  int a = 0, b = 0, c = 0;
  size_t start = at;
  if (!number(s, &at, 4, &a) || at >= s.size()) return false;
  const char sep = s[at];
  if (sep != '/' && sep != '.' && sep != '-') return false;
  // Four digits in front mean a year, so "2024/3/7" is year first even with '/'.
  const bool yearFirst = at - start == 4;
  ++at;
  if (!number(s, &at, 2, &b) || at >= s.size() || s[at] != sep) return false;
  ++at;
  size_t third = at;
  if (!number(s, &at, yearFirst ? 2 : 4, &c)) return false;
  if (!yearFirst && at - third != 4) return false;  // two-digit years are not read: which century?
  if (at < s.size() && s[at] == '.') ++at;          // "07.03.2024." in some languages
  DateTime t;
  if (yearFirst) {
    t.year = a, t.month = b, t.day = c;
  } else {
    t.year = c;
    // '/' is month first (the game's own form); '.' and '-' are day first. Swap when the first
    // reading is no date at all ("25/12/2024").
    bool monthFirst = sep == '/';
    // "03.25.2024" swaps to month first because 25 is no month. When both are 12 or less the
    // separator decides; when neither fits, isValid rejects the result.
    if (monthFirst ? a > 12 : b > 12) monthFirst = !monthFirst;
    t.month = monthFirst ? a : b;
    t.day = monthFirst ? b : a;
  }
  bool spaced = skipSpaces(s, &at);
  if (at < s.size()) {
    // Directly after the date only a 'T' may start the time.
    if (!spaced) {
      if (s[at] != 'T') return false;
      ++at;
    }
    if (!number(s, &at, 2, &t.hour) || at >= s.size() || s[at] != ':') return false;
    ++at;
    size_t m = at;
    // The hour may have one digit but minutes need two: "9:05" passes, "9:5" does not.
    if (!number(s, &at, 2, &t.minute) || at - m != 2) return false;
    if (at < s.size() && s[at] == ':') {
      ++at;
      size_t sec = at;
      if (!number(s, &at, 2, &t.second) || at - sec != 2) return false;
    }
    skipSpaces(s, &at);
    if (int half = meridiem(s, &at)) {
      if (t.hour < 1 || t.hour > 12) return false;
      // 12 counts as 0 before the half is added: 12:30 AM gives 0, 12:30 PM gives 12 and 6:05 PM
      // gives 18.
      t.hour = t.hour % 12 + (half == 2 ? 12 : 0);
    }
    skipSpaces(s, &at);
  }
  // Leftover text, such as a zone suffix, fails the whole parse.
  if (at != s.size() || !isValid(t)) return false;
  *out = t;
  return true;
}

// Drops the time of day. parseLenient reads the result back as the same date, since '-' is day
// first.
std::string Clock::dayMonthYear(DateTime t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.day, t.month, t.year);
  return buf;
}

}  // namespace bk
