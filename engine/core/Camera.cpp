/*
 * Tracks the main camera and converts between screen pixels and world units. Both conversions use
 * halfHeight() and viewCenter(), so they stay inverses in x and y.
 */
#include "engine/core/Camera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"

namespace bk {

Camera* Camera::main() { return main_; }

void Camera::onEnable() {
  // A main camera enabled later takes over.
  if (isMain) main_ = this;
}

void Camera::onDisable() {
  if (main_ == this) main_ = nullptr;
}

float Camera::halfHeight() const {
  float aspect = Screen::aspect();
  // With size 9, minHalfWidth 16 and aspect 4:3, 9 * 4/3 = 12 is too narrow, so the half height
  // becomes 12.
  if (minHalfWidth > 0 && aspect > 0 && orthographicSize * aspect < minHalfWidth) return minHalfWidth / aspect;
  return orthographicSize;
}

float Camera::halfWidth() const { return halfHeight() * Screen::aspect(); }

Vec2 Camera::viewCenter() const {
  Vec3 p = transform().position() + offset;
  float grown = halfHeight() - orthographicSize;
  // There grown is 3; pivot 0 lifts the centre by 3, keeping the bottom edge at p.y - 9.
  return {p.x, p.y + grown * (1.f - 2.f * fitPivotY)};
}

Vec3 Camera::screenToWorld(Vec2 s) const {
  Vec2 c = viewCenter();
  float unitsPerPixel = 2.f * halfHeight() / static_cast<float>(Screen::height());
  float x = c.x + (s.x - Screen::width() * 0.5f) * unitsPerPixel;
  float y = c.y - (s.y - Screen::height() * 0.5f) * unitsPerPixel;
  return {x, y, transform().position().z};
}

Vec2 Camera::worldToScreen(Vec3 w) const {
  Vec2 c = viewCenter();
  float pixelsPerUnit = static_cast<float>(Screen::height()) / (2.f * halfHeight());
  return {Screen::width() * 0.5f + (w.x - c.x) * pixelsPerUnit, Screen::height() * 0.5f - (w.y - c.y) * pixelsPerUnit};
}

}  // namespace bk
