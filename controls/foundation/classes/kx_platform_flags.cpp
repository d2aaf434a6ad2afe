/*
 * Turns a version record into two yes-or-no answers and keeps them in one shared record, which
 * MeasurePlatformFlags overwrites and the parameterless queries read.
 */
#include "controls/foundation/classes/kx_platform_flags.h"

namespace {

struct PlatformFlags {
  bool win9xFamily = false;
  bool winNT4OrLater = false;
};

// A function-local static is built on first use, so a query made during static initialisation
// finds valid flags.
PlatformFlags& Flags() {
  static PlatformFlags flags;
  return flags;
}

}  // namespace

bool IsWin9xFamilyVersion(const OSVERSIONINFO& Version) {
  return Version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS || Version.dwPlatformId == VER_PLATFORM_WIN32s;
}

bool IsWinNT4OrLaterVersion(const OSVERSIONINFO& Version) {
  return Version.dwPlatformId == VER_PLATFORM_WIN32_NT && Version.dwMajorVersion > 3;
}

bool IsWin9xFamily() { return Flags().win9xFamily; }

bool IsWinNT4OrLater() { return Flags().winNT4OrLater; }

void MeasurePlatformFlags(const OSVERSIONINFO& Version) {
  Flags().win9xFamily = IsWin9xFamilyVersion(Version);
  Flags().winNT4OrLater = IsWinNT4OrLaterVersion(Version);
}
