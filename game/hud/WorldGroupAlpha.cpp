/*
 * Multiplies the alpha of the sprites below an object by that of a CanvasGroup, in lateUpdate. The
 * list faded_ remembers each sprite's own alpha from its first faded frame until the group is
 * opaque again or the sprite leaves.
 */
#include "game/hud/WorldGroupAlpha.hpp"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace bk {

void WorldGroupAlpha::awake() {
  if (!group) group = gameObject().getComponent<CanvasGroup>();
}

void WorldGroupAlpha::lateUpdate() {
  CanvasGroup* g = group.get();
  // A missing or disabled group counts as opaque, so the sprites get their alpha back.
  float alpha = g && g->enabled() ? g->alpha : 1.f;
  if (alpha >= 1 && applied_ >= 1) return;
  if (alpha >= 1) {
    for (Faded& f : faded_)
      if (SpriteRenderer* sr = f.sprite.get()) sr->color.a = f.alpha;
    faded_.clear();
  } else {
    // A sprite that left (a mark handed out again elsewhere) gets its own alpha back.
    std::erase_if(faded_, [this](const Faded& f) {
      SpriteRenderer* sr = f.sprite.get();
      if (sr && !sr->transform().isChildOf(&transform())) sr->color.a = f.alpha;
      return !sr || !sr->transform().isChildOf(&transform());
    });
    fade(transform(), alpha);
  }
  applied_ = alpha;
}

void WorldGroupAlpha::fade(Transform& t, float alpha) {
  if (auto* sr = t.gameObject().getComponent<SpriteRenderer>()) {
    Faded* f = nullptr;
    for (Faded& e : faded_)
      if (e.sprite.get() == sr) f = &e;
    if (!f) f = &faded_.emplace_back(Faded{sr, sr->color.a});
    // Starts from the remembered alpha, so frames do not compound: 0.8 under a group at 0.5 stays
    // 0.4.
    sr->color.a = f->alpha * alpha;
  }
  for (Transform* c : t.children()) fade(*c, alpha);
}

bool WorldGroupAlpha::snapshot(nlohmann::json& out) const {
  out["alpha"] = applied_;
  out["faded"] = faded_.size();
  return true;
}

}  // namespace bk
