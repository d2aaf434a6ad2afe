// The engine's platform environment for record files on the test's local disk (tools/netmount in
// disk mode, disk_mount.h): every call is the platform's, the memory mappings included, but the
// answer about lock reach.  The disk is a FUSE mount, which the platform cannot know to keep its
// locks for every process that reaches its files (mount_locks.h) and so refuses for network mode;
// here every such process runs on this machine and the mount passes each lock to the backing file,
// as a local disk keeps them.
#pragma once

#include "suite/isam/env/platform_isam_env.h"

class LocalDiskEnv final : public IsamEnv {
 public:
  DWORD Open(const std::string& name, IsamAccess access, bool shared, std::unique_ptr<IsamIoFile>& file) override {
    return base_.Open(name, access, shared, file);
  }
  DWORD OpenMapped(const std::string& name, IsamAccess access, bool shared, Int64 span,
                   std::unique_ptr<IsamIoFile>& file) override {
    return base_.OpenMapped(name, access, shared, span, file);
  }
  DWORD Create(const std::string& name, std::unique_ptr<IsamIoFile>& file) override { return base_.Create(name, file); }
  DWORD CreateNew(const std::string& name, std::unique_ptr<IsamIoFile>& file) override {
    return base_.CreateNew(name, file);
  }
  DWORD Delete(const std::string& name) override { return base_.Delete(name); }
  DWORD Replace(const std::string& from, const std::string& to) override { return base_.Replace(from, to); }
  DWORD CopyAccess(const std::string& from, const std::string& to) override { return base_.CopyAccess(from, to); }
  DWORD CheckLockReach(const std::string&, bool, std::string&) override { return ERROR_SUCCESS; }
  bool ReachedByOtherMachines(const std::string&) override { return false; }
  void Sleep(DWORD ms) override { base_.Sleep(ms); }
  DWORD RandomFrom1(DWORD n) override { return base_.RandomFrom1(n); }

 private:
  PlatformIsamEnv base_;
};
