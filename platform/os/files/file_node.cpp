// The node a name stands for; see file_node.h.
#include "platform/os/files/file_node.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/paths/path.h"

namespace {

// Links followed at most, as the system follows them when it opens a path.
constexpr int kMaxLinks = 40;

// The entry `path` names, as an open would find it, without following a link at its last
// component; false when there is none.
bool EntryOf(std::string_view path, std::string& native, struct stat& st) {
  return ResolvePath(path, native) == ERROR_SUCCESS && !native.empty() && lstat(native.c_str(), &st) == 0;
}

}  // namespace

TFileNode FileNodeOf(std::string_view path, std::string* linkTarget) {
  std::string native;
  struct stat st;
  if (!EntryOf(path, native, st)) return TFileNode::Missing;
  if (S_ISREG(st.st_mode)) return TFileNode::Regular;
  if (S_ISDIR(st.st_mode)) return TFileNode::Folder;
  if (S_ISFIFO(st.st_mode)) return TFileNode::Fifo;
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return TFileNode::Device;
  if (S_ISSOCK(st.st_mode)) return TFileNode::Socket;
  if (!S_ISLNK(st.st_mode)) return TFileNode::Device;   // no other kind of node exists here
  if (linkTarget != nullptr) {
    std::vector<char> target(4096);
    const ssize_t n = readlink(native.c_str(), target.data(), target.size());
    *linkTarget = n > 0 ? ProgramPathOfNative(std::string_view(target.data(), static_cast<size_t>(n))) : "";
  }
  return TFileNode::Link;
}

unsigned long HardLinkCountOf(std::string_view path) {
  std::string native;
  struct stat st;
  return EntryOf(path, native, st) && S_ISREG(st.st_mode) ? static_cast<unsigned long>(st.st_nlink) : 0;
}

bool SameFileNode(std::string_view a, std::string_view b) {
  std::string nativeA, nativeB;
  struct stat atA, atB;
  return ResolvePath(a, nativeA) == ERROR_SUCCESS && ResolvePath(b, nativeB) == ERROR_SUCCESS && !nativeA.empty() &&
         !nativeB.empty() && stat(nativeA.c_str(), &atA) == 0 && stat(nativeB.c_str(), &atB) == 0 &&
         atA.st_dev == atB.st_dev && atA.st_ino == atB.st_ino;
}

std::string FollowSymbolicLinks(std::string native, int& error) {
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    struct stat st {};
    if (lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return native;
    std::error_code failed;
    const std::filesystem::path link = std::filesystem::read_symlink(native, failed);
    if (failed) return native;
    native = link.is_absolute() ? link.string() : (std::filesystem::path(native).parent_path() / link).string();
  }
  error = ELOOP;
  return native;
}
