/*
 * Wraps a panel's callback in a check of the panel's life token, then passes it to the ad service.
 */
#include "game/ui/AdGate.hpp"

#include <memory>

#include "engine/core/Component.hpp"
#include "game/services/API.hpp"

namespace bk {

namespace {

std::function<void()> guarded(const Component& owner, std::function<void()> then) {
  // Holds the token weakly, so a pending ad does not prolong it; an empty callback is skipped too,
  // since calling one would throw.
  return [life = std::weak_ptr<const bool>(owner.lifeToken()), then = std::move(then)] {
    if (!life.expired() && then) then();
  };
}

}  // namespace

void AdGate::AfterInterstitial(const Component& owner, std::function<void()> then) {
  auto f = guarded(owner, std::move(then));
  if (API* api = API::Instance) api->ShowFull(std::move(f));
  else f();
}

void AdGate::OnReward(const Component& owner, std::function<void()> then) {
  if (API* api = API::Instance) api->ShowVideo(guarded(owner, std::move(then)));
}

}  // namespace bk
