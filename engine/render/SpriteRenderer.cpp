/*
 * Turns the sprite and its settings into one quad for each submit(). The corners are worked out
 * around the pivot in the sprite's own space, mirrored by the flips, then carried into world space
 * by the object's matrix. RenderSystem holds the renderer from onEnable() to onDisable().
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace bk {

void SpriteRenderer::setSprite(std::string_view name) { sprite = name.empty() ? nullptr : &SpriteLibrary::get(name); }

void SpriteRenderer::setSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::id(name); }

std::string SpriteRenderer::sortingLayerName() const { return SortingLayers::name(sortingLayer); }

bool SpriteRenderer::worldCorners(Vec3 out[4]) const {
  if (!sprite) return false;
  Vec2 sz = size ? *size : Vec2{sprite->width, sprite->height};
  // The pivot is a fraction of the size: width 2 with pivot.x 0.25 spans -0.5 to 1.5. flipX turns
  // that into 0.5 to -1.5, so the pivot stays where it is.
  float x0 = -sprite->pivot.x * sz.x, x1 = (1.f - sprite->pivot.x) * sz.x;
  float y0 = -sprite->pivot.y * sz.y, y1 = (1.f - sprite->pivot.y) * sz.y;
  float fx = flipX ? -1.f : 1.f, fy = flipY ? -1.f : 1.f;
  const Affine& m = transform().localToWorld();
  out[0] = m.apply({x0 * fx, y0 * fy, 0});
  out[1] = m.apply({x1 * fx, y0 * fy, 0});
  out[2] = m.apply({x1 * fx, y1 * fy, 0});
  out[3] = m.apply({x0 * fx, y1 * fy, 0});
  return true;
}

void SpriteRenderer::submit(RenderQueue& queue) {
  if (color.a <= 0) return;
  Vec3 corners[4];
  if (!worldCorners(corners)) return;
  queue.quad(sprite, corners, uvRect ? uvRect->data() : nullptr, color, sortingLayer, sortingOrder);
}

void SpriteRenderer::onEnable() { RenderSystem::add(this); }

void SpriteRenderer::onDisable() { RenderSystem::remove(this); }

}  // namespace bk
