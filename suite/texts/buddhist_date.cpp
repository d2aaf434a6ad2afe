/*
 * Takes today from the platform's clock and rearranges date and time texts so that the largest
 * unit comes first.
 */
#include "suite/texts/buddhist_date.h"

#include "platform/core/dates/date_time.h"
#include "platform/core/numbers/int_text.h"
#include "platform/os/system/clock.h"

namespace {

constexpr Word kBuddhistEraOffset = 543;

}  // namespace

TTodayParts TodayParts() {
  TTodayParts parts;
  const TDateTime today = Date();
  DecodeDate(today, parts.Year, parts.Month, parts.Day);
  // Sunday: (1 + 5) % 7 + 1 = 7; Monday: (2 + 5) % 7 + 1 = 1.
  parts.DayOfWeek = static_cast<Word>((DayOfWeek(today) + 5) % 7 + 1);   // from Sunday 1 .. Saturday 7
  return parts;
}

std::string BuddhistToday() {
  // Gregorian 2024 becomes 2567 and shows as "67".
  const TTodayParts today = TodayParts();
  return ZeroPaddedDigits(today.Day, 2) + "/" + ZeroPaddedDigits(today.Month, 2) + "/" +
         ZeroPaddedDigits((today.Year + kBuddhistEraOffset) % 100u, 2);
}

std::optional<std::string> PackDateText(std::string_view text) {
  // Cutting first lets "31/12/67 10:00" pack as "671231".
  text = text.substr(0, 8);
  std::string packed;
  switch (text.size()) {
    case 0: break;
    case 5: packed.append(text.substr(3, 2)).append(text.substr(0, 2)); break;
    case 8:
      // A colon marks a time, already hours first; otherwise the parts are reversed.
      if (text[2] == ':')
        packed.append(text.substr(0, 2)).append(text.substr(3, 2)).append(text.substr(6, 2));
      else
        packed.append(text.substr(6, 2)).append(text.substr(3, 2)).append(text.substr(0, 2));
      break;
    default: return std::nullopt;
  }
  return packed;
}
