/*
 * Checks how the pictures folder is found, first by parsing text in the user-dirs format and then
 * by the order in which find() asks its sources. The second test starts with only a home folder
 * and adds one stronger source at a time, leaving the weaker ones in place, so each check also
 * proves which one wins.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/PicturesFolder.hpp"

namespace bk {
namespace {

TEST(PicturesFolderTest, ReadsThePicturesLineOfUserDirsAsTheShellWould) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/pics\"\r\n", "/srv/pics"},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/p/b"},  // the last one counts
      {"XDG_PICTURES_DIR=\"$HOME\"", "/home/p"},
      {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""},  // not a form the file allows
      {"XDG_PICTURES_DIR=\"$HOMEtown\"\n", ""},
      {"XDG_PICTURES_DIR=$HOME/unquoted\n", ""},
      {"XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", ""},
      {"", ""},
  };
  // $HOME is replaced only as a whole word at the start, so "$HOMEtown" gives an empty result, as
  // do relative and unquoted paths.
  for (const Case& c : cases) EXPECT_EQ(PicturesFolder::fromUserDirs(c.text, "/home/p"), c.want) << c.text;
}

TEST(PicturesFolderTest, FallsBackFromTheFileToTheVariableToPicturesInHome) {
  namespace fs = std::filesystem;
  const fs::path home = fs::path(::testing::TempDir()) / "bk_pictures_home";
  // A file left by an earlier run would win over the variable and spoil the first checks.
  fs::remove_all(home);
  fs::create_directories(home / ".config");
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_PICTURES_DIR");
  unsetenv("BONKADOO_PICTURES_DIR");
  PicturesFolder::setOverride("");
  EXPECT_EQ(PicturesFolder::find(), (home / "Pictures").string());
  setenv("XDG_PICTURES_DIR", "/from/env", 1);
  EXPECT_EQ(PicturesFolder::find(), "/from/env");
  // The temporary stream closes at the end of this statement, so the line is on disk before find()
  // reads it.
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  EXPECT_EQ(PicturesFolder::find(), (home / "Fotos").string()) << "the file wins over the variable";
  setenv("BONKADOO_PICTURES_DIR", "/for/tests", 1);
  EXPECT_EQ(PicturesFolder::find(), "/for/tests");
  PicturesFolder::setOverride("/from/options");
  EXPECT_EQ(PicturesFolder::find(), "/from/options");
  // An empty override counts as none.
  PicturesFolder::setOverride("");
  unsetenv("BONKADOO_PICTURES_DIR");
  unsetenv("XDG_PICTURES_DIR");
}

}  // namespace
}  // namespace bk
