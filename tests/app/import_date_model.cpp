// The dates of an import file's rows as the import's rules read them (import_date_model.h).
#include "import_date_model.h"

#include <algorithm>
#include <string_view>

#include "platform/core/strings/cp874.h"

int DaysIn(int Year, int Month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
  return Month == 2 && leap ? 29 : kDays[Month - 1];
}

ModelDate AddYears(ModelDate Date, int Years) {
  Date.year += Years;
  return Date;
}

ModelDate AddDays(ModelDate Date, int Days) {
  for (; Days > 0; --Days)
    if (++Date.day > DaysIn(Date.year, Date.month)) {
      Date.day = 1;
      if (++Date.month > 12) Date = {Date.year + 1, 1, 1};
    }
  for (; Days < 0; ++Days)
    if (--Date.day < 1) {
      if (--Date.month < 1) Date = {Date.year - 1, 12, 31};
      Date.day = DaysIn(Date.year, Date.month);
    }
  return Date;
}

int WholeYears(ModelDate From, ModelDate To) {
  int years = To.year - From.year;
  if (std::pair(To.month, To.day) < std::pair(From.month, From.day)) --years;
  return years;
}

namespace {

enum class Era { Buddhist, Gregorian };
enum class Order { DayFirst, MonthFirst };
// A fact of the file the rules ask about, where their wording may leave it open.
enum class Fact { No, Yes, Open };
// How a date cell of a row is read: in the order it shows (or either, its day and month equal), in
// the order the rules give an undecidable one, or the row named for it (Open: the rules' wording
// leaves naming it open).
enum class Reading { Shown, DayFirst, MonthFirst, Named, Open };

using Dates = std::array<std::optional<ModelDate>, 4>;
using Row = std::array<WrittenDate, 4>;

std::optional<Order> OrderShown(const WrittenDate& W) {
  if (W.first > 12 && W.second <= 12) return Order::DayFirst;
  if (W.second > 12 && W.first <= 12) return Order::MonthFirst;
  return std::nullopt;
}

bool Undecidable(const WrittenDate& W) { return W.present && W.first <= 12 && W.second <= 12 && W.first != W.second; }

// The Gregorian year the cell's year reads as in Era (a four-digit year in its own).
int YearIn(const WrittenDate& W, Era In, int RunYear) {
  if (!W.twoDigits) return W.year >= 2400 ? W.year - 543 : W.year;
  if (In == Era::Gregorian) return W.year >= 30 ? 1900 + W.year : 2000 + W.year;
  const int top = RunYear + 543 + 1;
  return top - (top % 100 - W.year + 100) % 100 - 543;
}

bool IsBuddhist(const WrittenDate& W, Era In) { return W.twoDigits ? In == Era::Buddhist : W.year >= 2400; }

ModelDate Read(const WrittenDate& W, Era In, Order By, int RunYear) {
  const bool dayFirst = By == Order::DayFirst;
  return {YearIn(W, In, RunYear), dayFirst ? W.second : W.first, dayFirst ? W.first : W.second};
}

// Whether the dates are a life a payroll can hold on the run's date.
bool IsLife(const Dates& D, ModelDate Run) {
  const ModelDate start = D[1].value_or(Run), ahead = AddYears(Run, 1);
  if (D[0]) {
    if (*D[0] > Run || WholeYears(*D[0], start) < 15 || WholeYears(*D[0], Run) > 80) return false;
    if (D[3] && *D[3] < *D[0]) return false;
  } else if (D[1] && WholeYears(*D[1], Run) > 65) {
    return false;
  }
  return !(D[3] && *D[3] < start) && !(start > ahead) && !(D[2] && *D[2] > ahead);
}

bool Shows(const Row& R, Order By) {
  for (const WrittenDate& w : R)
    if (w.present && OrderShown(w) == By) return true;
  return false;
}

bool HasTwoDigits(const Row& R) {
  for (const WrittenDate& w : R)
    if (w.present && w.twoDigits) return true;
  return false;
}

// What the file's rows show beside one row: whether another row shows an order, read with every
// date and with the Gregorian ones only, over every row and over the rows read as written; where
// these differ the rules' wording, or a row the import may read otherwise, leaves it open.
class FileOrders {
 public:
  FileOrders(const std::vector<Row>& Rows, const std::vector<bool>& AsWritten, ModelDate Run)
      : rows_(Rows), asWritten_(AsWritten), run_(Run) {
    for (std::size_t i = 0; i < Rows.size(); ++i) {
      counts_.push_back({});
      for (const WrittenDate& w : Rows[i])
        if (const auto shown = w.present ? OrderShown(w) : std::nullopt) {
          const std::size_t order = *shown == Order::DayFirst ? 0 : 1;
          counts_.back()[order]++;
          if (w.twoDigits || w.year < 2400) counts_.back()[order + 2]++;
        }
      for (std::size_t k = 0; k < 4; ++k) {
        all_[k] += counts_.back()[k];
        if (AsWritten[i]) written_[k] += counts_.back()[k];
      }
    }
    gregorianMonthFirst_ = FindGregorianMonthFirst();
  }
  Fact OtherRowShows(std::size_t Index, Order By) const {
    const std::size_t any = By == Order::DayFirst ? 0 : 1;
    const Counts& own = counts_[Index];
    const auto others = [&](const Counts& total, std::size_t k) {
      return total[k] - (asWritten_[Index] || &total == &all_ ? own[k] : 0) > 0;
    };
    const bool answers[] = {others(all_, any), others(all_, any + 2), others(written_, any), others(written_, any + 2)};
    if (std::all_of(std::begin(answers), std::end(answers), [](bool b) { return b; })) return Fact::Yes;
    return std::none_of(std::begin(answers), std::end(answers), [](bool b) { return b; }) ? Fact::No : Fact::Open;
  }
  Fact GregorianMonthFirst() const { return gregorianMonthFirst_; }

 private:
  using Counts = std::array<int, 4>;   // day first, month first; the same of Gregorian dates
  // A Gregorian date of the file that shows the month first: a four-digit one, or a two-digit one
  // whose row the Gregorian era alone fits (a row both eras fit or neither leaves it open whether
  // "its row makes it Buddhist").
  Fact FindGregorianMonthFirst() const {
    bool certain = false, open = false;
    for (std::size_t i = 0; i < rows_.size(); ++i)
      for (const WrittenDate& w : rows_[i]) {
        if (!w.present || OrderShown(w) != Order::MonthFirst) continue;
        const Fact gregorian = !w.twoDigits ? (w.year < 2400 ? Fact::Yes : Fact::No) : GregorianRow(rows_[i]);
        certain = certain || (gregorian == Fact::Yes && asWritten_[i]);
        open = open || gregorian == Fact::Open || (gregorian == Fact::Yes && !asWritten_[i]);
      }
    return certain ? Fact::Yes : open ? Fact::Open : Fact::No;
  }
  // Whether a row that shows the month first is Gregorian: the Gregorian era alone fits it, its
  // undecidable dates read month first.
  Fact GregorianRow(const Row& R) const {
    const auto fits = [&](Era In) {
      Dates d;
      for (std::size_t k = 0; k < 4; ++k)
        if (R[k].present) d[k] = Read(R[k], In, OrderShown(R[k]).value_or(Order::MonthFirst), run_.year);
      return IsLife(d, run_);
    };
    const bool buddhist = fits(Era::Buddhist), gregorian = fits(Era::Gregorian);
    return buddhist == gregorian ? Fact::Open : gregorian ? Fact::Yes : Fact::No;
  }

  const std::vector<Row>& rows_;
  const std::vector<bool>& asWritten_;
  ModelDate run_;
  std::vector<Counts> counts_;
  Counts all_{}, written_{};
  Fact gregorianMonthFirst_ = Fact::No;
};

Fact Both(Fact A, Fact B) {
  if (A == Fact::No || B == Fact::No) return Fact::No;
  return A == Fact::Yes && B == Fact::Yes ? Fact::Yes : Fact::Open;
}
Fact Not(Fact A) { return A == Fact::Open ? A : (A == Fact::Yes ? Fact::No : Fact::Yes); }

Reading FromFact(Fact Named, Reading Otherwise) {
  return Named == Fact::Yes ? Reading::Named : Named == Fact::No ? Otherwise : Reading::Open;
}

// One row's outcome, the file's orders beside it.
class RowModel {
 public:
  RowModel(const Row& R, std::size_t Index, const FileOrders& File, ModelDate Run)
      : row_(R), index_(Index), file_(File), run_(Run) {}

  DateOutcome Outcome() {
    Era era = Era::Buddhist;   // for a row without two-digit years, each year shows its own
    if (HasTwoDigits(row_) && !ChooseEra(era)) return outcome_;
    std::array<Reading, 4> readings{};
    for (std::size_t k = 0; k < 4; ++k) readings[k] = ReadingOf(row_[k], era);
    for (std::size_t k = 0; k < 4; ++k)
      if (row_[k].present && (readings[k] == Reading::Named || readings[k] == Reading::Open))
        Add(readings[k] == Reading::Named, int(k), "วันก่อนเดือน"_cp874);
    // A date the rules leave open is read in either order: a check both readings fail names the
    // row, one that one reading fails may.
    const Dates dayFirst = ReadAll(era, readings, Order::DayFirst), monthFirst = ReadAll(era, readings, Order::MonthFirst);
    const std::vector<ModelReason> byDay = Check(dayFirst), byMonth = Check(monthFirst);
    for (const ModelReason& reason : byDay) {
      const bool both = std::any_of(byMonth.begin(), byMonth.end(), [&](const ModelReason& r) {
        return r.col == reason.col && r.fragments == reason.fragments;
      });
      Add(both, reason.col - 19, reason.fragments[0]);
    }
    for (const ModelReason& reason : byMonth) Add(false, reason.col - 19, reason.fragments[0]);
    outcome_.stored = dayFirst;
    if (monthFirst != dayFirst) outcome_.alternatives.push_back(monthFirst);
    return outcome_;
  }

 private:
  void Add(bool Must, int Date, std::string_view Fragment) {
    outcome_.mustName = outcome_.mustName || Must;
    ModelReason reason{19 + Date, {}, {}};
    if (!Fragment.empty()) reason.fragments.emplace_back(Fragment);
    outcome_.reasons.push_back(reason);
  }
  void AddEveryDate(bool Must) {
    for (std::size_t k = 0; k < 4; ++k)
      if (row_[k].present) Add(Must, int(k), "");
  }

  // The row's dates read in Era, each as Readings say; one the rules leave open (or name) read Open.
  Dates ReadAll(Era In, const std::array<Reading, 4>& Readings, Order Open) const {
    Dates read;
    for (std::size_t k = 0; k < 4; ++k) {
      const WrittenDate& w = row_[k];
      if (!w.present) continue;
      const Reading r = Readings[k];
      read[k] = r == Reading::MonthFirst ? Read(w, In, Order::MonthFirst, run_.year)
                : r == Reading::DayFirst  ? Read(w, In, Order::DayFirst, run_.year)
                : r == Reading::Shown     ? Read(w, In, OrderShown(w).value_or(Order::DayFirst), run_.year)
                                          : Read(w, In, Open, run_.year);
    }
    return read;
  }

  // How an undecidable date of the row is read in Era (Shown for any other).
  Reading ReadingOf(const WrittenDate& W, Era In) const {
    if (!Undecidable(W)) return Reading::Shown;
    const bool monthFirst = Shows(row_, Order::MonthFirst), dayFirst = Shows(row_, Order::DayFirst);
    if (IsBuddhist(W, In)) return monthFirst ? Reading::Named : Reading::DayFirst;
    if (monthFirst && dayFirst) return Reading::Named;
    if (monthFirst)
      return FromFact(Both(file_.OtherRowShows(index_, Order::DayFirst),
                           Not(file_.OtherRowShows(index_, Order::MonthFirst))),
                      Reading::MonthFirst);
    if (dayFirst) return Reading::DayFirst;
    return FromFact(file_.GregorianMonthFirst(), Reading::DayFirst);
  }

  // Whether the row's dates are a life in Era, its undecidable dates read By where the rules do
  // not fix their order.
  bool Fits(Era In, Order By) const {
    Dates d;
    for (std::size_t k = 0; k < 4; ++k) {
      const WrittenDate& w = row_[k];
      if (!w.present) continue;
      const Reading reading = ReadingOf(w, In);
      const Order order = reading == Reading::Shown     ? OrderShown(w).value_or(Order::DayFirst)
                          : reading == Reading::DayFirst ? Order::DayFirst
                          : reading == Reading::MonthFirst ? Order::MonthFirst
                                                           : By;
      d[k] = Read(w, In, order, run_.year);
    }
    return IsLife(d, run_);
  }

  // The era of the row's two-digit years; false when the row is named for it (or may be).
  bool ChooseEra(Era& Chosen) {
    const bool buddhist = Fits(Era::Buddhist, Order::DayFirst), gregorian = Fits(Era::Gregorian, Order::DayFirst);
    if (buddhist != Fits(Era::Buddhist, Order::MonthFirst) || gregorian != Fits(Era::Gregorian, Order::MonthFirst)) {
      AddEveryDate(false);
      outcome_.stored = Meant();
      for (const Era in : {Era::Buddhist, Era::Gregorian}) {
        std::array<Reading, 4> readings{};
        for (std::size_t k = 0; k < 4; ++k) readings[k] = ReadingOf(row_[k], in);
        for (const Order open : {Order::DayFirst, Order::MonthFirst}) outcome_.alternatives.push_back(ReadAll(in, readings, open));
      }
      return false;
    }
    if (buddhist == gregorian) {
      if (buddhist) {
        for (std::size_t k = 0; k < 4; ++k)
          if (row_[k].present && row_[k].twoDigits) {
            Add(true, int(k), "สี่หลัก"_cp874);
            break;
          }
      } else {
        AddEveryDate(true);
      }
      return false;
    }
    Chosen = buddhist ? Era::Buddhist : Era::Gregorian;
    if (buddhist)
      for (std::size_t k = 0; k < 4; ++k)
        if (row_[k].present && row_[k].twoDigits && YearIn(row_[k], Era::Buddhist, run_.year) + 543 < 2500)
          Add(true, int(k), "สี่หลัก"_cp874);
    return true;
  }

  Dates Meant() const {
    Dates d;
    for (std::size_t k = 0; k < 4; ++k)
      if (row_[k].present) d[k] = row_[k].meant;
    return d;
  }

  // The checks every row's dates are held to, whatever read them: the reasons they name.
  std::vector<ModelReason> Check(const Dates& D) const {
    std::vector<ModelReason> reasons;
    const auto Add = [&](bool, int Date, std::string_view Fragment) {
      reasons.push_back({19 + Date, {std::string(Fragment)}, {}});
    };
    for (std::size_t k = 0; k < 4; ++k) {
      if (!D[k]) continue;
      const ModelDate& d = *D[k];
      if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) Add(true, int(k), "ไม่ใช่วันที่"_cp874);
      else if (k >= 1 && (d.year + 543 < 2500 || d.year + 543 > 2599)) Add(true, int(k), "2599"_cp874);
    }
    const ModelDate start = D[1].value_or(run_);
    if (D[0]) {
      if (*D[0] > run_) Add(true, 0, "หลังวันนี้"_cp874);
      if (D[1] && *D[1] < *D[0]) Add(true, 1, "ก่อนวันเกิด"_cp874);
      if (D[3] && *D[3] < *D[0]) Add(true, 3, "ก่อนวันเกิด"_cp874);
      if (start >= *D[0] && WholeYears(*D[0], start) < 15) Add(true, D[1] ? 1 : 0, "ไม่ถึง 15 ปี"_cp874);
    }
    if (D[3] && *D[3] < start) Add(true, 3, "ก่อนวันเริ่มงาน"_cp874);
    return reasons;
  }

  const Row& row_;
  std::size_t index_;
  const FileOrders& file_;
  ModelDate run_;
  DateOutcome outcome_;
};

}  // namespace

std::vector<DateOutcome> ModelFileDates(const std::vector<std::array<WrittenDate, 4>>& Rows,
                                        const std::vector<bool>& AsWritten, ModelDate Run) {
  const FileOrders orders(Rows, AsWritten, Run);
  std::vector<DateOutcome> outcomes;
  for (std::size_t i = 0; i < Rows.size(); ++i) outcomes.push_back(RowModel(Rows[i], i, orders, Run).Outcome());
  return outcomes;
}
