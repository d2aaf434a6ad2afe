// Shared pieces of the engine's tests.
#include "isam_test_support.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/core/runtime/win_errors.h"

namespace {
// FaultFile is the handle FaultEnv gives out in place of the platform's. It reports each read,
// write, flush or lock to env_ under the name used at open, then passes the call to base_ unless a
// fault stops it. It holds env_ by reference, so the FaultEnv must outlive each open file.
class FaultFile final : public IsamIoFile {
 public:
  FaultFile(FaultEnv& env, std::string name, std::unique_ptr<IsamIoFile> base, bool forwardFlush)
      : env_(env), name_(std::move(name)), base_(std::move(base)), forwardFlush_(forwardFlush) {}
  DWORD ReadAt(Int64 offset, void* buffer, DWORD n, DWORD& done) override {
    env_.BeforeRead(name_);
    return base_->ReadAt(offset, buffer, n, done);
  }
  // Asking for a view counts as the read, so a BeforeNextRead hook also fires on a mapped file.
  // Later accesses to the mapped bytes pass unnoticed.
  const Byte* MappedView(Int64 offset, DWORD n) override {
    env_.BeforeRead(name_);
    return base_->MappedView(offset, n);
  }
  DWORD WriteAt(Int64 offset, const void* buffer, DWORD n, DWORD& done) override {
    // Zeroed before the fault check, so a failed write reports no bytes written.
    done = 0;
    const DWORD e = env_.BeforeWrite(name_);
    return e != ERROR_SUCCESS ? e : base_->WriteAt(offset, buffer, n, done);
  }
  // A size change uses up one of the writes that Arm counts.
  DWORD Truncate(Int64 size) override {
    const DWORD e = env_.BeforeWrite(name_);
    return e != ERROR_SUCCESS ? e : base_->Truncate(size);
  }
  DWORD Size(Int64& size) override { return base_->Size(size); }
  // Data written before a process dies is in the system's cache and survives it: the stations these
  // tests kill are processes, not machines, so forcing it to the disk would only cost time.  On a
  // mount that other machines reach, though, the flush is what sends the data to the server, and
  // goes through.
  DWORD Flush() override {
    // Counted first, so the hook runs and the name is kept even when the flush goes no further.
    if (const DWORD e = env_.CountFlush(name_); e != ERROR_SUCCESS) return e;
    return forwardFlush_ ? base_->Flush() : ERROR_SUCCESS;
  }
  DWORD Lock(Int64 offset, Int64 length) override {
    env_.CountLock();
    return base_->Lock(offset, length);
  }
  DWORD Unlock(Int64 offset, Int64 length) override {
    env_.CountUnlock();
    return base_->Unlock(offset, length);
  }
  DWORD Close() override { return base_->Close(); }
  void SetNeverLocked(Int64 offset, Int64 length) override { base_->SetNeverLocked(offset, length); }

 private:
  FaultEnv& env_;
  std::string name_;
  std::unique_ptr<IsamIoFile> base_;
  // Fixed when the file is wrapped, from the platform's own answer: OtherMachines::Everywhere on a
  // local folder still forces nothing to disk.
  bool forwardFlush_;
};

// An empty suffix matches every name. The size test must come first, or the unsigned subtraction
// would wrap.
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

FaultEnv::FaultEnv() { IsamSetEnv(this); }
FaultEnv::~FaultEnv() { IsamSetEnv(nullptr); }

// Restarts the write count, so n = 3 means the third matching write after this call. Earlier
// counts from Count are lost.
void FaultEnv::Arm(Fault fault, long n, const std::string& suffix, DWORD error) {
  fault_ = fault;
  at_ = n;
  writes_ = 0;
  suffix_ = suffix;
  error_ = error;
}

DWORD FaultEnv::BeforeWrite(const std::string& name) {
  if (!EndsWith(name, suffix_)) return ERROR_SUCCESS;
  // Counted with no fault armed too, which is what Count and Writes rely on.
  ++writes_;
  if (fault_ == Fault::None || writes_ != at_) return ERROR_SUCCESS;
  // SIGKILL cannot be caught, so the lines below serve only Fault::Fail.
  if (fault_ == Fault::Kill) raise(SIGKILL);
  // Disarmed before returning, so one write fails and a retry goes through.
  fault_ = Fault::None;
  return error_;
}

DWORD FaultEnv::CountFlush(const std::string& name) {
  if (flushHook_) flushHook_(name);
  flushed_.push_back(name);
  auto& f = flushFault_;
  // from is 0 until FailFlushes arms it, and seen counts matching flushes only from then on.
  if (f.from == 0 || !EndsWith(name, f.suffix)) return ERROR_SUCCESS;
  ++f.seen;
  // With from = 2 and count = 3, flushes 2, 3 and 4 fail and the fifth succeeds (5 < 2 + 3 is
  // false). A count of 0 leaves the range open-ended.
  return f.seen >= f.from && (f.count == 0 || f.seen < f.from + f.count) ? f.error : ERROR_SUCCESS;
}

void FaultEnv::RunOnce(Hook& hook, const std::string& name) {
  if (!hook.run || !EndsWith(name, hook.suffix)) return;
  // Moved out and cleared before it runs: a hook that itself opens or reads a matching file must
  // not start itself again, and one that arms a successor must not have it erased afterwards.
  const std::function<void()> run = std::move(hook.run);
  hook.run = nullptr;
  run();
}

DWORD FaultEnv::Wrap(const std::string& name, DWORD e, std::unique_ptr<IsamIoFile>& file) {
  // Only a successful open is wrapped; on an error the caller gets the platform's result
  // unchanged.
  if (e == ERROR_SUCCESS)
    file = std::make_unique<FaultFile>(*this, name, std::move(file), base_.ReachedByOtherMachines(name));
  return e;
}

DWORD FaultEnv::Open(const std::string& name, IsamAccess access, bool shared, std::unique_ptr<IsamIoFile>& file) {
  // Runs before the platform opens the file, so the hook can still change what the open will find.
  RunOnce(open_, name);
  return Wrap(name, base_.Open(name, access, shared, file), file);
}

DWORD FaultEnv::OpenMapped(const std::string& name, IsamAccess access, bool shared, Int64 span,
                           std::unique_ptr<IsamIoFile>& file) {
  RunOnce(open_, name);
  ++mappedOpens_;
  return Wrap(name, base_.OpenMapped(name, access, shared, span, file), file);
}

DWORD FaultEnv::Replace(const std::string& from, const std::string& to) {
  // Checked before the platform is called, so an injected failure leaves both files as they were.
  const DWORD e = BeforeWrite(to);
  return e != ERROR_SUCCESS ? e : base_.Replace(from, to);
}

DWORD FaultEnv::Create(const std::string& name, std::unique_ptr<IsamIoFile>& file) {
  // Creation is itself a counted write: with a matching suffix it is write 1 and the first WriteAt
  // on the new file is write 2.
  const DWORD e = BeforeWrite(name);
  if (e != ERROR_SUCCESS) return e;
  return Wrap(name, base_.Create(name, file), file);
}

DWORD FaultEnv::CreateNew(const std::string& name, std::unique_ptr<IsamIoFile>& file) {
  const DWORD e = BeforeWrite(name);
  if (e != ERROR_SUCCESS) return e;
  return Wrap(name, base_.CreateNew(name, file), file);
}

namespace {
// A function-local static is built on first use, so the hook exists however early a test point is
// reached.
std::function<void(IsamPoint)>& TestPointHook() {
  static std::function<void(IsamPoint)> hook;
  return hook;
}
}  // namespace

void IsamTestPoint(IsamPoint point) {
  if (TestPointHook()) TestPointHook()(point);
}

void SetTestPointHook(std::function<void(IsamPoint)> hook) { TestPointHook() = std::move(hook); }

namespace {
// Shared by the whole process and not reset by any scope, so a test that sets it must set it back.
bool plainCommitOrder = false;
}  // namespace

bool IsamTestPlainCommitOrder() { return plainCommitOrder; }

void SetPlainCommitOrder(bool plain) { plainCommitOrder = plain; }

std::vector<KeyTableEntry> EmployeeKeys() { return {{9, 0}, {11, 0}, {26, 1}, {40, 1}, {20, 1}}; }

bool CreateFile(const std::string& name, Integer recordLength, const std::vector<KeyTableEntry>& keys) {
  IsamCreateFileBlock(name, recordLength, static_cast<Word>(keys.size()), keys.data());
  return IsamLastOK;
}

IsamFileBlock* OpenFile(const std::string& name, bool saveMode, bool network) {
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, name, false, false, saveMode, network);
  return fb;
}

IsamFileBlock* OpenWhenReleased(const std::string& name, bool saveMode, std::string& gaveUp) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    IsamFileBlock* fb = OpenFile(name, saveMode);
    // Only 10140 is worth waiting for; any other error goes back at once.
    if (fb || IsamErrorCode != 10140) return fb;
    // Tested after an attempt, so the file is tried at least once and IsamErrorCode still belongs
    // to the last open.
    if (std::chrono::steady_clock::now() > deadline) {
      gaveUp = "gave up after 60 s waiting for the other stations' release of " + name + " (the open still met 10140)";
      return fb;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::string MakeRecord(Integer length, const std::string& text) {
  std::string r(4, '\0');
  r += text;
  // Pads or cuts to the exact length: MakeRecord(21, "d") is four zeros, "d" and 16 zeros, while
  // text beyond length - 4 bytes is dropped.
  r.resize(static_cast<size_t>(length), '\0');
  return r;
}

IsamKeyDeriver BarKeys(Integer length) {
  return [length](const Byte* record) -> std::optional<std::vector<std::string>> {
    // Skips the four-byte status word and keeps the zero padding, which marks the end of the
    // second key. The length must be at least 4.
    const std::string text(reinterpret_cast<const char*>(record) + 4, static_cast<size_t>(length - 4));
    const size_t bar = text.find('|');
    if (bar == std::string::npos) return std::nullopt;
    // For "AB|CD" the bar is at 2 and the first zero at 5, so the second key takes 5 - 2 - 1 = 2
    // characters. With no zero byte, npos makes the count huge and substr stops at the record's
    // end.
    return std::vector<std::string>{text.substr(0, bar), text.substr(bar + 1, text.find('\0') - bar - 1)};
  };
}

long FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}
