/*
 * Checks file masks on their own, then folder searches that take a mask and an attribute filter. A
 * search keeps its state in a TSearchRec: FindFirst returns 0 or an error, FindNext continues
 * until it reports ERROR_NO_MORE_FILES, and FindClose ends the search. The fixture fills a folder
 * with names that differ in case, encoding and mode, and List turns a search into one string that
 * shows order and attributes together.
 */
#include "platform/os/folders/find_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/file_mask.h"
#include "tests/support/os/temp_folder.h"

namespace {

TEST(FileMask, MatchesLikeThePlatformsSearches) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  const Case cases[] = {
      {"PRINFO.DAT", "*.*", true},        {"README", "*.*", true},          {"a.txt", "*.TXT", true},
      {"a.txt.bak", "*.txt", false},      {"data.csv", "*.txt;*.csv", true}, {"data.xls", "*.txt;*.csv", false},
      {"PRFILE01.DAT", "PRFILE??.DAT", true}, {"PRFILE1.DAT", "PRFILE??.DAT", false}, {"x", "*", true},
      {"", "*", true},                    {"abcabd", "*abd", true},         {"abcab", "*a?d*", false},
      {"prinfo.dat", "PRINFO.DAT", true}, {"prinfo.da", "PRINFO.DAT", false}, {"a.b", "a.*", true},
      {"a", "a.*", true},                 {"ab", "a.*", false},             {"x.csv", ";*.csv", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesFileMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

class FindFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mkdir((tmp / "Sub").c_str(), 0777);
    WriteRawFile(tmp / "b.TXT", "12345");
    WriteRawFile(tmp / "A.txt", "");
    WriteRawFile(tmp / "c.csv", "1");
    WriteRawFile(tmp / ".hidden.txt", "");
    WriteRawFile(tmp / "ข้อมูล.txt", "");
    WriteRawFile(tmp / "café.txt", "");   // names the code page cannot spell come escaped
    WriteRawFile(tmp / "\xCA\xE9.txt", "");   // bytes of an older 8-bit system
    WriteRawFile(tmp / "ro.txt", "");
    // Without write permission the entry gets the read-only bit: 32 + 1 = 33 in the lists below.
    chmod((tmp / "ro.txt").c_str(), 0444);
  }

  // "name:attributes" of every entry FindFirst/FindNext hand out.
  std::string List(const std::string& pathAndMask, Integer attributes, Integer* first = nullptr) {
    TSearchRec rec;
    std::string out;
    Integer result = FindFirst(pathAndMask, attributes, rec);
    // Saved before the loop, which overwrites result with what FindNext returns.
    if (first != nullptr) *first = result;
    for (; result == 0; result = FindNext(rec)) out += rec.Name + ":" + std::to_string(rec.Attr) + " ";
    // Holds after a finished search and also after a FindFirst that failed.
    EXPECT_EQ(FindNext(rec), ERROR_NO_MORE_FILES);
    FindClose(rec);
    return out;
  }

  TempFolder tmp;
};

// Names are program paths: joined to their folder, each opens its own entry.
TEST_F(FindFilesTest, ListsMatchingEntriesInOrderWithAttributes) {
  // Found names come in code page 874, so the expected text is converted too.
  const std::string thai = std::string("ข้อมูล"_cp874) + ".txt:32 ";
  // A byte that cannot be spelled comes with \x81 in front: the UTF-8 é, C3 A9, becomes 81 C3 81
  // A9. The order ignores case, so A comes before b. With a filter of 0 the read-only file is
  // still listed, while the hidden file is left out.
  EXPECT_EQ(List(tmp / "*.txt", 0), "A.txt:32 b.TXT:32 caf\x81\xC3\x81\xA9.txt:32 ro.txt:33 \x81\xCA\x81\xE9.txt:32 " + thai);
  TSearchRec rec;
  for (Integer result = FindFirst(tmp / "*.txt", 0, rec); result == 0; result = FindNext(rec))
    EXPECT_TRUE(FileExists(tmp / rec.Name)) << rec.Name;
  FindClose(rec);
  for (const char* name : {"café.txt", "\xCA\xE9.txt"}) std::filesystem::remove(tmp / name);
  EXPECT_EQ(List(tmp / "*.TXT", faAnyFile & ~faDirectory & ~faHidden), "A.txt:32 b.TXT:32 ro.txt:33 " + thai);
  EXPECT_EQ(List(tmp / "*.txt;*.csv", 0), "A.txt:32 b.TXT:32 c.csv:32 ro.txt:33 " + thai);
  // The filter adds hidden entries to the ordinary ones rather than selecting them alone; the
  // leading dot makes the file hidden, 32 + 2 = 34.
  EXPECT_EQ(List(tmp / "*.txt", faHidden), ".hidden.txt:34 A.txt:32 b.TXT:32 ro.txt:33 " + thai);
  EXPECT_EQ(List(tmp / "*.*", faDirectory), ".:16 ..:16 A.txt:32 b.TXT:32 c.csv:32 ro.txt:33 Sub:16 " + thai);
  // Sub fits the mask, but a folder is listed only when faDirectory is asked for.
  EXPECT_EQ(List(tmp / "S*", 0), "");
}

TEST_F(FindFilesTest, ReportsSizeTimeAndFailures) {
  struct utimbuf times;
  struct tm when = {};
  when.tm_year = 2024 - 1900;
  // Months count from 0, so this is February, and the date is a leap day.
  when.tm_mon = 1;
  when.tm_mday = 29;
  when.tm_hour = 13;
  when.tm_min = 45;
  when.tm_sec = 31;
  // Lets mktime work out whether summer time applies, so that 13:45 is local time as written.
  when.tm_isdst = -1;
  times.actime = times.modtime = mktime(&when);
  ASSERT_EQ(utime((tmp / "b.TXT").c_str(), &times), 0);
  TSearchRec rec;
  ASSERT_EQ(FindFirst(tmp / "B.TXT", 0, rec), 0);
  EXPECT_EQ(rec.Name, "b.TXT");
  EXPECT_EQ(rec.Size, 5);
  // Packed date and time: the year counts from 1980 (2024 gives 44), and seconds are stored in
  // steps of two, so 31 becomes 15 and the odd second is lost.
  EXPECT_EQ(rec.Time, (44 << 25) | (2 << 21) | (29 << 16) | (13 << 11) | (45 << 5) | 15);
  FindClose(rec);

  Integer result = -1;
  // The folder exists but nothing matches, which is "file not found"; a missing folder, tried
  // next, is "path not found".
  List(tmp / "*.none", faAnyFile, &result);
  EXPECT_EQ(result, static_cast<Integer>(ERROR_FILE_NOT_FOUND));
  List(tmp / "None/*.*", faAnyFile, &result);
  EXPECT_EQ(result, static_cast<Integer>(ERROR_PATH_NOT_FOUND));
  List(tmp / "SUB\\*.*", faDirectory, &result);   // a folder holds at least "." and ".."
  EXPECT_EQ(result, 0);
}

}  // namespace
