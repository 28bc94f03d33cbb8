#include "engine/core/SnapshotRegistry.hpp"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace bk {

namespace {
std::vector<std::pair<std::string, SnapshotRegistry::Writer>>& sections() {
  static std::vector<std::pair<std::string, SnapshotRegistry::Writer>> s;
  return s;
}
}  // namespace

void SnapshotRegistry::set(std::string name, Writer writer) {
  for (auto& s : sections())
    if (s.first == name) {
      s.second = std::move(writer);
      return;
    }
  sections().emplace_back(std::move(name), std::move(writer));
}

void SnapshotRegistry::remove(std::string_view name) {
  std::erase_if(sections(), [&](auto& s) { return s.first == name; });
}

void SnapshotRegistry::writeAll(nlohmann::json& root) {
  for (auto& [name, writer] : sections()) {
    nlohmann::json j = nlohmann::json::object();
    writer(j);
    root[name] = std::move(j);
  }
}

}  // namespace bk
