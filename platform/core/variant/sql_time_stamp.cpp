// Time stamps and date-times (see sql_time_stamp.h).
#include "platform/core/variant/sql_time_stamp.h"

#include "platform/core/dates/date_time.h"

namespace {

bool IsEmpty(const TSQLTimeStamp& value) { return value == TSQLTimeStamp{}; }

// A date-time before 1899-12-30 counts its time of day away from zero, as TDateTime does.
TDateTime Combine(TDateTime date, TDateTime time) { return date >= 0 ? date + time : date - time; }

}  // namespace

// The empty stamp is tested first because its zero month and day would fail date encoding. On
// failure result is left unset here, so callers must test the return value.
bool TrySQLTimeStampToDateTime(const TSQLTimeStamp& value, TDateTime& result) {
  if (IsEmpty(value)) {
    result = 0;
    return true;
  }
  TDateTime date, time;
  // Year and Fractions are checked before the casts to Word below: a year of -1 would wrap to
  // 65535, and a fraction of 65541 would shrink to 5.
  if (value.Year < 1 || value.Fractions >= 1000) return false;
  if (!TryEncodeDate(Word(value.Year), value.Month, value.Day, date)) return false;
  if (!TryEncodeTime(value.Hour, value.Minute, value.Second, Word(value.Fractions), time)) return false;
  // 1899-12-28 06:00 has date -2 and time 0.25, which combine to -2.25.
  result = Combine(date, time);
  return true;
}

TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& value) {
  TDateTime result;
  if (TrySQLTimeStampToDateTime(value, result)) return result;
  TDateTime probe;
  // The date is encoded again only to choose the message, so a bad date is reported ahead of a bad
  // time.
  const bool dateValid = value.Year >= 1 && TryEncodeDate(Word(value.Year), value.Month, value.Day, probe);
  throw EConvertError(dateValid ? "Invalid argument to time encode" : "Invalid argument to date encode");
}

TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime value) {
  TSQLTimeStamp result;
  if (value == 0) return result;
  Word year, month, day, hour, minute, second, msec;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, msec);
  result.Year = SmallInt(year);
  result.Month = month;
  result.Day = day;
  result.Hour = hour;
  result.Minute = minute;
  result.Second = second;
  result.Fractions = msec;
  return result;
}

Integer CompareSQLTimeStamps(const TSQLTimeStamp& a, const TSQLTimeStamp& b) {
  if (a.Year != b.Year) return Integer(a.Year) - Integer(b.Year);
  const Word fieldsA[] = {a.Month, a.Day, a.Hour, a.Minute, a.Second};
  const Word fieldsB[] = {b.Month, b.Day, b.Hour, b.Minute, b.Second};
  for (int i = 0; i < 5; ++i)
    if (fieldsA[i] != fieldsB[i]) return Integer(fieldsA[i]) - Integer(fieldsB[i]);
  // Fractions is unsigned 32-bit, so a difference could wrap; the 16-bit fields above fit in
  // Integer when subtracted.
  if (a.Fractions != b.Fractions) return a.Fractions < b.Fractions ? -1 : 1;
  return 0;
}
