#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectPool.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/RuntimeSystem.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SequenceScheduler.hpp"
#include "engine/core/TweenManager.hpp"

namespace bk {

class Component;
class GameObject;

// The running game: the active scene, a scene of objects that survive scene changes, the timed
// sequences, tweens, the object pool and the systems, stepped one frame at a time.
//
// Frame order: fixed steps (fixed hooks, systems' fixed step, sequences waiting for a step) as
// many as the accumulated game time asks for; pending starts; input edges and pointer events;
// frame hooks; sequences; tweens; late hooks; systems' late frame; end-of-frame sequences;
// destruction; scene switch; systems' end of frame.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime game code runs in (the last one constructed and still alive).
  static Runtime* current();

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  SequenceScheduler& sequences() { return sequences_; }
  TweenManager& tweens() { return tweens_; }
  ObjectPool& pool() { return pool_; }
  SceneManager& scenes() { return scenes_; }

  void addSystem(RuntimeSystem* s);
  void removeSystem(RuntimeSystem* s);

  // One whole frame of dt seconds of real time.
  void frame(float dt);
  // Keeps a root object alive across scene changes.
  void dontDestroyOnLoad(GameObject* root);
  void broadcastPause(bool paused);
  void broadcastQuit();
  // Game code asks the program to end (the player confirmed leaving); the window or script loop
  // stops before its next frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // At most this many physics steps in one frame; the rest of the time is dropped.
  int maxFixedStepsPerFrame = 8;
  // A frame longer than this counts as this long (game time).
  float maximumDeltaTime = 1.f / 3.f;

  // For components.
  void registerLive(Component* c);
  void unregisterLive(Component* c);
  void queueStart(Component* c);
  // May hold null where a component left since the last compaction.
  const std::vector<Component*>& liveComponents() const { return lists_[kAll].items; }
  // Replaces the active scene now (used by the scene manager).
  void replaceActiveScene(std::unique_ptr<Scene> next);

 private:
  void runStarts();
  // Every live component, and those with a frame, fixed-step or late hook.
  enum ListId { kAll = 0, kUpdate = 1, kFixed = 2, kLate = 3 };
  struct LiveList {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  template <class F>
  void forEachLive(ListId list, F&& f);
  // Squeezes out the places of unregistered components once they are a quarter of a list (or now).
  void compactLive(bool always = false);

  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  SequenceScheduler sequences_;
  TweenManager tweens_;
  ObjectPool pool_;
  SceneManager scenes_;
  std::vector<RuntimeSystem*> systems_;
  LiveList lists_[4];
  std::vector<Ref<Component>> pendingStart_, startBatch_;
  double accumulator_ = 0;
  Runtime* previous_ = nullptr;
  bool quitRequested_ = false;
};

}  // namespace bk
