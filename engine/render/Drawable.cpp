/*
 * Unregisters in the base destructor, so derived classes need not.
 */
#include "engine/render/Drawable.hpp"

#include "engine/render/RenderSystem.hpp"

namespace bk {

Drawable::~Drawable() { RenderSystem::remove(this); }

}  // namespace bk
