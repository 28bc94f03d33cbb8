/*
 * Routes a named script command to the handler registered for it, using one process-wide registry
 * that is built on first use.
 */
#include "engine/core/ScriptCommands.hpp"

#include "engine/core/NamedRegistry.hpp"

namespace bk {

namespace {
NamedRegistry<ScriptCommands::Handler>& handlers() {
  static NamedRegistry<ScriptCommands::Handler> h;
  return h;
}
}  // namespace

void ScriptCommands::set(std::string name, Handler h) { handlers().set(std::move(name), std::move(h)); }

void ScriptCommands::remove(std::string_view name) { handlers().remove(name); }

bool ScriptCommands::run(std::string_view name, const std::vector<std::string>& args, std::string* error) {
  // An empty std::function counts as no handler, so it is skipped and the message below is given.
  if (Handler* h = handlers().find(name); h && *h) return (*h)(args, error);
  if (error) *error = "nothing in this scene answers '" + std::string(name) + "'";
  return false;
}

}  // namespace bk
