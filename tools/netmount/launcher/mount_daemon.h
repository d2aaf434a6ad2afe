// Starting and stopping one netmount daemon for a test or a benchmark (network_mounts.h,
// disk_mount.h).  The daemon's standard input is a pipe from here (its end tells the daemon that the
// test is gone, however the test ended; the write end is close-on-exec, so processes forked later
// do not keep it open), and its standard output another, on which it says "ready" once mounted (and,
// in disk mode, answers its commands).
#pragma once

#include <string>
#include <vector>

struct MountDaemon {
  int pid = -1;
  int input = -1;    // write end of the daemon's standard input
  int output = -1;   // read end of its standard output
};

// Why no mount can be made on this machine (no usable /dev/fuse, netmount not built); "" when one can.
std::string MountSkipReason();
// Starts `netmount OPTIONS... BACKING POINT` and waits for its "ready"; "" on success, else why not
// (the daemon is then stopped).
std::string StartMountDaemon(const std::vector<std::string>& options, const std::string& backing,
                             const std::string& point, MountDaemon& daemon);
// One line of the daemon's output ("" when it ended).
std::string ReadDaemonLine(const MountDaemon& daemon);
// Ends the daemon with `signal` and waits for it; its pipes are closed.
void StopMountDaemon(MountDaemon& daemon, int signal);
// Detaches a mount whose daemon is gone: directly where this process may unmount, else through the
// FUSE helper.
void DetachMount(const std::string& point);
