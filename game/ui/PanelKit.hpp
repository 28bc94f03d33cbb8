#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Vec2.hpp"

namespace bk {

class Button;
class Image;
class RectTransform;
class Text;
class Transform;

// The pieces the meta panels are built from (on the engine's UiBuild), so that every panel has one
// look: pictures, labels, buttons with a label and an optional icon, title ribbons and cards, the
// screen dimmer behind a pop-up and the pop-ups' slide. Everything is placed by its centre relative
// to the centre of its parent, in canvas units, unless stretched.
class PanelKit {
 public:
  // Button faces drawn by the art generator.
  static constexpr const char* kGreen = "ui/round/btn_green";
  static constexpr const char* kBlue = "ui/round/btn_blue";
  static constexpr const char* kRed = "ui/round/btn_red";
  static constexpr const char* kVideo = "ui/round/video";  // marks a button that plays a rewarded video

  static RectTransform& node(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, bool active = true);
  // A picture that lets touches through unless `blocks`.
  static Image& image(const std::string& name, Transform& parent, std::string_view sprite, Vec2 pos, Vec2 size,
                      bool blocks = false);
  static Text& text(const std::string& name, Transform& parent, std::string_view s, float fontSize, uint32_t rgb,
                    Vec2 pos, Vec2 size);
  // A pressable face with a one-line label; with an icon the label moves right to make room.
  static Button& button(const std::string& name, Transform& parent, std::string_view face, std::string_view label,
                        Vec2 pos, Vec2 size, std::string_view icon = {});
  // The label of a button built here.
  static Text* label(Button& b);
  // The title ribbon, centred at `pos`, `width` wide.
  static void banner(Transform& parent, std::string_view title, Vec2 pos, float width);
  // A card that takes the touches on it, with its title ribbon across its top edge.
  static Image& card(const std::string& name, Transform& parent, std::string_view title, Vec2 pos, Vec2 size);
  // Slides a pop-up card to anchored (0, y) with the back ease the pop-ups share; `done` runs when
  // it is there (at once without a card).
  static void slide(RectTransform* card, float y, float seconds, std::function<void()> done = {});
  // A full-screen dark layer that takes every touch, so nothing behind a pop-up can be pressed.
  static Image& dimmer(const std::string& name, Transform& parent, float alpha = 0.72f);
};

}  // namespace bk
