#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bk {

class Runtime;
class Scene;

// Fills a new, empty scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

// A background scene load. Progress reaches 0.9 once the load is ready; the switch waits until
// allowSceneActivation is set, then replaces the active scene at the end of that frame. Nothing
// of the new scene exists (or wakes) before the switch.
struct SceneLoad {
  std::string name;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

// Scenes by name and the switches between them.
class SceneManager {
 public:
  explicit SceneManager(Runtime& rt) : runtime_(&rt) {}

  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  // Switches at the end of this frame.
  void loadScene(std::string_view name);
  // Starts a background load; the returned record stays valid until the next load is started.
  std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
  // Builds the named scene now, replacing the active one (start-up and tests).
  bool loadSceneNow(std::string_view name);

  // Called by the runtime at the end of every frame.
  void endFrame();

 private:
  const SceneBuilder* builder(std::string_view name) const;

  Runtime* runtime_;
  std::vector<std::pair<std::string, SceneBuilder>> scenes_;
  std::shared_ptr<SceneLoad> pending_;
  int pendingFrames_ = 0;
};

}  // namespace bk
