/*
 * Turns a date-time into editor text. DateTimeToEditText is the widest entry point: it formats
 * masked text itself and hands the rest to DateTimeToDisplayTextEx, which adds the controller's
 * choice and calls DateTimeToDisplayText. That picks either the FormatSettings path or the thread
 * locale's path. FormatSettings, the format controller and the thread locale are read on each
 * call, so a change to them shows in the next text.
 */
#include "controls/editors/values/kx_date_text.h"

#include <string_view>

#include "controls/editors/values/kx_date_utils.h"
#include "controls/editors/values/kx_formats.h"
#include "controls/foundation/classes/kx_classes.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/dates/system_time.h"
#include "platform/core/variant/variant.h"
#include "platform/os/locale/locale.h"
#include "platform/os/locale/locale_date_format.h"

namespace {

// "yy" without "yyy" (any case) gets the year letter found there twice more: "d/M/yy" reads
// "d/M/yyyy".
std::string WidenedYear(std::string Format) {
  const std::string lower = LowerCase(Format);
  const size_t at = lower.find("yy");
  // A "yyy" anywhere leaves the whole format as it is. Otherwise two letters go in after the pair:
  // in "d/M/yy" the pair is at index 4, so the insertion is at 6.
  if (at == std::string::npos || lower.find("yyy") != std::string::npos) return Format;
  Format.insert(at + 2, 2, Format[at]);
  return Format;
}

std::string ProgramFormatText(bool AFourDigitYear, TDateTime Date) {
  const std::string dateFormat =
      AFourDigitYear ? WidenedYear(FormatSettings.ShortDateFormat) : FormatSettings.ShortDateFormat;
  std::string text = FormatDateTime(dateFormat, Date);
  // A value at exactly midnight has no fraction and shows the date alone.
  if (TimeOnlyPart(Date) != 0) text += " " + FormatDateTime(FormatSettings.LongTimeFormat, Date);
  return text;
}

std::string VariantText(TDateTime Date) {
  try {
    return Variant::FromDateTime(Date).AsString();
  } catch (const Exception&) {
    // A date that the Variant conversion rejects gives an empty text instead of an exception.
    return "";
  }
}

std::string LocaleFormatText(bool AFourDigitYear, TDateTime Date) {
  const LCID locale = GetThreadLocale();
  std::string format = ReadLocaleInfoString(locale, LOCALE_SSHORTDATE, "");
  if (AFourDigitYear) format = WidenedYear(format);
  SYSTEMTIME st;
  DateTimeToSystemTime(Date, st);
  char buffer[100];
  // GetDateFormatA returns 0 on failure, for instance for years before 1601, which SYSTEMTIME
  // formatting does not accept; the Variant's own text stands in then.
  if (GetDateFormatA(locale, 0, &st, format.c_str(), buffer, sizeof buffer) == 0) return VariantText(Date);
  std::string text = buffer;
  // The date is already copied into text, so buffer can be reused here. If the time cannot be
  // formatted, the date is still returned without it.
  if (TimeOnlyPart(Date) != 0 && GetTimeFormatA(locale, 0, &st, nullptr, buffer, sizeof buffer) != 0)
    text += std::string(" ") + buffer;
  return text;
}

}  // namespace

void DateTimeToDisplayText(bool AFourDigitYear, bool AUseProgramFormats, std::string& Text, TDateTime Date) {
  if (Date == NullDate) {
    Text.clear();
    return;
  }
  Text = AUseProgramFormats ? ProgramFormatText(AFourDigitYear, Date) : LocaleFormatText(AFourDigitYear, Date);
}

void DateTimeToDisplayTextEx(bool AFourDigitYear, std::string& Text, TDateTime Date) {
  DateTimeToDisplayText(AFourDigitYear, GetFormatController()->UsePlatformFormats, Text, Date);
}

void DateTimeToEditText(bool AMasked, bool AWithTime, bool AFourDigitYear, std::string& Text, TDateTime Date) {
  // Tested here as well because the masked branches below call FormatDateTime directly and do not
  // pass the null test in DateTimeToDisplayText.
  if (Date == NullDate) {
    Text.clear();
  } else if (!AMasked) {
    DateTimeToDisplayTextEx(AFourDigitYear, Text, Date);
  } else if (AWithTime) {
    Text = FormatDateTime(GetFormatController()->DateTimeDisplayFormat, Date);
  } else {
    Text = FormatDateTime(GetFormatController()->DateDisplayFormat, DateOnlyPart(Date));
  }
}
