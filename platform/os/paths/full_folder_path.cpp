// Full folder paths; see full_folder_path.h.
#include "platform/os/paths/full_folder_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/paths/drive_map.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/folders/folder_reader.h"
#include "platform/os/paths/path.h"

namespace {

// The full path of a native (UTF-8) folder, UTF-8; "" when it is none.
std::string RealFolder(const std::string& native) {
  if (native.empty() || !IsNativeFolder(native)) return {};
  char resolved[PATH_MAX];
  return realpath(native.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

std::string NativeOf(std::string_view path) {
  std::string native;
  return ResolvePath(path, native) == ERROR_SUCCESS ? native : std::string();
}

}  // namespace

std::string FullFolderPath(std::string_view path) { return ProgramPathOfNative(RealFolder(NativeOf(path))); }

std::string FullPathOf(std::string_view path) {
  if (path.empty()) return {};
  const std::string native = NativeOf(ExpandFileName(path));
  if (native.empty() || native.front() != '/') return {};
  const std::string full = ProgramPathOfNative(native);
  return full == "/" ? full : ExcludeTrailingPathDelimiter(full);
}

bool CanEnterFolder(std::string_view path) {
  const std::string native = NativeOf(path);
  return !native.empty() && IsNativeFolder(native) && faccessat(AT_FDCWD, native.c_str(), X_OK, AT_EACCESS) == 0;
}

// Each distinct root is resolved once; "/" is its own full path and needs no look at the disk.
std::vector<std::string> DriveRootFolders() {
  std::vector<std::string> folders;
  for (const std::string& root : DistinctDriveRoots())
    if (const std::string full = root == "/" ? root : RealFolder(root); !full.empty())
      folders.push_back(ProgramPathOfNative(full));
  // Without case first; names equal without case in byte order, so equal ones meet.
  std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
    const Integer order = CompareText(a, b);
    return order != 0 ? order < 0 : a < b;
  });
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  return folders;
}
