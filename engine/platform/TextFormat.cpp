/*
 * Turns numbers into display text. Floating-point values first become their shortest round-trip
 * digits through std::to_chars, and the rounding then works on that digit string, so no binary
 * error decides a tie. float and double are formatted in their own type, since a widened 0.15f
 * would bring extra digits with it.
 */
#include "engine/platform/TextFormat.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace bk {

namespace {

// [first, last) is a shortest round-trip scientific form ("-1.25e-01"); rounds its decimal digits.
std::string roundDecimal(const char* first, const char* last, int decimals) {
  bool negative = *first == '-';
  if (negative) ++first;
  std::string digits;
  const char* p = first;
  for (; p < last && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int exponent = 0;
  // std::from_chars accepts a minus sign but no plus, so a plus is stepped over.
  if (p < last) std::from_chars(p + 1 + (p[1] == '+'), last, exponent);
  int point = exponent + 1;  // digits before the decimal point
  // Leading zeros bring the point back to 0: 1.5e-03 has digits "15" and point -2, which become
  // "0015" and 0.
  if (point < 0) {
    digits.insert(0, static_cast<size_t>(-point), '0');
    point = 0;
  }
  size_t keep = static_cast<size_t>(point + decimals);
  if (digits.size() < keep + 1) digits.resize(keep + 1, '0');
  bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (up) {
    // The carry runs left through nines. 9.96 with one decimal keeps "99", which turns into "00";
    // the inserted 1 gives "100" with point 2, so "10.0".
    int i = static_cast<int>(keep) - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      ++point;
    }
  }
  std::string whole = digits.substr(0, static_cast<size_t>(point));
  size_t nz = whole.find_first_not_of('0');
  whole = nz == std::string::npos ? "0" : whole.substr(nz);
  std::string out;
  bool zero = digits.find_first_not_of('0') == std::string::npos;
  if (negative && !zero) out += '-';
  out += whole;
  if (decimals > 0) {
    out += '.';
    out += digits.substr(static_cast<size_t>(point), static_cast<size_t>(decimals));
  }
  return out;
}

template <class T>
std::string format(T v, int decimals) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  decimals = std::clamp(decimals, 0, 15);
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return roundDecimal(buf, r.ptr, decimals);
}

}  // namespace

std::string TextFormat::fixed(double v, int decimals) { return format(v, decimals); }
std::string TextFormat::fixed(float v, int decimals) { return format(v, decimals); }

std::string TextFormat::twoDigits(long long v) {
  // Negated as unsigned, since the smallest long long has no positive counterpart.
  unsigned long long mag = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  std::string s = std::to_string(mag);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return v < 0 ? "-" + s : s;
}

std::string TextFormat::minutesSeconds(long long seconds) {
  if (seconds < 0) seconds = 0;
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

}  // namespace bk
