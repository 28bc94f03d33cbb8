#pragma once

namespace bk {

class Scene;

// A module that takes part in the frame (physics, interface events, rendering, the store).
// The runtime calls the systems in the order they were added.
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  // Once per fixed step, after the fixed-step hooks (the physics step and its contact hooks).
  virtual void fixedStep(float /*dt*/) {}
  // After the input edges are known, before the frame hooks (pointer events).
  virtual void pointerPhase() {}
  // After the late hooks (rendering data, layout).
  virtual void lateFrame() {}
  // After destruction, at the very end of the frame (store commit).
  virtual void endFrame() {}
  // Before a scene's objects are destroyed by a scene change.
  virtual void sceneUnloading(Scene& /*scene*/) {}
};

}  // namespace bk
