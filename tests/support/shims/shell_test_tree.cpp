/*
 * Builds the folder tree on disk, points the environment at it and maps drive C onto it. The root
 * is resolved to its real path first, because the home variable, the files and the mapping are all
 * derived from it; the members' order in the class therefore matters.
 */
#include "tests/support/shims/shell_test_tree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/core/strings/cp874.h"
#include "platform/os/paths/drive_map.h"

namespace {

std::string RealPath(const std::string& path) {
  char real[PATH_MAX];
  return realpath(path.c_str(), real) != nullptr ? std::string(real) : path;
}

}  // namespace

ShellTestTree::ShellTestTree()
    : root_(RealPath(folder_.Path())),
      home_("HOME", root_ + "/home"),
      configHome_("XDG_CONFIG_HOME", std::nullopt),
      dataHome_("XDG_DATA_HOME", std::nullopt) {
  // mkdir makes one level at a time, so each parent stands before its children in the list.
  for (const char* folder : {"Data", "Data/Sub", "DATA", "Reports", "เอกสาร", "café", ".cache", "home", "home/.config",
                             "home/เอกสาร", "home/Desktop"})
    mkdir((root_ + "/" + folder).c_str(), 0755);
  for (const char* file : {"Data/d.txt", "Reports/r.csv", "a.txt", "B.TXT", kOddName, "home/Desktop/note.txt"})
    WriteRawFile(root_ + "/" + file, "x");
  symlink((root_ + "/Data").c_str(), (root_ + "/link").c_str());
  WriteRawFile(root_ + "/home/.config/user-dirs.dirs",
               "# user folders\nXDG_DOCUMENTS_DIR=\"$HOME/เอกสาร\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n"
               "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
  // The mapping takes the root in code page 874, not in the UTF-8 that Root() answers.
  SetDriveMapping('C', Utf8ToCp874(root_));
}

ShellTestTree::~ShellTestTree() { ResetPathMappings(); }
