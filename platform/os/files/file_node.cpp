// The node a name stands for; see file_node.h.
#include "platform/os/files/file_node.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/paths/path.h"

TFileNode FileNodeOf(std::string_view path, std::string* linkTarget) {
  std::string native;
  if (ResolvePath(path, native) != ERROR_SUCCESS || native.empty()) return TFileNode::Missing;
  struct stat st;
  if (lstat(native.c_str(), &st) != 0) return TFileNode::Missing;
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
