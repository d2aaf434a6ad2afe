#include "app/import/employee_import.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <string>

#include "app/record_layouts/employee_keys.h"
#include "app/record_layouts/employee_record.h"
#include "app/import/import_cell_text.h"
#include "app/import/import_record_diff.h"
#include "app/import/import_row_shapes.h"
#include "app/import/import_texts.h"
#include "app/records/payroll_record_files.h"
#include "app/record_layouts/record_fields.h"
#include "app/records/western_text.h"
#include "grid/foundation/text/cell_text_kinds.h"
#include "grid/foundation/text/grid_text_routines.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/window_classes/edit/edit_units.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"
#include "suite/runtime/program_end.h"
#include "suite/texts/buddhist_date.h"
#include "suite/texts/number_text.h"
#include "suite/texts/text_routines.h"
#include "suite/wrapper/data_file.h"
#include "suite/wrapper/fatal_error.h"
#include "suite/wrapper/reindex_offer.h"

namespace {

using namespace employee_record;

constexpr Integer kEmployeeKeyCount = 5;
constexpr Integer kFirstDateCol = 19;
constexpr Integer kBirthDateCol = 19;

bool HasDigit(std::string_view text) { return std::any_of(text.begin(), text.end(), IsDecimalDigit); }

// What a text column holds as a blank: a line break's CR or LF, a tab.
bool IsBreakOrTab(char c) { return c == '\r' || c == '\n' || c == '\t'; }

// The blanks folded in the names and the position: a blank, a line break, a tab, a no-break space.
bool IsNameBlank(char c) { return c == ' ' || IsBreakOrTab(c) || static_cast<unsigned char>(c) == 0xA0; }

// A row's employee code: c0 unwrapped (a line of one blank, tab, NUL byte or no-break space is no
// code; " E001", ="E001" and 'E001 are E001), for the search and the record alike.
std::string EmployeeCodeOf(std::string_view Cell) {
  std::string room;
  return std::string(UnwrappedCell(Cell, 0, room));
}

// Whether Text (unwrapped, digits ASCII) is a whole number as a file writes one: one sign, digits
// with commas among them, and a tail of a point and zeros ("1,2", "-1", "3.00"); Number is then
// its part before the tail.
bool IsWholeNumberText(std::string_view Text, std::string_view& Number) {
  Number = Text;
  if (const std::size_t point = Text.find('.'); point != std::string_view::npos) {
    const std::string_view tail = Text.substr(point + 1);
    if (tail.empty() || tail.find_first_not_of('0') != std::string_view::npos) return false;
    Number = Text.substr(0, point);
  }
  std::string_view digits = Number;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  return !digits.empty() && IsDecimalDigit(digits.front()) && IsDecimalDigit(digits.back()) &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return IsDecimalDigit(c) || c == ','; });
}

// Whether every character of the text is a digit 0-9 (true for "").
bool AllDigits(std::string_view Text) { return std::all_of(Text.begin(), Text.end(), IsDecimalDigit); }

// Whether the amount's point may part thousands, as a spreadsheet set to a European locale writes
// them: its digits are one to three, the first not 0, a point and exactly three more, and no digit,
// point or comma follows but the whole-baht mark ".-" ("45.000", "฿1.500", "1.500.-"; not "0.500",
// "45.00", "1234.567" or "45.000,00", which the comma rule names).  Whole and Tail: the digits
// before and after the point.
bool PointMayPartThousands(std::string_view Text, std::string_view& Whole, std::string_view& Tail) {
  const std::size_t first = std::find_if(Text.begin(), Text.end(), IsDecimalDigit) - Text.begin();
  const std::size_t point = Text.find('.', first);
  if (first == Text.size() || Text[first] == '0' || point == std::string_view::npos || point - first > 3 ||
      Text.size() - point < 4)
    return false;
  Whole = Text.substr(first, point - first);
  Tail = Text.substr(point + 1, 3);
  const std::string_view after = Text.substr(point + 4);
  const bool ends = after.empty() || after.starts_with(".-") ||
                    (!IsDecimalDigit(after.front()) && after.front() != '.' && after.front() != ',');
  return AllDigits(Whole) && AllDigits(Tail) && ends;
}

// Whether a name needs its blanks folded: a blank at either end, a line break, tab or no-break
// space, or two blanks in a row.
bool NeedsFolding(std::string_view Text) {
  if (Text.empty()) return false;
  if (IsNameBlank(Text.front()) || IsNameBlank(Text.back())) return true;
  for (std::size_t i = 1; i < Text.size(); ++i)
    if (IsNameBlank(Text[i]) && (Text[i] != ' ' || Text[i - 1] == ' ')) return true;
  return false;
}

// Whether every comma of the text stands between groups of digits the way thousands are
// written: in a run of digits and commas that does not follow a decimal point, the first group
// has one to three digits and every later group exactly three ("1,234,567.50"; not "45000,50",
// "1,5", "1.000,50" or ",5").
bool CommasPartThousands(std::string_view Text) {
  const auto inRun = [](char c) { return IsDecimalDigit(c) || c == ','; };
  for (std::size_t i = 0; i < Text.size();) {
    if (!inRun(Text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < Text.size() && inRun(Text[i])) ++i;
    const std::string_view run = Text.substr(start, i - start);
    if (run.find(',') == std::string_view::npos) continue;
    if (start > 0 && Text[start - 1] == '.') return false;
    std::size_t groupStart = 0;
    for (std::size_t k = 0; k <= run.size(); ++k) {
      if (k < run.size() && run[k] != ',') continue;
      const std::size_t length = k - groupStart;
      if (groupStart == 0 ? length < 1 || length > 3 : length != 3) return false;
      groupStart = k + 1;
    }
  }
  return true;
}

// Whether the text is digits, with a point among or after them at most ("45000", "45000.50").
bool IsPlainDecimal(std::string_view Text) {
  const std::size_t point = Text.find('.');
  const std::string_view whole = Text.substr(0, point);
  const std::string_view tail = point == std::string_view::npos ? std::string_view() : Text.substr(point + 1);
  return !whole.empty() && AllDigits(whole) && AllDigits(tail);
}

// A spreadsheet's error value: "#" ... "!" or "?" ("#DIV/0!", "#NAME?"), or "#N/A".
bool IsErrorValue(std::string_view Text) {
  return Text.size() >= 2 && Text.front() == '#' && (Text.back() == '!' || Text.back() == '?' || Text == "#N/A");
}

// Code page 874's en and em dashes, which a spreadsheet's number format or a word processor may
// put where a minus belongs.
bool IsOtherDash(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b == 0x96 || b == 0x97;
}

// The text without the baht sign, the word "บาท" and blanks: what stands beside them.
std::string WithoutCurrency(std::string_view Text) {
  std::string rest;
  for (std::size_t i = 0; i < Text.size();) {
    if (const std::size_t mark = CurrencyMarkLength(Text.substr(i)); mark != 0) {
      i += mark;
    } else {
      if (!IsCellBlank(Text[i])) rest += Text[i];
      ++i;
    }
  }
  return rest;
}

// The form of c20 .. c22, "yymmdd".
std::string PackedDate(const TFileDate& Date) {
  return TwoDigits(Date.Year % 100) + TwoDigits(Date.Month) + TwoDigits(Date.Day);
}

// The cells of one data row as its columns' grammars read them.  The first cell that cannot be
// read is kept as the row's fault; the texts cut to their fields are noted.
class TRowCells {
 public:
  TRowCells(const TRowText& row, TFileDates& dates) : row_(row), dates_(dates) {}
  TRowRead& Read() { return read_; }

  // The cell; one holding a NUL byte (a copy cut off and padded with them) is the row's fault.
  std::string_view operator[](Integer col) {
    const std::string_view cell = row_[col];
    if (cell.find('\0') != std::string_view::npos && read_.Fault.empty()) Fault(col, NulByteText(row_.Row(), col));
    return cell;
  }

  // The cell unwrapped (import_cell_text.h).
  std::string_view Unwrapped(Integer col) { return UnwrappedCell((*this)[col], col, unwrapped_); }
  // The cell unwrapped, its Thai digits written as ASCII digits.
  std::string_view Digits(Integer col) { return AsciiDigits(Unwrapped(col), digits_); }

  // The integer of c6 .. c14: an empty cell is 0; any other text but a whole number is none (the
  // fault kept).
  Integer Number(Integer col) {
    const std::string_view text = Digits(col);
    std::string_view number;
    if (text.empty()) return 0;
    // Most cells are a few digits alone, whose value needs no grammar (nine digits hold no overflow).
    if (text.size() <= 9 && AllDigits(text))
      return std::accumulate(text.begin(), text.end(), Integer(0), [](Integer v, char c) { return v * 10 + (c - '0'); });
    if (!IsWholeNumberText(text, number)) return static_cast<Integer>(Failed(col, NotANumberText()));
    return ParseIntegerText(number);
  }
  Byte LowByte(Integer col) { return static_cast<Byte>(Number(col) & 0xFF); }

  // c23's yes (1) or no (0), in the words a spreadsheet or a person writes them.
  Byte YesOrNo(Integer col) {
    static constexpr std::string_view kYes[] = {"Y", "YES", "TRUE", "1", "ใช่"_cp874, "จริง"_cp874};
    static constexpr std::string_view kNo[] = {"", "N", "NO", "FALSE", "0", "ไม่"_cp874, "ไม่ใช่"_cp874, "เท็จ"_cp874};
    const std::string_view word = Unwrapped(col);
    const auto is = [word](std::string_view w) { return IsWord(word, w); };
    if (std::any_of(std::begin(kYes), std::end(kYes), is)) return 1;
    if (std::none_of(std::begin(kNo), std::end(kNo), is)) Failed(col, NotYesOrNoText());
    return 0;
  }

  // The cell's amount by the grid's number rules; 0 and the fault kept when it is none.  The grid
  // reads a number up to the first character that cannot belong to it and drops the rest: right
  // for text after the amount ("45,000.00 THB"), but an amount whose digits go on after that
  // character ("45 000", "4a5") would be read by its first digits, so such a cell is no amount.
  // Before that: brackets around the number wherever a baht sign or unit stands make it negative
  // ("฿ (1,500.00)", "(1,500.00) บาท"), ".-" after the digits is whole baht, and the accounting
  // zero "฿ -" is 0.
  double Amount(Integer col) {
    const std::string_view text = Digits(col);
    std::string_view whole, tail;
    if (PointMayPartThousands(text, whole, tail)) return Failed(col, PointMayPartThousandsText(whole, tail));
    if (IsPlainDecimal(text)) return Read(col, text);   // most amounts: nothing the rules below look for
    if (IsErrorValue(text)) return Failed(col, ErrorValueText());
    const std::size_t firstDigit = std::find_if(text.begin(), text.end(), IsDecimalDigit) - text.begin();
    if (std::any_of(text.begin(), text.begin() + std::ptrdiff_t(firstDigit), IsOtherDash))
      return Failed(col, OtherDashText());
    if (!CommasPartThousands(text)) return Failed(col, CommaNotThousandsText());
    if (firstDigit == text.size()) {
      if (!text.empty() && WithoutCurrency(text) == "-") return 0;
      return Read(col, text);
    }
    const std::size_t lastDigit = text.size() - 1 - (std::find_if(text.rbegin(), text.rend(), IsDecimalDigit) - text.rbegin());
    std::string_view number = text;
    // ".-" right after the digits is whole baht, whatever follows it ("45,000.-", "300.- บาท").
    if (text.substr(lastDigit + 1).starts_with(".-")) {
      wholeBaht_.assign(text.substr(0, lastDigit + 1)).append(text.substr(lastDigit + 3));
      number = wholeBaht_;
    }
    const std::size_t open = number.substr(0, firstDigit).find('(');
    const std::size_t close = number.find(')', lastDigit);
    if (open != std::string_view::npos && close != std::string_view::npos) {
      amount_.assign("-");
      amount_.append(number.substr(0, open)).append(number.substr(open + 1, close - open - 1)).append(number.substr(close + 1));
      number = amount_;
    }
    return Read(col, number);
  }

  // The row's dates c19 .. c22 as the row shows them (import_dates.h).
  std::array<TDateReading, 4> Dates() {
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
      texts[i] = AsciiDigits(UnwrappedCell(row_[kDateCols[i]], kDateCols[i], unwrapped_), digits_);
    return ReadRowDates(texts, row_.Row(), dates_);
  }
  // The date of c19 .. c22 as read; nothing for an empty cell, or when it is named (the fault
  // kept, after a NUL byte of the cell, in the order of the columns; a reason of both eras kept
  // with its readings).  Packed: the field holds "yymmdd", whose years are 2500 .. 2599.
  std::optional<TFileDate> Date(Integer col, const TDateReading& Read, bool Packed) {
    (*this)[col];
    if (!Read.Reason.empty()) {
      if (read_.Fault.empty() && Read.Eras) read_.Eras = Read.Eras;
      return DateFailed(col, Read.Reason);
    }
    if (Read.Date && Packed && (Read.Date->Year < 2500 || Read.Date->Year > 2599))
      return DateFailed(col, YearNotStorableText());
    return Read.Date;
  }

  // The code or text cell unwrapped; one that reads as a Western code page's letters is named.
  std::string_view Spelled(Integer col) { return Checked(col, Unwrapped(col)); }
  // The row's code as the search took it (EmployeeCodeOf), checked as a text is.
  std::string Code() { return std::string(Spelled(0)); }

  // A name or the position as the field of Width holds it: blanks folded and trimmed, cut before
  // a base character.
  std::string_view Name(Integer col, Integer Width) {
    const std::string_view cell = Spelled(col);
    if (!NeedsFolding(cell)) return Cut(col, cell, Width);
    text_.clear();
    bool blank = false;
    for (const char c : cell) {
      if (IsNameBlank(c)) {
        blank = true;
        continue;
      }
      if (blank && !text_.empty()) text_ += ' ';
      blank = false;
      text_ += c;
    }
    return Cut(col, text_, Width);
  }

  // A text of c15 .. c18 as the field of Width holds it: line breaks and tabs one blank each, cut
  // before a base character.
  std::string_view Text(Integer col, Integer Width) { return Cut(col, Unbroken(col), Width); }

  // An identifier of c15 .. c17 (an ID card, a tax ID, a bank account) as Text reads it, never cut:
  // one longer than the field of Width is named, as is one a spreadsheet shortened to E notation.
  std::string_view Identifier(Integer col, Integer Width) {
    const std::string_view text = Unbroken(col);
    if (IsENotation(text)) Failed(col, ShortenedNumberText());
    else if (Integer(text.size()) > Width) Failed(col, IdentifierTooLongText(Width));
    return text.substr(0, std::size_t(Width));
  }

 private:
  // The code or text cell unwrapped, its line breaks (CR LF, CR or LF) and tabs one blank each.
  std::string_view Unbroken(Integer col) {
    const std::string_view cell = Spelled(col);
    if (std::none_of(cell.begin(), cell.end(), IsBreakOrTab)) return cell;
    text_.clear();
    for (std::size_t i = 0; i < cell.size(); ++i) {
      const char c = cell[i];
      if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') continue;   // CR LF: one blank, at the LF
      text_ += IsBreakOrTab(c) ? ' ' : c;
    }
    return text_;
  }
  void Fault(Integer col, std::string Line) {
    read_.Fault = std::move(Line);
    read_.FaultCol = col;
  }
  double Failed(Integer col, std::string_view Reason) {
    if (read_.Fault.empty()) Fault(col, CellFaultText(row_.Row(), col, Reason, row_[col]));
    return 0;
  }
  std::string_view Checked(Integer col, std::string_view Text) {
    if (ReadsAsWesternText(Text)) Failed(col, WesternCodePageText());
    return Text;
  }
  std::optional<TFileDate> DateFailed(Integer col, std::string_view Reason) {
    Failed(col, Reason);
    return std::nullopt;
  }
  double Read(Integer col, std::string_view Text) {
    if (HasDigit(TextAfterNumber(Text))) return Failed(col, NotAnAmountText());
    try {
      return TProStringGrid::ReadFloat(std::string(Text));
    } catch (const Exception&) {
      return Failed(col, NotAnAmountText());
    }
  }
  // The text as the field of Width holds it; a text cut is noted with what was kept.
  std::string_view Cut(Integer col, std::string_view Text, Integer Width) {
    const std::string_view kept = CutBeforeBase(Text, Width);
    if (kept.size() < Text.size()) read_.Cut.push_back(CutTextText(row_.Row(), col, Width, kept, Text.substr(kept.size())));
    return kept;
  }

  const TRowText& row_;
  TFileDates& dates_;
  TRowRead read_;
  std::string unwrapped_;   // Unwrapped's room, reused
  std::string digits_;      // Digits' room, reused
  std::string text_;        // Name's and Text's room, reused
  std::string amount_;      // Amount's room, reused
  std::string wholeBaht_;   // Amount's room for a text without its ".-", reused
};

void SetText(Byte* record, TextField field, std::string_view text) {
  SetFieldText(record, field.offset, field.width, text);
}

// c9, c10, c12: 251..254 become 1.   c11: 252..254 become 3.   c13, c14: 252..255 become 0.
Byte SmallChoice(Byte v) { return v >= 251 && v <= 254 ? 1 : v; }
Byte ThreeChoice(Byte v) { return v >= 252 && v <= 254 ? 3 : v; }
Byte ZeroChoice(Byte v) { return v >= 252 ? 0 : v; }

// Two digits: "01" .. "60".
std::string DepartmentText(Byte v) {
  if (v < 1 || v > 60) v = 1;
  return TwoDigits(v);
}

void SetAmount(Byte* record, Integer offset, double value) { SetFieldFloat(record, offset, DoubleToExtended80(value)); }

// Whether any cell of the row but c0 holds more than blanks.
bool HoldsData(const TRowText& Row) {
  for (Integer col = 1; col < kImportColumns; ++col)
    if (!TrimCellBlanks(Row[col]).empty()) return true;
  return false;
}

// A title cell without the line breaks of a title wrapped over lines (a spreadsheet saves a
// heading typed over two lines so).
std::string WithoutLineBreaks(std::string_view Cell) {
  std::string text;
  for (const char c : Cell)
    if (c != '\r' && c != '\n') text += c;
  return text;
}

}  // namespace

TImportRun::TImportRun(const TImportRows& Rows)
    : Conventions(Rows), Row(Rows, 0), joined_(RowsOfJoiningQuotes(Rows)) {}

const TJoinedRows* TImportRun::JoinedAt(Integer Row) const {
  for (const TJoinedRows& joined : joined_)
    if (Row >= joined.First && Row <= joined.Last) return &joined;
  return nullptr;
}

void TImportRun::NoteBothEras(Integer Row, TBothEras Eras, std::string Cell) {
  bothEras_.push_back({Report.LeftOut.size() - 1, Row, std::move(Eras), std::move(Cell)});
}

void TImportRun::NoteOnFile(Integer Row) {
  ++Report.OnFile;
  onFile_.push_back(Row);
}

void TImportRun::NoteDiffers(Integer Row, std::string Line) {
  Report.Differ.push_back(std::move(Line));
  Report.DifferRows.push_back(Row);
  onFile_.push_back(Row);
}

void TImportRun::FinishReport() {
  if (!bothEras_.empty()) Conventions.Dates.FindDecided(onFile_);
  const auto shown = [this](TDateEra Era) {
    const TDateEvidence& row = Conventions.Dates.Decided(Era);
    return TCellShown{row.Row, row.Col, row.Cell};
  };
  for (const TBothErasLine& line : bothEras_)
    Report.LeftOut[line.Line] = CellFaultText(
        line.Row, line.Eras.Col,
        BothErasText(line.Eras.Buddhist, line.Eras.Gregorian, shown(TDateEra::Buddhist), shown(TDateEra::Gregorian)),
        line.Cell);
}

const std::array<TImportTitle, 3>& ImportTitles() {
  static constexpr std::array<TImportTitle, 3> kTitles{
      {{0, "รหัสพนักงาน"_cp874}, {5, "ชื่อภาษาอังกฤษ"_cp874}, {8, "ตำแหน่ง"_cp874}}};
  return kTitles;
}

bool IsPieceOfTitle(std::string_view Cell, std::string_view Title) {
  Cell = TrimCellBlanks(Cell);
  if (Cell.find_first_of("\r\n") != std::string_view::npos) return IsPieceOfTitle(WithoutLineBreaks(Cell), Title);
  return !Cell.empty() && Title.find(Cell) != std::string_view::npos;
}

bool IsBlankRow(const TRowText& Row) { return EmployeeCodeOf(Row[0]).empty() && !HoldsData(Row); }

bool IsTitleRow(const TRowText& Row) {
  return std::all_of(ImportTitles().begin(), ImportTitles().end(),
                     [&](const TImportTitle& t) { return IsPieceOfTitle(Row[t.Col], t.Title); });
}

std::string CutText(std::string_view Text, Integer N) {
  return std::string(Text.substr(0, static_cast<std::size_t>(std::max(N, 0))));
}

std::string_view CutBeforeBase(std::string_view Text, Integer N) {
  std::size_t cut = static_cast<std::size_t>(std::max(N, 0));
  if (Text.size() <= cut) return Text;
  // Back to the base character the marks after the cut belong to: a cluster is never split.
  return Text.substr(0, static_cast<std::size_t>(edit::ClusterStart(Text, static_cast<int>(cut))));
}

TRowRead RowToEmployee(const TRowText& Row, EmployeeRecord& Record, TFileDates& Dates) {
  TRowCells c(Row, Dates);
  Record.fill(0);
  Byte* const r = Record.data();
  SetText(r, EmployeeCode, UpCaseAscii(c.Code()));
  const std::array<TextField, 5> names{ThaiName, Col2Text, Col3Text, Col4Text, EnglishName};
  for (Integer col = 1; col <= 5; ++col) SetText(r, names[col - 1], c.Name(col, names[col - 1].width));
  r[Col6Choice] = c.Number(6) == 2 ? 2 : 1;
  SetText(r, DepartmentCode, DepartmentText(c.LowByte(7)));
  SetText(r, Position, c.Name(8, Position.width));
  r[Col9Byte] = SmallChoice(c.LowByte(9));
  r[Col10Byte] = SmallChoice(c.LowByte(10));
  r[Col11Byte] = ThreeChoice(c.LowByte(11));
  r[Col12Byte] = SmallChoice(c.LowByte(12));
  r[Col13Byte] = ZeroChoice(c.LowByte(13));
  r[Col14Byte] = ZeroChoice(c.LowByte(14));
  const std::array<TextField, 3> identifiers{Col15Text, Col16Text, Col17Text};
  for (Integer col = 15; col <= 17; ++col)
    SetText(r, identifiers[col - 15], c.Identifier(col, identifiers[col - 15].width));
  SetText(r, Col18Text, c.Text(18, Col18Text.width));
  const std::array<TextField, 4> dates{Col19Date, Col20Date, Col21Date, Col22Date};
  const std::array<TDateReading, 4> read = c.Dates();
  for (const Integer col : kDateCols) {
    const bool packed = col != kBirthDateCol;
    const std::optional<TFileDate> date = c.Date(col, read[std::size_t(col - kFirstDateCol)], packed);
    if (date)
      SetText(r, dates[col - kFirstDateCol],
              packed ? PackedDate(*date) : FullYearDateText(date->Day, date->Month, date->Year));
    // The run's date for a row without a start date of its own, as its dates were judged.
    else if (col == 20 && c.Unwrapped(20).empty())
      SetText(r, Col20Date, PackedDate(RunDate(Dates.Today())));
  }
  r[Col23Flag] = c.YesOrNo(23);
  SetAmount(r, Col24Amount, c.Amount(24));
  SetAmount(r, Col25Amount, c.Amount(25));
  return std::move(c.Read());
}

namespace {

// The file-block lock over one row's search and add: taken first, released by the add, or here
// for a row that is not added (its code found, the program to end, a cell it cannot read).
class TRowLock {
 public:
  TRowLock() { LockDataFile(EmployeeFile); }
  ~TRowLock() {
    if (IsamFileBlockLocked(EmployeeFile)) UnlockDataFile(EmployeeFile);
  }
  TRowLock(const TRowLock&) = delete;
  TRowLock& operator=(const TRowLock&) = delete;
};

// A search or add that met a damaged file (10010: a damaged key page, a change another station left
// unfinished) ends the import there, with the report that names the mend (the reindex offered at the
// next start, or isam reindex), rather than going on over it: a row is never added past a page no
// sound file holds, nor left out in silence beside it.
bool MetDamage() {
  if (IsamLastOK || IsamErrorCode != isam_error::RebuildNeeded) return false;
  const std::string detail = IsamErrorDetail;
  IsamFatalErrorText(isam_error::RebuildNeeded,
                     (detail.empty() ? "" : "PRFILE01: " + detail + "\n") + ReindexCommandText("PRFILE01", true));
  return true;
}

}  // namespace

namespace {

void LeaveOut(TImportReport& Report, Integer Row, std::string Line) {
  Report.LeftOut.push_back(std::move(Line));
  Report.LeftOutRows.push_back(Row);
}

// The line naming a row left out for a cell a comma may have moved (no name, a cell its grammar
// cannot read, in column FaultCol): a row wider than the file's rows only by empty fields is named
// for its width, the likelier cause (c25 was empty), and so is one beside a notes column whose c24
// or c25 is no amount; else Fault.
std::string MovedCellsFault(const TRowText& Row, const TImportConventions& File, std::string Fault,
                            Integer FaultCol = -1) {
  std::string wide = WiderByEmptyFieldsText(Row, File);
  if (wide.empty() && (FaultCol == kSalaryCol || FaultCol == kSecondAmountCol)) wide = NotesRowWidthText(Row, File);
  return wide.empty() ? Fault : wide;
}

// The line naming why the row is left out before its code is searched, or "" when it is not.
std::string RowShapeFault(const TRowText& Row, TImportConventions& File, const std::string& Code) {
  if (IsTitleRow(Row)) return TitleRowText(Row.Row());
  if (std::string fault = QuoteFault(Row); !fault.empty()) return fault;
  if (std::string fault = WideRowFault(Row, File); !fault.empty()) return fault;
  if (std::string fault = SplitAmountFault(Row); !fault.empty()) return fault;
  if (std::string fault = NarrowRowFault(Row, File); !fault.empty()) return fault;
  if (IsENotation(Code)) return CellFaultText(Row.Row(), 0, ShortenedNumberText(), Row[0]);
  if (!HoldsName(Row)) return MovedCellsFault(Row, File, NoNameText(Row.Row(), Code));
  if (std::string fault = TotalsRowFault(Row); !fault.empty()) return fault;
  if (std::string fault = NoEmployeeMarksFault(Row, File); !fault.empty()) return fault;
  if (Integer(Code.size()) > EmployeeCode.width) return LongCodeText(Row.Row(), Code, EmployeeCode.width);
  return {};
}

// Adds the row's cells cut to their fields to the report.
void NoteCut(TImportReport& Report, Integer Row, std::vector<std::string>& Cut) {
  for (std::string& line : Cut) {
    Report.Cut.push_back(std::move(line));
    Report.CutRows.push_back(Row);
  }
}

// A row's code as the search takes it (typed), as stored (upper-cased), and the row of this file it
// was added from (-1 for none).
struct TRowCode {
  std::string Typed, Stored;
  Integer FirstRow = -1;
};

// Reads row Row into Run.Row and names it in the report when the import leaves it out before its
// code is searched (a blank row is passed over in silence): nothing then, else its code.
std::optional<TRowCode> CodeToSearch(Integer Row, TImportRun& Run) {
  TRowText& row = Run.Row;
  row.Read(Row);
  const std::string code = EmployeeCodeOf(row[0]);
  if (const TJoinedRows* joined = Run.JoinedAt(Row)) {
    if (!code.empty() || HoldsData(row)) LeaveOut(Run.Report, Row, JoinedRowFault(row, *joined));
    return std::nullopt;
  }
  if (code.empty()) {
    if (HoldsData(row)) LeaveOut(Run.Report, Row, NoCodeText(Row));
    return std::nullopt;
  }
  if (std::string fault = RowShapeFault(row, Run.Conventions, code); !fault.empty()) {
    LeaveOut(Run.Report, Row, std::move(fault));
    return std::nullopt;
  }
  TRowCode known{code, UpCaseAscii(code)};
  const auto added = Run.AddedCodes.find(known.Stored);
  if (added != Run.AddedCodes.end()) known.FirstRow = added->second;
  return known;
}

// Leaves out a row whose cells the grammars could not all read, naming its first such cell (or its
// width, the likelier cause); a row named for a two-digit year both eras fit is noted so that its
// line can name a row of the file that decides each era.
void LeaveOutUnread(TImportRun& Run, Integer Row, TRowRead& Read) {
  std::string fault = MovedCellsFault(Run.Row, Run.Conventions, Read.Fault, Read.FaultCol);
  const bool bothEras = Read.Eras && fault == Read.Fault;
  LeaveOut(Run.Report, Row, std::move(fault));
  if (bothEras) {
    const Integer col = Read.Eras->Col;
    Run.NoteBothEras(Row, std::move(*Read.Eras), std::string(Run.Row[col]));
  }
}

// A row whose code is stored already as Stored (on file, or added from row FirstRow of this file,
// -1 for none; nullptr: its record could not be read): counted on file when the row, read as Record,
// holds what is stored (a repeat is named), listed apart with the columns that differ when it does
// not; a row whose cells cannot all be read is named for the first of them (a repeat as a repeat),
// as it cannot be compared.
void NoteStoredAs(TImportRun& Run, Integer Row, Integer FirstRow, std::string_view Code, TRowRead& Read,
                  const EmployeeRecord& Record, const EmployeeRecord* Stored) {
  if (!Read.Fault.empty()) {
    if (FirstRow >= 0) return LeaveOut(Run.Report, Row, RepeatedCodeText(Row, Code, FirstRow));
    return LeaveOutUnread(Run, Row, Read);
  }
  std::string room;
  const std::vector<TColumnDiff> diffs =
      Stored ? DifferingColumns(*Stored, Record, UnwrappedCell(Run.Row[20], 20, room).empty())
             : std::vector<TColumnDiff>();
  if (!diffs.empty()) return Run.NoteDiffers(Row, DiffersText(Row, Code, FirstRow, diffs));
  if (FirstRow >= 0) return LeaveOut(Run.Report, Row, RepeatedCodeText(Row, Code, FirstRow));
  Run.NoteOnFile(Row);
}

// NoteStoredAs for a code stored under record Ref of PRFILE01.
void NoteStored(TImportRun& Run, Integer Row, Integer FirstRow, std::string_view Code, TRowRead& Read,
                const EmployeeRecord& Record, Integer Ref) {
  EmployeeRecord stored;
  if (Read.Fault.empty()) GetDataRecord(EmployeeFile, Ref, stored.data());
  NoteStoredAs(Run, Row, FirstRow, Code, Read, Record, Read.Fault.empty() && DataFileCallOK ? &stored : nullptr);
}

// Counts Run.Row added with the stored code Stored, its texts cut to their fields in the report.
void NoteAdded(TImportRun& Run, const std::string& Stored, TRowRead& Read) {
  ++Run.Report.Added;
  Run.AddedCodes.emplace(Stored, Run.Row.Row());
  NoteCut(Run.Report, Run.Row.Row(), Read.Cut);
}

// Searches key 1 for the code; Ref is then its record.
bool Find(std::string_view Code, Integer& Ref) {
  FindDataKey(EmployeeFile, 1, Ref, Code);
  return DataFileCallOK;
}

}  // namespace

void ImportRow(Integer Row, TImportRun& Run) {
  const std::optional<TRowCode> code = CodeToSearch(Row, Run);
  if (!code) return;
  const std::string& stored = code->Stored;
  const Integer firstRow = code->FirstRow;
  EmployeeRecord record;
  TRowRead read;
  // Why the engine refused the row's record or a key.
  Integer error = 0, errorClass = 0;
  std::string detail;
  {
    // The search and the add under one file-block lock: the station's view of the file is brought
    // up to date once for both, and no other station can add the code in between.  A repeat of a
    // code this import added is searched as stored, to compare the row with what was stored.
    const TRowLock lock;
    if (ProgramEndRequested()) return;
    Integer ref = 0;
    const bool found = Find(firstRow < 0 ? code->Typed : stored, ref);
    if (ProgramEndRequested() || (!found && MetDamage())) return;
    read = RowToEmployee(Run.Row, record, Run.Conventions.Dates);
    if (found) return NoteStored(Run, Row, firstRow, stored, read, record, ref);
    if (firstRow >= 0) return LeaveOut(Run.Report, Row, RepeatedCodeText(Row, stored, firstRow));
    if (!read.Fault.empty()) return LeaveOutUnread(Run, Row, read);
    AddDataRecord(EmployeeFile, BuildEmployeeKey, kEmployeeKeyCount, ref, record.data());
    if (DataFileCallOK) return NoteAdded(Run, stored, read);
    if (!ProgramEndRequested() && MetDamage()) return;
    // Taken before the lock's release, which clears the engine's status.
    error = IsamErrorCode;
    errorClass = IsamErrorClass();
    detail = IsamErrorDetail;
  }
  if (ProgramEndRequested()) return;
  // Refused on key 1 beside a code stored in capitals ("e001" beside "E001"): stored already.
  if (Integer ref = 0; Find(stored, ref)) NoteStored(Run, Row, -1, stored, read, record, ref);
  else if (!ProgramEndRequested()) LeaveOut(Run.Report, Row, NotAddedText(Row, stored, error, errorClass, detail));
}

void ReadRowAsImported(Integer Row, TImportRun& Run) {
  const std::optional<TRowCode> code = CodeToSearch(Row, Run);
  if (!code) return;
  EmployeeRecord record;
  TRowRead read = RowToEmployee(Run.Row, record, Run.Conventions.Dates);
  if (code->FirstRow < 0) {
    if (!read.Fault.empty()) return LeaveOutUnread(Run, Row, read);
    return NoteAdded(Run, code->Stored, read);
  }
  // The record the import stored from the first row of the code, read again from that row.
  const TRowText first(Run.Row.Rows(), code->FirstRow);
  EmployeeRecord added;
  RowToEmployee(first, added, Run.Conventions.Dates);
  NoteStoredAs(Run, Row, code->FirstRow, code->Stored, read, record, &added);
}

std::string NoEmployeeFault(const TRowText& Row, TImportConventions& File) {
  if (IsTitleRow(Row)) return TitleRowText(Row.Row());
  if (std::string fault = TotalsRowFault(Row); !fault.empty()) return fault;
  if (!HoldsName(Row)) return NoNameText(Row.Row(), EmployeeCodeOf(Row[0]));
  return NoEmployeeMarksFault(Row, File);
}

std::optional<double> ReadAmount(const TRowText& Row, Integer Col, TFileDates& Dates, std::string& Fault) {
  TRowCells cells(Row, Dates);
  const double amount = cells.Amount(Col);
  Fault = std::move(cells.Read().Fault);
  if (!Fault.empty()) return std::nullopt;
  return amount;
}

TImportReport ImportAllRows(const TImportRows& Rows, const std::function<bool()>& EndAsked) {
  TImportRun run(Rows);
  run.AddedCodes.reserve(static_cast<std::size_t>(std::max<Integer>(Rows.RowCount() - 1, 0)));
  Integer row = 1;
  for (; row < Rows.RowCount(); ++row) {
    if (ProgramEndRequested() || (EndAsked && EndAsked())) break;
    ImportRow(row, run);
    if (ProgramEndRequested()) break;   // the row's own work may have stopped before its end
  }
  if (row < Rows.RowCount()) {
    run.Report.FirstRowNotRead = row;
    run.Report.RowsNotRead = Rows.RowCount() - row;
  }
  run.FinishReport();
  return std::move(run.Report);
}
