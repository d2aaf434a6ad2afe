// The dates of an import file (c19 the birth date, c20 the start date, c21, c22 the end date): the
// shapes a cell writes a date in, and one row's dates read in the order and era they show.  A date
// is stored only where it has one reading; otherwise its row is named with both.
//
// A date is d/m/yy or d/m/yyyy: two numbers of one or two digits and a year of two or four digits,
// parted by "/" (the cell unwrapped, import_cell_text.h, its Thai digits read as digits).
//
// Era.  A four-digit year shows its own era: below 2400 Gregorian (543 added), else Buddhist; below
// 1000 no year.  A two-digit year is Buddhist (the one of the hundred years that end the year after
// the run's: 2471 .. 2570 in 2569, as a start may be a year ahead) or Gregorian (1930 .. 2029, the
// century spreadsheets give it), and an era is a reading of the row's two-digit years only where
// the row's dates, read in it, are a life a payroll can hold (Possible): born not after the run's
// date, at least 15 (whole years) at the start and at most 80 on the run's date, whether or not the
// row has an end date (a row without a birth date: a start for which such a birth exists, no more
// than 65 years back); the start not after the end date nor more than a year ahead, c21 not more
// than a year ahead, the end not before the birth.  An empty c20 is the run's date, as it is
// stored.  A row's era is its own: where its dates leave both eras possible it is named with both
// readings, whatever the file's other rows show; where they leave neither, it is named at the cell
// both readings fault alike (an end date before the start), else with both readings.  A two-digit
// year read in the Buddhist era outside 2500 .. 2599 (2471 .. 2499: an employee of 70 to 80) is
// never stored: the import's first design read it a hundred years later, so the row is named
// showing the reading ("write the year in four digits").  A day the month lacks in one era (29
// February) does not rule that era out: it is named as no date once the era is chosen.  The bounds
// only choose between the two eras: a four-digit year is held to the checks below alone.
//
// Order.  A date that is a date in one order only shows that order ("13/6/17" the day first,
// "6/13/17" and "2/29/2020" the month first) and is read in it.  A date whose day and month are
// both 12 or less and differ cannot tell its order.  With a Buddhist year it is read day first, as
// Thai offices write it, but where another date of its row shows the month first the row is named
// with both readings.  With a Gregorian year it is read in the order another date of its row shows
// (named with both readings where the row shows both, and where it shows the month first while
// other rows of the file show the day first and none other the month first: a mistyped date);
// failing that, where a Gregorian date of the file shows the month first (an export from a machine
// set to another locale; a two-digit year counts unless its row makes it Buddhist), it is named
// with both readings; otherwise it is read day first.  A date whose day and month are equal has one
// reading.
//
// Whatever read them, a row whose birth date falls after the run's date, whose start or end date
// falls before the birth, whose start falls less than 15 years after it, or whose end date falls
// before its start, is named at the cell at fault.  The run's date stored for an empty c20 is
// judged as a typed start, in the choice of an era and after it alike: a birth less than 15 years
// before it is named at c19, an end date before it at c22.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/import/import_rows.h"

struct TDateParts {
  Integer First = 0, Second = 0, Year = 0;
  bool FourDigitYear = false;
};
// d/m/yy or d/m/yyyy (digits ASCII, blanks trimmed); nothing for any other text.
std::optional<TDateParts> ReadDateParts(std::string_view Text);

enum class TDateOrder { DayFirst, MonthFirst };
// The order a date shows; nothing for one that is a date in both orders or in neither.
std::optional<TDateOrder> OrderShown(const TDateParts& Date);

enum class TDateEra { Buddhist, Gregorian };

// A cell a reason cites: its row and column (counted from 0) and its text; Row 0 for none.
struct TDateEvidence {
  Integer Row = 0, Col = 0;
  std::string Cell;
};

// What the file's rows say beyond the row being read, and the run's date every row is judged by.
// The first Gregorian date that shows the month first is looked for in the whole file once, when
// a row first needs it (a Gregorian date of an order-less row that cannot tell its own); the rows
// whose dates decide an era are noted as the rows are read (NoteDecided), for the texts alone.
class TFileDates {
 public:
  explicit TFileDates(const TImportRows& Rows);
  // The run's date, Gregorian, as yyyymmdd.
  Integer Today() const { return today_; }
  const TDateEvidence& GregorianMonthFirst();
  // For a row that shows the month first and not the day first (Row, counted from 0): the first
  // date of another row that shows the day first, where no row but Row shows the month first (Row's
  // month-first date may be mistyped); Row 0 otherwise.  The file's rows are read for it once, when a row first asks.
  const TDateEvidence& MistypedMonthFirst(Integer Row);
  // The first row read whose two-digit years only Era makes possible (Row 0: none yet).
  const TDateEvidence& Decided(TDateEra Era) const { return decided_[std::size_t(Era)]; }
  void NoteDecided(TDateEra Era, Integer Row, Integer Col, std::string_view Cell);
  // Reads the dates of Rows (rows the import did not read: codes on file) until each era has a
  // row that decides it; for the texts of rows named for both eras, when the rows read left an era
  // without one.
  void FindDecided(const std::vector<Integer>& Rows);

 private:
  // The row's c19 .. c22 unwrapped, their digits ASCII.
  void ReadTexts(Integer Row, std::array<std::string, 4>& Texts);

  const TImportRows& rows_;
  std::string unwrapped_, digits_;   // room ReadTexts reuses
  Integer today_ = 0;
  std::optional<TDateEvidence> gregorianMonthFirst_;
  // The orders the file's rows show: the first date that shows the day first, and the first two
  // rows that show the month first.
  struct TOrdersShown {
    TDateEvidence DayFirst;
    std::vector<Integer> MonthFirstRows;
  };
  std::optional<TOrdersShown> ordersShown_;
  std::array<TDateEvidence, 2> decided_;
};

// A date of the file: day, month and Buddhist-era year.
struct TFileDate {
  Integer Day = 0, Month = 0, Year = 0;
};
// A number below 100 as two digits ("05"; the stored dates' parts).
std::string TwoDigits(Integer N);
// "dd/mm/yyyy" (c19's stored form, and a date as the import's texts show it).
std::string FullYearDateText(Integer Day, Integer Month, Integer Year);
// The run's date (TFileDates::Today) as a date of the file.
TFileDate RunDate(Integer Today);

// A two-digit year both eras fit: its column and the date read in each.  The reason's text names
// the rows that decide each era, which only the whole file's reading knows (BothErasText).
struct TBothEras {
  Integer Col = 0;
  std::string Buddhist, Gregorian;
};
// One date cell of a row as read: its date, or the reason it is named (both empty for an empty
// cell); Eras for a reason of both eras.
struct TDateReading {
  std::optional<TFileDate> Date;
  std::string Reason;
  std::optional<TBothEras> Eras;
};
// The row's dates (c19 .. c22: Texts unwrapped, digits ASCII) read in the orders and era they show,
// and checked against each other; Row (counted from 0) for the rows File notes.
std::array<TDateReading, 4> ReadRowDates(const std::array<std::string, 4>& Texts, Integer Row, TFileDates& File);
