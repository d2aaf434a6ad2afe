// Locales whose separators differ from the selected one's: one writing "1.234,5" (the decimal
// separator becomes "," and the thousand separator "."), one writing "1'234.5" (the thousand
// separator becomes "'"), for numbers and for money, and FormatSettings follows.  A ScopedLocale
// made before puts everything back; what derives from the locale (a format controller) is
// refreshed by the caller.
#pragma once

#include "platform/core/strings/format_settings.h"
#include "platform/os/locale/locale.h"

inline void SwapNumberSeparators() {
  for (const LCTYPE decimal : {LOCALE_SDECIMAL, LOCALE_SMONDECIMALSEP}) SetLocaleInfo(LOCALE_USER_DEFAULT, decimal, ",");
  for (const LCTYPE thousand : {LOCALE_STHOUSAND, LOCALE_SMONTHOUSANDSEP})
    SetLocaleInfo(LOCALE_USER_DEFAULT, thousand, ".");
  GetLocaleFormatSettings(LOCALE_USER_DEFAULT, FormatSettings);
}

inline void GroupWithApostrophes() {
  for (const LCTYPE thousand : {LOCALE_STHOUSAND, LOCALE_SMONTHOUSANDSEP})
    SetLocaleInfo(LOCALE_USER_DEFAULT, thousand, "'");
  GetLocaleFormatSettings(LOCALE_USER_DEFAULT, FormatSettings);
}
