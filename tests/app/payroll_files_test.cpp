// Start-up and close of the payroll tool on real files: the settings files, the record files, the
// default tax record, the ledger link, and what happens when something goes wrong.
#include "app/startup/payroll_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>

#include "app/record_layouts/employee_keys.h"
#include "app/record_layouts/employee_record.h"
#include "app/records/ledger_link.h"
#include "app/record_layouts/record_fields.h"
#include "app/records/title_codes.h"
#include "payroll_fixture.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/extended80/extended80_text.h"
#include "platform/os/files/file.h"
#include "platform/os/paths/drive_map.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/status/isam_status.h"
#include "tests/support/os/run_command.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/os/child_process.h"
#include "tests/support/suite/lock_holding_station.h"

namespace {

using Entry = RecordingUserInterface::Entry;
using Bytes = std::string;

// Fixture builders written from the file layouts alone.
void PutText(Bytes& b, size_t at, std::string_view text) {
  b[at] = static_cast<char>(text.size());
  std::memcpy(b.data() + at + 1, text.data(), text.size());
}

void PutFloat(Bytes& b, size_t at, const char* decimal) {
  Extended80 value;
  ASSERT_TRUE(TextToExtended80(decimal, value)) << decimal;
  std::memcpy(b.data() + at, value.bytes.data(), 10);
}

Bytes FloatAt(const Bytes& b, size_t at) { return b.substr(at, 10); }
Bytes FloatBytes(const char* decimal) {
  Bytes b(10, '\0');
  PutFloat(b, 0, decimal);
  return b;
}

// PRINFO.DAT of a new company after one run on 10/12/2569 that added the tax record.
Bytes ExpectedSettings() {
  Bytes b(921, '\0');
  for (size_t at : {294, 295, 368, 535, 540, 661, 727, 747, 748, 749, 759, 762, 763, 764, 767, 768, 789, 811, 910})
    b[at] = 1;
  for (size_t at : {536, 537, 538, 539, 728, 758}) b[at] = 2;
  PutText(b, 267, "10/12/69");
  PutText(b, 276, "01/01/69");
  PutFloat(b, 297, "8");
  PutFloat(b, 307, "30");
  PutText(b, 327, "C:\\QZACC32\\DATAFILE");
  PutFloat(b, 776, "1650");
  PutFloat(b, 911, "190000");
  return b;
}

// The default tax record "01" of PRFILE03.
Bytes ExpectedTaxRecord() {
  Bytes b(705, '\0');
  PutText(b, 4, "01");
  PutText(b, 15, "ภาษีเงินได้บุคคลธรรมดา"_cp874);
  b[56] = 3;
  const std::pair<size_t, const char*> floats[] = {
      {58, "40"},      {68, "60000"},   {78, "30000"},  {88, "17000"},   {98, "15000"},  {108, "100000"},
      {118, "10000"},  {128, "100000"}, {138, "10"},    {148, "30000"},  {158, "10"},    {618, "30000"},
      {638, "150000"}, {648, "490000"}, {658, "15"},    {668, "500000"}, {678, "15"},    {688, "15000"}};
  for (const auto& [at, value] : floats) PutFloat(b, at, value);
  const std::pair<const char*, const char*> brackets[] = {{"150000", "0"},   {"300000", "5"},   {"500000", "10"},
                                                          {"750000", "15"},  {"1000000", "20"}, {"2000000", "25"},
                                                          {"4000000", "30"}, {"999999999.99", "35"}};
  for (size_t i = 0; i < 8; ++i) {
    PutFloat(b, 168 + 30 * i, brackets[i].first);
    PutFloat(b, 178 + 30 * i, brackets[i].second);
  }
  b[704] = 1;
  return b;
}

// PRACCNO.DAT with the default income and deduction types.
Bytes ExpectedIncomeTypes() {
  struct Row {
    size_t slot;
    std::string_view name;
    char a, b, c;
    const char *first, *second;
  };
  const Row rows[] = {
      {1, "เงินเดือน"_cp874, 1, 1, 2, "", ""},           {2, "ค่าแรงรายวัน"_cp874, 1, 1, 2, "", ""},
      {3, "ค่าแรงรายชั่วโมง"_cp874, 1, 1, 2, "", ""},     {4, "ค่าล่วงเวลา #1"_cp874, 1, 2, 2, "150.0%", ""},
      {5, "ค่าล่วงเวลา #2"_cp874, 1, 2, 2, "200.0%", ""}, {6, "ค่าล่วงเวลา #3"_cp874, 1, 2, 2, "300.0%", ""},
      {7, "ค่าล่วงเวลา #4"_cp874, 1, 2, 2, "", ""},       {8, "ภาษีที่นายจ้างออกให้"_cp874, 1, 5, 2, "", ""},
      {9, "ค่าครองชีพ"_cp874, 1, 5, 2, "", ""},          {10, "ค่าเบี้ยเลี้ยง"_cp874, 1, 5, 2, "", ""},
      {11, "ค่าที่พัก"_cp874, 1, 5, 2, "", ""},          {12, "ค่าอาหาร"_cp874, 1, 5, 2, "", ""},
      {13, "ค่าพาหนะ"_cp874, 1, 5, 2, "", ""},           {14, "ค่าจ้างตามผลงาน"_cp874, 1, 5, 2, "", ""},
      {31, "ภาษีหัก ณ ที่จ่าย"_cp874, 2, 5, 2, "", ""},   {32, "เงินประกันสังคม"_cp874, 1, 2, 1, "5.0%", "   9000.00"},
      {33, "เงินสะสมกองทุนฯ"_cp874, 1, 2, 2, "", ""},
  };
  Bytes b(60 * 87, '\0');
  for (const Row& r : rows) {
    const size_t at = (r.slot - 1) * 87;
    PutText(b, at, r.name);
    b[at + 52] = r.a;
    b[at + 53] = r.b;
    b[at + 54] = r.c;
    PutText(b, at + 55, r.first);
    PutText(b, at + 66, r.second);
  }
  b[31 * 87 + 78] = 1;
  return b;
}

class PayrollFiles : public PayrollFixture {
 protected:
  void NewCompany() { WriteBytes(company_ / "PRINFO.DAT", ""); }
  // An empty general-ledger file set in `folder` as the ledger program leaves it: GLFILE01 opened
  // and closed once by a station, so that its station file holds a whole station area.
  static void MakeLedger(const std::filesystem::path& folder, bool withPck, Integer recordLength = 1248) {
    std::filesystem::create_directories(folder);
    WriteBytes(folder / "GLINFO.DAT", "info");
    if (withPck) WriteBytes(folder / "GLPCK.DAT", "pck");
    const KeyTableEntry keys[] = {{10, 0}, {11, 0}, {21, 0}};
    IsamInit(2, 500);
    IsamCreateFileBlock((folder / "GLFILE01").string(), recordLength, 3, keys);
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, (folder / "GLFILE01").string(), false, false, false, true);
    ASSERT_NE(fb, nullptr) << IsamErrorCode;
    IsamCloseFileBlock(fb);
    IsamExit();
  }
};

TEST_F(PayrollFiles, ANewCompanyGetsItsRecordFilesSettingsAndTheDefaultTaxRecord) {
  NewCompany();
  ASSERT_TRUE(StartPayrollCompany(company_.string()));
  const std::pair<const char*, std::uintmax_t> sizes[] = {
      {"PRFILE01.DAT", 2567}, {"PRFILE01.IX", 9392}, {"PRFILE01.DIA", 1004}, {"PRFILE02.DAT", 142},
      {"PRFILE02.IX", 2740},  {"PRFILE02.DIA", 1004}, {"PRFILE03.DAT", 1410}, {"PRFILE03.IX", 1872},
      {"PRFILE03.DIA", 1004}, {"PRINFO.DAT", 921},    {"PRACCNO.DAT", 5220},  {"PRDEPT.DAT", 0}};
  for (const auto& [file, size] : sizes) EXPECT_EQ(Size(file), size) << file;
  EXPECT_EQ(Company("PRACCNO.DAT"), ExpectedIncomeTypes());
  EXPECT_EQ(Company("PRFILE03.DAT").substr(705), ExpectedTaxRecord());
  EXPECT_NE(FloatBytes("999999999.99"),
            Bytes(reinterpret_cast<const char*>(DoubleToExtended80(999999999.99).bytes.data()), 10))
      << "the decimal's own nearest 10-byte value, not the double's";
  const Bytes settings = Company("PRINFO.DAT");
  EXPECT_EQ(FloatAt(settings, 776), FloatBytes("1650"));
  EXPECT_EQ(FloatAt(settings, 911), FloatBytes("190000"));
  EXPECT_FALSE(LedgerOpen) << "no ledger files under drive C";
  EXPECT_TRUE(Shown().empty());
  ClosePayrollCompany();
  EXPECT_EQ(Size("PRDEPT.DAT"), 3540u);
  EXPECT_EQ(ProgramExitCode(), 0);
}

TEST_F(PayrollFiles, CloseWritesTheFixesAndTheDateAndASecondRunChangesNothing) {
  NewCompany();
  ASSERT_TRUE(Run());
  EXPECT_EQ(Company("PRINFO.DAT"), ExpectedSettings());
  const Bytes files[] = {Company("PRINFO.DAT"), Company("PRFILE03.DAT"), Company("PRFILE03.IX"),
                         Company("PRDEPT.DAT"), Company("PRACCNO.DAT")};
  clock_.Advance(3600 * 1000);
  ASSERT_TRUE(Run());
  const Bytes again[] = {Company("PRINFO.DAT"), Company("PRFILE03.DAT"), Company("PRFILE03.IX"),
                         Company("PRDEPT.DAT"), Company("PRACCNO.DAT")};
  for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(again[i], files[i]) << i;
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PayrollFiles, AStoredRecordGetsTheStartUpFixes) {
  Bytes stored(921, '\0');
  stored[533] = 9;   // not touched
  stored[537] = 7;   // non-zero: kept
  stored[729] = 5;
  stored[810] = 5;
  PutText(stored, 730, "BKK01");
  PutText(stored, 276, "01/01/68");
  PutFloat(stored, 911, "1");
  WriteBytes(company_ / "PRINFO.DAT", stored);   // 762 and 910 are 0
  ASSERT_TRUE(StartPayrollCompany(company_.string()));
  const Bytes atStart = Company("PRINFO.DAT");
  for (size_t at : {762, 763, 764, 767, 768}) EXPECT_EQ(atStart[at], 1) << "written during start-up: " << at;
  EXPECT_EQ(atStart[910], 0) << "the mark stays as it was";
  EXPECT_EQ(FloatAt(atStart, 911), FloatBytes("190000"));
  ClosePayrollCompany();
  const Bytes closed = Company("PRINFO.DAT");
  const std::pair<size_t, char> bytes[] = {{533, 9}, {537, 7}, {538, 2}, {535, 1}, {536, 2}, {729, 0}, {810, 0}};
  for (const auto& [at, value] : bytes) EXPECT_EQ(closed[at], value) << at;
  EXPECT_EQ(closed.substr(806, 3), Bytes("\2BK", 3));
  EXPECT_EQ(closed.substr(276, 9), Bytes("\x08" "01/01/68", 9));
  EXPECT_EQ(closed.substr(267, 9), Bytes("\x08" "10/12/69", 9));
}

TEST_F(PayrollFiles, AnOldTaxRecordIsUpgradedOnce) {
  NewCompany();
  ASSERT_TRUE(Run());
  Bytes data = Company("PRFILE03.DAT");
  data[705 + 704] = 0;
  std::fill_n(data.begin() + 705 + 688, 10, '\0');
  WriteBytes(company_ / "PRFILE03.DAT", data);
  Bytes settings = Company("PRINFO.DAT");
  std::fill_n(settings.begin() + 911, 10, '\0');
  WriteBytes(company_ / "PRINFO.DAT", settings);

  ASSERT_TRUE(Run());
  const Bytes upgraded = Company("PRFILE03.DAT");
  EXPECT_EQ(upgraded.substr(705), ExpectedTaxRecord());
  EXPECT_EQ(FloatAt(Company("PRINFO.DAT"), 911), FloatBytes("190000"));
  ASSERT_TRUE(Run());
  EXPECT_EQ(Company("PRFILE03.DAT"), upgraded);
}

TEST_F(PayrollFiles, ChangesOtherStationsMadeDuringTheRunSurviveClose) {
  NewCompany();
  ASSERT_TRUE(StartPayrollCompany(company_.string()));
  const Bytes departments = Bytes(59, 'a') + Bytes(59, 'b');
  WriteBytes(company_ / "PRDEPT.DAT", departments);
  Bytes types = Company("PRACCNO.DAT");
  types[4 * 87 + 52] = 9;
  WriteBytes(company_ / "PRACCNO.DAT", types);
  Bytes settings = Company("PRINFO.DAT");
  settings[533] = 4;
  std::fill_n(settings.begin() + 327, 41, '\0');
  PutText(settings, 327, "D:\\GL");
  WriteBytes(company_ / "PRINFO.DAT", settings);
  ClosePayrollCompany();
  EXPECT_EQ(Company("PRDEPT.DAT"), departments + Bytes(58 * 59, '\0'));
  EXPECT_EQ(Company("PRACCNO.DAT"), types);
  Bytes expected = ExpectedSettings();
  expected[533] = 4;
  std::fill_n(expected.begin() + 327, 41, '\0');
  PutText(expected, 327, "D:\\GL");
  EXPECT_EQ(Company("PRINFO.DAT"), expected);
}

TEST_F(PayrollFiles, ListFilesAreReadUpTo60RecordsAndWrittenAs60) {
  NewCompany();
  Bytes seventy;
  for (int i = 0; i < 70; ++i) seventy += Bytes(59, static_cast<char>('A' + i % 26));
  WriteBytes(company_ / "PRDEPT.DAT", seventy);
  Bytes types = ExpectedIncomeTypes().substr(0, 10 * 87);
  types[7 * 87 + 52] = 0;   // slot 8's type byte A is set on every start
  WriteBytes(company_ / "PRACCNO.DAT", types);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Company("PRDEPT.DAT"), seventy.substr(0, 60 * 59));
  Bytes expectedTypes = types + Bytes(50 * 87, '\0');
  expectedTypes[7 * 87 + 52] = 1;
  EXPECT_EQ(Company("PRACCNO.DAT"), expectedTypes);
}

TEST_F(PayrollFiles, APeriodChangedDuringTheRunStopsFatallyBeforeAnythingIsWritten) {
  NewCompany();
  ASSERT_TRUE(StartPayrollCompany(company_.string()));
  Bytes closedYear = Company("PRINFO.DAT");
  PutText(closedYear, 276, "01/01/70");
  WriteBytes(company_ / "PRINFO.DAT", closedYear);
  ClosePayrollCompany();
  EXPECT_EQ(Shown(),
            (std::vector<Entry>{{"beep", 0, ""},
                                {"plain", 0,
                                 std::string("เนื่องจากวันที่เริ่มต้นงวดมีการเปลี่ยนแปลง (เช่น มีการปิดบัญชีสิ้นปี) ดังนั้น "
                                             "ท่านจะต้องออกจากการทำงานแล้วเรียกเข้าโปรแกรมใหม่"_cp874)}}));
  EXPECT_EQ(ProgramExitCode(), 1);
  EXPECT_EQ(Company("PRINFO.DAT"), closedYear);
  EXPECT_EQ(Size("PRDEPT.DAT"), 0u);
}

// Holds a file the way another program does: open, shared with no one.
File HoldExclusively(const std::filesystem::path& path) {
  File file;
  EXPECT_EQ(file.Open(path.string(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING), 0u);
  return file;
}

TEST_F(PayrollFiles, ASettingsFileThatCannotBeReadIsNeverOverwrittenAndEndsTheStart) {
  struct Case {
    const char* file;
    bool held;   // else a folder stands where the file should be
    const char* firstBox;
  };
  const Case cases[] = {{"PRINFO.DAT", true, "255: I/O error 255"},
                        {"PRDEPT.DAT", true, "255: I/O error 255"},
                        {"PRACCNO.DAT", true, "255: I/O error 255"},
                        {"PRDEPT.DAT", false, "5: File access denied"}};
  for (const Case& c : cases) {
    std::filesystem::remove_all(company_);
    std::filesystem::create_directory(company_);
    WriteBytes(company_ / "PRINFO.DAT", Bytes(921, '\1'));
    File holder;
    if (c.held) {
      if (!std::filesystem::exists(company_ / c.file)) WriteBytes(company_ / c.file, "held bytes");
      holder = HoldExclusively(company_ / c.file);
    } else {
      std::filesystem::create_directory(company_ / c.file);
    }
    const Bytes before = c.held ? Company(c.file) : "";
    ui_.transcript.clear();
    ResetProgramEnd();
    EXPECT_FALSE(StartPayrollCompany(company_.string())) << c.file;
    holder.Close();
    EXPECT_EQ(Shown(), (std::vector<Entry>{{"message", MessageKindError, c.firstBox},
                                           {"message", MessageKindError,
                                            std::string("ไม่สามารถเปิดแฟ้มข้อมูล "_cp874) + c.file +
                                                std::string(" ได้."_cp874)}}))
        << c.file;
    EXPECT_EQ(ProgramExitCode(), 1) << c.file;
    if (c.held) {
      EXPECT_EQ(Company(c.file), before) << c.file;
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(company_ / c.file));
    }
    EXPECT_FALSE(std::filesystem::exists(company_ / "PRFILE01.DAT")) << c.file;
  }
}

// The company dialog remembers only a folder the start can open: one holding PRINFO.DAT, named
// with or without its trailing separator, the file in any case as DOS folders hold it.
TEST_F(PayrollFiles, AFolderHoldsPayrollFilesWhenItHasPrinfoDat) {
  const struct {
    const char* file;   // made in the company folder ("" none)
    const char* suffix;
    bool holds;
  } cases[] = {{"", "", false}, {"PRINFO.DAT", "", true}, {"PRINFO.DAT", "/", true},
               {"prinfo.dat", "", true}, {"PRDEPT.DAT", "", false}};
  for (const auto& c : cases) {
    std::filesystem::remove_all(company_);
    std::filesystem::create_directory(company_);
    if (*c.file != 0) WriteBytes(company_ / c.file, "");
    EXPECT_EQ(HoldsPayrollFiles(company_.string() + c.suffix), c.holds) << c.file << c.suffix;
  }
  EXPECT_FALSE(HoldsPayrollFiles((company_ / "missing").string()));
}

TEST_F(PayrollFiles, StartEndsAtOnceWithExitCodeOneWhenItCannotGoOn) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::vector<const char*> absent;   // files start-up must not create
    bool settingsWritten = false;      // the tax record was added before the failure
  };
  const Case cases[] = {
      {"no PRINFO.DAT", [] {}, {"PRINFO.DAT", "PRDEPT.DAT", "PRACCNO.DAT"}},
      {"the engine does not start",
       [this] {
         NewCompany();
         IsamInit(0, 10);
       },
       {"PRDEPT.DAT", "PRACCNO.DAT"}},
      {"PRFILE01 cannot be opened",
       [this] {
         NewCompany();
         std::filesystem::create_directory(company_ / "PRFILE01.DAT");
       },
       {"PRFILE03.DAT", "PRFILE02.DAT"}},
      {"the saved copy is refused",
       [this] {
         NewCompany();
         WriteBytes(company_ / "PRFILE01.SAV", "saved");
         WriteBytes(company_ / "PRFILE01.DAT", "current");
         WriteBytes(company_ / "PRFILE01.IX~", "index copy");
       },
       {"PRFILE01.IX", "PRFILE03.DAT"}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(company_);
    std::filesystem::create_directory(company_);
    c.prepare();
    ResetProgramEnd();
    ui_.transcript.clear();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(StartPayrollCompany(company_.string())) << c.what;
    testing::internal::GetCapturedStdout();
    IsamExit();
    EXPECT_EQ(ProgramExitCode(), 1) << c.what;
    EXPECT_FALSE(Shown().empty()) << c.what;
    if (c.what == std::string("no PRINFO.DAT")) {
      // The second line names the folder looked in and the missing file, and what sets it up.
      const RecordingUserInterface::Entry box{
          "message", MessageKindError,
          std::string("ไม่พบแฟ้มข้อมูลของโปรแกรมเงินเดือนและค่าแรง"_cp874) + "\n" + std::string("ไดเร็คทอรี่ "_cp874) +
              Utf8ToCp874(company_.string()) + std::string(" ไม่มีแฟ้ม PRINFO.DAT: ต้องตั้งกิจการนี้ด้วยโปรแกรมเงินเดือนและค่าแรงก่อน"_cp874)};
      EXPECT_EQ(Shown(), std::vector<RecordingUserInterface::Entry>{box});
      EXPECT_FALSE(HoldsPayrollFiles(company_.string()));
    }
    for (const char* file : c.absent) EXPECT_FALSE(std::filesystem::exists(company_ / file)) << c.what << ": " << file;
    EXPECT_FALSE(LedgerOpen) << c.what;
    if (std::filesystem::exists(company_ / "PRINFO.DAT") && !c.settingsWritten) {
      EXPECT_EQ(Size("PRINFO.DAT"), 0u) << c.what;
    }
  }
  // The last case: the refused copies stay as they were.
  EXPECT_EQ(Company("PRFILE01.DAT"), "current");
  EXPECT_EQ(Company("PRFILE01.SAV"), "saved");
  // One question, then the warning that the company stays closed: the index copy is not asked about
  // after No.
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[0].call, "restore");
  EXPECT_EQ(Shown()[1].call + std::to_string(Shown()[1].kind), "message" + std::to_string(MessageKindWarning));
}

TEST_F(PayrollFiles, ASearchThatFailsForAnotherReasonThanNotFoundAddsNothingAndKeepsTheTaxValues) {
  Bytes settings(921, '\0');
  for (size_t at : {762, 910}) settings[at] = 1;
  PutFloat(settings, 776, "1234.5");
  PutFloat(settings, 911, "99999");
  WriteBytes(company_ / "PRINFO.DAT", settings);
  ChildProcess holder([&](Channel& channel) { return HoldFileBlockLock(channel, (company_ / "PRFILE03").string()); });
  bool locked = false;
  ui_.onProgress = [&](const std::string& text) {
    if (locked || text.find("PRFILE02") == std::string::npos) return;
    locked = true;
    holder.Send(kGo);   // PRFILE03 is open: the other station takes its lock before the search
    const DWORD answer = holder.Receive();
    ASSERT_EQ(answer, kLocked) << "the other station failed with " << answer;
  };
  EXPECT_FALSE(StartPayrollCompany(company_.string()));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].call, "question");
  EXPECT_EQ(ProgramExitCode(), 1);
  const Bytes after = Company("PRINFO.DAT");
  EXPECT_EQ(FloatAt(after, 776), FloatAt(settings, 776));
  EXPECT_EQ(FloatAt(after, 911), FloatAt(settings, 911));
  EXPECT_EQ(Size("PRFILE03.DAT"), 705u) << "no record added";
  holder.Send(kRelease);
  EXPECT_EQ(holder.Wait(), 0);
}

TEST_F(PayrollFiles, TheLedgerLinkOpensOnlyWhenAllThreeFilesAreThere) {
  const std::filesystem::path ledger = driveC_ / "QZACC32" / "DATAFILE";
  for (const bool withPck : {false, true}) {
    std::filesystem::remove_all(driveC_ / "QZACC32");
    MakeLedger(ledger, withPck);
    NewCompany();
    ASSERT_TRUE(StartPayrollCompany(company_.string()));
    EXPECT_EQ(LedgerOpen, withPck);
    EXPECT_TRUE(Shown().empty());
    ClosePayrollCompany();
    EXPECT_FALSE(LedgerOpen);
  }
}

// The company's own copies only: a copy beside the ledger file is the ledger program's to recover
// (the ledger table below).
TEST_F(PayrollFiles, SavedCopiesChosenAtStartReplaceTheFilesByteForByte) {
  NewCompany();
  ASSERT_TRUE(Run());
  // Copies as a repair leaves them: PRFILE01 as it is now.
  std::filesystem::copy_file(company_ / "PRFILE01.DAT", company_ / "PRFILE01.SAV");
  std::filesystem::copy_file(company_ / "PRFILE01.IX", company_ / "PRFILE01.IX~");
  const Bytes saved[] = {Company("PRFILE01.DAT"), Company("PRFILE01.IX")};
  // The current files are damaged.
  WriteBytes(company_ / "PRFILE01.DAT", saved[0] + Bytes(2567, 'x'));
  WriteBytes(company_ / "PRFILE01.IX", "broken");
  ui_.answers = {true};
  ui_.transcript.clear();
  ASSERT_TRUE(StartPayrollCompany(company_.string()));
  ClosePayrollCompany();
  ASSERT_EQ(saved[1].size(), 9392u) << "slot 0 of the five keys";
  // The data copy is asked about with the index copy, which Yes puts in place with it.
  EXPECT_EQ(Shown(), (std::vector<Entry>{{"restore", 0, "PRFILE01.SAV, PRFILE01.IX~|2,567 byte(s), 9,392 byte(s)|"
                                                        "5,134 byte(s), 6 byte(s)"}}));
  EXPECT_EQ(Company("PRFILE01.DAT"), saved[0]);
  EXPECT_EQ(Company("PRFILE01.IX"), saved[1]);
  for (const char* copy : {"PRFILE01.SAV", "PRFILE01.IX~"}) EXPECT_FALSE(std::filesystem::exists(company_ / copy));
}

// Every entry of a folder: a regular file's bytes, else what stands there (a link's text).
std::map<std::string, std::string> FolderImage(const std::filesystem::path& folder) {
  std::map<std::string, std::string> image;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::filesystem::file_status status = entry.symlink_status();
    std::string& what = image[entry.path().filename().string()];
    if (std::filesystem::is_symlink(status)) what = "link to " + std::filesystem::read_symlink(entry.path()).string();
    else if (std::filesystem::is_regular_file(status)) what = "file " + ReadRawFile(entry.path().string());
    else if (std::filesystem::is_fifo(status)) what = "FIFO";
    else what = "other";
  }
  return image;
}

// A folder received from elsewhere with a link in a file's place (to a file outside it: another
// company's, or any file at all), a FIFO, or a record file that is also another folder's (a second
// name of one file, as `cp -al` makes): the start names it in a box and ends before anything is
// read or written; the company's files and the file outside are byte for byte as they were.
TEST_F(PayrollFiles, ALinkASecondNameOrASpecialFileInTheCompanyFolderIsRefusedBeforeAnythingIsWritten) {
  enum Kind { Link, Fifo, HardLink };
  const struct {
    const char* file;   // as it stands in the folder
    Kind kind;
  } cases[] = {{"PRFILE01.DIA", Link}, {"PRFILE01.DAT", Link}, {"PRFILE01.IX", Link},  {"PRFILE01.DIA", Fifo},
               {"PRFILE01.DAT", Fifo}, {"PRFILE01.IX", Fifo},  {"PRINFO.DAT", Link},   {"PRDEPT.DAT", Fifo},
               {"PRACCNO.DAT", Link},  {"prfile02.dat", Link}, {"PRFILE03.SAV", Link}, {"PRFILE03.JNL", Fifo},
               {"QZACC.INI", Link},    {"PRFILE01.DAT", HardLink}};
  const std::filesystem::path outside = root_ / "outside";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.kind == Link ? " link" : c.kind == Fifo ? " FIFO" : " hard link"));
    std::filesystem::remove_all(company_);
    std::filesystem::remove_all(outside);
    std::filesystem::create_directory(company_);
    std::filesystem::create_directory(outside);
    ResetProgramEnd();
    NewCompany();
    ASSERT_TRUE(Run());
    if (std::string(c.file) == "prfile02.dat") std::filesystem::rename(company_ / "PRFILE02.DAT", company_ / c.file);
    const std::filesystem::path own = company_ / c.file;
    WriteBytes(outside / c.file, std::filesystem::exists(own) ? Company(c.file) : Bytes("another file"));
    std::filesystem::remove(own);
    if (c.kind == Link) {
      ASSERT_EQ(symlink((outside / c.file).c_str(), own.c_str()), 0);
    } else if (c.kind == Fifo) {
      ASSERT_EQ(mkfifo(own.c_str(), 0600), 0);
    } else {
      ASSERT_EQ(link((outside / c.file).c_str(), own.c_str()), 0);
    }
    const auto companyBefore = FolderImage(company_), outsideBefore = FolderImage(outside);
    ui_.transcript.clear();
    EXPECT_FALSE(StartPayrollCompany(company_.string()));
    EXPECT_EQ(ProgramExitCode(), 1);
    ASSERT_EQ(Shown().size(), 1u);
    const Entry box = Shown()[0];
    EXPECT_EQ(box.call + std::to_string(box.kind), "message" + std::to_string(MessageKindError));
    const std::string named = c.kind == Link ? "(symbolic link) " + std::string("ที่ชี้ไปยัง "_cp874) + (outside / c.file).string()
                              : c.kind == Fifo ? std::string("ท่อข้อมูล (FIFO)"_cp874)
                                               : std::string("(hard link: แฟ้มนี้มี 2 ชื่อ)"_cp874);
    for (const std::string& part : {std::string(c.file) + std::string(" ในโฟลเดอร์ของบริษัทเป็น"_cp874), named})
      EXPECT_NE(box.text.find(part), std::string::npos) << part << "\n" << box.text;
    EXPECT_EQ(FolderImage(company_), companyBefore);
    EXPECT_EQ(FolderImage(outside), outsideBefore);
    EXPECT_FALSE(LedgerOpen);
  }
}

// The ledger folder PRINFO.DAT names lies outside the company and belongs to the ledger program:
// GLFILE01 is taken as it is or the link stays off, with no message, and the company opens either
// way; nothing is created or changed there, whatever the ledger's state.
TEST_F(PayrollFiles, TheLedgerLinkTakesGLFILE01AsItIsOrStaysOffTouchingNothingThere) {
  const std::filesystem::path office = root_ / "other_office", ledger = office / "GL", third = root_ / "third";
  const struct {
    const char* what;
    std::function<void()> prepare;   // after a sound ledger was made
    bool linked;
  } cases[] = {
      {"a sound ledger", [] {}, true},
      {"no station file there yet", [&] { std::filesystem::remove(ledger / "GLFILE01.DIA"); }, false},
      // One byte, no journal in it: a reader reads on (it cannot rebuild the area, and needs none).
      {"a station file of one byte", [&] { WriteBytes(ledger / "GLFILE01.DIA", Bytes(1, '\0')); }, true},
      {"a station file holding a journal",
       [&] { WriteBytes(ledger / "GLFILE01.DIA", Bytes("\0\xe8\x03", 3) + Bytes(34, '\0')); }, false},
      {"a ledger that needs a mend (a change cut short)",
       [&] { PokeByte((ledger / "GLFILE01.DAT").string(), 20, 1); }, false},
      {"a ledger without its index", [&] { std::filesystem::remove(ledger / "GLFILE01.IX"); }, false},
      {"a saved copy beside it",
       [&] { std::filesystem::copy_file(ledger / "GLFILE01.DAT", ledger / "GLFILE01.SAV"); }, false},
      {"another record length",
       [&] {
         std::filesystem::remove_all(ledger);
         MakeLedger(ledger, true, 1000);
       },
       false},
      {"its data file a link to a sound ledger elsewhere",
       [&] {
         MakeLedger(third, true);
         std::filesystem::remove(ledger / "GLFILE01.DAT");
         std::filesystem::create_symlink(third / "GLFILE01.DAT", ledger / "GLFILE01.DAT");
       },
       false},
      {"its station file a FIFO",
       [&] {
         std::filesystem::remove(ledger / "GLFILE01.DIA");
         ASSERT_EQ(mkfifo((ledger / "GLFILE01.DIA").c_str(), 0600), 0);
       },
       false},
      {"GLINFO.DAT a FIFO",
       [&] {
         std::filesystem::remove(ledger / "GLINFO.DAT");
         ASSERT_EQ(mkfifo((ledger / "GLINFO.DAT").c_str(), 0600), 0);
       },
       false},
  };
  SetDriveMapping('G', office.string());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& folder : {company_, office, third}) std::filesystem::remove_all(folder);
    std::filesystem::create_directory(company_);
    Bytes settings(921, '\0');
    for (size_t at : {762, 910}) settings[at] = 1;
    PutText(settings, 327, "G:\\GL");
    WriteBytes(company_ / "PRINFO.DAT", settings);
    MakeLedger(ledger, true);
    c.prepare();
    const auto before = FolderImage(ledger);
    const auto thirdBefore = std::filesystem::exists(third) ? FolderImage(third) : decltype(before){};
    ResetProgramEnd();
    ui_.transcript.clear();
    ASSERT_TRUE(StartPayrollCompany(company_.string()));
    EXPECT_EQ(LedgerOpen, c.linked);
    EXPECT_EQ(FolderImage(ledger), before) << "while the link is open";
    ClosePayrollCompany();
    EXPECT_TRUE(Shown().empty()) << Shown()[0].text;
    EXPECT_EQ(ProgramExitCode(), 0);
    EXPECT_EQ(FolderImage(ledger), before);
    if (std::filesystem::exists(third)) {
      EXPECT_EQ(FolderImage(third), thirdBefore);
    }
    EXPECT_TRUE(std::filesystem::exists(company_ / "PRFILE01.DAT")) << "the company opened";
  }
}

// A settings file that holds bytes after its last whole record (a copy cut short) is told in a box
// naming it, its size and its record size; the run goes on (with the whole records, or the new-file
// values) and never writes over it, at start or at close.
TEST_F(PayrollFiles, ASettingsFileCutShortIsToldAndKeptByteForByte) {
  const struct {
    const char* file;
    size_t size;
    const char* sizes;   // as the box gives them
  } cases[] = {{"PRINFO.DAT", 920, "920 byte(s)"},  {"PRINFO.DAT", 1, "1 byte(s)"},
               {"PRINFO.DAT", 922, "922 byte(s)"},  {"PRDEPT.DAT", 100, "100 byte(s)"},
               {"PRACCNO.DAT", 3 * 87 + 5, "266 byte(s)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.size));
    std::filesystem::remove_all(company_);
    std::filesystem::create_directory(company_);
    Bytes cut(c.size, '\0');
    for (size_t i = 0; i < c.size; ++i) cut[i] = static_cast<char>('A' + i % 23);
    NewCompany();
    WriteBytes(company_ / c.file, cut);
    ResetProgramEnd();
    ui_.transcript.clear();
    ASSERT_TRUE(StartPayrollCompany(company_.string()));
    ClosePayrollCompany();
    EXPECT_EQ(ProgramExitCode(), 0);
    EXPECT_EQ(Company(c.file), cut);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].call + std::to_string(Shown()[0].kind), "message" + std::to_string(MessageKindWarning));
    const std::string text = Shown()[0].text;
    const std::string record = std::string(c.file) == "PRINFO.DAT" ? "921" : std::string(c.file) == "PRDEPT.DAT" ? "59" : "87";
    for (const std::string& part : {std::string("แฟ้ม "_cp874) + c.file, std::string(c.sizes),
                                    std::string("รายการละ "_cp874) + record + " byte(s)",
                                    std::string("จะไม่บันทึกทับแฟ้มนี้"_cp874)})
      EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

// The keys of an employee record as the tool builds them, for the check.
IsamKeyDeriver EmployeeKeys() {
  return [](const Byte* record) {
    std::vector<std::string> keys;
    for (SmallInt k = 1; k <= 5; ++k) keys.push_back(BuildEmployeeKey(record, k));
    return std::optional<std::vector<std::string>>(std::move(keys));
  };
}

// PRFILE01 after an import a kill cut short: 30 employees added whole, 10 more records written whose
// keys never reached the index, OpenFlag 1 (the next open refuses it with 10010).
void LeaveAnImportCutShort(const std::filesystem::path& company) {
  IsamInit(0, 64);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, (company / "PRFILE01").string(), false, false, false, false);
  ASSERT_NE(fb, nullptr);
  for (int i = 1; i <= 40; ++i) {
    EmployeeRecord record{};
    SetFieldText(record.data(), employee_record::EmployeeCode.offset, employee_record::EmployeeCode.width,
                 "E" + std::to_string(1000 + i));
    Integer ref = 0;
    IsamAddRecord(fb, ref, record.data());
    for (SmallInt k = 1; k <= 5 && i <= 30; ++k) IsamInsertKey(fb, k, ref, BuildEmployeeKey(record.data(), k));
  }
  IsamCloseFileBlock(fb);
  IsamExit();
  Bytes dat = ReadRawFile((company / "PRFILE01.DAT").string());
  dat[20] = 1;
  WriteRawFile((company / "PRFILE01.DAT").string(), dat);
}

// PRFILE01 of 40 employees with a stale entry in each of keys 2 to 5, as a deletion that removed
// key 1's entry alone and freed the record leaves it once an import reuses the record: employee 3
// deleted so, employee E2000 added in its record.  The file opens without a complaint of its own.
void LeaveAStaleEntry(const std::filesystem::path& company) {
  IsamInit(0, 64);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, (company / "PRFILE01").string(), false, false, false, false);
  ASSERT_NE(fb, nullptr);
  const auto add = [fb](int n) {
    EmployeeRecord record{};
    const std::string code = "E" + std::to_string(n);
    for (const employee_record::TextField field : {employee_record::EmployeeCode, employee_record::ThaiName,
                                                   employee_record::Col17Text, employee_record::Col18Text})
      SetFieldText(record.data(), field.offset, field.width, code);
    Integer ref = 0;
    IsamAddRecord(fb, ref, record.data());
    for (SmallInt k = 1; k <= 5; ++k) IsamInsertKey(fb, k, ref, BuildEmployeeKey(record.data(), k));
  };
  for (int i = 1; i <= 40; ++i) add(1000 + i);
  IsamRemoveKey(fb, 1, 3, "E1003");
  IsamFreeRecord(fb, 3);
  add(2000);
  ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
  IsamCloseFileBlock(fb);
  IsamExit();
}

// Whichever mend the user follows, to the letter, ends with every employee listed under every key,
// by the texts the tool builds from the record: Yes at the start; or No, whose box names Yes at the
// next start first and then isam reindex, and that command, or isam repair, which read the
// employees' keys with the tool's own key builders: the next start then asks nothing.  Over an
// import cut short (the index lacks employees; isam's reindex used to take the keys from the old
// index and leave the file refused for the tool's) and over a stale entry naming an employee in
// use, which the start now finds and offers the mend for (it opened the company with no box, and
// isam's reindex listed the employee by no key).
TEST_F(PayrollFiles, AnEmployeeFileWhoseIndexLacksEntriesEndsWithEveryEmployeeListedWhicheverMend) {
  const struct {
    const char* what;
    void (*leave)(const std::filesystem::path&);
    const char* keyTable;  // in the command the box after No names
    const char* detail;    // the line after it: what the open met
  } damages[] = {{"an import cut short", LeaveAnImportCutShort, "", ""},
                 {"a stale entry naming an employee in use", LeaveAStaleEntry, " 9:0 11:0 26:1 40:1 20:1",
                  "\nkey 2: 41 entries for the 40 records in use"}};
  for (const auto& damage : damages) {
    const std::string yesFirst = std::string(
                                     "ไม่สามารถเปิดแฟ้มข้อมูล PRFILE01 ได้.\nแก้ไขได้โดยตอบ Yes เมื่อเปิดโปรแกรมครั้งต่อไป"
                                     " (โปรแกรมจะสร้างดัชนีใหม่จากข้อมูลของทุกรายการ) หรือด้วยคำสั่ง isam reindex"
                                     " PRFILE01"_cp874) +
                                 damage.keyTable + std::string(" ในโฟลเดอร์ของบริษัท"_cp874) + damage.detail;
    for (const char* command : {"", "reindex", "repair"}) {
      SCOPED_TRACE(std::string(damage.what) + ", " + (*command ? command : "Yes at once"));
      std::filesystem::remove_all(company_);
      std::filesystem::create_directory(company_);
      NewCompany();
      ASSERT_TRUE(Run());
      ASSERT_NO_FATAL_FAILURE(damage.leave(company_));
      ResetProgramEnd();
      ui_.transcript.clear();
      if (*command) {
        ui_.answers = {false};
        testing::internal::CaptureStdout();
        EXPECT_FALSE(StartPayrollCompany(company_.string()));
        testing::internal::GetCapturedStdout();
        IsamExit();
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(Shown().back().text, yesFirst);
        const std::string file = (company_ / "PRFILE01").string();
        const CommandRun run = RunCommand(std::string(ISAM_TOOL) + " " + command + " '" + file + "' 2>&1");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(": 40 records in use, 0 free; keys from the records"), std::string::npos)
            << run.output;
        ResetProgramEnd();
        ui_.transcript.clear();
        ASSERT_TRUE(Run());
        EXPECT_TRUE(Shown().empty()) << Shown().front().text;
      } else {
        ui_.answers = {true};
        ASSERT_TRUE(Run());
        ASSERT_EQ(Shown().size(), 2u);
        EXPECT_EQ(Shown()[0].call, "question");
        EXPECT_NE(Shown()[1].text.find(std::string("ครบ 40 รายการ"_cp874)), std::string::npos) << Shown()[1].text;
      }
      const IsamCheckReport check = IsamCheckFile((company_ / "PRFILE01").string(), EmployeeKeys());
      EXPECT_TRUE(check.Ok()) << check.problems.front();
      EXPECT_TRUE(check.recordsRead);
    }
  }
}

// An employee file whose index file is gone: isam check names the tool's reindex first, and Yes at
// the start rebuilds the index under the tool's own key table.
TEST_F(PayrollFiles, AnEmployeeFileWithoutItsIndexIsMendedByTheToolsReindex) {
  NewCompany();
  ASSERT_TRUE(Run());
  std::filesystem::remove(company_ / "PRFILE01.IX");
  const CommandRun check = RunCommand(std::string(ISAM_TOOL) + " check '" + (company_ / "PRFILE01").string() + "' 2>&1");
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.output.find(".IX is missing (answer Yes at the payroll tool's next start"), std::string::npos)
      << check.output;
  ResetProgramEnd();
  ui_.transcript.clear();
  ui_.answers = {true};
  ASSERT_TRUE(Run());
  ASSERT_FALSE(Shown().empty());
  EXPECT_NE(Shown()[0].text.find(std::string("ดัชนีของแฟ้มข้อมูล PRFILE01 หายไปหรือเสียหาย"_cp874)), std::string::npos)
      << Shown()[0].text;
  const IsamCheckReport after = IsamCheckFile((company_ / "PRFILE01").string(), EmployeeKeys());
  EXPECT_TRUE(after.Ok()) << after.problems.front();
}

TEST_F(PayrollFiles, TitleCodesAreReadFromTheProgramFolder) {
  std::string text = CrLfLines({std::string("01  นาย"_cp874), "", "02" + std::string(25, 'n'), "3", "04"});
  for (int i = 0; i < 210; ++i) text += "99 x\r\n";
  WriteBytes(program_ / "TITLE.COD", text);
  ReadTitleCodes();
  ASSERT_EQ(TitleCodes.size(), 200u);
  EXPECT_EQ(TitleCodes[0], (TitleCode{"01", std::string("นาย"_cp874)}));
  EXPECT_EQ(TitleCodes[1], (TitleCode{"02", std::string(20, 'n')}));
  EXPECT_EQ(TitleCodes[2], (TitleCode{"3", ""}));
  EXPECT_EQ(TitleCodes[3], (TitleCode{"04", ""}));
  EXPECT_EQ(TitleCodes[199], (TitleCode{"99", "x"}));
}

}  // namespace
