/*
 * Keeps one process-wide table of layer names, numbering an unknown name one above the highest
 * value so far.
 */
#include "engine/render/SortingLayers.hpp"

#include <map>

namespace bk {

namespace {
struct Layers {
  std::map<std::string, int, std::less<>> byName{{"Default", 0}};
  int highest = 0;
};
Layers& layers() {
  static Layers l;
  return l;
}
}  // namespace

int SortingLayers::id(std::string_view name) {
  Layers& l = layers();
  if (auto it = l.byName.find(name); it != l.byName.end()) return it->second;
  int v = ++l.highest;
  l.byName.emplace(std::string(name), v);
  return v;
}

void SortingLayers::define(std::string_view name, int value) {
  Layers& l = layers();
  if (auto it = l.byName.find(name); it != l.byName.end()) it->second = value;
  else l.byName.emplace(std::string(name), value);
  // The mark only rises: after defining 5 the next new name gets 6, while a negative value leaves
  // it alone.
  if (value > l.highest) l.highest = value;
}

std::string SortingLayers::name(int value) {
  // Names may share a value; the first in map order wins.
  for (const auto& [n, v] : layers().byName)
    if (v == value) return n;
  return {};
}

}  // namespace bk
