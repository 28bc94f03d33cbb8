#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.hpp"

namespace bk {

// The template-name fields of a spawner, read from its scene file (an object of field name:
// template name or list of template names). Every missing, mistyped or unknown key is reported
// through `report`, naming the file and the key; the other fields still load.
template <class C>
class TemplateFields {
 public:
  struct Name {
    const char* key;
    std::string C::*field;
  };
  struct List {
    const char* key;
    std::vector<std::string> C::*field;
  };
  using Report = void (*)(const std::string&);

  // Returns the parsed file (for keys of its own) or null when it could not be read at all.
  static const nlohmann::json* load(C& self, std::string_view path, std::span<const Name> names,
                                    std::span<const List> lists, Report report, const char* nothing,
                                    std::initializer_list<std::string_view> otherKeys = {}) {
    std::string error;
    const nlohmann::json* j = Resources::tryJson(path, &error);
    if (!j) {
      report(error + "; " + nothing);
      return nullptr;
    }
    const std::string file(path);
    if (!j->is_object()) {
      report(file + ": expected an object of field: template name; " + nothing);
      return nullptr;
    }
    for (const Name& f : names) {
      auto it = j->find(f.key);
      if (it == j->end()) report(file + ": missing key \"" + f.key + "\"");
      else if (!it->is_string()) report(file + ": key \"" + f.key + "\": expected a template name");
      else self.*f.field = it->template get<std::string>();
    }
    for (const List& f : lists) {
      auto it = j->find(f.key);
      bool ok = it != j->end() && it->is_array();
      if (ok)
        for (const auto& v : *it) ok = ok && v.is_string();
      if (it == j->end()) {
        report(file + ": missing key \"" + f.key + "\"");
      } else if (!ok) {
        report(file + ": key \"" + f.key + "\": expected a list of template names");
      } else {
        auto& list = self.*f.field;
        list.clear();
        for (const auto& v : *it) list.push_back(v.template get<std::string>());
      }
    }
    // A misspelt field would otherwise leave its operation silently empty.
    for (auto it = j->begin(); it != j->end(); ++it) {
      bool known = false;
      for (std::string_view k : otherKeys) known = known || it.key() == k;
      for (const Name& f : names) known = known || it.key() == f.key;
      for (const List& f : lists) known = known || it.key() == f.key;
      if (!known) report(file + ": unknown key \"" + it.key() + "\"");
    }
    return j;
  }
};

}  // namespace bk
