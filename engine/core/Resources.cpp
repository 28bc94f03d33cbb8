/*
 * Loads JSON files from below a root folder and keeps the outcome of each attempt, parsed document
 * or error text, in one cache shared by the whole program. json() goes through tryJson(), which
 * asks the cache first and reads the disk only for a key it has not met. Changing the root empties
 * the cache, since the keys do not contain the root.
 */
#include "engine/core/Resources.hpp"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace bk {

namespace {
struct Cache {
  std::string root = BONKADOO_ASSET_DIR;
  // Map nodes stay put when others are added, so pointers handed out by tryJson() hold until
  // clearCache().
  std::map<std::string, nlohmann::json, std::less<>> loaded;
  std::map<std::string, std::string, std::less<>> failed;
};
Cache& cache() {
  static Cache c;
  return c;
}
// "scene/MainGame" and "scene/MainGame.json" both give the latter, so they share one cache entry.
std::string withExtension(std::string_view p) {
  std::string s(p);
  if (s.size() < 5 || s.compare(s.size() - 5, 5, ".json") != 0) s += ".json";
  return s;
}
}  // namespace

void Resources::setRoot(std::string root) {
  cache().root = std::move(root);
  clearCache();
}

const std::string& Resources::root() { return cache().root; }

std::string Resources::path(std::string_view relative) { return cache().root + "/" + std::string(relative); }

void Resources::clearCache() {
  cache().loaded.clear();
  cache().failed.clear();
}

const nlohmann::json* Resources::tryJson(std::string_view p, std::string* error) {
  Cache& c = cache();
  std::string key = withExtension(p);
  if (auto it = c.loaded.find(key); it != c.loaded.end()) return &it->second;
  if (auto it = c.failed.find(key); it != c.failed.end()) {
    if (error) *error = it->second;
    return nullptr;
  }
  std::string full = path(key);
  std::ifstream in(full, std::ios::binary);
  std::string reason;
  if (!in) {
    reason = "asset " + key + ": file not found (" + full + ")";
  } else {
    std::stringstream ss;
    ss << in.rdbuf();
    // The false turns parse exceptions off; bad input yields a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
      reason = "asset " + key + ": not valid JSON";
    } else {
      return &c.loaded.emplace(key, std::move(j)).first->second;
    }
  }
  c.failed.emplace(key, reason);
  if (error) *error = reason;
  return nullptr;
}

const nlohmann::json* Resources::json(std::string_view p) {
  std::string key = withExtension(p);
  // Read before tryJson(), which records a new failure and would silence its first message.
  bool knownBad = cache().failed.count(key) > 0;
  std::string err;
  const nlohmann::json* j = tryJson(p, &err);
  if (!j && !knownBad) std::fprintf(stderr, "%s\n", err.c_str());
  return j;
}

}  // namespace bk
