#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.hpp"

namespace bk {

// Reads skeleton files (format: engine/anim/FORMAT.md) from the asset folder. A broken file gives
// one message naming the file and what is wrong, and null: whoever asked shows nothing and the
// game goes on. Loaded skeletons are cached by path and shared.
class SkeletonLoader {
 public:
  // "anim/demo_bot" or "anim/demo_bot.json". Reports a failure on stderr once per path.
  static std::shared_ptr<const SkeletonData> load(std::string_view path);
  // Like load(), but hands the reason back instead of printing it.
  static std::shared_ptr<const SkeletonData> tryLoad(std::string_view path, std::string* error);
  // From parsed JSON; `source` names the file in the message.
  static std::shared_ptr<const SkeletonData> parse(const nlohmann::json& j, std::string_view source,
                                                   std::string* error);
  static void clearCache();
};

}  // namespace bk
