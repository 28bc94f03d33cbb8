/*
 * Keeps both markers at the body's x and z, and turns the body's distance from objMin, relative to
 * the marker gap measured in start, into the shadow's alpha.
 */
#include "game/character/ShadowBody.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace bk {

namespace {
float planar(Vec3 a, Vec3 b) { return (a.xy() - b.xy()).length(); }
}  // namespace

void ShadowBody::start() {
  GameObject* lo = objMin.get();
  GameObject* hi = objMax.get();
  if (lo && hi) distanceStart = planar(lo->transform().position(), hi->transform().position());
  // Written as a negated test so that NaN is caught along with zero; update divides by this value.
  if (!(distanceStart > 0)) distanceStart = 1;
}

void ShadowBody::update() {
  GameObject* body = objBody.get();
  GameObject* lo = objMin.get();
  GameObject* hi = objMax.get();
  if (!body || !lo || !hi) return;
  Vec3 b = body->transform().position();
  for (GameObject* m : {lo, hi}) {
    Vec3 p = m->transform().position();
    if (p.x != b.x || p.z != b.z) m->transform().setPosition({b.x, p.y, b.z});
  }
  distanceBody = planar(lo->transform().position(), b);
  // The renderer shows last frame's alpha: the colour is handed over before it is updated.
  if (SpriteRenderer* sr = spriteShadow.get()) {
    sr->color = Cr;
    sr->color.a = std::clamp(Cr.a, 0.f, 1.f);
  }
  // With a gap of 10, a distance of 8 gives 0.6, while a distance of 1 gives -0.1, which the next
  // frame clamps to 0 for the renderer.
  Cr.a = distanceBody / distanceStart - 0.2f;
}

bool ShadowBody::snapshot(nlohmann::json& out) const {
  out["distanceBody"] = distanceBody;
  out["distanceStart"] = distanceStart;
  out["alpha"] = Cr.a;
  return true;
}

}  // namespace bk
