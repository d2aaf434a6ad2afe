/*
 * Compares major and minor version numbers: 5.0 fails, 5.1 and 6.0 pass.
 */
#include "grid/foundation/text/windows_version.h"

bool IsWindowsXPOrLater(const OSVERSIONINFO& version) {
  return version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion != 0);
}

bool IsWindowsXPOrLater() { return IsWindowsXPOrLater(GetVersionEx()); }
