/*
 * Turns the command line into an AppOptions by binding CLI11 options to its fields, with value
 * checks that run during the parse. Options whose presence matters as well as their value are
 * copied over afterwards, once their counts are known. The result is empty when the program should
 * go on, and an exit code when it should stop.
 */
#include "app/AppOptions.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace bk {

std::optional<int> AppOptions::parse(int argc, char** argv, AppOptions& o) {
  CLI::App app{"Bonkadoo: a ragdoll, a backdrop and eight kinds of weapons."};
  app.add_flag("--headless", o.headless, "Run without a window or audio device at 1/60 s per frame");
  app.add_option("--data-dir", o.dataDir, "Where saved progress lives (default: the XDG data directory)");
  // Parsed into a local so that o.seed stays empty unless the option was given; a seed of 0 is
  // then still a real seed.
  uint64_t seed = 0;
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source");
  app.add_option("--script", o.script, "Run a script of commands (see README)")->check(CLI::ExistingFile);
  // The check refuses negatives, so the "no limit" value of -1 can come only from the default.
  app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame at exit");
  app.add_flag("--demo", o.demo, "Show the engine demo scene");
  app.add_flag("--timing", o.timing, "Print the time to the first frame by phase, and every frame over 33 ms");
  app.add_option("--assets", o.assets, "The game data folder (default: next to the binary, as installed)");
  auto* widthOpt = app.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
  auto* heightOpt = app.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 4320));
  app.add_option("--consent", o.consent,
                 "Consent answer: ask (default in a window), accept (default headless), decline")
      ->check(CLI::IsMember({"ask", "accept", "decline"}));
  float fill = -1, latency = -1, fail = -1;
  auto* fillOpt = app.add_option("--ad-fill", fill, "Share of house-ad loads that fill, 0..1 (headless default 0)")
                      ->check(CLI::Range(0.0, 1.0));
  auto* latencyOpt =
      app.add_option("--ad-latency", latency, "Seconds a house-ad load takes")->check(CLI::Range(0.0, 60.0));
  auto* failOpt = app.add_option("--ad-fail", fail, "Share of house-ad shows that fail to display, 0..1")
                      ->check(CLI::Range(0.0, 1.0));
  app.add_flag("--offline", o.offline, "Simulate a device without network");
  app.add_option("--remote-config", o.remoteConfig, "Remote settings document: a file or an http(s) URL");
  app.add_option("--pictures-dir", o.picturesDir,
                 "Where saved replays go (default: the XDG pictures folder, as xdg-user-dir finds it)");
  app.add_option("--commit-trace", o.commitTrace, "Append a line before and after every store commit (kill tests)");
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
  // Counts, not values, decide: --width 1280 equals the default yet still overrides the remembered
  // size.
  o.sizeGiven = widthOpt->count() > 0 || heightOpt->count() > 0;
  // Adds a "key value" pair, with a space before all but the first: --ad-fail 0.5 --ad-fill 1
  // gives "fill 1.000000 fail 0.500000", whatever order they were typed in.
  auto word = [&](const char* key, float v) {
    o.ads += std::string(o.ads.empty() ? "" : " ") + key + " " + std::to_string(v);
  };
  if (fillOpt->count() > 0) word("fill", fill);
  if (latencyOpt->count() > 0) word("latency", latency);
  if (failOpt->count() > 0) word("fail", fail);
  return std::nullopt;
}

}  // namespace bk
