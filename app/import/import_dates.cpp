#include "app/import/import_dates.h"

#include <algorithm>

#include "app/import/import_cell_text.h"
#include "app/import/import_texts.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/strings/ansi_strings.h"
#include "suite/texts/buddhist_date.h"

namespace {

constexpr Integer kFirstBuddhistYear = 2400;
constexpr Integer kEraGap = 543;
// The century of Buddhist years a two-digit year was read in by the import's first design, and the
// only one the "yymmdd" fields hold: a two-digit year read outside it is named (write four digits).
constexpr Integer kStoredCenturyFirst = 2500, kStoredCenturyLast = 2599;
constexpr Integer kMonthsDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The date columns' places in a row's four dates (c19 .. c22).
constexpr std::size_t kBirth = 0, kStart = 1, kThird = 2, kEnd = 3;
constexpr std::size_t kDates = 4;
// A date key (DateKey) a year later; the youngest start age and the oldest age on the run's date,
// in whole years.
constexpr Integer kKeyYear = 10000;
constexpr Integer kStartAge = 15, kOldestAge = 80;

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

// Whether the two numbers could each be the month, and differ: the date reads differently in
// the two orders.
bool CannotTellOrder(const TDateParts& Date) {
  return Date.First <= 12 && Date.Second <= 12 && Date.First != Date.Second;
}

// The era a four-digit year shows.
TDateEra OwnEra(const TDateParts& Date) {
  return Date.Year < kFirstBuddhistYear ? TDateEra::Gregorian : TDateEra::Buddhist;
}

// The Buddhist year a two-digit year stands for in the Buddhist era: the one of the hundred years
// that end the year after the run's year (Today, a date key): 2471 .. 2570 in 2569, as a start may
// be typed a year ahead.
Integer TwoDigitBuddhistYear(Integer TwoDigits, Integer Today) {
  const Integer last = Today / 10000 + kEraGap + 1;
  return last - (last - TwoDigits) % 100;
}

// The Gregorian year a date's year stands for: a four-digit year (1000 or more: a row's parts hold
// no other, ReadRowParts) in its own era, a two-digit one in Era (Buddhist: TwoDigitBuddhistYear;
// Gregorian: 1930 .. 2029, the century spreadsheets give two-digit years).
Integer GregorianYear(const TDateParts& Date, TDateEra Era, Integer Today) {
  if (Date.FourDigitYear) return OwnEra(Date) == TDateEra::Gregorian ? Date.Year : Date.Year - kEraGap;
  if (Era == TDateEra::Buddhist) return TwoDigitBuddhistYear(Date.Year, Today) - kEraGap;
  return (Date.Year < 30 ? 2000 : 1900) + Date.Year;
}

// A Gregorian date as a number that orders as dates do: yyyymmdd.
Integer DateKey(Integer Year, Integer Month, Integer Day) { return (Year * 100 + Month) * 100 + Day; }

// The orders a date that cannot tell its own may be read in: one, or both (its row is then named).
struct TOrders {
  bool Day = true, Month = false;
  bool Both() const { return Day && Month; }
};

// One row's dates as written: each cell's parts (none for an empty cell or no date), and the first
// date of the row that shows each order.
struct TRowParts {
  std::array<std::optional<TDateParts>, kDates> Parts;
  std::array<bool, kDates> Written{};
  std::array<std::size_t, 2> Shown{kDates, kDates};   // by TDateOrder; kDates: none
  bool TwoDigitYear = false;

  bool ShowsOrder(TDateOrder Order) const { return Shown[std::size_t(Order)] != kDates; }
  bool CannotTellAny() const {
    return std::any_of(Parts.begin(), Parts.end(), [](const auto& p) { return p && CannotTellOrder(*p); });
  }
};

// A date's day and month read in Order unless it shows its own; nothing when no year has them.
struct TDayMonth {
  Integer Day = 0, Month = 0;
};
std::optional<TDayMonth> DayMonth(const TDateParts& Parts, TDateOrder Order) {
  const bool monthFirst = OrderShown(Parts).value_or(Order) == TDateOrder::MonthFirst;
  const TDayMonth date{monthFirst ? Parts.Second : Parts.First, monthFirst ? Parts.First : Parts.Second};
  if (!CanBeDate(date.Day, date.Month) || (Parts.FourDigitYear && Parts.Year < 1000)) return std::nullopt;
  return date;
}

// The row's dates as written; a cell that is a date in no year has no parts (it is named).
TRowParts ReadRowParts(const std::array<std::string, kDates>& Texts) {
  TRowParts row;
  for (std::size_t i = 0; i < kDates; ++i) {
    row.Written[i] = !Texts[i].empty();
    if (!row.Written[i]) continue;
    row.Parts[i] = ReadDateParts(Texts[i]);
    if (row.Parts[i] && !DayMonth(*row.Parts[i], TDateOrder::DayFirst)) row.Parts[i].reset();
    if (!row.Parts[i]) continue;
    if (const std::optional<TDateOrder> shown = OrderShown(*row.Parts[i]); shown && !row.ShowsOrder(*shown))
      row.Shown[std::size_t(*shown)] = i;
    row.TwoDigitYear = row.TwoDigitYear || !row.Parts[i]->FourDigitYear;
  }
  return row;
}

// The orders a date of era Era that cannot tell its own may be read in (the file's month-first
// Gregorian date is looked for only when MonthFirstInFile is asked).
template <class MonthFirstInFile>
TOrders OrdersOf(TDateEra Era, const TRowParts& Row, MonthFirstInFile&& monthFirstInFile) {
  const bool day = Row.ShowsOrder(TDateOrder::DayFirst), month = Row.ShowsOrder(TDateOrder::MonthFirst);
  if (Era == TDateEra::Buddhist) return {true, month};
  if (day || month) return {day, month};
  return {true, monthFirstInFile()};
}

// The row's dates as keys (0 where none), their two-digit years in Era and the dates that cannot
// tell their order read in Order; Start the run's date when c20 is empty.
struct TRowKeys {
  std::array<Integer, kDates> Key{};
  bool StartIsRunDate = false;
};
TRowKeys KeysIn(const TRowParts& Row, TDateEra Era, TDateOrder Order, Integer Today) {
  TRowKeys keys;
  for (std::size_t i = 0; i < kDates; ++i) {
    if (!Row.Parts[i]) continue;
    if (const std::optional<TDayMonth> date = DayMonth(*Row.Parts[i], Order))
      keys.Key[i] = DateKey(GregorianYear(*Row.Parts[i], Era, Today), date->Month, date->Day);
  }
  keys.StartIsRunDate = !Row.Written[kStart];
  if (keys.StartIsRunDate) keys.Key[kStart] = Today;
  return keys;
}

// Whether the row's dates (Keys, their two-digit years read in one era) are a life a payroll can
// hold: see the header.
bool Possible(const TRowKeys& Keys, Integer Today) {
  const Integer birth = Keys.Key[kBirth], start = Keys.Key[kStart], third = Keys.Key[kThird], end = Keys.Key[kEnd];
  if (start > Today + kKeyYear || third > Today + kKeyYear) return false;
  if (start != 0 && end != 0 && start > end) return false;
  if (birth == 0) return start == 0 || start + (kOldestAge + 1 - kStartAge) * kKeyYear > Today;
  if (birth > Today || birth + (kOldestAge + 1) * kKeyYear <= Today) return false;
  if (start != 0 && birth + kStartAge * kKeyYear > start) return false;
  return end == 0 || birth <= end;
}

// Whether the row's dates are possible in Era in one of the orders its dates that cannot tell
// their own may be read in (OrdersOf; the file's month-first Gregorian date is looked for only when
// nothing else settles it).
template <class MonthFirstInFile>
bool PossibleIn(const TRowParts& Row, TDateEra Era, Integer Today, MonthFirstInFile&& monthFirstInFile) {
  const auto possible = [&](TDateOrder Order) { return Possible(KeysIn(Row, Era, Order, Today), Today); };
  if (!Row.CannotTellAny()) return possible(TDateOrder::DayFirst);
  // The orders were the file to show the month first; the file is asked only when that order is
  // the one that fits.
  const TOrders orders = OrdersOf(Era, Row, [] { return true; });
  if (orders.Day && possible(TDateOrder::DayFirst)) return true;
  return orders.Month && possible(TDateOrder::MonthFirst) && OrdersOf(Era, Row, monthFirstInFile).Month;
}

// The row's dates that cannot be together, whatever read them: for each cell (the place in the
// row's four dates) the kinds of fault it is at, a bit each (TFault); Today the run's date as a key.
enum TFault : unsigned { kNoFault = 0, kBirthAfterToday = 1, kBeforeBirth = 2, kStartBeforeWorkingAge = 4, kBeforeStart = 8 };
using TFaults = std::array<unsigned, kDates>;
TFaults Faults(const TRowKeys& Keys, Integer Today) {
  TFaults fault{};
  const auto& key = Keys.Key;
  if (key[kStart] != 0 && key[kEnd] != 0 && key[kEnd] < key[kStart]) fault[kEnd] |= kBeforeStart;
  if (key[kBirth] == 0) return fault;
  if (key[kBirth] > Today) fault[kBirth] |= kBirthAfterToday;
  for (const std::size_t i : {kStart, kEnd})
    if (key[i] != 0 && key[i] < key[kBirth] && !(i == kStart && Keys.StartIsRunDate)) fault[i] |= kBeforeBirth;
  if (key[kStart] >= key[kBirth] && key[kStart] < key[kBirth] + kStartAge * kKeyYear)
    fault[Keys.StartIsRunDate ? kBirth : kStart] |= kStartBeforeWorkingAge;
  return fault;
}

// The fault of a cell a reason names, the first of the kinds Faults gives it (a date before the
// birth is named so even when it is before the start too).
TFault NamedFault(unsigned Kinds) {
  for (const TFault kind : {kBirthAfterToday, kBeforeBirth, kStartBeforeWorkingAge, kBeforeStart})
    if (Kinds & kind) return kind;
  return kNoFault;
}

// The reason of a fault; Birth and Start as the texts show them (StartIsRunDate: the run's date,
// Today, stands for an empty c20).
std::string FaultText(TFault Fault, std::string_view Birth, std::string_view Start, const TRowKeys& Keys,
                      Integer Today) {
  const TFileDate run = RunDate(Today);
  const std::string runDate = FullYearDateText(run.Day, run.Month, run.Year);
  switch (Fault) {
    case kBirthAfterToday: return std::string(BirthDateAfterTodayText());
    case kBeforeBirth: return BeforeBirthText(Birth);
    case kStartBeforeWorkingAge:
      return Keys.StartIsRunDate ? BornWithinWorkingAgeOfRunDateText(runDate) : StartBeforeWorkingAgeText(Birth);
    case kBeforeStart: return Keys.StartIsRunDate ? BeforeRunDateStartText(runDate) : BeforeStartText(Start);
    case kNoFault: break;
  }
  return {};
}

// A date whose day and month cannot be told apart as Order reads it, its year as Text (the cell)
// writes it: "03/04/85" day first, "04/03/85" month first for "3/4/85".
std::string OrderReading(const TDateParts& Date, std::string_view Text, TDateOrder Order) {
  const bool dayFirst = Order == TDateOrder::DayFirst;
  return TwoDigits(dayFirst ? Date.First : Date.Second) + "/" + TwoDigits(dayFirst ? Date.Second : Date.First) + "/" +
         std::string(Text.substr(Text.rfind('/') + 1));
}

// A date as the texts show it in Era, its year in that era.
std::string DateInEra(const TDateParts& Parts, const TDayMonth& Date, TDateEra Era, Integer Today) {
  const Integer year = GregorianYear(Parts, Era, Today);
  return FullYearDateText(Date.Day, Date.Month, Era == TDateEra::Buddhist ? year + kEraGap : year);
}

// One row being read: its texts and parts, the file's dates, and the reading it comes to.
class TRowReader {
 public:
  TRowReader(const std::array<std::string, kDates>& Texts, Integer Row, TFileDates& File)
      : texts_(Texts), row_(Row), file_(File), parts_(ReadRowParts(Texts)) {}

  std::array<TDateReading, kDates> Read() {
    // A cell that is no date names the row; the others' era and order wait until it is mended.
    bool noDate = false;
    for (std::size_t i = 0; i < kDates; ++i)
      if (parts_.Written[i] && !Parts(i)) {
        read_[i].Reason = NotADateText();
        noDate = true;
      }
    if (noDate || (parts_.TwoDigitYear && !ChooseEra())) return read_;
    for (std::size_t i = 0; i < kDates; ++i)
      if (parts_.Parts[i] && read_[i].Reason.empty()) ReadDate(i);
    // The run's date stored for an empty c20 is judged as a typed start is.
    keys_.StartIsRunDate = !parts_.Written[kStart];
    if (keys_.StartIsRunDate) keys_.Key[kStart] = file_.Today();
    NameImpossibleDates();
    return read_;
  }

 private:
  const std::optional<TDateParts>& Parts(std::size_t i) const { return parts_.Parts[i]; }
  // Date i (a date) read day first unless it shows its own order: the readings the texts show.
  TDayMonth DayMonth(std::size_t i) const { return *::DayMonth(*Parts(i), TDateOrder::DayFirst); }
  auto MonthFirstInFile() {
    return [this] { return file_.GregorianMonthFirst().Row != 0; };
  }
  // The era of a date: its own for a four-digit year, the row's for a two-digit one.
  TDateEra EraOf(std::size_t i) const { return Parts(i)->FourDigitYear ? OwnEra(*Parts(i)) : era_; }

  // Decides the era of the row's two-digit years, or names the row; false when it is named.
  bool ChooseEra() {
    const Integer today = file_.Today();
    const bool buddhist = PossibleIn(parts_, TDateEra::Buddhist, today, MonthFirstInFile());
    const bool gregorian = PossibleIn(parts_, TDateEra::Gregorian, today, MonthFirstInFile());
    const std::size_t first = FirstTwoDigitYear();
    if (buddhist != gregorian) {
      era_ = buddhist ? TDateEra::Buddhist : TDateEra::Gregorian;
      file_.NoteDecided(era_, row_, kDateCols[first], texts_[first]);
      return true;
    }
    if (buddhist) return NameBothEras(first);
    NameNeitherEra(first);
    return false;
  }
  std::size_t FirstTwoDigitYear() const {
    return std::find_if(parts_.Parts.begin(), parts_.Parts.end(), [](const auto& p) { return p && !p->FourDigitYear; }) -
           parts_.Parts.begin();
  }
  bool NameBothEras(std::size_t First) {
    const TDayMonth date = DayMonth(First);
    const Integer today = file_.Today();
    TBothEras eras{kDateCols[First], DateInEra(*Parts(First), date, TDateEra::Buddhist, today),
                   DateInEra(*Parts(First), date, TDateEra::Gregorian, today)};
    read_[First].Reason = BothErasText(eras.Buddhist, eras.Gregorian, Shown(file_.Decided(TDateEra::Buddhist)),
                                       Shown(file_.Decided(TDateEra::Gregorian)));
    read_[First].Eras = std::move(eras);
    return false;
  }
  // Named at the cell both eras' readings fault alike, else at its first two-digit year with both
  // readings.
  void NameNeitherEra(std::size_t First) {
    const Integer today = file_.Today();
    const TRowKeys buddhist = KeysIn(parts_, TDateEra::Buddhist, TDateOrder::DayFirst, today);
    const TFaults inBuddhist = Faults(buddhist, today);
    const TFaults inGregorian = Faults(KeysIn(parts_, TDateEra::Gregorian, TDateOrder::DayFirst, today), today);
    for (std::size_t i = 0; i < kDates; ++i)
      if (const TFault fault = NamedFault(inBuddhist[i] & inGregorian[i]); fault != kNoFault) {
        read_[i].Reason = FaultText(fault, texts_[kBirth], texts_[kStart], buddhist, today);
        return;
      }
    const TDayMonth date = DayMonth(First);
    read_[First].Reason = NeitherEraText(DateInEra(*Parts(First), date, TDateEra::Buddhist, today),
                                         DateInEra(*Parts(First), date, TDateEra::Gregorian, today));
  }

  // Reads date i in its era and its order, or names it.
  void ReadDate(std::size_t i) {
    const TDateParts& parts = *Parts(i);
    TDateOrder order = OrderShown(parts).value_or(TDateOrder::DayFirst);
    if (CannotTellOrder(parts)) {
      const TOrders orders = OrdersOf(EraOf(i), parts_, MonthFirstInFile());
      if (std::string why = WhyBothOrders(i, orders); !why.empty()) {
        read_[i].Reason = BothOrdersText(OrderReading(parts, texts_[i], TDateOrder::DayFirst),
                                         OrderReading(parts, texts_[i], TDateOrder::MonthFirst), why);
        return;
      }
      order = orders.Month ? TDateOrder::MonthFirst : TDateOrder::DayFirst;
    }
    const TDayMonth date = *::DayMonth(parts, order);
    const Integer year = GregorianYear(parts, EraOf(i), file_.Today());
    if (date.Day > DaysInAMonth(static_cast<Word>(year), static_cast<Word>(date.Month))) {
      read_[i].Reason = NotADateText();
      return;
    }
    const TFileDate read{date.Day, date.Month, year + kEraGap};
    if (!parts.FourDigitYear && EraOf(i) == TDateEra::Buddhist &&
        (read.Year < kStoredCenturyFirst || read.Year > kStoredCenturyLast)) {
      read_[i].Reason = TwoDigitYearOutsideCenturyText(FullYearDateText(read.Day, read.Month, read.Year));
      return;
    }
    read_[i].Date = read;
    keys_.Key[i] = DateKey(year, date.Month, date.Day);
  }
  // Why date i, which cannot tell its order, is named with both readings (Orders: the orders its
  // row allows), or "" when it is read in one: its row shows both orders, or its row shows the
  // month first where a Buddhist date is read day first, or a Gregorian date of the file shows the
  // month first beside a row that shows none; or (a mistyped date) its Gregorian year beside a row
  // that shows the month first alone, where other rows of the file show the day first and none
  // other shows the month first.
  std::string WhyBothOrders(std::size_t i, const TOrders& Orders) {
    const std::size_t day = parts_.Shown[std::size_t(TDateOrder::DayFirst)];
    const std::size_t month = parts_.Shown[std::size_t(TDateOrder::MonthFirst)];
    if (!Orders.Both()) {
      if (EraOf(i) == TDateEra::Buddhist || !Orders.Month) return {};
      const TDateEvidence& dayFirst = file_.MistypedMonthFirst(row_);
      if (dayFirst.Row == 0) return {};
      return RowMistypedMonthFirstText(kDateCols[month], texts_[month], Shown(dayFirst));
    }
    if (EraOf(i) == TDateEra::Buddhist || day == kDates) {
      if (month != kDates) return RowMonthFirstText(kDateCols[month], texts_[month]);
      return FileMonthFirstText(Shown(file_.GregorianMonthFirst()));
    }
    return RowBothOrdersText(kDateCols[day], texts_[day], kDateCols[month], texts_[month]);
  }

  // Names the row's dates that cannot be together as read, the dates the file gives (an empty c20
  // stands for the run's date in the choice of an era only): each reason at the cell at fault.
  void NameImpossibleDates() {
    const Integer today = file_.Today();
    const TFaults faults = Faults(keys_, today);
    if (std::all_of(faults.begin(), faults.end(), [](unsigned f) { return f == kNoFault; })) return;
    // The dates are written out only for a row named (most rows are not).
    const auto text = [&](std::size_t i) {
      return read_[i].Date ? FullYearDateText(read_[i].Date->Day, read_[i].Date->Month, read_[i].Date->Year) : "";
    };
    const std::string birth = text(kBirth), start = text(kStart);
    for (std::size_t i = 0; i < kDates; ++i)
      if (faults[i] != kNoFault) read_[i] = {std::nullopt, FaultText(NamedFault(faults[i]), birth, start, keys_, today), {}};
  }

  static TCellShown Shown(const TDateEvidence& Evidence) { return {Evidence.Row, Evidence.Col, Evidence.Cell}; }

  const std::array<std::string, kDates>& texts_;
  Integer row_;
  TFileDates& file_;
  TRowParts parts_;
  TDateEra era_ = TDateEra::Buddhist;
  TRowKeys keys_;
  std::array<TDateReading, kDates> read_;
};

Integer TodayKey() {
  const TTodayParts today = TodayParts();
  return DateKey(today.Year, today.Month, today.Day);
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

TFileDate RunDate(Integer Today) { return {Today % 100, Today / 100 % 100, Today / 10000 + kEraGap}; }

TFileDates::TFileDates(const TImportRows& Rows) : rows_(Rows), today_(TodayKey()) {}

void TFileDates::NoteDecided(TDateEra Era, Integer Row, Integer Col, std::string_view Cell) {
  TDateEvidence& decided = decided_[std::size_t(Era)];
  if (decided.Row == 0) decided = {Row, Col, std::string(Cell)};
}

const TDateEvidence& TFileDates::GregorianMonthFirst() {
  if (gregorianMonthFirst_) return *gregorianMonthFirst_;
  gregorianMonthFirst_.emplace();
  std::array<std::string, kDates> texts;
  for (Integer row = 1; row < rows_.RowCount(); ++row) {
    ReadTexts(row, texts);
    // Its dates as the row reads them: a cell that is a date in no year shows no order.
    const TRowParts parts = ReadRowParts(texts);
    if (!parts.ShowsOrder(TDateOrder::MonthFirst)) continue;
    // A row that shows the month first reads its dates without the file's month-first date.  A
    // two-digit year counts unless its row makes it Buddhist (one whose era the row leaves open may
    // be Gregorian).
    const auto none = [] { return false; };
    const std::size_t month = parts.Shown[std::size_t(TDateOrder::MonthFirst)];
    const bool isGregorian =
        parts.Parts[month]->FourDigitYear
            ? OwnEra(*parts.Parts[month]) == TDateEra::Gregorian
            : PossibleIn(parts, TDateEra::Gregorian, today_, none) || !PossibleIn(parts, TDateEra::Buddhist, today_, none);
    if (isGregorian) {
      *gregorianMonthFirst_ = {row, kDateCols[month], texts[month]};
      break;
    }
  }
  return *gregorianMonthFirst_;
}

const TDateEvidence& TFileDates::MistypedMonthFirst(Integer Row) {
  if (!ordersShown_) {
    ordersShown_.emplace();
    std::array<std::string, kDates> texts;
    for (Integer row = 1; row < rows_.RowCount(); ++row) {
      ReadTexts(row, texts);
      const TRowParts parts = ReadRowParts(texts);
      if (const std::size_t day = parts.Shown[std::size_t(TDateOrder::DayFirst)];
          day != kDates && ordersShown_->DayFirst.Row == 0)
        ordersShown_->DayFirst = {row, kDateCols[day], texts[day]};
      if (parts.ShowsOrder(TDateOrder::MonthFirst)) ordersShown_->MonthFirstRows.push_back(row);
      if (ordersShown_->DayFirst.Row != 0 && ordersShown_->MonthFirstRows.size() > 1) break;
    }
  }
  static const TDateEvidence kNone;
  const std::vector<Integer>& month = ordersShown_->MonthFirstRows;
  const bool otherMonthFirst = std::any_of(month.begin(), month.end(), [Row](Integer r) { return r != Row; });
  return otherMonthFirst ? kNone : ordersShown_->DayFirst;
}

void TFileDates::FindDecided(const std::vector<Integer>& Rows) {
  std::array<std::string, kDates> texts;
  for (const Integer row : Rows) {
    if (decided_[0].Row != 0 && decided_[1].Row != 0) return;
    ReadTexts(row, texts);
    ReadRowDates(texts, row, *this);
  }
}

void TFileDates::ReadTexts(Integer Row, std::array<std::string, 4>& Texts) {
  for (std::size_t i = 0; i < kDates; ++i) {
    const Integer col = kDateCols[i];
    Texts[i].assign(AsciiDigits(UnwrappedCell(rows_.Cell(col, Row), col, unwrapped_), digits_));
  }
}

std::array<TDateReading, 4> ReadRowDates(const std::array<std::string, 4>& Texts, Integer Row, TFileDates& File) {
  return TRowReader(Texts, Row, File).Read();
}
