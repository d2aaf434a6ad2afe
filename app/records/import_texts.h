// The texts of the employee import: why the file is refused for its title row or its characters,
// why a row was left out, and the completion box.  Texts are code page 874.  Rows and columns are
// counted from 1, the title row being row 1, as a spreadsheet shows the file.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/runtime/types.h"

// ---- Why a cell cannot be stored (after "แถวที่ R คอลัมน์ C: ") ----
// c24, c25: no number, or a comma that does not part groups of three digits before the point.
std::string_view NotAnAmountText();
std::string_view CommaNotThousandsText();
// c19 .. c22: no real date written d/m/yy or d/m/yyyy; a year the 6-character field cannot hold.
std::string_view NotADateText();
std::string_view YearNotStorableText();

// ---- A row left out, one line each ----
// "แถวที่ R คอลัมน์ C: " the reason, then the cell in double quotes.
std::string CellFaultText(Integer Row, Integer Col, std::string_view Reason, std::string_view Cell);
// The row holds more fields than the title row (a comma inside an unquoted text).
std::string WideRowText(Integer Row, Integer Fields, Integer TitleFields);
std::string TitleRowText(Integer Row);
std::string NoCodeText(Integer Row);
std::string LongCodeText(Integer Row, std::string_view Code);
// The code (as stored) was added from row FirstRow of the same file.
std::string RepeatedCodeText(Integer Row, std::string_view Code, Integer FirstRow);
// The record file refused the record or one of its keys with Error.
std::string NotAddedText(Integer Row, std::string_view Code, Integer Error);

// ---- The completion box ----
// "การทำงานเสร็จเรียบร้อยแล้ว", the rows added, the rows whose code was on file already, and the
// rows left out, named one a line (the first ten, then how many more).
std::string CompletionText(Integer Added, Integer OnFile, const std::vector<std::string>& LeftOut);

// ---- Why the file is refused (after "Can not load file. ") ----
// No delimiter gives the title row 26 fields: the most it got.
std::string TitleRowWidthText(Integer Fields);
// A delimiter gives 26 or more fields, but these columns (counted from 0, as the import's c0 ..
// c25) lack their titles.
std::string TitleRowTitlesText(const std::vector<std::pair<Integer, std::string_view>>& Missing);
// A UTF-8 cell holds a character (the code point) that code page 874 lacks.
std::string ForeignCharacterText(Integer Row, char32_t CodePoint);
