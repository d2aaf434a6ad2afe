// The employee import: the data rows of a loaded import file become new employee records of
// PRFILE01 (EmployeeFile), each added with its five keys through the data-file wrapper.
//
// One rule for every cell: it is stored with the value the file means, or its row is left out and
// named in the report (row and column, or the code), and the import goes on with the next row.
// Nothing is stored in place of a value the import cannot read, and a cell never stops the import
// half-way.  (A failure of the record file itself is the wrapper's: it reports it, and a fatal one
// ends the program, which stops the import before its next wrapper call.  A search or add that met
// a damaged file, 10010, a damaged key page among them, ends the import there with the fatal report
// naming the mend, Yes to the reindex at the next start or isam reindex: a row is never added past
// a page no sound file holds.)
//
// The rows come through TImportRows, which the main form gives over its grid: row 0 is the title
// row, the data rows are 1 .. RowCount - 1, columns c0 .. c25 are read (further ones are ignored).
// Rows and columns are named counted from 1, the title row being row 1, as a spreadsheet shows the
// file.  The code of a row is c0 read as a code column is (below) without the blanks, control
// characters and no-break spaces 0xA0 around it.  A row is left out, in this order:
//   - its code is empty: silently when the whole row is blank, else named;
//   - it repeats the title row (c0, c5 and c8 pieces of their titles, as the file's check reads
//     the title row): named;
//   - its line held more fields than the title row's (a comma in an unquoted text moves every
//     later cell; an exporter's empty trailing fields after c25 do not count in a row as wide as
//     most of the file's), or fewer than the 26 the import reads (a copy cut off inside its last
//     row, a line break in an unquoted text): named;
//   - its code is longer than the 9 characters the code field and key 1 hold: named, never cut;
//   - it has no name (c1 and c5 empty: a heading or totals row): named;
//   - its code as stored was added from an earlier row of the file: named with that row;
//   - its code is a key 1 of PRFILE01 (searched as typed): counted;
//   - a cell the column rules cannot read, or one holding a NUL byte: named with the cell;
//   - the record or a key cannot be added: counted when the stored code is on file (another
//     station, or "e001" beside a stored "E001"), else named with the engine's error.
// Existing employees are never changed.
//
// Column rules (texts are code page 874; Thai digits ๐-๙ read as 0-9 in every number and date;
// integers are ParseIntegerText, their low byte modulo 256):
//   c0  code: a-z upper-cased                  c1-c5  blanks folded, cut to 40
//   c6  2 for the integer 2, else 1            c7     department "01".."60" (outside: "01")
//   c8  blanks folded, cut to 30               c9 c10 c12  low byte, 251..254 become 1
//   c11 low byte, 252..254 become 3            c13 c14  low byte, 252..255 become 0
//   c15-c18  cut to 20                         c23  yes (1) or no (0) in words, else named
//   c19 the birth date, stored "dd/mm/yyyy" (Buddhist era); empty stays empty; after today named
//   c20 a date, stored "yymmdd" (Buddhist era, 2500..2599); empty is the run's date
//   c21 c22  as c20, empty stays empty
//   c24 c25  an amount: the grid's number of the cell (GetFloats' rules), where a comma parts
//            groups of three digits before the point only and no digit follows where the number
//            stops; brackets around the number are negative wherever a "฿" or a unit stands;
//            "45,000.-" is 45,000 and "฿ -" 0; a spreadsheet's error value ("#DIV/0!", "#N/A")
//            and a dash other than "-" before the digits are named
// Codes and texts (c0-c5, c8, c15-c18): a whole cell ="..." (how an exporter keeps leading zeros)
// is its inner text and a leading apostrophe is dropped; a Thai vowel or tone mark right after a
// Latin letter (a Western code page's "é") is named.  In c1-c5 and c8 a line break, tab and
// no-break space are blanks, runs of blanks one blank and outer blanks trimmed (the name key is
// the clean spelling's); in c15-c18 a line break (CR LF, CR or LF) and a tab become one blank.  A
// text cut to its field is cut before a base character, never between a Thai consonant or vowel
// and the marks above or below it.  c6-c14: an empty cell is 0; one with no digit ("หญิง") or
// beginning with a letter ("D03") is named.  A date is d/m/yy or d/m/yyyy with a day and month of
// one or two digits; a four-digit year below 2400 is Gregorian (543 is added); a day that month
// does not have is no date.  A two-digit year is of the era of the file's four-digit years (all
// date columns): Buddhist 25yy when they are Buddhist or there are none, Gregorian 1930..2029 when
// they are Gregorian, named when they are of both.  A column holding a date that writes the month
// first (a second number above 12 with a four-digit Gregorian year, "6/13/2017") reads such dates
// month first and names every date of the column whose two numbers are both 12 or less and differ.
//
// Each row's search and add run under one file-block lock of PRFILE01 (taken with the wrapper's
// retries and question, released after the add or at once for a row not added), so another
// station cannot add the same code between them.  As soon as the program's end is requested (the
// user refused to wait for a lock, or a fatal report) the import stops before its next wrapper
// call; the rows left are not read.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/records/employee_record.h"
#include "platform/core/runtime/types.h"

class TImportRows {
 public:
  virtual ~TImportRows() = default;
  virtual Integer RowCount() const = 0;
  // The cell's text ("" for a cell beyond the row's fields), valid until the next Cell call on
  // these rows: the import reads each cell where it uses it, without a copy.
  virtual std::string_view Cell(Integer Col, Integer Row) const = 0;
  // How many fields the row's line held in the file, an empty last field included.
  virtual Integer FieldCount(Integer Row) const = 0;
};

// The columns an import file needs, and the titles its title row holds in columns 0, 5 and 8.
inline constexpr Integer kImportColumns = 26;
struct TImportTitle {
  Integer Col;
  std::string_view Title;
};
const std::array<TImportTitle, 3>& ImportTitles();
// A title cell passes when it is a non-empty piece of its title ("รหัส" of "รหัสพนักงาน").
bool IsPieceOfTitle(std::string_view Cell, std::string_view Title);
// Whether the row's c0, c5 and c8 pass as the titles.
bool IsTitleRow(const TImportRows& Rows, Integer Row);

// What an import did.
struct TImportReport {
  Integer Added = 0;
  Integer OnFile = 0;                 // rows whose code was already on file
  std::vector<std::string> LeftOut;   // every other row left out, one line naming it
  std::vector<Integer> LeftOutRows;   // their rows, in the same order
};

// What the file's dates say about each date: the era of a two-digit year (from every four-digit
// year of c19 .. c22), and per date column the first row whose date writes the month first.
struct TImportDates {
  enum class TEra { Buddhist, Gregorian, Both };
  TEra TwoDigitEra = TEra::Buddhist;
  struct TMonthFirst {
    Integer Row = 0;   // 0: the column writes the day first
    std::string Cell;
  };
  std::array<TMonthFirst, 4> MonthFirst;   // c19 .. c22
};
TImportDates ReadImportDates(const TImportRows& Rows);

// One import's state: what the whole file says (its dates, its title row's width and the width
// most of its rows have), its report so far and the codes it added (as stored, with their rows).
struct TImportRun {
  explicit TImportRun(const TImportRows& Rows);
  TImportDates Dates;
  Integer TitleFields = 0;
  Integer UsualFields = 0;
  TImportReport Report;
  std::unordered_map<std::string, Integer> AddedCodes;
};

// Imports the data rows in order.  EndAsked, when given, is asked before each row: true (the
// program is asked to end, a termination signal) ends the import there, the rows done on file.
TImportReport ImportAllRows(const TImportRows& Rows, const std::function<bool()>& EndAsked = {});
void ImportRow(const TImportRows& Rows, Integer Row, TImportRun& Run);
// Fills the 2,567-byte Record (zeroed first) from the row by the column rules, its dates read as
// Dates says; returns "" when every cell was read, else the line naming the first cell that could
// not be (the record is then incomplete and must not be added).
std::string RowToEmployee(const TImportRows& Rows, Integer Row, EmployeeRecord& Record,
                          const TImportDates& Dates = {});
// The text, or its first n characters when it is longer.
std::string CutText(std::string_view Text, Integer N);
// The text cut to at most N characters before a base character: never between a Thai letter and
// the marks that stand above or below it.
std::string_view CutBeforeBase(std::string_view Text, Integer N);
