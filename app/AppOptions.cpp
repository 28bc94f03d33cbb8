#include "app/AppOptions.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace bk {

std::optional<int> AppOptions::parse(int argc, char** argv, AppOptions& o) {
  CLI::App app{"Bonkadoo: a ragdoll, a backdrop and eight kinds of weapons."};
  app.add_flag("--headless", o.headless, "Run without a window or audio device at 1/60 s per frame");
  app.add_option("--data-dir", o.dataDir, "Where saved progress lives (default: the XDG data directory)");
  uint64_t seed = 0;
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source");
  app.add_option("--script", o.script, "Run a script of commands (see README)")->check(CLI::ExistingFile);
  app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame at exit");
  app.add_flag("--demo", o.demo, "Show the engine demo scene");
  app.add_flag("--timing", o.timing, "Print the time to the first frame by phase, and every frame over 33 ms");
  app.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
  app.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 4320));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::printf("%s", app.help().c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "bonkadoo: %s (try --help)\n", e.what());
    return 2;
  }
  if (seedOpt->count() > 0) o.seed = seed;
  return std::nullopt;
}

}  // namespace bk
