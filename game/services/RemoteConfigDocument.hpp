#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bk {

// The remote settings document: a JSON object of key: value in which every key this build knows
// has the type of its default (a whole number in the int range, true or false, text). What the
// fetched text or the kept last good file holds is checked here before anything of it is used,
// and the typed reads never throw.
class RemoteConfigDocument {
 public:
  // Why `doc` cannot be used, empty when it can.
  static std::string Validate(const nlohmann::json& doc, const nlohmann::json& defaults);
  // Parses and validates `text`; on failure returns a discarded value and puts the reason in *why.
  static nlohmann::json Parse(std::string_view text, const nlohmann::json& defaults, std::string* why);

  // A value of a checked document or of the defaults read as its kind; anything else reads as 0,
  // false or empty.
  static int Int(const nlohmann::json& v);
  static bool Bool(const nlohmann::json& v);
  static std::string Text(const nlohmann::json& v);
};

}  // namespace bk
