/*
 * Checks which folder is chosen for saved data and how folders are created. defaultDataDirectory()
 * depends on the process environment, so each case sets XDG_DATA_HOME and HOME through EnvVar
 * objects, which put the old values back when the test ends. ensureDirectory() is run on real
 * folders below the fixture's own.
 */
#include "engine/store/DataDirectory.hpp"

#include "StoreTestSupport.hpp"

#include <cstdlib>
#include <optional>

namespace bk::test {
namespace {

// Restores an environment variable when it goes out of scope.
class EnvVar {
 public:
  explicit EnvVar(const char* name) : name_(name) {
    // Copied, because a later setenv() may invalidate the pointer getenv() returned. An unset
    // variable leaves old_ without a value, which is distinct from a set but empty one.
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  void set(const char* value) {
    if (value) setenv(name_, value, 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectoryTest, FollowsXdgThenHomeThenWorkingFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* app;
    const char* expected;
  };
  // A relative or empty XDG path counts as unset and HOME is used instead. Without HOME the result
  // is ./data, with no app name in it.
  const Case cases[] = {
      {"/xdg/data", "/home/ann", "bonkadoo", "/xdg/data/bonkadoo"},
      {"/xdg/data", "/home/ann", "tools", "/xdg/data/tools"},
      {"relative/data", "/home/ann", "bonkadoo", "/home/ann/.local/share/bonkadoo"},
      {"", "/home/ann", "bonkadoo", "/home/ann/.local/share/bonkadoo"},
      {nullptr, "/home/ann", "bonkadoo", "/home/ann/.local/share/bonkadoo"},
      {nullptr, "", "bonkadoo", "./data"},
      {nullptr, nullptr, "bonkadoo", "./data"},
  };
  EnvVar xdg("XDG_DATA_HOME");
  EnvVar home("HOME");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
    xdg.set(c.xdg);
    home.set(c.home);
    EXPECT_EQ(defaultDataDirectory(c.app), c.expected);
  }
}

class EnsureDirectoryTest : public StoreTest {};

TEST_F(EnsureDirectoryTest, CreatesNestedFoldersAndRefusesFilesInTheWay) {
  std::string error;
  EXPECT_TRUE(ensureDirectory(file("a/b/c"), &error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(file("a/b/c")));
  EXPECT_TRUE(ensureDirectory(file("a/b/c"), &error)) << "an existing folder is fine";

  writeFile(file("blocker"), "x");
  // The first path is a file itself, the second needs a folder where that file stands. Both must
  // fail, with or without a place for the message.
  for (const std::string& path : {file("blocker"), file("blocker/below")}) {
    SCOPED_TRACE(path);
    error.clear();
    EXPECT_FALSE(ensureDirectory(path, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ensureDirectory(path, nullptr));
  }
  EXPECT_EQ(readFile(file("blocker")), "x");
}

}  // namespace
}  // namespace bk::test
