#include "game/character/BodyParent.hpp"
