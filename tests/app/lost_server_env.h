// The engine's platform environment with a file server that a test can lose and bring back, and
// whose disk it can fill.  Until Lose(), every call goes to the platform as usual; from then on
// every call through a handle opened before (and every open) answers ERROR_NETNAME_DELETED without
// reaching the file, as the platform's handles answer once they met a lost server; a close gives
// the handle back and says so.  Reach() brings the server back for handles opened after it: the
// ones that met the loss stay lost, so a program closes its files and opens them again.
// LoseAtCall(n) loses the server at the n-th call through a handle from now on (that call fails):
// anywhere in the middle of an engine operation.  Fill(true) fails every write that would make a
// file longer with ERROR_DISK_FULL, as a full disk does.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/runtime/win_errors.h"
#include "tests/support/suite/platform_forwarding_env.h"

class LostServerEnv final : public PlatformForwardingEnv {
 public:
  LostServerEnv() { IsamSetEnv(this); }
  ~LostServerEnv() override { IsamSetEnv(nullptr); }
  LostServerEnv(const LostServerEnv&) = delete;
  LostServerEnv& operator=(const LostServerEnv&) = delete;

  void Lose() { server_->Lose(); }
  void LoseAtCall(long n) { server_->callsToLoss = n; }
  void Reach() {
    server_->lost = false;
    server_->callsToLoss = 0;
  }
  void Fill(bool full) { server_->full = full; }
  // The calls through the handles so far, and those answered as lost (closes aside).
  long Calls() const { return server_->calls; }
  long CallsWhileLost() const { return server_->callsWhileLost; }

  DWORD Open(const std::string& name, IsamAccess access, bool shared, std::unique_ptr<IsamIoFile>& file) override {
    return Reached(PlatformForwardingEnv::Open(name, access, shared, file), file);
  }
  DWORD OpenMapped(const std::string& name, IsamAccess access, bool shared, Int64 span,
                   std::unique_ptr<IsamIoFile>& file) override {
    return Reached(PlatformForwardingEnv::OpenMapped(name, access, shared, span, file), file);
  }
  DWORD Create(const std::string& name, std::unique_ptr<IsamIoFile>& file) override {
    return Reached(PlatformForwardingEnv::Create(name, file), file);
  }
  DWORD CreateNew(const std::string& name, std::unique_ptr<IsamIoFile>& file) override {
    return Reached(PlatformForwardingEnv::CreateNew(name, file), file);
  }

 private:
  struct Server {
    bool lost = false;
    long losses = 0;        // how many times it was lost: a handle opened before a loss stays lost
    long callsToLoss = 0;   // 0: no loss armed
    long calls = 0;
    long callsWhileLost = 0;
    bool full = false;

    void Lose() {
      lost = true;
      ++losses;
    }
    // Counts a call through a handle, losing the server at the armed one.
    void Count() {
      ++calls;
      if (callsToLoss > 0 && --callsToLoss == 0) Lose();
    }
  };

  class ServerFile final : public IsamIoFile {
   public:
    ServerFile(std::unique_ptr<IsamIoFile> file, std::shared_ptr<Server> server)
        : file_(std::move(file)), server_(std::move(server)), losses_(server_->losses) {}
    DWORD ReadAt(Int64 offset, void* buffer, DWORD n, DWORD& done) override {
      return Lost() ? Refused(done) : file_->ReadAt(offset, buffer, n, done);
    }
    const Byte* MappedView(Int64 offset, DWORD n) override {
      return server_->lost || server_->losses != losses_ ? nullptr : file_->MappedView(offset, n);
    }
    DWORD WriteAt(Int64 offset, const void* buffer, DWORD n, DWORD& done) override {
      if (Lost()) return Refused(done);
      Int64 size = 0;
      if (server_->full && file_->Size(size) == ERROR_SUCCESS && offset + n > size) {
        done = 0;
        return ERROR_DISK_FULL;
      }
      return file_->WriteAt(offset, buffer, n, done);
    }
    DWORD Truncate(Int64 size) override { return Lost() ? Refused() : file_->Truncate(size); }
    DWORD Size(Int64& size) override { return Lost() ? Refused() : file_->Size(size); }
    DWORD Flush() override { return Lost() ? Refused() : file_->Flush(); }
    DWORD Lock(Int64 offset, Int64 length) override { return Lost() ? Refused() : file_->Lock(offset, length); }
    DWORD Unlock(Int64 offset, Int64 length) override { return Lost() ? Refused() : file_->Unlock(offset, length); }
    DWORD Close() override {
      const DWORD e = file_->Close();
      return server_->lost || server_->losses != losses_ ? ERROR_NETNAME_DELETED : e;
    }
    void SetNeverLocked(Int64 offset, Int64 length) override { file_->SetNeverLocked(offset, length); }

   private:
    // Counts the call; whether the server is lost for this handle.
    bool Lost() {
      server_->Count();
      return server_->lost || server_->losses != losses_;
    }
    DWORD Refused() {
      ++server_->callsWhileLost;
      return ERROR_NETNAME_DELETED;
    }
    DWORD Refused(DWORD& done) {
      done = 0;
      return Refused();
    }

    std::unique_ptr<IsamIoFile> file_;
    std::shared_ptr<Server> server_;
    long losses_;
  };

  DWORD Reached(DWORD e, std::unique_ptr<IsamIoFile>& file) {
    if (server_->lost) {
      file.reset();
      ++server_->callsWhileLost;
      return ERROR_NETNAME_DELETED;
    }
    if (e == ERROR_SUCCESS) file = std::make_unique<ServerFile>(std::move(file), server_);
    return e;
  }

  std::shared_ptr<Server> server_ = std::make_shared<Server>();
};
