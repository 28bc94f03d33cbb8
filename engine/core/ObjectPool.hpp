#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/NameHash.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class Runtime;
class Scene;
class Transform;

// Builds one instance of a template: create the root inactive in the given scene, add and
// configure its components and children, and return it. The pool activates it when handing it out.
using TemplateBuilder = std::function<GameObject*(Scene&)>;

// Hands out inactive instances of named templates and takes them back by deactivating them.
//
// Delayed returns: despawn(obj, delay) remembers the object's spawn generation. When the delay is
// over the object is returned only if it is still the same hand-out: if it was returned and handed
// out again in the meantime, the old request is void and the new user keeps the object. This is
// the one delayed return of the game; callers never wait in a sequence of their own to return.
struct DespawnOptions {
  // Detach from the parent first (a muzzle flash left on a gun that was put away).
  bool unparent = false;
  // Compared by address only: pendingReturns(tag) counts the requests still waiting.
  const void* tag = nullptr;
};

class ObjectPool {
 public:
  explicit ObjectPool(Runtime& rt) : runtime_(&rt) {
    delayed_.reserve(256);
    due_.reserve(256);
  }

  void registerTemplate(std::string name, TemplateBuilder builder);
  bool hasTemplate(std::string_view name) const;

  // At the template's own pose (the pose its builder gave it), as a root object.
  GameObject* spawn(std::string_view name);
  // Placed (world position and Euler angles) and parented before it is activated.
  GameObject* spawn(std::string_view name, Vec3 position, Vec3 euler, Transform* parent = nullptr);
  // As a child of parent at the template's local pose.
  GameObject* spawnChild(std::string_view name, Transform* parent);

  void despawn(GameObject* obj, float delay = 0, DespawnOptions options = {});
  // Delayed returns still waiting that were asked for with this tag.
  int pendingReturns(const void* tag) const;
  void prewarm(std::string_view name, int count);

  int activeCount(std::string_view name) const;
  int instanceCount(std::string_view name) const;
  // (template name, active instances) for every template with at least one active instance; with
  // `withIdle` also 0 for every template whose instances are all back in the pool.
  std::vector<std::pair<std::string, int>> activeCounts(bool withIdle = false) const;

  // Runs the delayed returns that are due (game time); called by the runtime every frame.
  void update(double gameTime);
  // Forgets every instance (their scene is going away) and the pending returns.
  void clear();

 private:
  struct Template {
    std::string name;
    TemplateBuilder builder;
    std::vector<Ref<GameObject>> instances;
    Vec3 position, euler, scale{1, 1, 1};
    bool poseKnown = false;
  };
  struct Delayed {
    Ref<GameObject> obj;
    uint32_t generation;
    double at;
    DespawnOptions options;
    uint64_t order;  // equal times go back in the order they were asked for
  };
  // Heap order: the next return due at the front.
  static bool later(const Delayed& a, const Delayed& b) { return a.at != b.at ? a.at > b.at : a.order > b.order; }
  Template* find(std::string_view name);
  const Template* find(std::string_view name) const;
  GameObject* take(Template& t);
  // The named template's next instance; null (with a message) when there is no such template.
  GameObject* takeNamed(std::string_view name, Template*& t);
  GameObject* build(Template& t);
  void handOut(GameObject* g);

  Runtime* runtime_;
  std::vector<Template> templates_;  // in the order they were registered
  // Template index by name: a spawn in a steady frame looks its template up without a scan.
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
  std::vector<Delayed> delayed_;  // a heap by due time (later())
  std::vector<Delayed> due_;      // scratch of update()
  uint64_t nextOrder_ = 0;
};

}  // namespace bk
