#include "app/records/employee_import.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/records/employee_keys.h"
#include "app/records/employee_record.h"
#include "app/records/payroll_record_files.h"
#include "app/records/record_fields.h"
#include "grid/foundation/base/pro_grid_error.h"
#include "grid/foundation/text/cell_text_kinds.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/ansi_strings.h"
#include "suite/texts/buddhist_date.h"
#include "suite/wrapper/data_file.h"
#include "suite/wrapper/fatal_error.h"
#include "suite/wrapper/reindex_offer.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/texts/number_text.h"
#include "suite/runtime/program_end.h"
#include "suite/texts/text_routines.h"

namespace {

using namespace employee_record;

constexpr Integer kMaxCodeLength = 10;
constexpr Integer kEmployeeKeyCount = 5;
constexpr Integer kTextCut = 50;

bool HasDigit(std::string_view text) { return std::any_of(text.begin(), text.end(), IsDecimalDigit); }

// The rows' cells of one data row, read once each; a cell's view lasts until the next is read.
class TRowCells {
 public:
  TRowCells(const TImportRows& rows, Integer row) : rows_(rows), row_(row) {}
  std::string_view operator[](Integer col) const { return rows_.Cell(col, row_); }
  Byte LowByte(Integer col) const { return static_cast<Byte>(ParseIntegerText((*this)[col]) & 0xFF); }
  // The cell's number; a cell that is not a number raises the grid's error naming the cell as a
  // spreadsheet shows the file: rows and columns counted from 1, the title row being row 1.  The
  // grid reads a number up to the first character that cannot belong to it and drops the rest:
  // right for text after the amount ("45,000.00 THB"), but an amount whose digits go on after that
  // character ("45 000", "4a5") would be read by its first digits, so such a cell is no number.
  double Amount(Integer col) const {
    try {
      if (HasDigit(TextAfterNumber((*this)[col]))) throw EProGridError(SCellNotFloat);
      return rows_.Amount(col, row_);
    } catch (Exception& e) {
      e.SetMessage(e.Message() + " in row " + std::to_string(row_ + 1) + ", column " + std::to_string(col + 1));
      throw;
    }
  }

 private:
  const TImportRows& rows_;
  Integer row_;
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
  return {char('0' + v / 10), char('0' + v % 10)};
}

// "dd/mm/yyyy" stays; "dd/mm/yy" gets the Buddhist century "25"; anything else is empty.
std::string FullYearDate(std::string_view cell) {
  if (cell.size() == 10) return std::string(cell);
  if (cell.size() == 8) return std::string(cell.substr(0, 6)).append("25").append(cell.substr(6));
  return {};
}

std::string PackedDate(std::string_view cell) {
  if (cell.size() != 8) return {};
  return PackDateText(cell).value_or(std::string());
}

bool IsYes(std::string_view cell) { return !cell.empty() && (cell[0] == 'Y' || cell[0] == 'y'); }

void SetAmount(Byte* record, Integer offset, double value) { SetFieldFloat(record, offset, DoubleToExtended80(value)); }

// A row's employee code: c0 without the blanks and control characters around it (a line of one
// blank, tab or NUL byte is no code; " E001" is E001), for the search and the record alike.
std::string EmployeeCodeOf(std::string_view Cell) { return Trim(Cell); }

// CutText without a copy.
std::string_view CutView(std::string_view Text, Integer N) { return Text.substr(0, std::size_t(std::max(N, 0))); }

}  // namespace

std::string CutText(std::string_view Text, Integer N) { return std::string(CutView(Text, N)); }

void RowToEmployee(const TImportRows& Rows, Integer Row, EmployeeRecord& Record) {
  const TRowCells c(Rows, Row);
  Record.fill(0);
  Byte* const r = Record.data();
  SetText(r, EmployeeCode, CutText(UpCaseAscii(EmployeeCodeOf(c[0])), EmployeeCode.width));
  const std::array<TextField, 5> names{ThaiName, Col2Text, Col3Text, Col4Text, EnglishName};
  for (Integer col = 1; col <= 5; ++col) SetText(r, names[col - 1], CutView(c[col], kTextCut));
  r[Col6Choice] = ParseIntegerText(c[6]) == 2 ? 2 : 1;
  SetText(r, DepartmentCode, DepartmentText(c.LowByte(7)));
  SetText(r, Position, c[8]);
  r[Col9Byte] = SmallChoice(c.LowByte(9));
  r[Col10Byte] = SmallChoice(c.LowByte(10));
  r[Col11Byte] = ThreeChoice(c.LowByte(11));
  r[Col12Byte] = SmallChoice(c.LowByte(12));
  r[Col13Byte] = ZeroChoice(c.LowByte(13));
  r[Col14Byte] = ZeroChoice(c.LowByte(14));
  const std::array<TextField, 4> texts{Col15Text, Col16Text, Col17Text, Col18Text};
  for (Integer col = 15; col <= 18; ++col) SetText(r, texts[col - 15], c[col]);
  SetText(r, Col19Date, FullYearDate(c[19]));
  // The run's date only for a row without a date of its own (the clock is read only then).
  const std::string_view cell20 = c[20];
  SetText(r, Col20Date,
          cell20.size() == 8 ? PackedDate(cell20) : PackDateText(BuddhistToday()).value_or(std::string()));
  SetText(r, Col21Date, PackedDate(c[21]));
  SetText(r, Col22Date, PackedDate(c[22]));
  r[Col23Flag] = IsYes(c[23]) ? 1 : 0;
  SetAmount(r, Col24Amount, c.Amount(24));
  SetAmount(r, Col25Amount, c.Amount(25));
}

namespace {

// The file-block lock over one row's search and add: taken first, released by the add, or here
// for a row that is not added (its code found, the program to end, a cell that raised).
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

void ImportRow(const TImportRows& Rows, Integer Row) {
  const std::string code = EmployeeCodeOf(Rows.Cell(0, Row));
  if (code.empty() || Integer(code.size()) > kMaxCodeLength) return;
  // The search and the add under one file-block lock: the station's view of the file is brought
  // up to date once for both, and no other station can add the code in between.
  const TRowLock lock;
  if (ProgramEndRequested()) return;
  Integer ref = 0;
  FindDataKey(EmployeeFile, 1, ref, code);
  if (DataFileCallOK || ProgramEndRequested() || MetDamage()) return;
  EmployeeRecord record;
  RowToEmployee(Rows, Row, record);
  AddDataRecord(EmployeeFile, BuildEmployeeKey, kEmployeeKeyCount, ref, record.data());
  if (!DataFileCallOK && !ProgramEndRequested()) MetDamage();
}

void ImportAllRows(const TImportRows& Rows) {
  for (Integer row = 1; row < Rows.RowCount() && !ProgramEndRequested(); ++row) ImportRow(Rows, row);
}
