// An import file's conventions, decided once from all its rows and columns before any row is
// stored: its usual width, its last row, how its amounts are written, and its dates' order and
// era (import_dates.h).  Each row and cell is then read by them (employee_import.h).
#pragma once

#include "app/records/import_dates.h"
#include "app/records/import_rows.h"

struct TImportConventions {
  Integer TitleFields = 0;   // the title row's fields
  Integer UsualFields = 0;   // UsualFieldCount
  Integer LastRow = 0;       // the last row that holds more than blanks (0: none)
  // Whether most of c24's amounts have a decimal tail ("45000.00", "45,000.-").
  bool AmountsHaveDecimals = false;
  TImportDates Dates;
};
TImportConventions ReadImportConventions(const TImportRows& Rows);

// The file's usual width: the data rows' most common field count (empty lines, which hold none,
// aside).  A tie goes to 26, the columns the import reads, when it is one of the counts tied, else
// to the smallest; a file without data rows is 26 wide.
Integer UsualFieldCount(const TImportRows& Rows);
