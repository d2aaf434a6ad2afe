#include "app/records/import_dates.h"

#include <algorithm>

#include "app/records/import_cell_text.h"
#include "app/records/import_texts.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/strings/ansi_strings.h"
#include "suite/texts/buddhist_date.h"

namespace {

constexpr Integer kFirstBuddhistYear = 2400;
constexpr Integer kEraGap = 543;
constexpr Integer kMonthsDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The date columns' places in a row's four dates (c19 .. c22).
constexpr std::size_t kBirth = 0, kStart = 1, kThird = 2, kEnd = 3;
// A date key (DateKey) a year later; the youngest start age, in years.
constexpr Integer kKeyYear = 10000;
constexpr Integer kStartAge = 15;
// How many rows of dates that show the month first, and none the day first, make a file
// month-first.
constexpr Integer kMonthFirstRows = 3;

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

// The Gregorian year a date's year stands for: a four-digit year in its own era (0 below 1000:
// none), a two-digit one in Era.
Integer GregorianYear(const TDateParts& Date, TDateEra Era) {
  if (Date.FourDigitYear)
    return Date.Year < 1000 ? 0 : Date.Year < kFirstBuddhistYear ? Date.Year : Date.Year - kEraGap;
  if (Era == TDateEra::Buddhist) return 2500 + Date.Year - kEraGap;
  return (Date.Year < 30 ? 2000 : 1900) + Date.Year;
}

// A Gregorian date as a number that orders as dates do: yyyymmdd.
Integer DateKey(Integer Year, Integer Month, Integer Day) { return (Year * 100 + Month) * 100 + Day; }

Integer TodayKey() {
  const TTodayParts today = TodayParts();
  return DateKey(today.Year, today.Month, today.Day);
}

// A date cell of a row that reads as a date in some year: its parts, day and month.
struct TCellDate {
  TDateParts Parts;
  Integer Day = 0, Month = 0;
};
using TRowParts = std::array<std::optional<TCellDate>, 4>;

bool HasTwoDigitYear(const std::optional<TCellDate>& Date) { return Date && !Date->Parts.FourDigitYear; }

// The date read in Order, unless it shows the other order itself; nothing when no year has it.
std::optional<TCellDate> InOrder(const TDateParts& Parts, TDateOrder Order) {
  const bool monthFirst = OrderShown(Parts).value_or(Order) == TDateOrder::MonthFirst;
  TCellDate date{Parts, monthFirst ? Parts.Second : Parts.First, monthFirst ? Parts.First : Parts.Second};
  if (!CanBeDate(date.Day, date.Month) || (Parts.FourDigitYear && Parts.Year < 1000)) return std::nullopt;
  return date;
}

// The row's dates (parts of c19 .. c22) read in Order.
TRowParts InOrder(const std::array<std::optional<TDateParts>, 4>& Parts, TDateOrder Order) {
  TRowParts dates;
  for (std::size_t i = 0; i < Parts.size(); ++i)
    if (Parts[i]) dates[i] = InOrder(*Parts[i], Order);
  return dates;
}

Integer KeyIn(const TCellDate& Date, TDateEra Era) {
  return DateKey(GregorianYear(Date.Parts, Era), Date.Month, Date.Day);
}

// Whether the row's dates, their two-digit years read in Era, are possible together (Today: the
// run's date as a key).
bool PossibleTogether(const TRowParts& Dates, TDateEra Era, Integer Today) {
  std::array<Integer, 4> key{};
  for (std::size_t i = 0; i < Dates.size(); ++i) key[i] = Dates[i] ? KeyIn(*Dates[i], Era) : 0;
  const Integer birth = key[kBirth], start = key[kStart], third = key[kThird], end = key[kEnd];
  if (birth != 0 && birth > Today) return false;
  if ((start != 0 && start > Today + kKeyYear) || (third != 0 && third > Today + kKeyYear)) return false;
  if (birth != 0 && start != 0 && birth + kStartAge * kKeyYear > start) return false;
  if (start != 0 && end != 0 && start > end) return false;
  return birth == 0 || end == 0 || birth <= end;
}

// The eras the row's dates allow: both when it has no two-digit year.
struct TRowEras {
  bool TwoDigitYear = false;
  bool Buddhist = true, Gregorian = true;
  // The era only one of them allows.
  std::optional<TDateEra> Decided() const {
    if (!TwoDigitYear || Buddhist == Gregorian) return std::nullopt;
    return Buddhist ? TDateEra::Buddhist : TDateEra::Gregorian;
  }
};
TRowEras ErasOf(const TRowParts& Dates, Integer Today) {
  TRowEras eras;
  eras.TwoDigitYear = std::any_of(Dates.begin(), Dates.end(), HasTwoDigitYear);
  if (!eras.TwoDigitYear) return eras;
  eras.Buddhist = PossibleTogether(Dates, TDateEra::Buddhist, Today);
  eras.Gregorian = PossibleTogether(Dates, TDateEra::Gregorian, Today);
  return eras;
}

// Whether the two numbers could each be the month, and differ: the date reads differently in
// the two orders.
bool CannotTellDayFromMonth(const TDateParts& Date) {
  return Date.First <= 12 && Date.Second <= 12 && Date.First != Date.Second;
}

// A date whose day and month cannot be told apart as Order reads it, its year as Text (the cell)
// writes it: "03/04/85" day first, "04/03/85" month first for "3/4/85".
std::string OrderReading(const TDateParts& Date, std::string_view Text, TDateOrder Order) {
  const bool dayFirst = Order == TDateOrder::DayFirst;
  return TwoDigits(dayFirst ? Date.First : Date.Second) + "/" + TwoDigits(dayFirst ? Date.Second : Date.First) + "/" +
         std::string(Text.substr(Text.rfind('/') + 1));
}

TCellShown Shown(const TImportDates::TEvidence& Evidence) { return {Evidence.Row, Evidence.Col, Evidence.Cell}; }

// A date of a row (Parts of the cell Text) read in the file's order, or nothing and the Reason it
// is named: no date; the month first in a file that writes the day first; a day and month that
// cannot be told apart in a file that writes both orders, unless another date of its row
// (RowDayFirst) shows the day first, as the row's own dates then read.
std::optional<TCellDate> InFileOrder(const std::optional<TDateParts>& Parts, std::string_view Text,
                                     const TImportDates& File, bool RowDayFirst, std::string& Reason) {
  const std::optional<TDateOrder> shown = Parts ? OrderShown(*Parts) : std::nullopt;
  if (shown == TDateOrder::MonthFirst && File.Order == TDateOrder::DayFirst && File.DayShown.Row != 0) {
    Reason = MonthFirstDateText(File.DayShown.Row, File.DayShown.Col, File.DayShown.Cell);
    return std::nullopt;
  }
  if (Parts && !shown && File.BothOrders && !RowDayFirst && CannotTellDayFromMonth(*Parts)) {
    Reason = BothOrdersText(OrderReading(*Parts, Text, TDateOrder::DayFirst),
                            OrderReading(*Parts, Text, TDateOrder::MonthFirst), Shown(File.DayShown),
                            Shown(File.MonthShown));
    return std::nullopt;
  }
  std::optional<TCellDate> date = Parts ? InOrder(*Parts, File.Order) : std::nullopt;
  if (!date) Reason = NotADateText();
  return date;
}

// A date as the texts show it in Era, its year in that era.
std::string DateInEra(const TCellDate& Date, TDateEra Era) {
  const Integer year = GregorianYear(Date.Parts, Era);
  return FullYearDateText(Date.Day, Date.Month, Era == TDateEra::Buddhist ? year + kEraGap : year);
}

// Names the row's dates that cannot be together, whatever read them (Key: each date read as a
// DateKey, 0 where none was; Today as a key): a birth after today, a start or end before the birth,
// a start less than 15 years after it, an end before the start.  (A row whose own two-digit
// years chose its era is possible in it; this judges the others: four-digit years, and two-digit
// ones read in the era the other rows decided.)
void NameImpossibleDates(std::array<TDateReading, 4>& Read, const std::array<Integer, 4>& Key, Integer Today) {
  // The dates are written out only for a row named (most rows are not).
  const auto text = [](const TFileDate& Date) { return FullYearDateText(Date.Day, Date.Month, Date.Year); };
  if (Key[kStart] != 0 && Key[kEnd] != 0 && Key[kEnd] < Key[kStart])
    Read[kEnd] = {std::nullopt, BeforeStartText(text(*Read[kStart].Date))};
  if (Key[kBirth] == 0) return;
  const TFileDate birth = *Read[kBirth].Date;   // a copy: the birth's own reading may be named
  if (Key[kBirth] > Today) Read[kBirth] = {std::nullopt, std::string(BirthDateAfterTodayText())};
  for (const std::size_t i : {kStart, kEnd})
    if (Key[i] != 0 && Key[i] < Key[kBirth]) Read[i] = {std::nullopt, BeforeBirthText(text(birth))};
  if (Key[kStart] >= Key[kBirth] && Key[kStart] < Key[kBirth] + kStartAge * kKeyYear)
    Read[kStart] = {std::nullopt, StartBeforeWorkingAgeText(text(birth))};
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

std::string TwoDigits(Integer N) { return std::string{char('0' + N / 10 % 10), char('0' + N % 10)}; }

std::string FullYearDateText(Integer Day, Integer Month, Integer Year) {
  return TwoDigits(Day) + "/" + TwoDigits(Month) + "/" + std::to_string(Year);
}

TImportDates ReadImportDates(const TImportRows& Rows) {
  TImportDates dates;
  const Integer today = TodayKey();
  Integer dayShown = 0, monthRows = 0;
  // The rows whose two-digit years decide their era, were the file's undecided dates read day or
  // month first: [order][era].
  std::array<std::array<Integer, 2>, 2> decided{};
  std::string unwrapped, digits;
  for (Integer row = 1; row < Rows.RowCount(); ++row) {
    std::array<std::optional<TDateParts>, 4> parts;
    bool monthShown = false, undecided = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Integer col = kDateCols[i];
      const std::string_view cell = Rows.Cell(col, row);
      if (cell.empty()) continue;
      parts[i] = ReadDateParts(AsciiDigits(UnwrappedCell(cell, col, unwrapped), digits));
      if (!parts[i]) continue;
      const std::optional<TDateOrder> order = OrderShown(*parts[i]);
      if (order == TDateOrder::DayFirst && dayShown++ == 0)
        dates.DayShown = {row, col, std::string(TrimCellBlanks(cell))};
      if (order == TDateOrder::MonthFirst && dates.MonthShown.Row == 0)
        dates.MonthShown = {row, col, std::string(TrimCellBlanks(cell))};
      monthShown = monthShown || order == TDateOrder::MonthFirst;
      undecided = undecided || (!order && CannotTellDayFromMonth(*parts[i]));
    }
    monthRows += monthShown;
    const std::optional<TDateEra> dayFirst = ErasOf(InOrder(parts, TDateOrder::DayFirst), today).Decided();
    const std::optional<TDateEra> monthFirst =
        undecided ? ErasOf(InOrder(parts, TDateOrder::MonthFirst), today).Decided() : dayFirst;
    if (dayFirst) ++decided[std::size_t(TDateOrder::DayFirst)][std::size_t(*dayFirst)];
    if (monthFirst) ++decided[std::size_t(TDateOrder::MonthFirst)][std::size_t(*monthFirst)];
  }
  dates.Order = dayShown == 0 && monthRows >= kMonthFirstRows ? TDateOrder::MonthFirst : TDateOrder::DayFirst;
  dates.BothOrders = dayShown != 0 && monthRows >= kMonthFirstRows;
  const auto& votes = decided[std::size_t(dates.Order)];
  const bool buddhist = votes[std::size_t(TDateEra::Buddhist)] != 0;
  const bool gregorian = votes[std::size_t(TDateEra::Gregorian)] != 0;
  dates.RowsDisagree = buddhist && gregorian;
  if (buddhist != gregorian) dates.OpenRowEra = buddhist ? TDateEra::Buddhist : TDateEra::Gregorian;
  return dates;
}

std::array<TDateReading, 4> ReadRowDates(const std::array<std::string, 4>& Texts, const TImportDates& File) {
  std::array<TDateReading, 4> read;
  std::array<std::optional<TDateParts>, 4> parts;
  for (std::size_t i = 0; i < Texts.size(); ++i)
    if (!Texts[i].empty()) parts[i] = ReadDateParts(Texts[i]);
  const bool rowDayFirst = std::any_of(parts.begin(), parts.end(), [](const std::optional<TDateParts>& date) {
    return date && OrderShown(*date) == TDateOrder::DayFirst;
  });
  TRowParts dates;
  for (std::size_t i = 0; i < Texts.size(); ++i)
    if (!Texts[i].empty()) dates[i] = InFileOrder(parts[i], Texts[i], File, rowDayFirst, read[i].Reason);
  if (std::none_of(dates.begin(), dates.end(), [](const auto& d) { return d.has_value(); })) return read;
  const Integer today = TodayKey();
  const TRowEras eras = ErasOf(dates, today);
  std::optional<TDateEra> era = eras.Decided();
  if (!era) era = eras.Buddhist && eras.Gregorian ? File.OpenRowEra : std::nullopt;
  if (eras.TwoDigitYear && !era) {
    // Named at its first two-digit year, with both readings.
    const auto first = std::find_if(dates.begin(), dates.end(), HasTwoDigitYear);
    const std::string buddhist = DateInEra(**first, TDateEra::Buddhist);
    const std::string gregorian = DateInEra(**first, TDateEra::Gregorian);
    read[std::size_t(first - dates.begin())].Reason =
        eras.Buddhist ? BothErasText(buddhist, gregorian, File.RowsDisagree) : NeitherEraText(buddhist, gregorian);
    return read;
  }
  std::array<Integer, 4> key{};
  for (std::size_t i = 0; i < dates.size(); ++i) {
    if (!dates[i]) continue;
    const TCellDate& date = *dates[i];
    const Integer year = GregorianYear(date.Parts, era.value_or(TDateEra::Buddhist));
    if (date.Day > DaysInAMonth(static_cast<Word>(year), static_cast<Word>(date.Month))) {
      read[i].Reason = NotADateText();
      continue;
    }
    read[i].Date = TFileDate{date.Day, date.Month, year + kEraGap};
    key[i] = DateKey(year, date.Month, date.Day);
  }
  NameImpossibleDates(read, key, today);
  return read;
}
