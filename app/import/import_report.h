// What an employee import did, for the completion box (import_texts.h) and its caller.
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

struct TImportReport {
  Integer Added = 0;
  Integer OnFile = 0;                 // rows whose code was already on file
  std::vector<std::string> LeftOut;   // every other row left out, one line naming it
  std::vector<Integer> LeftOutRows;   // their rows, in the same order
  // The rows whose code is stored already (on file, or added from an earlier row of the file) with
  // other values, listed apart, one line each naming the columns that differ; their rows.  They
  // count among the rows not imported (nothing stored changes), not among those on file.
  std::vector<std::string> Differ;
  std::vector<Integer> DifferRows;
  // The texts of rows added that were cut to their fields, one line naming each cell and what was
  // kept; their rows, in the same order.
  std::vector<std::string> Cut;
  std::vector<Integer> CutRows;
  // An import ended before its last row (the program asked to end): the first row it did not
  // read, and how many rows from there it did not read; 0 and 0 when it read every row.
  Integer FirstRowNotRead = 0;
  Integer RowsNotRead = 0;
  // Whether the import did all it was asked without leaving anything out or cutting anything.
  bool Complete() const { return LeftOut.empty() && Differ.empty() && Cut.empty() && FirstRowNotRead == 0; }
};
