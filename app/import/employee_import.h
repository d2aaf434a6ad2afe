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
// The rows come through TImportRows (import_rows.h), each read once into a TRowText
// (import_row_text.h) that every rule and grammar then reads.  Rows and columns are named counted
// from 1, the title row being row 1, as a spreadsheet shows the file.  Before any row is stored the
// file's usual width and last row are decided from all its rows (import_conventions.h); what each
// row's dates mean is the row's own (import_dates.h).  Every cell is unwrapped first
// (import_cell_text.h: outer blanks and no-break spaces, a whole cell ="...", a leading apostrophe
// in the code columns c0 and c15-c18 only), then read by its column's one grammar.  The code of a
// row is c0 unwrapped.  A row is left out, in this order:
//   - it lies on a line a quote would have joined with whole rows into one cell (a lone quote typed
//     as a ditto mark, read as an ordinary character: import_row_shapes.h): named, the quote's row
//     at its cell (a blank row is passed over);
//   - its code is empty: silently when the whole row is blank, else named;
//   - it repeats the title row (c0, c5 and c8 pieces of their titles, as the file's check reads
//     the title row): named;
//   - a cell of c0 .. c25 is only a ditto mark (a quote, quoted or not, or a typographic one): named;
//   - a cell holds a quote without its partner (a stray quote that may have paired with another
//     quote of the file, so that the cell holds a piece of a neighbouring row's): named; a field
//     the file quoted, its quotes doubled inside ("O""Brien"), holds its own;
//   - its line held more fields than the file's usual width or 26, whichever is more, one of those
//     past it holding something, or a column past c25 that most rows leave empty (a comma in an
//     unquoted text moves every later cell), whatever the title row holds; or, no wider, it holds
//     text past both the title row's fields and c25 (every row's cells moved alike): named
//     (import_row_shapes.h); but a row one field wider whose extra field the title row names (a
//     notes column) is read unless that field begins as an amount does;
//   - c24 and c25 may be one amount an unquoted comma split ("38" and "000", "350" and "120"):
//     named, in any file;
//   - its line held fewer than the 26 fields the import reads (a copy cut off inside its last
//     row, a line break in an unquoted text): named; but a row lacking only c25 is read with c25
//     empty when the file's usual width is 25, or when it is not the file's last row with text;
//   - its code is a number a spreadsheet shortened to E notation ("3.1017E+12"): named;
//   - it has no name (c1 and c5 empty: a heading or totals row): named;
//   - c0 or c1 is a totals label ("รวม", "รวมเงิน", "Sub-total:", "Total 5 คน") or c1 only a count
//     ("2 ท่าน"): a totals row, named;
//   - its ID card, birth date and start date are all empty where the file's rows hold all three
//     (most rows with a code and a name hold all three): a summary, signature or note line under the
//     table, named whatever c0 and c1 hold;
//   - its code is longer than the 9 characters the code field and key 1 hold: named, never cut
//     (judged after the rules above, so a note or a long totals word is named as what it is);
//   - a cell its column's grammar cannot read, or one holding a NUL byte: named with the cell (a row
//     wider than the file's rows only by empty fields, or one beside a notes column whose c24 or c25
//     is no amount, is named for its width instead; a repeat of a code added from an earlier row
//     as that repeat);
//   - its code as stored was added from an earlier row of the file (searched as stored), or is a
//     key 1 of PRFILE01 (searched as typed): compared with the record stored under it, as the import
//     would store the row (import_record_diff.h): the same values counted on file (a repeat named
//     with its first row), other values listed apart with the columns that differ;
//   - the record or a key cannot be added: counted when the stored code is on file (another
//     station, or "e001" beside a stored "E001"), else named with the engine's error.
// A row added whose text was longer than its field (c1-c5, c8, c18) is stored cut and each
// such cell named in the report, with what was kept (Cut).  Existing employees are never changed.
//
// Column grammars (texts are code page 874; Thai digits ๐-๙ read as 0-9 in every number and date):
//   c0  code: a-z upper-cased                  c1-c5  blanks folded, cut to 40
//   c6  2 for the integer 2, else 1            c7     department "01".."60" (outside: "01")
//   c8  blanks folded, cut to 30               c9 c10 c12  low byte, 251..254 become 1
//   c11 low byte, 252..254 become 3            c13 c14  low byte, 252..255 become 0
//   c15-c17  identifiers: longer than 20, or in E notation, named (never cut: a cut number is another)
//   c18  cut to 20                             c23  yes (1) or no (0) in words, else named
//   c19 the birth date, stored "dd/mm/yyyy" (Buddhist era); empty stays empty
//   c20 a date, stored "yymmdd" (Buddhist era, 2500..2599); empty is the run's date
//   c21 c22  as c20, empty stays empty; the four dates read in the orders and the era the row
//            shows, and named where they cannot be together or leave two readings (import_dates.h)
//   c24 c25  an amount: the grid's number of the cell (GetFloats' rules), where a comma parts
//            groups of three digits before the point only and no digit follows where the number
//            stops; brackets around the number are negative wherever a "฿" or a unit stands;
//            "45,000.-" is 45,000 and "฿ -" 0; a spreadsheet's error value ("#DIV/0!", "#N/A")
//            and a dash other than "-" before the digits are named
// c6-c14 are whole numbers: an empty cell is 0; else one sign, digits with commas among them
// (removed) and a tail of a point and zeros ("1,2", "-1", "3.00"), the value's low byte modulo 256
// kept; any other character left (a quote, an apostrophe, an inner blank or tab, a letter, a
// fraction) is named.  Codes and texts (c0-c5, c8, c15-c18) that read as a Western code page's
// letters (western_text.h: "Gómez", "Müller" saved in Windows-1252) are named.  In c1-c5 and c8 a
// line break, tab and no-break space are blanks and runs of blanks one blank (the name key is
// the clean spelling's); in c15-c18 a line break (CR LF, CR or LF) and a tab become one blank.  A
// text cut to its field is cut before a base character, never between a Thai consonant or vowel
// and the marks above or below it.
//
// Each row's search and add run under one file-block lock of PRFILE01 (taken with the wrapper's
// retries and question, released after the add or at once for a row not added), so another
// station cannot add the same code between them.  As soon as the program's end is requested (the
// user refused to wait for a lock, or a fatal report) the import stops before its next wrapper
// call; the rows left are not read.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/record_layouts/employee_record.h"
#include "app/import/import_conventions.h"
#include "app/import/import_report.h"
#include "app/import/import_row_shapes.h"
#include "app/import/import_row_text.h"
#include "app/import/import_rows.h"
#include "platform/core/runtime/types.h"

// The titles its title row holds in columns 0, 5 and 8.
struct TImportTitle {
  Integer Col;
  std::string_view Title;
};
const std::array<TImportTitle, 3>& ImportTitles();
// A title cell passes when it is a non-empty piece of its title ("รหัส" of "รหัสพนักงาน"), its
// outer blanks and the line breaks of a title wrapped over lines aside.
bool IsPieceOfTitle(std::string_view Cell, std::string_view Title);
// Whether the row's c0, c5 and c8 pass as the titles.
bool IsTitleRow(const TRowText& Row);
// Whether the row holds no code and nothing else: the import passes it over in silence.
bool IsBlankRow(const TRowText& Row);
// The line naming a row that is no employee whatever else it holds, or "": the title row repeated,
// a totals or summary row, a row without a name (c1 and c5 empty: a heading), a row without an
// employee's marks in a file whose rows hold them (a signature or note line: NoEmployeeMarksFault).
std::string NoEmployeeFault(const TRowText& Row, TImportConventions& File);

// One row of the file as the import read it: the line naming the first cell it could not read ("":
// every cell was read, and the record may be added) and that cell's column (-1: none), the two readings of a two-digit year that
// fault names, when it is one (its text names the rows that decide each era, which only the whole
// file's reading knows), and the texts cut to their fields.
struct TRowRead {
  std::string Fault;
  Integer FaultCol = -1;
  std::optional<TBothEras> Eras;
  std::vector<std::string> Cut;
};

// One import's state: the file's conventions, its report so far, the codes it added (as stored,
// with their rows), the row being read and the rows quotes would have joined.
class TImportRun {
 public:
  explicit TImportRun(const TImportRows& Rows);
  TImportConventions Conventions;
  TImportReport Report;
  std::unordered_map<std::string, Integer> AddedCodes;
  TRowText Row;
  // The rows a quote would have joined that Row lies in, or none.
  const TJoinedRows* JoinedAt(Integer Row) const;
  // Notes the line of the report just left out as naming a two-digit year both eras fit.
  void NoteBothEras(Integer Row, TBothEras Eras, std::string Cell);
  // Counts Row as on file; its dates are read only when a row named for both eras needs a row that
  // decides an era and none of the rows read did.
  void NoteOnFile(Integer Row);
  // Lists Row apart as stored already with other values (Line names the columns that differ); its
  // dates are read as an on-file row's are.
  void NoteDiffers(Integer Row, std::string Line);
  // Writes the lines of the rows named for both eras with the rows that decide each era, now
  // that every row is read.
  void FinishReport();

 private:
  struct TBothErasLine {
    std::size_t Line;
    Integer Row;
    TBothEras Eras;
    std::string Cell;
  };
  std::vector<TJoinedRows> joined_;
  std::vector<TBothErasLine> bothEras_;
  std::vector<Integer> onFile_;   // the rows stored already (on file, or differing), in order
};

// Imports the data rows in order.  EndAsked, when given, is asked before each row: true (the
// program is asked to end, a termination signal) ends the import there, the rows done on file,
// the rows not read told in the report; so does a request for the program's end (ProgramEnd).
TImportReport ImportAllRows(const TImportRows& Rows, const std::function<bool()>& EndAsked = {});
void ImportRow(Integer Row, TImportRun& Run);
// Reads the row as ImportRow does in a company that holds no employee, without the record file (no
// lock, search or add): named in Run.Report for the reasons and in the words of an import, or
// counted added (Run.AddedCodes, its texts cut noted), a later row of its code then compared with
// the record this row would have stored.
// A program that tells what an import would make of a file reads each row so (tools/reportdata).
void ReadRowAsImported(Integer Row, TImportRun& Run);
// The amount of c24 or c25 as the import reads it; nothing, with Fault the line naming the cell,
// when it cannot be read.  (Dates: the file's, which the row's cells are read beside.)
std::optional<double> ReadAmount(const TRowText& Row, Integer Col, TFileDates& Dates, std::string& Fault);
// Fills the 2,567-byte Record (zeroed first) from the row by the column grammars, its dates read
// as the row and Dates say (an empty c20 the run's date, Dates.Today()); Fault "" when every cell
// was read (else the record is incomplete and must not be added).
TRowRead RowToEmployee(const TRowText& Row, EmployeeRecord& Record, TFileDates& Dates);
// The text, or its first n characters when it is longer.
std::string CutText(std::string_view Text, Integer N);
// The text cut to at most N characters before a base character: never between a Thai letter and
// the marks that stand above or below it.
std::string_view CutBeforeBase(std::string_view Text, Integer N);
