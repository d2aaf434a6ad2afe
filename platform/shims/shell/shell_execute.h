// ShellExecuteA with the "open" verb: the desktop's opener program (xdg-open, found on PATH) runs
// with the file or URL as its single argument, converted from code page 874 to UTF-8 (the text the
// desktop's programs read).  No shell ever reads the text, so blanks, quotes and
// semicolons in it stay part of the one argument.  The call does not wait for the opener: a child
// process starts it and exits at once, and the caller reaps that child, so the opener (reparented
// to the system) leaves no zombie behind.
//
// Results as the system's: above 32 when the opener started; SE_ERR_NOASSOC for another verb, an
// empty file or one that starts with "-" (the opener would take it for an option of its own); ERROR_FILE_NOT_FOUND when no opener program can be run; SE_ERR_OOM when no process
// could be made.  Parameters, folder and show command are accepted and not used.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/user/windows/user_types.h"
#include "platform/user/windows/window_styles.h"

inline constexpr std::intptr_t SE_ERR_OOM = 8;
inline constexpr std::intptr_t SE_ERR_NOASSOC = 31;

std::intptr_t ShellExecuteA(HWND hwnd, const char* Operation, const char* File, const char* Parameters,
                      const char* Directory, int ShowCmd);

// ShellExecuteExA: with SEE_MASK_INVOKEIDLIST, lpIDList (an absolute list of the shell namespace)
// is opened as ShellOpenNative opens its native path;
// lpFile is opened as ShellExecuteA opens it otherwise.  TRUE when the opener started, with
// hInstApp above 32; FALSE with hInstApp the error (SE_ERR_NOASSOC for a list with no native path,
// such as Computer).
inline constexpr unsigned long SEE_MASK_INVOKEIDLIST = 0x0000000C;

struct SHELLEXECUTEINFOA {
  DWORD cbSize;
  unsigned long fMask;
  HWND hwnd;
  const char* lpVerb;
  const char* lpFile;
  const char* lpParameters;
  const char* lpDirectory;
  int nShow;
  std::intptr_t hInstApp;
  void* lpIDList;
  const char* lpClass;
  void* hkeyClass;
  DWORD dwHotKey;
  void* hIcon;
  void* hProcess;
};

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* Info);

// "open" for a native path (or URL) as its bytes stand, which need not be UTF-8: the shell
// namespace's files.  Results as ShellExecuteA's; a launcher, when one is set, gets the path as
// its text instead of the opener program.
std::intptr_t ShellOpenNative(std::string_view native);

// The opener program run by "open" (default: "xdg-open" looked up on PATH); a path with a slash
// is taken as it is.  Returns the one set before.
std::string SetShellOpenProgram(const std::string& Program);

// An in-process launcher that stands in for the opener program (tests): it gets the verb as given
// and the UTF-8 text, after the refusals above, and its answer is ShellExecuteA's.  An empty
// function restores the opener program.  Returns the one set before.
using TShellLauncher = std::function<std::intptr_t(const std::string& Verb, const std::string& Utf8Text)>;
TShellLauncher SetShellLauncher(TShellLauncher Launcher);
