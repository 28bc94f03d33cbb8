#pragma once
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Contact.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Sequence.hpp"

namespace bk {

class GameObject;
class Transform;
class Runtime;

// A behaviour attached to a game object. Override the hooks you need. Wake runs once per instance
// when its object is first active in the hierarchy (even if the component is disabled); enable and
// disable follow the component's and the object's active state; start runs once before the first
// frame hook after the first enable. Every sequence the component started ends when its object
// leaves the hierarchy's active state or is destroyed.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, woken and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Timed sequences owned by this component.
  SequenceHandle startSequence(Sequence&& s);
  void stopSequence(SequenceHandle h);
  void stopAllSequences();

  // Hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onCollisionEnter(const Contact&) {}
  virtual void onCollisionStay(const Contact&) {}
  virtual void onCollisionExit(const Contact&) {}
  virtual void onTriggerEnter(const Contact&) {}
  virtual void onTriggerStay(const Contact&) {}
  virtual void onTriggerExit(const Contact&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}
  // True when the class overrides a collision or trigger hook.
  bool hasContactHooks() const { return hooks_ & HookContacts; }
  // True when the class overrides onCollisionStay or onTriggerStay.
  bool hasStayHooks() const { return hooks_ & HookStays; }

  // The class name shown in snapshots and messages.
  virtual const char* typeName() const { return "Component"; }
  // Writes the component's state for the headless snapshot (under typeName()); false = not shown.
  virtual bool snapshot(nlohmann::json& /*out*/) const { return false; }

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // onEnable ran and onDisable has not
  bool startQueued_ = false;
  // Which hooks the class overrides, found when it is added: the runtime calls a frame hook only
  // on components that have one, and physics delivers contacts only to objects that listen, stays
  // only where someone hears them.
  enum HookBits : uint8_t {
    HookUpdate = 1,    // update
    HookFixed = 2,     // fixedUpdate
    HookLate = 4,      // lateUpdate
    HookContacts = 8,  // any collision or trigger hook
    HookStays = 16,    // onCollisionStay or onTriggerStay
    HookAll = 31,
  };
  uint8_t hooks_ = HookAll;
  int liveIndex_[4] = {-1, -1, -1, -1};  // slots in the runtime's live lists (all, update, fixed, late)
};

}  // namespace bk
