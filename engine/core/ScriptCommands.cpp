#include "engine/core/ScriptCommands.hpp"

#include <utility>

namespace bk {

namespace {
std::vector<std::pair<std::string, ScriptCommands::Handler>>& handlers() {
  static std::vector<std::pair<std::string, ScriptCommands::Handler>> h;
  return h;
}
}  // namespace

void ScriptCommands::set(std::string name, Handler h) {
  for (auto& e : handlers())
    if (e.first == name) {
      e.second = std::move(h);
      return;
    }
  handlers().emplace_back(std::move(name), std::move(h));
}

void ScriptCommands::remove(std::string_view name) {
  std::erase_if(handlers(), [&](auto& e) { return e.first == name; });
}

bool ScriptCommands::run(std::string_view name, const std::vector<std::string>& args, std::string* error) {
  for (auto& e : handlers())
    if (e.first == name && e.second) return e.second(args, error);
  if (error) *error = "nothing in this scene answers '" + std::string(name) + "'";
  return false;
}

}  // namespace bk
