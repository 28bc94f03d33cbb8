#pragma once
#include <cstdio>
#include <string>

#include "app/Script.hpp"
#include "app/ScriptHost.hpp"

namespace bk {

// Carries out a parsed script against the running game. `set` lines before the first wait or
// frames are applied before the first frame. A failed expectation or press ends the run with
// status 1; a quit or the end of the script ends it with 0.
class ScriptRunner {
 public:
  ScriptRunner(const Script& script, ScriptHost& host) : script_(script), host_(host) {}
  // Applies the leading set lines (call before the first frame).
  void applyLeadingSets();
  // Runs the script to its end; returns the exit status.
  int run();
  // The line of the command being carried out (0 before the first).
  int line() const { return line_; }
  // Frames a single wait may run before the runner gives up (time scale 0 would never end).
  int maxFramesPerWait = 60 * 60 * 10;

 private:
  bool execute(const ScriptCommand& c, int& status);
  bool resolve(const ScriptPoint& p, float& x, float& y, std::string* error);
  void pointer(bool down, float x, float y);
  bool expect(const ScriptCommand& c);

  const Script& script_;
  ScriptHost& host_;
  size_t leadingSets_ = 0;
  bool failed_ = false;
  int line_ = 0;
};

}  // namespace bk
