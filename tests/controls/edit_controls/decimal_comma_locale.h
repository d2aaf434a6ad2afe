// A locale writing "1.234,5": the locale selected (en-US) with "," as its decimal separator and
// "." as its thousand separator, for numbers and for money; FormatSettings and the format
// controller follow.  The ScopedLocale given puts everything back.
#pragma once

#include "controls/editors/values/kx_formats.h"
#include "platform/core/strings/format_settings.h"
#include "platform/os/locale/locale.h"

namespace uitest {

inline void SwapNumberSeparators() {
  for (const LCTYPE decimal : {LOCALE_SDECIMAL, LOCALE_SMONDECIMALSEP}) SetLocaleInfo(LOCALE_USER_DEFAULT, decimal, ",");
  for (const LCTYPE thousand : {LOCALE_STHOUSAND, LOCALE_SMONTHOUSANDSEP})
    SetLocaleInfo(LOCALE_USER_DEFAULT, thousand, ".");
  GetLocaleFormatSettings(LOCALE_USER_DEFAULT, FormatSettings);
  GetFormatController()->Refresh();
}

}  // namespace uitest
