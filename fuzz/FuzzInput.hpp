#pragma once
// What the fuzz targets share: the input as text or JSON, and a check that stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>
#include <sanitizer/common_interface_defs.h>

namespace bk::fuzz {

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// The input as a JSON document, discarded (is_discarded()) when it is not one: the files the game
// reads go through the same parser before any reader sees them.
inline nlohmann::json json(const uint8_t* data, size_t size) {
  return nlohmann::json::parse(data, data + size, nullptr, false);
}

// A property the reader promises that did not hold: a crash libFuzzer keeps, with the reason
// (through the sanitizer's report, which -close_fd_mask=2 leaves open).
inline void require(bool ok, const char* what) {
  if (ok) return;
  const std::string line = std::string("broken promise: ") + what;
  __sanitizer_report_error_summary(line.c_str());
  std::abort();
}

}  // namespace bk::fuzz
