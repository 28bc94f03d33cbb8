// The store file: whatever the file and the log beside it hold, the store opens without a crash,
// reads every entry back as listed, and then saves and reopens what the game writes. The input is
// the file's bytes, optionally followed by "\n--wal--\n" and the log's bytes.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzInput.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
  static const fs::path dir = [] {
    std::string t = (fs::temp_directory_path() / "bk-fuzz-store-XXXXXX").string();
    if (!mkdtemp(t.data())) std::abort();
    return fs::path(t);
  }();
  return dir;
}

void write(const fs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = folder();
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  const std::string input = bk::fuzz::text(data, size);
  const std::string marker = "\n--wal--\n";
  const size_t cut = input.find(marker);
  const std::string path = (dir / "progress.db").string();
  write(path, std::string_view(input).substr(0, cut));
  if (cut != std::string::npos) write(path + "-wal", std::string_view(input).substr(cut + marker.size()));

  bool attached = false;
  {
    bk::KeyValueStore s;
    s.open(path);
    for (const bk::KeyValueStore::Entry& e : s.entries()) {
      switch (e.type) {
        case bk::KeyValueStore::Type::Int: bk::fuzz::require(s.getInt(e.key, ~e.i) == e.i, "an int reads back"); break;
        case bk::KeyValueStore::Type::Float: {
          const float f = s.getFloat(e.key, 0);
          bk::fuzz::require(f == e.f || (f != f && e.f != e.f), "a float reads back");
          break;
        }
        case bk::KeyValueStore::Type::String: bk::fuzz::require(s.getString(e.key) == e.s, "a string reads back"); break;
      }
    }
    s.setInt("CoinGold", 1234);
    s.setString("FuzzHat", "cap");
    s.commitIfDirty();
    attached = !s.path().empty();
  }
  if (attached) {
    bk::KeyValueStore again;
    bk::fuzz::require(again.open(path), "a store the game saved to opens cleanly");
    bk::fuzz::require(again.getInt("CoinGold") == 1234 && again.getString("FuzzHat") == "cap",
                      "what was saved is read back");
  }
  return 0;
}
