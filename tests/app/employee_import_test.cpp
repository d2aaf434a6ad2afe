// The employee import: the column rules that turn a row into a record (dates and amounts as the
// file writes them, or named), the rows that are counted or named in the report, the completion
// box's text, and an import that stops as soon as the program is to end.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <variant>

#include "app/import/employee_import.h"
#include "app/record_layouts/employee_record.h"
#include "app/import/import_texts.h"
#include "app/records/payroll_record_files.h"
#include "app/record_layouts/record_fields.h"
#include "payroll_fixture.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/exceptions.h"
#include "app/record_layouts/employee_keys.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/pages/isam_format.h"
#include "suite/isam/pages/le_bytes.h"
#include "suite/isam/status/isam_status.h"
#include "tests/support/suite/lock_holding_station.h"
#include "tests/app/lost_server_env.h"

namespace {

using namespace employee_record;

// Rows of cells as a loaded file gives them; each line held as many fields as its row has cells
// unless Fields says otherwise.
class TableRows final : public TImportRows {
 public:
  explicit TableRows(std::vector<std::vector<std::string>> rows, std::vector<Integer> fields = {}, char delimiter = ',')
      : rows_(std::move(rows)), fields_(std::move(fields)), delimiter_(delimiter) {}
  Integer RowCount() const override { return Integer(rows_.size()); }
  std::string_view Cell(Integer col, Integer row) const override {
    const auto& cells = rows_[std::size_t(row)];
    return std::size_t(col) < cells.size() ? std::string_view(cells[std::size_t(col)]) : std::string_view();
  }
  Integer FieldCount(Integer row) const override {
    return std::size_t(row) < fields_.size() ? fields_[std::size_t(row)] : Integer(rows_[std::size_t(row)].size());
  }
  char Delimiter() const override { return delimiter_; }

 private:
  std::vector<std::vector<std::string>> rows_;
  std::vector<Integer> fields_;
  char delimiter_;
};

// A data row with the code, a name (c1) when it has a code, and one other cell set.
std::vector<std::string> Row(const std::string& code, Integer col = 0, const std::string& cell = {}) {
  std::vector<std::string> cells(26);
  cells[0] = code;
  if (!code.empty()) cells[1] = "name " + code;
  if (col != 0) cells[std::size_t(col)] = cell;
  return cells;
}

// A row with c0 and one other cell set, and no name.
std::vector<std::string> Nameless(const std::string& code, Integer col = 0, const std::string& cell = {}) {
  std::vector<std::string> cells = Row(code, col, cell);
  if (col != 1) cells[1].clear();
  return cells;
}

// The row's record and what the import read of it, read as the import reads a row.
TRowRead ReadRow(const TableRows& Rows, Integer Row, EmployeeRecord& Record) {
  TFileDates dates(Rows);
  return RowToEmployee(TRowText(Rows, Row), Record, dates);
}

// A row of one cell under test beside dates that decide its era by themselves, the row's own as
// each row's are: born "15/03/25" and started "01/06/45" (possible in the Buddhist era only, 2525 and
// 2545: Gregorian 2025 would be after 1945); a birth date read beside a start "01/06/2565", whose
// four digits show their era.
EmployeeRecord Convert(Integer col, const std::string& cell, const std::string& code = "A1",
                       std::string* fault = nullptr) {
  std::vector<std::string> row = Row(code, col, cell);
  if (col != 19) row[19] = "15/03/25";
  if (col != 20) row[20] = col == 19 ? "01/06/2565" : "01/06/45";
  const TableRows rows({Row("header"), row});
  EmployeeRecord record;
  record.fill(0xEE);
  const std::string named = ReadRow(rows, 1, record).Fault;
  if (fault != nullptr) *fault = named;
  else EXPECT_EQ(named, "") << "c" << col << " " << cell;
  return record;
}

std::string Cp(const char8_t* utf8) { return Utf8ToCp874(std::string(reinterpret_cast<const char*>(utf8))); }

TEST(EmployeeImportRulesTest, EachColumnIsStoredByItsRule) {
  struct Named {
    std::string_view reason;
  };
  using Expected = std::variant<std::string, int, Named>;   // a text field, a byte, or the cell named
  const Named notANumber{NotANumberText()}, notYesOrNo{NotYesOrNoText()}, western{WesternCodePageText()},
      shortened{ShortenedNumberText()};
  const std::string tooLongReason = IdentifierTooLongText(20);
  const Named tooLong{tooLongReason};
  const struct {
    Integer col;
    std::string cell;
    std::variant<TextField, Integer> field;
    Expected expected;
  } cases[] = {
      {7, "0", DepartmentCode, "01"},
      {7, "61", DepartmentCode, "01"},
      {7, "abc", DepartmentCode, notANumber},
      {7, Cp(u8"ฝ่ายขาย"), DepartmentCode, notANumber},
      {7, "D03", DepartmentCode, notANumber},
      {6, Cp(u8"หญิง"), Col6Choice, notANumber},
      {9, "x1", Col9Byte, notANumber},
      {7, "", DepartmentCode, "01"},
      {7, " 7 ", DepartmentCode, "07"},
      {14, "", Col14Byte, 0},
      {7, "7", DepartmentCode, "07"},
      {7, "60", DepartmentCode, "60"},
      {7, "1,2", DepartmentCode, "12"},
      {7, "263", DepartmentCode, "07"},
      {6, "2", Col6Choice, 2},
      {6, "3", Col6Choice, 1},
      {9, "251", Col9Byte, 1},
      {9, "250", Col9Byte, 250},
      {9, "255", Col9Byte, 255},
      {9, "-1", Col9Byte, 255},
      {9, "256", Col9Byte, 0},
      {10, "254", Col10Byte, 1},
      {12, "253", Col12Byte, 1},
      {11, "252", Col11Byte, 3},
      {11, "251", Col11Byte, 251},
      {13, "300", Col13Byte, 44},
      {13, "252", Col13Byte, 0},
      {14, "255", Col14Byte, 0},
      // Whole numbers after the one unwrapping: an exporter's ="03", outer blanks, tabs and no-break
      // spaces, a ".00" tail are read; an apostrophe (the text mark of the code columns only), an
      // inner blank, a fraction or a word after the digits are named.
      {7, "=\"03\"", DepartmentCode, "03"},
      {7, "\xA0" "3", DepartmentCode, "03"},
      {7, "\t3", DepartmentCode, "03"},
      {6, "=\"2\"", Col6Choice, 2},
      {9, "=\"2\"", Col9Byte, 2},
      {9, "3.00", Col9Byte, 3},
      {9, "+3", Col9Byte, 3},
      {7, "'03", DepartmentCode, notANumber},
      {7, "=\"'03\"", DepartmentCode, notANumber},
      {9, "1 2", Col9Byte, notANumber},
      {9, "1\t2", Col9Byte, notANumber},
      {9, "3.5", Col9Byte, notANumber},
      {9, Cp(u8"3 คน"), Col9Byte, notANumber},
      {9, "\"3\"", Col9Byte, notANumber},
      {19, "01/02/45", Col19Date, "01/02/2545"},
      {19, "01/02/2545", Col19Date, "01/02/2545"},
      {19, "1/2/45", Col19Date, "01/02/2545"},
      {20, "", Col20Date, "691210"},
      {20, "15/06/50", Col20Date, "500615"},
      {20, "5/6/50", Col20Date, "500605"},
      {21, "15/06/50", Col21Date, "500615"},
      {22, "1/6/50", Col22Date, "500601"},
      {23, "y", Col23Flag, 1},
      {23, "Yes", Col23Flag, 1},
      {23, "YES", Col23Flag, 1},
      {23, "N", Col23Flag, 0},
      {23, "", Col23Flag, 0},
      {23, " Y", Col23Flag, 1},
      {23, "TRUE", Col23Flag, 1},
      {23, "1", Col23Flag, 1},
      {23, Cp(u8"ใช่"), Col23Flag, 1},
      {23, "false", Col23Flag, 0},
      {23, "0", Col23Flag, 0},
      {23, Cp(u8"ไม่"), Col23Flag, 0},
      {23, "no", Col23Flag, 0},
      {23, "Yellow", Col23Flag, notYesOrNo},
      {23, "2", Col23Flag, notYesOrNo},
      {23, "=\"Y\"", Col23Flag, 1},
      // Names and the position: blanks folded and trimmed, so the name key is the clean spelling's.
      {1, Cp(u8" สมชาย  ใจดี "), ThaiName, Cp(u8"สมชาย ใจดี")},
      {5, "Somchai \xA0 Jaidee\t", EnglishName, "Somchai Jaidee"},
      {8, "  Manager", Position, "Manager"},
      // A spreadsheet's text forms: ="..." is its inner text; a leading apostrophe is a text mark in
      // the code columns (c0, c15-c18) only, and a name's own elsewhere.
      {15, "=\"0123456789\"", Col15Text, "0123456789"},
      {16, "'0123", Col16Text, "0123"},
      {2, "=\"a\"\"b\"", Col2Text, "a\"b"},
      {18, "=0012", Col18Text, "=0012"},
      {15, " 123-4 ", Col15Text, "123-4"},
      {1, Cp(u8"'หนู' สมหญิง รักงาน"), ThaiName, Cp(u8"'หนู' สมหญิง รักงาน")},
      {5, "'Nid'", EnglishName, "'Nid'"},
      // Names saved in a Western code page (Windows-1252): é a tone mark, ó ñ ú Thai digits, á a
      // leading vowel, ü a byte code page 874 lacks.
      {5, "Jos\xE9", EnglishName, western},
      {16, "BANK\xE8", Col16Text, western},
      {5, "G\xF3mez", EnglishName, western},
      {5, "Pe\xF1" "a", EnglishName, western},
      {5, "S\xE1nchez", EnglishName, western},
      {5, "N\xFA\xF1" "ez", EnglishName, western},
      {5, "M\xFCller", EnglishName, western},
      {1, "\xDC" "BER", ThaiName, western},
      // Thai beside Latin letters, with a blank or a digit between, or at an end, is Thai.
      {8, Cp(u8"Manager ผู้จัดการ"), Position, Cp(u8"Manager ผู้จัดการ")},
      {16, Cp(u8"KTB๑๒๓"), Col16Text, Cp(u8"KTB๑๒๓")},
      {1, Cp(u8"เอก A1 ไทย"), ThaiName, Cp(u8"เอก A1 ไทย")},
      {1, std::string(45, 'n'), ThaiName, std::string(40, 'n')},
      {8, std::string(35, 'p'), Position, std::string(30, 'p')},
      {5, "Somchai Jaidee", EnglishName, "Somchai Jaidee"},
      {18, std::string(25, 's'), Col18Text, std::string(20, 's')},
      // Thai digits are digits in every number; codes and texts keep them.
      {7, Cp(u8"๓"), DepartmentCode, "03"},
      {7, Cp(u8"๑,๒"), DepartmentCode, "12"},
      {6, Cp(u8"๒"), Col6Choice, 2},
      {9, Cp(u8"๒๕๑"), Col9Byte, 1},
      {13, Cp(u8"3๐๐"), Col13Byte, 44},
      {1, Cp(u8"บ้านเลขที่ ๑๒"), ThaiName, Cp(u8"บ้านเลขที่ ๑๒")},
      // Line breaks and tabs in texts are one blank each.
      {1, "two\r\nlines", ThaiName, "two lines"},
      {8, "a\tb\nc\rd", Position, "a b c d"},
      // A cut never parts a Thai letter from its marks: before the letter, else at the width.
      {8, std::string(29, 'p') + Cp(u8"ที่"), Position, std::string(29, 'p')},
      {8, std::string(28, 'p') + Cp(u8"ที่"), Position, std::string(28, 'p')},
      {8, std::string(27, 'p') + Cp(u8"ที่"), Position, std::string(27, 'p') + Cp(u8"ที่")},
      {8, std::string(29, 'p') + Cp(u8"กา"), Position, std::string(29, 'p') + Cp(u8"ก")},
      {1, std::string(39, 'n') + Cp(u8"น้ำ"), ThaiName, std::string(39, 'n')},
      {18, std::string(19, 'x') + Cp(u8"สุ"), Col18Text, std::string(19, 'x')},
      // The identifiers c15-c17 (ID card, tax ID, bank account) are never cut: a cut number is
      // another number.  Twenty characters fit; one a spreadsheet shortened to E notation is named.
      {15, std::string(20, '1'), Col15Text, std::string(20, '1')},
      {15, std::string(25, '1'), Col15Text, tooLong},
      {16, "123-4-56781-0-99999999", Col16Text, tooLong},
      {17, std::string(19, 'x') + Cp(u8"สุ"), Col17Text, tooLong},
      {15, "3.1017E+12", Col15Text, shortened},
      {16, "3,1017E+12", Col16Text, shortened},
      {17, "1E+15", Col17Text, shortened},
      {15, "-2.5e-03", Col15Text, shortened},
      {15, "1E5", Col15Text, "1E5"},
      {16, "3.1017E12", Col16Text, "3.1017E12"},
      {17, "E+12", Col17Text, "E+12"},
      {18, "3.1017E+12", Col18Text, "3.1017E+12"},
  };
  FakeClock clock(EncodeDate(2026, 12, 10));
  ScopedClock installed(clock);
  for (const auto& c : cases) {
    std::string fault;
    const auto record = Convert(c.col, c.cell, "A1", &fault);
    if (const auto* named = std::get_if<Named>(&c.expected)) {
      EXPECT_EQ(fault, CellFaultText(1, c.col, named->reason, c.cell)) << "c" << c.col << " " << c.cell;
      continue;
    }
    EXPECT_EQ(fault, "") << "c" << c.col << " " << c.cell;
    if (const auto* text = std::get_if<TextField>(&c.field)) {
      EXPECT_EQ(GetFieldText(record.data(), text->offset, text->width), std::get<std::string>(c.expected))
          << "c" << c.col << " " << c.cell;
    } else {
      EXPECT_EQ(record[std::size_t(std::get<Integer>(c.field))], std::get<int>(c.expected))
          << "c" << c.col << " " << c.cell;
    }
  }
}

// Every shape of date the file may write, in each date column's stored form; a cell that is no
// real date is named with its row and column and stores nothing; only an empty c20 is the run's
// date.
TEST(EmployeeImportRulesTest, EachDateIsStoredInItsColumnsFormOrNamed) {
  const std::string notADate = Utf8ToCp874(": ไม่ใช่วันที่ที่มีจริงในรูป วัน/เดือน/ปี พ.ศ. (เช่น 1/6/2555) ");
  const std::string notStorable = Utf8ToCp874(": เก็บได้เฉพาะปี พ.ศ. 2500 ถึง 2599 ");
  const struct {
    Integer col;
    std::string cell;
    std::string stored;
    std::string named;   // the reason after "แถวที่ 2 คอลัมน์ N", "" when stored
  } cases[] = {
      {20, "01/06/2555", "550601", ""},
      {20, "1/6/55", "550601", ""},
      {20, "1/6/2555", "550601", ""},
      {20, "1/6/2560", "600601", ""},
      {20, "15/06/50", "500615", ""},
      {20, "", "691210", ""},
      {20, "  ", "691210", ""},
      {20, " 1/6/2555 ", "550601", ""},
      {20, Cp(u8"๑/๖/๒๕๕๕"), "550601", ""},
      {20, Cp(u8"1/๖/55"), "550601", ""},
      {20, "1/6/2012", "550601", ""},        // a Gregorian year
      {20, "29/2/2555", "550229", ""},       // 2012 is a leap year
      {20, "29/2/2556", "", notADate},       // 2013 is not
      {20, "29/02/56", "", notADate},
      {21, "31/12/2566", "661231", ""},
      {22, "31/12/2566", "661231", ""},
      {22, "", "", ""},
      {21, "1/1/2499", "", notStorable},     // the six characters hold the years 2500 .. 2599
      {22, "1/1/2600", "", notStorable},
      {19, "5/3/2530", "05/03/2530", ""},
      {19, "01/02/45", "01/02/2545", ""},
      {19, "01/02/2545", "01/02/2545", ""},
      {19, "1/2/45", "01/02/2545", ""},
      {19, "5/3/1987", "05/03/2530", ""},
      {19, "1/1/2499", "01/01/2499", ""},
      {19, "", "", ""},
      {19, "99/99/99", "", notADate},
      {20, "99/99/99", "", notADate},
      {20, "31/02/66", "", notADate},
      {21, "00/00/00", "", notADate},
      {20, "ab/cd/ef", "", notADate},
      {20, "31/04/66", "", notADate},
      {20, "13/13/66", "", notADate},
      {20, "1-6-2555", "", notADate},
      {20, "1/6/255", "", notADate},
      {20, "12:30:00", "", notADate},
      {19, "abcdefghij", "", notADate},
      {19, "001/06/2555", "", notADate},
      {19, "1/6/0066", "", notADate},
  };
  FakeClock clock(EncodeDate(2026, 12, 10));
  ScopedClock installed(clock);
  const std::array<TextField, 4> fields{Col19Date, Col20Date, Col21Date, Col22Date};
  for (const auto& c : cases) {
    std::string fault;
    const auto record = Convert(c.col, c.cell, "A1", &fault);
    const TextField field = fields[std::size_t(c.col - 19)];
    EXPECT_EQ(GetFieldText(record.data(), field.offset, field.width), c.stored) << "c" << c.col << " " << c.cell;
    const std::string named = c.named.empty() ? "" : Utf8ToCp874("แถวที่ 2 คอลัมน์ ") + std::to_string(c.col + 1) +
                                                         c.named + "\"" + c.cell + "\"";
    EXPECT_EQ(fault, named) << "c" << c.col << " " << c.cell;
  }
}

// c24 and c25: Thai digits are digits, a comma parts thousands only; any other comma or separator
// is named, the rest of the grid's number rules stay.
TEST(EmployeeImportRulesTest, EachAmountIsReadAsWrittenOrNamed) {
  const std::string comma = Utf8ToCp874(": ใช้จุลภาคได้เฉพาะคั่นหลักพันหน้าจุดทศนิยม (เช่น 45,000.50) ");
  const std::string notAmount = Utf8ToCp874(": ไม่ใช่จำนวนเงิน ");
  const std::string dash = ": " + std::string(OtherDashText()) + " ", error = ": " + std::string(ErrorValueText()) + " ";
  const auto point = [](std::string_view whole, std::string_view tail) {
    return ": " + PointMayPartThousandsText(whole, tail) + " ";
  };
  const struct {
    std::string cell;
    double value;
    std::string named;
  } cases[] = {
      {"45000", 45000, ""},
      {"45,000.50", 45000.5, ""},
      {"1,234,567", 1234567, ""},
      {"45000.5", 45000.5, ""},
      {Cp(u8"45,๐๐๐.๐๐"), 45000, ""},
      {Cp(u8"45๐๐๐"), 45000, ""},
      {Cp(u8"4๕,๐๐๐"), 45000, ""},
      {Cp(u8"45000.๕๐"), 45000.5, ""},
      {Cp(u8"๔5000"), 45000, ""},
      {"45,000.00 THB", 45000, ""},
      {"(1,234.50)", -1234.5, ""},
      {"", 0, ""},
      {"-", 0, ""},
      {"45000,50", 0, comma},
      {"1,5", 0, comma},
      {"1.000,50", 0, comma},
      {"45000,00", 0, comma},
      {"12,34,567", 0, comma},
      {",500", 0, comma},
      {"500,", 0, comma},
      {"45 000", 0, notAmount},
      {"4a5", 0, notAmount},
      {"abc", 0, notAmount},
      // Brackets are negative wherever a baht sign or a unit stands.
      {Cp(u8"฿ (1,500.00)"), -1500, ""},
      {Cp(u8"(1,500.00) บาท"), -1500, ""},
      {Cp(u8"(1,500.00)฿"), -1500, ""},
      {Cp(u8"฿(1,500)"), -1500, ""},
      {"(1,500.00) THB", -1500, ""},
      {Cp(u8"-฿1,500.00"), -1500, ""},
      {Cp(u8"฿ 45,000.00"), 45000, ""},
      {"=\"45,000.00\"", 45000, ""},   // an exporter's text form, unwrapped as every cell is
      // Whole baht and the accounting zero.
      {"45,000.-", 45000, ""},
      {Cp(u8"300.- บาท"), 300, ""},   // it was named as no amount
      {Cp(u8"฿ 1,500.-"), 1500, ""},
      {Cp(u8"(1,500.-) บาท"), -1500, ""},
      {"45.-5", 0, notAmount},
      {Cp(u8"฿ -"), 0, ""},
      {Cp(u8"฿"), 0, notAmount},
      // An en or em dash is no minus; a spreadsheet's error value is no amount.
      {"\x96" "1,500.00", 0, dash},
      {Cp(u8"฿ \u2014500"), 0, dash},
      {"#DIV/0!", 0, error},
      {"#N/A", 0, error},
      {"#NAME?", 0, error},
      // A point that may part thousands, as a spreadsheet set to a European locale writes them
      // ("45.000" was stored as 45 baht): named with both readings.  Other tails are decimals.
      {"45.000", 0, point("45", "000")},
      {Cp(u8"฿1.500"), 0, point("1", "500")},
      {"1.500.-", 0, point("1", "500")},   // whole baht: it was stored 1.5
      {"(1.500)", 0, point("1", "500")},
      {"0.500", 0.5, ""},
      {"45.00", 45, ""},
      {"1234.567", 1234.567, ""},
      {"45.0001", 45.0001, ""},
      {"45.000,00", 0, comma},
  };
  FakeClock clock(EncodeDate(2026, 12, 10));
  ScopedClock installed(clock);
  for (const Integer col : {24, 25}) {
    for (const auto& c : cases) {
      std::string fault;
      const auto record = Convert(col, c.cell, "A1", &fault);
      EXPECT_EQ(GetFieldFloat(record.data(), col == 24 ? Col24Amount : Col25Amount), DoubleToExtended80(c.value))
          << "c" << col << " " << c.cell;
      const std::string named = c.named.empty() ? "" : Utf8ToCp874("แถวที่ 2 คอลัมน์ ") + std::to_string(col + 1) +
                                                           c.named + "\"" + c.cell + "\"";
      EXPECT_EQ(fault, named) << "c" << col << " " << c.cell;
      // The amount read alone, as a program that writes it reads it, is the one stored, or named alike.
      const TableRows rows({Row("header"), Row("A1", col, c.cell)});
      TFileDates dates(rows);
      std::string alone;
      const std::optional<double> amount = ReadAmount(TRowText(rows, 1), col, dates, alone);
      EXPECT_EQ(alone, named) << "c" << col << " " << c.cell;
      EXPECT_EQ(amount, named.empty() ? std::optional<double>(c.value) : std::nullopt) << "c" << col << " " << c.cell;
    }
  }
}

TEST(EmployeeImportRulesTest, TheCodeIsUpperCasedAndCutAndTheRestOfTheRecordIsZero) {
  FakeClock clock(EncodeDate(2026, 12, 10));
  ScopedClock installed(clock);
  const std::string thai = std::string("ก"_cp874);
  const auto record = Convert(24, "1234.5", "abcdefgh" + thai + "1");
  EXPECT_EQ(GetFieldText(record.data(), EmployeeCode.offset, EmployeeCode.width), "ABCDEFGH" + thai);
  EXPECT_EQ(GetFieldFloat(record.data(), Col24Amount), DoubleToExtended80(1234.5));
  EXPECT_EQ(GetFieldFloat(record.data(), Col25Amount), DoubleToExtended80(0));
  EXPECT_EQ(record[0] | record[1] | record[2] | record[3], 0) << "in use";
  EXPECT_EQ(record[kSize - 1], 0) << "every byte outside the fields is zero";
  EXPECT_EQ(CutText("abcdef", 3), "abc");
  EXPECT_EQ(CutText("ab", 3), "ab");
}

// A totals or summary row is told by the word that labels it in c0 or c1 (app/import/totals-words.txt:
// alone, with ":", or with a blank and only a count) or by a count alone in c1; a word followed by
// letters, or by digits without a blank, is a name or a code.
TEST(EmployeeImportRulesTest, ATotalsRowIsToldByItsLabelOrItsCount) {
  const struct {
    std::string c0, c1;
    std::string label;   // the cell the line names, "" for a row that is no totals row
  } cases[] = {
      {Cp(u8"สรุป"), Cp(u8"พนักงานทั้งหมด 3 คน"), Cp(u8"สรุป")},
      {Cp(u8"รวมสุทธิ"), "-", Cp(u8"รวมสุทธิ")},
      {Cp(u8"รวมแผนก"), Cp(u8"ฝ่ายขาย"), Cp(u8"รวมแผนก")},
      {"SALES", "Sub total 3", "Sub total 3"},
      {"sub TOTAL:", "x", "sub TOTAL:"},
      {Cp(u8"รวมทั้งสิ้น"), "", Cp(u8"รวมทั้งสิ้น")},
      {"E9", Cp(u8"สรุป: 3 คน"), Cp(u8"สรุป: 3 คน")},
      {"E9", "1,200 persons", "1,200 persons"},
      {"E9", Cp(u8"๕ ราย"), Cp(u8"๕ ราย")},
      {Cp(u8"รวม"), Cp(u8"10 คน"), Cp(u8"รวม")},
      {"Sub-total", Cp(u8"5 คน"), "Sub-total"},
      // Names and codes that begin with a totals word.
      {"E9", Cp(u8"รวมพล มั่นคง"), ""},
      {"E9", Cp(u8"สรุปยอด"), ""},
      {"E9", "Total Nguyen", ""},
      {"E9", "Sub totally", ""},
      {"TOTAL8", "Totally Boonma", ""},
      {"SUM1", Cp(u8"สมชาย"), ""},
  };
  for (const auto& c : cases) {
    const TableRows rows({Row("header"), Row(c.c0, 1, c.c1)});
    EXPECT_EQ(TotalsRowFault(TRowText(rows, 1)), c.label.empty() ? "" : TotalsRowText(1, c.label)) << c.c0 << " " << c.c1;
  }
}

// A row is no employee, whatever else it holds, by one rule for every reader of the file: blank
// (no code and nothing else: a spreadsheet's empty row, a code of blanks alone), the title row
// repeated, a totals or summary row (also under an empty c0), no name, or, above employees who
// hold their ID card, birth and start date, none of the three (a signature line).  A row without a
// code but with a name is someone, and so is a name that begins with a totals word.
TEST(EmployeeImportRulesTest, ARowIsNoEmployeeByOneRule) {
  const auto marked = [](const std::string& code) {
    std::vector<std::string> cells = Row(code, 15, "3101700012345");
    cells[19] = "15/03/2530";
    cells[20] = "01/06/2560";
    return cells;
  };
  std::vector<std::string> title = Row(Cp(u8"รหัส"), 5, Cp(u8"ชื่อภาษาอังกฤษ"));
  title[8] = Cp(u8"ตำแหน่ง");
  std::vector<std::string> totals = Row("", 1, Cp(u8"รวมทั้งสิ้น"));
  totals[24] = "149,500.00";
  const struct {
    std::vector<std::string> cells;
    bool blank;
    std::string fault;
    bool aboveMarked = false;   // above two employees who hold their marks
  } cases[] = {
      {std::vector<std::string>(26), true, ""},
      {std::vector<std::string>(1), true, ""},
      {Nameless(" \xA0\t"), true, ""},
      {Nameless("", 24, "149,500.00"), false, NoNameText(1, "")},
      {Nameless(Cp(u8"แผนกขาย")), false, NoNameText(1, Cp(u8"แผนกขาย"))},
      {title, false, TitleRowText(1)},
      {totals, false, TotalsRowText(1, Cp(u8"รวมทั้งสิ้น"))},
      {Row(Cp(u8"สรุป"), 1, Cp(u8"พนักงานทั้งหมด 3 คน")), false, TotalsRowText(1, Cp(u8"สรุป"))},
      {Row("E1", 1, Cp(u8"5 คน")), false, TotalsRowText(1, Cp(u8"5 คน"))},
      {Row("E1"), false, ""},
      {Row("", 1, Cp(u8"สมชาย ใจดี")), false, ""},
      {Nameless("E1", 5, "Somchai Jaidee"), false, ""},
      {Row("E1", 1, Cp(u8"รวมพล มั่นคง")), false, ""},
      {Row(Cp(u8"ลงชื่อ"), 1, "......"), false, NoEmployeeMarksText(1, Cp(u8"ลงชื่อ")), true},
      {Row("", 1, Cp(u8"สมชาย ใจดี")), false, NoEmployeeMarksText(1, ""), true},
      {marked("E3"), false, "", true},
      // The first line of a row an unquoted line break cut: out of its columns, not a signature.
      {{"E3", Cp(u8"สมหญิง รักงาน"), Cp(u8"101 ถนนสุขุมวิท")}, false, "", true},
  };
  for (const auto& c : cases) {
    const TableRows rows = c.aboveMarked ? TableRows({Row("header"), c.cells, marked("E1"), marked("E2")})
                                         : TableRows({Row("header"), c.cells});
    TImportConventions file(rows);
    const TRowText row(rows, 1);
    SCOPED_TRACE(Cp874ToUtf8(c.cells[0]) + " " + Cp874ToUtf8(c.cells.size() > 1 ? c.cells[1] : ""));
    EXPECT_EQ(IsBlankRow(row), c.blank);
    if (!c.blank) {
      EXPECT_EQ(NoEmployeeFault(row, file), c.fault);
    }
  }
}

// c24 and c25 that one amount an unquoted comma may have split: both cells read by the amount
// grammar (a baht sign, "บาท", a unit word, brackets, a sign and blanks set aside), one to three
// digits beside a group of three with a decimal tail, ".-" or none.  (A currency-marked amount split
// by its comma, "฿45" and "000.00", was stored as salary 45.)  Were they two amounts, c24 is asked
// for with its decimals and its sign (a negative one was asked for without it).
TEST(EmployeeImportRulesTest, AnAmountAnUnquotedCommaMaySplitIsNamedByTheAmountGrammar) {
  const struct {
    std::string salary, second;
    std::string digits;   // c24's figure the line asks to write with decimals, "" when not named
  } cases[] = {
      {"38", "000", "38"},
      {"45", "500.00", "45"},
      {"350", "120", "350"},
      {"45", "000.-", "45"},
      {Cp(u8"฿45"), "000.00", "45"},
      {Cp(u8"฿ 45"), Cp(u8"000.00 บาท"), "45"},
      {"45", Cp(u8"000 บาท"), "45"},
      {"45", "000.00 THB", "45"},
      {"(45", "000.00)", "-45"},
      {Cp(u8"฿ (1"), "500.00)", "-1"},
      {"-45", "000.00", "-45"},
      {Cp(u8"-฿45"), "000.00", "-45"},
      {"+45", "000.00", "45"},
      {Cp(u8"๔๕"), Cp(u8"๐๐๐.๐๐"), "45"},
      {"=\"45\"", "000", "45"},
      // One amount each, or no split shape.
      {"350.00", "120", ""},
      {"45000", "000", ""},
      {"1045", "000", ""},
      {"45", "00", ""},
      {"45", "0000", ""},
      {"45", "000.5.5", ""},
      {"45", "-000", ""},
      {"45", Cp(u8"฿000"), ""},
      {"45 THB", "000", ""},
      {"4a", "000", ""},
      {Cp(u8"฿"), "000", ""},
      {"", "000", ""},
      {"45", "", ""},
      {"45", "1,000", ""},
      {"45", "000 12", ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> cells = Row("E1", 24, c.salary);
    cells[25] = c.second;
    const TableRows rows({Row("header"), cells});
    EXPECT_EQ(SplitAmountFault(TRowText(rows, 1)),
              c.digits.empty() ? "" : SplitAmountText(1, c.salary, c.second, c.digits))
        << c.salary << " | " << c.second;
    // Where ";" or a tab parts the fields, no comma parted these cells: two amounts as written (a
    // daily wage "350" beside its allowance "120" was named as one amount a comma split).
    for (const char delimiter : {';', '\t'})
      EXPECT_EQ(SplitAmountFault(TRowText(TableRows({Row("header"), cells}, {}, delimiter), 1)), "")
          << c.salary << " | " << c.second << " parted by " << int(delimiter);
  }
}

class EmployeeImport : public PayrollFixture {
 protected:
  void SetUp() override {
    PayrollFixture::SetUp();
    WriteBytes(company_ / "PRINFO.DAT", "");   // a new company
    ASSERT_TRUE(StartPayrollCompany(company_.string()));
  }
  static bool OnFile(const std::string& code) {
    Integer ref = 0;
    FindDataKey(EmployeeFile, 1, ref, code);
    return DataFileCallOK;
  }
};

TEST_F(EmployeeImport, NewCodesAreAddedAndOthersSkippedWithoutABox) {
  ImportAllRows(TableRows({Row("header"), Row("E001")}));
  ASSERT_TRUE(OnFile("E001"));
  const TImportReport report = ImportAllRows(TableRows(
      {Row("header"), Row(""), Row("ABCDEFGHIJK"), Row("E001"), Row("e001", 1, "name E001"), Row("ABCDEFGHIJ"), Row("N1"),
       Row("3.1017E+12"), Row("1.2E+05")}));
  EXPECT_FALSE(OnFile("ABCDEFGHI")) << "a code of 10 is named, never cut to 9";
  EXPECT_FALSE(OnFile("1.2E+05")) << "a code the spreadsheet shortened is named, however short";
  EXPECT_TRUE(OnFile("N1"));
  EXPECT_FALSE(OnFile("ABCDEFGHIJK"));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Size("PRFILE01.DAT"), 3u * kSize) << "the header record and two employees";
  EXPECT_EQ(report.Added, 1);
  EXPECT_EQ(report.OnFile, 2) << "E001 found, and e001 refused by key 1 beside the stored E001";
  EXPECT_EQ(report.LeftOut, (std::vector<std::string>{Cp(u8"แถวที่ 3: รหัส \"ABCDEFGHIJK\" ยาวเกิน 9 ตัวอักษร"),
                                                      Cp(u8"แถวที่ 6: รหัส \"ABCDEFGHIJ\" ยาวเกิน 9 ตัวอักษร"),
                                                      CellFaultText(7, 0, ShortenedNumberText(), "3.1017E+12"),
                                                      CellFaultText(8, 0, ShortenedNumberText(), "1.2E+05")}));
  EXPECT_EQ(report.LeftOutRows, (std::vector<Integer>{2, 5, 7, 8}));
  const TImportReport none = ImportAllRows(TableRows({Row("header")}));
  EXPECT_EQ(Size("PRFILE01.DAT"), 3u * kSize);
  EXPECT_EQ(none.Added + none.OnFile + Integer(none.LeftOut.size()), 0);
}

// Every row is added or named, and the import goes on past the rows it names: a cell it cannot
// read, a row wider than the file's rows by a field that holds something (one wider by empty
// fields is read: T1), a repeated title row, a code twice in the file (also when only its case
// differs), a row with data but no code, a heading or a totals row (told by its label or count, not
// by a name that begins with a totals word: P1-P3, TOTAL8), an amount an unquoted comma may have
// split, a row cut off.  A no-break space around a code is trimmed as a blank is, so it finds the
// employee on file.  A date that shows its order is read in it, whatever the other rows show (M1,
// 13 June); a Gregorian one that cannot tell, in a row that shows no order, is named where a
// Gregorian date of the file shows the month first (G1 and M2, beside M1); G2's birth year would be
// in the future in the Buddhist era, so it is Gregorian.
TEST_F(EmployeeImport, EachRowLeftOutIsNamedAndTheImportGoesOn) {
  ImportAllRows(TableRows({Row("header"), Row("E001")}));
  std::vector<std::string> wide = Row("W1");
  wide.push_back("x");   // 27 fields, the last one not empty
  std::vector<std::string> trailing = Row("T1");
  trailing.resize(28);   // 28 fields, the two after c25 empty, beside rows of 26: no cell moved
  const std::string title = Cp(u8"รหัส"), english = Cp(u8"ชื่อภาษาอังกฤษ"), position = Cp(u8"ตำแหน่ง");
  std::vector<std::string> repeatedTitle = Row(title, 5, english);
  repeatedTitle[8] = position;
  std::vector<std::string> titles = repeatedTitle;
  titles[0] = Cp(u8"รหัสพนักงาน");
  std::vector<std::string> cutOff = Row("N4", 16, std::string("123-4", 5) + std::string(3, '\0'));
  cutOff.resize(17);   // a copy cut off inside its last row, padded with NUL bytes
  std::vector<std::string> nul = Row("N5", 17, std::string("CARD\0", 5));
  std::vector<std::string> totals = Nameless(Cp(u8"รวม"), 24, "45,000.00");
  std::vector<std::string> counted = Row(Cp(u8"รวม"), 1, Cp(u8"10 คน"));   // a totals row with a count
  counted[24] = "226,500.00";
  std::vector<std::string> split = Row("S2", 24, "45");   // "45,000.00" written without quotes
  split[25] = "000.00";
  std::vector<std::string> lacking = Row("R25");   // c25 not written, not the last row
  lacking.resize(25);
  std::vector<std::string> last = Row("R26");   // the file's last row, cut off after c24
  last.resize(25);
  // Totals rows under other labels, each with a count and the summed salary; people and a code
  // whose names begin with a totals word; a whole-baht salary split by an unquoted comma.
  const auto totalsRow = [](const std::string& label, const std::string& count, const std::string& sum) {
    std::vector<std::string> cells = Row(label, 1, count);
    cells[24] = sum;
    return cells;
  };
  std::vector<std::string> split38 = Row("S3", 24, "38");
  split38[25] = "000";
  const TableRows rows({titles, Row("A1", 24, "45000,50"), Row("A2", 24, Cp(u8"45,๐๐๐.๐๐")), wide,
                        Row("E001\xA0"), Nameless("\xA0"), repeatedTitle, Row("A3", 20, "31/02/66"),
                        Row("A2", 24, Cp(u8"45,๐๐๐.๐๐")),
                        Row("a2", 1, "other"), Nameless("", 1, "name without a code"), Row("A4"),
                        Nameless(Cp(u8"แผนก 1")), totals, cutOff, nul, Row("EMP0000011"), Row("0012"),
                        Row("=\"0012\"", 1, "name 0012"), Row("'0012", 1, "name 0012"), trailing, Row("G1", 19, "5/3/1987"), Row("G2", 19, "15/03/85"),
                        Row("F1", 19, "1/1/2099"), Row("M1", 21, "6/13/2017"), Row("M2", 21, "6/1/2017"),
                        Row("M3", 21, "5/5/2017"), Row("G3", 19, "13/6/1990"), counted, Row("S1", 1, "Total"), split,
                        lacking, Row("R2", 24, "1,000.00"), totalsRow("Sub-total", Cp(u8"5 คน"), "139,500.00"),
                        totalsRow("SUM", "5", "139,500.00"), totalsRow(Cp(u8"ทั้งหมด"), Cp(u8"10 คน"), "226,500.00"),
                        totalsRow(Cp(u8"จำนวน"), Cp(u8"10 คน"), "226,500.00"), Row("P1", 1, Cp(u8"รวมพล มั่นคง")),
                        Row("P2", 1, "Total Nguyen"), Row("P3", 1, "Totally Boonma"), Row("TOTAL8"), split38, last},
                       {26, 26, 26, 27, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 17, 26, 26, 26, 26, 26, 28, 26, 26,
                        26, 26, 26, 26, 26, 26, 26, 26, 25, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 25});
  const TImportReport report = ImportAllRows(rows);
  EXPECT_EQ(report.Added, 14) << "A2, A4, 0012, T1, G2, M1, M3, G3, R25, R2, P1, P2, P3, TOTAL8";
  EXPECT_EQ(report.OnFile, 1) << "E001 with a no-break space";
  const std::vector<std::string> named{
      Cp(u8"แถวที่ 2 คอลัมน์ 25: ใช้จุลภาคได้เฉพาะคั่นหลักพันหน้าจุดทศนิยม (เช่น 45,000.50) \"45000,50\""),
      Cp(u8"แถวที่ 4 มี 27 ช่อง มากกว่าแถวอื่นของแฟ้มซึ่งมี 26 ช่อง: ข้อความที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด"),
      Cp(u8"แถวที่ 7 เป็นแถวหัวตารางซ้ำ"),
      Cp(u8"แถวที่ 8 คอลัมน์ 21: ไม่ใช่วันที่ที่มีจริงในรูป วัน/เดือน/ปี พ.ศ. (เช่น 1/6/2555) \"31/02/66\""),
      Cp(u8"แถวที่ 9: รหัส A2 ซ้ำกับแถวที่ 3"),
      Cp(u8"แถวที่ 11 ไม่มีรหัสพนักงาน"),
      Cp(u8"แถวที่ 13: รหัส \"แผนก 1\" ไม่มีชื่อ (คอลัมน์ 2 และ 6 ว่าง): แถวหัวข้อหรือแถวยอดรวมไม่ใช่พนักงาน"),
      Cp(u8"แถวที่ 14: รหัส \"รวม\" ไม่มีชื่อ (คอลัมน์ 2 และ 6 ว่าง): แถวหัวข้อหรือแถวยอดรวมไม่ใช่พนักงาน"),
      Cp(u8"แถวที่ 15 มีเพียง 17 ช่อง ไม่ครบ 26 ช่องที่นำเข้า: แถวถูกตัด หรือข้อความที่ขึ้นบรรทัดใหม่ต้องอยู่ในเครื่องหมายคำพูด"),
      Cp(u8"แถวที่ 16 คอลัมน์ 18: มีไบต์ NUL (0x00) ซึ่งข้อความไม่มี: แฟ้มถูกตัดกลางแถวหรือเสียหาย"),
      Cp(u8"แถวที่ 17: รหัส \"EMP0000011\" ยาวเกิน 9 ตัวอักษร"),
      Cp(u8"แถวที่ 19: รหัส 0012 ซ้ำกับแถวที่ 18"),
      Cp(u8"แถวที่ 20: รหัส 0012 ซ้ำกับแถวที่ 18"),
      CellFaultText(21, 19, BothOrdersText("05/03/1987", "03/05/1987", FileMonthFirstText({24, 21, "6/13/2017"})),
                    "5/3/1987"),
      Cp(u8"แถวที่ 24 คอลัมน์ 20: วันเกิดอยู่หลังวันนี้ \"1/1/2099\""),
      CellFaultText(25, 21, BothOrdersText("06/01/2017", "01/06/2017", FileMonthFirstText({24, 21, "6/13/2017"})),
                    "6/1/2017"),
      Cp(u8"แถวที่ 29: \"รวม\" เป็นแถวยอดรวม ไม่ใช่พนักงาน"),
      Cp(u8"แถวที่ 30: \"Total\" เป็นแถวยอดรวม ไม่ใช่พนักงาน"),
      SplitAmountText(30, "45", "000.00", "45"),
      Cp(u8"แถวที่ 34: \"Sub-total\" เป็นแถวยอดรวม ไม่ใช่พนักงาน"),
      Cp(u8"แถวที่ 35: \"SUM\" เป็นแถวยอดรวม ไม่ใช่พนักงาน"),
      Cp(u8"แถวที่ 36: \"ทั้งหมด\" เป็นแถวยอดรวม ไม่ใช่พนักงาน"),
      Cp(u8"แถวที่ 37: \"จำนวน\" เป็นแถวยอดรวม ไม่ใช่พนักงาน"),
      SplitAmountText(41, "38", "000", "38"),
      Cp(u8"แถวที่ 43 มีเพียง 25 ช่อง ไม่ครบ 26 ช่องที่นำเข้า: แถวถูกตัด หรือข้อความที่ขึ้นบรรทัดใหม่ต้องอยู่ในเครื่องหมายคำพูด"),
  };
  EXPECT_EQ(report.LeftOut, named);
  EXPECT_EQ(report.LeftOutRows, (std::vector<Integer>{1, 3, 6, 7, 8, 10, 12, 13, 14, 15, 16, 18, 19, 21, 23, 25, 28,
                                                      29, 30, 33, 34, 35, 36, 41, 42}));
  EXPECT_EQ(report.Differ, (std::vector<std::string>{DiffersText(
                               9, "A2", 2, {{1, "\"name A2\"", "\"other\""}, {24, "45,000.00", "0.00"}})}))
      << "a repeat with other values is listed apart";
  for (const char* code : {"A2", "A4", "0012", "T1", "R25", "R2", "P1", "P2", "P3", "TOTAL8"})
    EXPECT_TRUE(OnFile(code)) << code;
  for (const char* code : {"A1", "A3", "W1", "N4", "N5", "EMP000001", "=0012", "'0012", "G1", "F1", "M2", "S1", "S2", "S3",
                           "R26", "SUB-TOTAL", "SUM"})
    EXPECT_FALSE(OnFile(code)) << code;
  EXPECT_FALSE(OnFile(title));
  EXPECT_FALSE(OnFile(Cp(u8"รวม")));
  EXPECT_EQ(Size("PRFILE01.DAT"), 16u * kSize) << "the header record, E001 and the fourteen added";
  const auto stored = [&](const std::string& code) {
    Integer ref = 0;
    FindDataKey(EmployeeFile, 1, ref, code);
    EmployeeRecord record;
    GetDataRecord(EmployeeFile, ref, record.data());
    return record;
  };
  EXPECT_EQ(GetFieldFloat(stored("A2").data(), Col24Amount), DoubleToExtended80(45000)) << "Thai digits";
  EXPECT_EQ(GetFieldText(stored("G2").data(), Col19Date.offset, Col19Date.width), "15/03/2528") << "1985";
  EXPECT_EQ(GetFieldText(stored("M1").data(), Col21Date.offset, Col21Date.width), "600613") << "13 June 2017";
  EXPECT_EQ(GetFieldText(stored("M3").data(), Col21Date.offset, Col21Date.width), "600505");
  EXPECT_EQ(GetFieldFloat(stored("R25").data(), Col25Amount), DoubleToExtended80(0)) << "c25 not written";
  EXPECT_TRUE(Shown().empty()) << "the report is the caller's to show";
}

// A file read without the record file, as an import into an empty company would read it
// (ReadRowAsImported), names the rows the import into a new company names, in its words and order,
// and counts the rest added with the texts cut: the ways a row is left out, a repeated code (the
// same values, and other values under its code in other case, compared with the record the first
// row stored), and a two-digit year both eras fit (Y2), whose line the finish completes with the
// rows that decide each era.
TEST_F(EmployeeImport, AFileReadAsImportedIsNamedAsTheImportIntoANewCompanyNamesIt) {
  FakeClock clock(EncodeDate(2026, 12, 10));
  ScopedClock installed(clock);
  std::vector<std::string> title = Row(Cp(u8"รหัสพนักงาน"), 5, Cp(u8"ชื่อภาษาอังกฤษ"));
  title[8] = Cp(u8"ตำแหน่ง");
  std::vector<std::string> wide = Row("W1");
  wide.push_back("x");
  std::vector<std::string> split = Row("S1", 24, "38");
  split[25] = "000";
  std::vector<std::string> narrow = Row("N1");
  narrow.resize(20);
  const auto dated = [](const char* Code, const char* Birth, const char* Start) {
    std::vector<std::string> cells = Row(Code, 19, Birth);
    cells[20] = Start;
    return cells;
  };
  const TableRows rows({title, Row("A1"), Row("a1"), std::vector<std::string>(26), Row("", 1, Cp(u8"ไม่มีรหัส")),
                        Nameless("B1"), Row(Cp(u8"รวม"), 1, Cp(u8"2 คน")), title, Row("D1", 20, "31/02/66"),
                        Row("M1", 24, "#DIV/0!"), wide, split, narrow, Row("ABCDEFGHIJ"),
                        Row("C1", 2, std::string(45, 'x')), dated("Y1", "15/03/25", "01/06/55"),
                        dated("Y2", "15/08/03", "01/06/21"), dated("Y3", "05/05/75", ""), Row("A2", 24, "45,000.00"),
                        Row("A1")},
                       {26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 27, 26, 20, 26, 26, 26, 26, 26, 26, 26});
  TImportRun run(rows);
  for (Integer row = 1; row < rows.RowCount(); ++row) ReadRowAsImported(row, run);
  run.FinishReport();
  const TImportReport imported = ImportAllRows(rows);
  EXPECT_EQ(run.Report.LeftOut, imported.LeftOut);
  EXPECT_EQ(run.Report.LeftOutRows, imported.LeftOutRows);
  EXPECT_EQ(run.Report.Cut, imported.Cut);
  EXPECT_EQ(run.Report.CutRows, imported.CutRows);
  EXPECT_EQ(run.Report.Differ, imported.Differ);
  EXPECT_EQ(run.Report.DifferRows, imported.DifferRows);
  EXPECT_EQ(run.Report.Added, imported.Added);
  EXPECT_EQ(imported.Added, 5) << "A1, C1 cut, Y1, Y3, A2";
  EXPECT_EQ(imported.LeftOutRows, (std::vector<Integer>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 19}));
  EXPECT_EQ(imported.DifferRows, std::vector<Integer>{2}) << "a1 named otherwise than A1";
  EXPECT_EQ(imported.CutRows, std::vector<Integer>{14});
  EXPECT_EQ(run.Report.OnFile + imported.OnFile, 0);
}

// Summary, subtotal, signature and note lines under five employees (each with an ID card, a birth
// and a start date): a row without any of the three, where most rows with a code and a name (totals
// rows aside, counted down to the last row holding any of the three) hold all three, is no
// employee, whatever c0 and c1 hold; a totals word over 9
// characters in c0 is named for what it is.  (They were stored: "6 added" for 3 employees, summary
// rows with salary 90,000.)
TEST_F(EmployeeImport, ARowWithoutAnEmployeesMarksIsNoEmployee) {
  FakeClock clock(EncodeDate(2026, 12, 10));
  ScopedClock installed(clock);
  const auto employee = [](const std::string& code) {
    std::vector<std::string> cells = Row(code, 15, "3101700012345");
    cells[19] = "15/03/2530";
    cells[20] = "01/06/2560";
    cells[24] = "30,000.00";
    return cells;
  };
  const auto line = [](const std::string& c0, const std::string& c1, Integer col = 0, const std::string& cell = {}) {
    std::vector<std::string> cells = Nameless(c0, col, cell);
    cells[1] = c1;
    return cells;
  };
  const std::string sum = "90,000.00";
  const TableRows rows({Row("header"), employee("E1"), employee("E2"), employee("E3"), employee("E4"), employee("E5"),
                        line(Cp(u8"สรุป"), Cp(u8"พนักงานทั้งหมด 3 คน"), 24, sum), line(Cp(u8"รวมสุทธิ"), "-", 24, sum),
                        line(Cp(u8"ลงชื่อ"), "......", 2, Cp(u8"ผู้จัดทำ")), line(Cp(u8"รวมแผนก"), Cp(u8"ฝ่ายขาย"), 24, sum),
                        line("SALES", "Sub total 3", 24, sum), line(Cp(u8"สรุปยอด"), sum),
                        line(Cp(u8"หมายเหตุ"), Cp(u8"ข้อมูล ณ 30/11/2569")), line(Cp(u8"ผู้ตรวจ"), ""),
                        line(Cp(u8"รวมทั้งสิ้น"), "", 24, sum), line(Cp(u8"หมายเหตุ: ข้อมูลเดือนพฤศจิกายน"), "x")});
  const TImportReport report = ImportAllRows(rows);
  EXPECT_EQ(report.Added, 5);
  const auto noMarks = [](Integer row, const char8_t* c0) { return NoEmployeeMarksText(row, Cp(c0)); };
  EXPECT_EQ(report.LeftOut, (std::vector<std::string>{
                                TotalsRowText(6, Cp(u8"สรุป")), TotalsRowText(7, Cp(u8"รวมสุทธิ")),
                                noMarks(8, u8"ลงชื่อ"), TotalsRowText(9, Cp(u8"รวมแผนก")), TotalsRowText(10, "Sub total 3"),
                                noMarks(11, u8"สรุปยอด"), noMarks(12, u8"หมายเหตุ"), NoNameText(13, Cp(u8"ผู้ตรวจ")),
                                NoNameText(14, Cp(u8"รวมทั้งสิ้น")), noMarks(15, u8"หมายเหตุ: ข้อมูลเดือนพฤศจิกายน")}));
  // Where most rows with a code and a name do not hold all three (a file without ID cards, or with
  // many starts left to the run's date), a row without them is read as before.
  const auto withoutCard = [&](const std::string& code) {
    std::vector<std::string> cells = employee(code);
    cells[15].clear();
    return cells;
  };
  const auto withoutStart = [&](const std::string& code) {
    std::vector<std::string> cells = employee(code);
    cells[20].clear();
    return cells;
  };
  const TImportReport plain =
      ImportAllRows(TableRows({Row("header"), withoutCard("P1"), withoutCard("P2"), employee("P3"), Row("P4")}));
  EXPECT_EQ(plain.Added, 4);
  EXPECT_TRUE(plain.LeftOut.empty());
  // The rows under the table are what the rule judges, so they do not vote: the table ends at the
  // last row that holds any of the three.  A file of one to three employees signed for on more lines
  // than it has employees (they were stored, "ลงชื่อ" twice listed as a code stored with other values,
  // "ผู้อนุมัติ" named as a code too long); a row without marks under rows of which three of five hold
  // all three (stored, three of six rows holding them), and inside such a table (stored); the round
  // trip's shrunk case, a row without marks among seven of which four hold all three, a signature
  // line under them (both stored, four of eight rows holding them).
  const std::vector<std::string> signature = line(Cp(u8"ลงชื่อ"), "......", 2, Cp(u8"ผู้จัดทำ"));
  const std::vector<std::vector<std::string>> signedFor{
      signature, line(Cp(u8"ลงชื่อ"), "......", 2, Cp(u8"ผู้ตรวจสอบ")),
      line(Cp(u8"หมายเหตุ"), Cp(u8"ข้อมูล ณ 30/11/2569")), line(Cp(u8"ผู้อนุมัติ"), Cp(u8"นายใหญ่ ใจดี"))};
  const auto over = [](std::vector<std::vector<std::string>> table, const std::vector<std::vector<std::string>>& under) {
    table.insert(table.end(), under.begin(), under.end());
    return table;
  };
  const struct {
    const char* file;
    std::vector<std::vector<std::string>> rows;
    bool judged;   // whether most rows of the table hold all three: the rows without any are named
  } cases[]{
      {"one employee", over({employee("S1")}, signedFor), true},
      {"two employees", over({employee("S2"), employee("S3")}, signedFor), true},
      {"three employees", over({employee("S4"), employee("S5"), employee("S6")}, signedFor), true},
      {"three of five under", {employee("H1"), employee("H2"), employee("H3"), withoutStart("H4"), withoutStart("H5"),
                               Row("H6")}, true},
      {"three of six inside", {employee("J1"), employee("J2"), Row("J6"), employee("J3"), withoutStart("J4"),
                               withoutStart("J5")}, false},
      {"four of seven", {employee("K0"), withoutStart("K1"), Row("K2"), employee("K3"), employee("K4"),
                         employee("K5"), withoutStart("K6"), signature}, true},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<std::string>> cells{Row("header")};
    cells.insert(cells.end(), c.rows.begin(), c.rows.end());
    std::vector<std::string> named;
    for (std::size_t k = 0; k < c.rows.size(); ++k)
      if (c.judged && c.rows[k][15].empty() && c.rows[k][19].empty() && c.rows[k][20].empty())
        named.push_back(NoEmployeeMarksText(Integer(k + 1), c.rows[k][0]));
    const TImportReport report = ImportAllRows(TableRows(cells));
    EXPECT_EQ(report.Added, Integer(c.rows.size() - named.size())) << c.file;
    EXPECT_EQ(report.LeftOut, named) << c.file;
    EXPECT_TRUE(report.Differ.empty()) << c.file;
  }
  // A repeated title row holds titles, no one's marks: a file whose rows hold none is read as before.
  std::vector<std::string> titles = Row(Cp(u8"รหัสพนักงาน"), 5, Cp(u8"ชื่อภาษาอังกฤษ"));
  titles[8] = Cp(u8"ตำแหน่ง");
  for (const auto& [col, title] : {std::pair{15, u8"เลขบัตรประชาชน"}, {19, u8"วันเกิด"}, {20, u8"วันเริ่มงาน"}})
    titles[std::size_t(col)] = Cp(title);
  const TImportReport repeated = ImportAllRows(TableRows({Row("header"), titles, Row("T1"), Row("T2")}));
  EXPECT_EQ(repeated.Added, 2);
  EXPECT_EQ(repeated.LeftOut, std::vector<std::string>{TitleRowText(1)});
}

// A notes column the title row names ("หมายเหตุ" in c26) that only some rows fill: such a row, one
// field wider than most, is read when its note does not begin as an amount does and its c24 and c25
// are amounts; otherwise it is named for its width without a guess at a comma (it was named "text
// with a comma must be quoted", with no comma in it).  A split amount is judged first, as in any
// row; a row two fields wider is named as before.
TEST_F(EmployeeImport, ARowFillingANotesColumnTheTitleRowNamesIsRead) {
  FakeClock clock(EncodeDate(2026, 12, 10));
  ScopedClock installed(clock);
  std::vector<std::string> titles = Row("header");
  titles.push_back(Cp(u8"หมายเหตุ"));
  const auto noted = [](const std::string& code, const std::string& note, std::map<Integer, std::string> cells = {}) {
    std::vector<std::string> row = Row(code, 24, "45,000.00");
    for (const auto& [col, cell] : cells) row[std::size_t(col)] = cell;
    row.push_back(note);
    return row;
  };
  std::vector<std::string> twoMore = noted("W1", "a");
  twoMore.push_back("b");
  const std::vector<std::vector<std::string>> cells{
      titles,
      Row("P1"), Row("P2"), Row("P3"), Row("P4"), Row("P5"), Row("P6"), Row("P7"), Row("P8"), Row("P9"),
      noted("N1", Cp(u8"ลาออก 31/12/2569")),
      noted("N2", Cp(u8"ลาคลอด"), {{25, "(1,500.00)"}}),
      noted("N3", Cp(u8"45 วัน")),
      noted("N4", Cp(u8"๔๕ วัน")),
      noted("N5", "-"),
      noted("N6", Cp(u8"฿500")),
      noted("N7", Cp(u8"ย้ายแผนก"), {{24, "Y"}}),
      noted("N8", Cp(u8"ย้ายแผนก"), {{24, "38"}, {25, "000"}}),
      noted("N9", "0.00", {{24, "38"}, {25, "000"}}),
      twoMore,
  };
  std::vector<Integer> fields;
  for (const auto& row : cells) fields.push_back(Integer(row.size()));
  const TImportReport report = ImportAllRows(TableRows(cells, fields));
  EXPECT_EQ(report.Added, 11) << "P1-P9, N1, N2";
  const std::vector<std::string> named{
      WiderThanMostRowsText(12, 27, 26), WiderThanMostRowsText(13, 27, 26), WiderThanMostRowsText(14, 27, 26),
      WiderThanMostRowsText(15, 27, 26), WiderThanMostRowsText(16, 27, 26), SplitAmountText(17, "38", "000", "38"),
      SplitAmountText(18, "38", "000", "38"), WiderThanTheFileText(19, 28, 26, ',')};
  EXPECT_EQ(report.LeftOut, named);
  for (const char* code : {"N1", "N2"}) EXPECT_TRUE(OnFile(code)) << code;
  // Rows as wide as the notes column (the property's shrunk failure): one ended with a delimiter
  // more is read, unless its note begins as an amount does ("000" of c25's "฿1,000" unquoted).
  std::vector<std::vector<std::string>> wide{titles, noted("M1", Cp(u8"ลาออก")), noted("M2", ""),
                                             noted("M3", Cp(u8"ลาออก")), noted("M4", "000", {{25, Cp(u8"฿1")}})};
  wide[3].push_back("");
  wide[4].push_back("");
  std::vector<Integer> wideFields;
  for (const auto& row : wide) wideFields.push_back(Integer(row.size()));
  const TImportReport notes = ImportAllRows(TableRows(wide, wideFields));
  EXPECT_EQ(notes.Added, 3) << "M1-M3";
  EXPECT_EQ(notes.LeftOut, (std::vector<std::string>{WiderThanTheFileText(4, 28, 27, ',')}));
  // The round trip's shrunk case: a row whose note begins with a digit, beside rows whose quotes
  // took fields from them (a stray quote closed on its own line, 25 fields; a ditto mark closed by
  // a quoted amount, 7) and a row without a note: the usual width a tie of 25, 26 and 27 fields, 26.
  std::vector<std::vector<std::string>> quoted{titles, noted("Q1", Cp(u8"3 เดือน")), Row("Q2"), Row("Q3"), Row("Q4")};
  const TImportReport tie = ImportAllRows(TableRows(quoted, {27, 27, 25, 26, 7}));
  EXPECT_EQ(tie.LeftOut.front(), WiderThanMostRowsText(1, 27, 26));
}

// One row's dates, c19 .. c22 by column; a lone text is c22 alone.
struct DatedRow {
  DatedRow(const char* C22) : cells{{22, C22}} {}
  DatedRow(std::initializer_list<std::pair<const Integer, std::string>> Cells) : cells(Cells) {}
  std::map<Integer, std::string> cells;
};

// A row's dates are read in the era and the orders the row shows, never the file's other rows.  A
// two-digit year's era is the one in which the row's dates are a life a payroll can hold: born not
// after the run's date, at least 15 at the start (an empty c20 being the run's date) and at most 80
// on the run's date; where both eras are, or neither, the row is named (where neither, at the cell
// both readings fault alike).  A date that cannot tell its order reads day first in the Buddhist era
// unless its row shows the month first; in the Gregorian era it reads as its row shows, else as day
// first unless a Gregorian date of the file shows the month first.  (Before, a young office's
// "15/03/35" beside "01/06/60" was named as possible in 1935, other rows decided the era of rows
// that fit both, and the file's month-first rows turned the order of every other row.)
TEST(EmployeeImportRulesTest, ARowsDatesAreReadInTheEraAndOrderTheRowShows) {
  const std::string gregorianBirth = "13/06/1985";
  const auto both = [](std::string_view Buddhist, std::string_view Gregorian) {
    return BothErasText(Buddhist, Gregorian, {}, {});
  };
  const std::string runDate = "10/12/2569";
  const struct {
    std::vector<DatedRow> others;          // the other rows
    std::string cell;                      // c19 of the row read
    std::string stored;                    // c19 as stored, then each of `more` as stored
    std::string named;                     // the reason, "" when stored
    std::map<Integer, std::string> more{};   // the row read's other dates
    Integer namedCol = 19;                 // the column the reason names
    Word year = 2026;                      // the run's year (10 December)
  } cases[] = {
      // A young office's two-digit Buddhist years: 1935 would make an employee of 91.
      {{}, "15/03/35", "15/03/2535 600601", "", {{20, "01/06/60"}}},
      {{}, "09/09/35", "09/09/2535 600601", "", {{20, "01/06/60"}}},
      {{}, "30/12/31", "30/12/2531 600601", "", {{20, "01/06/60"}}},
      // The demonstration's rows, each by its own dates.
      {{}, "02/11/33", "02/11/2533 600115 661231", "", {{20, "15/01/60"}, {22, "31/12/66"}}},
      {{}, "14/02/36", "14/02/2536 620503 661231", "", {{20, "03/05/62"}, {22, "31/12/66"}}},
      {{}, "05/05/28", "05/05/2528 561010", "", {{20, "10/10/56"}}},
      // A start alone: in 1960 it would make an employee of 81 at least.
      {{}, "", " 600202", "", {{20, "02/02/60"}}},
      // An empty c20 is the run's date: "15/03/25" cannot be a birth in 2025 (a one-year-old), so it
      // is 2525 beside a row that only Gregorian years fit; born 1995 or 2495 (a 74-year-old) fit both.
      {{{{19, "05/05/75"}}}, "15/03/25", "15/03/2525", ""},
      {{}, "15/03/95", "", both("15/03/2495", "15/03/1995")},
      // Both eras possible, whatever the other rows show: new hires typed in the Gregorian era
      // beside a row only the Buddhist era fits, a birth of 1946 or 2546 started at 16.
      {{{{19, "15/03/25"}, {20, "01/06/55"}}}, "15/08/03", " ", both("15/08/2503", "15/08/2003"), {{20, "01/06/25"}}},
      {{}, "15/03/46", " ", both("15/03/2546", "15/03/1946"), {{20, "01/06/62"}}},
      // A two-digit Buddhist year is one of the hundred years that end the year after the run's
      // (2471 .. 2570): an employee born 1992 or 2492 (77) fits both eras; a rehired 79-year-old and
      // a retiree of 80 fit the Buddhist era alone, and a year read before 2500 is never stored.
      {{}, "15/05/92", " ", both("15/05/2492", "15/05/1992"), {{20, "01/04/18"}}},
      {{}, "01/01/90", " 691101", TwoDigitYearOutsideCenturyText("01/01/2490"), {{20, "01/11/69"}}},
      {{}, "10/12/89", " 400601", TwoDigitYearOutsideCenturyText("10/12/2489"), {{20, "01/06/40"}}},
      {{}, "10/12/88", " ", NeitherEraText("10/12/2488", "10/12/1988"), {{20, "01/06/40"}}},
      {{}, "15/03/69", "15/03/2512", ""},
      {{}, "", " 140101", "", {{20, "01/01/71"}}},
      {{}, "", " ", both("01/01/2570", "01/01/1970"), {{20, "01/01/70"}}, 20},
      // Neither era possible: named at the cell both readings fault alike (the end date before the
      // start; a start five years after the birth), as the cells write them; else with both readings.
      {{}, "15/03/25", "  ", BeforeStartText("01/06/60"), {{20, "01/06/60"}, {22, "31/12/55"}}, 22},
      {{}, "01/01/50", " ", StartBeforeWorkingAgeText("01/01/50"), {{20, "01/01/55"}}, 20},
      {{}, "01/01/40", " ", NeitherEraText("01/01/2540", "01/01/1940"), {{20, "01/01/75"}}},
      // A full Gregorian birth year: the two-digit start and end are Gregorian.
      {{}, gregorianBirth, "13/06/2528 620401 680331", "", {{20, "01/04/19"}, {22, "31/03/25"}}},
      // The order: a Buddhist date that cannot tell reads day first, also beside a mistyped
      // month-first date of another row; named where its own row shows the month first.
      {{}, "3/4/2530", "03/04/2530 550601", "", {{20, "1/6/2555"}}},
      {{{{20, "1/15/60"}}}, "15/03/25", "15/03/2525 600403", "", {{20, "3/4/60"}}},
      {{}, "3/4/2530", "  600613", BothOrdersText("03/04/2530", "04/03/2530", RowMonthFirstText(22, "6/13/2560")),
       {{20, "1/6/2555"}, {22, "6/13/2560"}}},
      // A Gregorian date that cannot tell reads in the order its row shows, the month first or the
      // day first; named where the row shows both, or where it shows neither and a Gregorian date of
      // the file shows the month first; else day first.
      {{}, "12/25/1990", "25/12/2533 550601", "", {{20, "6/1/2012"}}},
      {{}, "25/12/1990", "25/12/2533 550106", "", {{20, "6/1/2012"}}},
      {{}, "25/12/1990", "25/12/2533  580613", BothOrdersText("06/01/2012", "01/06/2012",
                                                        RowBothOrdersText(19, "25/12/1990", 22, "6/13/2015")),
       {{20, "6/1/2012"}, {22, "6/13/2015"}}, 20},
      {{{{19, "12/25/1990"}}}, "", " ", BothOrdersText("06/01/2012", "01/06/2012", FileMonthFirstText({2, 19, "12/25/1990"})),
       {{20, "6/1/2012"}}, 20},
      {{"6/13/17"}, "", " ", BothOrdersText("06/01/2012", "01/06/2012", FileMonthFirstText({2, 22, "6/13/17"})),
       {{20, "6/1/2012"}}, 20},   // a two-digit year whose era its row leaves open may be Gregorian
      {{}, "", " 550106", "", {{20, "6/1/2012"}}},
      {{{{19, "2/29/0999"}}}, "", " 550106", "", {{20, "6/1/2012"}}},   // no year: no date, no order shown
      {{}, "", " 580901 661231", "", {{20, "9/1/2015"}, {22, "12/31/2023"}}},
      // A Gregorian date that cannot tell beside a month-first date in its row, where other rows of
      // the file show the day first and none other the month first: a mistyped date, named.
      {{{{19, "25/12/1990"}}}, "3/8/1999", " 620815",
       BothOrdersText("03/08/1999", "08/03/1999", RowMistypedMonthFirstText(20, "8/15/2019", {2, 19, "25/12/1990"})),
       {{20, "8/15/2019"}}},
      {{{{19, "25/12/1990"}}, {{{19, "12/25/1990"}}}}, "3/8/1999", "08/03/2542 620815", "", {{20, "8/15/2019"}}},
      {{}, "3/8/1999", "08/03/2542 620815", "", {{20, "8/15/2019"}}},
      {{{{19, "25/12/1990"}}}, "13/8/1999", "13/08/2542 620815", "", {{20, "8/15/2019"}}},
      {{{{19, "25/12/2533"}}}, "3/8/2542", " 620815",
       BothOrdersText("03/08/2542", "08/03/2542", RowMonthFirstText(20, "8/15/2019")), {{20, "8/15/2019"}}},
      // A date that shows its order is read in it, beside rows that show the other; one whose day
      // and month are equal has one reading.
      {{"13/6/2560"}, "15/03/25", "15/03/2525 550613", "", {{20, "6/13/55"}}},
      {{{{19, "12/25/1990"}}}, "", " 600505", "", {{20, "5/5/2017"}}},
      // Four-digit years: a start or end date before the birth date, an end before the start, a
      // start less than 15 years after the birth are named at their cell; the run's date stored for
      // an empty c20 is judged as a typed start (a birth date of today, an end date before it), as
      // it is for two-digit years, which neither era then fits.
      {{}, gregorianBirth, "13/06/2528 ", BeforeBirthText("13/06/2528"), {{20, "01/04/1980"}}, 20},
      {{}, "1/1/2530", "01/01/2530 ", BeforeBirthText("01/01/2530"), {{22, "31/12/2529"}}, 22},
      {{}, "1/1/2530", "01/01/2530 600601 ", BeforeStartText("01/06/2560"), {{20, "1/6/2560"}, {22, "31/12/2555"}}, 22},
      {{}, "1/1/2530", "01/01/2530 ", BeforeRunDateStartText(runDate), {{22, "31/12/2560"}}, 22},
      {{}, "1/1/2530", "01/01/2530 600601 601231", "", {{20, "1/6/2560"}, {22, "31/12/2560"}}},
      {{}, "10/12/2569", "10/12/2569 ", StartBeforeWorkingAgeText("10/12/2569"), {{20, "10/12/2569"}}, 20},
      {{}, "10/12/2569", "", BornWithinWorkingAgeOfRunDateText(runDate)},
      {{}, "11/12/2554", "", BornWithinWorkingAgeOfRunDateText(runDate)},   // 14 y 364 d
      {{}, "10/12/2554", "10/12/2554", ""},                                   // 15 y 0 d
      {{}, "09/12/2554", "09/12/2554", ""},                                   // 15 y 1 d
      {{}, "11/12/2011", "", BornWithinWorkingAgeOfRunDateText(runDate)},
      {{}, "10/12/2011", "10/12/2554", ""},
      {{}, "13/06/1985", "13/06/2528", ""},
      {{}, "15/03/25", " ", BeforeRunDateStartText(runDate), {{22, "31/12/55"}}, 22},
      {{}, "5/5/2560", " ", BornWithinWorkingAgeOfRunDateText(runDate), {{21, "1/1/30"}}},
  };
  const std::array<TextField, 4> fields{Col19Date, Col20Date, Col21Date, Col22Date};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell + " " + (c.more.empty() ? "" : c.more.begin()->second));
    FakeClock clock(EncodeDate(c.year, 12, 10));
    ScopedClock installed(clock);
    std::vector<std::vector<std::string>> cells{Row("header"), Row("A1", 19, c.cell)};
    for (const auto& [col, cell] : c.more) cells.back()[std::size_t(col)] = cell;
    for (const DatedRow& other : c.others) {
      cells.push_back(Row("B"));
      for (const auto& [col, cell] : other.cells) cells.back()[std::size_t(col)] = cell;
    }
    const TableRows rows(cells);
    EmployeeRecord record;
    const std::string fault = ReadRow(rows, 1, record).Fault;
    std::string stored = GetFieldText(record.data(), Col19Date.offset, Col19Date.width);
    for (const auto& [col, cell] : c.more) {
      const TextField field = fields[std::size_t(col - 19)];
      stored += " " + GetFieldText(record.data(), field.offset, field.width);
    }
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(fault, c.named.empty() ? "" : CellFaultText(1, c.namedCol, c.named, cells[1][std::size_t(c.namedCol)]));
  }
}

// The line of a row both eras fit names a row that decides each era, also when the file is imported
// again and those rows, on file, are not read for their records.
TEST_F(EmployeeImport, ARowBothErasFitIsNamedWithADecidingRowOfEachEraAlsoWhenTheyAreOnFile) {
  FakeClock clock(EncodeDate(2026, 12, 10));
  ScopedClock installed(clock);
  const auto dated = [](const char* Code, const char* Birth, const char* Start) {
    std::vector<std::string> cells = Row(Code, 19, Birth);
    cells[20] = Start;
    return cells;
  };
  const TableRows rows({Row("header"), dated("D1", "15/03/25", "01/06/55"), dated("D2", "15/08/03", "01/06/21"),
                        dated("D3", "05/05/75", "")});
  const std::vector<std::string> named{
      CellFaultText(2, 19, BothErasText("15/08/2503", "15/08/2003", {1, 19, "15/03/25"}, {3, 19, "05/05/75"}), "15/08/03")};
  for (const Integer onFile : {0, 2}) {
    const TImportReport report = ImportAllRows(rows);
    EXPECT_EQ(report.OnFile, onFile);
    EXPECT_EQ(report.LeftOut, named);
  }
}

// The completion box: the rows added, those on file as a count, and the rows left out named one a
// line under a first line that says how many of the file's rows were not imported; then the texts
// cut to their fields, one a line (alone, the first line counts them); past ten of either, the
// list file that holds them all, or (when it could not be written) every further row by number.
TEST(EmployeeImportTextsTest, TheCompletionBoxCountsAndNamesTheRows) {
  const std::string done = Cp(u8"การทำงานเสร็จเรียบร้อยแล้ว");
  std::vector<std::string> leftOut, cut;
  std::vector<Integer> rows, cutRows;
  for (int row : {3, 5, 6, 7, 9, 10, 11, 12, 13, 20, 21, 22, 23, 25}) {
    leftOut.push_back("row " + std::to_string(row + 1));
    rows.push_back(row);
  }
  for (int row : {2, 2, 4, 5, 6, 7, 8, 9, 10, 11, 14, 14, 15}) {   // two cells of rows 3 and 15
    cut.push_back("cut " + std::to_string(row + 1));
    cutRows.push_back(row);
  }
  const std::string tenRows = "\nrow 4\nrow 6\nrow 7\nrow 8\nrow 10\nrow 11\nrow 12\nrow 13\nrow 14\nrow 21";
  const std::string tenCut = "\ncut 3\ncut 3\ncut 5\ncut 6\ncut 7\ncut 8\ncut 9\ncut 10\ncut 11\ncut 12";
  const struct {
    Integer added, onFile;
    std::size_t leftOut;
    std::string listFile;
    std::string text;
    Integer firstNotRead = 0, notRead = 0;
    std::size_t cut = 0;
    std::string stoppedBy = "";
  } cases[] = {
      {3, 0, 0, "", done + Cp(u8"\nเพิ่มพนักงานใหม่ 3 คน")},
      {0, 0, 0, "", done + Cp(u8"\nเพิ่มพนักงานใหม่ 0 คน")},
      {1234, 2, 0, "", done + Cp(u8"\nเพิ่มพนักงานใหม่ 1,234 คน\nไม่ได้นำเข้า 2 แถวที่มีรหัสพนักงานอยู่ในแฟ้มแล้ว")},
      {1, 0, 2, "", Cp(u8"ไม่ได้นำเข้า 2 แถวของแฟ้ม\nเพิ่มพนักงานใหม่ 1 คน\nไม่ได้นำเข้า 2 แถวต่อไปนี้:\nrow 4\nrow 6")},
      {0, 1, 14, "/data/import.left-out.txt",
       Cp(u8"ไม่ได้นำเข้า 15 แถวของแฟ้ม\nเพิ่มพนักงานใหม่ 0 คน\nไม่ได้นำเข้า 1 แถวที่มีรหัสพนักงานอยู่ในแฟ้มแล้ว\n"
          u8"ไม่ได้นำเข้า 14 แถวต่อไปนี้:") +
           tenRows + Cp(u8"\nและอีก 4 แถว ดูทุกแถวที่ไม่ได้นำเข้าและเหตุผลในแฟ้ม /data/import.left-out.txt")},
      {0, 0, 14, "",
       Cp(u8"ไม่ได้นำเข้า 14 แถวของแฟ้ม\nเพิ่มพนักงานใหม่ 0 คน\nไม่ได้นำเข้า 14 แถวต่อไปนี้:") + tenRows +
           Cp(u8"\nและอีก 4 แถว: แถวที่ 22-24, 26")},
      // Ended by a request to end the program: never the completed line, the rows not read first.
      {18827, 0, 0, "", Cp(u8"โปรแกรมถูกสั่งให้จบก่อนนำเข้าครบ: ยังไม่ได้อ่าน 1,173 แถว ตั้งแต่แถวที่ 18,829\nเพิ่มพนักงานใหม่ 18,827 คน"),
       18828, 1173},
      {5, 0, 2, "",
       Cp(u8"โปรแกรมถูกสั่งให้จบก่อนนำเข้าครบ: ยังไม่ได้อ่าน 3 แถว ตั้งแต่แถวที่ 9\nเพิ่มพนักงานใหม่ 5 คน\n"
          u8"ไม่ได้นำเข้า 2 แถวต่อไปนี้:\nrow 4\nrow 6"),
       8, 3},
      // Stopped by a failure of the whole file: its cause opens the line instead.
      {3143, 0, 0, "",
       Cp(u8"หยุดนำเข้าก่อนครบเพราะติดต่อเครื่องที่เก็บแฟ้มไม่ได้: ยังไม่ได้อ่าน 16,857 แถว ตั้งแต่แถวที่ 3,145\n"
          u8"เพิ่มพนักงานใหม่ 3,143 คน"),
       3144, 16857, 0, std::string(ServerLostCause())},
      // Texts cut: every row added, a warning all the same.
      {4, 0, 0, "",
       Cp(u8"นำเข้าครบทุกแถว แต่ตัดข้อความ 2 ช่องที่ยาวเกินช่องของแฟ้มพนักงาน\nเพิ่มพนักงานใหม่ 4 คน\n"
          u8"ตัดข้อความให้พอดีช่องของแฟ้มพนักงาน 2 ช่องต่อไปนี้:\ncut 3\ncut 3"),
       0, 0, 2},
      {12, 0, 2, "",
       Cp(u8"ไม่ได้นำเข้า 2 แถวของแฟ้ม\nเพิ่มพนักงานใหม่ 12 คน\nไม่ได้นำเข้า 2 แถวต่อไปนี้:\nrow 4\nrow 6\n"
          u8"ตัดข้อความให้พอดีช่องของแฟ้มพนักงาน 13 ช่องต่อไปนี้:") +
           tenCut + Cp(u8"\nและอีก 3 ช่อง: แถวที่ 15-16"),
       0, 0, 13},
      {12, 0, 0, "/data/import.left-out.txt",
       Cp(u8"นำเข้าครบทุกแถว แต่ตัดข้อความ 13 ช่องที่ยาวเกินช่องของแฟ้มพนักงาน\nเพิ่มพนักงานใหม่ 12 คน\n"
          u8"ตัดข้อความให้พอดีช่องของแฟ้มพนักงาน 13 ช่องต่อไปนี้:") +
           tenCut + Cp(u8"\nและอีก 3 ช่อง ดูทุกช่องที่ตัดในแฟ้ม /data/import.left-out.txt"),
       0, 0, 13},
  };
  for (const auto& c : cases) {
    TImportReport report;
    report.Added = c.added;
    report.OnFile = c.onFile;
    report.LeftOut.assign(leftOut.begin(), leftOut.begin() + std::ptrdiff_t(c.leftOut));
    report.LeftOutRows.assign(rows.begin(), rows.begin() + std::ptrdiff_t(c.leftOut));
    report.Cut.assign(cut.begin(), cut.begin() + std::ptrdiff_t(c.cut));
    report.CutRows.assign(cutRows.begin(), cutRows.begin() + std::ptrdiff_t(c.cut));
    report.FirstRowNotRead = c.firstNotRead;
    report.RowsNotRead = c.notRead;
    report.StoppedBy = c.stoppedBy;
    EXPECT_EQ(CompletionText(report, c.listFile), c.text) << c.added << " " << c.leftOut;
    EXPECT_EQ(report.Complete(), c.leftOut == 0 && c.cut == 0 && c.firstNotRead == 0);
    EXPECT_EQ(CompletionNeedsListFile(report), c.leftOut > 10 || c.cut > 10);
  }
  TImportReport listed;
  listed.LeftOut = {"a", "b"};
  listed.Cut = {"c"};
  EXPECT_EQ(LeftOutListText(listed), "a\r\nb\r\nc\r\n");
  // Rows stored already with other values: apart, under how to change them, among the rows not
  // imported; the box is a warning.
  TImportReport differ;
  differ.Added = 3;
  differ.OnFile = 2;
  differ.LeftOut = {"row 4"};
  differ.LeftOutRows = {3};
  differ.Differ = {"row 6", "row 9"};
  differ.DifferRows = {5, 8};
  const std::string heading = Cp(u8"ไม่ได้นำเข้า 2 แถวต่อไปนี้ที่มีรหัสพนักงานเก็บไว้แล้วแต่ข้อมูลต่างกัน (ค่าที่เก็บไว้ / ค่าในแถว) "
                                 u8"เพราะการนำเข้าไม่แก้พนักงานที่มีอยู่: ถ้าค่าในแถวถูกต้อง ให้แก้พนักงานนั้นในโปรแกรมเงินเดือนและค่าแรง");
  EXPECT_EQ(CompletionText(differ, ""),
            Cp(u8"ไม่ได้นำเข้า 5 แถวของแฟ้ม\nเพิ่มพนักงานใหม่ 3 คน\nไม่ได้นำเข้า 2 แถวที่มีรหัสพนักงานอยู่ในแฟ้มแล้ว\n"
               u8"ไม่ได้นำเข้า 1 แถวต่อไปนี้:\nrow 4\n") +
                heading + "\nrow 6\nrow 9");
  EXPECT_FALSE(differ.Complete());
  EXPECT_EQ(LeftOutListText(differ), "row 4\r\n" + heading + "\r\nrow 6\r\nrow 9\r\n");
  differ.LeftOut.clear();
  EXPECT_EQ(CompletionText(differ, "").substr(0, Cp(u8"ไม่ได้นำเข้า 4 แถวของแฟ้ม").size()), Cp(u8"ไม่ได้นำเข้า 4 แถวของแฟ้ม"));
}

// Rows named for one reason share one line of its advice ("2 แถว" what they write: the advice),
// before the rows, each row then listed without it, in the box and in the list file alike; a reason
// of one row keeps its advice in its line, and a reason with no advice to share is shown as it is.
// (Rows wider than the title row were summed up as wider than the other rows, which they were not;
// split amounts each wrote their advice.)
TEST(EmployeeImportTextsTest, TheRowsNamedForOneReasonShareOneLineOfAdvice) {
  const struct {
    std::function<std::string(Integer)> line;
    const char8_t* advice;   // after the count of rows
  } cases[] = {
      {[](Integer r) { return CellFaultText(r, 19, BothErasText("15/08/2546", "15/08/2003", {}, {}), "15/08/46"); },
       u8"แถวเขียนปีสองหลักที่อ่านได้ทั้ง พ.ศ. และ ค.ศ.: ต้องเขียนปีเป็นสี่หลัก"},
      {[](Integer r) { return CellFaultText(r, 19, TwoDigitYearOutsideCenturyText("15/05/2492"), "15/05/92"); },
       u8"แถวเขียนปีสองหลักที่อ่านเป็นปีก่อน พ.ศ. 2500: ต้องเขียนปีเป็นสี่หลัก"},
      {[](Integer r) { return NoEmployeeMarksText(r, Cp(u8"สรุป")); },
       u8"แถวไม่มีเลขบัตรประชาชน วันเกิด และวันเริ่มงาน: แถวสรุป แถวลงชื่อ หรือหมายเหตุใต้ตารางไม่ใช่พนักงาน"},
      {[](Integer r) { return CellFaultText(r, 20, NeitherEraText("01/01/2540", "01/01/1940"), "01/01/40"); },
       u8"แถวเขียนปีสองหลักที่ขัดกับวันที่อื่นของแถวทั้ง พ.ศ. และ ค.ศ.: วันเกิด (คอลัมน์ 20) ต้องไม่อยู่หลังวันนี้ "
       u8"อยู่ก่อนวันเริ่มงาน (คอลัมน์ 21 หรือวันนี้เมื่อคอลัมน์ 21 ว่าง) อย่างน้อย 15 ปี และอายุวันนี้ต้องไม่เกิน 80 ปี "
       u8"คอลัมน์ 21 ต้องไม่อยู่หลังคอลัมน์ 23 และคอลัมน์ 21 และ 22 ต้องไม่เกินหนึ่งปีข้างหน้า"},
      {[](Integer r) {
         return CellFaultText(r, 19, BothOrdersText("03/04/2530", "04/03/2530", RowMonthFirstText(22, "6/13/2560")),
                              "3/4/2530");
       },
       u8"แถวเขียนวันที่ที่อ่านได้ทั้งวันก่อนเดือนและเดือนก่อนวัน: ต้องเขียนวันที่ในรูป วัน/เดือน/ปี"},
      {[](Integer r) { return CellFaultText(r, 24, PointMayPartThousandsText("45", "000"), "45.000"); },
       u8"แถวเขียนจำนวนเงินที่จุดอาจคั่นหลักพัน: หลักพันต้องคั่นด้วยจุลภาค และทศนิยมมีไม่เกินสองตำแหน่ง (เช่น 45,000.00)"},
      {[](Integer r) { return CellFaultText(r, 1, StrayQuoteText(), "O\"Brien"); },
       u8"แถวมีเครื่องหมายคำพูดที่ไม่มีคู่: เขียนข้อความแทนเครื่องหมายคำพูด หรือใส่เครื่องหมายคำพูดครอบทั้งช่อง"},
      {[](Integer r) { return CellFaultText(r, 3, DittoMarkCellText(), "\""); },
       u8"แถวมีเครื่องหมายซ้ำแทนข้อความ: เขียนข้อความที่ซ้ำลงในช่องนี้"},
      {[](Integer r) { return CellFaultText(r, 15, ShortenedNumberText(), "3.1017E+12"); },
       u8"แถวมีตัวเลขที่ตารางคำนวณย่อเป็นรูปยกกำลัง (E): จัดรูปแบบคอลัมน์นี้เป็นข้อความแล้วบันทึกแฟ้มใหม่"},
      {[](Integer r) { return CellFaultText(r, 15, IdentifierTooLongText(20), std::string(25, '3')); },
       u8"แถวมีเลขยาวเกินช่องของแฟ้มพนักงาน: ตรวจเลขนี้ในแฟ้ม"},
      {[](Integer r) { return CellFaultText(r, 5, WesternCodePageText(), "G\xF3mez"); },
       u8"แถวมีอักษรละตินที่อ่านผิดเป็นอักษรไทย: แฟ้มอาจบันทึกด้วยรหัสภาษาตะวันตก (Windows-1252) ไม่ใช่รหัสภาษาไทย"},
      {[](Integer r) { return WiderThanMostRowsText(r, 27, 26); },
       u8"แถวมีช่องมากกว่าแถวส่วนใหญ่ในคอลัมน์ที่แถวหัวตารางมีหัว: ตรวจว่าแต่ละช่องอยู่ในคอลัมน์ที่ถูกต้อง"},
      {[](Integer r) { return WiderThanTheFileText(r, 28, 26, ','); },
       u8"แถวมีช่องมากกว่าแถวอื่น: ข้อความที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด"},
      {[](Integer r) { return WideRowText(r, 28, 26, ','); },
       u8"แถวมีช่องมากกว่าแถวหัวตาราง: ข้อความที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด"},
      // The delimiter a text must not hold unquoted is the file's (rows of ";" files were told of commas).
      {[](Integer r) { return WiderThanTheFileText(r, 28, 26, ';'); },
       u8"แถวมีช่องมากกว่าแถวอื่น: ข้อความที่มีเครื่องหมาย ; ต้องอยู่ในเครื่องหมายคำพูด"},
      {[](Integer r) { return WideRowText(r, 28, 26, '\t'); },
       u8"แถวมีช่องมากกว่าแถวหัวตาราง: ข้อความที่มีแท็บต้องอยู่ในเครื่องหมายคำพูด"},
      {[](Integer r) { return WideRowText(r, 28, 26, '|'); },
       u8"แถวมีช่องมากกว่าแถวหัวตาราง: ข้อความที่มีเครื่องหมาย | ต้องอยู่ในเครื่องหมายคำพูด"},
      {[](Integer r) { return SplitAmountText(r, Cp(u8"฿45"), "000.00", "45"); },
       u8"แถวมีจำนวนเงินที่จุลภาคซึ่งไม่อยู่ในเครื่องหมายคำพูดอาจแยกเป็นสองช่อง: จำนวนเงินที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด"},
      {[](Integer r) { return NarrowRowText(r, 17, 26); },
       u8"แถวมีช่องไม่ครบ 26 ช่องที่นำเข้า: แถวถูกตัด หรือข้อความที่ขึ้นบรรทัดใหม่ต้องอยู่ในเครื่องหมายคำพูด"},
  };
  const std::string noCode = NoCodeText(2);
  const std::string heading = Cp(u8"ไม่ได้นำเข้า 3 แถวของแฟ้ม\nเพิ่มพนักงานใหม่ 0 คน\nไม่ได้นำเข้า 3 แถวต่อไปนี้:\n");
  for (const auto& c : cases) {
    const std::string advice = Cp(c.advice);
    SCOPED_TRACE(Cp874ToUtf8(advice));
    // The row's line without ": " and the advice that follows the summary's ": ".
    const auto without = [&](std::string line) {
      const std::string clause = advice.substr(advice.find(": "));
      const std::size_t at = line.rfind(clause);
      EXPECT_NE(at, std::string::npos) << Cp874ToUtf8(line);
      return at == std::string::npos ? line : line.erase(at, clause.size());
    };
    TImportReport report;
    report.LeftOut = {c.line(1), noCode, c.line(3)};
    report.LeftOutRows = {1, 2, 3};
    EXPECT_EQ(CompletionText(report, ""),
              heading + "2 " + advice + "\n" + without(c.line(1)) + "\n" + noCode + "\n" + without(c.line(3)));
    EXPECT_EQ(LeftOutListText(report),
              "2 " + advice + "\r\n" + without(c.line(1)) + "\r\n" + noCode + "\r\n" + without(c.line(3)) + "\r\n");
    report.LeftOut.pop_back();
    report.LeftOutRows.pop_back();
    EXPECT_EQ(LeftOutListText(report), c.line(1) + "\r\n" + noCode + "\r\n") << "one row keeps its advice";
  }
}

// Its line names the cell as a spreadsheet shows the file (the title row is row 1); the rows
// after it are added.
TEST_F(EmployeeImport, AnAmountThatIsNoNumberIsNamedAndTheImportGoesOn) {
  const std::pair<Integer, const char*> cells[] = {{24, "25"}, {25, "26"}};
  for (const auto& [col, column] : cells) {
    const std::string code = "A" + std::to_string(col);
    const TImportReport report =
        ImportAllRows(TableRows({Row("header"), Row(code + "1"), Row(code + "2", col, "abc"), Row(code + "3")}));
    EXPECT_EQ(report.LeftOut, std::vector<std::string>{Cp(u8"แถวที่ 3 คอลัมน์ ") + column +
                                                        Cp(u8": ไม่ใช่จำนวนเงิน \"abc\"")});
    EXPECT_EQ(report.Added, 2);
    EXPECT_TRUE(OnFile(code + "1"));
    EXPECT_FALSE(OnFile(code + "2"));
    EXPECT_TRUE(OnFile(code + "3"));
  }
}

// A row the engine refuses is named with the engine's cause in words a person can act on: an
// employee deleted with its key 1 entry alone (as isam delete once did) leaves keys 2-5 naming the
// freed record, and a row given that record meets a stale entry.  (The line read "(ข้อผิดพลาด 0)":
// the number was taken after the lock's release had cleared it.)
// A month's file against last month's: a row whose code is stored already is compared with the
// record as the import would store it (texts cut, amounts and dates read, the code upper-cased; an
// empty c20 matches any start).  The same values are counted on file; other values (a raise, a
// department, an end date) are listed apart with the columns that differ, stored value first, and
// nothing stored changes.  A rehired employee's second row differs from the first, stored.
TEST_F(EmployeeImport, ARowStoredAlreadyWithOtherValuesIsListedApartWithTheColumnsThatDiffer) {
  FakeClock clock(EncodeDate(2026, 12, 10));
  ScopedClock installed(clock);
  const auto employee = [](const std::string& code, std::map<Integer, std::string> cells) {
    std::vector<std::string> row = Row(code, 19, "15/03/2530");
    row[20] = "01/06/2560";
    row[7] = "2";
    row[24] = "38,000.00";
    for (const auto& [col, cell] : cells) row[std::size_t(col)] = cell;
    return row;
  };
  const std::string longName = std::string(37, 'n') + Cp(u8" ที่ดี");
  ImportAllRows(TableRows({Row("header"), employee("E001", {}), employee("E002", {}), employee("E003", {}),
                           employee("E004", {}), employee("E005", {}), employee("E006", {{1, longName}})}));
  const std::string before = Company("PRFILE01.DAT");
  const TImportReport report = ImportAllRows(TableRows(
      {Row("header"), employee("E001", {}), employee("E002", {{24, "42,000.00"}}), employee("E003", {{7, "3"}}),
       employee("E004", {{22, "31/03/2569"}, {24, "38000"}}), employee("E005", {{20, ""}}),
       employee("E006", {{1, longName + " x"}}), employee("e001", {{1, "name E001"}}), employee("E007", {{22, "31/03/2568"}}),
       employee("E007", {{20, "01/04/2569"}, {25, "500"}})}));
  EXPECT_EQ(report.Added, 1) << "E007's first row";
  EXPECT_EQ(report.OnFile, 4) << "E001, E005 (an empty start), E006 (cut alike), e001";
  EXPECT_TRUE(report.LeftOut.empty());
  EXPECT_EQ(report.Differ,
            (std::vector<std::string>{
                Cp(u8"แถวที่ 3: รหัส E002 อยู่ในแฟ้มแล้ว แต่ต่างกัน: คอลัมน์ 25 38,000.00 / 42,000.00"),
                Cp(u8"แถวที่ 4: รหัส E003 อยู่ในแฟ้มแล้ว แต่ต่างกัน: คอลัมน์ 8 \"02\" / \"03\""),
                Cp(u8"แถวที่ 5: รหัส E004 อยู่ในแฟ้มแล้ว แต่ต่างกัน: คอลัมน์ 23 (ว่าง) / 31/03/2569"),
                Cp(u8"แถวที่ 10: รหัส E007 ซ้ำกับแถวที่ 9 แต่ต่างกัน: คอลัมน์ 21 01/06/2560 / 01/04/2569, "
                   u8"คอลัมน์ 23 31/03/2568 / (ว่าง), คอลัมน์ 26 0.00 / 500.00")}));
  EXPECT_EQ(report.DifferRows, (std::vector<Integer>{2, 3, 4, 9}));
  EXPECT_FALSE(report.Complete());
  const std::string after = Company("PRFILE01.DAT");
  ASSERT_EQ(after.size(), before.size() + std::size_t(kSize)) << "E007 added, nothing else";
  EXPECT_EQ(after.substr(kSize, before.size() - kSize), before.substr(kSize)) << "no stored employee changed";
}

TEST_F(EmployeeImport, ARowTheEngineRefusesIsNamedWithTheCause) {
  ImportAllRows(TableRows({Row("header"), Row("E001"), Row("E002")}));
  Integer ref = 0;
  FindDataKey(EmployeeFile, 1, ref, "E001");
  LockDataFile(EmployeeFile);
  IsamRemoveKey(EmployeeFile, 1, ref, "E001");
  IsamFreeRecord(EmployeeFile, ref);
  UnlockDataFile(EmployeeFile);
  ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
  // E001 meets key 2's "01E001"; E003, given the same freed record, meets key 3's entry of it (the
  // run's date and blanks, the same text under the same record).
  const TImportReport report = ImportAllRows(TableRows({Row("header"), Row("E001"), Row("E003")}));
  EXPECT_EQ(report.Added, 0);
  const std::string cause = Cp(u8" บันทึกลงแฟ้มไม่ได้: ดัชนีของแฟ้มพนักงาน PRFILE01 มีรายการค้างของพนักงานที่ถูกลบไปแล้ว: "
                               u8"คำสั่ง isam check PRFILE01 ในโฟลเดอร์ของบริษัทบอกรายการนั้นและวิธีแก้ (ข้อผิดพลาด 10230: "
                               u8"Cannot add duplicate key)");
  EXPECT_EQ(report.LeftOut, (std::vector<std::string>{Cp(u8"แถวที่ 2: รหัส E001") + cause,
                                                      Cp(u8"แถวที่ 3: รหัส E003") + cause}));
  EXPECT_FALSE(OnFile("E001"));
}

// Each row is read from the file's rows once, before its search takes the file block (every rule
// and grammar then reads that copy, so the lock is held only for the search, the record built from
// the copy and the add); the lock is released after every row, added or not.
TEST_F(EmployeeImport, EachRowIsReadOnceAndSearchedAndAddedUnderOneFileBlockLock) {
  class WatchedRows final : public TImportRows {
   public:
    explicit WatchedRows(TableRows rows) : rows_(std::move(rows)) {}
    Integer RowCount() const override { return rows_.RowCount(); }
    std::string_view Cell(Integer col, Integer row) const override { return rows_.Cell(col, row); }
    void ReadCell(Integer col, Integer row, std::string& text) const override {
      if (col == 2 && row > 0) heldWhileRead.push_back(IsamFileBlockLocked(EmployeeFile));
      rows_.ReadCell(col, row, text);
    }
    Integer FieldCount(Integer row) const override { return rows_.FieldCount(row); }
    mutable std::vector<bool> heldWhileRead;

   private:
    TableRows rows_;
  };
  const struct {
    std::vector<std::vector<std::string>> rows;
    std::size_t named;   // rows left out with a line
  } cases[] = {
      {{Row("header"), Row("L1"), Row("L2")}, 0},
      {{Row("header"), Row("L1"), Row("L3")}, 0},   // L1 found: not added
      {{Row("header"), Row("L4", 24, "abc")}, 1},    // the cell is named after the search
  };
  for (const auto& c : cases) {
    const WatchedRows rows{TableRows(c.rows)};
    EXPECT_EQ(ImportAllRows(rows).LeftOut.size(), c.named);
    EXPECT_EQ(rows.heldWhileRead, std::vector<bool>(c.rows.size() - 1, false)) << "each row read once, before its lock";
    EXPECT_FALSE(IsamFileBlockLocked(EmployeeFile)) << "released after the rows";
  }
  EXPECT_TRUE(OnFile("L3"));
  EXPECT_FALSE(OnFile("L4"));
}

// A request to end the program (asked before each row) ends the import there: the rows done are
// on file and the report names the first row not read, and how many were not.
TEST_F(EmployeeImport, AnImportEndedEarlyNamesTheFirstRowNotRead) {
  int asked = 0;
  const TImportReport report = ImportAllRows(TableRows({Row("header"), Row("Q1"), Row("Q2"), Row("Q3"), Row("Q4")}),
                                             [&asked] { return ++asked > 2; });
  EXPECT_EQ(report.Added, 2);
  EXPECT_EQ(report.FirstRowNotRead, 3);
  EXPECT_EQ(report.RowsNotRead, 2);
  EXPECT_TRUE(OnFile("Q2"));
  EXPECT_FALSE(OnFile("Q3"));
  const TImportReport whole = ImportAllRows(TableRows({Row("header"), Row("Q5")}), [] { return false; });
  EXPECT_EQ(whole.FirstRowNotRead + whole.RowsNotRead, 0);
}

// No to the lock question asks the program to end: the import stops before its next wrapper call.
TEST_F(EmployeeImport, NoToTheLockQuestionStopsTheImport) {
  LockRetryTimeLimitMs = 200;
  ChildProcess holder([&](Channel& channel) { return HoldFileBlockLock(channel, (company_ / "PRFILE01").string()); });
  holder.Send(kGo);
  ASSERT_EQ(holder.Receive(), kLocked);
  const TImportReport report = ImportAllRows(TableRows({Row("header"), Row("B1"), Row("B2"), Row("B3")}));
  EXPECT_EQ(report.FirstRowNotRead, 1) << "the row whose lock was refused";
  EXPECT_EQ(report.RowsNotRead, 3);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].call, "question");
  EXPECT_EQ(ProgramExitCode(), 1);
  holder.Send(kRelease);
  EXPECT_EQ(holder.Receive(), kReleased);
  holder.Send(kEnd);
  EXPECT_EQ(holder.Wait(), 0);
  EXPECT_EQ(Size("PRFILE01.DAT"), std::uintmax_t(kSize)) << "nothing added";
}

// Another station (outside save mode, as the tool runs without it) killed in the middle of an add
// leaves the file refused (10010): the import that meets it stops at its first row with the report
// that names the mend, before it adds anything, instead of taking the refused search for a code not
// found and leaving every row out in silence under the completion box.
TEST_F(EmployeeImport, AnImportThatMeetsADamagedFileStopsBeforeItAddsARowAndNamesTheMend) {
  ClosePayrollCompany();
  SaveModeSwitch = false;
  ASSERT_TRUE(StartPayrollCompany(company_.string()));
  ImportAllRows(TableRows({Row("header"), Row("A1")}));
  ASSERT_TRUE(OnFile("A1"));
  const std::string file = (company_ / "PRFILE01").string();
  ChildProcess station([&](Channel&) {
    IsamInit(2, 64);
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, file, false, false, false, true);
    if (fb == nullptr) return 10;
    IsamLockFileBlock(fb);
    EmployeeRecord record{};
    SetFieldText(record.data(), EmployeeCode.offset, EmployeeCode.width, "K1");
    Integer ref = 0;
    IsamAddRecord(fb, ref, record.data());
    if (!IsamLastOK) return 11;
    raise(SIGKILL);
    return 12;
  });
  ASSERT_EQ(station.Wait(), 128 + SIGKILL);
  const std::uintmax_t before = Size("PRFILE01.DAT");
  ui_.transcript.clear();
  const TImportReport report = ImportAllRows(TableRows({Row("header"), Row("K2"), Row("K3")}));
  EXPECT_EQ(report.StoppedBy, DamagedFileCause());
  EXPECT_TRUE(ProgramEndRequested());
  EXPECT_EQ(ProgramExitCode(), 1);
  const auto shown = Shown();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0].text.rfind("10010:", 0), 0u) << shown[0].text;
  EXPECT_NE(shown[1].text.find("isam reindex PRFILE01"), std::string::npos) << shown[1].text;
  EXPECT_EQ(Size("PRFILE01.DAT"), before) << "a row was added";
}

// The file server lost during an import (every later call through the station's handles then
// answers as lost, as the platform's do): before the first row, in the middle of the file, at the
// last row, while the lock question waits, and at each call of a row's search and add in turn
// (a loss that cuts its change in the middle leaves the file refused for the reindex the next start
// offers); and the disk filling up.  The import stops at the row under way and begins no later
// row, tells the cause once (the fatal report, naming the row and the rows stored before it; no
// call after it), leaves no row out for it, and its report says from which row nothing was read:
// every row before it stored.  Once the server is back (or the disk has room), the company opened
// again, the same file imported again adds the rest and finds the rows stored on file: nothing
// lost, nothing twice.
TEST_F(EmployeeImport, ALostFileServerOrAFullDiskStopsTheImportAtOnceAndTheNextImportStoresTheRest) {
  enum class Loss { BeforeRow, AtCall, InLockQuestion, DiskFull };
  struct Case {
    std::string what;
    Loss loss;
    Integer row;   // the row under way when the server is lost (AtCall: it, or the next when the
                   // call lost was the row's last and its failure changes nothing of the row)
    long call;     // AtCall: the call of that row's work that is lost
  };
  std::vector<Case> cases{{"before the first row", Loss::BeforeRow, 1, 0},
                          {"in the middle of the file", Loss::BeforeRow, 3, 0},
                          {"at the last row", Loss::BeforeRow, 5, 0},
                          {"while the lock question waits", Loss::InLockQuestion, 1, 0},
                          {"the disk full", Loss::DiskFull, 3, 0},
                          {"the disk full at the last row", Loss::DiskFull, 5, 0},
                          {"the disk full at the first row", Loss::DiskFull, 1, 0}};
  LockRetryTimeLimitMs = 200;
  long callsOfARow = 0;
  {
    ClosePayrollCompany();
    LostServerEnv server;
    ASSERT_TRUE(StartPayrollCompany(company_.string()));
    long before = 0;
    Integer begun = 0;
    ImportAllRows(TableRows({Row("header"), Row("LC1"), Row("LC2"), Row("LC3")}), [&] {
      if (++begun == 2) before = server.Calls();
      if (begun == 3) callsOfARow = server.Calls() - before;
      return false;
    });
    ClosePayrollCompany();
  }
  ASSERT_GT(callsOfARow, 0);
  for (long call = 1; call <= callsOfARow; ++call)
    cases.push_back({"at call " + std::to_string(call) + " of a row", Loss::AtCall, 2, call});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string prefix = "L" + std::to_string(&c - cases.data());
    std::vector<std::vector<std::string>> table{Row("header")};
    for (int i = 1; i <= 5; ++i) table.push_back(Row(prefix + "R" + std::to_string(i)));
    const TableRows rows(table);
    ClosePayrollCompany();
    ResetProgramEnd();
    LostServerEnv server;
    ASSERT_TRUE(StartPayrollCompany(company_.string()));
    std::optional<ChildProcess> holder;
    if (c.loss == Loss::InLockQuestion) {
      holder.emplace([&](Channel& channel) { return HoldFileBlockLock(channel, (company_ / "PRFILE01").string()); });
      holder->Send(kGo);
      ASSERT_EQ(holder->Receive(), kLocked);
      ui_.answers = {true};   // Yes, try again: the try meets the lost server
      ui_.beforeAnswer = [&server] { server.Lose(); };
    }
    ui_.transcript.clear();
    long refusedBeforeReport = -1;
    ui_.onMessage = [&](const std::string&) {
      if (refusedBeforeReport < 0) refusedBeforeReport = server.CallsWhileLost();
    };
    Integer begun = 0;
    const TImportReport cut = ImportAllRows(rows, [&] {
      if (++begun != c.row) return false;
      if (c.loss == Loss::BeforeRow) server.Lose();
      if (c.loss == Loss::AtCall) server.LoseAtCall(c.call);
      if (c.loss == Loss::DiskFull) server.Fill(true);
      return false;
    });
    ui_.beforeAnswer = nullptr;
    ui_.onMessage = nullptr;
    const Integer stored = cut.FirstRowNotRead - 1;
    EXPECT_EQ(begun, cut.FirstRowNotRead) << "a row begun after the cause";
    EXPECT_GE(cut.FirstRowNotRead, c.row);
    EXPECT_LE(cut.FirstRowNotRead, c.row + (c.loss == Loss::AtCall ? 1 : 0));
    EXPECT_EQ(cut.RowsNotRead, 6 - cut.FirstRowNotRead);
    EXPECT_EQ(cut.Added, stored);
    EXPECT_EQ(cut.StoppedBy, c.loss == Loss::DiskFull ? DiskFullCause() : ServerLostCause());
    EXPECT_TRUE(cut.LeftOut.empty()) << cut.LeftOut.front();
    EXPECT_EQ(ProgramExitCode(), 1);
    EXPECT_EQ(server.CallsWhileLost(), std::max(refusedBeforeReport, 0L)) << "a call after the report";
    if (c.loss == Loss::BeforeRow || c.loss == Loss::InLockQuestion) {
      EXPECT_EQ(refusedBeforeReport, 1) << "the row's lock, refused, and nothing after it";
    }
    std::vector<std::string> boxes;
    for (const auto& e : Shown())
      if (e.call == "message") boxes.push_back(e.text);
    const std::vector<std::string> told =
        c.loss == Loss::DiskFull
            ? std::vector<std::string>{"101: Disk full", DiskFullText(c.row, stored)}
            : std::vector<std::string>{"9564: File server not reachable: close and open the file again",
                                       ServerLostText(cut.FirstRowNotRead, stored)};
    EXPECT_EQ(boxes, told);
    if (holder) {
      holder->Send(kRelease);
      EXPECT_EQ(holder->Receive(), kReleased);
      holder->Send(kEnd);
      EXPECT_EQ(holder->Wait(), 0);
    }
    // The server back: the company opened again (a change cut in the middle is mended by the
    // reindex the start offers), the same file imported again.
    ClosePayrollCompany();
    server.Reach();
    server.Fill(false);
    ResetProgramEnd();
    ui_.answers = {true};
    ASSERT_TRUE(StartPayrollCompany(company_.string()));
    ui_.answers.clear();
    const TImportReport rest = ImportAllRows(rows);
    EXPECT_FALSE(ProgramEndRequested());
    // The row under way stays out, or, where its change was cut after the file was marked as
    // changing, is stored whole by the reindex; the rest is added, nothing twice.
    EXPECT_TRUE(rest.LeftOut.empty()) << rest.LeftOut.front();
    EXPECT_EQ(rest.OnFile + rest.Added, 5);
    EXPECT_GE(rest.OnFile, stored);
    EXPECT_LE(rest.OnFile, stored + (c.loss == Loss::AtCall ? 1 : 0));
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(OnFile(prefix + "R" + std::to_string(i))) << i;
    // Imported once more, every row is on file and none is added twice.
    const TImportReport again = ImportAllRows(rows);
    EXPECT_FALSE(ProgramEndRequested());
    EXPECT_EQ(again.OnFile, 5);
    EXPECT_EQ(again.Added, 0);
    ClosePayrollCompany();
  }
}

// A company whose employee file holds 3,000 employees (codes added in a scattered order, so that key
// 1's tree has a root, branches and leaves) and then one page of key 1 zeroed: a leaf, the root or
// a branch.  The file opens without a complaint of its own (OpenFlag 0) and its search passes the
// page; the tool used to open it with no box and an import went on over it, leaving key 1 listing
// a fraction of the employees.  Now the start checks the employee keys' pages and offers the
// reindex, naming the damaged index; after Yes the import adds its rows and every key lists every
// employee.
class DamagedKeyPage : public PayrollFixture {
 protected:
  static constexpr int kEmployees = 3000;
  void SeedCompany() {
    WriteBytes(company_ / "PRINFO.DAT", "");
    ASSERT_TRUE(StartPayrollCompany(company_.string()));
    ClosePayrollCompany();
    IsamInit(0, 64);
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, (company_ / "PRFILE01").string(), false, false, false, false);
    ASSERT_NE(fb, nullptr);
    for (int i = 0; i < kEmployees; ++i) {
      EmployeeRecord record{};
      const int n = 1 + (i * 1999) % kEmployees;   // 1999 is prime to 3,000: every code once
      SetFieldText(record.data(), EmployeeCode.offset, EmployeeCode.width, "E" + std::to_string(10000 + n));
      SetFieldText(record.data(), ThaiName.offset, ThaiName.width, "N" + std::to_string(n % 97));
      Integer ref = 0;
      IsamAddRecord(fb, ref, record.data());
      for (SmallInt k = 1; k <= 5; ++k) IsamInsertKey(fb, k, ref, BuildEmployeeKey(record.data(), k));
    }
    IsamCloseFileBlock(fb);
    ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
    IsamExit();
  }
  // The page of key 1 to zero, as read from the index file: the root, its first child (a branch),
  // or the first leaf below.
  enum class Page { Leaf, Root, Branch };
  void ZeroPage(Page which) {
    std::string ix = Company("PRFILE01.IX");
    const auto* bytes = reinterpret_cast<const Byte*>(ix.data());
    const std::vector<StoredKeyHeader> keys = ReadStoredKeyHeaders(bytes, ix.size(), 5);
    ASSERT_EQ(keys.size(), 5u);
    const Integer slot = keys.back().offset + keys.back().header.pageSize;
    const StoredKeyHeader& key = keys.front();
    const auto at = [&](Integer page) { return static_cast<size_t>(isam_format::PageOffset(page, slot, key.offset)); };
    const auto leftChild = [&](Integer page) { return GetInt32LE(bytes + at(page) + 2); };
    const Integer root = key.header.root, branch = leftChild(root);
    ASSERT_NE(branch, 0);
    ASSERT_NE(leftChild(branch), 0) << "key 1 has no branch: its root's children are leaves";
    Integer page = which == Page::Root ? root : branch;
    while (which == Page::Leaf && leftChild(page) != 0) page = leftChild(page);
    std::fill_n(ix.begin() + static_cast<long>(at(page)), key.header.pageSize, '\0');
    WriteBytes(company_ / "PRFILE01.IX", ix);
  }
  // How many entries each key of the employee file lists.
  static std::vector<int> Listed(const std::string& file) {
    std::vector<int> listed;
    IsamInit(0, 64);
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, file, false, false, false, false);
    EXPECT_NE(fb, nullptr) << IsamErrorCode;
    for (Integer k = 1; fb && k <= 5; ++k) {
      IsamClearKey(fb, k);
      int n = 0;
      Integer ref = 0;
      std::string text;
      for (IsamNextKey(fb, k, ref, text); IsamLastOK; IsamNextKey(fb, k, ref, text)) ++n;
      EXPECT_EQ(IsamErrorCode, 10250) << "key " << k;
      listed.push_back(n);
    }
    if (fb) IsamCloseFileBlock(fb);
    IsamExit();
    return listed;
  }
};

TEST_F(DamagedKeyPage, TheStartOffersTheReindexAndTheImportThenListsEveryEmployeeUnderEveryKey) {
  const struct {
    const char* what;
    Page page;
  } cases[] = {{"a leaf", Page::Leaf}, {"the root", Page::Root}, {"a branch", Page::Branch}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(company_);
    std::filesystem::create_directory(company_);
    ASSERT_NO_FATAL_FAILURE(SeedCompany());
    ASSERT_NO_FATAL_FAILURE(ZeroPage(c.page));
    ResetProgramEnd();
    ui_.transcript.clear();
    ui_.answers = {true};
    ASSERT_TRUE(StartPayrollCompany(company_.string()));
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0].call, "question");
    EXPECT_NE(Shown()[0].text.find(std::string("ดัชนีของแฟ้มข้อมูล PRFILE01 หายไปหรือเสียหาย"_cp874)), std::string::npos)
        << Shown()[0].text;
    EXPECT_NE(Shown()[1].text.find(std::string("ครบ 3,000 รายการ"_cp874)), std::string::npos) << Shown()[1].text;
    ImportAllRows(TableRows({Row("header"), Row("N1"), Row("E10007"), Row("N2")}));
    EXPECT_FALSE(ProgramEndRequested());
    ClosePayrollCompany();
    const std::string file = (company_ / "PRFILE01").string();
    EXPECT_EQ(Listed(file), std::vector<int>(5, kEmployees + 2));
    const IsamCheckReport check = IsamCheckFile(file, [](const Byte* record) {
      std::vector<std::string> texts;
      for (SmallInt k = 1; k <= 5; ++k) texts.push_back(BuildEmployeeKey(record, k));
      return std::optional<std::vector<std::string>>(std::move(texts));
    });
    EXPECT_TRUE(check.Ok()) << check.problems.front();
  }
}

}  // namespace
