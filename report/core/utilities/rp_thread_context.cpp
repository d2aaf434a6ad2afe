/*
 * Counts each thread's open background-printing brackets to tell whether it counts as the main
 * thread, and caches the platform's theme check.
 */
#include "report/core/utilities/rp_thread_context.h"

#include "platform/core/runtime/types.h"
#include "platform/os/system/os_version.h"
#include "platform/os/system/thread.h"

namespace {

// Open background-printing brackets of the calling thread.
thread_local Integer tBackgroundPrintingDepth = 0;

bool ThemeCapableVersion() {
  const OSVERSIONINFO version = GetVersionEx();
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5 && version.dwMinorVersion >= 1;
}

}  // namespace

bool IsMainThreadContext() { return tBackgroundPrintingDepth > 0 || IsMainThread(); }

void EnterBackgroundPrinting() { ++tBackgroundPrintingDepth; }

void LeaveBackgroundPrinting() {
  // Without this test an unmatched leave would make the count -1, and the next bracket would only
  // raise it to 0.
  if (tBackgroundPrintingDepth > 0) --tBackgroundPrintingDepth;
}

bool IsThemeCapablePlatform() {
  static const bool capable = ThemeCapableVersion();
  return capable;
}
