// The tool end to end as real processes playing scripts headless: an import into a new company
// checked byte for byte against records built here from the employee record's layout, the
// dialog cancelled, the first run without a company list, the import stopped by No to the lock
// question while another station holds the file block, an import error that leaves the window
// open, a quoted field that never closes, SIGTERM while a dialog is up, a file held elsewhere, a
// CR-only file refused, a file too large for the memory, a folder that cannot be entered, a read-only company, a saved copy refused,
// the demonstration company, a headless run loading no display library, and the main window on
// real displays.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <span>

#include "platform/classes/streams/file_stream.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "app/import/import_texts.h"
#include "tests/app/tool_process.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/os/twm_window_manager.h"
#include "tests/support/os/xvfb_server.h"
#include "tests/support/suite/lock_holding_station.h"
#include "tests/support/ui/x_display_test.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRecordSize = 2567;
// The completion box as the transcript writes it (its line breaks as "\n"): the rows added,
// then, under a warning that first says how many rows were not imported, the lines naming the
// rows left out (after the lines of advice they share, which name no row), and those naming the
// texts cut to their fields (UTF-8).
std::string Completed(int added, const std::vector<std::string>& named = {}, const std::vector<std::string>& cut = {}) {
  const auto rows = std::to_string(
      std::count_if(named.begin(), named.end(), [](const std::string& line) { return line.starts_with("แถวที่ "); }));
  std::string text = named.empty() && cut.empty() ? "BOX Information|การทำงานเสร็จเรียบร้อยแล้ว"
                     : named.empty() ? "BOX Warning|นำเข้าครบทุกแถว แต่ตัดข้อความ " + std::to_string(cut.size()) +
                                           " ช่องที่ยาวเกินช่องของแฟ้มพนักงาน"
                                     : "BOX Warning|ไม่ได้นำเข้า " + rows + " แถวของแฟ้ม";
  text += "\\nเพิ่มพนักงานใหม่ " + std::to_string(added) + " คน";
  if (!named.empty()) text += "\\nไม่ได้นำเข้า " + rows + " แถวต่อไปนี้:";
  for (const std::string& line : named) text += "\\n" + line;
  if (!cut.empty()) text += "\\nตัดข้อความให้พอดีช่องของแฟ้มพนักงาน " + std::to_string(cut.size()) + " ช่องต่อไปนี้:";
  for (const std::string& line : cut) text += "\\n" + line;
  return text + "|OK";
}

std::string Thai(const char8_t* utf8) {
  return Utf8ToCp874(std::string(reinterpret_cast<const char*>(utf8)));
}

// A row of 26 cells, the given columns set.
using Cells = std::map<int, std::string>;

std::string CsvLine(const Cells& cells, int columns = 26) {
  std::string line;
  for (int col = 0; col < columns; ++col) {
    if (col != 0) line += ',';
    const auto it = cells.find(col);
    if (it == cells.end()) continue;
    line += it->second.find(',') == std::string::npos ? it->second : "\"" + it->second + "\"";
  }
  return line + "\r\n";
}

// The titles the check looks for in columns 0, 5 and 8, and a title in every other column (a line's
// empty last field is no column).
Cells Header() {
  Cells titles{{0, Thai(u8"รหัสพนักงาน")}, {5, Thai(u8"ชื่อภาษาอังกฤษ")}, {8, Thai(u8"ตำแหน่ง")}};
  for (int col = 0; col < 26; ++col) titles.emplace(col, "c" + std::to_string(col));
  return titles;
}

// The titles and the rows; a row with a code and no name (c1, c5) gets the English name "n", as
// the import leaves a row without a name out.
std::string ImportFile(const std::vector<Cells>& rows) {
  std::string text = CsvLine(Header());
  for (Cells row : rows) {
    if (!row[0].empty() && !row.contains(1) && !row.contains(5)) row[5] = "n";
    text += CsvLine(row);
  }
  return text;
}

// The employee record as the layout places its fields: texts are a length byte and the text,
// numbers 80-bit extended floats, everything else zero.
class ExpectedRecord {
 public:
  ExpectedRecord() { bytes_.fill(0); }
  ExpectedRecord& Text(std::size_t offset, const std::string& text) {
    bytes_[offset] = Byte(text.size());
    std::memcpy(&bytes_[offset + 1], text.data(), text.size());
    return *this;
  }
  ExpectedRecord& Value(std::size_t offset, Byte value) {
    bytes_[offset] = value;
    return *this;
  }
  // The x87 extended form of a double: the same sign, the exponent rebiased from 1023 to 16383,
  // the mantissa with its integer bit made explicit.
  ExpectedRecord& Amount(std::size_t offset, double value) {
    if (value == 0) return *this;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t mantissa = (std::uint64_t(1) << 63) | ((bits & ((std::uint64_t(1) << 52) - 1)) << 11);
    const unsigned exponent = unsigned((bits >> 52) & 0x7FF) - 1023 + 16383 + ((bits >> 63) << 15);
    std::memcpy(&bytes_[offset], &mantissa, 8);
    bytes_[offset + 8] = Byte(exponent & 0xFF);
    bytes_[offset + 9] = Byte(exponent >> 8);
    return *this;
  }
  std::string Bytes() const { return std::string(reinterpret_cast<const char*>(bytes_.data()), bytes_.size()); }

 private:
  using Byte = unsigned char;
  std::array<Byte, kRecordSize> bytes_;
};

// Today in the payroll's storage form "yymmdd", Buddhist era.
std::string TodayPacked() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%02d%02d%02d", (local.tm_year + 1900 + 543) % 100, local.tm_mon + 1, local.tm_mday);
  return text;
}

class ToolRun : public ::testing::Test {
 protected:
  ToolRun() { fs::create_directories(program_); }

  // A company folder with an empty PRINFO.DAT (a new company).
  std::string NewCompany(const std::string& name) {
    const std::string folder = tmp_ / name;
    fs::create_directories(folder);
    WriteRawFile(folder + "/PRINFO.DAT", "");
    return folder;
  }
  void WriteCompanyList(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    WriteRawFile(program_ + "/USERDRV.INI", text);
  }
  std::string Bytes(const std::string& path) const { return ReadRawFile(path); }
  // Root enters and writes everything: then the tool must run as user 65534, who needs the test's
  // folders (made where every user reaches them) and company list and settings open to it, as a
  // user's own settings are.  The user to run the tool as (-1: this one).
  int UserWithoutPrivileges() {
    if (geteuid() != 0) return -1;
    for (const std::string& folder : {tmp_.Path(), program_}) chmod(folder.c_str(), 0777);
    for (const char* sub : {"/config", "/config/Quendry", "/tmp"}) {
      fs::create_directories(program_ + sub);
      chmod((program_ + sub).c_str(), 0777);
    }
    for (const char* file : {"/USERDRV.INI", "/config/Quendry/QZACC.CFG"}) chmod((program_ + file).c_str(), 0666);
    return 65534;
  }

  // Another station takes Company's PRFILE01 file block once the tool's script has made "opened"
  // in the program folder (the company open, its files made), and tells the script with "locked";
  // nullptr, the failure said, when it cannot.
  std::unique_ptr<ChildProcess> HoldEmployeesWhenOpened(const ToolProcess& Tool, const std::string& Company) {
    if (!Tool.AwaitFile(program_ + "/opened")) {
      ADD_FAILURE() << "the company never opened: " << testing::PrintToString(Tool.Transcript());
      return nullptr;
    }
    auto station = std::make_unique<ChildProcess>(
        [&](Channel& channel) { return HoldFileBlockLock(channel, Company + "/PRFILE01"); });
    station->Send(kGo);
    if (const DWORD answer = station->Receive(); answer != kLocked) {
      ADD_FAILURE() << "the station could not lock: " << answer;
      return nullptr;
    }
    WriteRawFile(program_ + "/locked", "");
    return station;
  }
  // The station lets go and ends.
  static void LetGo(ChildProcess& Station) {
    Station.Send(kRelease);
    EXPECT_EQ(Station.Receive(), kReleased);
    Station.Send(kEnd);
    EXPECT_EQ(Station.Wait(), 0);
  }

  TempFolder tmp_{TempReach::EveryUser};
  const std::string program_ = tmp_ / "program";
};

// A count as the tool writes it, thousands parted by commas.
std::string Counted(int n) {
  std::string text = std::to_string(n);
  for (int at = int(text.size()) - 3; at > 0; at -= 3) text.insert(std::size_t(at), ",");
  return text;
}

// What the tool says on standard error of an import of Rows rows cut short with Added of them on
// file.  Rows are counted as a spreadsheet shows them, the titles row 1: the first row not read is
// the one after the employees on file.
std::string CutShortText(int Rows, int Added) {
  return "payroll-import: โปรแกรมถูกสั่งให้จบก่อนนำเข้าครบ: ยังไม่ได้อ่าน " + Counted(Rows - Added) + " แถว ตั้งแต่แถวที่ " +
         Counted(Added + 2) + "\nเพิ่มพนักงานใหม่ " + Counted(Added) + " คน\n";
}

// Chooses company row ROW, opens FILE with the ellipsis button and imports it.
std::string ImportScript(int row, const std::string& file) {
  return "select Grid1 " + std::to_string(row) + "\nclick Btn_Select\nkey Ctrl+Enter\nfile " + file +
         "\nclick kxButton1\n";
}

TEST_F(ToolRun, AnImportAddsTheNewEmployeesByTheColumnRulesAndEndsWithTheCompletionBox) {
  const std::string first = NewCompany("first"), second = NewCompany("second");
  WriteCompanyList({"First;" + first, "Second;" + second});
  const std::string thaiName = Thai(u8"สมชาย ใจดี");
  WriteRawFile(program_ + "/import.csv",
               ImportFile({
                   {{0, "a001"}, {1, thaiName}, {5, "Somchai"}, {6, "2"}, {7, "0"}, {8, "Manager"}, {9, "251"},
                    {10, "250"}, {11, "252"}, {12, "255"}, {13, "300"}, {14, "252"}, {15, "ID1"}, {16, "BANK1"},
                    {18, "SSO1"}, {19, "01/02/45"}, {20, "15/06/62"}, {21, "15/06/62"}, {23, "y"}, {24, "45000.5"},
                    {25, "-"}},
                   {{0, "B002"}, {7, "61"}, {9, "-1"}, {11, "251"}, {13, "252"}, {19, "01/02/2545"}, {23, "Yes"},
                    {24, "18500"}},
                   {{0, "abcdefghij"}, {7, "7"}, {9, "256"}, {19, "1/2/45"}, {20, "01/01/69"}, {22, "1/6/50"},
                    {23, "N"}, {2, std::string(45, 'x')}},
                   {{0, ""}, {1, "no code"}, {20, "01/01/69"}},
                   {{0, "ABCDEFGHIJK"}, {20, "01/01/69"}},
                   {{0, "b002"}, {1, "B002 once stored"}, {20, "01/01/69"}},
                   {{0, "B002"}, {1, "already on file"}, {20, "01/01/69"}},
                   {{0, "c3"}, {7, "1,2"}, {23, " Y"}, {20, "02/02/60"}, {17, "CARD3"}, {8, std::string(35, 'p')}},
                   {{0, "d4"}, {7, "60"}, {23, "YES"}, {19, "15/03/25"}, {20, "03/03/61"}},
                   {{0, "e5"}, {15, "3101700000005" + std::string(12, '9')}, {20, "01/01/69"}},
               }));
  const std::string before = TodayPacked();
  ToolProcess tool(program_, ImportScript(2, "import.csv") + "answer OK\n");
  ASSERT_EQ(tool.Wait(), 0) << testing::PrintToString(tool.Transcript());
  const std::string after = TodayPacked();
  EXPECT_EQ(tool.Transcript(),
            (std::vector<std::string>{"SHOW Form_OpenCompany|Select Directory", "HIDE Form_OpenCompany",
                                      "SHOW Form1|" + Cp874ToUtf8(second), "SHOW TFileDialogForm|Open",
                                      "HIDE TFileDialogForm", "SHOW Form_Wait|Please Wait...", "HIDE Form_Wait",
                                      Completed(4, {"แถวที่ 4: รหัส \"abcdefghij\" ยาวเกิน 9 ตัวอักษร",
                                                    "แถวที่ 5 ไม่มีรหัสพนักงาน",
                                                    "แถวที่ 6: รหัส \"ABCDEFGHIJK\" ยาวเกิน 9 ตัวอักษร",
                                                    "แถวที่ 7: รหัส B002 ซ้ำกับแถวที่ 3",
                                                    "แถวที่ 8: รหัส B002 ซ้ำกับแถวที่ 3",
                                                    "แถวที่ 11 คอลัมน์ 16: " + Cp874ToUtf8(IdentifierTooLongText(20)) +
                                                        " \"3101700000005999999999999\""},
                                                {"แถวที่ 9 คอลัมน์ 9: ยาวเกิน 30 ตัวอักษรของช่อง จึงเก็บเพียง \"" +
                                                 std::string(30, 'p') + "\" ตัด \"ppppp\" ทิ้ง"}),
                                      "EXIT 0"}));
  // The records in the order of their rows, built from the layout's offsets.
  auto record = [] { return ExpectedRecord(); };
  const std::vector<std::string> expected = {
      record().Text(4, "A001").Text(14, thaiName).Text(2214, "Somchai").Value(337, 2).Text(303, "01")
          .Text(306, "Manager").Value(411, 1).Value(412, 250).Value(434, 3).Value(338, 255).Value(381, 44)
          .Value(382, 0).Text(219, "ID1").Text(240, "BANK1").Text(282, "SSO1").Text(2088, "01/02/2545")
          .Text(390, "620615").Text(383, "620615").Value(433, 1).Amount(423, 45000.5).Bytes(),
      record().Text(4, "B002").Text(2214, "n").Text(303, "01").Value(411, 255).Value(434, 251).Value(381, 0)
          .Value(337, 1).Text(2088, "01/02/2545").Text(390, "TODAY!").Value(433, 1).Amount(423, 18500).Bytes(),
      record().Text(4, "C3").Text(2214, "n").Text(303, "12").Value(337, 1).Text(390, "600202").Text(261, "CARD3")
          .Text(306, std::string(30, 'p')).Value(433, 1).Bytes(),
      record().Text(4, "D4").Text(2214, "n").Text(303, "60").Value(337, 1).Value(433, 1).Text(390, "610303")
          .Text(2088, "15/03/2525").Bytes(),
  };
  const std::string data = Bytes(second + "/PRFILE01.DAT");
  ASSERT_EQ(data.size(), (expected.size() + 1) * kRecordSize) << "the file's header record and four employees";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::string want = expected[i];
    const std::string got = data.substr((i + 1) * kRecordSize, kRecordSize);
    if (const std::size_t today = want.find("TODAY!"); today != std::string::npos) {
      const std::string stored = got.substr(today, 6);
      EXPECT_TRUE(stored == before || stored == after) << stored;
      want.replace(today, 6, stored);
    }
    EXPECT_EQ(got, want) << "employee " << i + 1;
  }
  EXPECT_EQ(std::system((std::string(ISAM_TOOL) + " check '" + second + "/PRFILE01' >/dev/null").c_str()), 0);
  EXPECT_FALSE(fs::exists(first + "/PRFILE01.DAT")) << "the first company is untouched";
}

TEST_F(ToolRun, EscapeInTheCompanyDialogEndsWithoutTheMainWindow) {
  WriteCompanyList({"First;" + NewCompany("first")});
  ToolProcess tool(program_, "key Escape\n");
  EXPECT_EQ(tool.Wait(), 0);
  EXPECT_EQ(tool.Transcript(), (std::vector<std::string>{"SHOW Form_OpenCompany|Select Directory",
                                                         "HIDE Form_OpenCompany", "EXIT 0"}));
}

// The first run: no USERDRV.INI nor USERDRV.DEF.  The edit dialog opens at once for row 1 with the
// program folder's DATAFILE, made when the question naming it is answered; the new folder has no
// PRINFO.DAT, so the start ends with its box, which names the folder and the missing file, and the
// company is not remembered for the next start.
TEST_F(ToolRun, TheFirstRunOpensTheEditDialogAtOnceAndEndsInTheStartsBox) {
  const std::string name = Thai(u8"บริษัท ทดสอบ");
  ToolProcess tool(program_, "type \"" + Cp874ToUtf8(name) +
                                 "\"\nclick kxButton1\nanswer Yes\nclick Btn_Select\nanswer OK\n");
  EXPECT_EQ(tool.Wait(), 1);
  std::vector<std::string> boxes;
  for (const std::string& line : tool.Transcript())
    if (line.rfind("BOX ", 0) == 0) boxes.push_back(line);
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "BOX Confirm|" + Cp874ToUtf8(Thai(u8"ไม่พบไดเร็คทอรี่ที่กำหนด:")) + "\\n" + program_ + "/DATAFILE\\n" +
                           Cp874ToUtf8(Thai(u8"ต้องการสร้างใหม่?")) + "|Yes",
                       "BOX Error|" + Cp874ToUtf8(Thai(u8"ไม่พบแฟ้มข้อมูลของโปรแกรมเงินเดือนและค่าแรง")) + "\\n" +
                           Cp874ToUtf8(Thai(u8"ไดเร็คทอรี่ ")) + program_ + "/DATAFILE" +
                           Cp874ToUtf8(Thai(u8" ไม่มีแฟ้ม PRINFO.DAT: ต้องตั้งกิจการนี้ด้วยโปรแกรมเงินเดือนและค่าแรงก่อน")) + "|OK"}));
  EXPECT_EQ(tool.Transcript().back(), "EXIT 1");
  const std::string folder = Utf8ToCp874(program_) + "/DATAFILE";
  std::string expected = name + ";" + folder + "\r\n";
  for (int i = 1; i < 90; ++i) expected += "\r\n";
  EXPECT_EQ(Bytes(program_ + "/USERDRV.INI"), expected);
  ASSERT_TRUE(fs::is_directory(program_ + "/DATAFILE"));
  EXPECT_TRUE(fs::is_empty(program_ + "/DATAFILE"));
  const std::string cfg = fs::exists(program_ + "/config/Quendry/QZACC.CFG") ? Bytes(program_ + "/config/Quendry/QZACC.CFG") : "";
  EXPECT_EQ(cfg.find(folder), std::string::npos) << cfg;
  EXPECT_EQ(cfg.find(name), std::string::npos) << cfg;
}

// No to the lock question while another station holds PRFILE01's file block: the import stops,
// nothing is added, no completion box, exit 1.
TEST_F(ToolRun, NoToTheLockQuestionStopsTheImportWithoutTheCompletionBox) {
  const std::string company = NewCompany("company");
  WriteCompanyList({"Company;" + company});
  WriteRawFile(program_ + "/import.csv", ImportFile({{{0, "E1"}}, {{0, "E2"}}}));
  ToolProcess tool(program_,
                   "select Grid1 1\nclick Btn_Select\nsignal started\nawait locked\nkey Ctrl+Enter\n"
                   "file import.csv\nclick kxButton1\nanswer No\n",
                   {{"PR_LOCK_RETRY_MS", "200"}});
  ASSERT_TRUE(tool.AwaitFile(program_ + "/started"));
  ChildProcess holder([&](Channel& channel) { return HoldFileBlockLock(channel, company + "/PRFILE01"); });
  holder.Send(kGo);
  ASSERT_EQ(holder.Receive(), kLocked);
  WriteRawFile(program_ + "/locked", "");
  EXPECT_EQ(tool.Wait(), 1);
  holder.Send(kRelease);
  EXPECT_EQ(holder.Receive(), kReleased);
  holder.Send(kEnd);
  EXPECT_EQ(holder.Wait(), 0);
  std::vector<std::string> boxes;
  for (const std::string& line : tool.Transcript())
    if (line.rfind("BOX ", 0) == 0) boxes.push_back(line);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(Cp874ToUtf8(Thai(u8"มีการล็อคข้อมูลซ้อนกัน"))), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[0].substr(boxes[0].size() - 3), "|No");
  EXPECT_EQ(tool.Transcript().back(), "EXIT 1");
  EXPECT_EQ(fs::file_size(company + "/PRFILE01.DAT"), kRecordSize) << "nothing added";
}

// A c24 that is no number in row 2 (row 3 as a spreadsheet counts, the titles row 1): the
// completion box names it after the wait popup has gone, rows 1 and 3 are on file and the window
// closes.
TEST_F(ToolRun, ACellThatIsNoAmountIsNamedInTheCompletionBoxAndTheImportGoesOn) {
  const std::string company = NewCompany("company");
  WriteCompanyList({"Company;" + company});
  WriteRawFile(program_ + "/import.csv", ImportFile({{{0, "E1"}}, {{0, "E2"}, {24, "abc"}}, {{0, "E3"}}}));
  ToolProcess tool(program_, ImportScript(1, "import.csv") + "answer OK\n");
  EXPECT_EQ(tool.Wait(), 0);
  const std::vector<std::string> transcript = tool.Transcript();
  ASSERT_GE(transcript.size(), 4u);
  const std::vector<std::string> tail(transcript.end() - 4, transcript.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"SHOW Form_Wait|Please Wait...", "HIDE Form_Wait",
                                            Completed(2, {"แถวที่ 3 คอลัมน์ 25: ไม่ใช่จำนวนเงิน \"abc\""}),
                                            "EXIT 0"}));
  EXPECT_EQ(fs::file_size(company + "/PRFILE01.DAT"), 3 * kRecordSize) << "rows 1 and 3 added";
}

// A quoted field whose quote opens on line 3 and never closes would swallow every later line: the
// quote is read as itself and its row named, and the rows after it are read as their lines write
// them (the file was refused, nothing imported).  The same field closed on the next line imports
// as before, line break and all, and so does one with a comma on its second line; a ditto mark
// that would join whole rows is read as itself, its rows named.
TEST_F(ToolRun, AQuoteThatNeverClosesIsNamedAndOneThatClosesImports) {
  // A ditto mark's line in c3 of the row (counted from 0), under the advice the rows share (UTF-8).
  const auto dittoLine = [](Integer row) {
    return "แถวที่ " + std::to_string(row + 1) + " คอลัมน์ 4: เป็นเครื่องหมายซ้ำที่แทน \"เหมือนข้างบน\" ซึ่งแฟ้มพนักงานเก็บเป็นข้อความไม่ได้ \"\"\"";
  };
  const std::string employee1 = CsvLine({{0, "E1"}, {5, "n"}}), employee4 = CsvLine({{0, "E4"}, {5, "n"}});
  const struct {
    std::string line3;
    std::string script;
    std::string box;   // the run's last box
    std::size_t records;
  } cases[] = {
      {"E2,\"two\r\nE3,three\r\n", "click kxButton1\nanswer OK\n",
       Completed(2, {Cp874ToUtf8(UnclosedQuoteText(2, 1, 3, "\"two")), Cp874ToUtf8(NarrowRowText(3, 2, 26))}), 3},
      {"E2,\"two\r\nlines\"" + std::string(24, ',') + "\r\nE3,three" + std::string(24, ',') + "\r\n",
       "click kxButton1\nanswer OK\n", Completed(4), 5},
      // An address typed over two lines in one quoted cell, a comma on its second: one cell.
      {"E2,two,\"99/1 Moo 4\r\nBang Phut, Pak Kret\"" + std::string(23, ',') + "\r\nE3,three" + std::string(24, ',') +
           "\r\n",
       "click kxButton1\nanswer OK\n", Completed(4), 5},
      // A lone quote typed as a ditto mark in c3 of two rows: the second closes the first, and E3's
      // cells, a whole row of the file's width, would have joined E2's row (E2 stored with E3's
      // values, E3 gone; later the file was refused).  Each quote is read as itself and both rows
      // are named; the rows around them are added.
      {"E2,two,a,\"" + std::string(22, ',') + "\r\nE3,three,a,\"" + std::string(22, ',') + "\r\n",
       "click kxButton1\nanswer OK\n",
       Completed(2, {"2 แถวมีเครื่องหมายซ้ำแทนข้อความ: เขียนข้อความที่ซ้ำลงในช่องนี้", dittoLine(2), dittoLine(3)}), 3},
  };
  int companies = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line3);
    const std::string company = NewCompany("company" + std::to_string(++companies));
    WriteCompanyList({"Company;" + company});
    WriteRawFile(program_ + "/import.csv", CsvLine(Header()) + employee1 + c.line3 + employee4);
    ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\nkey Ctrl+Enter\nfile import.csv\n" + c.script);
    EXPECT_EQ(tool.Wait(), 0);
    const std::vector<std::string> transcript = tool.Transcript();
    ASSERT_GE(transcript.size(), 2u);
    EXPECT_EQ(transcript[transcript.size() - 2], c.box) << testing::PrintToString(transcript);
    EXPECT_EQ(fs::file_size(company + "/PRFILE01.DAT"), c.records * kRecordSize) << "the header record and employees";
  }
}

// SIGTERM while a dialog is up closes it as its close box does, then the program ends as Exit
// ends it, with exit status 0: in the company dialog before any file is open (also over a
// read-only list that a move changed: the failed save is told on standard error, no box waits),
// in the first run's Edit Company, which the company dialog opens as it shows (the company dialog
// then closes too: it stayed up, the program running on), and over the main window (its
// load-failure box), where the settings files are written back and the record files' open flags
// (byte 20 of each data file's header) are clear.
TEST_F(ToolRun, SigtermWhileADialogIsUpClosesItAndEndsAsExitDoes) {
  const std::string company = NewCompany("company");
  WriteCompanyList({"Company;" + company});
  WriteRawFile(program_ + "/narrow.csv", "a,b\r\n");
  const std::string hold = "signal up\nawait never\n";
  const struct {
    std::string script;
    bool readOnlyList;
    std::string closed;   // the transcript's line before EXIT begins so
    bool mainWindow;
    bool firstRun = false;   // no company list
  } cases[] = {{hold, false, "HIDE Form_OpenCompany", false},
               {"select Grid1 2\nkey F7\n" + hold, true, "HIDE Form_OpenCompany", false},
               {hold, false, "HIDE Form_OpenCompany", false, true},
               {"select Grid1 1\nclick Btn_Select\nkey Ctrl+Enter\nfile narrow.csv\n" + hold, false,
                "BOX Error|Can not load file. แถวหัวตาราง (แถวที่ 1) มีเพียง 2 คอลัมน์: ต้องมีอย่างน้อย 26 คอลัมน์|", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script + (c.firstRun ? " (first run)" : ""));
    fs::remove(program_ + "/up");
    chmod((program_ + "/USERDRV.INI").c_str(), 0644);
    WriteCompanyList({"Company;" + company, "Second;" + company});
    const std::string list = Bytes(program_ + "/USERDRV.INI");
    if (c.firstRun) fs::remove(program_ + "/USERDRV.INI");
    chmod((program_ + "/USERDRV.INI").c_str(), c.readOnlyList ? 0444 : 0644);
    ToolProcess tool(program_, c.script);
    ASSERT_TRUE(tool.AwaitFile(program_ + "/up")) << testing::PrintToString(tool.Transcript());
    tool.Signal(SIGTERM);
    EXPECT_EQ(tool.Wait(), 0);
    const std::vector<std::string> transcript = tool.Transcript();
    ASSERT_GE(transcript.size(), 2u);
    EXPECT_EQ(transcript.back(), "EXIT 0");
    EXPECT_EQ(transcript[transcript.size() - 2].rfind(c.closed, 0), 0u) << testing::PrintToString(transcript);
    EXPECT_EQ(tool.ErrorOutput().find("USERDRV.INI") != std::string::npos, c.readOnlyList) << tool.ErrorOutput();
    if (c.firstRun) {
      EXPECT_EQ(transcript.front(), "SHOW Form_OpenCompany_Edit|Edit Company");
      continue;
    }
    EXPECT_EQ(Bytes(program_ + "/USERDRV.INI"), list) << "as it was";
    if (!c.mainWindow) continue;
    EXPECT_GT(fs::file_size(company + "/PRINFO.DAT"), 0u) << "written back";
    for (const char* file : {"PRFILE01", "PRFILE02", "PRFILE03"}) {
      const std::string header = Bytes(company + "/" + file + ".DAT").substr(0, 21);
      ASSERT_EQ(header.size(), 21u) << file;
      EXPECT_EQ(header[20], '\0') << file;
    }
  }
}

// SIGTERM once the import has added its first rows: the import ends when the row under way is
// done, and the program ends as Exit ends it, but with exit status 1: no box waits, and the text on
// standard error never opens with the completed line: it says the program was asked to end, names
// the first row not read and how many were not, and counts the rows on file.  The settings are
// written back.  (The signal was held until the import had added every row; then, ended early, the
// program said "การทำงานเสร็จเรียบร้อยแล้ว" with exit status 0.)
TEST_F(ToolRun, SigtermDuringTheImportEndsItAfterTheRowUnderWayWithTheCountsOnStandardError) {
  const std::string company = NewCompany("company");
  WriteCompanyList({"Company;" + company});
  constexpr int kRows = 10000;
  std::vector<Cells> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back({{0, "E" + std::to_string(10000 + i)}, {5, "Name"}});
  WriteRawFile(program_ + "/many.csv", ImportFile(rows));
  ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\nkey Ctrl+Enter\nfile many.csv\nsignal loaded\n"
                             "await go\nclick kxButton1\nawait never\n");
  ASSERT_TRUE(tool.AwaitFile(program_ + "/loaded")) << testing::PrintToString(tool.Transcript());
  const std::string employees = company + "/PRFILE01.DAT";
  const auto empty = fs::file_size(employees);
  WriteRawFile(program_ + "/go", "");
  ASSERT_TRUE(tool.AwaitInFolder(company, [&] { return fs::file_size(employees) > empty; }));
  tool.Signal(SIGTERM);
  EXPECT_EQ(tool.Wait(), 1);
  const std::vector<std::string> transcript = tool.Transcript();
  for (const std::string& line : transcript) EXPECT_NE(line.rfind("BOX", 0), 0u) << line;
  EXPECT_EQ(transcript.back(), "EXIT 1");
  const int onFile = int((fs::file_size(employees) - empty) / kRecordSize);
  EXPECT_GT(onFile, 0);
  EXPECT_LT(onFile, kRows) << "the import ended early";
  EXPECT_NE(tool.ErrorOutput().find(CutShortText(kRows, onFile)), std::string::npos) << tool.ErrorOutput();
  EXPECT_EQ(tool.ErrorOutput().find("การทำงานเสร็จเรียบร้อยแล้ว"), std::string::npos) << tool.ErrorOutput();
  EXPECT_EQ(std::system((std::string(ISAM_TOOL) + " check '" + company + "/PRFILE01' >/dev/null").c_str()), 0);
  EXPECT_GT(fs::file_size(company + "/PRINFO.DAT"), 0u) << "written back";
}

// A request to end the program (SIGTERM, SIGINT, SIGHUP) at each phase of an import of 3,000 rows
// typed into the file field.  Where a script step can wait (the lock question, the completion box)
// the test signals once the step has run; where none can (the file read, the rows added), strace
// injects the signal at a read of the import file or a write of PRFILE01.DAT; in the lock retries
// the test signals once the wait popup shows.  Cut short, the import says on standard error what
// it added and from which row it read nothing, and the tool ends with status 1; a request while
// the completion box waits closes it, status 0; a request while a chosen file is read, before
// Import, ends the tool as Exit does.  The settings are written back and PRFILE01 checks sound in
// every case.  (A request while the typed file was read ended with status 0 and nothing said, the
// main window closed under the import; one in the lock retries waited out the retry time.)  The
// window manager's close at each phase: import_end_request_test.cpp and the display test below.
TEST_F(ToolRun, AnEndRequestAtEachPhaseOfTheImportIsToldAsItEndedIt) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is missing (scripts/install-deps.sh)";
  const std::string company = NewCompany("company");
  constexpr int kRows = 3000;
  std::vector<Cells> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back({{0, "E" + std::to_string(10000 + i)}, {5, "Name"}});
  const std::string file = program_ + "/import.csv", employees = company + "/PRFILE01.DAT";
  WriteRawFile(file, ImportFile(rows));
  // strace sends Signal at the When-th call of Call on Path; the sanitizer's leak check cannot run
  // under it.
  const auto inject = [&](const std::string& Path, const std::string& Call, const char* Signal, int When) {
    return std::vector<std::string>{"strace", "-f", "-qq", "-o", program_ + "/strace.log", "-P", Path,
                                    "-e", "trace=" + Call, "-e",
                                    "inject=" + Call + ":signal=" + Signal + ":when=" + std::to_string(When)};
  };
  const std::string typed = "set Inp_2 " + file + "\nclick kxButton1\n", hold = "await never\n";
  enum class Told { Nothing, CutShort, Completed };
  const struct {
    const char* phase;
    std::string script;   // after the company's choice
    std::vector<std::string> through;
    int signal;           // sent by the test once `awaited` is there (0: strace sends it)
    std::string awaited;  // a file, or a line of the transcript
    bool held;            // another station holds PRFILE01's file block
    const char* lockRetryMs;
    int status;
    Told told;
    int fewest, most;     // the employees then on file
  } cases[] = {
      {"a chosen file read", "key Ctrl+Enter\nfile import.csv\n" + hold, inject(file, "pread64", "SIGTERM", 1), 0, "",
       false, "3000", 0, Told::Nothing, 0, 0},
      // The signal's watcher thread posts the request as the load goes on: on a machine that starves
      // it, the import may take some rows first.
      {"the typed file read", typed + hold, inject(file, "pread64", "SIGINT", 1), 0, "", false, "3000", 1,
       Told::CutShort, 0, kRows - 1},
      {"rows added", typed + hold, inject(employees, "pwrite64", "SIGHUP", 101), 0, "", false, "3000", 1,
       Told::CutShort, 100, kRows - 1},
      {"lock retries", typed + hold, {}, SIGTERM, "SHOW Form_Wait|Please Wait...", true, "86400000", 1,
       Told::CutShort, 0, 0},
      {"lock question", typed + "signal asked\n" + hold, {}, SIGINT, "asked", true, "100", 1, Told::CutShort, 0, 0},
      {"completion box", typed + "signal done\n" + hold, {}, SIGHUP, "done", false, "3000", 0, Told::Completed,
       kRows, kRows},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    fs::remove_all(company);
    NewCompany("company");
    WriteCompanyList({"Company;" + company});
    for (const char* made : {"/asked", "/done"}) fs::remove(program_ + made);
    for (const char* made : {"/opened", "/locked"}) fs::remove(program_ + made);
    const char* options = std::getenv("ASAN_OPTIONS");
    // Another station takes the file block once the tool has opened the company (and made its files).
    ToolProcess tool(program_,
                     "select Grid1 1\nclick Btn_Select\n" + std::string(c.held ? "signal opened\nawait locked\n" : "") +
                         c.script,
                     {{"PR_LOCK_RETRY_MS", c.lockRetryMs},
                      {"PR_UI_SCRIPT_TIMEOUT", "120"},
                      {"ASAN_OPTIONS", std::string(options != nullptr ? options : "") + ":detect_leaks=0"}},
                     -1, c.through);
    std::unique_ptr<ChildProcess> holder;
    if (c.held) {
      holder = HoldEmployeesWhenOpened(tool, company);
      ASSERT_TRUE(holder);
    }
    if (c.signal != 0) {
      const bool isFile = c.awaited.find('|') == std::string::npos;
      ASSERT_TRUE(tool.AwaitInFolder(program_, [&] {
        if (isFile) return fs::exists(program_ + "/" + c.awaited);
        const std::vector<std::string> transcript = tool.Transcript();
        return std::find(transcript.begin(), transcript.end(), c.awaited) != transcript.end();
      })) << testing::PrintToString(tool.Transcript());
      tool.Signal(c.signal);
    }
    EXPECT_EQ(tool.Wait(), c.status);
    if (holder) LetGo(*holder);
    const int onFile = int(fs::file_size(employees) / kRecordSize) - 1;
    EXPECT_GE(onFile, c.fewest);
    EXPECT_LE(onFile, c.most);
    const std::vector<std::string> transcript = tool.Transcript();
    const std::string completionBox = "BOX Information|การทำงานเสร็จเรียบร้อยแล้ว\\nเพิ่มพนักงานใหม่ " + Counted(kRows) + " คน|";
    const bool boxShown = std::any_of(transcript.begin(), transcript.end(),
                                      [&](const std::string& line) { return line.starts_with(completionBox); });
    EXPECT_EQ(boxShown, c.told == Told::Completed) << testing::PrintToString(transcript);
    const std::string said = tool.ErrorOutput();
    if (c.told == Told::CutShort) EXPECT_NE(said.find(CutShortText(kRows, onFile)), std::string::npos) << said;
    else EXPECT_EQ(said.find("payroll-import:"), std::string::npos) << said;
    EXPECT_EQ(std::find(transcript.begin(), transcript.end(), "SHOW Form_Wait|Please Wait...") != transcript.end(),
              c.told != Told::Nothing);
    EXPECT_GT(fs::file_size(company + "/PRINFO.DAT"), 0u) << "written back";
    EXPECT_EQ(std::system((std::string(ISAM_TOOL) + " check '" + company + "/PRFILE01' >/dev/null").c_str()), 0);
  }
}

// The window manager's close of the main window during an import, on a real display (Xvfb, twm,
// the SDL backend; twm's Ctrl+right click on the window, which sends WM_DELETE_WINDOW): while rows
// are added (the import looks at the display as it goes), and while the lock question waits over
// the window (the question goes as No).  Either is a request to end the program: the import says on
// standard error what it added and from which row it read nothing, exit status 1, the settings
// written back.  While the completion box waits the close takes the box, status 0.  (Before, a
// close during the rows waited unseen until the import had added every row, and the completion box
// then waited for a person.)  Skipped only when Xvfb or twm cannot start.
TEST_F(ToolRun, TheWindowManagersCloseDuringAnImportEndsItAsARequest) {
  Xvfb xvfb("1280x1024x24");
  if (xvfb.Display().empty()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  const TwmWindowManager twm(xvfb.Display());
  if (!twm.Running()) GTEST_SKIP() << "twm could not start (scripts/install-deps.sh installs it)";
  const std::string company = NewCompany("company"), employees = company + "/PRFILE01.DAT";
  constexpr int kRows = 100000;
  std::vector<Cells> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back({{0, "E" + std::to_string(100000 + i)}, {5, "Name"}});
  const std::string file = program_ + "/import.csv";
  WriteRawFile(file, ImportFile(rows));
  const std::string typed = "set Inp_2 " + file + "\nclick kxButton1\n";
  const struct {
    const char* phase;
    std::string script;   // after the company's choice
    bool held;            // another station holds PRFILE01's file block
    int status;
    bool completed;       // the completion box showed
  } cases[] = {
      {"rows added", typed + "await never\n", false, 1, false},
      {"lock question", "signal opened\nawait locked\n" + typed + "signal closing\nawait never\n", true, 1, false},
      {"completion box", typed + "signal closing\nawait never\n", false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    fs::remove_all(company);
    NewCompany("company");
    WriteCompanyList({"Company;" + company});
    for (const char* made : {"/opened", "/locked", "/closing"}) fs::remove(program_ + made);
    ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\n" + c.script,
                     {{"PR_DISPLAY", "sdl"}, {"DISPLAY", xvfb.Display()}, {"PR_LOCK_RETRY_MS", "100"}});
    std::unique_ptr<ChildProcess> holder;
    if (c.held) {
      holder = HoldEmployeesWhenOpened(tool, company);
      ASSERT_TRUE(holder);
    }
    if (c.held || c.completed) {
      ASSERT_TRUE(tool.AwaitFile(program_ + "/closing")) << testing::PrintToString(tool.Transcript());
    } else {
      ASSERT_TRUE(tool.AwaitInFolder(company, [&] {
        return fs::exists(employees) && fs::file_size(employees) > 10 * kRecordSize;
      })) << testing::PrintToString(tool.Transcript());
    }
    // The window's left part: the wait popup and the question stand over its middle.
    const TRect window = uitest::XWindowRect(xvfb.Display(), company);
    ASSERT_FALSE(window.Width() == 0) << "the main window is not shown";
    const std::string at = std::to_string(window.Left + 12) + " " + std::to_string(window.Top + window.Height() / 2);
    ASSERT_EQ(std::system(("DISPLAY=" + xvfb.Display() + " xdotool mousemove " + at +
                           " keydown ctrl click 3 keyup ctrl").c_str()),
              0);
    EXPECT_EQ(tool.Wait(), c.status);
    if (holder) LetGo(*holder);
    const int onFile = int(fs::file_size(employees) / kRecordSize) - 1;
    const std::vector<std::string> transcript = tool.Transcript();
    const std::string completionBox =
        "BOX Information|การทำงานเสร็จเรียบร้อยแล้ว\\nเพิ่มพนักงานใหม่ " + Counted(kRows) + " คน|";
    EXPECT_EQ(std::any_of(transcript.begin(), transcript.end(),
                          [&](const std::string& line) { return line.starts_with(completionBox); }),
              c.completed)
        << testing::PrintToString(transcript);
    if (c.completed) {
      EXPECT_EQ(onFile, kRows);
      EXPECT_EQ(tool.ErrorOutput().find("payroll-import:"), std::string::npos) << tool.ErrorOutput();
    } else {
      EXPECT_LT(onFile, kRows) << "the import ended early";
      EXPECT_NE(tool.ErrorOutput().find(CutShortText(kRows, onFile)), std::string::npos) << tool.ErrorOutput();
    }
    EXPECT_GT(fs::file_size(company + "/PRINFO.DAT"), 0u) << "written back";
  }
}

// An import file held exclusively by another program: the application's error box with the
// grid's message, under the program's name.
TEST_F(ToolRun, AFileHeldExclusivelyElsewhereShowsTheGridsErrorUnderTheProgramsName) {
  const std::string company = NewCompany("company");
  WriteCompanyList({"Company;" + company});
  WriteRawFile(program_ + "/held.csv", ImportFile({{{0, "E1"}}}));
  TFileStream holder(Utf8ToCp874(program_ + "/held.csv"), fmOpenRead | fmShareExclusive);
  ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\nkey Ctrl+Enter\nfile held.csv\nanswer OK\n"
                             "click kxButton2\n");
  EXPECT_EQ(tool.Wait(), 0);
  const std::vector<std::string> transcript = tool.Transcript();
  ASSERT_GE(transcript.size(), 2u);
  EXPECT_EQ(transcript[transcript.size() - 2], "BOX payroll-import|Cannot open file " + program_ + "/held.csv.|OK");
}

// An exporter's file of 2,000 employees saved with CR alone at each line's end: the loader keeps LF
// and CR LF as line ends only, so the whole file is one line of 50,001 fields.  It is refused with
// the load-failure box naming line 1, where a CR alone ends a line, and nothing is added; the load
// before the check runs in linear time (in steps of one column it took minutes, past the script's
// time limit).
TEST_F(ToolRun, ACrOnlyFileOfTwoThousandRowsIsRefusedWithTheLoadFailureBox) {
  const std::string company = NewCompany("company");
  WriteCompanyList({"Company;" + company});
  Cells titles;
  for (int col = 0; col < 26; ++col) titles.emplace(col, "Title " + std::to_string(col));
  std::string text = CsvLine(titles);
  for (int row = 0; row < 2000; ++row)
    text += CsvLine({{0, "E" + std::to_string(10000 + row)}, {1, Thai(u8"สมชาย ใจดี")}, {5, "Somchai"}, {24, "18500"}});
  std::erase(text, '\n');
  WriteRawFile(program_ + "/classic.csv", text);
  ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\nkey Ctrl+Enter\nfile classic.csv\nanswer OK\n"
                             "click kxButton2\n");
  EXPECT_EQ(tool.Wait(), 0);
  const std::vector<std::string> transcript = tool.Transcript();
  ASSERT_GE(transcript.size(), 4u) << testing::PrintToString(transcript);
  EXPECT_EQ(std::vector<std::string>(transcript.end() - 4, transcript.end()),
            (std::vector<std::string>{
                "SHOW TFileDialogForm|Open", "HIDE TFileDialogForm",
                "BOX Error|Can not load file. " +
                    Cp874ToUtf8(Thai(u8"บรรทัดที่ 1 จบด้วย CR ตัวเดียว: บรรทัดของแฟ้มต้องจบด้วย CR LF หรือ LF")) + "|OK",
                "EXIT 0"}));
  EXPECT_EQ(fs::file_size(company + "/PRFILE01.DAT"), kRecordSize) << "nothing added";
}

// A file whose rows need more memory than the tool may have is refused with the load-failure box
// naming the cause, and the rows loaded before memory ran out are let go: the next file imports.
// (The box said only "std::bad_alloc.")  Here the tool's allocations above 4 MB fail, as memory
// does under a limit: the block of about 6 MB the grid makes for the large file's first rows is one.
TEST_F(ToolRun, AFileTooLargeForTheMemoryIsRefusedNamingTheCauseAndTheNextFileImports) {
  if (!kAddressSanitizer) GTEST_SKIP() << "the allocation cap is AddressSanitizer's (max_allocation_size_mb)";
  const std::string company = NewCompany("company");
  WriteCompanyList({"Company;" + company});
  std::vector<Cells> rows;
  for (int row = 0; row < 15000; ++row) rows.push_back({{0, "E" + std::to_string(10000 + row)}, {24, "18500"}});
  WriteRawFile(program_ + "/large.csv", ImportFile(rows));
  WriteRawFile(program_ + "/small.csv", ImportFile({{{0, "E1"}, {24, "18500"}}}));
  const char* options = std::getenv("ASAN_OPTIONS");
  ToolProcess tool(program_,
                   "select Grid1 1\nclick Btn_Select\nkey Ctrl+Enter\nfile large.csv\nanswer OK\n"
                   "key Ctrl+Enter\nfile small.csv\nclick kxButton1\nanswer OK\n",
                   {{"ASAN_OPTIONS", std::string(options != nullptr ? options : "") +
                                         ":allocator_may_return_null=1:max_allocation_size_mb=4"}});
  EXPECT_EQ(tool.Wait(), 0);
  const std::vector<std::string> transcript = tool.Transcript();
  const std::vector<std::string> boxes = [&] {
    std::vector<std::string> lines;
    std::copy_if(transcript.begin(), transcript.end(), std::back_inserter(lines),
                 [](const std::string& line) { return line.starts_with("BOX "); });
    return lines;
  }();
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "BOX Error|Can not load file. หน่วยความจำไม่พอสำหรับอ่านแฟ้มนี้ทั้งแฟ้ม: "
                       "แบ่งแฟ้มเป็นหลายแฟ้มแล้วนำเข้าทีละแฟ้ม|OK",
                       Completed(1)}));
  EXPECT_EQ(fs::file_size(company + "/PRFILE01.DAT"), 2 * kRecordSize) << "the header record and E1";
}

// A company folder the process may not enter (root enters every folder: the tool then runs as
// user 65534): one box, exit 1, no main window, nothing written.
TEST_F(ToolRun, AFolderThatCannotBeEnteredEndsWithOneBoxAndNoWindow) {
  const std::string company = NewCompany("company");
  WriteCompanyList({"Company;" + company});
  const int user = UserWithoutPrivileges();
  ASSERT_EQ(chmod(company.c_str(), 0666), 0);
  ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\nanswer OK\n", {}, user);
  EXPECT_EQ(tool.Wait(), 1);
  chmod(company.c_str(), 0755);
  const std::vector<std::string> transcript = tool.Transcript();
  ASSERT_EQ(transcript.size(), 4u) << testing::PrintToString(transcript);
  EXPECT_EQ(transcript[2].rfind("BOX Error|", 0), 0u) << transcript[2];
  EXPECT_EQ(transcript[3], "EXIT 1");
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(company)) files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"PRINFO.DAT"});
  EXPECT_EQ(fs::file_size(company + "/PRINFO.DAT"), 0u);
}

// A read-only company folder, with its files read-only too (a read-only copy of a company) or with
// its record file missing (it would have to be made, and its station file with it): the suite's
// own "access denied" box, not the engine's undefined error, then the box naming the file; exit
// status 1, and no record file made.
TEST_F(ToolRun, AReadOnlyCompanyGivesTheAccessDeniedBox) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "record file missing" : "read-only files");
    const std::string company = NewCompany(missing ? "missing" : "read-only");
    WriteCompanyList({"Company;" + company});
    ToolProcess created(program_, "select Grid1 1\nclick Btn_Select\nclick kxButton2\n");
    ASSERT_EQ(created.Wait(), 0);
    const int user = UserWithoutPrivileges();
    fs::remove(program_ + "/transcript.txt");   // the first run's, which that user could not write
    if (missing) {
      for (const char* file : {"/PRFILE01.DAT", "/PRFILE01.IX", "/PRFILE01.DIA"}) fs::remove(company + file);
    } else {
      for (const auto& entry : fs::directory_iterator(company)) chmod(entry.path().c_str(), 0444);
    }
    ASSERT_EQ(chmod(company.c_str(), 0555), 0);
    ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\nanswer OK\nanswer OK\n", {}, user);
    EXPECT_EQ(tool.Wait(), 1);
    chmod(company.c_str(), 0755);
    const std::vector<std::string> transcript = tool.Transcript();
    ASSERT_EQ(transcript.size(), 5u) << testing::PrintToString(transcript);
    EXPECT_EQ(transcript[2], "BOX Error|5: File access denied|OK");
    EXPECT_EQ(transcript[3], "BOX Error|" + Cp874ToUtf8(Thai(u8"ไม่สามารถเปิดแฟ้มข้อมูล PRFILE01 ได้.")) + "|OK");
    EXPECT_EQ(fs::exists(company + "/PRFILE01.DAT"), !missing);
  }
}

// A QZACC.CFG left unreadable by a run as another user (mode 000, the tool run as one without
// privileges): one box names the file and the cause, the run goes on with the defaults, and the
// file stays byte for byte (no save writes over it, and none is told again).
TEST_F(ToolRun, AnUnreadableSettingsFileIsToldOnceAndKept) {
  const std::string company = NewCompany("company");
  WriteCompanyList({"Company;" + company});
  ToolProcess created(program_, "select Grid1 1\nclick Btn_Select\nclick kxButton2\n");
  ASSERT_EQ(created.Wait(), 0);
  const int user = UserWithoutPrivileges();
  if (user < 0) GTEST_SKIP() << "needs root to run the tool as a user the file's mode stops";
  fs::remove(program_ + "/transcript.txt");
  chmod(company.c_str(), 0777);   // the company is that user's to open
  for (const auto& entry : fs::directory_iterator(company)) chmod(entry.path().c_str(), 0666);
  const std::string cfg = program_ + "/config/Quendry/QZACC.CFG";
  const std::string before = Bytes(cfg);
  ASSERT_EQ(chmod(cfg.c_str(), 0), 0);
  ToolProcess tool(program_, "answer OK\nselect Grid1 1\nclick Btn_Select\nclick kxButton2\n", {}, user);
  EXPECT_EQ(tool.Wait(), 0) << testing::PrintToString(tool.Transcript());
  chmod(cfg.c_str(), 0666);
  std::vector<std::string> boxes;
  for (const std::string& line : tool.Transcript())
    if (line.rfind("BOX ", 0) == 0) boxes.push_back(line);
  EXPECT_EQ(boxes, (std::vector<std::string>{"BOX Error|" + Cp874ToUtf8(Thai(u8"ไม่สามารถอ่านแฟ้ม ")) + cfg +
                                             Cp874ToUtf8(Thai(u8" ได้ (5: File access denied) จึงใช้ค่าเริ่มต้นแทน")) +
                                             "|OK"}))
      << testing::PrintToString(tool.Transcript());
  EXPECT_EQ(Bytes(cfg), before);
}

// The company folder's QZACC.INI, missing or left unreadable by a run as another user (mode 000,
// the tool run as one without privileges): a missing one starts silently; an unreadable one is told
// once (the start and the company dialog both read the settings), naming the file and the cause,
// and the run goes on with the defaults; the file stays byte for byte.
TEST_F(ToolRun, AnUnreadableCompanySettingsFileIsToldOnce) {
  const struct {
    const char* name;
    bool present;
  } cases[] = {{"missing", false}, {"unreadable", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string company = NewCompany(c.name);
    WriteCompanyList({"Company;" + company});
    ToolProcess created(program_, "select Grid1 1\nclick Btn_Select\nclick kxButton2\n");
    ASSERT_EQ(created.Wait(), 0);
    const int user = UserWithoutPrivileges();
    if (user < 0) GTEST_SKIP() << "needs root to run the tool as a user the file's mode stops";
    fs::remove(program_ + "/transcript.txt");
    chmod(company.c_str(), 0777);
    for (const auto& entry : fs::directory_iterator(company)) chmod(entry.path().c_str(), 0666);
    const std::string ini = company + "/QZACC.INI";
    const std::string bytes = "SAVEMODE=TRUE\r\nSOCIALMAXAGES=61\r\n";
    if (c.present) {
      WriteRawFile(ini, bytes);
      ASSERT_EQ(chmod(ini.c_str(), 0), 0);
    }
    ToolProcess tool(program_,
                     std::string("select Grid1 1\nclick Btn_Select\n") + (c.present ? "answer OK\n" : "") + "click kxButton2\n",
                     {}, user);
    EXPECT_EQ(tool.Wait(), 0) << testing::PrintToString(tool.Transcript());
    std::vector<std::string> boxes;
    for (const std::string& line : tool.Transcript())
      if (line.rfind("BOX ", 0) == 0) boxes.push_back(line);
    std::vector<std::string> told;
    if (c.present)
      told.push_back("BOX Error|" + Cp874ToUtf8(Thai(u8"ไม่สามารถอ่านแฟ้ม ")) + ini +
                     Cp874ToUtf8(Thai(u8" ได้ (5: File access denied) จึงใช้ค่าเริ่มต้นแทน")) + "|OK");
    EXPECT_EQ(boxes, told) << testing::PrintToString(tool.Transcript());
    if (c.present) {
      chmod(ini.c_str(), 0644);
      EXPECT_EQ(Bytes(ini), bytes);
    } else {
      EXPECT_FALSE(fs::exists(ini));
    }
  }
}

// A saved copy of PRFILE01 beside it: the recovery box names it with both sizes; No ends the run,
// after a warning that the company stays closed, naming the copy to use (Yes next time) or remove.
TEST_F(ToolRun, ASavedCopyRefusedEndsTheRunWithExitCodeOne) {
  const std::string company = NewCompany("company");
  WriteCompanyList({"Company;" + company});
  ToolProcess created(program_, "select Grid1 1\nclick Btn_Select\nclick kxButton2\n");
  ASSERT_EQ(created.Wait(), 0);
  WriteRawFile(company + "/PRFILE01.SAV", std::string(100000, 'S'));
  const std::string data = Bytes(company + "/PRFILE01.DAT");
  ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\nanswer No\nanswer OK\n");
  EXPECT_EQ(tool.Wait(), 1);
  const std::vector<std::string> transcript = tool.Transcript();
  ASSERT_EQ(transcript.size(), 5u) << testing::PrintToString(transcript);
  ASSERT_EQ(data.size(), kRecordSize) << "the header record";
  EXPECT_EQ(transcript[2], "BOX Attention!|PRFILE01.SAV\\n100,000 byte(s)\\n2,567 byte(s)|No");
  EXPECT_EQ(transcript[3].rfind("BOX Warning|" + Cp874ToUtf8(Thai(u8"แฟ้มข้อมูล PRFILE01 ยังไม่ถูกเปิด บริษัทนี้จึงยังคงปิดอยู่")), 0), 0u)
      << transcript[3];
  EXPECT_NE(transcript[3].find("PRFILE01.SAV ออก"), std::string::npos) << transcript[3];
  EXPECT_EQ(Bytes(company + "/PRFILE01.DAT"), data);
}

// A company received with PRINFO.DAT one byte short of its record: the start tells it, the import
// runs to its completion box, and after the close the file is byte for byte as it was.  A FIFO in
// PRDEPT.DAT's place is refused at the start, naming it, before an import could run (it used to end
// a finished import with "5: File access denied" and exit status 1).
TEST_F(ToolRun, AShortSettingsFileIsKeptThroughAnImportAndAFifoInItsPlaceIsRefusedAtTheStart) {
  const std::string company = NewCompany("company"), fifo = NewCompany("fifo");
  WriteCompanyList({"Company;" + company, "Fifo;" + fifo});
  std::string settings(920, '\0');
  for (std::size_t i = 0; i < settings.size(); ++i) settings[i] = char(i % 251);
  WriteRawFile(company + "/PRINFO.DAT", settings);
  WriteRawFile(program_ + "/import.csv", ImportFile({{{0, "E1"}}, {{0, "E2"}}}));
  ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\nanswer OK\nkey Ctrl+Enter\nfile import.csv\n"
                             "click kxButton1\nanswer OK\n");
  ASSERT_EQ(tool.Wait(), 0) << testing::PrintToString(tool.Transcript());
  std::vector<std::string> boxes;
  for (const std::string& line : tool.Transcript())
    if (line.rfind("BOX ", 0) == 0) boxes.push_back(line);
  ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
  EXPECT_EQ(boxes[0].rfind("BOX Warning|" + Cp874ToUtf8(Thai(u8"แฟ้ม PRINFO.DAT มีขนาด 920 byte(s)")), 0), 0u) << boxes[0];
  EXPECT_EQ(boxes[1], Completed(2));
  EXPECT_EQ(Bytes(company + "/PRINFO.DAT"), settings);
  EXPECT_EQ(Bytes(company + "/PRFILE01.DAT").size(), 3 * kRecordSize) << "the header record and two employees";

  ASSERT_EQ(mkfifo((fifo + "/PRDEPT.DAT").c_str(), 0600), 0);
  ToolProcess refused(program_, "select Grid1 2\nclick Btn_Select\nanswer OK\n");
  EXPECT_EQ(refused.Wait(), 1);
  const std::vector<std::string> transcript = refused.Transcript();
  ASSERT_EQ(transcript.size(), 4u) << testing::PrintToString(transcript);
  EXPECT_EQ(transcript[2].rfind("BOX Error|", 0), 0u) << transcript[2];
  EXPECT_NE(transcript[2].find(Cp874ToUtf8(Thai(u8"PRDEPT.DAT ในโฟลเดอร์ของบริษัทเป็นท่อข้อมูล (FIFO)"))), std::string::npos)
      << transcript[2];
  EXPECT_EQ(transcript[3], "EXIT 1");
  struct stat st {};
  ASSERT_EQ(lstat((fifo + "/PRDEPT.DAT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  for (const char* file : {"PRACCNO.DAT", "PRFILE01.DAT"}) EXPECT_FALSE(fs::exists(fifo + "/" + file)) << file;
  EXPECT_EQ(Bytes(fifo + "/PRINFO.DAT"), "");
}

// The demonstration: demo-setup.sh and the demo script import ten employees, each record byte for
// byte as the import first stored the sample (demo_employees.records: the records of PRFILE01.DAT
// after its header record); a second run adds none and changes none.
TEST_F(ToolRun, TheDemonstrationImportsTenEmployeesOnceAndAgainNone) {
  const std::string source = std::getenv("PR_SOURCE_DIR");
  ASSERT_EQ(std::system((source + "/scripts/demo-setup.sh '" + program_ + "' >/dev/null").c_str()), 0);
  const std::string script = ReadRawFile(source + "/app/demo/import-demo.script");
  const std::string expected = ReadRawFile(source + "/tests/app/demo_employees.records");
  ASSERT_EQ(expected.size(), 10 * kRecordSize);
  for (int run = 0; run < 2; ++run) {
    ToolProcess tool(program_, script);
    EXPECT_EQ(tool.Wait(), 0) << run;
    EXPECT_EQ(tool.Transcript().back(), "EXIT 0");
    const std::string data = Bytes(program_ + "/DATADEMO/PRFILE01.DAT");
    ASSERT_EQ(data.size(), 11 * kRecordSize) << run;
    for (std::size_t record = 0; record < 10; ++record)
      EXPECT_EQ(data.substr((record + 1) * kRecordSize, kRecordSize), expected.substr(record * kRecordSize, kRecordSize))
          << "run " << run << ", employee E0" << (record < 9 ? "0" : "") << record + 1;
  }
}

// While the tool holds its company open, isam reads the employee file as the stations do, with
// --net; without it the open fails with error 10140 and the message says to add --net.
TEST_F(ToolRun, IsamListsACompanyTheToolHoldsOpenWithNet) {
  const std::string company = NewCompany("company");
  WriteCompanyList({"Company;" + company});
  ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\nsignal shown\nawait listed\nclick kxButton2\n");
  ASSERT_TRUE(tool.AwaitFile(program_ + "/shown")) << testing::PrintToString(tool.Transcript());
  const std::string err = program_ + "/isam.err";
  const auto run = [&](const std::string& option) {
    const int status = std::system((std::string(ISAM_TOOL) + " " + option + " list '" + company +
                                    "/PRFILE01' 1 >/dev/null 2>'" + err + "'").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run(""), 1);
  EXPECT_EQ(ReadRawFile(err),
            "isam: open " + company + "/PRFILE01: error 10140: Access not possible, undefined error\n"
            "isam: list: if the payroll tool or another station has the company open, add --net to list as the "
            "stations do\n");
  EXPECT_EQ(run("--net"), 0) << ReadRawFile(err);
  WriteRawFile(program_ + "/listed", "");
  EXPECT_EQ(tool.Wait(), 0);
}

// A headless run never loads SDL or the display libraries it brings (the tool links the SDL display,
// which loads SDL only when it opens).
TEST_F(ToolRun, AHeadlessRunLoadsNoDisplayLibrary) {
  WriteCompanyList({"Company;" + NewCompany("company")});
  ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\nsignal shown\nawait checked\nclick kxButton2\n");
  ASSERT_TRUE(tool.AwaitFile(program_ + "/shown")) << testing::PrintToString(tool.Transcript());
  for (const char* library : {"libSDL2", "libwayland", "libasound", "libpulse"})
    EXPECT_FALSE(tool.HasMapped(library)) << library;
  // Nor the libraries opened on first use that choosing a company never needs: collation (no
  // names compared by the locale at start), workbooks, printing, mail and file types (with the
  // object system it brings); nor the text-layout library, which the text layer does without.
  for (const char* library : {"libicui18n", "libicuuc", "libfreexl", "libzip", "libcups", "libcurl", "libgmime",
                              "libgio", "libgobject", "libpango"})
    EXPECT_FALSE(tool.HasMapped(library)) << library;
  EXPECT_TRUE(tool.HasMapped("libcairo")) << "the check reads the tool's own maps";
  WriteRawFile(program_ + "/checked", "");
  EXPECT_EQ(tool.Wait(), 0);
  EXPECT_EQ(tool.Transcript().back(), "EXIT 0");
}

// The SDL display asked for where it cannot open (no X server there) ends the run with exit
// status 2 and nothing played (before: an uncaught exception aborted the process).
TEST_F(ToolRun, ADisplayThatCannotBeUsedEndsWithExitStatusTwo) {
  WriteCompanyList({"Company;" + NewCompany("company")});
  ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\nclick kxButton2\n",
                   {{"PR_DISPLAY", "sdl"}, {"DISPLAY", ":99999"}, {"SDL_VIDEODRIVER", "x11"}});
  EXPECT_EQ(tool.Wait(), 2);
  EXPECT_TRUE(tool.Transcript().empty());
}

// On a real display: Xvfb and the SDL backend.  Once the main window shows, the script signals and
// waits while the test takes a screenshot of the screen (kept in the test's temporary folder) and
// finds the warning's red letters; then Exit ends the run normally.  Skipped only when Xvfb
// cannot start.
TEST_F(ToolRun, OnARealDisplayTheMainWindowShowsTheWarningInRed) {
  Xvfb xvfb("1920x1080x24");   // the screen the window layer centres the forms on
  if (xvfb.Display().empty()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  WriteCompanyList({"Company;" + NewCompany("company")});
  ToolProcess tool(program_, "select Grid1 1\nclick Btn_Select\nsignal shown\nawait shot\nclick kxButton2\n",
                   {{"PR_DISPLAY", "sdl"}, {"DISPLAY", xvfb.Display()}});
  ASSERT_TRUE(tool.AwaitFile(program_ + "/shown")) << testing::PrintToString(tool.Transcript());
  EXPECT_TRUE(tool.HasMapped("libSDL2")) << "the display loads SDL when it opens";
  EXPECT_FALSE(tool.HasMapped("_dri.so")) << "the window surfaces are copied, not rendered through a GL driver";
  const std::string png = ::testing::TempDir() + "payroll-import-on-xvfb.png";
  const std::string command = "import -display " + xvfb.Display() + " -window root " + png;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  WriteRawFile(program_ + "/shot", "");
  EXPECT_EQ(tool.Wait(), 0);
  EXPECT_EQ(tool.Transcript().back(), "EXIT 0");
  const std::string bytes = ReadRawFile(png);
  const auto decoded = gdi::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(decoded) << png;
  int red = 0;
  for (const std::uint32_t pixel : decoded.value.pixels) red += (pixel & 0xFFFFFF) == 0xFF0000;
  EXPECT_GT(red, 50) << "the warning's letters in " << png;
}

// On real screens of 1280 x 1024 and 1024 x 768 (before, every window was centred for 1920 x
// 1080): the company dialog and the main window lie wholly on the screen and centred on it (the
// suite's placement sets a dialog 5 pixels higher).  Where the X server shows them is asked of it.
TEST_F(ToolRun, OnSmallerRealScreensTheDialogAndTheMainWindowAreCentredOnThem) {
  const std::string company = NewCompany("company");
  WriteCompanyList({"Company;" + company});
  const struct {
    const char* xvfb;
    int width, height;
  } screens[] = {{"1280x1024x24", 1280, 1024}, {"1024x768x24", 1024, 768}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.xvfb);
    Xvfb xvfb(screen.xvfb);
    if (xvfb.Display().empty()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    for (const char* file : {"/dialog", "/dialog-seen", "/main", "/main-seen"}) fs::remove(program_ + file);
    ToolProcess tool(program_,
                     "signal dialog\nawait dialog-seen\nselect Grid1 1\nclick Btn_Select\nsignal main\n"
                     "await main-seen\nclick kxButton2\n",
                     {{"PR_DISPLAY", "sdl"}, {"DISPLAY", xvfb.Display()}});
    std::vector<TRect> windows;
    for (const auto& [shown, title] : {std::pair<std::string, std::string>{"dialog", "Select Directory"},
                                       {"main", company}}) {
      ASSERT_TRUE(tool.AwaitFile(program_ + "/" + shown)) << testing::PrintToString(tool.Transcript());
      windows.push_back(uitest::XWindowRect(xvfb.Display(), title));
      WriteRawFile(program_ + "/" + shown + "-seen", "");
    }
    EXPECT_EQ(tool.Wait(), 0);
    for (const TRect& r : windows) {
      EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= screen.width && r.Bottom <= screen.height)
          << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
      EXPECT_LE(std::abs(r.Left - (screen.width - r.Right)), 1) << "across";
      EXPECT_LE(std::abs(r.Top - (screen.height - r.Bottom)), 12) << "down";
    }
  }
}

}  // namespace
