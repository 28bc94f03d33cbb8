#pragma once
#include <string>
#include <string_view>

namespace bk {

// The folder for the player's pictures, found as `xdg-user-dir PICTURES` finds it: the
// XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else the
// XDG_PICTURES_DIR variable, else ~/Pictures. An override (the command line's, a test's) wins;
// so does BONKADOO_PICTURES_DIR in the environment. The folder is not created here.
class PicturesFolder {
 public:
  static void setOverride(std::string dir) { override_ = std::move(dir); }
  static std::string find();
  // The XDG_PICTURES_DIR line of a user-dirs.dirs text, "$HOME/..." expanded; empty when there is
  // none or it is not a path the file format allows (absolute, or under $HOME).
  static std::string fromUserDirs(std::string_view text, std::string_view home);

 private:
  static inline std::string override_;
};

}  // namespace bk
