/*
 * Shapes a limb as a curve between two objects and colours it for the selected character. Each
 * lateUpdate derives a control point from the current ends, compares it with the last build and
 * resamples into pts_ only on a change. The colour is set at start and again through the
 * character-change list.
 */
#include "game/character/FrameLine.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
}  // namespace

void FrameLine::start() {
  if (!lr) lr = gameObject().getComponent<LineRenderer>();
  EventChangeMaterial();
  Ulit::ListChangeCharSpriteS.add(this, [this] { EventChangeMaterial(); });
}

void FrameLine::onDestroy() { Ulit::ListChangeCharSpriteS.remove(this); }

void FrameLine::EventChangeMaterial() {
  LineRenderer* l = lr.get();
  int c = SaveData::GetNumbCharacter();
  // An index outside Material leaves the line's present colour alone.
  if (!l || c < 0 || c >= static_cast<int>(Material.size())) return;
  l->setColors(Material[c], Material[c]);
}

Vec3 FrameLine::controlPoint(Vec3 a, Vec3 b) const {
  Vec3 m = (a + b) * 0.5f;
  switch (lrPaths) {
    // With ends (0, 0) and (2, 0), X = 1 and Y = 0.5, the control point is (1.5, 0.25).
    case LrPartS::Left_Leg: return {m.x + X / 2, m.y + Y / 2, m.z};
    case LrPartS::Right_Leg: return {m.x + Y / 2, m.y + Y / 2, m.z};
    default: return m;
  }
}

int FrameLine::sample(Vec3 a, Vec3 c, Vec3 b, float n, Vec3* out) {
  if (!(n > 0)) n = 1;  // a zero or bad count would never reach t > 1
  int count = 0;
  // The count limit keeps a large n from writing past the kMaxPoints entries of out.
  for (float t = 0; t <= 1 && count < kMaxPoints; t += 1 / n) {
    float u = std::clamp(t, 0.f, 1.f);
    out[count++] = lerp(lerp(a, c, u), lerp(c, b, u), u);
  }
  return count;
}

void FrameLine::lateUpdate() {
  LineRenderer* l = lr.get();
  GameObject* a = Pos0.get();
  GameObject* b = Pos1.get();
  if (!l || !a || !b) return;
  Vec3 p0 = a->transform().position();
  Vec3 p1 = b->transform().position();
  Vec3 c = controlPoint(p0, p1);
  // Comparing the control point as well makes a changed X, Y or lrPaths rebuild the line while the
  // ends rest.
  if (p0 == last0_ && p1 == last1_ && c == Posss && vertextCount == lastCount_) return;
  Posss = c;
  last0_ = p0;
  last1_ = p1;
  lastCount_ = vertextCount;
  int n = sample(p0, Posss, p1, vertextCount, pts_.data());
  l->setPositions(pts_.data(), n);
}

}  // namespace bk
