// netmount: a FUSE file system that shows one backing folder the way one machine's network client
// shows a file server's share.  Several netmounts of one folder behave like several machines on
// one server: each keeps its own cache (client_cache.h), byte-range locks reach every mount, and
// caches meet only at the coherence points of an NFS 4 client.  Made to test the record-file engine
// across machines; not a file system to keep data on.
//
//   netmount [--no-coherence] [--stop-at-eof] BACKING MOUNTPOINT
//   netmount --disk [--capacity BYTES] BACKING MOUNTPOINT
//
// --disk shows the backing folder as one machine's local disk instead, which a power cut can reach
// and which may be small (disk_image.h): it is driven by commands on its standard input
// (disk_commands.h), whose end stops it.
// Runs in the foreground until it is sent SIGTERM or SIGINT (or the mount is undone), then unmounts.
// Prints "ready" on a line of its own once the mount is in place, or "netmount: ..." and exits 1
// when it cannot mount.  --no-coherence leaves out every coherence point: each mount reads its own
// stale cache and sends its writes to the backing folder only at fsync and at the last close.
// --stop-at-eof also stops it when its standard input ends: a test hands it a pipe, so the mount
// goes with the test process however that ends.
// Wrong usage (an unknown option, a missing folder) prints the usage on standard error, exit
// status 2; netmount --help prints it on standard output, exit status 0.
#include <stdlib.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "disk_commands.h"
#include "netmount_ops.h"

namespace {
constexpr const char* kUsage =
    "usage: netmount [--no-coherence] [--stop-at-eof] BACKING MOUNTPOINT\n"
    "       netmount --disk [--capacity BYTES] BACKING MOUNTPOINT\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// Stops the file system (as SIGTERM does) once the standard input ends; a disk serves its commands
// from it until then.
void StopAtEndOfInput(DiskImage* disk) {
  std::thread([disk] {
    if (disk) {
      ServeDiskCommands(*disk, stdin, stdout);
    } else {
      char c;
      while (read(0, &c, 1) > 0) {
      }
    }
    kill(getpid(), SIGTERM);
  }).detach();
}

int Fail(const std::string& what) {
  std::printf("netmount: %s\n", what.c_str());
  std::fflush(stdout);
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::vector<std::string> rest;
  bool coherent = true, stopAtEof = false, disk = false;
  long long capacity = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-coherence") == 0) coherent = false;
    else if (std::strcmp(argv[i], "--stop-at-eof") == 0) stopAtEof = true;
    else if (std::strcmp(argv[i], "--disk") == 0) disk = true;
    else if (std::strcmp(argv[i], "--capacity") == 0 && i + 1 < argc) capacity = std::atoll(argv[++i]);
    else if (std::strncmp(argv[i], "--", 2) == 0) return Usage();
    else rest.emplace_back(argv[i]);
  }
  if (rest.size() != 2 || capacity < 0 || (!disk && capacity > 0)) return Usage();
  char* backing = realpath(rest[0].c_str(), nullptr);
  if (!backing) return Fail("no backing folder " + rest[0]);
  ClientCache cache(coherent);
  DiskImage image(backing, static_cast<off_t>(capacity));
  if (disk) image.Keep();
  fuse_session* session = nullptr;
  const fuse_lowlevel_ops ops = NetmountOperations(backing, disk ? nullptr : &cache, disk ? &image : nullptr, &session);
  free(backing);
  char program[] = "netmount", dashO[] = "-o", options[] = "fsname=netmount,subtype=netmount";
  char* args[] = {program, dashO, options};
  fuse_args fargs = FUSE_ARGS_INIT(3, args);
  session = fuse_session_new(&fargs, &ops, sizeof ops, nullptr);
  fuse_opt_free_args(&fargs);
  if (!session) return Fail("cannot start the file system");
  if (fuse_session_mount(session, rest[1].c_str()) != 0) {
    fuse_session_destroy(session);
    return Fail("cannot mount at " + rest[1] + " (is /dev/fuse there, and may this user mount?)");
  }
  fuse_set_signal_handlers(session);
  std::printf("ready\n");
  std::fflush(stdout);
  if (stopAtEof || disk) StopAtEndOfInput(disk ? &image : nullptr);
  const int r = fuse_session_loop_mt(session, 0);
  fuse_remove_signal_handlers(session);
  fuse_session_unmount(session);
  fuse_session_destroy(session);
  return r == 0 ? 0 : 1;
}
