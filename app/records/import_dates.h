// The dates of an import file (c19 the birth date, c20 the start date, c21, c22 the end date): the
// shapes a cell writes a date in, the order the file writes its dates in and the era of their
// two-digit years, decided from every date of every data row, and one row's dates read by them.
//
// A date is d/m/yy or d/m/yyyy: two numbers of one or two digits and a year of two or four digits,
// parted by "/" (the cell unwrapped, import_cell_text.h, its Thai digits read as digits).
//
// Order.  A date that is a date in one order only shows that order: "13/6/17" the day first,
// "6/13/17" and "2/29/2020" the month first; it is always read in it.  The file writes the month
// first only when its dates that show an order all show the month first and stand in three rows
// or more (one mistyped date does not turn a file): its dates that cannot tell (both numbers 12 or
// less) are then read month first.  Otherwise they are read day first, as the demonstration file
// and a Thai office write them, and a date that shows the month first is named with the first
// date that shows the day first, or read so where none does.  Where dates show the month first in
// three rows or more and another shows the day first, the file writes both orders: a date that
// cannot tell is named with both readings, unless another date of its row shows the day first.
//
// Era.  A four-digit year shows its own era: below 2400 Gregorian (543 added), else Buddhist;
// below 1000 no year.  A two-digit year is Buddhist (25yy) or Gregorian (1930 .. 2029, the century
// spreadsheets give it).  Its era is the row's own where only one era makes the row's dates
// possible together: the birth date not after today and at least 15 years before the start date,
// the start date not after the end date nor more than a year ahead, c21 not more than a year ahead
// (only the end date may lie further), the end date not before the birth date.  Where the row
// leaves both eras possible it takes the era that the other rows' two-digit years decide by
// themselves, when they all agree (a four-digit year shows its own era and does not vote).  Where
// no row decides, where the deciding rows disagree, or where neither era is possible, the row is
// named with both readings: nothing but the file's own dates chooses an era.  Whatever read them
// (four-digit years too), a row whose start or end date falls before its birth date, whose start
// falls less than 15 years after it, whose end date falls before its start, or whose birth date
// falls after today, is named.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/records/import_rows.h"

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

// What the file's dates say about each of its rows' dates.
struct TImportDates {
  TDateOrder Order = TDateOrder::DayFirst;
  // The first date that showed the day first: its row, column and cell as the file writes it; Row
  // 0 when none did (a date that shows the month first is then read so).
  struct TEvidence {
    Integer Row = 0, Col = 0;
    std::string Cell;
  };
  TEvidence DayShown;
  // The first date that showed the month first (Row 0 when none did), and whether the file writes
  // both orders: the month first in three rows or more, and the day first in another.
  TEvidence MonthShown;
  bool BothOrders = false;
  // The era of the two-digit years of a row that leaves both eras possible: the one the rows that
  // decide their own era agree on; nothing when none decides or they disagree (RowsDisagree), and
  // such a row is then named.
  std::optional<TDateEra> OpenRowEra;
  bool RowsDisagree = false;
};
TImportDates ReadImportDates(const TImportRows& Rows);

// A date of the file: day, month and Buddhist-era year.
struct TFileDate {
  Integer Day = 0, Month = 0, Year = 0;
};
// A number below 100 as two digits ("05"; the stored dates' parts).
std::string TwoDigits(Integer N);
// "dd/mm/yyyy" (c19's stored form, and a date as the import's texts show it).
std::string FullYearDateText(Integer Day, Integer Month, Integer Year);
// One date cell of a row as read: its date, or the reason it is named (both empty for an empty
// cell).
struct TDateReading {
  std::optional<TFileDate> Date;
  std::string Reason;
};
// The row's dates (c19 .. c22: Texts unwrapped, digits ASCII) read in the file's order and the
// row's era, and checked against each other.
std::array<TDateReading, 4> ReadRowDates(const std::array<std::string, 4>& Texts, const TImportDates& File);
