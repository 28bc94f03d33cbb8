/*
 * Puts one picture name on every layer, sky strip and interface image that is set, and plays named
 * shake states on the animator. Both awake and ActionBG go through show, but only ActionBG writes
 * the choice to SaveData.
 */
#include "game/feedback/MapRung.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

void MapRung::awake() {
  Ins = this;
  if (!animator) animator = gameObject().getComponent<FrameAnimator>();
  int id = SaveData::GetBGFont();
  if (id < 0 || id >= static_cast<int>(bgSprite.size())) {
    if (!bgSprite.empty())
      std::fprintf(stderr, "backdrop: stored background %d is not one of the %zu pictures; showing picture 0\n", id,
                   bgSprite.size());
    id = 0;
  }
  // Uses show and not ActionBG, so falling back to picture 0 leaves the stored number as it was.
  // With no pictures at all show returns early and shown_ stays -1.
  show(id);
}

void MapRung::show(int id) {
  if (id < 0 || id >= static_cast<int>(bgSprite.size())) return;
  const std::string& s = bgSprite[id];
  for (Ref<SpriteRenderer>* r : {&bg1, &bg2, &bg3})
    if (SpriteRenderer* sr = r->get()) sr->setSprite(s);
  for (Ref<SpriteRenderer>& r : bgSky)
    if (SpriteRenderer* sr = r.get()) {
      sr->setSprite(s);
      sr->uvRect = std::array<float, 4>{0, kSkyRowTop, 1, kSkyRowBottom};
    }
  if (Image* im = IMBG.get()) im->setSprite(s);
  shown_ = id;
}

void MapRung::ActionBG(int id) {
  if (id < 0 || id >= static_cast<int>(bgSprite.size())) return;
  show(id);
  SaveData::SetBGFont(id);
}

void MapRung::play(const char* state) {
  // Recorded before the animator is checked, so state() gives the last request even when no
  // animator could play it; the snapshot's "playing" gives what the animator itself reports.
  state_ = state;
  if (FrameAnimator* a = animator.get(); a && a->isActiveAndEnabled()) a->play(state);
}

void MapRung::ActiveRun() {
  if (FrameAnimator* a = DoAni.get()) a->setEnabled(false);
}

bool MapRung::snapshot(nlohmann::json& out) const {
  out["state"] = state_;
  out["background"] = shown_;
  FrameAnimator* a = animator.get();
  out["playing"] = a ? a->currentState() : std::string();
  return true;
}

}  // namespace bk
