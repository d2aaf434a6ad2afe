// The fields of a date-time picker (date_time_picker_window.h): its picture split into parts, the
// text each part shows for a date and time, and the edits the keyboard makes to one field.
//
// The picture letters are those of GetDateFormatA and GetTimeFormatA (locale_date_format.h), and a
// part shows exactly what they write for it, so a year shows in the locale's calendar (2026 is
// 2569 under the Thai calendar) while the value stays Gregorian.  Editable fields: d and dd (day),
// M to MMMM (month, by number or name), y to yyyy (year), h, hh, H, HH (hour), m, mm (minute),
// s, ss (second), t, tt (the designator: morning or afternoon).  ddd and dddd (the day's name)
// and g (the era) follow the date and are not edited.
//
// Invariant: every SYSTEMTIME these functions answer is a valid date and time whose day of the
// week matches its date; a day past the end of a month is clamped to the month's last day.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/dates/system_time.h"
#include "platform/os/locale/locale_date_format.h"

std::vector<TPicturePart> PickerParts(std::string_view picture);
// Code page 874 text of a part for a date and time: the literal, or the field as the locale writes it.
std::string PartText(const TPicturePart& part, const SYSTEMTIME& value);
bool IsEditableField(const TPicturePart& part);

// The value with its day clamped to its month and its day of the week set.
SYSTEMTIME NormalizedTime(SYSTEMTIME value);

// One step up (Delta 1) or down (-1) of a field.  Day, month, hour, minute, second and the
// designator go round within their ranges (the 30th of a 30-day month steps up to the 1st); the
// year stops at 1 and 9999.
SYSTEMTIME StepField(const SYSTEMTIME& value, const TPicturePart& part, int Delta);

// Digits typed into a field, all those typed since the field became current (`Typed`).  `Value` is
// the date and time they give (the old one while they give none yet), `Valid` whether they give
// one, `Complete` whether the field can take no more digits, so the picker moves on.  Years are
// typed in the locale's era: `EraYearOffset` is taken off (Thai 2569 is 2026); a year field takes
// four digits (two for y and yy, in the century shown), the others two.
struct TTypedField {
  SYSTEMTIME Value;
  bool Valid = false;
  bool Complete = false;
};
TTypedField TypeIntoField(const SYSTEMTIME& value, const TPicturePart& part, std::string_view Typed, int EraYearOffset);
