// File times (FILETIME: 100-nanosecond steps since 1601-01-01) and their conversions: to local
// time by the process's time zone (TZ) at that moment, and to the packed DOS date and time
// (years 1980-2107, two-second steps; odd seconds go down).
#pragma once

#include "platform/core/runtime/types.h"

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

// false for a time outside what the conversion can hold.
bool FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
// false for a time before 1980 or after 2107.
bool FileTimeToDosDateTime(const FILETIME* time, Word* dosDate, Word* dosTime);
