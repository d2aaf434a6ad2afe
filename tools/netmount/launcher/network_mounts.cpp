/*
 * Mounts one backing folder at several points, one daemon each, so that a single machine can play
 * several, and publishes the points in an environment variable while the object lives. Losing a
 * machine kills its daemon with SIGKILL and detaches its mount at once or, on request, only at
 * destruction.
 */
#include "tools/netmount/launcher/network_mounts.h"

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>

namespace {
constexpr const char* kListVariable = "PR_SHARED_LOCK_MOUNTS";
}  // namespace

NetworkMounts::NetworkMounts(const std::string& folder, int count, bool coherent) : backing_(folder + "/server") {
  mkdir(backing_.c_str(), 0755);
  skipReason_ = MountSkipReason();
  if (!skipReason_.empty()) return;
  std::string list;
  std::vector<std::string> options{"--stop-at-eof"};
  if (!coherent) options.push_back("--no-coherence");
  for (int i = 0; i < count && skipReason_.empty(); ++i) {
    const std::string point = folder + "/machine" + std::to_string(i + 1);
    mkdir(point.c_str(), 0755);
    MountDaemon daemon;
    skipReason_ = StartMountDaemon(options, backing_, point, daemon);
    if (!skipReason_.empty()) break;
    daemons_.push_back(daemon);
    mounts_.push_back(point);
    list += (list.empty() ? "" : ";") + point;
  }
  // Daemons started before a failure stay in daemons_ for the destructor to stop; the environment
  // is not touched yet.
  if (!skipReason_.empty()) return;
  if (const char* before = std::getenv(kListVariable)) listedBefore_ = before;
  setenv(kListVariable, list.c_str(), 1);
  listed_ = true;
}

void NetworkMounts::Lose(int i, bool keepMounted) {
  MountDaemon& daemon = daemons_[static_cast<size_t>(i)];
  // A machine already lost has pid -1, so losing it twice does nothing.
  if (daemon.pid <= 0) return;
  StopMountDaemon(daemon, SIGKILL);
  if (keepMounted) keptLost_.push_back(mounts_[static_cast<size_t>(i)]);
  else DetachMount(mounts_[static_cast<size_t>(i)]);
}

NetworkMounts::~NetworkMounts() {
  if (listed_ && listedBefore_) setenv(kListVariable, listedBefore_->c_str(), 1);
  else if (listed_) unsetenv(kListVariable);
  for (MountDaemon& daemon : daemons_) StopMountDaemon(daemon, SIGTERM);
  for (const std::string& point : keptLost_) DetachMount(point);
}
