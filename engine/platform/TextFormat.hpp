#pragma once
#include <string>

namespace bk {

// The number texts the game shows, with .NET-style custom-format rounding: half away from zero,
// applied to the shortest decimal form of the value (so 0.15f shows as "0.2", not "0.1"). A value
// that rounds to zero shows without a minus sign.
class TextFormat {
 public:
  // Exactly `decimals` digits after the point: fixed(2.25f, 1) == "2.3", like "{0:0.0}".
  static std::string fixed(double v, int decimals);
  static std::string fixed(float v, int decimals);
  // Nearest whole number, no point, like "{0:0.}": 0.5 -> "1", 2.5 -> "3", -0.5 -> "-1".
  static std::string whole(double v) { return fixed(v, 0); }
  static std::string whole(float v) { return fixed(v, 0); }
  // At least two digits, like "00": 7 -> "07", 123 -> "123", -5 -> "-05".
  static std::string twoDigits(long long v);
  // Whole seconds as "mm:ss": 299 -> "04:59"; minutes go past 99 ("100:00"); below 0 shows "00:00".
  static std::string minutesSeconds(long long seconds);
};

}  // namespace bk
