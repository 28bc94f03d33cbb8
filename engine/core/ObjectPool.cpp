/*
 * Hands out game objects built from named templates and takes them back by switching them off. The
 * spawn calls go through takeNamed, which reuses an inactive instance or builds one, then set
 * parent and pose and finish in handOut. despawn returns an object at once or puts it on a heap of
 * delayed returns, which update empties as game time advances. Instances are held through Ref, so
 * an object destroyed elsewhere reads as empty.
 */
#include "engine/core/ObjectPool.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace bk {

void ObjectPool::registerTemplate(std::string name, TemplateBuilder builder) {
  if (Template* t = find(name)) {
    // Only the builder is replaced; instances already built and the recorded pose stay.
    t->builder = std::move(builder);
    return;
  }
  // The size before push_back is the new template's slot. This line also has to come first because
  // the next one moves name away.
  index_.emplace(name, templates_.size());
  templates_.push_back(Template{std::move(name), std::move(builder), {}, {}, {}, {1, 1, 1}, false});
}

bool ObjectPool::hasTemplate(std::string_view name) const { return find(name) != nullptr; }

ObjectPool::Template* ObjectPool::find(std::string_view name) {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &templates_[it->second];
}

const ObjectPool::Template* ObjectPool::find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &templates_[it->second];
}

GameObject* ObjectPool::takeNamed(std::string_view name, Template*& t) {
  t = find(name);
  if (!t) {
    std::fprintf(stderr, "pool: no template named '%.*s'\n", static_cast<int>(name.size()), name.data());
    return nullptr;
  }
  return take(*t);
}

GameObject* ObjectPool::take(Template& t) {
  for (auto& r : t.instances) {
    GameObject* g = r.get();
    // The object's own flag decides, so an instance under an inactive parent still counts as in
    // use, while one switched off by other code is free to be reused.
    if (g && !g->activeSelf() && !g->destroyPending()) return g;
  }
  // Drop instances that were destroyed with a parent.
  std::erase_if(t.instances, [](const Ref<GameObject>& r) { return !r; });
  return build(t);
}

GameObject* ObjectPool::build(Template& t) {
  GameObject* g = t.builder ? t.builder(runtime_->activeScene()) : nullptr;
  if (!g) {
    std::fprintf(stderr, "pool: template '%s' built nothing\n", t.name.c_str());
    return nullptr;
  }
  // Instances wait switched off, so that take can find them and a spawn can place them before they
  // are activated.
  if (g->activeSelf()) g->setActive(false);
  g->setTemplateName(t.name);
  // The first instance built supplies the default pose for the whole template; later spawns
  // restore it on reused objects.
  if (!t.poseKnown) {
    t.position = g->transform().localPosition();
    t.euler = g->transform().localEulerAngles();
    t.scale = g->transform().localScale();
    t.poseKnown = true;
  }
  t.instances.emplace_back(g);
  return g;
}

void ObjectPool::handOut(GameObject* g) {
  // Raised before activation, so a delayed despawn requested from an onEnable hook records the new
  // generation.
  ++g->spawnGeneration_;
  g->setActive(true);
}

GameObject* ObjectPool::spawn(std::string_view name) {
  Template* t = nullptr;
  GameObject* g = takeNamed(name, t);
  if (!g) return nullptr;
  if (g->transform().parent()) g->transform().setParent(nullptr, false);
  g->transform().setLocalPose(t->position, t->euler);
  g->transform().setLocalScale(t->scale);
  handOut(g);
  return g;
}

GameObject* ObjectPool::spawn(std::string_view name, Vec3 position, Vec3 euler, Transform* parent) {
  Template* t = nullptr;
  GameObject* g = takeNamed(name, t);
  if (!g) return nullptr;
  g->transform().setParent(parent, false);
  g->transform().setLocalScale(t->scale);
  g->transform().setPosition(position);
  g->transform().setEulerAngles(euler);
  // Activation comes last so that the hooks it runs find parent, scale and pose already set.
  handOut(g);
  return g;
}

GameObject* ObjectPool::spawnChild(std::string_view name, Transform* parent) {
  Template* t = nullptr;
  GameObject* g = takeNamed(name, t);
  if (!g) return nullptr;
  g->transform().setParent(parent, false);
  g->transform().setLocalPose(t->position, t->euler);
  g->transform().setLocalScale(t->scale);
  handOut(g);
  return g;
}

void ObjectPool::despawn(GameObject* obj, float delay, DespawnOptions options) {
  if (!obj) return;
  if (delay <= 0) {
    if (options.unparent && obj->transform().parent()) obj->transform().setParent(nullptr);
    obj->setActive(false);
    return;
  }
  // The generation ties the return to this use of the object. If it is despawned early and spawned
  // again, generation 4 becomes 5 and the old entry no longer matches.
  delayed_.push_back({Ref<GameObject>(obj), obj->spawnGeneration(), Time::time() + delay, options, nextOrder_++});
  std::push_heap(delayed_.begin(), delayed_.end(), later);
}

int ObjectPool::pendingReturns(const void* tag) const {
  int n = 0;
  // A null tag matches nothing, so the result is then 0. Entries count until they fall due, even
  // if their object has already gone back.
  for (const Delayed& d : delayed_) n += (tag && d.options.tag == tag) ? 1 : 0;
  return n;
}

void ObjectPool::prewarm(std::string_view name, int count) {
  Template* t = find(name);
  if (!t) return;
  // Active and idle instances both count: with 3 alive, a count of 5 builds 2 more.
  int have = static_cast<int>(std::count_if(t->instances.begin(), t->instances.end(),
                                            [](const Ref<GameObject>& r) { return static_cast<bool>(r); }));
  for (int i = have; i < count; ++i)
    if (!build(*t)) return;
}

int ObjectPool::activeCount(std::string_view name) const {
  const Template* t = find(name);
  if (!t) return 0;
  int n = 0;
  for (auto& r : t->instances)
    if (GameObject* g = r.get()) n += g->activeInHierarchy();
  return n;
}

int ObjectPool::instanceCount(std::string_view name) const {
  const Template* t = find(name);
  if (!t) return 0;
  int n = 0;
  for (auto& r : t->instances) n += static_cast<bool>(r);
  return n;
}

std::vector<std::pair<std::string, int>> ObjectPool::activeCounts(bool withIdle) const {
  std::vector<std::pair<std::string, int>> out;
  for (auto& t : templates_) {
    int n = activeCount(t.name);
    // With withIdle, a template whose instances are all inactive is listed with a count of 0.
    if (n > 0 || (withIdle && instanceCount(t.name) > 0)) out.emplace_back(t.name, n);
  }
  return out;
}

void ObjectPool::update(double gameTime) {
  // Hundreds of effects waiting to go back cost only the ones due: the earliest is at the front.
  // Due entries are taken out first, so a return that despawns something else adds to the heap
  // safely. Returns may hand objects back that a later entry refers to; the generation test
  // covers it.
  due_.clear();
  while (!delayed_.empty() && delayed_.front().at <= gameTime) {
    // pop_heap moves the earliest entry to the back, where it can be taken out.
    std::pop_heap(delayed_.begin(), delayed_.end(), later);
    due_.push_back(std::move(delayed_.back()));
    delayed_.pop_back();
  }
  for (Delayed& d : due_) {
    GameObject* g = d.obj.get();
    // Skips objects that are gone, have been spawned again since, or are already switched off.
    if (g && g->spawnGeneration() == d.generation && g->activeSelf()) {
      if (d.options.unparent && g->transform().parent()) g->transform().setParent(nullptr);
      g->setActive(false);
    }
  }
  due_.clear();
}

// Forgets instances and waiting returns without destroying or switching off the objects; templates
// keep their builders and recorded poses.
void ObjectPool::clear() {
  for (auto& t : templates_) {
    t.instances.clear();
  }
  delayed_.clear();
}

}  // namespace bk
