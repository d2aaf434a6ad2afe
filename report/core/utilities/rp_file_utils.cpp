/*
 * Wraps the platform's folder, temporary-file and bitmap calls, checks and samples files before
 * they are read, and holds one process-wide hook that is told of input files. The file checks
 * resolve the program path on each call and keep nothing open afterwards. The hook is shared by
 * all threads and is reached under its lock.
 */
#include "report/core/utilities/rp_file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <utility>

#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/os/paths/path.h"

#include "platform/os/system/environment.h"
#include "platform/os/files/temp_file.h"
#include "platform/user/system/module_instance.h"
#include "platform/user/system/resource_bitmap.h"

// The program is the one module there is: its embedded resources are the module list.
HBITMAP LoadModuleBitmap(std::string_view Name) { return LoadBitmapA(HInstance, std::string(Name).c_str()); }

std::string GetTempFolder() { return GetTempPath(); }

std::string GetSystemFolder() { return GetSystemDirectory(); }

std::string GetTempFileName(std::string_view Folder, std::string_view Prefix) {
  std::string name;
  return ::GetTempFileName(Folder, Prefix, 0, name) == 0 ? std::string() : name;
}

void RefuseFileAbove(const std::string& FileName, std::int64_t Limit, std::string_view What) {
  struct stat info {};
  if (stat(ResolvePath(FileName).c_str(), &info) != 0 || info.st_size <= Limit) return;
  // The shift turns bytes into whole megabytes: a limit of 64 << 20 reads as 64.
  throw Exception(FileName + " is " + IntToStr(static_cast<Int64>(info.st_size)) + " bytes: a " +
                  std::string(What) + " above " + IntToStr(static_cast<Int64>(Limit >> 20)) + " MB is not read");
}

bool IsRegularFile(const std::string& FileName) {
  struct stat info {};
  return stat(ResolvePath(FileName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ReadFileHead(const std::string& FileName, std::size_t Count) {
  // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer, and O_NOCTTY keeps
  // a terminal from becoming the controlling one.
  const int fd = open(ResolvePath(FileName).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {};
  std::string head(Count, '\0');
  std::size_t got = 0;
  while (got < Count) {
    // One read may deliver fewer bytes than asked, so the loop continues until Count; end of file
    // or an error stops it and keeps what has arrived.
    const ssize_t n = read(fd, head.data() + got, Count - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  head.resize(got);
  return head;
}

namespace {

std::mutex& InputFileHookLock() {
  static std::mutex lock;
  return lock;
}

TrpInputFileHook& InputFileHook() {
  static TrpInputFileHook hook;
  return hook;
}

}  // namespace

TrpInputFileHook SetInputFileHook(TrpInputFileHook Hook) {
  std::lock_guard lock(InputFileHookLock());
  return std::exchange(InputFileHook(), std::move(Hook));
}

void NoteInputFile(const std::string& FileName, std::string_view Kind) {
  TrpInputFileHook hook;
  {
    std::lock_guard lock(InputFileHookLock());
    // The hook is copied under the lock and called outside it, so it may itself call
    // SetInputFileHook without deadlock. A hook just replaced can therefore still receive a call
    // already under way.
    hook = InputFileHook();
  }
  if (hook) hook(FileName, Kind);
}
