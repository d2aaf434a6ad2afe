/*
 * Mounts one folder over another by running the bindfs program. The constructor checks what the
 * mount needs and keeps the first obstacle as the skip reason; the destructor undoes a mount that
 * is still there.
 */
#include "tests/support/os/bindfs_mount.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <vector>

extern char** environ;

namespace {

// The program's path on PATH; "" when it is not there.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    // An empty PATH entry, as between the colons of "/a::/b", has end equal to start and is
    // skipped.
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// Runs a program to its end; its exit status, -1 when it could not run.
int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which outlive the spawn. posix_spawn does not
  // search PATH, so args[0] must be a path such as FindProgram returns.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  // A program ended by a signal has no exit status and counts as -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A mount point lies on another device than the folder that holds it.
bool IsMountPoint(const std::string& folder) {
  struct stat self, parent;
  return stat(folder.c_str(), &self) == 0 && stat((folder + "/..").c_str(), &parent) == 0 &&
         self.st_dev != parent.st_dev;
}

}  // namespace

BindfsMount::BindfsMount(const std::string& source, const std::string& mountPoint) : mountPoint_(mountPoint) {
  const std::string bindfs = FindProgram("bindfs");
  for (const char* name : {"fusermount3", "fusermount"})
    if (fusermount_.empty()) fusermount_ = FindProgram(name);
  // The order matters: bindfs runs only once an unmount program is known, so a mount made here can
  // be undone.
  if (access("/dev/fuse", R_OK | W_OK) != 0) skipReason_ = "no usable /dev/fuse on this machine";
  else if (bindfs.empty()) skipReason_ = "bindfs is not installed (Debian package bindfs)";
  else if (fusermount_.empty()) skipReason_ = "fusermount is not installed (Debian package fuse3 or fuse)";
  else if (Run({bindfs, source, mountPoint}) != 0 || !IsMountPoint(mountPoint))
    skipReason_ = "bindfs could not mount " + source + " at " + mountPoint + " here";
  else mounted_ = true;
}

BindfsMount::~BindfsMount() {
  // When the plain unmount fails, -z detaches the folder at once and leaves the cleanup until it
  // is no longer busy.
  if (mounted_ && !Unmount()) Run({fusermount_, "-u", "-z", mountPoint_});
}

bool BindfsMount::Unmount() {
  // A failed run leaves mounted_ set, so a later call tries again; with nothing mounted the result
  // is true.
  if (mounted_ && Run({fusermount_, "-u", mountPoint_}) == 0) mounted_ = false;
  return !mounted_;
}
