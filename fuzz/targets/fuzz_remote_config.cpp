// The remote settings document: accepted or refused whole with a reason; once accepted, every
// value the game mirrors reads as its kind without throwing.
#include <fstream>

#include "FuzzInput.hpp"
#include "game/services/RemoteConfigDocument.hpp"

namespace {
// Read once, on the first call. A missing or broken file parses as discarded and gives an empty
// object, so the loop over the defaults checks nothing. Callers share one object, which the
// begin() and end() pair below relies on.
const nlohmann::json& defaults() {
  static const nlohmann::json d = [] {
    std::ifstream in(BONKADOO_ASSET_DIR "/config/remote_config.json");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() && j.contains("defaults") ? j["defaults"] : nlohmann::json::object();
  }();
  return d;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  const nlohmann::json doc = bk::RemoteConfigDocument::Parse(bk::fuzz::text(data, size), defaults(), &why);
  if (doc.is_discarded()) {
    bk::fuzz::require(!why.empty(), "a refused document says why");
    return 0;
  }
  bk::fuzz::require(bk::RemoteConfigDocument::Validate(doc, defaults()).empty(), "an accepted document validates");
  for (auto it = defaults().begin(); it != defaults().end(); ++it) {
    // The default stands in for a key the document leaves out. The default's kind, not the
    // value's, picks the reader.
    const nlohmann::json& v = doc.contains(it.key()) ? doc[it.key()] : it.value();
    if (it->is_number_integer()) {
      const int n = bk::RemoteConfigDocument::Int(v);
      // Compared as long long, so 3000000000 cut down to a 32-bit int would fail here.
      bk::fuzz::require(v.get<long long>() == n, "a whole number reads as itself");
    } else if (it->is_boolean()) {
      bk::fuzz::require(bk::RemoteConfigDocument::Bool(v) == v.get<bool>(), "a switch reads as itself");
    } else if (it->is_string()) {
      bk::fuzz::require(bk::RemoteConfigDocument::Text(v) == v.get<std::string>(), "a text reads as itself");
    }
  }
  return 0;
}
