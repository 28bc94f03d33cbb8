/*
 * Checks a settings document against the defaults and reads single values without throwing. Parse
 * turns text into JSON and passes it to Validate, which stops at the first known key of the wrong
 * kind, so a document is taken whole or not at all.
 */
#include "game/services/RemoteConfigDocument.hpp"

#include <climits>
#include <cstdint>

namespace bk {

namespace {

bool wholeInRange(const nlohmann::json& v) {
  // Unsigned values are compared first: read as int64, 18446744073709551615 would become -1 and
  // pass the range check below.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t{INT_MAX};
  return v.is_number_integer() && v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
}

const char* kindOf(const nlohmann::json& def) {
  if (def.is_boolean()) return "true or false";
  if (def.is_number_integer()) return "a whole number from -2147483648 to 2147483647";
  if (def.is_string()) return "text";
  return nullptr;
}

bool sameKind(const nlohmann::json& def, const nlohmann::json& v) {
  if (def.is_boolean()) return v.is_boolean();
  if (def.is_number_integer()) return wholeInRange(v);
  if (def.is_string()) return v.is_string();
  // A default of another kind, such as a fraction, null or array, matches nothing, so a document
  // holding that key is refused.
  return false;
}

}  // namespace

std::string RemoteConfigDocument::Validate(const nlohmann::json& doc, const nlohmann::json& defaults) {
  if (!doc.is_object()) return "the document is not a JSON object";
  if (!defaults.is_object()) return {};
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    auto def = defaults.find(it.key());
    if (def == defaults.end()) continue;  // a key this build does not know
    if (!sameKind(*def, it.value())) {
      const char* want = kindOf(*def);
      return "\"" + it.key() + "\" should be " + (want ? want : "of its default's type");
    }
  }
  return {};
}

nlohmann::json RemoteConfigDocument::Parse(std::string_view text, const nlohmann::json& defaults, std::string* why) {
  // The false turns exceptions off; broken text comes back as a discarded value instead.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  std::string reason = doc.is_discarded() ? "not valid JSON (truncated or malformed)" : Validate(doc, defaults);
  if (reason.empty()) return doc;
  if (why) *why = std::move(reason);
  return nlohmann::json(nlohmann::json::value_t::discarded);
}

// A fraction such as 2.0 is not a whole number here and reads as 0.
int RemoteConfigDocument::Int(const nlohmann::json& v) { return wholeInRange(v) ? v.get<int>() : 0; }
bool RemoteConfigDocument::Bool(const nlohmann::json& v) { return v.is_boolean() && v.get<bool>(); }
std::string RemoteConfigDocument::Text(const nlohmann::json& v) {
  return v.is_string() ? v.get<std::string>() : std::string();
}

}  // namespace bk
