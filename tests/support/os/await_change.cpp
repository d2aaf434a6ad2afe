#include "tests/support/os/await_change.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// A descriptor closed at the end of its scope.
struct Descriptor {
  explicit Descriptor(int Fd) : fd(Fd) {}
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

// How often a process that no pidfd watches is asked whether it ended.
constexpr std::chrono::milliseconds kProcessPoll{10};

// Whether process Pid has ended, without reaping it: a child of ours is asked with WNOWAIT (it stays
// for its parent's waitpid), any other process by whether it still exists.
bool ProcessEnded(pid_t Pid) {
  siginfo_t info{};
  if (waitid(P_PID, id_t(Pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) return info.si_pid == Pid;
  return errno == ECHILD && kill(Pid, 0) != 0 && errno == ESRCH;
}

std::string Seconds(std::chrono::milliseconds Limit) {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(Limit).count()) + " s";
}

// Whether the system's lock table lists process Pid waiting for an flock.
bool WaitsForAnFlock(pid_t Pid) {
  std::ifstream table("/proc/locks");
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string number, arrow, kind, mode, access;
    pid_t pid = 0;
    if (fields >> number >> arrow >> kind >> mode >> access >> pid && arrow == "->" && kind == "FLOCK" && pid == Pid)
      return true;
  }
  return false;
}

}  // namespace

AwaitResult AwaitChange(const std::vector<std::filesystem::path>& Folders, pid_t Pid,
                        const std::function<bool()>& Arrived, std::chrono::milliseconds Limit) {
  const Descriptor watch(inotify_init1(IN_CLOEXEC));
  if (watch.fd < 0) return {Arrived(), std::string("inotify: ") + std::strerror(errno)};
  for (const std::filesystem::path& folder : Folders)
    if (inotify_add_watch(watch.fd, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE) < 0)
      return {Arrived(), "cannot watch " + folder.string() + ": " + std::strerror(errno)};
  // Without a pidfd (ENOSYS, a seccomp filter) the process is asked at every kProcessPoll instead.
  const Descriptor process(Pid > 0 ? int(syscall(SYS_pidfd_open, Pid, 0)) : -1);
  const bool polled = Pid > 0 && process.fd < 0;
  pollfd wakes[2] = {{watch.fd, POLLIN, 0}, {process.fd, POLLIN, 0}};   // a negative fd is skipped
  const auto end = std::chrono::steady_clock::now() + Limit;
  // Asked only after the watches are set, so no change between the question and the wait is lost.
  while (!Arrived()) {
    if (Pid > 0 && (polled ? ProcessEnded(Pid) : (wakes[1].revents & POLLIN) != 0))
      return {Arrived(), "process " + std::to_string(Pid) + " ended"};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {false, "nothing came in " + Seconds(Limit)};
    if (polled) left = std::min(left, kProcessPoll);
    if (poll(wakes, 2, int(std::min<long long>(left.count(), 1 << 30))) > 0 && (wakes[0].revents & POLLIN) != 0) {
      alignas(inotify_event) char events[4096];
      [[maybe_unused]] const ssize_t drained = read(watch.fd, events, sizeof events);
    }
  }
  return {true, {}};
}

AwaitResult AwaitFlockWaiter(pid_t Pid, std::chrono::milliseconds Limit) {
  const auto end = std::chrono::steady_clock::now() + Limit;
  while (!WaitsForAnFlock(Pid)) {
    if (ProcessEnded(Pid)) return {false, "process " + std::to_string(Pid) + " ended"};
    if (std::chrono::steady_clock::now() >= end) return {false, "no wait for an flock in " + Seconds(Limit)};
    sched_yield();
  }
  return {true, {}};
}
