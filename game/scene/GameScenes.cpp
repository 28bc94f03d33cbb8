/*
 * Registers both scene builders by name, binds a "progress" snapshot that reads SaveData when it
 * is called, and returns the loading scene's name as the start.
 */
#include "game/scene/GameScenes.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.hpp"
#include "engine/core/SnapshotRegistry.hpp"
#include "game/scene/LoadingScene.hpp"
#include "game/scene/MainGameScene.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

std::string registerGameScenes(Runtime& runtime) {
  registerLoadingScene(runtime);
  MainGameScene::registerWith(runtime);
  SnapshotRegistry::set("progress", [](nlohmann::json& out) { out = SaveData::snapshot(); });
  return kLoadingScene;
}

}  // namespace bk
