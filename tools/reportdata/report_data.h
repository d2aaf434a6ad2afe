// The report tool's data file made from the rows of a loaded import file (import_rows.h), each row
// judged by the import's own rules, so that the report lists the employees an import would see:
//
// - the title row (row 1) is left out unsaid; a blank row (no code and nothing else in its 26
//   columns), a title row repeated, a totals or summary row, a row without a name and a row without
//   an employee's ID card, birth and start date where the file's rows hold them are no employees
//   (NoEmployeeFault), left out and told;
// - every other row is written, and told with the import's own line where an import would leave
//   it out (a date or an amount it cannot read, a repeated code, also with other values, a cell
//   moved by a comma): the report shows what the file holds, the import's word says what is wrong
//   with it;
// - its fields are written as the file holds them, every field of the line and at least the 26
//   the import reads, each line break inside a quoted cell (CR LF, CR or LF) one blank, as the
//   import stores it; a field holding a comma or a quote is quoted, its quotes doubled, which the
//   text pipeline reads back as the text;
// - c24 and c25 are written as the number the import reads from them (ReadAmount: group
//   separators, outer blanks, a baht sign or word, brackets, "-" for zero, Thai digits), in the
//   shortest digits that give that number back, at least two after the point ("45000.00",
//   "-1500.00", "1234.567"); an empty one stays empty.  An amount the import cannot read (a
//   spreadsheet's error value, "45.000", which may be 45 or 45,000) has no number to write: it is
//   named, and the caller writes nothing.
//
// Texts are code page 874; one record a line, CR LF after each; lines are the file's, counted from
// 1 (a row begins on its line).
#pragma once

#include <string>
#include <vector>

#include "app/import/import_rows.h"

struct TReportData {
  std::string Bytes;                    // the data file's text
  std::vector<std::string> Told;   // each row left out or named, each amount without a number: "line L: ..."
  Integer Unreadable = 0;          // the amounts without a number: none for a data file to write
};

TReportData MakeReportData(const TImportRows& Rows);
