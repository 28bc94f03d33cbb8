#pragma once
#include <string>

namespace bk {

class Runtime;

// Registers the game's scenes (the loading scene and "MainGame") and every template with the
// runtime; returns the name of the scene the game starts in, empty while there is none.
std::string registerGameScenes(Runtime& runtime);

}  // namespace bk
