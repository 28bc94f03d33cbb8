#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

namespace bk {

// Hashes std::string keys and string_view look-ups alike, so a map keyed by name is searched with
// a view (with std::equal_to<>) without building a string.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

}  // namespace bk
