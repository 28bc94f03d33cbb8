#include "game/scene/GameScenes.hpp"

namespace bk {

std::string registerGameScenes(Runtime&) { return {}; }

}  // namespace bk
