// isam show: an employee record's fields by name, from records the test lays out byte by byte from
// docs/format-payroll-files.md (offsets, length-prefixed texts, 10-byte floats), not through the
// payroll tool's own layout code.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "suite/isam/engine/isam_engine.h"
#include "tests/support/os/temp_folder.h"
#include "tool_file.h"

namespace {

// A 2,567-byte employee record with the given texts at their offsets and raw bytes elsewhere.
struct ShownRecord {
  std::string bytes = std::string(2567, '\0');
  ShownRecord& Text(size_t at, const std::string& text, int lengthByte = -1) {
    bytes[at] = static_cast<char>(lengthByte < 0 ? text.size() : static_cast<size_t>(lengthByte));
    bytes.replace(at + 1, text.size(), text);
    return *this;
  }
  ShownRecord& Raw(size_t at, const std::vector<unsigned char>& raw) {
    for (size_t i = 0; i < raw.size(); ++i) bytes[at + i] = static_cast<char>(raw[i]);
    return *this;
  }
};

// Makes PRFILE01's shape at `f` holding `records` (each listed under key 1 by its code), then frees
// record `freed` (0: none).
void MakeEmployeeFile(const std::string& f, const std::vector<ShownRecord>& records, Integer freed) {
  IsamInit(0, 64);
  const KeyTableEntry keys[] = {{9, 0}, {11, 0}, {26, 1}, {40, 1}, {20, 1}};
  IsamCreateFileBlock(f, 2567, 5, keys);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, f, false, false, false, false);
  for (const ShownRecord& r : records) {
    Integer ref = 0;
    IsamAddRecord(fb, ref, r.bytes.data());
    IsamInsertKey(fb, 1, ref, r.bytes.substr(5, static_cast<size_t>(r.bytes[4])));
  }
  if (freed != 0) {
    IsamRemoveKey(fb, 1, freed, records[static_cast<size_t>(freed - 1)].bytes.substr(5, 4));
    IsamFreeRecord(fb, freed);
  }
  EXPECT_TRUE(IsamLastOK) << IsamErrorCode;
  IsamCloseFileBlock(fb);
  IsamExit();
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

}  // namespace

// Every field of the docs' table is printed by its name in offset order, texts as stored (in the
// run's character set), bytes as numbers, amounts exactly; a length byte over its field's width is
// shown cut and named, where a reader would otherwise see the next field's bytes (its bytes 0 escaped).
TEST(IsamShow, PrintsAnEmployeesFieldsByNameInRecordOrder) {
  TempFolder dir;
  const std::string f = dir / "PRFILE01";
  ShownRecord shown;
  shown.Text(4, "E007")
      .Text(14, std::string("สมหญิง ดีใจ"_cp874))
      .Text(303, "02")
      .Text(306, "Clerk")
      .Raw(337, {2})
      .Text(390, "680401")
      .Raw(413, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x48, 0x9C, 0x09, 0xC0})    // -1250.25
      .Raw(423, {0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xC8, 0xAF, 0x0E, 0x40})    // 45000.5
      .Text(2088, "01/02/2530")
      .Text(2214, "Somying Deejai", 45);   // a length byte over the field's 40
  MakeEmployeeFile(f, {ShownRecord().Text(4, "E001"), shown}, 0);
  const CommandRun run = RunTool("--encoding utf-8 show " + f + " 2");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string expected =
      "status: 0\n"
      "employee code: \"E007\"\n"
      "Thai name: \"สมหญิง ดีใจ\"\n"
      "column 2: \"\"\ncolumn 3: \"\"\ncolumn 4: \"\"\n"
      "column 15: \"\"\ncolumn 16: \"\"\ncolumn 17: \"\"\ncolumn 18: \"\"\n"
      "department code: \"02\"\n"
      "position: \"Clerk\"\n"
      "column 6: 2\ncolumn 12: 0\ncolumn 13: 0\ncolumn 14: 0\n"
      "column 21 date: \"\"\ncolumn 20 date: \"680401\"\ncolumn 22 date: \"\"\n"
      "column 9: 0\ncolumn 10: 0\n"
      "column 25 amount: -1250.25\n"
      "column 24 amount: 45000.5\n"
      "column 23: 0\ncolumn 11: 0\n"
      "column 19 date: \"01/02/2530\"\n"
      "English name: \"Somying Deejai" + Repeated("\\x00", 26) + "\" (its length byte says 45, over the field's 40)\n";
  EXPECT_EQ(run.output, expected);
}

// show reads only: what it refuses (a record not in use, a number past the file, a file of another
// layout, a number that is no number) is said with the reason and a non-zero status.
TEST(IsamShow, RefusesWhatNamesNoEmployee) {
  TempFolder dir;
  const std::string employees = dir / "PRFILE01";
  MakeEmployeeFile(employees, {ShownRecord().Text(4, "E001"), ShownRecord().Text(4, "E002")}, 1);
  const std::string other = dir / "T";
  MakeToolFile(other, {.records = 3, .freeEvery = 0});
  const struct {
    std::string args;
    int status;
    std::string said;
  } cases[] = {
      {"show " + employees + " 1", 1, "isam: show: record 1 is not in use\n"},
      {"show " + employees + " 3", 1, "isam: show: record 3 is not in use (the file holds records 1 to 2)\n"},
      {"show " + other + " 1", 1,
       "isam: show: " + other + " is not an employee file (PRFILE01: records of 2567 bytes), whose fields isam"
       " shows by name; isam list FILE KEYNO and isam dump FILE show any record file's keys\n"},
      {"show " + employees + " 2x", 2, "isam: show: the record number \"2x\" is not a whole number\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const CommandRun run = RunTool(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output.substr(0, c.said.size()), c.said);
  }
  EXPECT_EQ(RunTool("show " + employees + " 2").status, 0);
}

// A text is shown on its own line between quotes whatever bytes it holds: a line break, an escape
// sequence or a byte 0 is written as \xHH, a quote and a backslash behind a backslash, so that the
// clerk reads each stored byte and nothing else.  (Written raw, a line break in a position showed a
// line of a field the record does not hold, and an escape sequence re-coloured the terminal.)
TEST(IsamShow, ATextShowsEveryByteOnItsOwnLine) {
  const struct {
    const char* name;
    std::string stored, shown;
  } cases[] = {
      {"a line break", "Clerk\nEnglish name: \"X\"", "\"Clerk\\x0AEnglish name: \\\"X\\\"\""},
      {"a carriage return", "Clerk\r", "\"Clerk\\x0D\""},
      {"an escape sequence", "\x1b[31mRED\x1b[0m", "\"\\x1B[31mRED\\x1B[0m\""},
      {"a byte 0 and a delete", std::string("A\0B\x7F", 4), "\"A\\x00B\\x7F\""},
      {"a backslash before x", "C:\\x41", "\"C:\\\\x41\""},
      {"Thai letters", std::string("พนักงาน"_cp874), "\"พนักงาน\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string f = dir / "PRFILE01";
    MakeEmployeeFile(f, {ShownRecord().Text(4, "E001").Text(306, c.stored)}, 0);
    const CommandRun run = RunTool("--encoding utf-8 show " + f + " 1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\nposition: " + c.shown + "\ncolumn 6: 0\n"), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 27) << "one line a field";
  }
}
