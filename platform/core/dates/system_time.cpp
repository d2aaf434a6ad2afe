/*
 * Maps a TDateTime to separate calendar and clock fields and back, leaving range checks on the way
 * back to EncodeDate and EncodeTime. The weekday is written but not read back.
 */
#include "platform/core/dates/system_time.h"

#include "platform/core/dates/date_time.h"

void DateTimeToSystemTime(TDateTime DateTime, SYSTEMTIME& SystemTime) {
  DecodeDate(DateTime, SystemTime.wYear, SystemTime.wMonth, SystemTime.wDay);
  DecodeTime(DateTime, SystemTime.wHour, SystemTime.wMinute, SystemTime.wSecond, SystemTime.wMilliseconds);
  SystemTime.wDayOfWeek = static_cast<Word>(DayOfWeek(DateTime) - 1);
}

TDateTime SystemTimeToDateTime(const SYSTEMTIME& SystemTime) {
  const TDateTime date = EncodeDate(SystemTime.wYear, SystemTime.wMonth, SystemTime.wDay);
  const TDateTime time = EncodeTime(SystemTime.wHour, SystemTime.wMinute, SystemTime.wSecond, SystemTime.wMilliseconds);
  // 1899-12-29 06:00 gives -1 - 0.25 = -1.25.
  return date >= 0 ? date + time : date - time;
}
