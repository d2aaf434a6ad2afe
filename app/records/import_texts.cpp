/*
 * Builds the Thai sentences, in code page 874, that name a rejected row, cell or title row, and
 * the closing summary of an import. Short reason phrases come back as views, to be set into a
 * longer line by CellFaultText; the other functions return a finished string. Nothing is kept
 * between calls. Cell texts and codes are inserted byte for byte without conversion, so they must
 * already be in code page 874.
 */
#include "app/records/import_texts.h"

#include <cstdio>

#include "platform/core/strings/cp874.h"
#include "suite/texts/money_text.h"

namespace {

// The named rows the completion box shows before it counts the rest.
constexpr std::size_t kShownRows = 10;

std::string Number(Integer n) { return std::to_string(n); }
// A count as the suite writes amounts: "1,234".
std::string Count(Integer n) { return FormatWholeAmount(0, static_cast<double>(n)); }

// Rows arrive counted from 0 with the title row as 0, and the reader counts from 1: Row 4 is shown
// as 5. Callers must pass the index without adding one themselves.
std::string RowText(Integer Row) { return std::string("แถวที่ "_cp874) + Number(Row + 1); }

// Quotes inside Text are not doubled or escaped; the result is for reading, not for writing back
// to a file.
std::string Quoted(std::string_view Text) { return "\"" + std::string(Text) + "\""; }

}  // namespace

std::string_view NotAnAmountText() { return "ไม่ใช่จำนวนเงิน"_cp874; }

std::string_view CommaNotThousandsText() {
  return "ใช้จุลภาคได้เฉพาะคั่นหลักพันหน้าจุดทศนิยม (เช่น 45,000.50)"_cp874;
}

std::string_view NotADateText() { return "ไม่ใช่วันที่ที่มีจริงในรูป วัน/เดือน/ปี พ.ศ. (เช่น 1/6/2555)"_cp874; }

std::string_view YearNotStorableText() { return "เก็บได้เฉพาะปี พ.ศ. 2500 ถึง 2599"_cp874; }

std::string CellFaultText(Integer Row, Integer Col, std::string_view Reason, std::string_view Cell) {
  // Columns shift by one as rows do, so c19 is shown as column 20.
  return RowText(Row) + std::string(" คอลัมน์ "_cp874) + Number(Col + 1) + ": " + std::string(Reason) + " " +
         Quoted(Cell);
}

std::string WideRowText(Integer Row, Integer Fields, Integer TitleFields) {
  return RowText(Row) + std::string(" มี "_cp874) + Number(Fields) +
         std::string(" ช่อง มากกว่าแถวหัวตารางซึ่งมี "_cp874) + Number(TitleFields) +
         std::string(" ช่อง: ข้อความที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด"_cp874);
}

std::string TitleRowText(Integer Row) { return RowText(Row) + std::string(" เป็นแถวหัวตารางซ้ำ"_cp874); }

std::string NoCodeText(Integer Row) { return RowText(Row) + std::string(" ไม่มีรหัสพนักงาน"_cp874); }

// The limit of 10 is written into the text, so it must change together with the check that calls
// this.
std::string LongCodeText(Integer Row, std::string_view Code) {
  return RowText(Row) + std::string(": รหัส "_cp874) + Quoted(Code) + std::string(" ยาวเกิน 10 ตัวอักษร"_cp874);
}

std::string RepeatedCodeText(Integer Row, std::string_view Code, Integer FirstRow) {
  return RowText(Row) + std::string(": รหัส "_cp874) + std::string(Code) + std::string(" ซ้ำกับแถวที่ "_cp874) +
         Number(FirstRow + 1);
}

std::string NotAddedText(Integer Row, std::string_view Code, Integer Error) {
  return RowText(Row) + std::string(": รหัส "_cp874) + std::string(Code) +
         std::string(" บันทึกลงแฟ้มไม่ได้ (ข้อผิดพลาด "_cp874) + Number(Error) + ")";
}

std::string CompletionText(Integer Added, Integer OnFile, const std::vector<std::string>& LeftOut) {
  std::string text = std::string("การทำงานเสร็จเรียบร้อยแล้ว"_cp874);
  text += "\n" + std::string("เพิ่มพนักงานใหม่ "_cp874) + Count(Added) + std::string(" คน"_cp874);
  // A zero count drops this line, whereas the added count above is shown even when it is 0.
  if (OnFile > 0)
    text += "\n" + std::string("ไม่ได้นำเข้า "_cp874) + Count(OnFile) +
            std::string(" แถวที่มีรหัสพนักงานอยู่ในแฟ้มแล้ว"_cp874);
  if (LeftOut.empty()) return text;
  text += "\n" + std::string("ไม่ได้นำเข้า "_cp874) + Count(static_cast<Integer>(LeftOut.size())) +
          std::string(" แถวต่อไปนี้:"_cp874);
  for (std::size_t i = 0; i < LeftOut.size() && i < kShownRows; ++i) text += "\n" + LeftOut[i];
  // With 12 rows left out, the heading counts 12, ten lines follow and this adds that 2 more
  // remain; with exactly 10 nothing is added.
  if (LeftOut.size() > kShownRows)
    text += "\n" + std::string("และอีก "_cp874) + Count(static_cast<Integer>(LeftOut.size() - kShownRows)) +
            std::string(" แถว"_cp874);
  return text;
}

std::string TitleRowWidthText(Integer Fields) {
  // The 26 is part of the literal and does not follow kImportColumns.
  return std::string("แถวหัวตาราง (แถวที่ 1) มีเพียง "_cp874) + Number(Fields) +
         std::string(" คอลัมน์: ต้องมีอย่างน้อย 26 คอลัมน์"_cp874);
}

std::string TitleRowTitlesText(const std::vector<std::pair<Integer, std::string_view>>& Missing) {
  std::string text = std::string("แถวหัวตาราง (แถวที่ 1) ไม่มีหัวคอลัมน์ที่ต้องมี:"_cp874);
  for (std::size_t i = 0; i < Missing.size(); ++i)
    text += (i == 0 ? " " : ", ") + std::string("คอลัมน์ "_cp874) + Number(Missing[i].first + 1) +
            std::string(" ต้องเป็น "_cp874) + Quoted(Missing[i].second);
  return text;
}

std::string ForeignCharacterText(Integer Row, char32_t CodePoint) {
  char code[16];
  // Pads to at least four hex digits: 0xE9 gives U+00E9, 0x1F600 gives U+1F600. Even eight digits
  // fit the 16 bytes.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(CodePoint));
  return RowText(Row) + std::string(" เป็น UTF-8 และมีอักขระ "_cp874) + code +
         std::string(" ซึ่งรหัสภาษาไทย (TIS-620 / code page 874) ไม่มี: ทั้งแฟ้มต้องบันทึกเป็นรหัสภาษาไทย"_cp874);
}
