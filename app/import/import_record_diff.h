// How a row of an import file differs from the employee record stored under its code (on file
// before the import, or added from an earlier row of the same file).  The row is compared as the
// import would store it (EmployeeRecord built by RowToEmployee: texts as cut to their fields,
// amounts and dates as read, the code upper-cased); an empty c20, which the import stores as the
// run's date, matches any start on file.  Amounts are the same when they show the same to the
// cent, as the suite writes them.  Nothing stored changes: the import never changes an employee.
#pragma once

#include <string>
#include <vector>

#include "app/record_layouts/employee_record.h"
#include "platform/core/runtime/types.h"

// One column (c0 .. c25) that differs, with its value on file and in the row as the box shows them:
// a text in double quotes, "(ว่าง)" for an empty one, a choice as its number, a date dd/mm/yyyy in
// the Buddhist era, an amount with thousands commas and two decimals ("38,000.00").
struct TColumnDiff {
  Integer Col = 0;
  std::string Stored, InRow;
  bool operator==(const TColumnDiff&) const = default;
};

// The columns whose stored value differs from the row's, in column order (none: the same employee).
// StartEmpty: the row's c20 was empty.
std::vector<TColumnDiff> DifferingColumns(const EmployeeRecord& Stored, const EmployeeRecord& Row, bool StartEmpty);
