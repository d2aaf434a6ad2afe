// The printer tests' lists as vectors of lines, to compare whole lists at once.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/lists/tstrings.h"

using Lines = std::vector<std::string>;

inline Lines ReadLines(const TStrings* List) {
  Lines Values;
  for (Integer I = 0; I < List->Count(); ++I) Values.push_back(List->Strings(I));
  return Values;
}

inline void FillLines(TStrings* List, const Lines& Values) {
  List->Clear();
  for (const std::string& Value : Values) List->Add(Value);
}
