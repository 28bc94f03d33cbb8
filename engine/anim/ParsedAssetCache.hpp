#pragma once
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/anim/DataReader.hpp"
#include "engine/core/Resources.hpp"

namespace bk {

// Parsed data assets of one kind by file name, with the reasons of the files that failed, so a
// broken file is read and reported once. Parse(json, source, error) returns the data or null.
template <class T, auto Parse>
class ParsedAssetCache {
 public:
  std::shared_ptr<const T> tryLoad(std::string_view path, std::string* error) {
    std::string key = DataReader::jsonFileName(path);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    if (auto it = failed_.find(key); it != failed_.end()) {
      if (error) *error = it->second;
      return nullptr;
    }
    std::string reason;
    std::shared_ptr<const T> d;
    if (const nlohmann::json* j = Resources::tryJson(key, &reason)) d = Parse(*j, key, &reason);
    if (!d) {
      failed_.emplace(key, reason);
      if (error) *error = reason;
      return nullptr;
    }
    loaded_.emplace(key, d);
    return d;
  }
  // As tryLoad, printing the reason the first time a file fails.
  std::shared_ptr<const T> load(std::string_view path) {
    bool knownBad = failed_.count(DataReader::jsonFileName(path)) > 0;
    std::string err;
    auto d = tryLoad(path, &err);
    if (!d && !knownBad) std::fprintf(stderr, "%s\n", err.c_str());
    return d;
  }
  void clear() {
    loaded_.clear();
    failed_.clear();
  }

 private:
  std::map<std::string, std::shared_ptr<const T>, std::less<>> loaded_;
  std::map<std::string, std::string, std::less<>> failed_;
};

}  // namespace bk
