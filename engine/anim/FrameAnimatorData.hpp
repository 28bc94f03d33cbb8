#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/FrameState.hpp"

namespace bk {

// The states of a frame animator as read from a file (format: engine/anim/FORMAT.md). Loading
// works like SkeletonLoader: cached by path, one message naming the file and the fault, null.
class FrameAnimatorData {
 public:
  std::string source;
  std::string defaultState;  // played on start when nothing else was asked for
  std::vector<FrameState> states;

  const FrameState* find(std::string_view name) const;

  static std::shared_ptr<const FrameAnimatorData> load(std::string_view path);
  static std::shared_ptr<const FrameAnimatorData> tryLoad(std::string_view path, std::string* error);
  static std::shared_ptr<const FrameAnimatorData> parse(const nlohmann::json& j, std::string_view source,
                                                        std::string* error);
  static void clearCache();
};

}  // namespace bk
