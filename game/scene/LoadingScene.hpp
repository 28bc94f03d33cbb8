#pragma once

namespace bk {

class Runtime;

// The scene the game starts in.
inline constexpr const char* kLoadingScene = "Loading";

// Registers the loading scene: the services controller and consent step (both kept across the
// scene change), the loading screen that loads "MainGame" behind it, and the birth-year gate.
// "MainGame" itself is registered elsewhere.
void registerLoadingScene(Runtime& runtime);

}  // namespace bk
