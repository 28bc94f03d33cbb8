/*
 * Parses hex colour text strictly, digit by digit, giving no value for a wrong length or
 * character.
 */
#include "engine/core/Color.hpp"

namespace bk {

std::optional<Color> Color::parseHex(std::string_view s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  uint32_t n = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    int d = (c >= '0' && c <= '9')   ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : -1;
    if (d < 0) return std::nullopt;
    n = n * 16 + static_cast<uint32_t>(d);
  }
  // In the nine-character form alpha is the low byte: #FF000080 gives red with alpha 128 / 255.
  return s.size() == 7 ? Color::rgb(n) : Color::rgb(n >> 8, static_cast<float>(n & 255) / 255.f);
}

}  // namespace bk
