// The texts of the employee import: why the file is refused for its title row or its characters,
// why a row was left out, and the completion box.  Texts are code page 874.  Rows and columns are
// counted from 1, the title row being row 1, as a spreadsheet shows the file.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/records/import_report.h"
#include "platform/core/runtime/types.h"

// ---- Why a cell cannot be stored (after "แถวที่ R คอลัมน์ C: ") ----
// c24, c25: no number, or a comma that does not part groups of three digits before the point.
std::string_view NotAnAmountText();
std::string_view CommaNotThousandsText();
// c19 .. c22: no real date written d/m/yy or d/m/yyyy; a year the 6-character field cannot hold.
std::string_view NotADateText();
std::string_view YearNotStorableText();
// c24, c25: a spreadsheet's error value ("#DIV/0!", "#N/A"); a dash other than "-" before the
// digits (an en dash, which no amount reads as minus).
std::string_view ErrorValueText();
std::string_view OtherDashText();
// c6 .. c14: anything but a whole number (a word, "D03", "'03", "1 2", "3.5").
std::string_view NotANumberText();
// c23: none of the words that say yes or no.
std::string_view NotYesOrNoText();
// A code or text column whose text reads as a Western code page's letters (western_text.h).
std::string_view WesternCodePageText();
// c19 .. c22: a date that shows the month first in a file that writes the day first, naming the
// first date that showed the day first (its row, column and cell).
std::string MonthFirstDateText(Integer Row, Integer Col, std::string_view Cell);
// A cell a reason names by its place and text (แถวที่ R คอลัมน์ C "text").
struct TCellShown {
  Integer Row = 0, Col = 0;
  std::string_view Cell;
};
// c19 .. c22: a date whose day and month cannot be told apart in a file that writes both orders:
// its two readings ("03/04/85" day first, "04/03/85" month first) and the first date that showed
// each order.
std::string BothOrdersText(std::string_view DayFirst, std::string_view MonthFirst, const TCellShown& DayShown,
                           const TCellShown& MonthShown);
// c19 .. c22: a two-digit year whose row's dates are possible in both eras where no other row
// decides its era, or where the rows that decide theirs disagree (RowsDisagree), or in neither
// era; Buddhist and Gregorian are the date read in each ("15/03/2533", "15/03/1933").
std::string BothErasText(std::string_view Buddhist, std::string_view Gregorian, bool RowsDisagree);
std::string NeitherEraText(std::string_view Buddhist, std::string_view Gregorian);
// c20, c22: a date before the row's birth date (Birth, "dd/mm/yyyy" Buddhist).
std::string BeforeBirthText(std::string_view Birth);
// c20: a start less than 15 years after the row's birth date (Birth as above).
std::string StartBeforeWorkingAgeText(std::string_view Birth);
// c22: an end date before the row's start date (Start, "dd/mm/yyyy" Buddhist).
std::string BeforeStartText(std::string_view Start);
// c19, the birth date, after the run's date.
std::string_view BirthDateAfterTodayText();

// ---- A row left out, one line each ----
// "แถวที่ R คอลัมน์ C: " the reason, then the cell in double quotes.
std::string CellFaultText(Integer Row, Integer Col, std::string_view Reason, std::string_view Cell);
// The row holds more fields than the file's rows (Width: the usual width or 26, whichever is
// more), or text past the title row's TitleFields fields: a comma inside an unquoted text.
std::string WiderThanTheFileText(Integer Row, Integer Fields, Integer Width);
std::string WideRowText(Integer Row, Integer Fields, Integer TitleFields);
// c24 and c25 may hold one amount an unquoted comma split: each cell named with its column, never
// the two joined (they may be two amounts).
std::string SplitAmountText(Integer Row, std::string_view Salary, std::string_view Second);
// The row holds fewer fields than the columns the import reads (a copy cut off inside its last
// row, a line break inside an unquoted text).
std::string NarrowRowText(Integer Row, Integer Fields, Integer Columns);
// A cell holds a NUL byte (a copy cut off and padded with NUL bytes, a damaged file).
std::string NulByteText(Integer Row, Integer Col);
// A code with no name in c1 and c5 (a heading or totals row).
std::string NoNameText(Integer Row, std::string_view Code);
// c0 or c1 is a totals label or c1 a count (employee_import.h): Cell is that cell.
std::string TotalsRowText(Integer Row, std::string_view Cell);
std::string TitleRowText(Integer Row);
std::string NoCodeText(Integer Row);
// A code longer than the Width characters the record's code field holds.
std::string LongCodeText(Integer Row, std::string_view Code, Integer Width);
// The code (as stored) was added from row FirstRow of the same file.
std::string RepeatedCodeText(Integer Row, std::string_view Code, Integer FirstRow);
// The record file refused the record or one of its keys with Error, of the engine's error class
// Class (IsamErrorClass), Detail the engine's cause where it knows one ("" otherwise): what it
// means and what to do, then the number, the engine's text and the cause.
std::string NotAddedText(Integer Row, std::string_view Code, Integer Error, Integer Class, std::string_view Detail);

// ---- The completion box ----
// Without rows left out: "การทำงานเสร็จเรียบร้อยแล้ว", the rows added and the rows whose code was on
// file already.  With rows left out: first how many of the file's rows were not imported, then
// the same counts and the rows left out, named one a line.  Past ten, the box names the file
// ListFile that lists them all, or, when ListFile is "", every further row by its number, runs of
// rows as ranges ("แถวที่ 14, 16-20").  An import ended before its last row opens instead with the
// program asked to end, the first row not read and how many were not.
std::string CompletionText(const TImportReport& Report, std::string_view ListFile);
// Whether the completion box needs the list file: more rows left out than it names one a line.
bool CompletionNeedsListFile(std::size_t LeftOut);
// The list file's text: the rows left out one a line, CR LF after each.
std::string LeftOutListText(const std::vector<std::string>& LeftOut);

// ---- Why the file is refused (after "Can not load file. ") ----
// A quoted field opened on Line swallowed whole rows (a lone quote typed as a ditto mark).
std::string DittoMarkText(Integer Line);
// The file's rows need more memory than the program may have.
std::string_view OutOfMemoryText();
// No delimiter gives the title row 26 fields: the most it got.
std::string TitleRowWidthText(Integer Fields);
// A delimiter gives 26 or more fields, but these columns (counted from 0, as the import's c0 ..
// c25) lack their titles.
std::string TitleRowTitlesText(const std::vector<std::pair<Integer, std::string_view>>& Missing);
// A UTF-8 cell holds a character (the code point) that code page 874 lacks.
std::string ForeignCharacterText(Integer Row, char32_t CodePoint);
