#include "app/records/employee_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/records/employee_keys.h"
#include "app/records/employee_record.h"
#include "app/records/import_texts.h"
#include "app/records/payroll_record_files.h"
#include "app/records/record_fields.h"
#include "grid/foundation/text/cell_text_kinds.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/core/dates/date_time.h"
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

constexpr Integer kMaxCodeLength = 10;
constexpr Integer kEmployeeKeyCount = 5;
constexpr Integer kDateCols[] = {19, 20, 21, 22};

bool HasDigit(std::string_view text) { return std::any_of(text.begin(), text.end(), IsDecimalDigit); }

// Code page 874's Thai digits ๐ .. ๙.
constexpr unsigned char kThaiZero = 0xF0, kThaiNine = 0xF9;
bool IsThaiDigit(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= kThaiZero && b <= kThaiNine;
}

// What a text column holds as a blank: a line break's CR or LF, a tab.
bool IsBreakOrTab(char c) { return c == '\r' || c == '\n' || c == '\t'; }

// The bytes a code is trimmed of: blanks and control characters, as Trim cuts them, and the
// no-break space 0xA0 that a pasted web page leaves.
bool IsCodeBlank(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b <= 0x20 || b == 0xA0;
}

// A row's employee code: c0 without the blanks around it (a line of one blank, tab, NUL byte or
// no-break space is no code; " E001" is E001), for the search and the record alike.
std::string_view EmployeeCodeOf(std::string_view Cell) {
  while (!Cell.empty() && IsCodeBlank(Cell.front())) Cell.remove_prefix(1);
  while (!Cell.empty() && IsCodeBlank(Cell.back())) Cell.remove_suffix(1);
  return Cell;
}

std::string_view TrimBlanks(std::string_view Text) {
  while (!Text.empty() && static_cast<unsigned char>(Text.front()) <= 0x20) Text.remove_prefix(1);
  while (!Text.empty() && static_cast<unsigned char>(Text.back()) <= 0x20) Text.remove_suffix(1);
  return Text;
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

// A date of the file: day, month and Buddhist-era year.
struct TFileDate {
  Integer Day = 0, Month = 0, Year = 0;
};

// The number of a part of a date of 1 .. MaxDigits digits; nothing for any other text.
std::optional<Integer> DatePart(std::string_view Part, std::size_t MaxDigits) {
  if (Part.empty() || Part.size() > MaxDigits || !std::all_of(Part.begin(), Part.end(), IsDecimalDigit))
    return std::nullopt;
  Integer value = 0;
  for (const char c : Part) value = value * 10 + (c - '0');
  return value;
}

// d/m/yy or d/m/yyyy (digits already ASCII), a real day of the calendar; a two-digit year is 25yy
// of the Buddhist era, a four-digit year below 2400 Gregorian (from 1000 on).
std::optional<TFileDate> ReadFileDate(std::string_view Text) {
  const std::size_t first = Text.find('/');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = Text.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto day = DatePart(Text.substr(0, first), 2);
  const auto month = DatePart(Text.substr(first + 1, second - first - 1), 2);
  const std::string_view yearText = Text.substr(second + 1);
  if (yearText.size() != 2 && yearText.size() != 4) return std::nullopt;
  const auto year = DatePart(yearText, 4);
  if (!day || !month || !year) return std::nullopt;
  TFileDate date{*day, *month, *year};
  if (yearText.size() == 2) date.Year += 2500;
  else if (date.Year < 1000) return std::nullopt;
  else if (date.Year < 2400) date.Year += 543;
  if (date.Month < 1 || date.Month > 12) return std::nullopt;
  if (date.Day < 1 || date.Day > DaysInAMonth(static_cast<Word>(date.Year - 543), static_cast<Word>(date.Month)))
    return std::nullopt;
  return date;
}

std::string TwoDigits(Integer n) { return {char('0' + n / 10 % 10), char('0' + n % 10)}; }

// The form of c19, "dd/mm/yyyy".
std::string FullYearDate(const TFileDate& Date) {
  return TwoDigits(Date.Day) + "/" + TwoDigits(Date.Month) + "/" + std::to_string(Date.Year);
}

// The form of c20 .. c22, "yymmdd".
std::string PackedDate(const TFileDate& Date) {
  return TwoDigits(Date.Year % 100) + TwoDigits(Date.Month) + TwoDigits(Date.Day);
}

// The cells of one data row, read once each; a cell's view lasts until the next is read.  The
// first cell that cannot be read is kept as the row's fault.
class TRowCells {
 public:
  TRowCells(const TImportRows& rows, Integer row) : rows_(rows), row_(row) {}
  std::string_view operator[](Integer col) const { return rows_.Cell(col, row_); }
  const std::string& Fault() const { return fault_; }

  // The cell with its Thai digits written as ASCII digits (a view into the cell when it has none).
  std::string_view Digits(Integer col) {
    const std::string_view cell = (*this)[col];
    if (std::none_of(cell.begin(), cell.end(), IsThaiDigit)) return cell;
    digits_.assign(cell);
    for (char& c : digits_)
      if (IsThaiDigit(c)) c = static_cast<char>('0' + (static_cast<unsigned char>(c) - kThaiZero));
    return digits_;
  }
  Byte LowByte(Integer col) { return static_cast<Byte>(ParseIntegerText(Digits(col)) & 0xFF); }

  // The cell's amount by the grid's number rules; 0 and the fault kept when it is none.  The grid
  // reads a number up to the first character that cannot belong to it and drops the rest: right
  // for text after the amount ("45,000.00 THB"), but an amount whose digits go on after that
  // character ("45 000", "4a5") would be read by its first digits, so such a cell is no amount.
  double Amount(Integer col) {
    const std::string_view text = Digits(col);
    if (!CommasPartThousands(text)) return Failed(col, CommaNotThousandsText());
    if (HasDigit(TextAfterNumber(text))) return Failed(col, NotAnAmountText());
    try {
      return TProStringGrid::ReadFloat(std::string(text));
    } catch (const Exception&) {
      return Failed(col, NotAnAmountText());
    }
  }

  // The date of a non-empty cell of c19 .. c22; nothing for an empty one, or when it is no date
  // (the fault kept).  Packed: the field holds "yymmdd", whose years are 2500 .. 2599.
  std::optional<TFileDate> Date(Integer col, bool Packed) {
    const std::string_view text = TrimBlanks(Digits(col));
    if (text.empty()) return std::nullopt;
    const std::optional<TFileDate> date = ReadFileDate(text);
    if (!date) {
      Failed(col, NotADateText());
    } else if (Packed && (date->Year < 2500 || date->Year > 2599)) {
      Failed(col, YearNotStorableText());
      return std::nullopt;
    }
    return date;
  }

  // The cell as a text field of Width holds it: line breaks and tabs one blank each, cut before a
  // base character.
  std::string_view Text(Integer col, Integer Width) {
    const std::string_view cell = (*this)[col];
    if (std::none_of(cell.begin(), cell.end(), IsBreakOrTab)) return CutBeforeBase(cell, Width);
    text_.clear();
    for (std::size_t i = 0; i < cell.size(); ++i) {
      const char c = cell[i];
      if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') continue;   // CR LF: one blank, at the LF
      text_ += IsBreakOrTab(c) ? ' ' : c;
    }
    return CutBeforeBase(text_, Width);
  }

 private:
  double Failed(Integer col, std::string_view Reason) {
    if (fault_.empty()) fault_ = CellFaultText(row_, col, Reason, (*this)[col]);
    return 0;
  }

  const TImportRows& rows_;
  Integer row_;
  std::string fault_;
  std::string digits_;   // Digits' room, reused
  std::string text_;     // Text's room, reused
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

bool IsYes(std::string_view cell) { return !cell.empty() && (cell[0] == 'Y' || cell[0] == 'y'); }

void SetAmount(Byte* record, Integer offset, double value) { SetFieldFloat(record, offset, DoubleToExtended80(value)); }

// Whether any cell of the row but c0 holds more than blanks.
bool HoldsData(const TImportRows& Rows, Integer Row) {
  for (Integer col = 1; col < kImportColumns; ++col)
    if (!TrimBlanks(Rows.Cell(col, Row)).empty()) return true;
  return false;
}

}  // namespace

const std::array<TImportTitle, 3>& ImportTitles() {
  static constexpr std::array<TImportTitle, 3> kTitles{
      {{0, "รหัสพนักงาน"_cp874}, {5, "ชื่อภาษาอังกฤษ"_cp874}, {8, "ตำแหน่ง"_cp874}}};
  return kTitles;
}

bool IsPieceOfTitle(std::string_view Cell, std::string_view Title) {
  return !Cell.empty() && Title.find(Cell) != std::string_view::npos;
}

bool IsTitleRow(const TImportRows& Rows, Integer Row) {
  return std::all_of(ImportTitles().begin(), ImportTitles().end(),
                     [&](const TImportTitle& t) { return IsPieceOfTitle(Rows.Cell(t.Col, Row), t.Title); });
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

std::string RowToEmployee(const TImportRows& Rows, Integer Row, EmployeeRecord& Record) {
  TRowCells c(Rows, Row);
  Record.fill(0);
  Byte* const r = Record.data();
  SetText(r, EmployeeCode, CutText(UpCaseAscii(EmployeeCodeOf(c[0])), EmployeeCode.width));
  const std::array<TextField, 5> names{ThaiName, Col2Text, Col3Text, Col4Text, EnglishName};
  for (Integer col = 1; col <= 5; ++col) SetText(r, names[col - 1], c.Text(col, names[col - 1].width));
  r[Col6Choice] = ParseIntegerText(c.Digits(6)) == 2 ? 2 : 1;
  SetText(r, DepartmentCode, DepartmentText(c.LowByte(7)));
  SetText(r, Position, c.Text(8, Position.width));
  r[Col9Byte] = SmallChoice(c.LowByte(9));
  r[Col10Byte] = SmallChoice(c.LowByte(10));
  r[Col11Byte] = ThreeChoice(c.LowByte(11));
  r[Col12Byte] = SmallChoice(c.LowByte(12));
  r[Col13Byte] = ZeroChoice(c.LowByte(13));
  r[Col14Byte] = ZeroChoice(c.LowByte(14));
  const std::array<TextField, 4> texts{Col15Text, Col16Text, Col17Text, Col18Text};
  for (Integer col = 15; col <= 18; ++col) SetText(r, texts[col - 15], c.Text(col, texts[col - 15].width));
  const std::array<TextField, 4> dates{Col19Date, Col20Date, Col21Date, Col22Date};
  for (const Integer col : kDateCols) {
    const bool packed = col != 19;
    const std::optional<TFileDate> date = c.Date(col, packed);
    if (date) SetText(r, dates[col - 19], packed ? PackedDate(*date) : FullYearDate(*date));
    // The run's date only for a row without a date of its own (the clock is read only then).
    else if (col == 20 && TrimBlanks(c[20]).empty())
      SetText(r, Col20Date, PackDateText(BuddhistToday()).value_or(std::string()));
  }
  r[Col23Flag] = IsYes(c[23]) ? 1 : 0;
  SetAmount(r, Col24Amount, c.Amount(24));
  SetAmount(r, Col25Amount, c.Amount(25));
  return c.Fault();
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

bool OnFile(std::string_view Code) {
  Integer ref = 0;
  FindDataKey(EmployeeFile, 1, ref, Code);
  return DataFileCallOK;
}

}  // namespace

void ImportRow(const TImportRows& Rows, Integer Row, TImportRun& Run) {
  std::vector<std::string>& leftOut = Run.Report.LeftOut;
  const std::string code(EmployeeCodeOf(Rows.Cell(0, Row)));
  if (code.empty()) {
    if (HoldsData(Rows, Row)) leftOut.push_back(NoCodeText(Row));
    return;
  }
  if (IsTitleRow(Rows, Row)) return leftOut.push_back(TitleRowText(Row));
  if (Integer(code.size()) > kMaxCodeLength) return leftOut.push_back(LongCodeText(Row, code));
  if (const Integer fields = Rows.FieldCount(Row), titles = Rows.FieldCount(0); fields > titles)
    return leftOut.push_back(WideRowText(Row, fields, titles));
  const std::string stored = CutText(UpCaseAscii(code), EmployeeCode.width);
  if (const auto added = Run.AddedCodes.find(stored); added != Run.AddedCodes.end())
    return leftOut.push_back(RepeatedCodeText(Row, stored, added->second));
  {
    // The search and the add under one file-block lock: the station's view of the file is brought
    // up to date once for both, and no other station can add the code in between.
    const TRowLock lock;
    if (ProgramEndRequested()) return;
    const bool found = OnFile(code);
    if (ProgramEndRequested() || (!found && MetDamage())) return;
    if (found) {
      ++Run.Report.OnFile;
      return;
    }
    EmployeeRecord record;
    if (std::string fault = RowToEmployee(Rows, Row, record); !fault.empty())
      return leftOut.push_back(std::move(fault));
    Integer ref = 0;
    AddDataRecord(EmployeeFile, BuildEmployeeKey, kEmployeeKeyCount, ref, record.data());
    if (DataFileCallOK) {
      ++Run.Report.Added;
      Run.AddedCodes.emplace(stored, Row);
      return;
    }
    if (!ProgramEndRequested() && MetDamage()) return;
  }
  const Integer error = IsamErrorCode;
  if (ProgramEndRequested()) return;
  if (OnFile(stored)) ++Run.Report.OnFile;
  else if (!ProgramEndRequested()) leftOut.push_back(NotAddedText(Row, stored, error));
}

TImportReport ImportAllRows(const TImportRows& Rows, const std::function<bool()>& EndAsked) {
  TImportRun run;
  run.AddedCodes.reserve(static_cast<std::size_t>(std::max<Integer>(Rows.RowCount() - 1, 0)));
  for (Integer row = 1; row < Rows.RowCount() && !ProgramEndRequested() && !(EndAsked && EndAsked()); ++row)
    ImportRow(Rows, row, run);
  return std::move(run.Report);
}
