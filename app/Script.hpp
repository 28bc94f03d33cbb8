#pragma once
#include <optional>
#include <string>
#include <vector>

namespace bk {

// A place on the play field in a script: a world position, or an object's position plus an offset.
struct ScriptPoint {
  std::string objectName;  // empty = absolute
  float x = 0, y = 0;
};

// One parsed script line.
struct ScriptCommand {
  enum class Kind {
    Wait,
    Frames,
    Down,
    Move,
    Up,
    Tap,
    Press,
    Select,
    Damage,
    Spawn,
    Set,
    Dump,
    Expect,
    Screenshot,
    Quit,
    Game
  };
  // The most hits one damage line may deal.
  static constexpr int MaxDamageTimes = 100000;
  Kind kind;
  int line = 0;
  double seconds = 0;             // wait; damage: amount
  int count = 0;                  // frames, select category
  int value = 0;                  // select value; damage: times
  ScriptPoint point;              // down, move, tap, spawn
  std::string name;               // press NAME, spawn TEMPLATE, set KEY, dump/screenshot FILE, expect PATH
  std::string type;               // set: int | float | string
  std::string op;                 // expect: == != < <= > >=
  std::string text;               // set VALUE, expect VALUE (raw)
  bool optional = false;          // press NAME optional: no button is no failure
  std::vector<std::string> args;  // game: the words after the command (ads, network)
};

// A whole script, checked before the first frame runs.
class Script {
 public:
  // Parses the text; on the first bad line returns nullopt and puts "line N: reason" in *error.
  static std::optional<Script> parse(const std::string& text, std::string* error);
  static std::optional<Script> load(const std::string& path, std::string* error);
  const std::vector<ScriptCommand>& commands() const { return commands_; }

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace bk
