/*
 * Carries out parsed commands one after another through the host, Input and ScriptCommands.
 * applyLeadingSets belongs before run, as it writes the first store values and leaves the index
 * that lets run skip them. execute does one command and returns false to stop the script: status
 * is 1 after an error and stays as it was after a quit. A failed expect only sets failed_, so the
 * script goes on and run turns the result into 1 at the end.
 */
#include "app/ScriptRunner.hpp"

#include <cmath>
#include <fstream>

#include "app/Snapshot.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/ScriptCommands.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace bk {

namespace {

bool applySet(const ScriptCommand& c, KeyValueStore* store) {
  if (!store) return false;
  // The values were parsed with the line; nothing here can fail on them.
  if (c.type == "int") store->setInt(c.name, c.count);
  else if (c.type == "float") store->setFloat(c.name, static_cast<float>(c.seconds));
  else store->setString(c.name, c.text);
  return true;
}

// The expected value as JSON: a number, true/false/null, a quoted string, or the bare text.
nlohmann::json parseValue(const std::string& text) {
  // The false turns exceptions off, so text that isn't JSON comes back discarded and is then taken
  // as it stands.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_discarded()) return j;
  return text;
}

bool compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& want) {
  if (actual.is_number() && want.is_number()) {
    // The tolerance grows with the numbers: a stored 0.1 differs from 0.1 by about 1.5e-9, well
    // under 1e-6, while near a million the tolerance is about 1, so 1000000 and 1000001 count as
    // equal.
    double a = actual.get<double>(), b = want.get<double>();
    // Stored floats are 32-bit: compare at float precision.
    double eps = 1e-6 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
    bool eq = std::fabs(a - b) <= eps;
    if (op == "==") return eq;
    if (op == "!=") return !eq;
    if (op == "<") return a < b && !eq;
    if (op == "<=") return a < b || eq;
    if (op == ">") return a > b && !eq;
    if (op == ">=") return a > b || eq;
    return false;
  }
  // Values of different types are unequal here, so the string "5" isn't the number 5, and an
  // ordering between them is false.
  if (op == "==") return actual == want;
  if (op == "!=") return actual != want;
  if (actual.is_string() && want.is_string()) {
    const auto& a = actual.get_ref<const std::string&>();
    const auto& b = want.get_ref<const std::string&>();
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
  }
  return false;
}

}  // namespace

void ScriptRunner::applyLeadingSets() {
  const auto& cmds = script_.commands();
  size_t i = 0;
  for (; i < cmds.size(); ++i) {
    const auto& c = cmds[i];
    // Only these two end the leading part, so a set written after a tap or press but before the
    // first wait is applied early too.
    if (c.kind == ScriptCommand::Kind::Wait || c.kind == ScriptCommand::Kind::Frames) break;
    if (c.kind == ScriptCommand::Kind::Set) applySet(c, host_.store());
  }
  leadingSets_ = i;
}

bool ScriptRunner::resolve(const ScriptPoint& p, float& x, float& y, std::string* error) {
  // x and y start as the offset and the object's position is added; with no name they are already
  // the world position.
  x = p.x;
  y = p.y;
  if (p.objectName.empty()) return true;
  Runtime* rt = Runtime::current();
  GameObject* g = rt ? rt->activeScene().find(p.objectName) : nullptr;
  // The active scene wins when both scenes have an object of that name.
  if (!g && rt) g = rt->persistentScene().find(p.objectName);
  if (!g) {
    if (error) *error = "no active object named " + p.objectName;
    return false;
  }
  Vec3 pos = g->transform().position();
  x += pos.x;
  y += pos.y;
  return true;
}

void ScriptRunner::pointer(bool down, float x, float y) {
  Camera* cam = Camera::main();
  // Without a main camera the point is taken as screen coordinates.
  Vec2 screen = cam ? cam->worldToScreen({x, y, 0}) : Vec2{x, y};
  Input::feedPointer(down, screen);
}

bool ScriptRunner::expect(const ScriptCommand& c) {
  nlohmann::json snap = host_.snapshot();
  const nlohmann::json* actual = Snapshot::find(snap, c.name);
  nlohmann::json want = parseValue(c.text);
  // A path that leads nowhere fails under every operator, != included.
  nlohmann::json shown = actual ? *actual : nlohmann::json("(missing)");
  if (actual && compare(*actual, c.op, want)) return true;
  std::fprintf(stderr, "line %d: expect %s %s %s failed: actual %s\n", c.line, c.name.c_str(), c.op.c_str(),
               Snapshot::text(want).c_str(), Snapshot::text(shown).c_str());
  return false;
}

bool ScriptRunner::execute(const ScriptCommand& c, int& status) {
  using K = ScriptCommand::Kind;
  std::string error;
  switch (c.kind) {
    case K::Wait: {
      // Measured in game time. The 1e-9 keeps rounding in the summed time from costing an extra
      // frame, and the frame cap (36000 by default) lets the script go on when game time stands
      // still.
      double until = Time::time() + c.seconds;
      int n = 0;
      while (Time::time() < until - 1e-9 && n++ < maxFramesPerWait && !host_.stopped()) host_.step();
      break;
    }
    case K::Frames:
      for (int i = 0; i < c.count && !host_.stopped(); ++i) host_.step();
      break;
    case K::Down:
    case K::Move:
    case K::Tap: {
      float x, y;
      if (!resolve(c.point, x, y, &error)) {
        std::fprintf(stderr, "line %d: %s\n", c.line, error.c_str());
        status = 1;
        return false;
      }
      if (c.kind == K::Move) {
        Camera* cam = Camera::main();
        Input::feedPointerPosition(cam ? cam->worldToScreen({x, y, 0}) : Vec2{x, y});
      } else {
        pointer(true, x, y);
      }
      if (c.kind == K::Tap) {
        // Down for one frame, then up for one frame, so back-to-back taps stay separate.
        host_.step();
        // Releases at the world point found before the step, even if the object has moved since.
        pointer(false, x, y);
        host_.step();
      }
      break;
    }
    // Lifts where the pointer already is, so a drag ends at its last move.
    case K::Up: Input::feedPointer(false, Input::pointerScreen()); break;
    case K::Press:
      if (!host_.press(c.name, &error) && !c.optional) {
        std::fprintf(stderr, "line %d: press %s: %s\n", c.line, c.name.c_str(), error.c_str());
        status = 1;
        return false;
      }
      break;
    case K::Select:
      if (!ScriptCommands::run("select", {std::to_string(c.count), std::to_string(c.value)}, &error)) {
        std::fprintf(stderr, "line %d: select: %s\n", c.line, error.c_str());
        status = 1;
        return false;
      }
      break;
    case K::Damage: {
      char amount[32];
      // The command takes text, so the amount is written back; %g keeps six significant digits.
      std::snprintf(amount, sizeof amount, "%g", c.seconds);
      if (!ScriptCommands::run("damage", {amount, std::to_string(c.value)}, &error)) {
        std::fprintf(stderr, "line %d: damage: %s\n", c.line, error.c_str());
        status = 1;
        return false;
      }
      break;
    }
    case K::Spawn: {
      // Places a pool template as the spawner would: for the objects no touch places.
      float x, y;
      Runtime* rt = Runtime::current();
      if (!resolve(c.point, x, y, &error) || !rt || !rt->pool().spawn(c.name, {x, y, 0}, {0, 0, 0})) {
        // resolve fills error when it fails, so an empty one means the place was found.
        if (error.empty()) error = "no template named \"" + c.name + "\" in the pool";
        std::fprintf(stderr, "line %d: spawn %s: %s\n", c.line, c.name.c_str(), error.c_str());
        status = 1;
        return false;
      }
      break;
    }
    case K::Set: applySet(c, host_.store()); break;
    case K::Dump: {
      std::string text = Snapshot::text(host_.snapshot(), 2);
      if (c.name == "-") {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
      } else {
        std::ofstream out(c.name, std::ios::binary);
        out << text << "\n";
        // One test after writing covers the open too: a stream that failed to open stays failed
        // through the write.
        if (!out) {
          std::fprintf(stderr, "line %d: cannot write %s\n", c.line, c.name.c_str());
          status = 1;
          return false;
        }
      }
      break;
    }
    case K::Expect:
      if (!expect(c)) failed_ = true;
      break;
    case K::Screenshot:
      if (!host_.screenshot(c.name, &error)) {
        std::fprintf(stderr, "line %d: screenshot %s: %s\n", c.line, c.name.c_str(), error.c_str());
        status = 1;
        return false;
      }
      break;
    case K::Game:
      if (!ScriptCommands::run(c.name, c.args, &error)) {
        std::fprintf(stderr, "line %d: %s: %s\n", c.line, c.name.c_str(), error.c_str());
        status = 1;
        return false;
      }
      break;
    case K::Quit: return false;
  }
  return true;
}

int ScriptRunner::run() {
  int status = 0;
  const auto& cmds = script_.commands();
  for (size_t i = 0; i < cmds.size() && !host_.stopped(); ++i) {
    if (i < leadingSets_ && cmds[i].kind == ScriptCommand::Kind::Set) continue;  // already applied
    line_ = cmds[i].line;
    if (!execute(cmds[i], status)) break;
  }
  // This also holds after a quit, so quitting can't hide a failed expect.
  if (status == 0 && failed_) status = 1;
  return status;
}

}  // namespace bk
