// The fixed version answers (see os_version.h).
#include "platform/os/system/os_version.h"

namespace {

constexpr OSVERSIONINFO kVersion{6, 1, 7601, VER_PLATFORM_WIN32_NT};

}  // namespace

DWORD GetVersion() {
  // With kVersion this gives 0x1DB10106: build 7601 is 0x1DB1, then minor 1, then major 6.
  return kVersion.dwMajorVersion | (kVersion.dwMinorVersion << 8) | (kVersion.dwBuildNumber << 16);
}

OSVERSIONINFO GetVersionEx() { return kVersion; }

bool DesktopCompositionEnabled() { return false; }
