#include "app/records/import_dates.h"

#include <algorithm>

#include "app/records/import_cell_text.h"
#include "app/records/import_texts.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/strings/ansi_strings.h"

namespace {

constexpr Integer kFirstBuddhistYear = 2400;
constexpr Integer kMonthsDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The number of a part of a date of 1 .. MaxDigits digits; nothing for any other text.
std::optional<Integer> DatePart(std::string_view Part, std::size_t MaxDigits) {
  if (Part.empty() || Part.size() > MaxDigits || !std::all_of(Part.begin(), Part.end(), IsDecimalDigit))
    return std::nullopt;
  Integer value = 0;
  for (const char c : Part) value = value * 10 + (c - '0');
  return value;
}

// Whether Day of Month can be a date in some year (29 February counts).
bool CanBeDate(Integer Day, Integer Month) {
  return Month >= 1 && Month <= 12 && Day >= 1 && Day <= kMonthsDays[Month - 1];
}

bool IsGregorianYear(const TDateParts& Date) {
  return Date.FourDigitYear && Date.Year >= 1000 && Date.Year < kFirstBuddhistYear;
}

// Whether the two numbers could each be the month, and differ: day first and month first give two
// dates.
bool CannotTellDayFromMonth(const TDateParts& Date) {
  return Date.First <= 12 && Date.Second <= 12 && Date.First != Date.Second;
}

const TImportDates::TEvidence& EvidenceOf(const TImportDates& Dates, TDateOrder Order) {
  return Dates.Shown[std::size_t(Order)];
}

// Why a date whose order cannot be known in this file is named, or "" when it can be read.
std::string OrderFault(const TDateParts& Date, const TImportDates& Dates) {
  const std::optional<TDateOrder> shown = OrderShown(Date);
  const auto& day = EvidenceOf(Dates, TDateOrder::DayFirst);
  const auto& month = EvidenceOf(Dates, TDateOrder::MonthFirst);
  switch (Dates.Order) {
    case TImportDates::TOrder::DayFirst:
      if (shown == TDateOrder::MonthFirst) return OtherOrderText(false, day.Row, day.Col, day.Cell);
      return {};
    case TImportDates::TOrder::MonthFirst:
      if (shown == TDateOrder::DayFirst) return OtherOrderText(true, month.Row, month.Col, month.Cell);
      if (!shown && CannotTellDayFromMonth(Date)) return MonthFirstText(month.Row, month.Col, month.Cell);
      return {};
    case TImportDates::TOrder::Undecided:
      if (shown || CannotTellDayFromMonth(Date))
        return BothOrdersText(day.Row, day.Col, day.Cell, month.Row, month.Col, month.Cell);
      return {};
  }
  return {};
}

}  // namespace

std::optional<TDateParts> ReadDateParts(std::string_view Text) {
  const std::size_t first = Text.find('/');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = Text.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto a = DatePart(Text.substr(0, first), 2);
  const auto b = DatePart(Text.substr(first + 1, second - first - 1), 2);
  const std::string_view yearText = Text.substr(second + 1);
  if (yearText.size() != 2 && yearText.size() != 4) return std::nullopt;
  const auto year = DatePart(yearText, 4);
  if (!a || !b || !year) return std::nullopt;
  return TDateParts{*a, *b, *year, yearText.size() == 4};
}

std::optional<TDateOrder> OrderShown(const TDateParts& Date) {
  const bool dayFirst = CanBeDate(Date.First, Date.Second), monthFirst = CanBeDate(Date.Second, Date.First);
  if (dayFirst == monthFirst) return std::nullopt;
  return dayFirst ? TDateOrder::DayFirst : TDateOrder::MonthFirst;
}

TImportDates ReadImportDates(const TImportRows& Rows) {
  TImportDates dates;
  std::array<Integer, 2> shown{};
  Integer all = 0, gregorian = 0;
  std::string unwrapped, digits;
  for (Integer row = 1; row < Rows.RowCount(); ++row)
    for (const Integer col : kDateCols) {
      const std::string_view cell = Rows.Cell(col, row);
      if (cell.empty()) continue;
      const std::optional<TDateParts> parts = ReadDateParts(AsciiDigits(UnwrappedCell(cell, col, unwrapped), digits));
      if (!parts) continue;
      ++all;
      gregorian += IsGregorianYear(*parts);
      const std::optional<TDateOrder> order = OrderShown(*parts);
      if (!order) continue;
      if (shown[std::size_t(*order)]++ == 0)
        dates.Shown[std::size_t(*order)] = {row, col, std::string(TrimCellBlanks(Rows.Cell(col, row)))};
    }
  const Integer day = shown[std::size_t(TDateOrder::DayFirst)], month = shown[std::size_t(TDateOrder::MonthFirst)];
  dates.Order = day > month   ? TImportDates::TOrder::DayFirst
                : month > day ? TImportDates::TOrder::MonthFirst
                : day == 0    ? TImportDates::TOrder::DayFirst
                              : TImportDates::TOrder::Undecided;
  dates.TwoDigitGregorian = dates.Order == TImportDates::TOrder::MonthFirst || 2 * gregorian > all;
  return dates;
}

std::optional<TFileDate> ReadFileDate(std::string_view Text, const TImportDates& Dates, std::string& Reason) {
  const std::optional<TDateParts> parts = ReadDateParts(Text);
  if (!parts) {
    Reason = NotADateText();
    return std::nullopt;
  }
  if (std::string fault = OrderFault(*parts, Dates); !fault.empty()) {
    Reason = std::move(fault);
    return std::nullopt;
  }
  const bool monthFirst = Dates.Order == TImportDates::TOrder::MonthFirst;
  TFileDate date{monthFirst ? parts->Second : parts->First, monthFirst ? parts->First : parts->Second, parts->Year};
  if (!parts->FourDigitYear) {
    date.Year += Dates.TwoDigitGregorian ? (date.Year < 30 ? 2000 : 1900) + 543 : 2500;
  } else if (date.Year < 1000) {
    Reason = NotADateText();
    return std::nullopt;
  } else if (date.Year < kFirstBuddhistYear) {
    date.Year += 543;
  }
  if (date.Month < 1 || date.Month > 12 || date.Day < 1 ||
      date.Day > DaysInAMonth(static_cast<Word>(date.Year - 543), static_cast<Word>(date.Month))) {
    Reason = NotADateText();
    return std::nullopt;
  }
  return date;
}
