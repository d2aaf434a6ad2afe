// The engine's platform environment, every call passed on as it is, for a test's environment that
// changes one or two of them (override those, calling PlatformForwardingEnv's for the rest).
#pragma once

#include "suite/isam/env/platform_isam_env.h"

// Owns a PlatformIsamEnv and hands it each call with the same arguments, returning its answer
// unchanged. The platform's environment is a member and not the base class, so an override in a
// derived class changes only calls made through that class: whatever base_ calls on itself inside
// OpenMapped, for example, does not reach a derived Open.
class PlatformForwardingEnv : public IsamEnv {
 public:
  // The caller's `file` pointer goes through by reference, so what the platform stores there
  // belongs to the caller directly.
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
  std::string FileBehindLinks(const std::string& name) override { return base_.FileBehindLinks(name); }
  bool SameFile(const std::string& a, const std::string& b) override { return base_.SameFile(a, b); }
  DWORD CopyAccess(const std::string& from, const std::string& to) override { return base_.CopyAccess(from, to); }
  DWORD CheckLockReach(const std::string& name, bool network, std::string& why) override {
    return base_.CheckLockReach(name, network, why);
  }
  bool ReachedByOtherMachines(const std::string& name) override { return base_.ReachedByOtherMachines(name); }
  void Sleep(DWORD ms) override { base_.Sleep(ms); }
  DWORD RandomFrom1(DWORD n) override { return base_.RandomFrom1(n); }

 private:
  // Private, so a derived class reaches the platform through this class's methods, by qualified
  // calls.
  PlatformIsamEnv base_;
};
