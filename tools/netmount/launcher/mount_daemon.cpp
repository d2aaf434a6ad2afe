/*
 * Spawns a netmount process with pipes on its standard input and output, waits for its first line
 * to learn whether it mounted, and later signals it, reaps it and closes the pipes. The
 * MountDaemon record carries the process and both pipe ends between these calls, with -1 for what
 * is not there. Detaching a mount point is separate, for mounts whose daemon did not unmount them.
 */
#include "tools/netmount/launcher/mount_daemon.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {
// The environment of the daemons: libfuse keeps some allocations to the end of the program, which
// the leak check of a sanitized build would report at every unmount.
std::vector<std::string> DaemonEnvironment() {
  std::vector<std::string> env;
  std::string asan = "ASAN_OPTIONS=detect_leaks=0";
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    // The caller's own options are kept and ours goes last, as the later setting wins:
    // "verbosity=1" becomes "verbosity=1:detect_leaks=0".
    if (v.rfind("ASAN_OPTIONS=", 0) == 0) asan = v + ":detect_leaks=0";
    else env.push_back(v);
  }
  env.push_back(asan);
  return env;
}

// The pointers lead into `strings`, which must outlive them and stay unchanged; the closing null
// ends the list as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

void Reap(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}
}  // namespace

std::string MountSkipReason() {
  if (access("/dev/fuse", R_OK | W_OK) != 0)
    return "no usable /dev/fuse on this machine (FUSE needs it, and root or fusermount3)";
  if (access(PR_NETMOUNT_PROGRAM, X_OK) != 0)
    return "tools/netmount is not built (it needs libfuse3-dev, scripts/install-deps.sh)";
  return "";
}

std::string StartMountDaemon(const std::vector<std::string>& options, const std::string& backing,
                             const std::string& point, MountDaemon& daemon) {
  int out[2], in[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) return "no pipe for netmount";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicates on 1 and 0 lose the close-on-exec flag, so the daemon keeps these two ends
  // while the original pipe descriptors close at its exec.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  std::vector<std::string> args{PR_NETMOUNT_PROGRAM};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(backing);
  args.push_back(point);
  std::vector<std::string> env = DaemonEnvironment();
  std::vector<char*> argv = Pointers(args), envp = Pointers(env);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The daemon's ends must be closed here before reading: with a write end still open in this
  // process, a daemon that died early would never show as end of file.
  close(out[1]);
  close(in[0]);
  daemon = MountDaemon{spawned == 0 ? pid : -1, in[1], out[0]};
  const std::string line = spawned == 0 ? ReadDaemonLine(daemon) : "";
  if (line == "ready") return "";
  StopMountDaemon(daemon, SIGTERM);
  return "netmount could not mount " + point + " here: " + (line.empty() ? "it ended" : line);
}

std::string ReadDaemonLine(const MountDaemon& daemon) {
  std::string line;
  // Reads byte by byte because nothing is buffered between calls: bytes past the newline stay in
  // the pipe for the next answer.
  char c = 0;
  while (read(daemon.output, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

void StopMountDaemon(MountDaemon& daemon, int signal) {
  if (daemon.pid > 0) {
    kill(daemon.pid, signal);
    Reap(daemon.pid);
  }
  for (int fd : {daemon.input, daemon.output})
    if (fd >= 0) close(fd);
  // Back to -1 everywhere, so a second stop neither signals a reused process number nor closes a
  // reused descriptor.
  daemon = MountDaemon{};
}

void DetachMount(const std::string& point) {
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
