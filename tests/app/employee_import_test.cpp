// The employee import: the column rules that turn a row into a record, the rows that are skipped,
// adds that fail without a message, and an import that stops as soon as the program is to end.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <utility>
#include <variant>

#include "app/records/employee_import.h"
#include "app/records/employee_record.h"
#include "app/records/payroll_record_files.h"
#include "app/records/record_fields.h"
#include "payroll_fixture.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/exceptions.h"
#include "app/records/employee_keys.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/pages/isam_format.h"
#include "suite/isam/pages/le_bytes.h"
#include "suite/isam/status/isam_status.h"
#include "tests/support/suite/lock_holding_station.h"

namespace {

using namespace employee_record;

// Rows of cells as a loaded file gives them; amounts read as the grid reads them ("" and "-" are
// 0, other texts that are not numbers raise).
class TableRows final : public TImportRows {
 public:
  explicit TableRows(std::vector<std::vector<std::string>> rows) : rows_(std::move(rows)) {}
  Integer RowCount() const override { return Integer(rows_.size()); }
  std::string_view Cell(Integer col, Integer row) const override {
    const auto& cells = rows_[std::size_t(row)];
    return std::size_t(col) < cells.size() ? std::string_view(cells[std::size_t(col)]) : std::string_view();
  }
  double Amount(Integer col, Integer row) const override {
    const std::string text(Cell(col, row));
    if (text.empty() || text == "-") return 0;
    std::size_t used = 0;
    try {
      const double value = std::stod(text, &used);
      if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    throw Exception("Cell does not contain a float value");
  }

 private:
  std::vector<std::vector<std::string>> rows_;
};

// A data row with the code and one other cell set.
std::vector<std::string> Row(const std::string& code, Integer col = 0, const std::string& cell = {}) {
  std::vector<std::string> cells(26);
  cells[0] = code;
  if (col != 0) cells[std::size_t(col)] = cell;
  return cells;
}

EmployeeRecord Convert(Integer col, const std::string& cell, const std::string& code = "A1") {
  const TableRows rows({Row("header"), Row(code, col, cell)});
  EmployeeRecord record;
  record.fill(0xEE);
  RowToEmployee(rows, 1, record);
  return record;
}

TEST(EmployeeImportRulesTest, EachColumnIsStoredByItsRule) {
  using Expected = std::variant<std::string, int>;   // a text field or a byte
  const struct {
    Integer col;
    std::string cell;
    std::variant<TextField, Integer> field;
    Expected expected;
  } cases[] = {
      {7, "0", DepartmentCode, "01"},
      {7, "61", DepartmentCode, "01"},
      {7, "abc", DepartmentCode, "01"},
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
      {19, "01/02/45", Col19Date, "01/02/2545"},
      {19, "01/02/2545", Col19Date, "01/02/2545"},
      {19, "1/2/45", Col19Date, ""},
      {20, "", Col20Date, "691210"},
      {20, "15/06/50", Col20Date, "500615"},
      {20, "5/6/50", Col20Date, "691210"},
      {21, "15/06/50", Col21Date, "500615"},
      {22, "1/6/50", Col22Date, ""},
      {23, "y", Col23Flag, 1},
      {23, "Yes", Col23Flag, 1},
      {23, "YES", Col23Flag, 1},
      {23, "N", Col23Flag, 0},
      {23, "", Col23Flag, 0},
      {23, " Y", Col23Flag, 0},
      {1, std::string(45, 'n'), ThaiName, std::string(40, 'n')},
      {8, std::string(35, 'p'), Position, std::string(30, 'p')},
      {5, "Somchai Jaidee", EnglishName, "Somchai Jaidee"},
      {18, std::string(25, 's'), Col18Text, std::string(20, 's')},
  };
  FakeClock clock(EncodeDate(2026, 12, 10));
  ScopedClock installed(clock);
  for (const auto& c : cases) {
    const auto record = Convert(c.col, c.cell);
    if (const auto* text = std::get_if<TextField>(&c.field)) {
      EXPECT_EQ(GetFieldText(record.data(), text->offset, text->width), std::get<std::string>(c.expected))
          << "c" << c.col << " " << c.cell;
    } else {
      EXPECT_EQ(record[std::size_t(std::get<Integer>(c.field))], std::get<int>(c.expected))
          << "c" << c.col << " " << c.cell;
    }
  }
}

TEST(EmployeeImportRulesTest, TheCodeIsUpperCasedAndCutAndTheRestOfTheRecordIsZero) {
  FakeClock clock(EncodeDate(2026, 12, 10));
  ScopedClock installed(clock);
  const std::string thai = std::string("ก"_cp874);
  const auto record = Convert(24, "1234.5", "abcdefgh" + thai + "j");
  EXPECT_EQ(GetFieldText(record.data(), EmployeeCode.offset, EmployeeCode.width), "ABCDEFGH" + thai);
  EXPECT_EQ(GetFieldFloat(record.data(), Col24Amount), DoubleToExtended80(1234.5));
  EXPECT_EQ(GetFieldFloat(record.data(), Col25Amount), DoubleToExtended80(0));
  EXPECT_EQ(record[0] | record[1] | record[2] | record[3], 0) << "in use";
  EXPECT_EQ(record[kSize - 1], 0) << "every byte outside the fields is zero";
  EXPECT_EQ(CutText("abcdef", 3), "abc");
  EXPECT_EQ(CutText("ab", 3), "ab");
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

TEST_F(EmployeeImport, NewCodesAreAddedAndOthersSkippedWithoutAMessage) {
  ImportAllRows(TableRows({Row("header"), Row("E001")}));
  ASSERT_TRUE(OnFile("E001"));
  ImportAllRows(TableRows({Row("header"), Row(""), Row("ABCDEFGHIJK"), Row("E001"), Row("e001"), Row("ABCDEFGHIJ"),
                           Row("N1")}));
  EXPECT_TRUE(OnFile("ABCDEFGHI"));
  EXPECT_TRUE(OnFile("N1"));
  EXPECT_FALSE(OnFile("ABCDEFGHIJK"));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Size("PRFILE01.DAT"), 4u * kSize) << "the header record and three employees";
  ImportAllRows(TableRows({Row("header")}));
  EXPECT_EQ(Size("PRFILE01.DAT"), 4u * kSize);
}

// Its message names the cell as a spreadsheet shows the file (the title row is row 1).
TEST_F(EmployeeImport, AnAmountThatIsNoNumberEndsTheImportAtItsRow) {
  const std::pair<Integer, const char*> cells[] = {{24, "in row 3, column 25"}, {25, "in row 3, column 26"}};
  for (const auto& [col, message] : cells) {
    try {
      ImportAllRows(TableRows({Row("header"), Row("A1"), Row("A2", col, "abc"), Row("A3")}));
      ADD_FAILURE() << "no error for column " << col;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), std::string("Cell does not contain a float value ") + message);
    }
  }
  EXPECT_TRUE(OnFile("A1"));
  EXPECT_FALSE(OnFile("A2"));
  EXPECT_FALSE(OnFile("A3"));
}

// A row's record is built between its search and its add: the file block is held there, so no
// other station can add the code in between; it is released after every row, added or not.
TEST_F(EmployeeImport, EachRowIsSearchedAndAddedUnderOneFileBlockLock) {
  class WatchedRows final : public TImportRows {
   public:
    explicit WatchedRows(TableRows rows) : rows_(std::move(rows)) {}
    Integer RowCount() const override { return rows_.RowCount(); }
    std::string_view Cell(Integer col, Integer row) const override {
      if (col == 1) heldWhileBuilt.push_back(IsamFileBlockLocked(EmployeeFile));
      return rows_.Cell(col, row);
    }
    double Amount(Integer col, Integer row) const override { return rows_.Amount(col, row); }
    mutable std::vector<bool> heldWhileBuilt;

   private:
    TableRows rows_;
  };
  const struct {
    std::vector<std::vector<std::string>> rows;
    std::size_t built;   // rows whose record was built
    bool raises;
  } cases[] = {
      {{Row("header"), Row("L1"), Row("L2")}, 2, false},
      {{Row("header"), Row("L1"), Row("L3")}, 1, false},   // L1 found: not built, not added
      {{Row("header"), Row("L4", 24, "abc")}, 1, true},    // the cell raises after the search
  };
  for (const auto& c : cases) {
    const WatchedRows rows{TableRows(c.rows)};
    if (c.raises) EXPECT_THROW(ImportAllRows(rows), Exception);
    else ImportAllRows(rows);
    EXPECT_EQ(rows.heldWhileBuilt, std::vector<bool>(c.built, true));
    EXPECT_FALSE(IsamFileBlockLocked(EmployeeFile)) << "released after the rows";
  }
  EXPECT_TRUE(OnFile("L3"));
  EXPECT_FALSE(OnFile("L4"));
}

// No to the lock question asks the program to end: the import stops before its next wrapper call.
TEST_F(EmployeeImport, NoToTheLockQuestionStopsTheImport) {
  LockRetryTimeLimitMs = 200;
  ChildProcess holder([&](Channel& channel) { return HoldFileBlockLock(channel, (company_ / "PRFILE01").string()); });
  holder.Send(kGo);
  ASSERT_EQ(holder.Receive(), kLocked);
  ImportAllRows(TableRows({Row("header"), Row("B1"), Row("B2"), Row("B3")}));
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
  ImportAllRows(TableRows({Row("header"), Row("K2"), Row("K3")}));
  EXPECT_TRUE(ProgramEndRequested());
  EXPECT_EQ(ProgramExitCode(), 1);
  const auto shown = Shown();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0].text.rfind("10010:", 0), 0u) << shown[0].text;
  EXPECT_NE(shown[1].text.find("isam reindex PRFILE01"), std::string::npos) << shown[1].text;
  EXPECT_EQ(Size("PRFILE01.DAT"), before) << "a row was added";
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
