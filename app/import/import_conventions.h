// An import file's conventions, decided from all its rows before any row is stored: its usual
// width and its last row, and what its dates say beyond each row (import_dates.h).  Each row and
// cell is then read by them (employee_import.h).  What only some files need (the columns past c25
// that most rows leave empty, whether most rows hold an employee's marks) is found the first time
// a row asks.
#pragma once

#include <optional>
#include <vector>

#include "app/import/import_dates.h"
#include "app/import/import_rows.h"

class TImportConventions {
 public:
  explicit TImportConventions(const TImportRows& Rows);
  Integer TitleFields = 0;   // the title row's fields up to its last title (trailing empty ones aside)
  Integer UsualFields = 0;   // UsualFieldCount
  Integer LastRow = 0;       // the last row that holds more than blanks (0: none)
  TFileDates Dates;
  // The width a row may have before the import names it: the usual width, or the 26 columns the
  // import reads when that is more.
  Integer WidthAllowed() const;
  // Whether most rows of the usual width leave the column (c26 .. UsualFields - 1, past the columns
  // the import reads: a trailing delimiter's field, an empty notes column) empty.
  bool MostRowsLeaveEmpty(Integer Col);
  // Whether the file's rows hold all of an employee's marks (kEmployeeMarkCols): most of the rows
  // that name someone (a code and a name, repeated title rows and totals rows aside) hold all three.
  // Read the first time a row asks.
  bool MostRowsHoldMarks();

 private:
  const TImportRows& rows_;
  std::vector<bool> leftEmpty_;   // by column from c26; read at the first question
  bool emptyColumnsRead_ = false;
  std::optional<bool> mostHoldMarks_;
};

// The file's usual width: the data rows' most common field count (empty lines, which hold none,
// and lines of fewer than 25 fields aside: a note or heading under the table, a row cut off, which
// the import names as narrow and which never set the rows' width).  A tie goes to 26, the columns
// the import reads, when it is one of the counts tied, else to the smallest; a file without such
// rows is 26 wide.
Integer UsualFieldCount(const TImportRows& Rows);
