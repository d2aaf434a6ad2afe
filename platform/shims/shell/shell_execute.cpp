// ShellExecuteA's "open": the opener program started in a grandchild process (see the header).
#include "platform/shims/shell/shell_execute.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string_view>

#include "platform/core/strings/ansi_strings.h"
#include "platform/os/paths/path.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/shims/shell/program_path.h"
#include "platform/shims/shell/shell_namespace.h"

namespace {

std::mutex openerMutex;
std::string openerProgram = "xdg-open";
TShellLauncher shellLauncher;

TShellLauncher Launcher() {
  std::lock_guard<std::mutex> lock(openerMutex);
  return shellLauncher;
}

std::string Opener() {
  std::lock_guard<std::mutex> lock(openerMutex);
  return openerProgram;
}

}   // namespace

std::string SetShellOpenProgram(const std::string& Program) {
  std::lock_guard<std::mutex> lock(openerMutex);
  std::string before = openerProgram;
  openerProgram = Program;
  return before;
}

TShellLauncher SetShellLauncher(TShellLauncher Launcher) {
  std::lock_guard<std::mutex> lock(openerMutex);
  std::swap(shellLauncher, Launcher);
  return Launcher;
}

std::intptr_t ShellExecuteA(HWND, const char* Operation, const char* File, const char*, const char*, int) {
  const bool open = Operation == nullptr || SameText(Operation, "open");
  if (!open || File == nullptr || *File == '\0' || *File == '-') return SE_ERR_NOASSOC;
  const std::string text = NativeSpellingOf(File);
  if (const TShellLauncher launcher = Launcher()) return launcher(Operation != nullptr ? Operation : "", text);
  return ShellOpenNative(text);
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* Info) {
  if (Info == nullptr) return FALSE;
  if ((Info->fMask & SEE_MASK_INVOKEIDLIST) != SEE_MASK_INVOKEIDLIST || Info->lpIDList == nullptr) {
    Info->hInstApp = ShellExecuteA(Info->hwnd, Info->lpVerb, Info->lpFile, Info->lpParameters, Info->lpDirectory,
                                   Info->nShow);
    return Info->hInstApp > 32 ? TRUE : FALSE;
  }
  std::string native;
  if (!shell::NativePathOf(static_cast<LPCITEMIDLIST>(Info->lpIDList), native)) {
    Info->hInstApp = SE_ERR_NOASSOC;
    return FALSE;
  }
  Info->hInstApp = ShellOpenNative(native);
  return Info->hInstApp > 32 ? TRUE : FALSE;
}

std::intptr_t ShellOpenNative(std::string_view native) {
  // A text starting with "-" would reach the opener as one of its options.
  if (native.empty() || native.front() == '-') return SE_ERR_NOASSOC;
  if (const TShellLauncher launcher = Launcher()) return launcher("open", std::string(native));
  const std::string program = FindProgram(Opener());
  if (program.empty()) return ERROR_FILE_NOT_FOUND;
  // Everything the child needs is made before fork: after it only exec and _exit are called.
  std::string argument(native);
  char* argv[] = {const_cast<char*>(program.c_str()), argument.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) return SE_ERR_OOM;
  if (child == 0) {
    const pid_t opener = fork();
    if (opener == 0) {
      execv(argv[0], argv);
      _exit(127);
    }
    _exit(opener < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return started ? 42 : SE_ERR_OOM;
}
