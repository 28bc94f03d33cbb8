#include "game/feedback/FlashGovernor.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

namespace {

float linearOf(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Pictures looked at for a calm twin, with the twin or null. Few pictures ever flash, so the list
// stays short and is filled once per picture.
std::vector<std::pair<const Sprite*, const Sprite*>>& twins() {
  static std::vector<std::pair<const Sprite*, const Sprite*>> t;
  return t;
}

}  // namespace

void FlashGovernor::awake() {
  Ins = this;
  reducedFlash = SaveData::GetReducedFlash() != 0;
}

void FlashGovernor::onEnable() { startSequence(filter()); }

void FlashGovernor::onDestroy() { Ins.release(this); }

void FlashGovernor::SetReducedFlash(bool on) {
  reducedFlash = on;
  SaveData::SetReducedFlash(on ? 1 : 0);
}

bool FlashGovernor::admit(double now) {
  double& oldest = admitted_[static_cast<size_t>(nextAdmitted_)];
  if (oldest > 0 && now - oldest < 1.0) return false;
  oldest = std::max(now, 1e-6);
  nextAdmitted_ = (nextAdmitted_ + 1) % kFlashesPerSecond;
  return true;
}

void FlashGovernor::Govern(SpriteRenderer& sprite) {
  if (!reducedFlash) {
    ++letThrough;
    return;
  }
  Slot* slot = nullptr;
  for (Slot& s : slots_) {
    if (s.sprite.get() == &sprite) {
      slot = &s;  // the same effect again from the pool: a new flash
      break;
    }
    if (!slot && !s.sprite) slot = &s;
  }
  // More flashes at once than slots: the newest shows as it is rather than dropping an older one
  // mid-glow.
  if (!slot) return;
  const bool full = admit(Time::unscaledTime());
  ++(full ? letThrough : softened);
  slot->sprite = &sprite;
  slot->wanted = sprite.color;
  slot->shown = 0;
  slot->held = 0;
  slot->heldFor = 0;
  slot->cap = full ? kPeak : kFaint;
  apply(*slot, 0);
}

Color FlashGovernor::NotRed(Color c) {
  const float r = linearOf(c.r), g = linearOf(c.g), b = linearOf(c.b);
  const float total = r + g + b;
  if (total <= 0.02f || r / total < 0.8f) return c;
  // Amber of the same strength: the red share falls to about 0.6.
  return {c.r, std::max(c.g, c.r * 0.72f), std::max(c.b, c.r * 0.35f), c.a};
}

const Sprite* FlashGovernor::calmTwin(const Sprite* s) {
  if (!s) return nullptr;
  for (const auto& [from, to] : twins())
    if (from == s) return to;
  for (const auto& [from, to] : twins())
    if (to == s) return s;  // already the twin
  const Sprite* twin = nullptr;
  const std::string& n = s->name;
  if (size_t cut = n.rfind('_'); cut != std::string::npos && cut + 1 < n.size()) {
    std::string name = n.substr(0, cut) + "_calm" + n.substr(cut);
    std::error_code ec;
    if (std::filesystem::exists(Resources::path("sprites/" + name + ".svg"), ec)) twin = &SpriteLibrary::get(name);
  }
  twins().emplace_back(s, twin);
  return twin;
}

void FlashGovernor::apply(Slot& s, float dt) {
  SpriteRenderer* sr = s.sprite.get();
  if (!sr || !sr->gameObject().activeInHierarchy()) {
    s.sprite.reset();
    return;
  }
  // Whatever the effect wrote since the last frame is what it wants now.
  if (sr->color != s.written) s.wanted = sr->color;
  // Held envelope: the brightest wish of the last kHoldSeconds, reached and left slowly.
  const float want = std::clamp(s.wanted.a, 0.f, 1.f);
  if (want >= s.held) {
    s.held = want;
    s.heldFor = 0;
  } else if ((s.heldFor += dt) > kHoldSeconds) {
    s.held = want;
  }
  const float target = s.held * s.cap;
  if (target > s.shown) s.shown = std::min(target, s.shown + dt * s.cap / kRiseSeconds);
  else s.shown = std::max(target, s.shown - dt * s.cap / kFallSeconds);
  Color c = NotRed(s.wanted);
  c.a = s.shown;
  sr->color = c;
  s.written = c;
  if (const Sprite* twin = calmTwin(sr->sprite); twin && twin != sr->sprite) sr->sprite = twin;
}

Sequence FlashGovernor::filter() {
  for (;;) {
    co_await EndOfFrame{};
    const float dt = Time::unscaledDeltaTime();
    for (Slot& s : slots_)
      if (s.sprite) apply(s, dt);
  }
}

int FlashGovernor::governed() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.sprite.get(); }));
}

bool FlashGovernor::snapshot(nlohmann::json& out) const {
  out["reducedFlash"] = reducedFlash;
  out["letThrough"] = letThrough;
  out["softened"] = softened;
  out["governed"] = governed();
  return true;
}

}  // namespace bk
