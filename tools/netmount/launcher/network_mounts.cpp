#include "tools/netmount/launcher/network_mounts.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {
// The first line the daemon prints (it prints "ready" once mounted); "" when it ended silently.
std::string FirstLine(int fd) {
  std::string line;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

void Stop(int pid, int signal = SIGTERM) {
  if (pid <= 0) return;
  kill(pid, signal);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}
}  // namespace

namespace {
constexpr const char* kListVariable = "PR_SHARED_LOCK_MOUNTS";
}  // namespace

NetworkMounts::NetworkMounts(const std::string& folder, int count, bool coherent) : backing_(folder + "/server") {
  mkdir(backing_.c_str(), 0755);
  if (access("/dev/fuse", R_OK | W_OK) != 0) {
    skipReason_ = "no usable /dev/fuse on this machine (FUSE needs it, and root or fusermount3)";
    return;
  }
  if (access(PR_NETMOUNT_PROGRAM, X_OK) != 0) {
    skipReason_ = "tools/netmount is not built (it needs libfuse3-dev, scripts/install-deps.sh)";
    return;
  }
  std::string list;
  for (int i = 0; i < count && skipReason_.empty(); ++i) {
    const std::string point = folder + "/machine" + std::to_string(i + 1);
    mkdir(point.c_str(), 0755);
    if (Start(point, coherent)) {
      mounts_.push_back(point);
      list += (list.empty() ? "" : ";") + point;
    }
  }
  if (!skipReason_.empty()) return;
  if (const char* before = std::getenv(kListVariable)) listedBefore_ = before;
  setenv(kListVariable, list.c_str(), 1);
  listed_ = true;
}

// The environment of the daemons: libfuse keeps some allocations to the end of the program, which
// the leak check of a sanitized build would report at every unmount.
std::vector<std::string> DaemonEnvironment() {
  std::vector<std::string> env;
  std::string asan = "ASAN_OPTIONS=detect_leaks=0";
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("ASAN_OPTIONS=", 0) == 0) asan = v + ":detect_leaks=0";
    else env.push_back(v);
  }
  env.push_back(asan);
  return env;
}

bool NetworkMounts::Start(const std::string& mountPoint, bool coherent) {
  // out: the daemon's "ready"; in: never written, its end tells the daemon that the test is gone
  // (the write end is close-on-exec, so the stations forked later do not keep it open).
  int out[2], in[2];
  if (pipe(out) != 0 || pipe2(in, O_CLOEXEC) != 0) {
    skipReason_ = "no pipe for netmount";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  std::string program = PR_NETMOUNT_PROGRAM, flag = "--no-coherence", stop = "--stop-at-eof";
  std::vector<char*> argv{program.data(), stop.data()};
  if (!coherent) argv.push_back(flag.data());
  std::string backing = backing_, point = mountPoint;
  argv.push_back(backing.data());
  argv.push_back(point.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = DaemonEnvironment();
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(in[0]);
  inputs_.push_back(in[1]);
  const std::string line = spawned == 0 ? FirstLine(out[0]) : "";
  close(out[0]);
  if (line == "ready") {
    pids_.push_back(pid);
    return true;
  }
  if (spawned == 0) Stop(pid);
  skipReason_ = "netmount could not mount " + mountPoint + " here: " + (line.empty() ? "it ended" : line);
  return false;
}

namespace {
// Detaches a mount whose daemon is gone: directly where this process may unmount, else through
// the FUSE helper.
void Detach(const std::string& point) {
  if (umount2(point.c_str(), MNT_DETACH) == 0) return;
  for (const char* helper : {"fusermount3", "fusermount"}) {
    std::string program = helper, flags = "-uz", path = point;
    char* argv[] = {program.data(), flags.data(), path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, helper, nullptr, nullptr, argv, environ) != 0) continue;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  }
}
}  // namespace

void NetworkMounts::Lose(int i) {
  int& pid = pids_[static_cast<size_t>(i)];
  if (pid <= 0) return;
  Stop(pid, SIGKILL);
  pid = -1;
  Detach(mounts_[static_cast<size_t>(i)]);
}

NetworkMounts::~NetworkMounts() {
  if (listed_ && listedBefore_) setenv(kListVariable, listedBefore_->c_str(), 1);
  else if (listed_) unsetenv(kListVariable);
  for (int pid : pids_) Stop(pid);
  for (int fd : inputs_) close(fd);
}
