// The engine's platform environment for record files on the test's local disk (tools/netmount in
// disk mode, disk_mount.h): every call is the platform's, the memory mappings included, but the
// answer about lock reach.  The disk is a FUSE mount, which the platform cannot know to keep its
// locks for every process that reaches its files (mount_locks.h) and so refuses for network mode;
// here every such process runs on this machine and the mount passes each lock to the backing file,
// as a local disk keeps them.
#pragma once

#include "tests/support/suite/platform_forwarding_env.h"

class LocalDiskEnv final : public PlatformForwardingEnv {
 public:
  DWORD CheckLockReach(const std::string&, bool, std::string&) override { return ERROR_SUCCESS; }
  bool ReachedByOtherMachines(const std::string&) override { return false; }
};
