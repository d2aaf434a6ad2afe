// Outputs written whole or not at all; see output_file.h.
#include "platform/os/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/descriptor_writes.h"
#include "platform/os/files/file_node.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/owned_descriptor.h"
#include "platform/os/paths/path.h"
#include "platform/os/system/signal_end.h"

namespace fs = std::filesystem;

namespace {

// A target's extension longer than this is left off its temporary's name.
constexpr std::size_t kMaxKeptExtension = 16;
// Names tried for a temporary before the folder's own error is believed.
constexpr int kTemporaryTries = 100;

// The temporaries of this process's outputs alive now (native): an output onto one of them is
// written directly.
struct TLiveTemporaries {
  std::mutex mutex;
  std::set<std::string> names;
};

TLiveTemporaries& LiveTemporaries() {
  static TLiveTemporaries* live = new TLiveTemporaries;   // outputs may outlive static destruction
  return *live;
}

bool IsLiveTemporary(const std::string& Native) {
  TLiveTemporaries& live = LiveTemporaries();
  std::lock_guard lock(live.mutex);
  return live.names.contains(Native);
}

void SetLiveTemporary(const std::string& Native, bool Live) {
  TLiveTemporaries& live = LiveTemporaries();
  std::lock_guard lock(live.mutex);
  if (Live) live.names.insert(Native);
  else live.names.erase(Native);
}

// ".~PID-N.EXT" in the folder of Beside.
std::string TemporaryName(const std::string& Beside) {
  static std::atomic<unsigned> counter{0};
  const fs::path beside(Beside);
  std::string extension = beside.extension().string();
  if (extension.size() > kMaxKeptExtension) extension.clear();
  const std::string name = ".~" + std::to_string(getpid()) + "-" + std::to_string(++counter) + extension;
  return (beside.parent_path() / name).string();
}

// The folder of Path as a path to open ("." for a bare name).
std::string FolderToOpen(const std::string& Path) {
  const std::string folder = fs::path(Path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// The system's temporary folder: TMPDIR, else /tmp.
std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// Opens the device or FIFO Native for writing.  A FIFO's open waits for a reader: a request to end
// the program ends it meanwhile (the program's own scope, if any, would only note it and wait on).
int OpenNode(const std::string& Native) {
  const TSignalEndScope ending([](int Signal) { EndBySignal(Signal); });
  for (;;) {
    const int node = open(Native.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (node >= 0 || errno != EINTR) return node;
  }
}

// Copies what Source holds into the open node Target; 0, else the errno value of the failing call.
int CopyInto(int Source, int Target) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(Source, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    if (const int error = WriteAllToDescriptor(Target, std::string_view(buffer, static_cast<std::size_t>(got)))) return error;
  }
}

// The native file an output named Path writes (links followed), or the errno value why none can be
// found; Named: the file the name itself gives (before the links), for messages.
int OutputTarget(std::string_view Path, TOutputName Naming, std::string& Named, std::string& Target) {
  const DWORD error = Naming == TOutputName::AsNamed ? ResolveOutputPath(Path, Named) : ResolvePath(Path, Named);
  if (error == ERROR_BAD_NETPATH) return ENXIO;
  if (error != ERROR_SUCCESS) return EINVAL;
  if (Named.empty()) return ENOENT;
  int loop = 0;
  Target = FollowSymbolicLinks(Named, loop);
  return loop;
}

}  // namespace

EOutputError::EOutputError(const std::string& Shown, std::string Cause, int Error, bool Replaced)
    : Exception("Unable to write " + Shown + ": " + Cause),
      cause_(std::move(Cause)),
      error_(Error),
      replaced_(Replaced) {}

void TOutputFile::Refuse(const std::string& Cause, int Error) const { throw EOutputError(shown_, Cause, Error); }

TOutputFile::TOutputFile(std::string_view Path, std::string Shown, TOutputName Naming, TOutputTargets Targets)
    : shown_(Shown.empty() ? std::string(Path) : std::move(Shown)) {
  std::string named;
  if (const int error = OutputTarget(Path, Naming, named, destination_); error != 0) Refuse(ErrnoText(error), error);
  if (Naming == TOutputName::AsNamed) {
    const std::string other = OtherSpellingOf(named);
    if (!other.empty())
      Refuse("this file system takes it for " + ProgramPathOfNative(other) + ", which it would replace", EEXIST);
  }
  if (Targets == TOutputTargets::RegularFile) RefuseAllButRegularFile(named);
  struct stat st {};
  const bool exists = stat(destination_.c_str(), &st) == 0;
  // A name the system cannot take is refused now, not at the commit (its temporary is short).
  if (const int missing = exists ? 0 : errno; missing == ENAMETOOLONG || missing == EACCES || missing == ELOOP)
    Refuse(ErrnoText(missing), missing);
  if (exists && S_ISDIR(st.st_mode)) Refuse("it is a folder", EISDIR);
  if (exists && S_ISSOCK(st.st_mode)) Refuse("it is a socket", ENXIO);
  if (exists && !S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode) && !S_ISBLK(st.st_mode) && !S_ISFIFO(st.st_mode))
    Refuse("it is no file, device or FIFO", ENXIO);
  if (exists && IsLiveTemporary(destination_)) {
    kind_ = Kind::Nested;
    temporary_ = destination_;
    return;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    kind_ = Kind::Node;
    node_.emplace(OpenNode(destination_));
    if (node_->get() < 0) Refuse(ErrnoText(errno), errno);
    MakeTemporary(TemporaryFolder() + "/" + fs::path(destination_).filename().string(), nullptr);
    return;
  }
  if (exists && access(destination_.c_str(), W_OK) != 0) Refuse(ErrnoText(errno), errno);
  MakeTemporary(destination_, exists ? &st : nullptr);
}

// For TOutputTargets::RegularFile: Named (the name itself, before links) must be a new name or a
// regular file; it is then the file written, whatever a link of that name would have led to.
void TOutputFile::RefuseAllButRegularFile(const std::string& Named) {
  struct stat st {};
  if (lstat(Named.c_str(), &st) != 0) return;   // a new name, or one the checks below refuse by its error
  if (S_ISLNK(st.st_mode)) Refuse("it is a symbolic link", ELOOP);
  if (S_ISFIFO(st.st_mode)) Refuse("it is a FIFO", ENXIO);
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) Refuse("it is a device", ENXIO);
  destination_ = Named;
}

// The temporary beside Beside, created empty and registered for removal by a signal's end; Old:
// the file it replaces, whose access it takes.
void TOutputFile::MakeTemporary(const std::string& Beside, const struct stat* Old) {
  const std::string folder = FolderToOpen(Beside);
  struct stat folderStat {};
  if (stat(folder.c_str(), &folderStat) != 0) Refuse(ErrnoText(errno), errno);
  if (!S_ISDIR(folderStat.st_mode)) Refuse(ProgramPathOfNative(folder) + " is not a folder", ENOTDIR);
  for (int tries = 0;; ++tries) {
    temporary_ = TemporaryName(Beside);
    // Registered before it exists, so that it goes whatever file a writer puts under its name.
    RemoveOnSignalEnd(temporary_);
    const OwnedDescriptor file(open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Old != nullptr ? 0600 : 0666));
    const int error = errno;
    if (file.get() >= 0) {
      if (Old != nullptr) CopyNativeFileAccess(*Old, file.get());
      SetLiveTemporary(temporary_, true);
      return;
    }
    KeepOnSignalEnd(temporary_);
    // A name left by an earlier process of the same number is passed over.
    if (error != EEXIST || tries == kTemporaryTries) Refuse(ErrnoText(error), error);
  }
}

TOutputFile::~TOutputFile() {
  if (kind_ == Kind::Nested) return;
  SetLiveTemporary(temporary_, false);
  KeepOnSignalEnd(temporary_);
  if (!committed_ || kind_ == Kind::Node) unlink(temporary_.c_str());
}

void TOutputFile::Commit() {
  if (committed_) return;
  if (kind_ == Kind::Nested) {
    committed_ = true;
    return;
  }
  const auto fail = [this](int Error) { Refuse(ErrnoText(Error), Error); };
  const OwnedDescriptor file(open(temporary_.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT) Refuse("the file written was removed before it could take its place", ENOENT);
    fail(errno);
  }
  if (kind_ == Kind::Node) {
    if (const int error = CopyInto(file.get(), node_->get()); error != 0) fail(error);
    committed_ = true;
    return;
  }
  if (fsync(file.get()) != 0) fail(errno);
  if (rename(temporary_.c_str(), destination_.c_str()) != 0) fail(errno);
  committed_ = true;
  // The rename lasts only once the folder's entry is on disk: a folder sync that fails (a failing
  // disk, a lost file server) fails the output, whose new bytes a power cut may still take back.
  if (const int error = NativeFolderSyncError(destination_); error != 0)
    throw EOutputError(shown_, ErrnoText(error), error, true);
}

void WriteWholeFile(std::string_view Path, std::string_view Bytes, std::string Shown, TOutputName Naming,
                    TOutputTargets Targets) {
  if (Shown.empty()) Shown = Path;
  TOutputFile output(Path, Shown, Naming, Targets);
  {
    const OwnedDescriptor file(open(output.Temporary().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (const int error = file.get() < 0 ? errno : WriteAllToDescriptor(file.get(), Bytes); error != 0)
      throw EOutputError(Shown, ErrnoText(error), error);
  }
  output.Commit();
}

void RefuseOutputOverInputs(std::string_view Path, const std::string& Shown, std::span<const std::string> Inputs) {
  std::string named, target;
  if (OutputTarget(Path, TOutputName::AsNamed, named, target) != 0) return;
  struct stat output {};
  if (stat(target.c_str(), &output) != 0) return;
  for (const std::string& input : Inputs) {
    struct stat read {};
    const std::string native = ResolvePath(input);
    if (!native.empty() && stat(native.c_str(), &read) == 0 && read.st_dev == output.st_dev && read.st_ino == output.st_ino)
      throw EOutputError(Shown, "it is " + input + ", which this run reads", EEXIST);
  }
}
