#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace bk {

class KeyValueStore;

// What the script runner needs from the running application.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Runs one frame of 1/60 s.
  virtual void step() = 0;
  // True once the run must end (the frame limit was reached or the window was closed).
  virtual bool stopped() const = 0;
  virtual bool screenshot(const std::string& path, std::string* error) = 0;
  // Clicks the visible, interactable button on the object named name.
  virtual bool press(const std::string& name, std::string* error) = 0;
  virtual nlohmann::json snapshot() = 0;
  virtual KeyValueStore* store() = 0;
};

}  // namespace bk
