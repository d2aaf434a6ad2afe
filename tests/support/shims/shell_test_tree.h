// A small desktop for the shell namespace's tests: a temp folder holding
//   Data/ (Sub/, d.txt)   DATA/   Reports/ (r.csv only)   เอกสาร/   café/   ".cache"/
//   a.txt   B.TXT   a file whose name is not UTF-8 (kOddName)   link -> Data
//   home/ with .config/user-dirs.dirs naming a Thai documents folder (home/เอกสาร, present) and a
//   music folder (home/Music, missing), and home/Desktop/ holding "note.txt"
// with drive C mapped onto the folder and HOME pointed at home/ for the fixture's life.
#pragma once

#include <optional>
#include <string>

#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"

inline constexpr const char* kOddName = "bad\xFF" "name.txt";
// The names the code page cannot spell as the program holds them (platform/os/paths/path.h).
inline constexpr const char* kCafe = "caf\x81\xC3\x81\xA9";
inline constexpr const char* kOddShown = "bad\x81\xFF" "name.txt";

class ShellTestTree {
 public:
  ShellTestTree();
  ~ShellTestTree();
  ShellTestTree(const ShellTestTree&) = delete;
  ShellTestTree& operator=(const ShellTestTree&) = delete;

  // The folder's real native path (UTF-8), and a path under it.
  const std::string& Root() const { return root_; }
  std::string operator/(const std::string& name) const { return root_ + "/" + name; }

 private:
  TempFolder folder_;
  std::string root_;
  ScopedEnv home_;
  ScopedEnv configHome_;
  ScopedEnv dataHome_;
};
