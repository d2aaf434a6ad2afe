/*
 * Builds the Thai (code page 874) texts of the employee import: the reason a cell is refused, the
 * line naming a row, the completion box and the list file. Small helpers write the places, turning
 * rows and columns counted from 0 into numbers counted from 1. Finished lines come back in a
 * TImportReport, and Advised then searches them for wording listed in kSharedAdvice, to write
 * advice common to several rows once. The wording of a reason and its entry in that table must
 * therefore stay the same text. The functions keep no state between calls.
 */
#include "app/import/import_texts.h"

#include <algorithm>
#include <utility>

#include "app/import/import_cell_text.h"
#include "app/import/import_rows.h"
#include "platform/core/strings/code_point_name.h"
#include "platform/core/strings/cp874.h"
#include "suite/isam/status/isam_error_text.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"
#include "suite/texts/money_text.h"

namespace {

// The named rows the completion box shows before it counts the rest.
constexpr std::size_t kShownRows = 10;

// Digits without thousands commas: 1234 gives "1234" where Count gives "1,234".
std::string Number(Integer n) { return std::to_string(n); }
// A count as the suite writes amounts: "1,234".
std::string Count(Integer n) { return FormatWholeAmount(0, static_cast<double>(n)); }

// Row 0 is the title row and shows as 1. This is a row number, not a line of the file: the two
// part company once a quoted field runs over lines, so texts that speak of lines take those as
// separate arguments.
std::string RowText(Integer Row) { return std::string("แถวที่ "_cp874) + Number(Row + 1); }

// Quotes inside the text are not doubled: a cell holding one quote shows as three in a row.
std::string Quoted(std::string_view Text) { return "\"" + std::string(Text) + "\""; }

// "แถวที่ R คอลัมน์ C" (counted from 1, as a spreadsheet shows the file).
std::string CellPlace(Integer Row, Integer Col) { return RowText(Row) + std::string(" คอลัมน์ "_cp874) + Number(Col + 1); }

// A cell named by its place and text: แถวที่ R คอลัมน์ C "text"; one of the row named, คอลัมน์ C "text".
std::string CellText(Integer Row, Integer Col, std::string_view Cell) { return CellPlace(Row, Col) + " " + Quoted(Cell); }
// Leaves out the row, for clauses about a cell of the row the line has already named. c24 shows as
// column 25.
std::string ColumnText(Integer Col, std::string_view Cell) {
  return std::string("คอลัมน์ "_cp874) + Number(Col + 1) + " " + Quoted(Cell);
}

// "แถวที่ R มี F ช่อง " Than " W ช่อง: " Advice: a row wider than Than says.
std::string MoreFieldsText(Integer Row, Integer Fields, std::string_view Than, Integer Width, std::string_view Advice) {
  // Two pieces here are searched for later. The word for fields followed by Than makes the Mark of
  // the entry for wider rows, and the colon and blank before Advice are what SharedAdviceAt looks
  // for in front of the advice. Changing either stops wide rows from sharing their advice.
  return RowText(Row) + std::string(" มี "_cp874) + Number(Fields) + std::string(" ช่อง "_cp874) + std::string(Than) +
         " " + Number(Width) + std::string(" ช่อง: "_cp874) + std::string(Advice);
}

// The advice for a row wider than it should be: a comma in an unquoted text moved its later cells.
constexpr std::string_view kQuoteCommas = "ข้อความที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด"_cp874;

}  // namespace

// A bare reason, without place or cell: CellFaultText takes such a text and sets the place before
// it and the cell's content after it.
std::string_view NotAnAmountText() { return "ไม่ใช่จำนวนเงิน"_cp874; }

std::string_view CommaNotThousandsText() {
  return "ใช้จุลภาคได้เฉพาะคั่นหลักพันหน้าจุดทศนิยม (เช่น 45,000.50)"_cp874;
}

std::string_view NotADateText() { return "ไม่ใช่วันที่ที่มีจริงในรูป วัน/เดือน/ปี พ.ศ. (เช่น 1/6/2555)"_cp874; }

std::string_view YearNotStorableText() { return "เก็บได้เฉพาะปี พ.ศ. 2500 ถึง 2599"_cp874; }

std::string_view ErrorValueText() { return "เป็นค่าผิดพลาดของตารางคำนวณ ไม่ใช่จำนวนเงิน"_cp874; }

std::string_view OtherDashText() {
  return "มีขีดที่ไม่ใช่เครื่องหมายลบ (-) หน้าตัวเลข: จำนวนติดลบเขียน -1,500.00 หรือ (1,500.00)"_cp874;
}

// Whole and Tail are the digits on each side of the point. "45" and "000" give both readings,
// 45.000 and 45,000, so the user sees why the amount was not guessed. The bracketed words after
// the second reading and the advice after the last colon are repeated in kSharedAdvice.
std::string PointMayPartThousandsText(std::string_view Whole, std::string_view Tail) {
  const std::string whole(Whole), tail(Tail);
  return std::string("อ่านได้ทั้ง "_cp874) + whole + "." + tail + std::string(" (จุดทศนิยม) และ "_cp874) + whole + "," + tail +
         std::string(" (จุดคั่นหลักพัน) จึงบอกไม่ได้ว่าเป็นแบบใด: หลักพันต้องคั่นด้วยจุลภาค และทศนิยมมีไม่เกินสองตำแหน่ง (เช่น 45,000.00)"_cp874);
}

std::string_view NotANumberText() { return "ไม่ใช่ตัวเลข"_cp874; }

std::string_view NotYesOrNoText() {
  return "ต้องเป็น Y, YES, TRUE, 1, ใช่, จริง หรือ N, NO, FALSE, 0, ไม่, ไม่ใช่, เท็จ หรือว่าง"_cp874;
}

// The lost digits cannot be won back from the cell: 1234567890123 shortened to 1.23457E+12 keeps
// six of its thirteen. The advice therefore sends the user back to the spreadsheet to save the
// column as text.
std::string_view ShortenedNumberText() {
  return "เป็นตัวเลขที่ตารางคำนวณย่อเป็นรูปยกกำลัง (E) จนหลักท้ายหายไป: จัดรูปแบบคอลัมน์นี้เป็นข้อความแล้วบันทึกแฟ้มใหม่"_cp874;
}

// A number too long for its field is refused, where a long text is stored cut (CutTextText): a
// shortened number would be a valid-looking number of something else.
std::string IdentifierTooLongText(Integer Width) {
  return std::string("ยาวเกิน "_cp874) + Number(Width) +
         std::string(" ตัวอักษรของช่อง และเลขที่ตัดให้สั้นลงเป็นเลขอื่น จึงไม่เก็บ: ตรวจเลขนี้ในแฟ้ม"_cp874);
}

// Both code pages use the bytes above 0x7F for different letters: é of Windows-1252 is byte 0xE9,
// which code page 874 reads as a Thai tone mark.
std::string_view WesternCodePageText() {
  return "มีอักษรละตินที่อ่านผิดเป็นอักษรไทย: แฟ้มอาจบันทึกด้วยรหัสภาษาตะวันตก (Windows-1252) ไม่ใช่รหัสภาษาไทย"_cp874;
}

// Why is set directly after the word for "and", with no blank or stop, so it must be a clause that
// can go on from there, as RowMonthFirstText and its neighbours build. For 3/4/2012 the two
// readings are 3 April and 4 March. That "and" right after the second bracket belongs to the Mark
// in kSharedAdvice.
std::string BothOrdersText(std::string_view DayFirst, std::string_view MonthFirst, std::string_view Why) {
  return std::string("อ่านได้ทั้ง "_cp874) + std::string(DayFirst) + std::string(" (วันก่อนเดือน) และ "_cp874) +
         std::string(MonthFirst) + std::string(" (เดือนก่อนวัน) และ"_cp874) + std::string(Why) +
         std::string(" จึงบอกไม่ได้ว่าเป็นแบบใด: ต้องเขียนวันที่ในรูป วัน/เดือน/ปี"_cp874);
}

std::string RowMonthFirstText(Integer Col, std::string_view Cell) {
  return std::string("วันที่อื่นของแถวนี้เขียนเดือนก่อนวัน ("_cp874) + ColumnText(Col, Cell) + ")";
}

// For a row whose other dates contradict each other: 25/12/2012 can only be day first, 12/25/2012
// only month first. Both cells are shown, since neither alone explains the doubt.
std::string RowBothOrdersText(Integer DayCol, std::string_view DayCell, Integer MonthCol, std::string_view MonthCell) {
  return std::string("วันที่อื่นของแถวนี้เขียนทั้งวันก่อนเดือน ("_cp874) + ColumnText(DayCol, DayCell) +
         std::string(") และเดือนก่อนวัน ("_cp874) + ColumnText(MonthCol, MonthCell) + ")";
}

// The evidence may stand in another row than the one being named, so the cell is given with its
// row, where the Row... clauses give the column alone.
std::string FileMonthFirstText(const TCellShown& MonthFirst) {
  return std::string("แฟ้มนี้มีวันที่ ค.ศ. ที่เขียนเดือนก่อนวัน ("_cp874) +
         CellText(MonthFirst.Row, MonthFirst.Col, MonthFirst.Cell) + ")";
}

// Here the row's own month-first date is not taken as proof of the order: the other rows write the
// day first and none writes the month first, so it may be a typing error. The text shows that date
// and, with its row, a day-first date from elsewhere.
std::string RowMistypedMonthFirstText(Integer MonthCol, std::string_view MonthCell, const TCellShown& DayFirst) {
  return std::string("วันที่อื่นของแถวนี้เขียนเดือนก่อนวัน ("_cp874) + ColumnText(MonthCol, MonthCell) +
         std::string(") ซึ่งอาจพิมพ์ผิด เพราะแถวอื่นของแฟ้มเขียนวันก่อนเดือน ("_cp874) +
         CellText(DayFirst.Row, DayFirst.Col, DayFirst.Cell) + std::string(") และไม่มีแถวอื่นที่เขียนเดือนก่อนวัน"_cp874);
}

// Two digits fit two eras: 55 may be 2555 of the Buddhist era, which is 2012, or 1955. BuddhistRow
// and GregorianRow are examples of each era from other rows.
std::string BothErasText(std::string_view Buddhist, std::string_view Gregorian, const TCellShown& BuddhistRow,
                         const TCellShown& GregorianRow) {
  std::string text = std::string("ปีสองหลักอ่านได้ทั้ง "_cp874) + std::string(Buddhist) + std::string(" (พ.ศ.) และ "_cp874) +
                     std::string(Gregorian) + std::string(" (ค.ศ.) และวันที่อื่นของแถวนี้ไม่ได้บอกว่าเป็นแบบใด"_cp874);
  std::string others;
  // A Row of 0 means no example was found, which works because row 0 is the title row and holds no
  // date. With one example the clause names one era, with two it joins them, and with none it
  // stays empty.
  for (const auto& [era, row] : {std::pair{"พ.ศ."_cp874, &BuddhistRow}, std::pair{"ค.ศ."_cp874, &GregorianRow}})
    if (row->Row != 0)
      others += (others.empty() ? "" : std::string(" และ "_cp874)) + std::string(era) + std::string(" เช่น "_cp874) +
                CellText(row->Row, row->Col, row->Cell);
  // The bracket is added only when there is an example to put in it.
  if (!others.empty()) text += std::string(" (แถวอื่นของแฟ้มใช้ "_cp874) + others + ")";
  // The advice comes last and after a colon and a blank, whether or not examples precede it, so
  // that SharedAdviceAt finds it in either form.
  return text + std::string(": ต้องเขียนปีเป็นสี่หลัก"_cp874);
}

// Used when each era's reading breaks a rule between the row's dates. The limits (15 years, 80
// years, one year ahead) and the column numbers are plain words here and again in kSharedAdvice:
// when a limit changes in the checks, both texts must change with it. Columns 20 to 23 are c19 to
// c22.
std::string NeitherEraText(std::string_view Buddhist, std::string_view Gregorian) {
  return std::string("ปีสองหลักอ่านเป็น "_cp874) + std::string(Buddhist) + std::string(" (พ.ศ.) หรือ "_cp874) +
         std::string(Gregorian) +
         std::string(" (ค.ศ.) ก็ขัดกับวันที่อื่นของแถว: วันเกิด (คอลัมน์ 20) ต้องไม่อยู่หลังวันนี้ อยู่ก่อนวันเริ่มงาน "
                     "(คอลัมน์ 21 หรือวันนี้เมื่อคอลัมน์ 21 ว่าง) อย่างน้อย 15 ปี และอายุวันนี้ต้องไม่เกิน 80 ปี "
                     "คอลัมน์ 21 ต้องไม่อยู่หลังคอลัมน์ 23 และคอลัมน์ 21 และ 22 ต้องไม่เกินหนึ่งปีข้างหน้า"_cp874);
}

// Ends in the same advice as BothErasText but is another reason: the differing words before it
// keep the two counted apart in kSharedAdvice.
std::string TwoDigitYearOutsideCenturyText(std::string_view Read) {
  return std::string("ปีสองหลักอ่านได้เป็น "_cp874) + std::string(Read) +
         std::string(" (พ.ศ.) ซึ่งไม่อยู่ในช่วง พ.ศ. 2500 ถึง 2599: ต้องเขียนปีเป็นสี่หลัก"_cp874);
}

// The column number is written into the text: column 20 is the birth date, c19. The texts below
// name column 21, the start date c20, in the same way and do not follow the constants of
// import_rows.h.
std::string BeforeBirthText(std::string_view Birth) {
  return std::string("อยู่ก่อนวันเกิด "_cp874) + std::string(Birth) + std::string(" (คอลัมน์ 20)"_cp874);
}

// The start date does lie after the birth date, but by less than 15 years. A start before the
// birth has its own text, BeforeBirthText.
std::string StartBeforeWorkingAgeText(std::string_view Birth) {
  return std::string("อยู่หลังวันเกิด "_cp874) + std::string(Birth) + std::string(" (คอลัมน์ 20) ไม่ถึง 15 ปี"_cp874);
}

std::string BeforeStartText(std::string_view Start) {
  return std::string("อยู่ก่อนวันเริ่มงาน "_cp874) + std::string(Start) + std::string(" (คอลัมน์ 21)"_cp874);
}

// With column 21 empty the date of the import stands in as the start date. The text says so,
// because the user would otherwise look for a date the row does not hold.
std::string BeforeRunDateStartText(std::string_view RunDate) {
  return std::string("อยู่ก่อนวันเริ่มงาน "_cp874) + std::string(RunDate) +
         std::string(" (วันที่นำเข้า เพราะคอลัมน์ 21 ว่าง)"_cp874);
}

// The birth date is measured against the import date, again because column 21 is empty: born
// before it, but by less than 15 years.
std::string BornWithinWorkingAgeOfRunDateText(std::string_view RunDate) {
  return std::string("อยู่ก่อนวันเริ่มงาน "_cp874) + std::string(RunDate) +
         std::string(" (วันที่นำเข้า เพราะคอลัมน์ 21 ว่าง) ไม่ถึง 15 ปี"_cp874);
}

std::string_view BirthDateAfterTodayText() { return "วันเกิดอยู่หลังวันนี้"_cp874; }

// The cell's text comes last, after the reason and its advice. When Advised takes shared advice
// out of such a line, it must therefore join the text on both sides of it.
std::string CellFaultText(Integer Row, Integer Col, std::string_view Reason, std::string_view Cell) {
  return CellPlace(Row, Col) + ": " + std::string(Reason) + " " + Quoted(Cell);
}

// TitleFields is the width of the title row. WiderThanTheFileText and WiderThanMostRowsText
// compare with the other rows instead, so the caller picks the text that matches the width it
// compared with.
std::string WideRowText(Integer Row, Integer Fields, Integer TitleFields) {
  return MoreFieldsText(Row, Fields, "มากกว่าแถวหัวตารางซึ่งมี"_cp874, TitleFields, kQuoteCommas);
}

std::string WiderThanTheFileText(Integer Row, Integer Fields, Integer Width) {
  return MoreFieldsText(Row, Fields, "มากกว่าแถวอื่นของแฟ้มซึ่งมี"_cp874, Width, kQuoteCommas);
}

// The last argument holds a finding and then, after its own colon, the advice. Only the part after
// that second colon is in kSharedAdvice, so a row sharing the advice still says its cells may
// stand under the wrong titles.
std::string WiderThanMostRowsText(Integer Row, Integer Fields, Integer Width) {
  return MoreFieldsText(Row, Fields, "มากกว่าแถวส่วนใหญ่ของแฟ้มซึ่งมี"_cp874, Width,
                        "ช่องของแถวนี้อาจไม่อยู่ใต้หัวคอลัมน์ของมัน: ตรวจว่าแต่ละช่องอยู่ในคอลัมน์ที่ถูกต้อง"_cp874);
}

// SalaryDigits is passed apart from Salary because the cell may hold more than digits: "฿45" is
// shown as it stands, while the advice asks for "45.00". That advice differs from row to row, so
// it has no entry in kSharedAdvice.
std::string SplitAmountText(Integer Row, std::string_view Salary, std::string_view Second,
                            std::string_view SalaryDigits) {
  return RowText(Row) + ": " + ColumnText(kSalaryCol, Salary) + std::string(" และ"_cp874) +
         ColumnText(kSecondAmountCol, Second) +
         std::string(" อาจเป็นจำนวนเงินเดียวที่จุลภาคซึ่งไม่อยู่ในเครื่องหมายคำพูดแยกเป็นสองช่อง: "
                     "จำนวนเงินที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด และถ้าเป็นสองจำนวน ให้เขียนคอลัมน์ 25 เป็น "_cp874) +
         Quoted(std::string(SalaryDigits) + ".00");
}

namespace {

// A quote's fault: what it would join, then the advice; named at the quote's cell, or by the row
// alone when no cell begins with it (Col -1).
std::string QuoteFaultText(Integer Row, Integer Col, std::string_view Joins, std::string_view Cell) {
  const std::string reason = std::string(Joins) +
                             std::string(": เครื่องหมายคำพูดตัวเดียวใช้แทน \"เหมือนข้างบน\" ไม่ได้ "
                                         "ให้เขียนข้อความแทน หรือใส่เครื่องหมายคำพูดครอบทั้งช่อง"_cp874);
  return Col < 0 ? RowText(Row) + ": " + reason : CellFaultText(Row, Col, reason, Cell);
}

}  // namespace

std::string JoiningQuoteText(Integer Row, Integer Col, Integer FirstLine, Integer LastLine, std::string_view Cell) {
  return QuoteFaultText(Row, Col,
                        std::string("เครื่องหมายคำพูด (\") ที่ไม่ได้ปิดในบรรทัดเดียวกันจะรวมบรรทัดที่ "_cp874) +
                            Number(FirstLine) + "-" + Number(LastLine) +
                            std::string(" ของแฟ้มซึ่งมีแถวของพนักงานเป็นช่องเดียว"_cp874),
                        Cell);
}

std::string_view StrayQuoteText() {
  return "มีเครื่องหมายคำพูด (\") ที่ไม่มีคู่ ข้อความของช่องนี้จึงอาจเป็นส่วนของช่องในแถวข้างเคียง: "
         "เขียนข้อความแทนเครื่องหมายคำพูด หรือใส่เครื่องหมายคำพูดครอบทั้งช่อง"_cp874;
}

std::string_view DittoMarkCellText() {
  return "เป็นเครื่องหมายซ้ำที่แทน \"เหมือนข้างบน\" ซึ่งแฟ้มพนักงานเก็บเป็นข้อความไม่ได้: เขียนข้อความที่ซ้ำลงในช่องนี้"_cp874;
}

// Only the quote's own line can be given: with no closing quote there is no last line to name.
std::string UnclosedQuoteText(Integer Row, Integer Col, Integer Line, std::string_view Cell) {
  return QuoteFaultText(Row, Col,
                        std::string("เครื่องหมายคำพูด (\") ในบรรทัดที่ "_cp874) + Number(Line) +
                            std::string(" ไม่มีเครื่องหมายปิดจนจบแฟ้ม จึงจะรวมทุกบรรทัดต่อจากนั้นเป็นช่องเดียว"_cp874),
                        Cell);
}

// Row and QuoteRow are counted from 0, the two lines from 1. The row is named because it could be
// an employee's row or part of a text typed over lines, and the import cannot tell which.
std::string JoinedRowText(Integer Row, Integer QuoteRow, Integer FirstLine, Integer LastLine) {
  return RowText(Row) + std::string(": อยู่ในบรรทัดที่ "_cp874) + Number(FirstLine) + "-" + Number(LastLine) +
         std::string(" ที่เครื่องหมายคำพูดใน"_cp874) + RowText(QuoteRow) +
         std::string(" รวมเป็นช่องเดียว จึงบอกไม่ได้ว่าเป็นแถวของพนักงานหรือข้อความในช่องนั้น"_cp874);
}

// Unlike a refused cell, this one is stored, shortened. Both the kept and the dropped part are
// quoted so that the user can judge the loss without opening the file.
std::string CutTextText(Integer Row, Integer Col, Integer Width, std::string_view Kept, std::string_view LeftOut) {
  return CellPlace(Row, Col) + std::string(": ยาวเกิน "_cp874) + Number(Width) +
         std::string(" ตัวอักษรของช่อง จึงเก็บเพียง "_cp874) + Quoted(Kept) + std::string(" ตัด "_cp874) + Quoted(LeftOut) +
         std::string(" ทิ้ง"_cp874);
}

// Columns is written from the argument, but the summary in kSharedAdvice says 26 in words of its
// own and must be changed along with kImportColumns.
std::string NarrowRowText(Integer Row, Integer Fields, Integer Columns) {
  return RowText(Row) + std::string(" มีเพียง "_cp874) + Number(Fields) + std::string(" ช่อง ไม่ครบ "_cp874) +
         Number(Columns) +
         std::string(" ช่องที่นำเข้า: แถวถูกตัด หรือข้อความที่ขึ้นบรรทัดใหม่ต้องอยู่ในเครื่องหมายคำพูด"_cp874);
}

std::string NulByteText(Integer Row, Integer Col) {
  return CellPlace(Row, Col) + std::string(": มีไบต์ NUL (0x00) ซึ่งข้อความไม่มี: แฟ้มถูกตัดกลางแถวหรือเสียหาย"_cp874);
}

// The columns named, 2 and 6, are c1 and c5, the two cells HoldsName looks at.
std::string NoNameText(Integer Row, std::string_view Code) {
  return RowText(Row) + std::string(": รหัส "_cp874) + Quoted(Code) +
         std::string(" ไม่มีชื่อ (คอลัมน์ 2 และ 6 ว่าง): แถวหัวข้อหรือแถวยอดรวมไม่ใช่พนักงาน"_cp874);
}

// Columns 16, 20 and 21 are kEmployeeMarkCols (15, 19, 20) raised by one. They are spelled out in
// the text, so a change of that list must be made here too.
std::string NoEmployeeMarksText(Integer Row, std::string_view Cell) {
  return RowText(Row) + ": " + Quoted(Cell) +
         std::string(" ไม่มีเลขบัตรประชาชน วันเกิด และวันเริ่มงาน (คอลัมน์ 16, 20 และ 21 ว่าง) ซึ่งแถวส่วนใหญ่ของแฟ้มมี: "
                     "แถวสรุป แถวลงชื่อ หรือหมายเหตุใต้ตารางไม่ใช่พนักงาน"_cp874);
}

std::string TotalsRowText(Integer Row, std::string_view Cell) {
  return RowText(Row) + ": " + Quoted(Cell) + std::string(" เป็นแถวยอดรวม ไม่ใช่พนักงาน"_cp874);
}

std::string TitleRowText(Integer Row) { return RowText(Row) + std::string(" เป็นแถวหัวตารางซ้ำ"_cp874); }

std::string NoCodeText(Integer Row) { return RowText(Row) + std::string(" ไม่มีรหัสพนักงาน"_cp874); }

std::string LongCodeText(Integer Row, std::string_view Code, Integer Width) {
  return RowText(Row) + std::string(": รหัส "_cp874) + Quoted(Code) + std::string(" ยาวเกิน "_cp874) + Number(Width) +
         std::string(" ตัวอักษร"_cp874);
}

// FirstRow is counted from 0 like Row, so both are raised by one in the text.
std::string RepeatedCodeText(Integer Row, std::string_view Code, Integer FirstRow) {
  return RowText(Row) + std::string(": รหัส "_cp874) + std::string(Code) + std::string(" ซ้ำกับแถวที่ "_cp874) +
         Number(FirstRow + 1);
}

// A negative FirstRow says the code was already in the employee file. Otherwise it is the earlier
// row of this import, counted from 0, that holds the same code.
std::string DiffersText(Integer Row, std::string_view Code, Integer FirstRow, const std::vector<TColumnDiff>& Diffs) {
  std::string text = RowText(Row) + std::string(": รหัส "_cp874) + std::string(Code) +
                     (FirstRow < 0 ? std::string(" อยู่ในแฟ้มแล้ว"_cp874)
                                   : std::string(" ซ้ำกับแถวที่ "_cp874) + Number(FirstRow + 1)) +
                     std::string(" แต่ต่างกัน:"_cp874);
  // Each difference reads: column, stored value, slash, value in the row. DifferHeading explains
  // that order to the user, so the two must agree.
  for (std::size_t i = 0; i < Diffs.size(); ++i)
    text += (i == 0 ? std::string(" คอลัมน์ "_cp874) : std::string(", คอลัมน์ "_cp874)) + Number(Diffs[i].Col + 1) + " " +
            Diffs[i].Stored + " / " + Diffs[i].InRow;
  return text;
}

// The duplicate key is tested before the error's class, so it gets its own cause whatever class it
// carries. A conflict asks for another import once the other machine is done, and any other error
// asks for its cause to be removed first.
std::string NotAddedText(Integer Row, std::string_view Code, Integer Error, Integer Class, std::string_view Detail) {
  // Key 1 refuses a code on file, which is counted, not named: a duplicate key here is an entry of
  // keys 2 to 5 left behind by an employee deleted without them (a stale entry).
  const std::string cause =
      Error == isam_error::KeyExists
          ? std::string("ดัชนีของแฟ้มพนักงาน PRFILE01 มีรายการค้างของพนักงานที่ถูกลบไปแล้ว: "
                        "คำสั่ง isam check PRFILE01 ในโฟลเดอร์ของบริษัทบอกรายการนั้นและวิธีแก้"_cp874)
      : Class == isam_class::Conflict
          ? std::string("เครื่องอื่นใช้แฟ้มพนักงานอยู่: นำเข้าแฟ้มนี้อีกครั้งเมื่อเครื่องนั้นเลิกใช้"_cp874)
          : std::string("แฟ้มพนักงานรับระเบียนนี้ไม่ได้: นำเข้าแฟ้มนี้อีกครั้งเมื่อแก้สาเหตุแล้ว"_cp874);
  // The number and text of the error follow the cause in brackets, and Detail is added after a
  // semicolon only when there is one.
  return RowText(Row) + std::string(": รหัส "_cp874) + std::string(Code) + std::string(" บันทึกลงแฟ้มไม่ได้: "_cp874) +
         cause + std::string(" (ข้อผิดพลาด "_cp874) + Number(Error) + ": " + IsamErrorText(Error) +
         (Detail.empty() ? "" : "; " + std::string(Detail)) + ")";
}

namespace {

// The rows as the box names them: "แถวที่ 14, 16-20, 25" (rows counted from 1, the title row 1;
// a row named more than once, for several cells, once).
std::string RowRanges(std::vector<Integer>::const_iterator First, std::vector<Integer>::const_iterator Last) {
  // The rows must be in ascending order, as only neighbours are compared. Rows 13, 15, 15, 16, 19
  // (counted from 0) give "14, 16-17, 20".
  std::string text = std::string("แถวที่ "_cp874);
  for (auto it = First; it != Last;) {
    // end is moved past the run that starts at it. An equal number continues the run as well as
    // the next higher one, since a row cut in several cells appears once for each.
    auto end = it + 1;
    while (end != Last && (*end == *(end - 1) || *end == *(end - 1) + 1)) ++end;
    if (it != First) text += ", ";
    text += Number(*it + 1);
    // Compares the values, not the length of the run: 15, 15 is two entries but one row and gives
    // "16", not "16-16".
    if (*(end - 1) != *it) text += "-" + Number(*(end - 1) + 1);
    it = end;
  }
  return text;
}

}  // namespace

namespace {

// A reason rows are named for whose advice they share: Mark, a piece of text only that reason's
// lines hold; Summary, what such rows write or hold (after "N แถว"); Advice, the clause after ": "
// that says what to do, as the reason's own text writes it.
struct TSharedAdvice {
  // Mark tells the reasons apart and Advice is what is cut from the lines, so both must be exact
  // copies of what the reason functions write. Summary is shown only in the shared line and may be
  // worded freely.
  std::string_view Mark, Summary, Advice;
};

// A text changed in its function but not here raises no error: its rows merely stop sharing and
// each repeats the full advice. Two reasons may have the same Advice, as the first two entries do,
// as long as their Marks differ.
constexpr TSharedAdvice kSharedAdvice[] = {
    {"ปีสองหลักอ่านได้ทั้ง"_cp874, "เขียนปีสองหลักที่อ่านได้ทั้ง พ.ศ. และ ค.ศ."_cp874, "ต้องเขียนปีเป็นสี่หลัก"_cp874},
    {"ซึ่งไม่อยู่ในช่วง พ.ศ. 2500 ถึง 2599"_cp874, "เขียนปีสองหลักที่อ่านเป็นปีก่อน พ.ศ. 2500"_cp874,
     "ต้องเขียนปีเป็นสี่หลัก"_cp874},
    {"ก็ขัดกับวันที่อื่นของแถว"_cp874, "เขียนปีสองหลักที่ขัดกับวันที่อื่นของแถวทั้ง พ.ศ. และ ค.ศ."_cp874,
     "วันเกิด (คอลัมน์ 20) ต้องไม่อยู่หลังวันนี้ อยู่ก่อนวันเริ่มงาน (คอลัมน์ 21 หรือวันนี้เมื่อคอลัมน์ 21 ว่าง) "
     "อย่างน้อย 15 ปี และอายุวันนี้ต้องไม่เกิน 80 ปี คอลัมน์ 21 ต้องไม่อยู่หลังคอลัมน์ 23 และคอลัมน์ 21 และ 22 "
     "ต้องไม่เกินหนึ่งปีข้างหน้า"_cp874},
    {"(เดือนก่อนวัน) และ"_cp874, "เขียนวันที่ที่อ่านได้ทั้งวันก่อนเดือนและเดือนก่อนวัน"_cp874,
     "ต้องเขียนวันที่ในรูป วัน/เดือน/ปี"_cp874},
    {"(จุดคั่นหลักพัน)"_cp874, "เขียนจำนวนเงินที่จุดอาจคั่นหลักพัน"_cp874,
     "หลักพันต้องคั่นด้วยจุลภาค และทศนิยมมีไม่เกินสองตำแหน่ง (เช่น 45,000.00)"_cp874},
    {"ที่ไม่มีคู่"_cp874, "มีเครื่องหมายคำพูดที่ไม่มีคู่"_cp874,
     "เขียนข้อความแทนเครื่องหมายคำพูด หรือใส่เครื่องหมายคำพูดครอบทั้งช่อง"_cp874},
    {"เป็นเครื่องหมายซ้ำที่แทน"_cp874, "มีเครื่องหมายซ้ำแทนข้อความ"_cp874, "เขียนข้อความที่ซ้ำลงในช่องนี้"_cp874},
    {"ย่อเป็นรูปยกกำลัง"_cp874, "มีตัวเลขที่ตารางคำนวณย่อเป็นรูปยกกำลัง (E)"_cp874,
     "จัดรูปแบบคอลัมน์นี้เป็นข้อความแล้วบันทึกแฟ้มใหม่"_cp874},
    {"เลขที่ตัดให้สั้นลงเป็นเลขอื่น"_cp874, "มีเลขยาวเกินช่องของแฟ้มพนักงาน"_cp874, "ตรวจเลขนี้ในแฟ้ม"_cp874},
    {"มีอักษรละตินที่อ่านผิดเป็นอักษรไทย"_cp874, "มีอักษรละตินที่อ่านผิดเป็นอักษรไทย"_cp874,
     "แฟ้มอาจบันทึกด้วยรหัสภาษาตะวันตก (Windows-1252) ไม่ใช่รหัสภาษาไทย"_cp874},
    {"มากกว่าแถวส่วนใหญ่"_cp874, "มีช่องมากกว่าแถวส่วนใหญ่ในคอลัมน์ที่แถวหัวตารางมีหัว"_cp874,
     "ตรวจว่าแต่ละช่องอยู่ในคอลัมน์ที่ถูกต้อง"_cp874},
    {" ช่อง มากกว่าแถว"_cp874, "มีช่องมากกว่าแถวอื่น"_cp874, kQuoteCommas},
    {"ไม่มีเลขบัตรประชาชน วันเกิด และวันเริ่มงาน"_cp874, "ไม่มีเลขบัตรประชาชน วันเกิด และวันเริ่มงาน"_cp874,
     "แถวสรุป แถวลงชื่อ หรือหมายเหตุใต้ตารางไม่ใช่พนักงาน"_cp874},
    {"ช่องที่นำเข้า"_cp874, "มีช่องไม่ครบ 26 ช่องที่นำเข้า"_cp874,
     "แถวถูกตัด หรือข้อความที่ขึ้นบรรทัดใหม่ต้องอยู่ในเครื่องหมายคำพูด"_cp874},
};

// Where the line writes ": " and the advice it may share, or npos; Advice the reason's.
std::size_t SharedAdviceAt(std::string_view Line, const TSharedAdvice*& Advice) {
  for (const TSharedAdvice& shared : kSharedAdvice) {
    if (Line.find(shared.Mark) == std::string_view::npos) continue;
    // The colon and blank are part of the search, so the position returned is where the cut
    // begins. The search runs from the end because a reason may hold earlier colons.
    const std::size_t at = Line.rfind(": " + std::string(shared.Advice));
    // A Mark without its advice is not enough, as the same words could stand in a cell the line
    // quotes. The next entry is then tried.
    if (at == std::string_view::npos) continue;
    Advice = &shared;
    return at;
  }
  // Advice is left untouched here, so the caller must set it to null beforehand, as Advised does.
  return std::string_view::npos;
}

// The rows left out as the box and the list show them: first one line for each reason whose advice
// two rows or more share ("29 แถวเขียนปีสองหลักที่อ่านได้ทั้ง พ.ศ. และ ค.ศ.: ต้องเขียนปีเป็นสี่หลัก"), in the
// order of their first rows; then every row, in the file's order, a row sharing advice without it.
struct TAdvisedRows {
  std::vector<std::string> Advice, Rows;
};
// Works in two passes, because whether a row's advice is shared is known only after all lines are
// counted. The first pass finds each line's reason and counts it, the second shortens the lines.
TAdvisedRows Advised(const std::vector<std::string>& Lines) {
  std::vector<const TSharedAdvice*> reasons(Lines.size(), nullptr);
  // A position has meaning only where the line's reason is not null.
  std::vector<std::size_t> at(Lines.size());
  std::vector<std::pair<const TSharedAdvice*, Integer>> counts;   // in the order of their first rows
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    at[i] = SharedAdviceAt(Lines[i], reasons[i]);
    if (reasons[i] == nullptr) continue;
    // A plain search over a short list, kept in place of a map so that the reasons stay in the
    // order they were first met.
    const auto counted = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == reasons[i]; });
    if (counted == counts.end()) counts.push_back({reasons[i], 1});
    else ++counted->second;
  }
  TAdvisedRows advised;
  for (const auto& [reason, rows] : counts)
    if (rows > 1)
      advised.Advice.push_back(Count(rows) + std::string(" แถว"_cp874) + std::string(reason->Summary) + ": " +
                               std::string(reason->Advice));
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const TSharedAdvice* reason = reasons[i];
    // Every reason found has an entry in counts, so the absence of an entry with a count of 1
    // means two rows or more. A reason with one row keeps its advice in the line, as no shared
    // line is written for it.
    const bool shared = reason != nullptr && std::find(counts.begin(), counts.end(), std::pair{reason, Integer(1)}) == counts.end();
    // Drops the advice and the two characters before it, and keeps what follows. A line ending:
    // reason: advice "1.2E+12" becomes: reason "1.2E+12". Where the advice ends the line, the
    // second part is empty.
    advised.Rows.push_back(shared ? Lines[i].substr(0, at[i]) + Lines[i].substr(at[i] + 2 + reason->Advice.size()) : Lines[i]);
  }
  return advised;
}

}  // namespace

// Uses the same limit as ShownList, so the list file is asked for exactly when the box cuts one of
// its lists. Ten lines still fit, eleven do not.
bool CompletionNeedsListFile(const TImportReport& Report) {
  return Report.LeftOut.size() > kShownRows || Report.Differ.size() > kShownRows || Report.Cut.size() > kShownRows;
}

namespace {

// One list of the box: its first ten lines, then how many more and where they all are (the list
// file, or the rows by number); Unit the word of the count ("แถว", "ช่อง").
std::string ShownList(const std::vector<std::string>& Lines, const std::vector<Integer>& Rows, std::string_view Unit,
                      std::string_view ListFile, std::string_view InTheFile) {
  std::string text;
  for (std::size_t i = 0; i < Lines.size() && i < kShownRows; ++i) text += "\n" + Lines[i];
  // A list that fits ends here, with no count and no mention of the list file.
  if (Lines.size() <= kShownRows) return text;
  text += "\n" + std::string("และอีก "_cp874) + Count(Integer(Lines.size() - kShownRows)) + " " + std::string(Unit);
  if (!ListFile.empty()) return text + std::string(InTheFile) + std::string(ListFile);
  // Without a list file the remaining rows are given by number. Rows runs parallel to Lines, so
  // the first ten, already shown, are skipped. The minimum keeps the start from passing the end of
  // Rows.
  return text + ": " + RowRanges(Rows.begin() + std::ptrdiff_t(std::min(kShownRows, Rows.size())), Rows.end());
}

// The line over the rows stored with other values (Rows of them): what the values are and how to
// change them.
std::string DifferHeading(Integer Rows) {
  return std::string("ไม่ได้นำเข้า "_cp874) + Count(Rows) +
         std::string(" แถวต่อไปนี้ที่มีรหัสพนักงานเก็บไว้แล้วแต่ข้อมูลต่างกัน (ค่าที่เก็บไว้ / ค่าในแถว) "
                     "เพราะการนำเข้าไม่แก้พนักงานที่มีอยู่: ถ้าค่าในแถวถูกต้อง ให้แก้พนักงานนั้นในโปรแกรมเงินเดือนและค่าแรง"_cp874);
}

}  // namespace

// The headline is followed by the number added, then by those lists that are not empty.
std::string CompletionText(const TImportReport& Report, std::string_view ListFile) {
  const std::vector<std::string>& leftOut = Report.LeftOut;
  const auto named = static_cast<Integer>(leftOut.size());
  const auto differ = static_cast<Integer>(Report.Differ.size());
  const auto cut = static_cast<Integer>(Report.Cut.size());
  // The first case that holds gives the headline: a stopped import, rows left out, texts cut, then
  // plain success. FirstRowNotRead is 0 when all was read, the title row being 0. Rows already on
  // file do not prevent success alone but join the total otherwise: 5 on file, 2 left out and 1
  // differing give 8.
  std::string text = Report.FirstRowNotRead != 0
                         ? std::string("โปรแกรมถูกสั่งให้จบก่อนนำเข้าครบ: ยังไม่ได้อ่าน "_cp874) + Count(Report.RowsNotRead) +
                               std::string(" แถว ตั้งแต่แถวที่ "_cp874) + Count(Report.FirstRowNotRead + 1)
                     : named + differ != 0 ? std::string("ไม่ได้นำเข้า "_cp874) + Count(Report.OnFile + named + differ) +
                                              std::string(" แถวของแฟ้ม"_cp874)
                     : cut != 0 ? std::string("นำเข้าครบทุกแถว แต่ตัดข้อความ "_cp874) + Count(cut) +
                                      std::string(" ช่องที่ยาวเกินช่องของแฟ้มพนักงาน"_cp874)
                                : std::string("การทำงานเสร็จเรียบร้อยแล้ว"_cp874);
  text += "\n" + std::string("เพิ่มพนักงานใหม่ "_cp874) + Count(Report.Added) + std::string(" คน"_cp874);
  if (Report.OnFile > 0)
    text += "\n" + std::string("ไม่ได้นำเข้า "_cp874) + Count(Report.OnFile) +
            std::string(" แถวที่มีรหัสพนักงานอยู่ในแฟ้มแล้ว"_cp874);
  if (!leftOut.empty()) {
    const TAdvisedRows advised = Advised(leftOut);
    text += "\n" + std::string("ไม่ได้นำเข้า "_cp874) + Count(named) + std::string(" แถวต่อไปนี้:"_cp874);
    // The shared advice stands above the rows and does not count toward the ten lines shown.
    for (const std::string& advice : advised.Advice) text += "\n" + advice;
    // Advised keeps one line for each row in the same order, so LeftOutRows still matches its
    // lines by position.
    text += ShownList(advised.Rows, Report.LeftOutRows, "แถว"_cp874, ListFile,
                      " ดูทุกแถวที่ไม่ได้นำเข้าและเหตุผลในแฟ้ม "_cp874);
  }
  if (differ != 0)
    text += "\n" + DifferHeading(differ) +
            ShownList(Report.Differ, Report.DifferRows, "แถว"_cp874, ListFile,
                      " ดูทุกแถวที่ไม่ได้นำเข้าและเหตุผลในแฟ้ม "_cp874);
  if (cut != 0)
    text += "\n" + std::string("ตัดข้อความให้พอดีช่องของแฟ้มพนักงาน "_cp874) + Count(cut) +
            std::string(" ช่องต่อไปนี้:"_cp874) +
            ShownList(Report.Cut, Report.CutRows, "ช่อง"_cp874, ListFile, " ดูทุกช่องที่ตัดในแฟ้ม "_cp874);
  return text;
}

// Writes the lists whole, without the box's limit of ten and without its counts, and ends lines
// with CR LF where the box uses a bare line feed. The order is shared advice, rows left out, rows
// that differ under their heading, then the cut cells.
std::string LeftOutListText(const TImportReport& Report) {
  std::string text;
  const TAdvisedRows advised = Advised(Report.LeftOut);
  for (const auto* lines : {&advised.Advice, &advised.Rows})
    for (const std::string& line : *lines) text += line + "\r\n";
  if (!Report.Differ.empty()) text += DifferHeading(Integer(Report.Differ.size())) + "\r\n";
  for (const auto* lines : {&Report.Differ, &Report.Cut})
    for (const std::string& line : *lines) text += line + "\r\n";
  return text;
}

std::string DittoMarkText(Integer Line) {
  return "The quoted field opened on line " + std::to_string(Line) +
         " runs over its line end and holds the next rows' cells: a lone quote (a ditto mark) or a stray one joins the "
         "rows up to the next quote.  Quote the whole cell, or write the text in place of the quote.";
}

std::string_view OutOfMemoryText() {
  return "หน่วยความจำไม่พอสำหรับอ่านแฟ้มนี้ทั้งแฟ้ม: แบ่งแฟ้มเป็นหลายแฟ้มแล้วนำเข้าทีละแฟ้ม"_cp874;
}

// The required 26 is written into the text and must follow kImportColumns.
std::string TitleRowWidthText(Integer Fields) {
  return std::string("แถวหัวตาราง (แถวที่ 1) มีเพียง "_cp874) + Number(Fields) +
         std::string(" คอลัมน์: ต้องมีอย่างน้อย 26 คอลัมน์"_cp874);
}

std::string TitleRowTitlesText(const std::vector<TMissingTitle>& Missing) {
  std::string text = std::string("แถวหัวตาราง (แถวที่ 1) ไม่มีหัวคอลัมน์ที่ต้องมี:"_cp874);
  for (std::size_t i = 0; i < Missing.size(); ++i) {
    // Trimmed first, so that a title cell holding nothing but blanks is reported as empty and not
    // as a pair of quotes around blanks.
    const std::string_view cell = TrimCellBlanks(Missing[i].Cell);
    text += (i == 0 ? " " : ", ") + std::string("คอลัมน์ "_cp874) + Number(Missing[i].Col + 1) +
            std::string(" ต้องเป็น "_cp874) + Quoted(Missing[i].Title) +
            (cell.empty() ? std::string(" (ว่าง)"_cp874) : std::string(" (มี "_cp874) + Quoted(cell) + ")");
  }
  return text;
}

std::string ForeignCharacterText(Integer Row, char32_t CodePoint) {
  // The ditto mark "same as above", which a cell never stores as its text.
  constexpr char32_t kDittoMark = 0x3003;
  // The ditto mark gets its own advice because saving the file in the Thai code page cannot keep
  // it: the repeated text has to be typed in first. For other characters the text names the
  // character and asks for the whole file to be saved in that code page.
  if (CodePoint == kDittoMark)
    return RowText(Row) + std::string(" เป็น UTF-8 และมีเครื่องหมายซ้ำ (U+3003) ที่แทน \"เหมือนข้างบน\" ซึ่งรหัสภาษาไทย "
                                      "(TIS-620 / code page 874) ไม่มี: เขียนข้อความที่ซ้ำลงในช่องนั้น "
                                      "และบันทึกทั้งแฟ้มเป็นรหัสภาษาไทย"_cp874);
  return RowText(Row) + std::string(" เป็น UTF-8 และมีอักขระ "_cp874) + CodePointName(CodePoint) +
         std::string(" ซึ่งรหัสภาษาไทย (TIS-620 / code page 874) ไม่มี: ทั้งแฟ้มต้องบันทึกเป็นรหัสภาษาไทย"_cp874);
}
