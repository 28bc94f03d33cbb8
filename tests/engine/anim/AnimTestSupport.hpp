#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonLoader.hpp"

namespace bk::test {

// A skeleton from inline JSON; a parse error fails the test that asked.
inline std::shared_ptr<const SkeletonData> skeletonFrom(const char* text) {
  std::string err;
  auto d = SkeletonLoader::parse(nlohmann::json::parse(text), "inline.json", &err);
  if (!d) ADD_FAILURE() << err;
  return d;
}

// Root bone "a" at (1, 0) turned 90 degrees, child "b" 2 along a's x, grandchild "c" 1 along b's
// x with b scaled 2 in x (c turned 5 degrees); a slot "box" on b showing a 1 x 0.5 box. "Swing" rotates b from 0 to
// 90 (linear), steps c by 10, then 50 at 1, translates a and scales b; it lasts 2 s.
inline const char* kArmJson = R"({
  "bones": [
    {"name": "a", "x": 1, "rotation": 90},
    {"name": "b", "parent": "a", "x": 2, "scaleX": 2},
    {"name": "c", "parent": "b", "x": 1, "rotation": 5}
  ],
  "slots": [
    {"name": "box", "bone": "b", "attachment": "box", "color": "#FF000080"},
    {"name": "tip", "bone": "c"}
  ],
  "skins": {
    "default": {
      "box": {"box": {"sprite": "anim_demo/torso", "x": 0.5, "width": 1, "height": 0.5}},
      "tip": {"dot": {"sprite": "anim_demo/chest_light", "width": 0.2, "height": 0.2}}
    },
    "big": {"box": {"box": {"sprite": "anim_demo/torso_red", "x": 0.5, "width": 2, "height": 1}}}
  },
  "animations": {
    "Swing": {
      "bones": {
        "a": {"translate": [{"time": 0}, {"time": 2, "x": 4, "y": -2}]},
        "b": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 90}],
              "scale": [{"time": 0}, {"time": 2, "x": 3, "y": 0.5}]},
        "c": {"rotate": [{"time": 0, "angle": 10, "curve": "stepped"}, {"time": 1, "angle": 50}]}
      },
      "slots": {
        "tip": {"attachment": [{"time": 0, "name": null}, {"time": 0.5, "name": "dot"}]},
        "box": {"color": [{"time": 0, "color": "#000000"}, {"time": 2, "color": "#FFFFFF00"}]}
      },
      "events": [{"time": 1, "name": "Mid", "int": 7, "float": 2.5, "string": "half"}]
    },
    "Still": {"duration": 1}
  }
})";

}  // namespace bk::test
