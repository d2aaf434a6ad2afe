/*
 * Turns a date or time into text in two stages: SplitPicture cuts the picture into fields and
 * literals, and Expand replaces each field with digits or a locale item while copying the
 * literals. The two public calls check locale, flags and value in that order, choose a picture,
 * and hand the finished text to CopyOut, which applies the buffer rules. Nothing is kept between
 * calls; names, designators and calendar are read from the locale each time, so overrides take
 * effect at once.
 */
#include "platform/os/locale/locale_date_format.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/strings/cp874.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/clock.h"
#include "platform/os/files/os_error.h"
#include "platform/os/locale/locale.h"

namespace {

// The text and a null into the caller's buffer, by GetLocaleInfoA's rules.
Integer CopyOut(const std::string& text, char* data, Integer size) {
  const auto needed = static_cast<Integer>(text.size() + 1);
  // Comes before the pointer check, so a length query may pass null.
  if (size == 0) return needed;
  if (size < 0 || data == nullptr) return FailWithLastError<Integer>(ERROR_INVALID_PARAMETER);
  if (size < needed) return FailWithLastError<Integer>(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(data, text.c_str(), text.size() + 1);
  return needed;
}

// A missing item becomes empty text, so its field vanishes from the output and the call still
// succeeds.
std::string Item(LCID locale, LCTYPE type) { return GetLocaleInfo(locale, type).value_or(""); }

// Pads but never cuts: 5 at width 2 gives "05", 12 at width 1 stays "12".
std::string Digits(Integer value, size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// Calls `field(letter, run)` for each run of a picture letter of `letters`, and appends the
// literal text between them as it is.
template <class Field>
std::string Expand(std::string_view picture, std::string_view letters, Field field) {
  std::string out;
  for (const TPicturePart& part : SplitPicture(picture, letters))
    out += part.Letter == 0 ? part.Text : field(part.Letter, part.Run);
  return out;
}

bool IsThaiCalendar(LCID locale) { return Item(locale, LOCALE_ICALENDARTYPE) == std::to_string(CAL_THAI); }

// The month is checked before DaysInAMonth is asked about it. The year is the Gregorian one,
// before any Thai shift. wDayOfWeek is not compared with the date; day names follow the field as
// the caller set it.
bool ValidDate(const SYSTEMTIME& st) {
  return st.wYear >= 1 && st.wYear <= 9999 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
         st.wDay <= DaysInAMonth(st.wYear, st.wMonth);
}

bool ValidTime(const SYSTEMTIME& st) {
  return st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 && st.wMilliseconds < 1000;
}

std::string DateText(LCID locale, const SYSTEMTIME& st, std::string_view picture) {
  const bool thai = IsThaiCalendar(locale);
  // 2026 becomes 2569 under the Thai calendar, so "yy" gives "69".
  const Integer year = st.wYear + (thai ? 543 : 0);
  // The locale's day items count from Monday, SYSTEMTIME's from Sunday.
  const LCTYPE dayItem = (st.wDayOfWeek + 6) % 7;
  return Expand(picture, "dMyg", [&](char letter, size_t run) -> std::string {
    switch (letter) {
      case 'd':
        if (run <= 2) return Digits(st.wDay, run);
        return Item(locale, (run == 3 ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1) + dayItem);
      case 'M':
        if (run <= 2) return Digits(st.wMonth, run);
        // wMonth counts from 1, hence the - 1: July is 0x0038 + 7 - 1 = 0x003E.
        return Item(locale, (run == 3 ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1) + st.wMonth - 1);
      case 'y':
        if (run <= 2) return Digits(year % 100, run);
        return std::to_string(year);
      default: return thai ? std::string("พ.ศ."_cp874) : std::string("A.D.");
    }
  });
}

std::string TimeText(LCID locale, const SYSTEMTIME& st, std::string_view picture) {
  const std::string designator = Item(locale, st.wHour < 12 ? LOCALE_S1159 : LOCALE_S2359);
  return Expand(picture, "hHmst", [&](char letter, size_t run) -> std::string {
    const size_t width = run >= 2 ? 2 : 1;
    switch (letter) {
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      case 'h': return Digits(st.wHour % 12 == 0 ? 12 : st.wHour % 12, width);
      case 'H': return Digits(st.wHour, width);
      case 'm': return Digits(st.wMinute, width);
      case 's': return Digits(st.wSecond, width);
      default: return run == 1 ? designator.substr(0, 1) : designator;
    }
  });
}

SYSTEMTIME NowOr(const SYSTEMTIME* given) {
  if (given != nullptr) return *given;
  SYSTEMTIME now;
  DateTimeToSystemTime(Now(), now);
  return now;
}

}  // namespace

std::vector<TPicturePart> SplitPicture(std::string_view picture, std::string_view letters) {
  std::vector<TPicturePart> parts;
  // Extends the last part if it is a literal, otherwise starts a new one, so neighbouring literals
  // end up joined.
  auto literal = [&parts](std::string_view text) {
    if (parts.empty() || parts.back().Letter != 0) parts.push_back(TPicturePart{});
    parts.back().Text += text;
  };
  size_t i = 0;
  while (i < picture.size()) {
    const char c = picture[i];
    // Must be tested before the opening quote below, which would take the pair for an empty quoted
    // text and drop it.
    if (c == '\'' && i + 1 < picture.size() && picture[i + 1] == '\'') {   // '' is a quote
      literal("'");
      i += 2;
      continue;
    }
    if (c == '\'') {
      ++i;
      // Letters in here are literal even if they name fields: "d 'de' M" splits into d, " de " and
      // M. Without a closing quote the literal runs to the end of the picture.
      while (i < picture.size()) {
        if (picture[i] == '\'' && i + 1 < picture.size() && picture[i + 1] == '\'') {
          literal("'");
          i += 2;
        } else if (picture[i] == '\'') {
          ++i;
          break;
        } else {
          literal(picture.substr(i++, 1));
        }
      }
      continue;
    }
    // Counts equal characters, so "yyyy" is one field with Run 4, and "ddMM" splits where the
    // letter changes.
    size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    if (letters.find(c) == std::string_view::npos)
      literal(picture.substr(i, run));
    else
      parts.push_back(TPicturePart{c, run, {}});
    i += run;
  }
  return parts;
}

Integer GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME* date, const char* format, char* data, Integer size) {
  if (LocaleTableOf(locale) == nullptr) return FailWithLastError<Integer>(ERROR_INVALID_PARAMETER);
  // A caller's own picture excludes both flags, and the two flags exclude each other; flags of 0
  // without a picture mean the short date.
  if ((flags & ~(DATE_SHORTDATE | DATE_LONGDATE)) != 0 || flags == (DATE_SHORTDATE | DATE_LONGDATE) ||
      (format != nullptr && flags != 0))
    return FailWithLastError<Integer>(ERROR_INVALID_FLAGS);
  const SYSTEMTIME st = NowOr(date);
  if (!ValidDate(st)) return FailWithLastError<Integer>(ERROR_INVALID_PARAMETER);
  const std::string picture = format ? std::string(format) : Item(locale, flags == DATE_LONGDATE ? LOCALE_SLONGDATE : LOCALE_SSHORTDATE);
  return CopyOut(DateText(locale, st, picture), data, size);
}

Integer GetTimeFormatA(LCID locale, DWORD flags, const SYSTEMTIME* time, const char* format, char* data, Integer size) {
  if (LocaleTableOf(locale) == nullptr) return FailWithLastError<Integer>(ERROR_INVALID_PARAMETER);
  if (flags != 0) return FailWithLastError<Integer>(ERROR_INVALID_FLAGS);
  const SYSTEMTIME st = NowOr(time);
  // Only the time fields are checked, so the date part may be left at zero.
  if (!ValidTime(st)) return FailWithLastError<Integer>(ERROR_INVALID_PARAMETER);
  const std::string picture = format ? std::string(format) : Item(locale, LOCALE_STIMEFORMAT);
  return CopyOut(TimeText(locale, st, picture), data, size);
}
