/*
 * Keeps scene builders by name and switches the active scene, at once or at the end of a frame.
 * loadSceneAsync() stores a single pending request, which a newer one replaces, and endFrame()
 * carries it out through loadSceneNow() once activation is allowed.
 */
#include "engine/core/SceneManager.hpp"

#include <cstdio>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace bk {

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
  for (auto& s : scenes_)
    if (s.first == name) {
      s.second = std::move(builder);
      return;
    }
  scenes_.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::hasScene(std::string_view name) const { return builder(name) != nullptr; }

// The pointer leads into scenes_, so registering another scene can invalidate it.
const SceneBuilder* SceneManager::builder(std::string_view name) const {
  for (auto& s : scenes_)
    if (s.first == name) return &s.second;
  return nullptr;
}

void SceneManager::loadScene(std::string_view name) {
  auto load = loadSceneAsync(name);
  if (load) load->allowSceneActivation = true;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
  if (!builder(name)) {
    std::fprintf(stderr, "scene '%.*s' is not registered\n", static_cast<int>(name.size()), name.data());
    return nullptr;
  }
  pending_ = std::make_shared<SceneLoad>();
  pending_->name = std::string(name);
  pendingFrames_ = 0;
  return pending_;
}

bool SceneManager::loadSceneNow(std::string_view name) {
  const SceneBuilder* b = builder(name);
  if (!b) {
    std::fprintf(stderr, "scene '%.*s' is not registered\n", static_cast<int>(name.size()), name.data());
    return false;
  }
  auto next = std::make_unique<Scene>(*runtime_, std::string(name));
  Scene* raw = next.get();
  // The old scene's objects are destroyed before the builder runs, and activeScene() already
  // returns the new scene while it is being filled.
  runtime_->replaceActiveScene(std::move(next));
  (*b)(*raw);
  return true;
}

void SceneManager::endFrame() {
  if (!pending_) return;
  // The "load" takes one frame; then it waits for permission.
  if (++pendingFrames_ >= 1 && pending_->progress < 0.9f) pending_->progress = 0.9f;
  if (pending_->progress >= 0.9f && pending_->allowSceneActivation) {
    // Taken out of pending_ first, so a load requested during the switch is kept for a later
    // frame.
    auto load = std::move(pending_);
    loadSceneNow(load->name);
    load->progress = 1.f;
    load->isDone = true;
  }
}

}  // namespace bk
