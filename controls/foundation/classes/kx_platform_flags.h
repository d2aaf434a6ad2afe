// Which platform the system is, as the control library's drawing code asks it (unit kxControls):
// measured by the unit's start-up (kx_controls_unit.h) and kept here, below the drawing code, so
// that bitmaps and blending can read it without depending on the controls.
#pragma once

#include "platform/os/system/os_version.h"

// Of the Windows 9x family: the platform id says Windows (9x) or Win32s.
bool IsWin9xFamilyVersion(const OSVERSIONINFO& Version);
// A Windows NT platform of major version 4 or later.
bool IsWinNT4OrLaterVersion(const OSVERSIONINFO& Version);
// The two flags as measured at the unit's start-up (both False before it).
bool IsWin9xFamily();
bool IsWinNT4OrLater();
// Measures both flags from Version; the unit's start-up calls it.
void MeasurePlatformFlags(const OSVERSIONINFO& Version);
