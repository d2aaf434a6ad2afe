/*
 * Drives one netmount daemon in disk mode by text: a call becomes a command line written to the
 * daemon's input pipe, and then blocks until one line of answer comes back. The constructor leaves
 * either a ready daemon or a skip reason. After a skip the pipe descriptors stay -1, so each
 * command yields an empty answer, which the callers turn into false or -1.
 */
#include "tools/netmount/launcher/disk_mount.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

DiskMount::DiskMount(const std::string& folder, long long capacity)
    : backing_(folder + "/disk"), mount_(folder + "/mount") {
  mkdir(backing_.c_str(), 0755);
  mkdir(mount_.c_str(), 0755);
  skipReason_ = MountSkipReason();
  if (!skipReason_.empty()) return;
  std::vector<std::string> options{"--disk"};
  if (capacity > 0) options.insert(options.end(), {"--capacity", std::to_string(capacity)});
  skipReason_ = StartMountDaemon(options, backing_, mount_, daemon_);
}

DiskMount::~DiskMount() { StopMountDaemon(daemon_, SIGTERM); }

std::string DiskMount::Command(const std::string& line) {
  const std::string sent = line + "\n";
  if (daemon_.input < 0 || write(daemon_.input, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size()))
    return "";
  return ReadDaemonLine(daemon_);
}

bool DiskMount::Keep() { return Command("keep") == "ok"; }
bool DiskMount::Again() { return Command("again") == "ok"; }
bool DiskMount::CutAt(long n) { return Command("cut " + std::to_string(n)) == "ok"; }
bool DiskMount::SetCapacity(long long bytes) { return Command("capacity " + std::to_string(bytes)) == "ok"; }
bool DiskMount::FailAt(long n, bool folders) {
  return Command((folders ? "failfolder " : "fail ") + std::to_string(n)) == "ok";
}
bool DiskMount::SetPartial(unsigned long seed) { return Command("partial " + std::to_string(seed)) == "ok"; }

namespace {
// The number after `word` in a daemon's answer; -1 for another answer.
long Count(const std::string& answer, const std::string& word) {
  // The word must stand at the very start: "restarted 12" with the word "restarted " gives 12,
  // while the empty answer of a daemon that ended gives -1.
  return answer.rfind(word, 0) == 0 ? std::stol(answer.substr(word.size())) : -1;
}
}  // namespace

long DiskMount::Restart() { return Count(Command("restart"), "restarted "); }
long DiskMount::Syncs() { return Count(Command("syncs"), "syncs "); }
