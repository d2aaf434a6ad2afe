/*
 * Turns typed text into a date-time, first as a keyword with an optional day offset and then as an
 * ordinary date. TextToDateValue runs the whole chain: SmartTextToDate, then PrepareDateText, then
 * one of two converters, and last the range check. TryEditTextToDateTime uses only the preparation
 * and the converter. Preparation and converter must take their separators from the same source,
 * either the locale or FormatSettings, so one flag drives both. The format layouts come from the
 * shared format controller.
 */
#include "controls/editors/values/kx_smart_date.h"

#include <algorithm>
#include <array>

#include "controls/editors/masks/kx_smart_keywords.h"
#include "controls/editors/values/kx_date_utils.h"
#include "controls/editors/values/kx_formats.h"
#include "controls/foundation/classes/kx_classes.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/variant/variant.h"
#include "platform/os/system/clock.h"
#include "platform/os/locale/collation.h"
#include "platform/os/locale/locale.h"

TkxSmartTextHook SmartTextHook = nullptr;

namespace {

// Positions in the list that LoadSmartKeywords returns, so these numbers and the order of that
// list must change together.
constexpr Integer kYesterday = 1, kTomorrow = 2, kSunday = 3, kSaturday = 9, kFirst = 10, kSeventh = 16,
                  kBom = 17, kEom = 18;

TDateTime KeywordDate(Integer Index) {
  const TDateTime today = Date();
  Word year, month, day;
  DecodeDate(today, year, month, day);
  if (Index == kYesterday) return today - 1;
  if (Index == kTomorrow) return today + 1;
  if (Index >= kSunday && Index <= kSaturday) {
    // DayOfWeek counts from Sunday = 1, and Index - 2 puts the keywords on the same scale. For
    // Friday (index 8, day 6) a Wednesday (4) gives 2 days ahead; a Saturday (7) gives -1, which
    // becomes 6. The same weekday gives today.
    const Integer d = (Index - 2) - DayOfWeek(today);
    return today + (d >= 0 ? d : 7 + d);
  }
  // Stays within the current week and may go back: if today's position is 2, kFirst gives today -
  // 2 and kSeventh today + 4.
  if (Index >= kFirst && Index <= kSeventh) return today - (DayOfWeekFromWeekStart(today) - (Index - kFirst));
  if (Index == kBom) return EncodeDate(year, month, 1);
  if (Index == kEom) return EncodeDate(year, month, MonthDayCount(year, month));
  // The one keyword that carries a time of day.
  if (Index == SmartKeywordNow) return Now();
  return today;
}

// "+ 2" or "-1" after a keyword: the days to add; 0 when there is no such offset or it does not read.
Integer OffsetDays(const std::string& Remainder) {
  // A sign alone is too short to be an offset. The number is trimmed after the sign, so "+ 2"
  // gives 2 and "- 3" gives -3.
  if (Remainder.size() < 2 || (Remainder[0] != '+' && Remainder[0] != '-')) return 0;
  Integer days = 0;
  if (!TryStrToInt(Trim(std::string_view(Remainder).substr(1)), days)) return 0;
  return Remainder[0] == '+' ? days : -days;
}

// True makes TextToDateValue read with StrToDateTime, false with the Variant conversion.
bool UsesProgramFormats() { return GetFormatController()->UsePlatformFormats; }

TDateTime VariantTextToDateTime(const std::string& Text) { return Variant(Text).AsDateTime(); }

std::array<std::string, 4> KeptSeparators(bool AUseLocale) {
  std::array<std::string, 4> kept;
  if (AUseLocale) {
    const LCID locale = GetThreadLocale();
    kept = {ReadLocaleInfoString(locale, LOCALE_SDATE, "/").substr(0, 1),
            ReadLocaleInfoString(locale, LOCALE_STIME, ":").substr(0, 1),
            ReadLocaleInfoString(locale, LOCALE_S1159, "am"), ReadLocaleInfoString(locale, LOCALE_S2359, "pm")};
  } else {
    kept = {std::string(1, FormatSettings.DateSeparator), std::string(1, FormatSettings.TimeSeparator),
            FormatSettings.TimeAMString, FormatSettings.TimePMString};
  }
  // Brought to the same form as the literals in BlankOutLiterals, which are looked up here by
  // exact comparison.
  for (std::string& text : kept) text = AnsiUpperCase(Trim(text));
  return kept;
}

void BlankOutLiterals(std::string& Text, const TkxDateTimeFormatInfo& Info, const std::array<std::string, 4>& Kept) {
  for (const auto& item : Info.ItemList) {
    if (item.Kind != fikLiteral) continue;
    const std::string literal = AnsiUpperCase(Trim(item.Text));
    // An empty literal is skipped because there is nothing to search for. Kept texts stay because
    // the converter needs them to tell the parts apart.
    if (literal.empty() || std::find(Kept.begin(), Kept.end(), literal) != Kept.end()) continue;
    // Blanks of equal length replace the literal, so its neighbours don't run together: with the
    // literal "de", "5de6" becomes "5  6" and later "5 6".
    Text = StringReplace(Text, literal, std::string(literal.size(), ' '), rfReplaceAll | rfIgnoreCase);
  }
}

std::string CollapseBlanks(const std::string& Text) {
  std::string out;
  for (char c : Trim(Text)) {
    const bool blank = static_cast<unsigned char>(c) <= ' ';
    if (!blank) out += c;
    else if (!out.empty() && out.back() != ' ') out += ' ';
  }
  return out;
}

// The upper bound is the start of the following day, exclusive, so every time on the last day is
// still in range.
bool InDateRange(TDateTime Date) { return Date >= EncodeDate(1, 1, 1) && Date < EncodeDate(MaxYear, 12, 31) + 1; }

}  // namespace

bool MatchSmartKeyword(const std::string& Text, Integer& Index) {
  const auto keywords = LoadSmartKeywords();
  std::array<Integer, SmartKeywordCount> order;
  // Indices are sorted rather than the keywords, so Index can report the keyword's original
  // position, which KeywordDate expects.
  for (Integer i = 0; i < SmartKeywordCount; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](Integer a, Integer b) {
    if (keywords[a].size() != keywords[b].size()) return keywords[a].size() > keywords[b].size();
    return AnsiCompareText(keywords[a], keywords[b]) > 0;
  });
  for (Integer i : order) {
    // An empty keyword would match the start of every text. A text shorter than the keyword simply
    // compares unequal.
    if (keywords[i].empty() || !AnsiSameText(keywords[i], std::string_view(Text).substr(0, keywords[i].size())))
      continue;
    Index = i;
    return true;
  }
  return false;
}

bool SmartTextToDate(const std::string& Text, TDateTime& Date) {
  Integer index = 0;
  if (!MatchSmartKeyword(Text, index)) return SmartTextHook != nullptr && SmartTextHook(Text, Date);
  // Cuts by the length of the matched keyword. For "eom-1" the remainder is "-1", so in January
  // the result is the 30th.
  const std::string remainder = Trim(std::string_view(Text).substr(LoadSmartKeywords()[index].size()));
  Date = KeywordDate(index) + OffsetDays(remainder);
  return true;
}

void PrepareDateText(std::string& Text, bool AUseLocale) {
  const auto kept = KeptSeparators(AUseLocale);
  const TkxFormatController* controller = GetFormatController();
  BlankOutLiterals(Text, controller->DateLayout, kept);
  BlankOutLiterals(Text, controller->TimeLayout, kept);
  Text = CollapseBlanks(Text);
}

bool TextToDateValue(const std::string& Text, TDateTime& Date) {
  try {
    std::string s = Trim(Text);
    // Empty text answers False before Date is touched.
    if (s.empty()) return false;
    if (!SmartTextToDate(s, Date)) {
      const bool programFormats = UsesProgramFormats();
      // Inverted because AUseLocale belongs to the Variant conversion, while StrToDateTime reads
      // by FormatSettings.
      PrepareDateText(s, !programFormats);
      Date = programFormats ? StrToDateTime(s) : VariantTextToDateTime(s);
    }
    // Applies to smart dates too, since a large offset can leave the range.
    return InDateRange(Date);
  } catch (const Exception&) {
    Date = NullDate;
    return false;
  }
}

bool TryEditTextToDateTime(const std::string& Text, bool AUseVariantConversion, TDateTime& Date) {
  Date = NullDate;
  try {
    std::string s = Text;
    PrepareDateText(s, AUseVariantConversion);
    // No range check follows, unlike in TextToDateValue: whatever the converter accepts is
    // answered with True.
    Date = AUseVariantConversion ? VariantTextToDateTime(s) : StrToDateTime(s);
    return true;
  } catch (const Exception&) {
    Date = NullDate;
    return false;
  }
}
