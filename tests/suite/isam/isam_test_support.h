// Shared pieces of the engine's tests: a fault-injecting environment over the platform one, an
// engine started for the length of a test, and small helpers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/env/isam_env.h"
#include "suite/isam/env/platform_isam_env.h"
#include "suite/isam/io/test_point.h"
#include "suite/isam/reindex/reindex_entries.h"
#include "tests/support/os/temp_folder.h"

// Passes every call to the platform environment, counting writes and system locks; the n-th write
// to a file whose name ends in `suffix` can fail (with `error`) or end the process on the spot
// (SIGKILL: nothing after it reaches the disk, as when a station dies).  A hook can run once, just
// before the next read of a file, to hold an engine call in the middle.  Flushes to stable storage
// succeed without touching the disk; the names of the files flushed are kept.  Another hook can run
// once, just before the next open of a file.
class FaultEnv final : public IsamEnv {
 public:
  enum class Fault { None, Fail, Kill };

  FaultEnv();
  ~FaultEnv() override;
  // Arms a fault at the n-th (1-based) matching write from now on.
  void Arm(Fault fault, long n, const std::string& suffix = "", DWORD error = 29);
  void Disarm() { fault_ = Fault::None; }
  // Runs `hook` once, before the next read of a file whose name ends in `suffix`.
  void BeforeNextRead(const std::string& suffix, std::function<void()> hook) { read_ = {suffix, std::move(hook)}; }
  // Runs `hook` once, before the next open of a file whose name ends in `suffix`.
  void BeforeNextOpen(const std::string& suffix, std::function<void()> hook) { open_ = {suffix, std::move(hook)}; }
  long Writes() const { return writes_; }
  long SystemLocks() const { return locks_; }
  long SystemUnlocks() const { return unlocks_; }
  // Runs `hook` before every flush from now on (an empty hook ends that), with the file's name.
  void BeforeEachFlush(std::function<void(const std::string&)> hook) { flushHook_ = std::move(hook); }
  // Fails flushes of a file whose name ends in `suffix` with `error`, as a failing disk does: from
  // the n-th (1-based) such flush from now on, `count` of them (0: every one after it).
  void FailFlushes(const std::string& suffix, long n, long count, DWORD error) {
    flushFault_ = {suffix, 0, n, count, error};
  }
  // The files flushed since the last TakeFlushed, in order.
  std::vector<std::string> TakeFlushed() { return std::exchange(flushed_, {}); }
  // Counts matching writes from now on (without a fault).
  void Count(const std::string& suffix) {
    suffix_ = suffix;
    writes_ = 0;
  }

  DWORD Open(const std::string& name, IsamAccess access, bool shared, std::unique_ptr<IsamIoFile>& file) override;
  DWORD OpenMapped(const std::string& name, IsamAccess access, bool shared, Int64 span,
                   std::unique_ptr<IsamIoFile>& file) override;
  DWORD Create(const std::string& name, std::unique_ptr<IsamIoFile>& file) override;
  DWORD CreateNew(const std::string& name, std::unique_ptr<IsamIoFile>& file) override;
  DWORD Delete(const std::string& name) override { return base_.Delete(name); }
  // A replacement counts as a write to the file it replaces.
  DWORD Replace(const std::string& from, const std::string& to) override;
  // Not a write of the file's bytes: no fault is counted or made here.
  std::string FileBehindLinks(const std::string& name) override { return base_.FileBehindLinks(name); }
  bool SameFile(const std::string& a, const std::string& b) override { return base_.SameFile(a, b); }
  DWORD CopyAccess(const std::string& from, const std::string& to) override { return base_.CopyAccess(from, to); }
  DWORD CheckLockReach(const std::string& name, bool network, std::string& why) override {
    return base_.CheckLockReach(name, network, why);
  }
  // What the engine is told of other machines: what the mount says (Actual); nothing (Hidden: the
  // local path on a file server too, a mapped index and no coherence points, to show what that
  // does there); or that they reach every file (Everywhere: the file-server path on a local folder).
  enum class OtherMachines { Actual, Hidden, Everywhere };
  void SetOtherMachines(OtherMachines m) { otherMachines_ = m; }
  bool ReachedByOtherMachines(const std::string& name) override {
    return otherMachines_ == OtherMachines::Everywhere ||
           (otherMachines_ == OtherMachines::Actual && base_.ReachedByOtherMachines(name));
  }
  // The opens that asked for a mapped file (OpenMapped).
  long MappedOpens() const { return mappedOpens_; }
  void Sleep(DWORD ms) override { base_.Sleep(ms); }
  // The next draw (a station number) gives `n` instead of a random number.
  void DrawNext(DWORD n) { nextDraw_ = n; }
  DWORD RandomFrom1(DWORD n) override { return nextDraw_ ? std::exchange(nextDraw_, 0) : base_.RandomFrom1(n); }

  // Called by the wrapped files: ERROR_SUCCESS to go on with the write.
  DWORD BeforeWrite(const std::string& name);
  void BeforeRead(const std::string& name) { RunOnce(read_, name); }
  void CountLock() { ++locks_; }
  void CountUnlock() { ++unlocks_; }
  // Counts a flush; ERROR_SUCCESS to go on with it, else the error armed by FailFlushes.
  DWORD CountFlush(const std::string& name);

 private:
  DWORD Wrap(const std::string& name, DWORD e, std::unique_ptr<IsamIoFile>& file);
  PlatformIsamEnv base_;
  Fault fault_ = Fault::None;
  long at_ = 0;
  long writes_ = 0;
  long locks_ = 0;
  long unlocks_ = 0;
  long mappedOpens_ = 0;
  DWORD nextDraw_ = 0;
  OtherMachines otherMachines_ = OtherMachines::Actual;
  std::string suffix_;
  DWORD error_ = 0;
  struct Hook {
    std::string suffix;
    std::function<void()> run;
  };
  // Runs the hook when `name` ends in its suffix, and forgets it.
  static void RunOnce(Hook& hook, const std::string& name);
  Hook read_, open_;
  std::vector<std::string> flushed_;
  std::function<void(const std::string&)> flushHook_;
  struct {
    std::string suffix;
    long seen = 0, from = 0, count = 0;
    DWORD error = 0;
  } flushFault_;
};

// Runs `hook` at every test point the engine reaches from now on (suite/isam/io/test_point.h); an
// empty hook ends that.
void SetTestPointHook(std::function<void(IsamPoint)> hook);

// While `plain`, a change on a network mount is committed in a local file's order
// (IsamTestPlainCommitOrder, suite/isam/io/test_point.h).
void SetPlainCommitOrder(bool plain);

// Starts the engine for one scope and stops it (closing what is still open) afterwards.
class EngineScope {
 public:
  EngineScope(Byte mode, Integer buffers) { IsamInit(mode, buffers); }
  ~EngineScope() { IsamExit(); }
  EngineScope(const EngineScope&) = delete;
  EngineScope& operator=(const EngineScope&) = delete;
};

// The employee file's shape: record length 2,567 and keys (9,0) (11,0) (26,1) (40,1) (20,1).
std::vector<KeyTableEntry> EmployeeKeys();
// Creates `name` with the given record length and keys; true on success.
bool CreateFile(const std::string& name, Integer recordLength, const std::vector<KeyTableEntry>& keys);
// Opens single-station (or as told); nullptr on failure.
IsamFileBlock* OpenFile(const std::string& name, bool saveMode = false, bool network = false);
// Opens single-station to judge a file that other processes of the test had open, once their
// release of it has arrived: on a network mount a station's client gives its files back to the
// server on the mount's own time after the process ended (or was killed), and until then the
// server sees them open and shared (10140).  Waits up to 60 s; then `gaveUp` says what it waited
// for (and the open's result is returned as it is).
IsamFileBlock* OpenWhenReleased(const std::string& name, bool saveMode, std::string& gaveUp);
// A record of `length` bytes: status word 0, then `text`, zeros after.
std::string MakeRecord(Integer length, const std::string& text);
// The keys of records of `length` bytes that MakeRecord made from "KEY1|KEY2": the two texts around
// the "|" (the second up to the first zero byte), or nothing for a record without one.
IsamKeyDeriver BarKeys(Integer length);
// The size of a native file, -1 when missing.
long FileSize(const std::string& path);
