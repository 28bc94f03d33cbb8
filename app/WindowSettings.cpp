/*
 * Turns the window's size and fullscreen flag into a small JSON object and back. Loading starts
 * from the caller's defaults and replaces a field only with a value that passes its check, so one
 * bad entry does not discard the others.
 */
#include "app/WindowSettings.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace bk {

namespace {

void sizeFrom(const nlohmann::json& j, const char* key, int min, int max, int& out, const std::string& path) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // The type is tested before the value is read, and the range is compared as long long:
  // 4294968576 cut down to a 32-bit int would pass as 1280.
  if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > max) {
    std::fprintf(stderr, "window settings %s: \"%s\" must be a whole number in %d..%d (using %d)\n", path.c_str(),
                 key, min, max, out);
    return;
  }
  out = it->get<int>();
}

}  // namespace

WindowSettings WindowSettings::load(const std::string& path, const WindowSettings& defaults) {
  WindowSettings s = defaults;
  std::ifstream in(path, std::ios::binary);
  if (!in) return s;
  // With exceptions turned off, broken or empty text gives a discarded value, which the next test
  // catches.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    std::fprintf(stderr, "window settings %s: not a JSON object (using %dx%d)\n", path.c_str(), s.width, s.height);
    return s;
  }
  sizeFrom(j, "width", kMinWidth, kMaxWidth, s.width, path);
  sizeFrom(j, "height", kMinHeight, kMaxHeight, s.height, path);
  if (auto it = j.find("fullscreen"); it != j.end()) {
    if (it->is_boolean()) s.fullscreen = it->get<bool>();
    else std::fprintf(stderr, "window settings %s: \"fullscreen\" must be true or false (using false)\n", path.c_str());
  }
  return s;
}

bool WindowSettings::save(const std::string& path) const {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << nlohmann::json{{"width", width}, {"height", height}, {"fullscreen", fullscreen}}.dump(2) << "\n";
    if (!out.flush()) return false;
  }
  // The block above has closed the stream, so a finished file is renamed; ec turns a failure into
  // false instead of an exception.
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

}  // namespace bk
