// Counting syncs and locks on the way to the platform environment.
#include "bench/suite/isam/counting_env.h"

#include "platform/core/runtime/win_errors.h"

namespace {
// Tallies reads, syncs and lock calls in the environment's shared counts while the work goes on to
// the platform's file. The four opening methods pass their result through Wrap, which hands the
// caller this wrapper in place of the file it owns. The wrapper keeps a reference to its
// environment, which must therefore outlive it.
class CountingFile final : public IsamIoFile {
 public:
  CountingFile(std::unique_ptr<IsamIoFile> inner, CountingEnv& env, const std::string& name)
      : inner_(std::move(inner)), env_(env), data_(EndsWith(name, ".DAT")), index_(EndsWith(name, ".IX")) {}
  DWORD ReadAt(Int64 offset, void* buffer, DWORD n, DWORD& done) override {
    // Counted before the read, so a failing one counts too. In an .IX file 28 bytes at whatever
    // offset make a header read; .DAT reads other than the 21 bytes at 0 go uncounted.
    if ((data_ && offset == 0 && n == 21) || (index_ && n == 28)) ++env_.counts.headerReads;
    else if (index_) ++env_.counts.pageReads;
    return inner_->ReadAt(offset, buffer, n, done);
  }
  const Byte* MappedView(Int64 offset, DWORD n) override {
    const Byte* view = inner_->MappedView(offset, n);
    if (view && index_) ++env_.counts.pageReads;
    return view;
  }
  DWORD WriteAt(Int64 offset, const void* buffer, DWORD n, DWORD& done) override {
    return inner_->WriteAt(offset, buffer, n, done);
  }
  DWORD Truncate(Int64 size) override { return inner_->Truncate(size); }
  DWORD Size(Int64& size) override { return inner_->Size(size); }
  DWORD Flush() override {
    // A skipped sync reports success and is not counted.
    if (env_.skipSyncs) return ERROR_SUCCESS;
    ++env_.counts.syncs;
    return inner_->Flush();
  }
  DWORD Lock(Int64 offset, Int64 length) override {
    ++env_.counts.locks;
    return inner_->Lock(offset, length);
  }
  DWORD Unlock(Int64 offset, Int64 length) override {
    // Shares Lock's counter, so a lock and its unlock add 2.
    ++env_.counts.locks;
    return inner_->Unlock(offset, length);
  }
  DWORD Close() override { return inner_->Close(); }
  void SetNeverLocked(Int64 offset, Int64 length) override { inner_->SetNeverLocked(offset, length); }

 private:
  static bool EndsWith(const std::string& s, const char* end) {
    const std::string e = end;
    // The length test comes first because the unsigned subtraction would wrap for a shorter name.
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
  }

  std::unique_ptr<IsamIoFile> inner_;
  CountingEnv& env_;
  bool data_, index_;
};
}  // namespace

DWORD CountingEnv::Wrap(const std::string& name, DWORD error, std::unique_ptr<IsamIoFile>& file) {
  if (error == ERROR_SUCCESS) file = std::make_unique<CountingFile>(std::move(file), *this, name);
  return error;
}

DWORD CountingEnv::Open(const std::string& name, IsamAccess access, bool shared, std::unique_ptr<IsamIoFile>& file) {
  // The platform call is an argument, so it has filled file before Wrap's body moves from it.
  return Wrap(name, platform_.Open(name, access, shared, file), file);
}

DWORD CountingEnv::OpenMapped(const std::string& name, IsamAccess access, bool shared, Int64 span,
                              std::unique_ptr<IsamIoFile>& file) {
  return Wrap(name, platform_.OpenMapped(name, access, shared, span, file), file);
}

DWORD CountingEnv::Create(const std::string& name, std::unique_ptr<IsamIoFile>& file) {
  return Wrap(name, platform_.Create(name, file), file);
}

DWORD CountingEnv::CreateNew(const std::string& name, std::unique_ptr<IsamIoFile>& file) {
  return Wrap(name, platform_.CreateNew(name, file), file);
}
