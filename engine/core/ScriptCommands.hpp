#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bk {

// Script commands that the game answers itself (for example `select C V`, which writes the touch
// dispatcher's weapon values). The component that can answer registers the handler while it is
// enabled; a command with no handler fails the script with a clear message.
class ScriptCommands {
 public:
  // Returns false with a reason in *error when the command cannot be carried out.
  using Handler = std::function<bool(const std::vector<std::string>& args, std::string* error)>;
  static void set(std::string name, Handler h);
  static void remove(std::string_view name);
  // False with "no handler" when nobody answers the command.
  static bool run(std::string_view name, const std::vector<std::string>& args, std::string* error);
};

}  // namespace bk
