/*
 * Checks a JSON table of layer names completely, then hands it to the physics and sorting
 * registries. applyJson collects names, ignored pairs and sorting order in local lists, and the
 * registries are touched only after the last check has passed. The names must be read first,
 * because the collision pairs are resolved against them. apply adds loading and error printing,
 * and hasSortingLayer answers from a set that grows with each applied table.
 */
#include "game/data/LayerSetup.hpp"

#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/render/SortingLayers.hpp"

namespace bk {

namespace {

// Built on first use, with "Default" present before any table is applied. The transparent
// comparison lets hasSortingLayer search by string_view without building a string.
std::set<std::string, std::less<>>& declaredSorting() {
  static std::set<std::string, std::less<>> s{"Default"};
  return s;
}

// Returns false so that a check can report and leave in one statement; a null error pointer just
// drops the message.
bool fail(std::string* error, std::string_view source, const std::string& what) {
  if (error) *error = std::string(source) + ": " + what;
  return false;
}

}  // namespace

bool LayerSetup::applyJson(const nlohmann::json& j, std::string_view source, std::string* error) {
  if (!j.is_object()) return fail(error, source, "expected an object with \"physicsLayers\"");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "physicsLayers" && it.key() != "ignoreCollisions" && it.key() != "sortingLayers")
      return fail(error, source, "unknown key \"" + it.key() + "\"");

  // Validate everything first so a bad table changes nothing.
  auto pl = j.find("physicsLayers");
  if (pl == j.end() || !pl->is_object())
    return fail(error, source, "\"physicsLayers\" must be an object of name: number");
  std::vector<std::pair<int, std::string>> names;
  std::set<int> used;
  for (auto it = pl->begin(); it != pl->end(); ++it) {
    const std::string where = "physicsLayers." + it.key();
    if (it.key().empty()) return fail(error, source, "physicsLayers: empty layer name");
    // The range is tested as a double before the conversion to int, so a huge number such as
    // 4294967296 is rejected here and cannot wrap round to a valid layer.
    if (!it->is_number_integer() || it->get<double>() < 0 || it->get<double>() >= PhysicsLayers::Count)
      return fail(error, source, where + ": expected a layer number 0..31");
    int n = it->get<int>();
    if (n < 0 || n >= PhysicsLayers::Count)
      return fail(error, source, where + ": layer " + std::to_string(n) + " is outside 0..31");
    // This check and the next tie layer 0 and "Default" together in both directions: neither may
    // appear in the table without the other.
    if (it.key() == "Default" && n != 0) return fail(error, source, where + ": \"Default\" is layer 0");
    if (n == 0 && it.key() != "Default") return fail(error, source, where + ": layer 0 is \"Default\"");
    if (!used.insert(n).second) return fail(error, source, where + ": layer " + std::to_string(n) + " is named twice");
    names.emplace_back(n, it.key());
  }
  // Returns -1 for anything that is not a known name. "Default" resolves to 0 even when the table
  // does not list it.
  auto layerOf = [&](const nlohmann::json& v) -> int {
    if (!v.is_string()) return -1;
    for (auto& [n, name] : names)
      if (name == v.get_ref<const std::string&>()) return n;
    return v.get_ref<const std::string&>() == "Default" ? 0 : -1;
  };

  std::vector<std::pair<int, int>> ignored;
  if (auto ic = j.find("ignoreCollisions"); ic != j.end()) {
    if (!ic->is_array()) return fail(error, source, "\"ignoreCollisions\" must be a list of [layer, layer] pairs");
    for (size_t i = 0; i < ic->size(); ++i) {
      const auto& p = (*ic)[i];
      const std::string where = "ignoreCollisions[" + std::to_string(i) + "]";
      if (!p.is_array() || p.size() != 2) return fail(error, source, where + ": expected a pair of layer names");
      int a = layerOf(p[0]), b = layerOf(p[1]);
      if (a < 0 || b < 0) return fail(error, source, where + ": names a layer that \"physicsLayers\" does not list");
      ignored.emplace_back(a, b);
    }
  }

  std::vector<std::string> sorting;
  if (auto sl = j.find("sortingLayers"); sl != j.end()) {
    if (!sl->is_array()) return fail(error, source, "\"sortingLayers\" must be a list of names, back to front");
    std::set<std::string> seen;
    for (size_t i = 0; i < sl->size(); ++i) {
      const auto& v = (*sl)[i];
      const std::string where = "sortingLayers[" + std::to_string(i) + "]";
      if (!v.is_string() || v.get_ref<const std::string&>().empty())
        return fail(error, source, where + ": expected a name");
      if (!seen.insert(v.get<std::string>()).second)
        return fail(error, source, where + ": \"" + v.get<std::string>() + "\" is listed twice");
      sorting.push_back(v.get<std::string>());
    }
    // A missing or empty list is allowed and leaves the sorting order alone. A non-empty one needs
    // "Default", since the numbers below are counted from its place.
    if (!sorting.empty() && !seen.count("Default"))
      return fail(error, source, "sortingLayers: must list \"Default\" (it anchors the order)");
  }

  for (auto& [n, name] : names) PhysicsLayers::setName(n, name);
  // Pairs are only ever switched off here. A pair the table does not mention keeps the setting it
  // already had.
  for (auto [a, b] : ignored) PhysicsLayers::setCollision(a, b, false);
  if (!sorting.empty()) {
    int anchor = 0;
    for (size_t i = 0; i < sorting.size(); ++i)
      if (sorting[i] == "Default") anchor = static_cast<int>(i);
    auto& declared = declaredSorting();
    for (size_t i = 0; i < sorting.size(); ++i) {
      // Orders are relative to "Default": a list of Back, Default, Front gets -1, 0 and 1.
      SortingLayers::define(sorting[i], static_cast<int>(i) - anchor);
      declared.insert(sorting[i]);
    }
  }
  return true;
}

bool LayerSetup::apply(std::string_view path) {
  std::string error;
  const nlohmann::json* j = Resources::tryJson(path, &error);
  // Loading and validation write to the same error string, so whichever step failed supplies the
  // one line printed.
  if (!j || !applyJson(*j, path, &error)) {
    std::fprintf(stderr, "layers: %s\n", error.c_str());
    return false;
  }
  return true;
}

bool LayerSetup::hasSortingLayer(std::string_view name) { return declaredSorting().count(name) > 0; }

}  // namespace bk
