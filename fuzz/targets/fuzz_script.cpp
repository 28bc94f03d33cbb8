// The script parser: any text is either a script or one "line N: ..." reason, and every command
// of a script names a line of the text.
#include <algorithm>

#include "FuzzInput.hpp"
#include "app/Script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = bk::fuzz::text(data, size);
  std::string error;
  const auto script = bk::Script::parse(text, &error);
  if (!script) {
    bk::fuzz::require(error.rfind("line ", 0) == 0, "a refused script names its line");
    return 0;
  }
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const bk::ScriptCommand& c : script->commands()) {
    bk::fuzz::require(c.line >= 1 && c.line <= lines, "every command comes from a line of the text");
    if (c.kind == bk::ScriptCommand::Kind::Damage)
      bk::fuzz::require(c.value >= 1 && c.value <= bk::ScriptCommand::MaxDamageTimes, "damage TIMES is in range");
    if (c.kind == bk::ScriptCommand::Kind::Select)
      bk::fuzz::require(c.count >= 1 && c.count <= 8 && c.value >= 0, "select names a category 1..8");
  }
  return 0;
}
