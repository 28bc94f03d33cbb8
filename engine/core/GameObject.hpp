#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>
#include "engine/core/Ref.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace bk {

class Scene;

// A thing in a scene: name, tag, layer, active flag, transform and components. Created by a
// Scene; destroyed at the end of the frame through GameObject::destroy.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name, bool active);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) {
    if (l == layer_) return;
    layer_ = l;
    transform_.notifyWatcher();
  }
  // The template this object was built from, empty for plain objects.
  const std::string& templateName() const { return templateName_; }
  void setTemplateName(std::string n) { templateName_ = std::move(n); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    using Hook = void (Component::*)();
    using ContactHook = void (Component::*)(const Contact&);
    constexpr bool stays = !std::is_same_v<decltype(&T::onCollisionStay), ContactHook> ||
                           !std::is_same_v<decltype(&T::onTriggerStay), ContactHook>;
    constexpr bool contacts = stays || !std::is_same_v<decltype(&T::onCollisionEnter), ContactHook> ||
                              !std::is_same_v<decltype(&T::onCollisionExit), ContactHook> ||
                              !std::is_same_v<decltype(&T::onTriggerEnter), ContactHook> ||
                              !std::is_same_v<decltype(&T::onTriggerExit), ContactHook>;
    c->hooks_ = static_cast<uint8_t>((std::is_same_v<decltype(&T::update), Hook> ? 0 : Component::HookUpdate) |
                                     (std::is_same_v<decltype(&T::fixedUpdate), Hook> ? 0 : Component::HookFixed) |
                                     (std::is_same_v<decltype(&T::lateUpdate), Hook> ? 0 : Component::HookLate) |
                                     (contacts ? Component::HookContacts : 0) | (stays ? Component::HookStays : 0));
    attach(std::move(c));
    return ref;
  }
  // Exact or base type, on this object.
  template <class T>
  T* getComponent() const {
    // The exact class is one type_info compare; a cast through the hierarchy is needed only when
    // T may have subclasses.
    for (auto& c : components_) {
      Component* p = c.get();
      if (typeid(*p) == typeid(T)) return static_cast<T*>(p);
      if constexpr (!std::is_final_v<T>)
        if (auto* t = dynamic_cast<T*>(p)) return t;
    }
    return nullptr;
  }
  template <class T>
  void getComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Self first, then descendants in pre-order; inactive objects are skipped unless asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (T* t = ch->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    getComponents<T>(out);
    for (Transform* ch : transform_.children())
      ch->gameObject().template getComponentsInChildren<T>(out, includeInactive);
  }
  // Self first, then the ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().template getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Marks the object (and its children) for destruction at the end of the frame.
  static void destroy(GameObject* obj);
  bool destroyPending() const { return destroyPending_; }

  // Bumped every time the pool hands the object out; a delayed return remembers it.
  uint32_t spawnGeneration() const { return spawnGeneration_; }
  int rootIndex() const;

 private:
  friend class Transform;
  friend class Scene;
  friend class ObjectPool;
  void attach(std::unique_ptr<Component> c);
  void refreshActive();
  bool markActive();
  void runActivationHooks();
  void onParentChanged(bool wasActive);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void destroyNow();

  Scene* scene_;
  std::string name_, tag_ = "Untagged", templateName_;
  int layer_ = 0;
  bool activeSelf_;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool hooksPending_ = false;  // the active state changed and the components have not heard yet
  uint32_t spawnGeneration_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Switches the referenced object (or a component's object) on or off; nothing when it is gone.
inline void SetActive(const Ref<GameObject>& r, bool on) {
  if (GameObject* g = r.get(); g && g->activeSelf() != on) g->setActive(on);
}
inline void SetActive(Component* c, bool on) {
  if (c && c->gameObject().activeSelf() != on) c->gameObject().setActive(on);
}
template <class T>
void SetActive(const Ref<T>& r, bool on) {
  SetActive(static_cast<Component*>(r.get()), on);
}

}  // namespace bk
