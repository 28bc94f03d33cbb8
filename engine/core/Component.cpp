/*
 * Switches single components on and off and passes their sequence calls to the runtime. setEnabled
 * keeps live_, the runtime's live registration and the enable and disable hooks in step, as
 * GameObject does when an object's active state changes.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace bk {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return live_; }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Until the component has woken on an active object only the flag changes;
  // GameObject::activateComponent reads it when the object becomes active.
  if (!owner_ || !awoken_ || !owner_->activeInHierarchy()) return;
  Runtime& rt = owner_->scene().runtime();
  if (on && !live_) {
    live_ = true;
    rt.registerLive(this);
    onEnable();
    if (!started_) rt.queueStart(this);
  } else if (!on && live_) {
    live_ = false;
    rt.unregisterLive(this);
    onDisable();
  }
}

SequenceHandle Component::startSequence(Sequence&& s) {
  // As in most engines, an inactive object cannot run sequences: the sequence is dropped.
  if (!owner_ || !owner_->activeInHierarchy()) return {};
  return owner_->scene().runtime().sequences().add(this, std::move(s));
}

void Component::stopSequence(SequenceHandle h) {
  if (owner_) owner_->scene().runtime().sequences().stop(h);
}

void Component::stopAllSequences() {
  if (owner_) owner_->scene().runtime().sequences().stopAll(this);
}

}  // namespace bk
