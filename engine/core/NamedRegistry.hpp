#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bk {

// A small ordered list of named handlers: set replaces an entry of the same name, order is the
// order of first registration.
template <class F>
class NamedRegistry {
 public:
  void set(std::string name, F f) {
    for (auto& e : entries_)
      if (e.first == name) {
        e.second = std::move(f);
        return;
      }
    entries_.emplace_back(std::move(name), std::move(f));
  }
  void remove(std::string_view name) {
    std::erase_if(entries_, [&](auto& e) { return e.first == name; });
  }
  F* find(std::string_view name) {
    for (auto& e : entries_)
      if (e.first == name) return &e.second;
    return nullptr;
  }
  const std::vector<std::pair<std::string, F>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, F>> entries_;
};

}  // namespace bk
