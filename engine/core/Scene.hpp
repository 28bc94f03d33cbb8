#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bk {

class GameObject;
class Runtime;
class Transform;

// Owns its game objects. Objects are created active unless asked otherwise; a template builder
// creates its root inactive, configures it, and lets the pool activate it.
class Scene {
 public:
  Scene(Runtime& runtime, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Runtime& runtime() const { return *runtime_; }

  GameObject* createObject(std::string name, Transform* parent = nullptr, bool active = true);
  // The first object with that name that is active in the hierarchy.
  GameObject* find(std::string_view name) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Every object, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Runs the destructions requested this frame.
  void flushDestroyed();
  // Destroys every object now, with their hooks.
  void destroyAll();
  // Moves a root object (and its children) to another scene.
  void moveRootTo(GameObject* root, Scene& other);

 private:
  friend class GameObject;
  void markDestroy(GameObject* obj);
  void release(GameObject* obj);
  void onParentChanged(GameObject* obj);
  void setSceneRecursive(GameObject* obj, Scene& s);

  Runtime* runtime_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> pendingDestroy_;
};

}  // namespace bk
