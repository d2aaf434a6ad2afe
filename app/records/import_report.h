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
  // An import ended before its last row (the program asked to end): the first row it did not
  // read, and how many rows from there it did not read; 0 and 0 when it read every row.
  Integer FirstRowNotRead = 0;
  Integer RowsNotRead = 0;
};
