// What the employee import must make of each row's dates (c19 the birth date, c20 the start, c21,
// c22 the end date), written from the import's rules in docs/payroll-tool.md alone, for the round
// trip of employee_import_properties_test.cpp: a row's dates are stored only where the file leaves
// one reading of them; otherwise the row is named, at the column the rules name.
//
// The rules modelled.  Era: a four-digit year shows its own (below 2400 Gregorian); a two-digit
// year is Buddhist in the hundred years ending the year after the run's (2471-2570 in 2569) or
// Gregorian in 1930-2029, and an era is a reading only where the row's dates, read in it, are a
// life a payroll can hold (born not after the run's date; at least 15 whole years old at the start,
// an empty c20 being the run's date; at most 80 on the run's date; the start not after the end and
// not more than a year ahead, c21 not more than a year ahead; the end not before the birth).  Both
// eras: named at the first two-digit year; neither: named at a date; a Buddhist reading below 2500
// is never stored alone.  Order: a date shows the day first (first number over 12) or the month
// first (second over 12); one whose day and month are 12 or less and differ cannot tell: Buddhist,
// day first unless its row shows the month first (named); Gregorian, in its row's order (named
// where the row shows both, and, where it shows the month first, when other rows show the day first
// and none other the month first: a mistyped date), else named where a Gregorian date of the file
// shows the month first, else day first.  Then, whatever read them: a birth after the run's date, a
// start or end before the birth, a start (typed, or the run's date for an empty c20) less than 15
// years after the birth, an end before the start, a day the month lacks, a stored year outside
// 2500-2599 (c20-c22, Buddhist): named at that cell.
//
// Where the rules' wording leaves two outcomes open (whether a Buddhist date counts among "other
// rows" showing an order; an order that changes whether an era fits), the model says the row MAY be
// named, and stored only with the dates it means.
#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <vector>

// A Gregorian date, compared as (year, month, day) whether or not the day is in its month.
struct ModelDate {
  int year = 0, month = 0, day = 0;
  auto operator<=>(const ModelDate&) const = default;
};
int DaysIn(int Year, int Month);
ModelDate AddYears(ModelDate Date, int Years);
ModelDate AddDays(ModelDate Date, int Days);
// Whole years from From to To.
int WholeYears(ModelDate From, ModelDate To);

// A date cell as the file writes it: its two numbers in the order written, its year as written
// (two or four digits), and the date the row means by it.
struct WrittenDate {
  bool present = false;
  int first = 0, second = 0, year = 0;
  bool twoDigits = false;
  ModelDate meant;
};

// A reason the import may give: the column (0-based) its line opens with ("แถวที่ N คอลัมน์ C:";
// -1: any line of the row), texts (code page 874) one of which its line holds (none: any), and the
// columns it must cite ("คอลัมน์ C" anywhere in it).
struct ModelReason {
  int col = -1;
  std::vector<std::string> fragments;
  std::vector<int> cites;
};

struct DateOutcome {
  bool mustName = false;
  std::vector<ModelReason> reasons;   // empty: stored
  std::array<std::optional<ModelDate>, 4> stored;   // the dates the record holds (c20 none: the run's date)
  // Where the rules leave a reading open, the other dates the record may hold.
  std::vector<std::array<std::optional<ModelDate>, 4>> alternatives;
};

// The outcome of each row's dates (c19 .. c22 of Rows[i]), the file's other rows judged with it;
// AsWritten[i] false for a row the import may read otherwise than its cells are written (a quote
// may have joined it with another), whose dates then leave what the file shows open.
std::vector<DateOutcome> ModelFileDates(const std::vector<std::array<WrittenDate, 4>>& Rows,
                                        const std::vector<bool>& AsWritten, ModelDate Run);
