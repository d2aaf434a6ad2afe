#include "platform/os/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/runtime/exceptions.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/owned_descriptor.h"
#include "platform/os/system/signal_end.h"

namespace fs = std::filesystem;

namespace {

// Links followed at most, as the system follows them when it opens a path.
constexpr int kMaxLinks = 40;

// ".NAME.PID.partial.EXT" beside Target: hidden, one per process, the target's extension kept.
std::string TemporaryBeside(const std::string& Target) {
  const fs::path target(Target);
  const std::string stem = target.stem().string();
  const std::string name = "." + stem + "." + std::to_string(getpid()) + ".partial" + target.extension().string();
  return (target.parent_path() / name).string();
}

// The folder of Path as a path to open ("." for a bare name).
std::string FolderToOpen(const std::string& Path) {
  const std::string folder = fs::path(Path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// The file Target leads to through symbolic links; an errno value when the links loop.
std::string FollowLinks(std::string Target, int& Error) {
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    struct stat st {};
    if (lstat(Target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return Target;
    std::error_code error;
    const fs::path link = fs::read_symlink(Target, error);
    if (error) return Target;
    Target = link.is_absolute() ? link.string() : (fs::path(Target).parent_path() / link).string();
  }
  Error = ELOOP;
  return Target;
}

// The system's temporary folder: TMPDIR, else /tmp.
std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// Copies what Source holds into the node Target (a device or a FIFO, which a reader may be
// waiting on); 0, else the errno value of the failing call.
int CopyInto(int Source, const std::string& Target) {
  const OwnedDescriptor target(open(Target.c_str(), O_WRONLY | O_CLOEXEC));
  if (target.get() < 0) return errno;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(Source, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(target.get(), buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return errno;
      done += put;
    }
  }
}

}  // namespace

TOutputFile::TOutputFile(std::string Target, std::string Shown) : shown_(Shown.empty() ? Target : std::move(Shown)) {
  const auto refuse = [this](const std::string& Cause) { throw Exception("Unable to write " + shown_ + ": " + Cause); };
  int loop = 0;
  destination_ = FollowLinks(std::move(Target), loop);
  if (loop != 0) refuse(ErrnoText(loop));
  struct stat st {};
  const bool exists = stat(destination_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) refuse("it is a folder");
  if (exists && access(destination_.c_str(), W_OK) != 0) refuse(ErrnoText(errno));
  // A device or a FIFO would be replaced by a rename: the temporary lies in the temporary folder
  // and is copied into it.
  direct_ = exists && !S_ISREG(st.st_mode);
  const std::string beside = direct_ ? TemporaryFolder() + "/" + fs::path(destination_).filename().string() : destination_;
  const std::string folder = FolderToOpen(beside);
  struct stat folderStat {};
  if (stat(folder.c_str(), &folderStat) != 0) refuse(ErrnoText(errno));
  if (!S_ISDIR(folderStat.st_mode)) refuse(folder + " is not a folder");
  temporary_ = TemporaryBeside(beside);
  // Registered before it exists, so that it goes whatever file a writer puts under its name.
  RemoveOnSignalEnd(temporary_);
  unlink(temporary_.c_str());
  const OwnedDescriptor file(open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (file.get() < 0) {
    const int error = errno;
    KeepOnSignalEnd(temporary_);
    refuse(ErrnoText(error));
  }
  if (exists && !direct_) fchmod(file.get(), st.st_mode & 07777);
}

TOutputFile::~TOutputFile() {
  KeepOnSignalEnd(temporary_);
  if (!committed_ || direct_) unlink(temporary_.c_str());
}

void TOutputFile::Commit() {
  if (committed_) return;
  const auto fail = [this](const std::string& Cause) { throw Exception("Unable to write " + shown_ + ": " + Cause); };
  const OwnedDescriptor file(open(temporary_.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0)
    fail(errno == ENOENT ? "the file written was removed before it could take its place" : ErrnoText(errno));
  if (direct_) {
    if (const int error = CopyInto(file.get(), destination_); error != 0) fail(ErrnoText(error));
    committed_ = true;
    return;
  }
  if (fsync(file.get()) != 0) fail(ErrnoText(errno));
  if (rename(temporary_.c_str(), destination_.c_str()) != 0) fail(ErrnoText(errno));
  committed_ = true;
  // The rename lasts once the folder's entry is on disk; a folder that cannot be synced loses nothing.
  SyncNativeFolderOf(destination_);
}

bool WriteWholeFile(const std::string& Target, std::string_view Bytes) {
  try {
    TOutputFile output(Target);
    {
      std::ofstream file(output.Temporary(), std::ios::binary | std::ios::trunc);
      file.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
      if (!file.flush()) return false;
    }
    output.Commit();
  } catch (const Exception&) {
    return false;
  }
  return true;
}
