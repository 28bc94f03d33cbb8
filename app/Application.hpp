#pragma once
#include <memory>
#include <string>

#include "app/AppOptions.hpp"
#include "app/ScriptHost.hpp"

namespace bk {

class Runtime;
class KeyValueStore;

// The bonkadoo program: opens the store, the window (or the headless canvas) and the sound device,
// wires the engine systems into a runtime, starts the first scene and runs the frame loop or a
// script. The window loop and the headless loop run the same frames.
class Application : public ScriptHost {
 public:
  Application();
  ~Application() override;
  // Returns the process exit status.
  int run(const AppOptions& options);

  // ScriptHost
  void step() override;
  bool stopped() const override;
  bool screenshot(const std::string& path, std::string* error) override;
  bool press(const std::string& name, std::string* error) override;
  nlohmann::json snapshot() override;
  KeyValueStore* store() override;

 private:
  struct Impl;
  bool init(const AppOptions& options);
  // The analytics sink, notifications, review, reachability and the services' settings.
  bool startServices(const std::string& dataDir);
  void shutdown();
  int runWindow(int frameLimit);
  int runHeadless(int frameLimit);
  int runScript();
  void render();
  // The sound device a window leaves for its second frame (the timing shows that frame carrying it).
  void openPendingAudio();
  bool pumpEvents();
  // The window's focus: away, the game pauses and is muted.
  void setFocused(bool focused);
  // F11 and Alt+Enter: between the window and the whole screen, remembered for the next run.
  void toggleFullscreen();
  void saveWindow();

  std::unique_ptr<Impl> impl_;
};

}  // namespace bk
