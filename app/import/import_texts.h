// The texts of the employee import: why the file is refused for its title row or its characters,
// why a row was left out, and the completion box.  Texts are code page 874.  Rows and columns are
// counted from 1, the title row being row 1, as a spreadsheet shows the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/import/import_record_diff.h"
#include "app/import/import_report.h"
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
// c24, c25: an amount whose point may part thousands ("45.000": 45 or 45,000); Whole and Tail are
// its digits before and after the point.
std::string PointMayPartThousandsText(std::string_view Whole, std::string_view Tail);
// c6 .. c14: anything but a whole number (a word, "D03", "'03", "1 2", "3.5").
std::string_view NotANumberText();
// c23: none of the words that say yes or no.
std::string_view NotYesOrNoText();
// c0, c15 .. c17: a number a spreadsheet shortened to E notation ("3.1017E+12").
std::string_view ShortenedNumberText();
// c15 .. c17: an identifier (an ID card, a tax ID, a bank account) longer than the Width characters
// of its field, which a cut would make another number.
std::string IdentifierTooLongText(Integer Width);
// A code or text column whose text reads as a Western code page's letters (western_text.h).
std::string_view WesternCodePageText();
// A cell a reason cites by its place and text (แถวที่ R คอลัมน์ C "text"); Row 0 for none.
struct TCellShown {
  Integer Row = 0, Col = 0;
  std::string_view Cell;
};
// c19 .. c22: a date whose day and month cannot be told apart: its two readings ("03/04/85" day
// first, "04/03/85" month first) and Why it cannot take the one it would (one of the three below).
std::string BothOrdersText(std::string_view DayFirst, std::string_view MonthFirst, std::string_view Why);
// Why: another date of its row shows the month first (its column and cell); shows both orders;
// a Gregorian date of the file shows the month first.
std::string RowMonthFirstText(Integer Col, std::string_view Cell);
std::string RowBothOrdersText(Integer DayCol, std::string_view DayCell, Integer MonthCol, std::string_view MonthCell);
std::string FileMonthFirstText(const TCellShown& MonthFirst);
// Why, for a Gregorian date: another date of its row shows the month first (its column and cell)
// and no other row of the file does, where other rows show the day first (DayFirst): a mistyped
// date.
std::string RowMistypedMonthFirstText(Integer MonthCol, std::string_view MonthCell, const TCellShown& DayFirst);
// c19 .. c22: a two-digit year whose row's dates are possible in both eras, Buddhist and Gregorian
// the date read in each ("15/03/2533", "15/03/1933"), with a row of the file whose dates decide
// each era where there is one (Row 0: none); or possible in neither era.
std::string BothErasText(std::string_view Buddhist, std::string_view Gregorian, const TCellShown& BuddhistRow,
                         const TCellShown& GregorianRow);
std::string NeitherEraText(std::string_view Buddhist, std::string_view Gregorian);
// c19 .. c22: a two-digit year read in the Buddhist era outside 2500 .. 2599 (Read, "dd/mm/yyyy":
// "15/05/2492"), which the import's first design read a hundred years later.
std::string TwoDigitYearOutsideCenturyText(std::string_view Read);
// c20, c22: a date before the row's birth date (Birth, "dd/mm/yyyy" Buddhist).
std::string BeforeBirthText(std::string_view Birth);
// c20: a start less than 15 years after the row's birth date (Birth as above).
std::string StartBeforeWorkingAgeText(std::string_view Birth);
// c22: an end date before the row's start date (Start, "dd/mm/yyyy" Buddhist), or before the
// run's date (RunDate), which stands for an empty c20.
std::string BeforeStartText(std::string_view Start);
std::string BeforeRunDateStartText(std::string_view RunDate);
// c19: a birth date less than 15 years before the run's date (RunDate), which stands for an empty
// c20.
std::string BornWithinWorkingAgeOfRunDateText(std::string_view RunDate);
// c19, the birth date, after the run's date.
std::string_view BirthDateAfterTodayText();

// ---- A row left out, one line each ----
// "แถวที่ R คอลัมน์ C: " the reason, then the cell in double quotes.
std::string CellFaultText(Integer Row, Integer Col, std::string_view Reason, std::string_view Cell);
// The row holds more fields than the file's rows (Width: the usual width or 26, whichever is
// more), or text past the title row's TitleFields fields: a comma inside an unquoted text.
std::string WiderThanTheFileText(Integer Row, Integer Fields, Integer Width);
std::string WideRowText(Integer Row, Integer Fields, Integer TitleFields);
// The row holds one field more than most of the file's rows (Width), in a column the title row
// names, and its cells do not read as the columns they stand in: a check of its cells, no guess at
// the cause.
std::string WiderThanMostRowsText(Integer Row, Integer Fields, Integer Width);
// c24 and c25 may hold one amount an unquoted comma split: each cell named with its column, never
// the two joined (they may be two amounts, and c24, whose digits are SalaryDigits, is then asked
// for with its decimals).
std::string SplitAmountText(Integer Row, std::string_view Salary, std::string_view Second,
                            std::string_view SalaryDigits);
// A quote that would have joined lines FirstLine .. LastLine, whole rows among them, into one cell:
// the row holding it, at the cell (column Col, -1 when none shows it); and each other row of those
// lines, with the quote's row.
std::string JoiningQuoteText(Integer Row, Integer Col, Integer FirstLine, Integer LastLine, std::string_view Cell);
std::string JoinedRowText(Integer Row, Integer QuoteRow, Integer FirstLine, Integer LastLine);
// A cell holding a quote without its partner (after "แถวที่ R คอลัมน์ C: ").
std::string_view StrayQuoteText();
// A cell whose whole text is a ditto mark, "same as above" (after "แถวที่ R คอลัมน์ C: ").
std::string_view DittoMarkCellText();
// A quote on Line that no quote closes before the file's end: the row holding it, at the cell.
std::string UnclosedQuoteText(Integer Row, Integer Col, Integer Line, std::string_view Cell);
// A text longer than its field (Width characters), stored cut before a base character: its
// column, what was kept and what was left out.
std::string CutTextText(Integer Row, Integer Col, Integer Width, std::string_view Kept, std::string_view LeftOut);
// The row holds fewer fields than the columns the import reads (a copy cut off inside its last
// row, a line break inside an unquoted text).
std::string NarrowRowText(Integer Row, Integer Fields, Integer Columns);
// A cell holds a NUL byte (a copy cut off and padded with NUL bytes, a damaged file).
std::string NulByteText(Integer Row, Integer Col);
// A code with no name in c1 and c5 (a heading or totals row).
std::string NoNameText(Integer Row, std::string_view Code);
// A row without an employee's ID card, birth date and start date where most rows hold them (a
// summary, signature or note line): Cell is its c0.
std::string NoEmployeeMarksText(Integer Row, std::string_view Cell);
// c0 or c1 is a totals label or c1 a count (employee_import.h): Cell is that cell.
std::string TotalsRowText(Integer Row, std::string_view Cell);
std::string TitleRowText(Integer Row);
std::string NoCodeText(Integer Row);
// A code longer than the Width characters the record's code field holds.
std::string LongCodeText(Integer Row, std::string_view Code, Integer Width);
// The code (as stored) was added from row FirstRow of the same file.
std::string RepeatedCodeText(Integer Row, std::string_view Code, Integer FirstRow);
// The code is stored already with other values: on file (FirstRow -1), or added from row FirstRow
// of the same file; each column that differs with its value stored and in the row.
std::string DiffersText(Integer Row, std::string_view Code, Integer FirstRow, const std::vector<TColumnDiff>& Diffs);
// The record file refused the record or one of its keys with Error, of the engine's error class
// Class (IsamErrorClass), Detail the engine's cause where it knows one ("" otherwise): what it
// means and what to do, then the number, the engine's text and the cause.
std::string NotAddedText(Integer Row, std::string_view Code, Integer Error, Integer Class, std::string_view Detail);

// ---- The completion box ----
// Without rows left out or texts cut: "การทำงานเสร็จเรียบร้อยแล้ว", the rows added and the rows
// whose code was on file already.  With rows left out: first how many of the file's rows were not
// imported, then the same counts and the rows left out, named one a line (the rows named for one
// reason share one line of its advice, "29 แถว...: advice", before the rows, each listed without it);
// then the rows whose code
// is stored with other values, under a line that says how to change them; then the texts cut to
// their fields, one a line (with texts cut alone, the first line says how many).  Past ten lines of
// either list, the box names the file ListFile that lists them all, or, when ListFile is "", every
// further row by its number, runs of rows as ranges ("แถวที่ 14, 16-20").  An import ended before
// its last row opens instead with the program asked to end, the first row not read and how many
// were not.
std::string CompletionText(const TImportReport& Report, std::string_view ListFile);
// Whether the completion box needs the list file: a list longer than the box names one a line.
bool CompletionNeedsListFile(const TImportReport& Report);
// The list file's text: the rows left out (after the lines of advice they share, as in the box), the
// rows stored with other values under the line of the box that says how to change them, then the
// texts cut, one a line, CR LF after each.
std::string LeftOutListText(const TImportReport& Report);

// ---- Why the file is refused (after "Can not load file. ") ----
// A quoted field opened on Line swallowed whole rows (a lone quote typed as a ditto mark).
std::string DittoMarkText(Integer Line);
// The file's rows need more memory than the program may have.
std::string_view OutOfMemoryText();
// No delimiter gives the title row 26 fields: the most it got.
std::string TitleRowWidthText(Integer Fields);
// A delimiter gives 26 or more fields, but these columns (counted from 0, as the import's c0 ..
// c25) lack their titles: each with the title it needs and the cell it holds.
struct TMissingTitle {
  Integer Col = 0;
  std::string_view Title;
  std::string Cell;
};
std::string TitleRowTitlesText(const std::vector<TMissingTitle>& Missing);
// A UTF-8 cell holds a character (the code point) that code page 874 lacks.
std::string ForeignCharacterText(Integer Row, char32_t CodePoint);
