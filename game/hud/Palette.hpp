#pragma once
#include "engine/core/Color.hpp"

namespace bk {

// The interface's shared colours, so every panel reads as one game.
struct Palette {
  static constexpr Color Ink = Color::rgb(0x3A2266);      // text on the light panel cards
  static constexpr Color InkDark = Color::rgb(0x2B2137);  // text on the ad cards and notices
  static constexpr Color Accent = Color::rgb(0xFFB627);   // call-to-action buttons
  static constexpr Color Badge = Color::rgb(0x2A9D8F);    // labels and badges
};

}  // namespace bk
