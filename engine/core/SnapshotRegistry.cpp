/*
 * Builds the named sections of a snapshot: writers are kept in one process-wide registry, and
 * writeAll() calls them to fill the JSON root.
 */
#include "engine/core/SnapshotRegistry.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/NamedRegistry.hpp"

namespace bk {

namespace {
NamedRegistry<SnapshotRegistry::Writer>& sections() {
  static NamedRegistry<SnapshotRegistry::Writer> s;
  return s;
}
}  // namespace

void SnapshotRegistry::set(std::string name, Writer writer) { sections().set(std::move(name), std::move(writer)); }

void SnapshotRegistry::remove(std::string_view name) { sections().remove(name); }

void SnapshotRegistry::writeAll(nlohmann::json& root) {
  for (auto& [name, writer] : sections().entries()) {
    nlohmann::json j = nlohmann::json::object();
    // An empty writer still leaves its section in the output, as {}.
    if (writer) writer(j);
    root[name] = std::move(j);
  }
}

}  // namespace bk
