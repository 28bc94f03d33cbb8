#include "engine/core/GameObject.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace bk {

GameObject::GameObject(Scene& scene, std::string name, bool active)
    : scene_(&scene), name_(std::move(name)), activeSelf_(active), transform_(*this) {}

GameObject::~GameObject() = default;

int GameObject::rootIndex() const {
  const auto& r = scene_->roots();
  auto it = std::find(r.begin(), r.end(), this);
  return it == r.end() ? 0 : static_cast<int>(it - r.begin());
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  transform_.notifyWatcher();  // physics: the new component may hear contacts
  if (activeInHierarchy_) activateComponent(ref);
}

void GameObject::activateComponent(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (activeInHierarchy_ && c.enabled_ && !c.live_) {
    c.live_ = true;
    Runtime& rt = scene_->runtime();
    rt.registerLive(&c);
    c.onEnable();
    if (!c.started_) rt.queueStart(&c);
  }
}

void GameObject::deactivateComponent(Component& c) {
  c.stopAllSequences();
  if (c.live_) {
    c.live_ = false;
    scene_->runtime().unregisterLive(&c);
    c.onDisable();
  }
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive();
}

void GameObject::onParentChanged(bool wasActive) {
  if (wasActive != (activeSelf_ && (!transform_.parent() || transform_.parent()->gameObject().activeInHierarchy_)))
    refreshActive();
  scene_->onParentChanged(this);
}

void GameObject::refreshActive() {
  // Two passes, so every object of the subtree already has its new state when the first hook runs
  // (a parent's wake may look its children up): flags first, then the hooks in pre-order.
  if (!markActive()) return;
  runActivationHooks();
}

bool GameObject::markActive() {
  Transform* p = transform_.parent();
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_) && !destroyPending_;
  if (now == activeInHierarchy_) return false;
  activeInHierarchy_ = now;
  hooksPending_ = true;
  for (Transform* ch : transform_.children()) ch->gameObject().markActive();
  return true;
}

void GameObject::runActivationHooks() {
  if (hooksPending_) {
    hooksPending_ = false;
    bool now = activeInHierarchy_;
    // Hooks may add components or change children; walk by index and re-check.
    for (size_t i = 0; i < components_.size(); ++i) {
      if (activeInHierarchy_ != now) break;  // a hook flipped us; that call did the rest
      if (now) activateComponent(*components_[i]);
      else deactivateComponent(*components_[i]);
    }
  }
  for (size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->gameObject().runActivationHooks();
}

void GameObject::destroy(GameObject* obj) {
  if (!obj || obj->destroyPending_) return;
  obj->scene_->markDestroy(obj);
}

void GameObject::destroyNow() {
  // Children first, so their disable and destroy hooks still see this object.
  while (!transform_.children().empty()) {
    GameObject& child = transform_.children().back()->gameObject();
    child.destroyNow();
  }
  destroyPending_ = true;
  if (activeInHierarchy_) {
    activeInHierarchy_ = false;
    for (size_t i = 0; i < components_.size(); ++i) deactivateComponent(*components_[i]);
  }
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    c.stopAllSequences();
    if (c.awoken_) c.onDestroy();
  }
  transform_.setParent(nullptr, false);
  for (auto& c : components_) c->killLifeToken();
  killLifeToken();
  scene_->release(this);
}

}  // namespace bk
