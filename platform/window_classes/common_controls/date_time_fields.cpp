/*
 * Turns a date-time picture into parts and applies keyboard edits to single fields of a
 * SYSTEMTIME. Both stepping and typing compute a new number for one field and pass it through
 * WithField, which ends in NormalizedTime, so a change of month or year also corrects the day and
 * weekday. The functions keep no state: the caller holds the value, the current part and the
 * digits typed so far, and passes them in each time.
 */
#include "platform/window_classes/common_controls/date_time_fields.h"

#include <algorithm>

#include "platform/core/dates/date_time.h"
#include "platform/os/locale/locale_constants.h"

namespace {

constexpr std::string_view kDateLetters = "dMyg", kTimeLetters = "hHmst";
constexpr int kMinYear = 1, kMaxYear = 9999;

bool IsDate(char letter) { return kDateLetters.find(letter) != std::string_view::npos; }
bool IsYear(const TPicturePart& part) { return part.Letter == 'y'; }

// Counts from Lowest to Lowest + Count - 1 and round again.
int Around(int value, int lowest, int count) { return lowest + ((value - lowest) % count + count) % count; }

// The largest value a field takes for this date (the day's depends on the month).
int Largest(const SYSTEMTIME& value, char letter) {
  switch (letter) {
    case 'd': return DaysInAMonth(value.wYear, value.wMonth);
    case 'M': return 12;
    case 'h': return 12;
    case 'H': return 23;
    default: return 59;  // minutes, seconds
  }
}

// The value with one numeric field set; the hour of a 12-hour field keeps its half of the day.
SYSTEMTIME WithField(SYSTEMTIME value, char letter, int number) {
  switch (letter) {
    case 'd': value.wDay = Word(number); break;
    case 'M': value.wMonth = Word(number); break;
    case 'y': value.wYear = Word(std::clamp(number, kMinYear, kMaxYear)); break;
    // The hour within the half is number % 12, so 12 counts as 0: in the afternoon 12 gives 12 and
    // 3 gives 15, in the morning 12 gives 0.
    case 'h': value.wHour = Word(number % 12 + (value.wHour >= 12 ? 12 : 0)); break;
    case 'H': value.wHour = Word(number); break;
    case 'm': value.wMinute = Word(number); break;
    case 's': value.wSecond = Word(number); break;
  }
  return NormalizedTime(value);
}

TTypedField TypeYear(const SYSTEMTIME& value, const TPicturePart& part, std::string_view typed, int eraOffset) {
  const size_t digits = part.Run <= 2 ? 2 : 4;
  TTypedField result{value, false, typed.size() >= digits};
  if (!result.Complete) return result;
  int year = std::stoi(std::string(typed));
  // With 2026 shown as 2569 (offset 543), typing 70 gives 70 + 2500 = 2570, which is 2027 once the
  // offset is taken off.
  if (digits == 2) year += (value.wYear + eraOffset) / 100 * 100;  // within the century shown
  year -= eraOffset;
  // The field is still complete, so the picker moves on and the old year stays.
  if (year < kMinYear || year > kMaxYear) return result;
  result.Value = WithField(value, 'y', year);
  result.Valid = true;
  return result;
}

}  // namespace

std::vector<TPicturePart> PickerParts(std::string_view picture) {
  return SplitPicture(picture, std::string(kDateLetters) + std::string(kTimeLetters));
}

std::string PartText(const TPicturePart& part, const SYSTEMTIME& value) {
  if (part.Letter == 0) return part.Text;
  // Rebuilds the field's picture from its run, so M with a run of 4 is formatted as MMMM.
  const std::string picture(part.Run, part.Letter);
  char text[256] = {};
  if (IsDate(part.Letter)) GetDateFormatA(LOCALE_USER_DEFAULT, 0, &value, picture.c_str(), text, int(sizeof text));
  else GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &value, picture.c_str(), text, int(sizeof text));
  return text;
}

bool IsEditableField(const TPicturePart& part) {
  if (part.Letter == 'd') return part.Run <= 2;
  return part.Letter != 0 && part.Letter != 'g';
}

SYSTEMTIME NormalizedTime(SYSTEMTIME value) {
  value.wYear = Word(std::clamp<int>(value.wYear, kMinYear, kMaxYear));
  value.wMonth = Word(std::clamp<int>(value.wMonth, 1, 12));
  // Year and month must be in range first, because the month's length depends on both: 31 April
  // becomes 30 April.
  value.wDay = Word(std::clamp<int>(value.wDay, 1, DaysInAMonth(value.wYear, value.wMonth)));
  // DayOfWeek counts Sunday as 1, SYSTEMTIME counts it as 0.
  value.wDayOfWeek = Word(DayOfWeek(EncodeDate(value.wYear, value.wMonth, value.wDay)) - 1);
  return value;
}

SYSTEMTIME StepField(const SYSTEMTIME& value, const TPicturePart& part, int Delta) {
  switch (part.Letter) {
    case 'd': return WithField(value, 'd', Around(value.wDay + Delta, 1, Largest(value, 'd')));
    case 'M': return WithField(value, 'M', Around(value.wMonth + Delta, 1, 12));
    case 'y': return WithField(value, 'y', value.wYear + Delta);
    // A 12-hour field also steps through all 24 hours, so going up from 11 in the morning reaches
    // noon and changes the designator.
    case 'h':
    case 'H': return WithField(value, 'H', Around(value.wHour + Delta, 0, 24));
    case 'm': return WithField(value, 'm', Around(value.wMinute + Delta, 0, 60));
    case 's': return WithField(value, 's', Around(value.wSecond + Delta, 0, 60));
    case 't': return WithField(value, 'H', (value.wHour + 12) % 24);
  }
  return value;
}

TTypedField TypeIntoField(const SYSTEMTIME& value, const TPicturePart& part, std::string_view Typed,
                          int EraYearOffset) {
  // Reported complete so that the caller does not gather digits in a field that takes none.
  if (Typed.empty() || !IsEditableField(part) || part.Letter == 't') return TTypedField{value, false, true};
  if (IsYear(part)) return TypeYear(value, part, Typed, EraYearOffset);
  const int number = std::stoi(std::string(Typed));
  const int largest = Largest(value, part.Letter);
  const int smallest = part.Letter == 'd' || part.Letter == 'M' ? 1 : 0;
  // One digit is enough when a second could not fit: month 2 is complete because 20 > 12, while
  // month 1 waits for 10 to 12.
  TTypedField result{value, false, Typed.size() >= 2 || number * 10 > largest};
  if (part.Letter == 'h' && number >= 1 && number <= 12) {
    result.Value = WithField(value, 'h', number);
    result.Valid = true;
  } else if (part.Letter != 'h' && number >= smallest && number <= largest) {
    result.Value = WithField(value, part.Letter, number);
    result.Valid = true;
  }
  return result;
}
