// Waiting for another process's work without a clock: the wait wakes on the changes of folders
// (inotify) and on the end of a process (a pidfd; where the system gives none, ENOSYS or a seccomp
// filter, the process is asked every 10 ms), and asks its condition again at each wake.  A wait for
// a process to block on an flock has nothing to wake it: it asks the system's lock table again
// after each yield of the processor.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct AwaitResult {
  bool arrived = false;   // Arrived() held
  std::string why;        // else why the wait ended: the process ended, the limit passed, a folder
                          // could not be watched
};

// Waits until Arrived() holds, woken by entries made, moved in, written or closed in Folders and
// by the end of process Pid (none when Pid is 0).  Limit only ends a wait for something that never
// comes (a loaded machine may take long to run the other process), so a failure says which.
AwaitResult AwaitChange(const std::vector<std::filesystem::path>& Folders, pid_t Pid,
                        const std::function<bool()>& Arrived, std::chrono::milliseconds Limit);

// Waits until process Pid (a child of ours) waits for an flock another holds, as the system's lock
// table tells (/proc/locks lists a waiter as "N: -> FLOCK ... <pid> ...").  Not arrived when the
// process ends first (it never met a held lock) or Limit passes; `why` says which.
AwaitResult AwaitFlockWaiter(pid_t Pid, std::chrono::milliseconds Limit);
