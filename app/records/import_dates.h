// The dates of an import file (c19 .. c22): the shapes a cell writes a date in, the order and the
// era the whole file writes its dates in, decided once from every date of every date column of
// every data row, and a cell read as a date by them.
//
// A date is d/m/yy or d/m/yyyy: two numbers of one or two digits and a year of two or four digits,
// parted by "/" (the cell unwrapped, import_cell_text.h, its Thai digits read as digits).
//
// Order.  A date that is a date in one order only shows that order: "13/6/17" the day first,
// "6/13/17" and "2/29/2020" the month first, with a two- or a four-digit year.  The file writes the
// order most of the dates that show one show, the day first when none does (as the demonstration
// file and a Thai office write them).  In a day-first file a date that shows the month first is
// named, with the first date that showed the day first; in a month-first file a date that shows
// the day first is named, and so is every date whose day and month cannot be told apart (both 12
// or less and different), with the first date that showed the month first.  When as many dates
// show each order the file's order is not known: every date that shows one, or cannot be told, is
// named with the first of each.  A date that is the same either way ("5/5/17") is never named.
//
// Era.  A four-digit year is read in its own era: below 2400 Gregorian (543 added), else Buddhist;
// below 1000 no year.  A two-digit year is Buddhist (25yy), as the demonstration file writes it,
// unless the file writes the month first or most of its dates have four-digit Gregorian years:
// then it is Gregorian, 1930 .. 2029 (the century spreadsheets give a two-digit year).  One date
// of another era never moves the file's two-digit years.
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

// What the file's dates say about each of its dates.
struct TImportDates {
  enum class TOrder { DayFirst, MonthFirst, Undecided };
  TOrder Order = TOrder::DayFirst;
  // The first date that showed each order (indexed by TDateOrder): its row, column and cell as
  // the file writes it; Row 0 when no date showed it.
  struct TEvidence {
    Integer Row = 0, Col = 0;
    std::string Cell;
  };
  std::array<TEvidence, 2> Shown;
  bool TwoDigitGregorian = false;
};
TImportDates ReadImportDates(const TImportRows& Rows);

// A date of the file: day, month and Buddhist-era year.
struct TFileDate {
  Integer Day = 0, Month = 0, Year = 0;
};
// The date Text writes (unwrapped, digits ASCII, not empty) read in the file's order and era;
// nothing, with the reason it is named in Reason, when it is no real date or its order cannot be
// told.
std::optional<TFileDate> ReadFileDate(std::string_view Text, const TImportDates& Dates, std::string& Reason);
