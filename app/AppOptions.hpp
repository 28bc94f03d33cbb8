#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace bk {

// What the command line asked for.
struct AppOptions {
  bool headless = false;
  std::string dataDir;  // empty = the XDG data directory
  std::optional<uint64_t> seed;
  std::string script;      // script file to run
  int frames = -1;         // stop after this many frames (-1 = no limit)
  std::string screenshot;  // PNG written at exit
  bool demo = false;       // the engine demo scene instead of the game
  bool timing = false;     // report where start-up time goes and frames that hitch
  std::string assets;      // the game data folder (empty: found next to the binary)
  int width = 1280, height = 720;
  bool sizeGiven = false;  // --width or --height on the command line (over the remembered size)
  // Services.
  std::string consent;       // ask | accept | decline; empty: ask in a window, accept headless
  std::string ads;           // house-ad settings as "fill F latency S fail R" (script words)
  bool offline = false;      // the connection check sees no network
  std::string remoteConfig;  // a file or an http(s) URL for the remote settings
  std::string commitTrace;   // a line before and after every store commit (the kill test)
  std::string picturesDir;   // where saved replays go (empty: the XDG pictures folder)

  // Parses argv; on a bad command line prints one clear line (or the help) and returns the exit code
  // to use instead of running.
  static std::optional<int> parse(int argc, char** argv, AppOptions& out);
};

}  // namespace bk
