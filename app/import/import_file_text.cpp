#include "app/import/import_file_text.h"

#include <algorithm>
#include <string_view>

#include "app/import/import_texts.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/strings/western_text.h"
#include "platform/os/folders/file_names.h"

namespace {

// The code of a cell's text: no byte above 0x7F (either code), code page 874, UTF-8, UTF-8 with
// a character code page 874 lacks, or neither.
enum class TextCode { kAscii, kCodePage, kUtf8, kUtf8Foreign, kNone };

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsAscii(std::string_view Text) {
  return std::all_of(Text.begin(), Text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsCodePageText(std::string_view Text) {
  return std::all_of(Text.begin(), Text.end(), [](char c) { return IsCp874Character(static_cast<unsigned char>(c)); });
}

// Eight-bit text: every byte a character of code page 874, or one only a Western code page has
// (a name saved in Windows-1252, "Müller"), which the import names in its row (western_text.h)
// rather than taking the file for binary.
bool IsEightBitText(std::string_view Text) {
  return std::all_of(Text.begin(), Text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return IsCp874Character(b) || IsWesternOnlyByte(b);
  });
}

// Well-formed UTF-8 of characters code page 874 has: Thai in UTF-8 passes; code page 874 text
// that happens to be well-formed (a consonant from 0xC2 on before one up to 0xBF: "ลง" is
// U+0167) encodes characters the code page lacks, and does not.
bool IsUtf8OfCodePageText(std::string_view Text) {
  if (!IsUtf8Text(Text)) return false;
  const std::u16string wide = Utf8ToUtf16(Text);
  return IsCp874Text(wide) && IsCodePageText(Utf16ToCp874(wide));
}

// Whether every byte of the text is a printable ASCII character or a tab: a cell of either code,
// with nothing the checks below look for (most cells of a file; read in one pass).
bool IsPlainAscii(std::string_view Text) {
  return std::all_of(Text.begin(), Text.end(), [](char c) { return (c >= 0x20 && c < 0x7F) || c == '\t'; });
}

// A control byte that no text holds: not a NUL (a blank line of an exported file may), a tab, a
// line end, nor the Ctrl-Z that the line rule names.
bool HoldsControlByte(std::string_view Text) {
  return std::any_of(Text.begin(), Text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b != 0 && b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x1A;
  });
}

// The first character of UTF-8 text that code page 874 lacks; 0 when it has them all.
char32_t ForeignCharacter(std::string_view Text) {
  for (std::size_t i = 0; i < Text.size();) {
    const char32_t u = cp874_detail::DecodeUtf8(Text, i);
    if (cp874_detail::FromUnicode(u) < 0) return u;
  }
  return 0;
}

// Well-formed UTF-8 that is no code page 874 text (an emoji, a thin space), or that is but stands
// in a file of UTF-8 (a full-width digit is three letters of the code page), holds a character
// the code page lacks.
TextCode CodeOf(std::string_view Cell, TextCode FileCode) {
  if (IsAscii(Cell)) return TextCode::kAscii;
  if (IsUtf8OfCodePageText(Cell)) return TextCode::kUtf8;
  const bool codePage = IsEightBitText(Cell);
  if ((!codePage || FileCode == TextCode::kUtf8) && IsUtf8Text(Cell) && ForeignCharacter(Cell) != 0)
    return TextCode::kUtf8Foreign;
  return codePage ? TextCode::kCodePage : TextCode::kNone;
}

std::string Counted(Integer Index) { return std::to_string(Index + 1); }

std::string NoText(Integer Row) {
  return std::string("แฟ้มนี้ไม่ใช่แฟ้มข้อความ (เป็นแฟ้มไบนารีหรือ UTF-16): แถวที่ "_cp874) + Counted(Row) +
         std::string(" มีไบต์ที่ไม่ใช่ตัวอักษร"_cp874);
}

std::string MixedCodes(Integer Utf8Row, Integer CodePageRow) {
  return std::string("แถวที่ "_cp874) + Counted(Utf8Row) + std::string(" เป็น UTF-8 แต่แถวที่ "_cp874) +
         Counted(CodePageRow) +
         std::string(" เป็นรหัสภาษาไทย (TIS-620 / code page 874): ทั้งแฟ้มต้องเป็นรหัสเดียวกัน"_cp874);
}

std::string MarkBeforeCodePage(Integer CodePageRow) {
  return std::string("แฟ้มขึ้นต้นด้วยเครื่องหมาย UTF-8 (byte-order mark EF BB BF) แต่แถวที่ "_cp874) + Counted(CodePageRow) +
         std::string(" เป็นรหัสภาษาไทย (TIS-620 / code page 874): ต้องบันทึกแฟ้มเป็นรหัสภาษาไทยโดยไม่มีเครื่องหมายนี้"_cp874);
}

// Text as one word of a shell command: in single quotes, each quote of its own written '\''.
std::string ShellWord(std::string_view Text) {
  std::string word = "'";
  for (const char c : Text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

// The fault of the file's code (item 1 of the header), or "".
std::string CodeFault(TProStringGrid& Grid, std::string_view FileName) {
  std::string cell;
  Grid.ReadCellText(0, 0, cell);
  if (cell.starts_with("\xFF\xFE") || cell.starts_with("\xFE\xFF"))
    return std::string("แฟ้มนี้บันทึกเป็น UTF-16: ต้องบันทึกเป็นรหัสภาษาไทย (TIS-620 / code page 874)"_cp874);
  TextCode fileCode = TextCode::kAscii;
  Integer fileRow = -1;   // the first row of the file's code; -1 while only the UTF-8 mark says it
  if (cell.starts_with(kUtf8Mark)) fileCode = TextCode::kUtf8;
  for (Integer row = 0; row < Grid.RowCount(); ++row)
    for (Integer col = 0; col < Grid.ColCount(); ++col) {
      Grid.ReadCellText(col, row, cell);
      const std::string_view text = row == 0 && col == 0 && cell.starts_with(kUtf8Mark)
                                        ? std::string_view(cell).substr(kUtf8Mark.size())
                                        : std::string_view(cell);
      if (IsPlainAscii(text)) continue;
      if ((row == 0 && text.find('\0') != std::string_view::npos) || HoldsControlByte(text)) return NoText(row);
      const TextCode code = CodeOf(text, fileCode);
      if (code == TextCode::kUtf8Foreign) return ForeignCharacterText(row, ForeignCharacter(text));
      if (code != TextCode::kAscii && code == fileCode && fileRow < 0) fileRow = row;
      if (code == TextCode::kAscii || code == fileCode) continue;
      if (code == TextCode::kNone) return NoText(row);
      if (fileCode != TextCode::kAscii && fileRow < 0) return MarkBeforeCodePage(row);
      if (fileCode != TextCode::kAscii)
        return code == TextCode::kUtf8 ? MixedCodes(row, fileRow) : MixedCodes(fileRow, row);
      fileCode = code;
      fileRow = row;
    }
  if (fileCode == TextCode::kUtf8)
    return "The file is in UTF-8; it must be in the Thai code page (TIS-620 / code page 874).  Convert it with: " +
           Utf8ConversionCommand(FileName);
  return {};
}

// The fault of the file's lines (item 2 of the header), or "".
std::string LineFault(const TProStringGrid& Grid) {
  if (const Integer line = Grid.LoneCRLine(); line != 0)
    return std::string("บรรทัดที่ "_cp874) + std::to_string(line) +
           std::string(" จบด้วย CR ตัวเดียว: บรรทัดของแฟ้มต้องจบด้วย CR LF หรือ LF"_cp874);
  if (const Integer line = Grid.CtrlZLine(); line != 0)
    return std::string("บรรทัดที่ "_cp874) + std::to_string(line) +
           std::string(" มีไบต์ 0x1A (Ctrl-Z) ซึ่งตัดข้อความที่ตามมาทิ้ง"_cp874);
  return {};
}

}  // namespace

std::string ImportFileTextFault(TProStringGrid& Grid, std::string_view FileName) {
  if (std::string fault = CodeFault(Grid, FileName); !fault.empty()) return fault;
  return LineFault(Grid);
}

std::string Utf8ConversionCommand(std::string_view FileName) {
  const std::string converted = ChangeFileExt(FileName, ".cp874" + ExtractFileExt(FileName));
  return "sed '1s/^\\xEF\\xBB\\xBF//' " + ShellWord(FileName) + " | iconv -f UTF-8 -t CP874 > " + ShellWord(converted);
}
