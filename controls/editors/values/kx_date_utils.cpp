/*
 * Calendar arithmetic on year and month pairs and on day-count date values. The week routines
 * build on each other: StartOfWeekContaining finds the first day of a week, and WeekOfYear counts
 * whole weeks from such a day. Two weekday numberings meet here: DayOfWeek counts from 1 for
 * Sunday, while the first-day parameters count from 0 for Sunday, hence the recurring "- 1".
 */
#include "controls/editors/values/kx_date_utils.h"

#include <cmath>

#include "controls/editors/values/kx_formats.h"
#include "controls/foundation/classes/kx_classes.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/numbers/int_text.h"
#include "platform/os/locale/locale.h"

namespace {

constexpr Word kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

Integer LocaleNumber(LCTYPE Item) {
  return StrToIntDef(ReadLocaleInfoString(GetThreadLocale(), Item, "0"), 0);
}

Word YearOf(TDateTime Date) { return DecodeDatePart(0, Date); }

}  // namespace

void StepToPrevMonth(Word& Year, Word& Month) {
  if (Month == 1) {
    --Year;
    Month = 12;
  } else {
    --Month;
  }
}

void StepToNextMonth(Word& Year, Word& Month) {
  if (Month == 12) {
    ++Year;
    Month = 1;
  } else {
    ++Month;
  }
}

void ShiftMonths(Word& Year, Word& Month, Integer Delta) {
  // Division and remainder both truncate toward zero, so month lands between -10 and 23 and one
  // correction is enough. January - 13 gives year - 1 and month 0, then year - 2 and month 12.
  Integer year = Year + Delta / 12;
  Integer month = Month + Delta % 12;
  if (month <= 0) {
    --year;
    month += 12;
  } else if (month > 12) {
    ++year;
    month -= 12;
  }
  Year = static_cast<Word>(year);
  Month = static_cast<Word>(month);
}

bool YearIsLeap(Word Year) { return Year % 4 == 0 && !(Year % 100 == 0 && Year % 400 != 0); }

Word MonthDayCount(Word Year, Word Month) {
  // Month must be 1 to 12, as it indexes the table directly.
  return static_cast<Word>(kMonthLengths[Month - 1] + (Month == 2 && YearIsLeap(Year) ? 1 : 0));
}

Word ClampDayToMonth(Word Year, Word Month, Integer Day) {
  if (Day <= 0) return 1;
  const Word length = MonthDayCount(Year, Month);
  return Day > length ? length : static_cast<Word>(Day);
}

Word DecodeDatePart(Integer Kind, TDateTime Date) {
  Word year, month, day;
  DecodeDate(Date, year, month, day);
  return Kind == 0 ? year : Kind == 1 ? month : day;
}

// trunc cuts toward zero, so a value before day 0 has a negative time part: -1.25 splits into -1
// and -0.25.
TDateTime TimeOnlyPart(TDateTime Date) { return Date - std::trunc(Date); }
TDateTime DateOnlyPart(TDateTime Date) { return std::trunc(Date); }
TDateTime GetMinimalDate() { return EncodeDate(MinYear, 1, 1); }

// Shifts Monday-based to Sunday-based numbering: 0 (Monday) becomes 1, and 6 (Sunday) becomes 7 %
// 7 = 0.
Byte ReadLocaleFirstDayOfWeek() { return static_cast<Byte>((LocaleNumber(LOCALE_IFIRSTDAYOFWEEK) + 1) % 7); }

Integer DayOfWeekFromWeekStart(TDateTime Date) {
  // The remainder can be negative: a Sunday with weeks starting on Monday gives (1 - 1 - 1) % 7 =
  // -1, which becomes column 6.
  const Integer column = (DayOfWeek(Date) - GetFormatController()->WeekStartDay - 1) % 7;
  return column < 0 ? column + 7 : column;
}

TDateTime StartOfWeekContaining(TDateTime Date, Byte AFirstDay) {
  const TDateTime day = DateOnlyPart(Date);
  const Integer back = (DayOfWeek(day) - 1 - AFirstDay + 7) % 7;
  return day - back;
}

Integer WeekOfYear(Byte AFirstDay, Byte AFirstWeekRule, TDateTime Date) {
  const Integer rule = AFirstWeekRule == 0 ? LocaleNumber(LOCALE_IFIRSTWEEKOFYEAR) + 1 : AFirstWeekRule;
  const Word year = YearOf(Date);
  TDateTime start = StartOfWeekContaining(EncodeDate(year, 1, 1), AFirstDay);
  // start is the first day of the week holding 1 January. Rule 2 skips that week if it begins in
  // the old year, rule 3 if its fourth day is still in the old year. With Monday weeks, 2023
  // starts from 26 December 2022; 29 December is still 2022, so rule 3 moves start to 2 January.
  if ((rule == 2 && YearOf(start) < year) || (rule == 3 && YearOf(start + 3) < year)) start += 7;
  const Integer week = static_cast<Integer>(std::trunc((DateOnlyPart(Date) - start) / 7)) + 1;
  if (DecodeDatePart(1, Date) == 12) {
    const TDateTime weekStart = StartOfWeekContaining(Date, AFirstDay);
    // The last days of December can belong to week 1 of the next year. Under rule 3 with Monday
    // weeks, 30 December 2024 starts a week whose fourth day is 2 January, so the answer is 1.
    if ((rule == 1 && DecodeDatePart(1, weekStart + 6) == 1) || (rule == 3 && DecodeDatePart(1, weekStart + 3) == 1))
      return 1;
  }
  return week;   // s lies at most six days after 1 January, so days before it give week 1
}
