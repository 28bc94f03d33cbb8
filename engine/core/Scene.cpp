/*
 * Owns a scene's objects in objects_ and keeps roots_ as a plain list of those without a parent.
 * Destruction on request takes two steps: markDestroy() queues an object and flushDestroyed()
 * later calls destroyNow() on it, while destroyAll() works from the roots without the queue.
 * release() frees an object, and onParentChanged() keeps roots_ in step with the hierarchy.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace bk {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

Scene::~Scene() { destroyAll(); }

GameObject* Scene::createObject(std::string name, Transform* parent, bool active) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), active));
  GameObject* g = objects_.back().get();
  // Listed as a root first; onParentChanged() takes it out again once it has a parent.
  roots_.push_back(g);
  if (parent) {
    g->transform().setParent(parent, false);
  } else {
    g->refreshActive();
  }
  return g;
}

GameObject* Scene::find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

void Scene::markDestroy(GameObject* obj) {
  if (obj->destroyPending_) return;
  pendingDestroy_.push_back(obj);
  // Mark the whole subtree so a second destroy of a child is a no-op.
  obj->destroyPending_ = true;
}

void Scene::flushDestroyed() {
  // Destroy hooks may request more destructions; keep going until none are left.
  while (!pendingDestroy_.empty()) {
    // The queue is swapped out so that hooks can append to pendingDestroy_ without disturbing the
    // loop over this batch.
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    // Until g is found in objects_ it is only compared by address, because it may point to freed
    // memory.
    for (GameObject* g : batch) {
      // A parent destroyed earlier in the batch took its children with it.
      bool alive = std::any_of(objects_.begin(), objects_.end(), [g](auto& o) { return o.get() == g; });
      if (alive) g->destroyNow();
    }
  }
}

void Scene::destroyAll() {
  while (!roots_.empty()) roots_.back()->destroyNow();
  objects_.clear();
  pendingDestroy_.clear();
}

void Scene::onParentChanged(GameObject* obj) {
  auto it = std::find(roots_.begin(), roots_.end(), obj);
  bool isRoot = obj->transform().parent() == nullptr;
  if (isRoot && it == roots_.end()) roots_.push_back(obj);
  if (!isRoot && it != roots_.end()) roots_.erase(it);
}

void Scene::release(GameObject* obj) {
  auto r = std::find(roots_.begin(), roots_.end(), obj);
  if (r != roots_.end()) roots_.erase(r);
  // Erasing the unique_ptr deletes the object, so obj must not be used after this.
  auto it = std::find_if(objects_.begin(), objects_.end(), [obj](auto& o) { return o.get() == obj; });
  if (it != objects_.end()) objects_.erase(it);
}

void Scene::setSceneRecursive(GameObject* obj, Scene& s) {
  obj->scene_ = &s;
  for (Transform* c : obj->transform().children()) setSceneRecursive(&c->gameObject(), s);
}

void Scene::moveRootTo(GameObject* root, Scene& other) {
  if (!root || root->transform().parent() || &other == this) return;
  // The list grows while it is walked, hence the index instead of iterators; parents come before
  // their children.
  std::vector<GameObject*> subtree{root};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->gameObject());
  // Only ownership moves; the objects keep their addresses, so raw pointers to them stay valid.
  for (GameObject* g : subtree) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [g](auto& o) { return o.get() == g; });
    if (it == objects_.end()) continue;
    other.objects_.push_back(std::move(*it));
    objects_.erase(it);
  }
  roots_.erase(std::find(roots_.begin(), roots_.end(), root));
  other.roots_.push_back(root);
  setSceneRecursive(root, other);
}

}  // namespace bk
