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
// file.  A row is left out, in this order:
//   - its code (c0 without the blanks, control characters and no-break spaces 0xA0 around it) is
//     empty: silently when the whole row is blank, else named;
//   - it repeats the title row (c0, c5 and c8 pieces of their titles, as the file's check reads
//     the title row): named;
//   - its code is longer than 10 characters: named;
//   - its line held more fields than the title row's (a comma in an unquoted text moves every
//     later cell): named;
//   - its code as stored was added from an earlier row of the file: named with that row;
//   - its code is a key 1 of PRFILE01 (searched as typed): counted;
//   - a cell the column rules cannot read: named with the cell;
//   - the record or a key cannot be added: counted when the stored code is on file (another
//     station, or "e001" beside a stored "E001"), else named with the engine's error.
// Existing employees are never changed.
//
// Column rules (texts are code page 874; Thai digits ๐-๙ read as 0-9 in every number and date;
// integers are ParseIntegerText, their low byte modulo 256):
//   c0  code: a-z upper-cased, cut to 9        c1-c5  cut to 40
//   c6  2 for the integer 2, else 1            c7     department "01".."60" (outside: "01")
//   c8  cut to 30                              c9 c10 c12  low byte, 251..254 become 1
//   c11 low byte, 252..254 become 3            c13 c14  low byte, 252..255 become 0
//   c15-c18  cut to 20                         c23  1 when the first character is y or Y
//   c19 a date, stored "dd/mm/yyyy" (Buddhist era); empty stays empty
//   c20 a date, stored "yymmdd" (Buddhist era, 2500..2599); empty is the run's date
//   c21 c22  as c20, empty stays empty
//   c24 c25  the grid's number of the cell (GetFloats' rules), where a comma parts groups of three
//            digits before the point only and no digit follows where the number stops
// In text columns (c1-c5, c8, c15-c18) a line break (CR LF, CR or LF) and a tab become one blank,
// and a text cut to its field is cut before a base character, never between a Thai consonant or
// vowel and the marks above or below it.  A date is d/m/yy or d/m/yyyy with a day and month of one
// or two digits; a two-digit year is 25yy of the Buddhist era, a four-digit year below 2400 is
// Gregorian (543 is added); a day that month does not have is no date.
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
};

// One import's state: its report so far and the codes it added (as stored, with their rows).
struct TImportRun {
  TImportReport Report;
  std::unordered_map<std::string, Integer> AddedCodes;
};

// Imports the data rows in order.  EndAsked, when given, is asked before each row: true (the
// program is asked to end, a termination signal) ends the import there, the rows done on file.
TImportReport ImportAllRows(const TImportRows& Rows, const std::function<bool()>& EndAsked = {});
void ImportRow(const TImportRows& Rows, Integer Row, TImportRun& Run);
// Fills the 2,567-byte Record (zeroed first) from the row by the column rules; returns "" when
// every cell was read, else the line naming the first cell that could not be (the record is then
// incomplete and must not be added).
std::string RowToEmployee(const TImportRows& Rows, Integer Row, EmployeeRecord& Record);
// The text, or its first n characters when it is longer.
std::string CutText(std::string_view Text, Integer N);
// The text cut to at most N characters before a base character: never between a Thai letter and
// the marks that stand above or below it.
std::string_view CutBeforeBase(std::string_view Text, Integer N);
