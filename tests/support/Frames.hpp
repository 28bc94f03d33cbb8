#pragma once

namespace bk::test {

// One frame at the game's 60 per second.
inline constexpr float kFrame = 1.f / 60;
// The ragdoll's six parts by object name, torso first.
inline constexpr const char* kParts[] = {"Body", "Head", "HandLeft", "HandRight", "FootLeft", "FootRight"};

}  // namespace bk::test
