// The isam tool as people and scripts use it: exit codes, printed results, and the messages of
// refusals.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "suite/isam/engine/isam_engine.h"
#include "tests/support/os/run_command.h"
#include "tests/support/os/temp_folder.h"
#include "tool_file.h"

namespace {
TEST(IsamTool, CommandsWorkTogether) {
  TempFolder dir;
  const std::string f = dir / "T";
  struct Step {
    std::string args;
    int status;
    std::string output;
  } steps[] = {
      {"create " + f + " 2000 9:0 11:0 26:1 40:1 20:1", 0, ""},
      {"add " + f + " E002 ID2 'Somchai Jaidee' Clerk Sales", 0, "1\n"},
      {"add " + f + " E001 ID1 'สมหญิง' Clerk Sales", 0, "2\n"},
      {"add " + f + " E001 ID9 x y z", 1, "isam: add: key 1: error 10230: Cannot add duplicate key\n"},
      {"find " + f + " 3 'สมหญิง'", 0, "2\n"},
      {"find " + f + " 1 E009", 1, "isam: find: error 10200: No matching key found\n"},
      {"list " + f + " 4", 0, "Clerk\t1\nClerk\t2\n"},
      {"delete " + f + " 1", 0, ""},
      {"list " + f + " 1", 0, "E001\t2\n"},
      {"add " + f + " E003 ID3 c d e", 0, "1\n"},
      {"--net add " + f + " E004 ID4 c d e", 0, "3\n"},
      {"--net --save list " + f + " 2", 0, "ID1\t2\nID3\t1\nID4\t3\n"},
      {"check " + f, 0, "note: station area of 1001 slots\nok\n"},
      // A number past the file's records, or below 1, names no record (it was "File read error").
      {"delete " + f + " 4", 1, "isam: delete: record 4 is not in use (the file holds records 1 to 3)\n"},
      {"delete " + f + " -1", 1, "isam: delete: record -1 is not in use (the file holds records 1 to 3)\n"},
      {"create " + f + "S 21 20:0", 0, ""},
      {"add " + f + "S 'far too long a text'", 1, "isam: add: the key texts do not fit in a record of 21 bytes\n"},
  };
  for (const Step& s : steps) {
    const CommandRun out = RunTool(s.args);
    EXPECT_EQ(out.status, s.status) << s.args << "\n" << out.output;
    EXPECT_EQ(out.output, s.output) << s.args;
  }
}

// Key texts (list, dump) go out in the locale's character set, or in the one --encoding names.
TEST(IsamTool, KeyTextsGoOutInTheLocalesCharacterSet) {
  TempFolder dir;
  const std::string f = dir / "T";
  ASSERT_EQ(RunTool("create " + f + " 40 20:0").status, 0);
  ASSERT_EQ(RunTool("add " + f + " 'สมหญิง'").status, 0);
  const std::string utf8 = "สมหญิง", cp874("สมหญิง"_cp874);
  const struct {
    const char* locale;
    const char* option;
    const std::string& name;
  } cases[] = {{"C.UTF-8", "", utf8},
               {"C", "", cp874},
               {"C.UTF-8", "--encoding cp874 ", cp874},
               {"C", "--encoding=utf-8 ", utf8}};
  for (const auto& c : cases) {
    const std::string as = std::string("LC_ALL=") + c.locale + " ";
    EXPECT_EQ(RunTool(std::string(c.option) + "list " + f + " 1", as).output, c.name + "\t1\n") << as << c.option;
    const CommandRun dump = RunTool(std::string(c.option) + "dump " + f, as);
    EXPECT_NE(dump.output.find("[1] \"" + c.name + "\" ref=1"), std::string::npos) << as << c.option << dump.output;
  }
}

// --help prints the whole usage and succeeds; wrong usage prints the same text and fails.
TEST(IsamTool, UsageNamesEveryCommand) {
  const CommandRun help = RunTool("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"usage: isam [--net] [--save] create FILE RECLEN LEN:DUP...", "add FILE KEY1 [KEY2 ...]",
                           "find FILE KEYNO TEXT", "list FILE KEYNO", "delete FILE REF", "isam dump FILE",
                           "isam reindex FILE [LEN:DUP...]", "error 10010",
                           "isam check FILE", "--net starts the engine in network mode 2",
                           "--save opens in save mode", "(2 for wrong usage)"})
    EXPECT_NE(help.output.find(part), std::string::npos) << part;
  for (const char* wrong : {"frobnicate T", "find T", "--net", "--help T"}) {
    const CommandRun out = RunTool(wrong);
    EXPECT_EQ(out.status, 2) << wrong;
    EXPECT_EQ(out.output, help.output) << wrong;
  }
}

// The reading commands work on a read-only copy: its files and folder may not be written (root
// writes anything, so then the tool runs as user 65534, in a folder that user reaches).  Writing
// commands are refused there.
TEST(IsamTool, ReadingCommandsWorkOnAReadOnlyCopy) {
  TempFolder dir(TempReach::EveryUser);
  const std::string f = dir / "T";
  ASSERT_EQ(RunTool("create " + f + " 40 9:0").status, 0);
  ASSERT_EQ(RunTool("add " + f + " A").status, 0);
  for (const char* ext : {".DAT", ".IX"}) chmod((f + ext).c_str(), 0444);
  chmod(dir.Path().c_str(), 0555);
  const std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const struct {
    std::string args;
    int status;
  } cases[] = {{"list " + f + " 1", 0}, {"find " + f + " 1 A", 0}, {"dump " + f, 0},
               {"check " + f, 0},       {"add " + f + " B", 1}};
  for (const auto& c : cases) {
    const CommandRun out = RunTool(c.args, as);
    EXPECT_EQ(out.status, c.status) << c.args << "\n" << out.output;
  }
  chmod(dir.Path().c_str(), 0755);
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = ReadRawFile(entry.path().string());
  return files;
}

// The reading commands never write: a company left by a network station (the payroll tool leaves
// its dialog file, which another station may hold open), or one without a dialog file, keeps every
// file byte for byte, with or without --net.  A dialog file holding an unfinished save-mode
// operation cannot be read without undoing it: the command says so and changes nothing.  (list
// used to open such files for writing and deleted the network station's dialog file.)
TEST(IsamTool, ReadingCommandsLeaveEveryFileAsItWas) {
  const std::string journal = std::string("\0\xe8\x03", 3) + std::string(34, '\0');
  const struct {
    const char* how;
    bool removeDialog;
    bool unfinished;
  } cases[] = {{"left by a network station", false, false}, {"missing", true, false}, {"unfinished", false, true}};
  for (const auto& c : cases) {
    TempFolder dir;
    const std::string f = dir / "T";
    ASSERT_EQ(RunTool("create " + f + " 40 9:0").status, 0);
    ASSERT_EQ(RunTool("--net add " + f + " A").status, 0);
    if (c.removeDialog) std::remove((f + ".DIA").c_str());
    if (c.unfinished) WriteRawFile(f + ".DIA", journal);
    const auto before = FolderBytes(dir.Path());
    for (const char* net : {"", "--net "}) {
      const std::pair<std::string, std::string> commands[] = {{"list " + f + " 1", "A\t1\n"},
                                                              {"find " + f + " 1 A", "1\n"}};
      for (const auto& [command, listed] : commands) {
        SCOPED_TRACE(std::string(c.how) + ": " + net + command);
        const CommandRun out = RunTool(net + command);
        if (c.unfinished) {
          EXPECT_EQ(out.status, 1);
          EXPECT_NE(out.output.find(f + " cannot be read without writing"), std::string::npos) << out.output;
        } else {
          EXPECT_EQ(out.status, 0) << out.output;
          EXPECT_EQ(out.output, listed);
        }
        EXPECT_EQ(FolderBytes(dir.Path()), before);
      }
    }
  }
}

// The refusal of a file holding an unfinished save-mode operation names what undoes it, and that
// undoes it: the journal's header image is put back, and the file reads again.
TEST(IsamTool, RepairUndoesWhatReadingRefuses) {
  for (const char* net : {"", "--net "}) {
    SCOPED_TRACE(net);
    TempFolder dir;
    const std::string f = dir / "T";
    ASSERT_EQ(RunTool("create " + f + " 40 9:0").status, 0);
    ASSERT_EQ(RunTool(std::string(net) + "add " + f + " A").status, 0);
    const std::string header = ReadRawFile(f + ".DAT").substr(0, 21);
    // A journal of one header record: the data header as it stands, no free-chain value.
    std::string journal = std::string("\0\xe8\x03\0\0", 5) + header + std::string(7, '\0') + "\xfe\xff\xff\xff";
    WriteRawFile(f + ".DIA", journal);
    const CommandRun refused = RunTool(std::string(net) + "list " + f + " 1");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("isam " + std::string(net) + "repair " + f + ")"), std::string::npos) << refused.output;
    const CommandRun repaired = RunTool(std::string(net) + "repair " + f);
    EXPECT_EQ(repaired.status, 0) << repaired.output;
    EXPECT_EQ(RunTool(std::string(net) + "list " + f + " 1").output, "A\t1\n");
    EXPECT_EQ(RunTool("check " + f).status, 0);
  }
}

// With --net a lock held by another station is retried for a bounded time, as the suite's wrapper
// retries, and then the tool gives up with the engine's error.  (It used to try 900 times, each
// open waiting about 3 seconds for the lock.)
TEST(IsamTool, NetRetryEndsAfterABoundedTime) {
  TempFolder dir;
  const std::string f = dir / "T";
  ASSERT_EQ(RunTool("create " + f + " 40 9:0").status, 0);
  IsamInit(2, 8);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, f, false, false, false, true);
  ASSERT_NE(fb, nullptr);
  IsamLockFileBlock(fb);
  EXPECT_TRUE(IsamLastOK);
  const auto start = std::chrono::steady_clock::now();
  const CommandRun out = RunTool("--net find " + f + " 1 A");
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  IsamCloseFileBlock(fb);
  IsamExit();
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.output.find("isam: open " + f + ": error 10355"), std::string::npos) << out.output;
  EXPECT_LT(seconds.count(), 60);
}

TEST(IsamTool, CheckReportsDamage) {
  TempFolder dir;
  const std::string f = dir / "T";
  ASSERT_EQ(RunTool("create " + f + " 40 9:0").status, 0);
  for (const char* code : {"A", "B", "C"}) ASSERT_EQ(RunTool("add " + f + " " + code).status, 0);
  std::string ix = ReadRawFile(f + ".IX");
  // Swap the texts of the first two entries of the root page (slot 1): keys out of order.
  const size_t first = 1122 + 6 + 9, second = first + 18;
  std::swap(ix[first], ix[second]);
  ix[second + 18 - 1] = 10;   // the third entry's length byte: above L = 9
  WriteRawFile(f + ".IX", ix);
  const CommandRun out = RunTool("check " + f);
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.output.find("problem: key 1: entries 1 and 2 out of order"), std::string::npos) << out.output;
  EXPECT_NE(out.output.find("problem: key 1: page 1 holds a key text longer than 9"), std::string::npos) << out.output;
  const CommandRun dump = RunTool("dump " + f);
  EXPECT_EQ(dump.status, 0);
  EXPECT_NE(dump.output.find("[1] \"B\" ref=1"), std::string::npos) << dump.output;
  // A save-mode operation cut short leaves its journal in the dialog file: a header record here.
  // It is named also where the data header is damaged, as a save-mode freeing killed between the
  // data header and the record's status word leaves it (record 1 heads the free chain, its link 0):
  // the undo of the journal mends that too, and is named as its mend.  (Check stopped at the free
  // chain and named no journal; then it named the reindex as that problem's mend, which would stop
  // every station of an office for what the undo mends beside them.)
  const std::string journaled = "problem: dialog file holds an unfinished save-mode operation (37 bytes) (isam repair"
                                " undoes it)\n";
  const struct {
    bool freedByTheHeaderAlone;
    std::string output;
  } journals[] = {{false, journaled + "1 problem(s)\n"},
                  {true, "problem: free chain link 0 out of range (isam repair undoes it)\n" + journaled +
                             "2 problem(s)\n"}};
  for (const auto& j : journals) {
    const std::string g = dir / (j.freedByTheHeaderAlone ? "H" : "G");
    ASSERT_EQ(RunTool("create " + g + " 40 9:0").status, 0);
    ASSERT_EQ(RunTool("add " + g + " A").status, 0);
    if (j.freedByTheHeaderAlone) {
      std::string dat = ReadRawFile(g + ".DAT");
      dat.replace(0, 8, std::string("\1\0\0\0\1\0\0\0", 8));   // free head 1, free count 1
      WriteRawFile(g + ".DAT", dat);
    }
    WriteRawFile(g + ".DIA", std::string("\0\xe8\x03", 3) + std::string(34, '\0'));
    const CommandRun journal = RunTool("check " + g);
    EXPECT_EQ(journal.status, 1);
    EXPECT_EQ(journal.output, j.output + NotSoundLine(g, j.freedByTheHeaderAlone ? 2 : 1));
  }
}
// What a damaged file makes the tool do: refuse it with the engine's error, or report it, never read
// past a file, allocate or loop by a header's counts, or read a file byte by byte for its size.
TEST(IsamTool, DamagedHeadersAreReportedNotFollowed) {
  auto put32 = [](std::string& bytes, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
  };
  const struct {
    const char* what;
    const char* ext;
    size_t offset;
    std::uint32_t value;
    const char* command;
    int status;
    const char* output;
  } cases[] = {
      {"record length 20", ".DAT", 12, 20, "delete", 1, "isam: open %: error 10020"},
      {"record length -1", ".DAT", 12, 0xFFFFFFFF, "delete", 1, "isam: open %: error 10020"},
      {"negative page size", ".IX", 12, 0xFFFFFFFF, "dump", 1, "key 1: header fails its check (10120)"},
      {"page size 2^31 - 1", ".IX", 12, 0x7FFFFFFF, "dump", 1, "key 1: header fails its check (10120)"},
      {"2^31 - 1 pages", ".IX", 8, 0x7FFFFFFF, "check", 1, "key 1: 2147483647 pages counted, the index file holds 1"},
      {"2^31 - 1 pages", ".IX", 8, 0x7FFFFFFF, "dump", 0, "key 1: 2147483647 pages counted, the index file holds 1"},
      {"2^31 - 1 records", ".DAT", 8, 0x7FFFFFFF, "check", 1,
       "data file shorter than its 2147483647 allocated records"},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string f = dir / ("T" + std::to_string(&c - cases));
    ASSERT_EQ(RunTool("create " + f + " 40 9:0").status, 0);
    ASSERT_EQ(RunTool("add " + f + " A").status, 0);
    std::string bytes = ReadRawFile(f + c.ext);
    put32(bytes, c.offset, c.value);
    WriteRawFile(f + c.ext, bytes);
    const CommandRun out = RunTool(std::string(c.command) + " " + f + (std::string(c.command) == "delete" ? " 1" : ""));
    EXPECT_EQ(out.status, c.status) << out.output;
    std::string expected = c.output;
    if (const size_t at = expected.find('%'); at != std::string::npos) expected.replace(at, 1, f);
    EXPECT_NE(out.output.find(expected), std::string::npos) << out.output;
  }
  // A sparse dialog file of 1 GB: the dump tells its size from the file system.
  const std::string g = dir / "G";
  ASSERT_EQ(RunTool("create " + g + " 40 9:0").status, 0);
  WriteRawFile(g + ".DIA", std::string(1, '\0'));
  ASSERT_EQ(truncate((g + ".DIA").c_str(), 1 << 30), 0);
  const CommandRun dump = RunTool("dump " + g);
  EXPECT_EQ(dump.status, 0);
  EXPECT_NE(dump.output.find(g + ".DIA: 1073741824 bytes"), std::string::npos) << dump.output;
}

// A record that one key lists and the other does not (an addition cut short after its first key,
// as the engine left one before a change was undone whole) is a problem naming the record; a file
// left with OpenFlag 1 is refused with 10010 by every command, which names the reindex; repair
// reindexes it, from the records (their keys as add writes them), and the file is sound again.
TEST(IsamTool, CheckNamesAHalfAddedRecordAndReindexMendsTheFile) {
  TempFolder dir;
  const std::string f = dir / "T";
  ASSERT_EQ(RunTool("create " + f + " 64 20:0 10:1").status, 0);
  ASSERT_EQ(RunTool("add " + f + " K1 G1").status, 0);
  ASSERT_EQ(RunTool("add " + f + " K2 G2").status, 0);
  IsamInit(0, 8);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, f, false, false, false, false);
  std::string record = std::string(4, '\0') + "\x02K3\x02G3";
  record.resize(64, '\0');
  Integer ref = 0;
  IsamAddRecord(fb, ref, record.data());
  IsamInsertKey(fb, 1, ref, "K3");
  IsamCloseFileBlock(fb);
  IsamExit();
  const CommandRun check = RunTool("check " + f);
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.output,
            "problem: key 2: 2 entries for the 3 records in use: record 3 is named by none (isam reindex mends it)\n"
            "problem: record 3 is listed by key 1 but not by key 2: a change cut short (isam reindex mends it)\n"
            "2 problem(s)\n" + NotSoundLine(f, 2));
  std::string dat = ReadRawFile(f + ".DAT");
  dat[20] = 1;   // OpenFlag, as a writer killed outside save mode leaves it
  WriteRawFile(f + ".DAT", dat);
  const CommandRun refused = RunTool("list " + f + " 1");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.output, "isam: open " + f + ": error 10010: File defect, that can be corrected by reindexing\n"
                          "isam: list: a program ended in the middle of a change; isam reindex " + f +
                              " rebuilds the index\n");
  const CommandRun repaired = RunTool("repair " + f);
  EXPECT_EQ(repaired.status, 0);
  EXPECT_EQ(repaired.output, "reindexed " + f + ": 3 records in use, 0 free; keys from the records\n");
  EXPECT_EQ(RunTool("check " + f).output, "ok\n");
  EXPECT_EQ(RunTool("list " + f + " 2").output, "G1\t1\nG2\t2\nG3\t3\n");
}

// The line after an open's refusal with 10010 says why as the files show it: a program that ended in
// the middle of a change only where OpenFlag says so, else files that do not hold what their headers
// count; the reindex it names mends each.  (A data file cut short was called a change a program
// left unfinished.)
TEST(IsamTool, AnOpensRefusalSaysWhyTheFileIsRefused) {
  const std::string cutShort = "the files do not hold what their headers count (isam check % names it)";
  const struct {
    const char* what;
    std::function<void(const std::string& f)> damage;
    std::string why;
  } cases[] = {
      {"OpenFlag 1", [](const std::string& f) { PokeByte(f + ".DAT", 20, 1); },
       "a program ended in the middle of a change"},
      {"a data file cut inside its last record",
       [](const std::string& f) { ASSERT_EQ(truncate((f + ".DAT").c_str(), 40 * 4 - 10), 0); }, cutShort},
      {"an index file cut inside its pages",
       [](const std::string& f) { ASSERT_EQ(truncate((f + ".IX").c_str(), 3000), 0); }, cutShort},
      {"a free count above the allocated records", [](const std::string& f) { PokeByte(f + ".DAT", 4, 9); },
       cutShort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string f = dir / "T";
    MakeToolFile(f, {.records = 3, .freeEvery = 0});
    c.damage(f);
    std::string why = c.why;
    if (const size_t at = why.find('%'); at != std::string::npos) why.replace(at, 1, f);
    const CommandRun refused = RunTool("find " + f + " 1 C1");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "isam: open " + f + ": error 10010: File defect, that can be corrected by reindexing\n"
                              "isam: find: " + why + "; isam reindex " + f + " rebuilds the index\n");
    RunTool("reindex " + f);
    EXPECT_EQ(RunTool("check " + f).output, "ok\n");
  }
}

// A key table given to reindex takes the place of the stored one: one too short for some codes
// leaves them listed by no key and exits 1 saying how many; one too short for every code is refused
// with the files as they were; the right table lists every record again.
TEST(IsamTool, AReindexUnderAWrongKeyTableExitsOneAndTheRightTableMendsIt) {
  TempFolder dir;
  const std::string f = dir / "T";
  ASSERT_EQ(RunTool("create " + f + " 64 20:0 10:1").status, 0);
  for (const char* add : {" K1 G1", " KEY22 G2", " KEY333 G3"}) ASSERT_EQ(RunTool("add " + f + add).status, 0);
  const std::string reindexed = "reindexed " + f + ": 3 records in use, 0 free; keys from the records\n";
  const std::string kOnlyKey2 = "key 2 listed it, key 1 did not; no key lists it now";
  const std::string refused = "isam: open " + f + ": error 10010: File defect, that can be corrected by reindexing\n"
                              "isam: list: a program ended in the middle of a change; isam reindex " + f +
                              " rebuilds the index\n";
  struct Step {
    std::string args;
    int status;
    std::string output;
  } steps[] = {
      {"reindex " + f + " 3:0 10:1", 1,
       reindexed +
           "not restored: record 2: " + kOnlyKey2 + " (its key 1 text is longer than 3); the record is kept in the data file\n"
           "not restored: record 3: " + kOnlyKey2 + " (its key 1 text is longer than 3); the record is kept in the data file\n"
           "isam: reindex: 2 record(s) in use listed by no key (kept in the data file); the file stays refused (error"
           " 10010) until a reindex lists them: isam reindex " + f +
           " LEN:DUP... with the file's own key table lists them\n"},
      // A file that opens lists every record in use under every key: this one stays refused.
      {"list " + f + " 2", 1, refused},
      {"reindex " + f + " 1:0 10:1", 1,
       "isam: reindex " + f + ": error 10215: Reindex failed, the data file is inconsistent\n"
       "isam: under the key table given no record in use can be listed (record 1: " + kOnlyKey2 +
           " (its key 1 text is longer than 1); the record is kept in the data file); nothing was changed\n"},
      {"list " + f + " 2", 1, refused},
      {"reindex " + f + " 20:0 10:1", 0, reindexed},
      {"list " + f + " 1", 0, "K1\t1\nKEY22\t2\nKEY333\t3\n"},
      {"check " + f, 0, "ok\n"},
  };
  for (const Step& s : steps) {
    const CommandRun out = RunTool(s.args);
    EXPECT_EQ(out.status, s.status) << s.args << "\n" << out.output;
    EXPECT_EQ(out.output, s.output) << s.args;
  }
}

// A copy cut off by whole records that lost its index too (a full disk, a lost connection): the
// reindex keeps every whole record, but nothing can tell how many of the records the header counts
// beyond the end were written, so it names the range and exits 1 (it exited 0, as over a sound
// mend).  The file then opens with the records it holds.
TEST(IsamTool, AFileCutShortWithItsIndexGoneIsReindexedWithExitOneNamingTheRange) {
  TempFolder dir;
  const std::string f = dir / "T";
  ASSERT_EQ(RunTool("create " + f + " 64 20:0 10:1").status, 0);
  for (const char* add : {" K1 G1", " K2 G2", " K3 G3", " K4 G4", " K5 G5"}) ASSERT_EQ(RunTool("add " + f + add).status, 0);
  ASSERT_EQ(truncate((f + ".DAT").c_str(), 4 * 64), 0);   // the header's slot and records 1..3
  ASSERT_EQ(unlink((f + ".IX").c_str()), 0);
  const std::string unjudged =
      "records 4..5: beyond the end of the data file; the index cannot be read to tell how many of them were written";
  struct Step {
    std::string args;
    int status;
    std::string output;
  } steps[] = {
      {"reindex " + f + " 20:0 10:1", 1,
       "reindexed " + f + ": 3 records in use, 0 free; keys from the records\n"
       "not restored: " + unjudged + "\n"
       "isam: reindex: records 4..5 (2) counted by the data file's header beyond its end could not be judged: the"
       " old index cannot be read to tell which were written, so they may be lost; restore the file from a backup"
       " where one holds them\n"},
      {"list " + f + " 1", 0, "K1\t1\nK2\t2\nK3\t3\n"},
      {"check " + f, 0, "ok\n"},
  };
  for (const Step& s : steps) {
    const CommandRun out = RunTool(s.args);
    EXPECT_EQ(out.status, s.status) << s.args << "\n" << out.output;
    EXPECT_EQ(out.output, s.output) << s.args;
  }
}

// A dialog file cut after the first piece of the station area (a station killed while it wrote the
// area piece by piece) is a problem; readers read it whatever station number they draw; repair
// rebuilds the area.
TEST(IsamTool, AStationAreaCutShortIsReadAndRepairRebuildsIt) {
  TempFolder dir;
  const std::string f = dir / "T";
  ASSERT_EQ(RunTool("create " + f + " 40 9:0").status, 0);
  ASSERT_EQ(RunTool("--net add " + f + " A").status, 0);
  WriteRawFile(f + ".DIA", ReadRawFile(f + ".DIA").substr(0, 3 + 513));
  const CommandRun check = RunTool("check " + f);
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.output.find("problem: station area cut short: 516 bytes where a whole one has 1004"), std::string::npos)
      << check.output;
  for (int i = 0; i < 6; ++i) {
    const CommandRun out = RunTool("--net list " + f + " 1");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_EQ(out.output, "A\t1\n");
  }
  EXPECT_EQ(RunTool("--net repair " + f).status, 0);
  EXPECT_EQ(ReadRawFile(f + ".DIA").size(), 1004u);
  EXPECT_EQ(RunTool("check " + f).output, "note: station area of 1001 slots\nok\n");
}

std::int32_t Get32(const std::string& bytes, size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return static_cast<std::int32_t>(v);
}

void Put32(std::string& bytes, size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// Damage that an open for a change does not mend: repair reindexes it, and then check finds the file
// whole (every record under its texts) and an add succeeds; where the reindex needs what repair
// cannot give (the key table, the keys of records in another program's layout), repair fails
// naming it.  Every refusal of the damaged file names
// the reindex.  (repair exited 0 over all of these, check still reported them, and with the root
// zeroed an add built a tree of one entry over the other 89.)
TEST(IsamTool, RepairMendsWhatTheReindexMendsOrNamesIt) {
  constexpr size_t kSlot = 1060 + 812;   // the pages of key 1 (L 8) and key 2 (L 4)
  const struct {
    const char* what;
    const char* ext;
    std::function<void(std::string&)> breakIt;
    const char* refused;   // a command the damage makes fail ("" none), and its error
    const char* error;
    int repaired;
    const char* named;   // in repair's output
  } cases[] = {
      {"a leaf of key 1 zeroed", ".IX",
       [&](std::string& ix) {
         const size_t leaf = static_cast<size_t>(Get32(ix, static_cast<size_t>(Get32(ix, 16)) * kSlot + 2));
         std::fill_n(ix.begin() + static_cast<long>(leaf * kSlot), 1060, '\0');
       },
       "list % 1", "error 10010", 0, "reindexing"},
      {"the root of key 1 zeroed", ".IX",
       [&](std::string& ix) {
         std::fill_n(ix.begin() + static_cast<long>(static_cast<size_t>(Get32(ix, 16)) * kSlot), 1060, '\0');
       },
       "add % X1 G1", "error 10010", 0, "reindexing"},
      {"a free chain that loops", ".DAT",
       [](std::string& dat) { Put32(dat, static_cast<size_t>(Get32(dat, 0)) * 40, Get32(dat, 0)); },
       "add % X1 G1", "error 10170", 0, "reindexing"},
      {"a wrong free count", ".DAT", [](std::string& dat) { Put32(dat, 4, 1); }, "", "", 0, "reindexing"},
      {"a key header failing its check", ".IX", [](std::string& ix) { Put32(ix, 12, 1061); }, "", "", 1,
       "isam reindex % LEN:DUP..."},
      {"a wrong free count under records of another layout", ".DAT",
       [](std::string& dat) {
         Put32(dat, 4, 1);
         for (size_t at = 40 + 30; at < dat.size(); at += 40) dat[at] = 'x';
       },
       "", "", 1, "isam reindex % (from the entries the index still holds;"},
      // (It named "isam reindex", which then exited 0 and left the record as it was.)
      {"one record out of the layout of the others", ".DAT", [](std::string& dat) { dat[3 * 40 + 30] = 'x'; }, "",
       "", 1,
       "problem: record 3 does not hold its keys in the layout of the file's other records: its entries cannot be"
       " compared with it\nisam: repair: 1 problem(s) left after the reindex, each named above with its mend where"
       " there is one\n"},
  };
  TempFolder dir;
  const std::string f = dir / "T";
  auto with = [&f](std::string text) {
    if (const size_t at = text.find('%'); at != std::string::npos) text.replace(at, 1, f);
    return text;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeToolFile(f);   // C1..C100 in G0..G4, every tenth freed (key 1: a root over two leaves)
    std::remove((f + ".DIA").c_str());
    std::string bytes = ReadRawFile(f + c.ext);
    c.breakIt(bytes);
    WriteRawFile(f + c.ext, bytes);
    if (*c.refused) {
      const CommandRun refused = RunTool(with(c.refused));
      EXPECT_EQ(refused.status, 1);
      EXPECT_NE(refused.output.find(c.error), std::string::npos) << refused.output;
      EXPECT_NE(refused.output.find("isam reindex " + f + " rebuilds"), std::string::npos) << refused.output;
    }
    const CommandRun repair = RunTool("repair " + f);
    EXPECT_EQ(repair.status, c.repaired) << repair.output;
    EXPECT_NE(repair.output.find(with(c.named)), std::string::npos) << repair.output;
    if (c.repaired != 0) continue;
    EXPECT_EQ(RunTool("check " + f).output, "ok\n");
    EXPECT_EQ(RunTool("add " + f + " X2 G2").status, 0);
  }
}

// Where check can read the records' keys (the tool's layout) it compares each entry with its
// record: another file's index of the same layout, or an older copy of the file's own, is a
// problem, as is a record in use that no key lists; records it cannot read get one note.  (Such an
// index passed with a note, and find answered with records holding other texts.)
TEST(IsamTool, CheckComparesTheIndexWithTheRecords) {
  TempFolder dir;
  const std::string f = dir / "T", other = dir / "U";
  MakeToolFile(f);
  MakeToolFile(other, {.prefix = "D"});
  const std::string older = ReadRawFile(f + ".IX");
  ASSERT_EQ(RunTool("add " + f + " X1 G1").status, 0);
  const std::string own = ReadRawFile(f + ".IX");
  const struct {
    const char* what;
    std::string index;
    std::string problem;
  } cases[] = {
      {"another file's index", ReadRawFile(other + ".IX"),
       "problem: key 1: 90 entries (the first: entry 1) name records that hold another text: the index is not this "
       "file's (isam reindex mends it)"},
      {"an older copy of its own", older,
       "problem: 1 records in use are not listed by any key (the first: record 100) (isam reindex mends it)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteRawFile(f + ".IX", c.index);
    const CommandRun check = RunTool("check " + f);
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.output.find(c.problem), std::string::npos) << check.output;
  }
  WriteRawFile(f + ".IX", own);
  // Records in another program's layout (a text after the key texts in every one): one note; a
  // record in use that no key lists is a problem there too, naming the program's own reindex.  (It
  // was a note, and the file passed.)
  std::string dat = ReadRawFile(f + ".DAT");
  for (size_t at = 40 + 30; at < dat.size(); at += 40) dat[at] = 'x';
  WriteRawFile(f + ".DAT", dat);
  const std::string note =
      "note: record 1 does not hold its keys in the layout this check reads: the entries are not compared with the"
      " records\n";
  EXPECT_EQ(RunTool("check " + f).output, note + "ok\n");
  WriteRawFile(f + ".IX", older);
  const CommandRun unlisted = RunTool("check " + f);
  EXPECT_EQ(unlisted.status, 1);
  EXPECT_EQ(unlisted.output, note +
                                 "problem: 1 records in use are not listed by any key (the first: record 100) (the"
                                 " reindex of the program that wrote the records mends it)\n1 problem(s)\n" + NotSoundLine(f, 1));
}

// A key length outside 1..100 or a duplicates flag other than 0 or 1 is wrong usage for create and
// reindex, and so is a record length, key number or record number that is not a whole number, a
// count of key texts other than the file's keys, a key text code page 874 cannot hold, and words
// after a command's last argument: the argument is named, the usage printed, nothing made or
// changed, the dialog file a network station left included (without --net too).  (A length of 300
// was taken modulo 256: a key of 44 characters; "delete T 3x" deleted record 3 and exit 0, "1x"
// listed key 1, and an empty or lettered number was taken as 0; "add T C101" opened the file for a
// change first, which removed the station's dialog file; "check T extra" ignored the extra word; a
// key text "E😀" was stored as "E?".)
TEST(IsamTool, NumbersAndKeyTablesOutsideTheirRangesAreWrongUsage) {
  TempFolder dir;
  const std::string f = dir / "T", u = dir / "U";
  MakeToolFile(f);
  ASSERT_EQ(RunTool("--net delete " + f + " 1").status, 0);   // a network station's dialog file
  const auto before = FolderBytes(dir.Path());
  const std::string lacking = "\" holds \"😀\" (U+1F600), which code page 874, the code of the record files' key"
                              " texts, cannot hold\n";
  const std::string length = " has a key length outside 1..100\n", dup = " has a duplicates flag other than 0 or 1\n";
  const struct {
    std::string args;
    std::string said;
  } cases[] = {
      {"create " + u + " 40 300:0", "isam: create: the key 300:0" + length},
      {"create " + u + " 40 0:0", "isam: create: the key 0:0" + length},
      {"create " + u + " 40 9:0 101:1", "isam: create: the key 101:1" + length},
      {"create " + u + " 40 8:2", "isam: create: the key 8:2" + dup},
      {"create " + u + " 40 8:", "isam: create: the key 8: is not LEN:DUP\n"},
      {"reindex " + f + " 300:0 4:1", "isam: reindex: the key 300:0" + length},
      {"reindex " + f + " 8:0 4:7", "isam: reindex: the key 4:7" + dup},
      {"create " + u + " 4O 9:0", "isam: create: the record length \"4O\" is not a whole number\n"},
      {"delete " + f + " 3x", "isam: delete: the record number \"3x\" is not a whole number\n"},
      {"delete " + f + " ''", "isam: delete: the record number \"\" is not a whole number\n"},
      {"delete " + f + " 2147483648", "isam: delete: the record number \"2147483648\" is not a whole number\n"},
      {"list " + f + " 1x", "isam: list: the key number \"1x\" is not a whole number\n"},
      {"find " + f + " one C1", "isam: find: the key number \"one\" is not a whole number\n"},
      {"add " + f + " C101", "isam: add: 1 key texts for a file with 2 keys\n"},
      {"add " + f + " C101 G1 G2", "isam: add: 3 key texts for a file with 2 keys\n"},
      {"add " + f + " 'E😀' G1", "isam: add: the key text \"E😀" + lacking},
      {"find " + f + " 1 'E😀'", "isam: find: the key text \"E😀" + lacking},
      {"add " + f + " 'E\xE9' G1",
       "isam: add: the key text \"E\xE9\" holds the byte 0xE9, which starts no UTF-8 character (key texts are given"
       " in UTF-8)\n"},
      {"create " + u + " 40", "isam: create: no key given (one LEN:DUP a key)\n"},
      {"create " + dir.Path() + "/ 40 8:0",
       "isam: FILE \"" + dir.Path() + "/\" names a folder, not a record file: FILE is a record file's name without"
       " its extension (e.g. " + dir.Path() + "/PRFILE01)\n"},
      {"check " + dir / "..",
       "isam: FILE \"" + dir / ".." + "\" names a folder, not a record file: FILE is a record file's name without its"
       " extension (e.g. " + dir / "../PRFILE01)\n"},
      {"check " + f + " extra", ""},
      {"dump " + f + " extra", ""},
      {"repair " + f + " extra", ""},
  };
  for (const auto& c : cases) {
    const CommandRun out = RunTool(c.args);
    EXPECT_EQ(out.status, 2) << c.args << "\n" << out.output;
    EXPECT_EQ(out.output.rfind(c.said + "usage: isam", 0), 0u) << c.args << "\n" << out.output;
    EXPECT_EQ(FolderBytes(dir.Path()), before) << c.args;
  }
  EXPECT_EQ(RunTool("create " + u + " 40 100:1 1:0").status, 0);
  EXPECT_EQ(RunTool("check " + u).output, "ok\n");
}

// A refused change leaves every file of the folder as it was, with or without --net: a delete of a
// record not in use, an add of a key text longer than its key or one a key without duplicates holds
// already, a create over a file that is there.  They are judged through a reading open before the
// open for the change, which writes (without --net it removes the dialog file a network station
// left, with --net it makes one where there was none).  (A refused "delete PRFILE01 0" removed
// PRFILE01.DIA, and the README's diff -r of a restored backup failed; the engine refused a key text
// after the record was written and freed again, and the file's free chain and dialog file changed;
// "create T" over a file deleted its records with exit 0.)
TEST(IsamTool, ARefusedChangeLeavesTheFolderAsItFoundIt) {
  const struct {
    const char* net;
    bool stationArea;   // a network station's dialog file beside the file
  } folders[] = {{"", true}, {"--net ", true}, {"--net ", false}};
  const struct {
    const char* command;
    const char* rest;   // after FILE
    const char* said;
  } commands[] = {
      {"delete", "0", "isam: delete: record 0 is not in use (the file holds records 1 to 100)"},
      {"delete", "10", "isam: delete: record 10 is not in use\n"},
      {"delete", "101", "isam: delete: record 101 is not in use (the file holds records 1 to 100)"},
      {"add", "C2 G1", "isam: add: key 1: error 10230: Cannot add duplicate key\n"},
      {"add", "C123456789 G1", "isam: add: key 1: error 10125: Key too long\n"},
      {"add", "C2 G12345", "isam: add: key 2: error 10125: Key too long\n"},
      {"create", "40 8:0",
       "T.DAT is there already: create makes a new record file and replaces none (the records there would be lost);"
       " nothing was changed\n"},
  };
  for (const auto& folder : folders) {
    TempFolder dir;
    const std::string f = dir / "T";
    MakeToolFile(f);
    if (folder.stationArea) ASSERT_EQ(RunTool("--net delete " + f + " 1").status, 0);
    else std::remove((f + ".DIA").c_str());
    const auto before = FolderBytes(dir.Path());
    for (const auto& c : commands) {
      const std::string args = folder.net + std::string(c.command) + " " + f + " " + c.rest;
      const CommandRun out = RunTool(args);
      EXPECT_EQ(out.status, 1) << args;
      EXPECT_NE(out.output.find(c.said), std::string::npos) << args << "\n" << out.output;
      EXPECT_EQ(FolderBytes(dir.Path()), before) << args;
    }
  }
}

// Adds one record of `length` bytes with a text for each of `keyCount` keys through the engine in
// network mode, as a station of the payroll does: the file then has a station's dialog file.
void AddAsAStation(const std::string& f, Integer length, Integer keyCount) {
  IsamInit(2, 64);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, f, false, false, false, true);
  ASSERT_NE(fb, nullptr);
  IsamLockFileBlock(fb);
  Integer ref = 0;
  IsamAddRecord(fb, ref, std::string(static_cast<size_t>(length), '\0').data());
  for (Integer k = 1; k <= keyCount; ++k) IsamInsertKey(fb, k, ref, "E001");
  IsamUnlockFileBlock(fb);
  IsamCloseFileBlock(fb);
  IsamExit();
}

// add refuses a file with the record length and key table of a payroll file, whatever its name,
// exit 1, every file as it was, naming what adds such records, and so a file with a payroll file's
// name (in any case) and record length, whose records check and reindex read as that file's
// whatever its keys; a file isam made with a table of its own takes add under another name.  (A
// PRFILE01 of 2,567-byte records whose fifth key allowed no duplicates took add, check then called
// every entry of keys 2 to 5 another file's, and its reindex keyed the record by the tool's fields.
// isam stored its own layout in PRFILE01, with exit 0:
// the tool read the name field as 49 characters in a text of 40 and no department, and check's
// advice, a reindex, then passed a record that is no employee.)
TEST(IsamTool, AddRefusesAFileOfAPayrollLayoutWhateverItsName) {
  const std::string employees = "2567 9:0 11:0 26:1 40:1 20:1";
  const std::string employeeFile =
      "has the record length and key table of the payroll's PRFILE01 (records of 2567 bytes; keys 9:0 11:0 26:1 40:1"
      " 20:1): its records are the payroll tool's employees, in a layout isam does not write (a record isam added"
      " there could not be read as one); an employee is added by the tool's import of a file that lists them"
      " (docs/payroll-tool.md); nothing was changed\n";
  const struct {
    const char* name;
    std::string table;
    int keys;
    std::string said;   // after "isam: add: FILE "; "" for an add that succeeds
  } cases[] = {
      {"PRFILE01", employees, 5, employeeFile},
      {"STAFF", employees, 5, employeeFile},
      {"PRFILE03", "705 6:0", 1,
       "has the record length and key table of the payroll's PRFILE03 (records of 705 bytes; keys 6:0): its records"
       " are the payroll tool's tax records, in a layout isam does not write (a record isam added there could not be"
       " read as one); the tool adds its tax record itself when it opens the company; nothing was changed\n"},
      {"PRFILE02", "142 13:1 13:1", 2, "has the record length and key table of the payroll's PRFILE02"},
      {"PRFILE01", "2567 9:0 11:0 26:1 40:1 20:0", 5,
       "has the name and record length of the payroll's PRFILE01 (records of 2567 bytes; keys 9:0 11:0 26:1 40:1"
       " 20:0, read by check and reindex as that file's): its records are the payroll tool's employees, in a layout"
       " isam does not write"},
      {"prfile03", "705 6:1", 1, "has the name and record length of the payroll's PRFILE03"},
      {"STAFF", "2567 9:0 11:0 26:1 40:1 20:0", 5, ""},
  };
  for (const auto& c : cases) {
    for (const char* net : {"", "--net "}) {
      SCOPED_TRACE(std::string(net) + c.name + " " + c.table);
      TempFolder dir;
      const std::string f = dir / c.name;
      ASSERT_EQ(RunTool("create " + f + " " + c.table).status, 0);
      AddAsAStation(f, std::stoi(c.table), c.keys);
      const auto before = FolderBytes(dir.Path());
      std::string texts;
      for (int k = 1; k <= c.keys; ++k) texts += " E002";
      const CommandRun out = RunTool(net + std::string("add ") + f + texts);
      if (c.said.empty()) {
        EXPECT_EQ(out.status, 0) << out.output;
        EXPECT_EQ(out.output, "2\n");
        continue;
      }
      EXPECT_EQ(out.status, 1) << out.output;
      EXPECT_EQ(out.output.rfind("isam: add: " + f + " " + c.said, 0), 0u) << out.output;
      EXPECT_EQ(FolderBytes(dir.Path()), before);
    }
  }
}

// FILE is the bytes given: a name holding a character code page 874 lacks names that file, never
// the one with "?" in its place, and the messages name it as given.  (Each such character became
// "?": "delete บริษัท😀/T 2" freed record 2 of "บริษัท?/T" with exit 0, and "create new😀" made
// "new?.DAT"; check printed the name in its texts as code page 874 bytes, "cannot read gone" and
// eight bytes no terminal shows.)
TEST(IsamTool, AFileIsNamedByTheBytesGiven) {
  TempFolder dir;
  const std::string emoji = dir / "X😀", question = dir / "X?";
  std::filesystem::create_directory(emoji);
  std::filesystem::create_directory(question);
  const std::string other = question + "/T", named = emoji + "/T";
  ASSERT_EQ(RunTool("create '" + other + "' 40 9:0").status, 0);
  for (const char* code : {"A", "B"}) ASSERT_EQ(RunTool("add '" + other + "' " + code).status, 0);
  const auto untouched = FolderBytes(question);
  struct Step {
    std::string args;
    int status;
    std::string output;
  } steps[] = {
      {"delete '" + named + "' 2", 1, "isam: open " + named + ": error 9903: File not found\n"},
      {"--net delete '" + named + "' 2", 1, "isam: open " + named + ": error 9903: File not found\n"},
      {"create '" + named + "' 40 9:0", 0, ""},
      {"add '" + named + "' 'สมชาย'", 0, "1\n"},
      {"list '" + named + "' 1", 0, "สมชาย\t1\n"},
      {"delete '" + named + "' 2", 1, "isam: delete: record 2 is not in use (the file holds records 1 to 1)\n"},
      {"delete '" + named + "' 1", 0, ""},
      {"create '" + dir / "new😀" + "' 40 9:0", 0, ""},
      {"check '" + named + "'", 0, "ok\n"},
      {"check '" + dir / "gone😀" + "'", 1,
       "problem: cannot read " + dir / "gone😀" + ".DAT (system error 2)\n1 problem(s)\n" +
           NotSoundLine(dir / "gone😀", 1)},
  };
  for (const Step& s : steps) {
    const CommandRun out = RunTool(s.args, "LC_ALL=C.UTF-8 ");
    EXPECT_EQ(out.status, s.status) << s.args << "\n" << out.output;
    EXPECT_EQ(out.output, s.output) << s.args;
    EXPECT_EQ(FolderBytes(question), untouched) << s.args;
  }
  EXPECT_TRUE(std::filesystem::exists(named + ".DAT"));
  EXPECT_TRUE(std::filesystem::exists(dir / "new😀.DAT"));
  EXPECT_FALSE(std::filesystem::exists(dir / "new?.DAT"));
}

// A FIFO, folder or device where a record file's data, index or dialog file belongs (a FIFO reached
// through a link too) is refused by every command, naming it, exit 1, the files left as they were.
// (The engine met it as "error 10140: Access not possible, undefined error", as a missing index, a
// lock (10355), or a save-mode journal that cannot be undone, whose reindex then failed; check said
// "ok" over a FIFO or folder in the dialog file's place, which every open refused.)
TEST(IsamTool, ANameThatStandsForNoFileIsRefused) {
  const struct {
    const char* ext;
    const char* kind;
    std::function<void(const std::string& path, const std::string& folder)> make;
  } nodes[] = {
      {".DAT", "a FIFO", [](const std::string& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {".IX", "a folder", [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); }},
      {".DIA", "a folder", [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); }},
      {".DIA", "a FIFO",
       [](const std::string& p, const std::string& folder) {
         ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0644), 0);
         std::filesystem::create_symlink(folder + "/pipe", p);
       }},
  };
  const struct {
    const char* command;
    const char* rest;   // after FILE
  } commands[] = {{"check", ""}, {"find", " 1 C1"}, {"--net add", " C1 G1"}, {"delete", " 1"}, {"reindex", ""},
                  {"create", " 40 8:0"}};
  for (const auto& node : nodes) {
    TempFolder dir;
    const std::string f = dir / "T";
    MakeToolFile(f, {.records = 3});
    std::filesystem::remove(f + node.ext);
    node.make(f + node.ext, dir.Path());
    std::map<std::string, std::string> files;   // the regular ones, by extension
    for (const std::string ext : {".DAT", ".IX"})
      if (ext != node.ext) files[ext] = ReadRawFile(f + ext);
    for (const auto& c : commands) {
      const std::string args = std::string(c.command) + " " + f + c.rest;
      const std::string cmd = std::string(c.command).substr(std::string(c.command).rfind(' ') + 1);
      const CommandRun out = RunTool(args);
      EXPECT_EQ(out.status, 1) << args << "\n" << out.output;
      EXPECT_EQ(out.output, "isam: " + cmd + ": " + f + node.ext + " is " + node.kind +
                                ", not a file: a record file's data, index and dialog files (.DAT, .IX, .DIA) are"
                                " regular files; nothing was read or changed\n")
          << args;
      for (const auto& [ext, bytes] : files) EXPECT_EQ(ReadRawFile(f + ext), bytes) << args << " " << ext;
    }
  }
}

// Two entries of key 1's root point at one child (a page linked twice): list stops at the first
// entry that does not follow the one before in key order with 10010 and the mend, never exits 0
// over entries listed twice and others missing; check names the page, repair mends it.
TEST(IsamTool, AWalkOfAKeyRefusesAPageLinkedTwice) {
  constexpr size_t kSlot = 1060 + 812;
  TempFolder dir;
  const std::string f = dir / "T";
  MakeToolFile(f);
  std::remove((f + ".DIA").c_str());
  std::string ix = ReadRawFile(f + ".IX");
  const size_t root = static_cast<size_t>(Get32(ix, 16)) * kSlot;
  ASSERT_GE(Get32(ix, root), 1) << "a root with children";
  Put32(ix, root + 6 + 4, Get32(ix, root + 2));   // entry 1's right child: the leftmost child
  WriteRawFile(f + ".IX", ix);
  const CommandRun list = RunTool("list " + f + " 1");
  EXPECT_EQ(list.status, 1);
  EXPECT_NE(list.output.find("isam: list: error 10010: File defect, that can be corrected by reindexing\n"
                             "isam: list: the index is damaged; isam reindex " + f + " rebuilds it\n"),
            std::string::npos)
      << list.output;
  std::set<std::string> listed;
  std::istringstream lines(list.output);
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("isam:")) {
      EXPECT_TRUE(listed.insert(line).second) << "listed twice: " << line;
    }
  const CommandRun check = RunTool("check " + f);
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.output.find("reached twice"), std::string::npos) << check.output;
  EXPECT_EQ(RunTool("repair " + f).status, 0);
  const CommandRun mended = RunTool("list " + f + " 1");
  EXPECT_EQ(mended.status, 0) << mended.output;
  EXPECT_EQ(std::count(mended.output.begin(), mended.output.end(), '\n'), 90);
}

// One record out of the tool's layout (a byte after its texts not zero) is judged on its own: check
// names it and compares every other record with the entries; the reindex takes every other
// record's keys from the record and the odd one's from the old index.  (The first such record made
// check stop comparing: beside another file's index it said "ok" and find answered with records
// holding other texts; the reindex took every key from the old index, and 10 acknowledged records
// past the header's count were listed by no key while check said "ok".)
TEST(IsamTool, ARecordOutOfLayoutIsJudgedOnItsOwn) {
  TempFolder dir;
  const std::string f = dir / "T", other = dir / "U";
  MakeToolFile(other, {.prefix = "D"});
  const std::string outOfLayout =
      "problem: record 5 does not hold its keys in the layout of the file's other records: its entries cannot be"
      " compared with it\n";
  const struct {
    const char* what;
    std::function<void()> beside;
    const char* checked;   // a second problem check names, "" none
    const char* mend;      // the command run to mend the file
    const char* found;     // a code find T 1 answers with record 7 after the mend
    size_t listed;         // entries of key 1 after the mend
  } cases[] = {
      {"beside another file's index", [&] { WriteRawFile(f + ".IX", ReadRawFile(other + ".IX")); },
       "problem: key 1: 89 entries (the first: entry 1) name records that hold another text", "repair", "C7", 90},
      {"beside 10 whole records past the header's count",
       [&] {
         std::string dat = ReadRawFile(f + ".DAT");
         for (int i = 101; i <= 110; ++i) dat += ToolRecord("C" + std::to_string(i), "G" + std::to_string(i % 5));
         dat[20] = 1;   // OpenFlag: a writer killed outside save mode
         WriteRawFile(f + ".DAT", dat);
       },
       "problem: OpenFlag is 1", "reindex", "C7", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeToolFile(f);
    std::remove((f + ".DIA").c_str());
    std::string dat = ReadRawFile(f + ".DAT");
    dat[5 * 40 + 30] = 'x';
    WriteRawFile(f + ".DAT", dat);
    c.beside();
    const CommandRun check = RunTool("check " + f);
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.output.find(outOfLayout), std::string::npos) << check.output;
    EXPECT_NE(check.output.find(c.checked), std::string::npos) << check.output;
    const CommandRun mend = RunTool(std::string(c.mend) + " " + f);
    EXPECT_NE(mend.output.find("keys from the records"), std::string::npos) << mend.output;
    EXPECT_NE(mend.output.find("note: record 5: does not hold its keys in the form of the file's other records"),
              std::string::npos)
        << mend.output;
    EXPECT_EQ(RunTool("find " + f + " 1 " + c.found).output, "7\n");
    const CommandRun list = RunTool("list " + f + " 1");
    EXPECT_EQ(list.status, 0) << list.output;
    EXPECT_EQ(static_cast<size_t>(std::count(list.output.begin(), list.output.end(), '\n')), c.listed);
    // Only the odd record is left for check to name.
    EXPECT_EQ(RunTool("check " + f).output, outOfLayout + "1 problem(s)\n" + NotSoundLine(f, 1));
  }
}

// A save-mode rewrite of record 5 cut short leaves its before-image in the dialog file; the index
// file then lost its last 10 bytes (a power cut after a header write).  The reindex and repair undo
// the journal before they judge anything else, so record 5 is as committed and listed so; a journal
// the undo refuses (its first tag unknown) is kept beside the file, named, and the exit is 1.  (The
// reindex undid it only through the open, which refused the cut index first: the journal was cut
// away, exit 0, and the unfinished rewrite listed in place of the committed record.)
TEST(IsamTool, TheReindexAndRepairUndoASoundJournalBeforeAnythingElse) {
  const struct {
    const char* command;
    Word tag;    // the journal's first tag: 3000, a record image; else unknown
    int status;
    const char* said;
    const char* record5;   // the code record 5 is listed under afterwards
  } cases[] = {
      {"reindex", 3000, 0, "note: the unfinished save-mode change in the dialog file was undone first\n", "C5"},
      {"repair", 3000, 0, "", "C5"},
      {"reindex", 4000, 1, "note: the save-mode journal in the dialog file could not be undone (error 10180): kept as ",
       "ZZZZZ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.tag));
    TempFolder dir;
    const std::string f = dir / "T";
    MakeToolFile(f);
    std::string dat = ReadRawFile(f + ".DAT");
    std::string journal = std::string(1, '\0') + static_cast<char>(c.tag & 0xFF) + static_cast<char>(c.tag >> 8) +
                          std::string(2, '\0') + std::string("\x05\0\0\0", 4) + dat.substr(5 * 40, 40);
    WriteRawFile(f + ".DIA", journal);
    dat.replace(5 * 40, 40, ToolRecord("ZZZZZ", "G5"));
    WriteRawFile(f + ".DAT", dat);
    const std::string ix = ReadRawFile(f + ".IX");
    WriteRawFile(f + ".IX", ix.substr(0, ix.size() - 10));
    const CommandRun out = RunTool(std::string(c.command) + " " + f);
    EXPECT_EQ(out.status, c.status) << out.output;
    EXPECT_NE(out.output.find(c.said), std::string::npos) << out.output;
    EXPECT_EQ(RunTool("find " + f + " 1 " + c.record5).output, "5\n");
    EXPECT_EQ(ReadRawFile(f + ".DIA").size(), 1u);
    if (c.status == 0) {
      EXPECT_EQ(RunTool("check " + f).output, "ok\n");
      continue;
    }
    EXPECT_NE(out.output.find("kept as " + f + ".JNL"), std::string::npos) << out.output;
    EXPECT_EQ(ReadRawFile(f + ".JNL"), journal);
  }
}
}  // namespace

namespace {
// An employee record in the payroll tool's layout (tests/app has the tool's own): the code at 4,
// the Thai name at 14, the department at 303, each a length byte and its characters.
std::string PayrollRecord(const std::string& code, const std::string& dept, const std::string& name) {
  std::string record(2567, '\0');
  const auto put = [&record](size_t at, const std::string& text) {
    record[at] = static_cast<char>(text.size());
    record.replace(at + 1, text.size(), text);
  };
  put(4, code);
  put(14, name);
  put(303, dept);
  return record;
}

// A record of isam's own layout holding `keys`.
std::string IsamLayoutRecord(const std::vector<std::string>& keys) {
  std::string record(4, '\0');
  for (const std::string& k : keys) record += static_cast<char>(k.size()) + k;
  record.resize(2567, '\0');
  return record;
}

// The five key texts the payroll tool gives an employee of that code, department and name (of two
// parts, neither starting with a leading vowel), as docs/format-payroll-files.md lays them out: the
// code; the department and the code; 26 blanks (no date, no text); the name's parts joined without
// their blank, padded to 40; 20 blanks.
std::vector<std::string> PayrollKeys(const std::string& code, const std::string& dept, const std::string& name) {
  const std::string joined = name.substr(0, name.find(' ')) + name.substr(name.find(' ') + 1);
  return {code, dept + code, std::string(26, ' '), (joined + std::string(40, ' ')).substr(0, 40), std::string(20, ' ')};
}

// The references key `keyNo` lists, in key order.
std::multiset<std::string> ListedRefs(const std::string& f, int keyNo) {
  std::multiset<std::string> refs;
  std::istringstream lines(RunTool("list " + f + " " + std::to_string(keyNo)).output);
  for (std::string line; std::getline(lines, line);) refs.insert(line.substr(line.rfind('\t') + 1));
  return refs;
}
}  // namespace

// delete removes every entry naming the record in every key, found by the references the entries
// hold, whatever the record's layout: after it check is ok, every key lists the same records, and
// the code is added again.  A stale entry in key 2 naming a record in use (a deletion that left it,
// the record reused by another employee) is a problem of check, naming the key, the counts and the
// record; the reindex reads every record's keys, in isam's layout and with the payroll tool's own
// key builders in its employee file, and drops the stale entry: check is then ok, every key lists
// the same records, and the deleted employee's code goes in again.  (On the payroll tool's file
// delete removed key 1's entry alone, check said "ok" once the record was reused, and isam's
// reindex, which could not read the tool's records, listed the record by no key and left the file
// refused.)
TEST(IsamTool, DeleteRemovesEveryEntryNamingTheRecordWhateverItsLayout) {
  const struct {
    const char* layout;
    const char* name;
    bool payroll;  // records in the payroll tool's layout
  } cases[] = {{"isam's own", "T", false}, {"the payroll tool's", "PRFILE01", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    TempFolder dir;
    const std::string f = dir / c.name;
    ASSERT_EQ(RunTool("create " + f + " 2567 9:0 11:0 26:1 40:1 20:1").status, 0);
    // Adds the employee through the engine as the program that writes the layout does: the record,
    // then each key; its record number.
    const auto add = [&](const std::string& code, const std::string& dept) {
      const std::string name = "name " + code;
      const std::vector<std::string> keys = PayrollKeys(code, dept, name);
      const std::string record = c.payroll ? PayrollRecord(code, dept, name) : IsamLayoutRecord(keys);
      IsamInit(0, 64);
      IsamFileBlock* fb = nullptr;
      IsamOpenFileBlock(fb, f, false, false, false, false);
      Integer ref = 0;
      IsamAddRecord(fb, ref, record.data());
      for (size_t k = 0; k < keys.size() && IsamLastOK; ++k)
        IsamInsertKey(fb, static_cast<Integer>(k + 1), ref, keys[k]);
      const bool added = IsamLastOK;
      IsamCloseFileBlock(fb);
      IsamExit();
      return added ? ref : 0;
    };
    const auto everyKeyLists = [&](const std::multiset<std::string>& refs) {
      for (int k = 1; k <= 5; ++k) EXPECT_EQ(ListedRefs(f, k), refs) << "key " << k;
    };
    for (const char* code : {"E001", "E002", "E003"}) ASSERT_NE(add(code, "03"), 0);
    const CommandRun deleted = RunTool("delete " + f + " 2");
    EXPECT_EQ(deleted.status, 0) << deleted.output;
    EXPECT_EQ(RunTool("check " + f).output, "ok\n");
    everyKeyLists({"1", "3"});
    // The code again, in record 2 (the free chain's): every key takes its texts.
    EXPECT_EQ(add("E002", "03"), 2);
    EXPECT_EQ(RunTool("check " + f).output, "ok\n");
    // A stale entry in key 2: a deleted employee's text, naming record 1, which is in use.
    IsamInit(0, 8);
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, f, false, false, false, false);
    IsamInsertKey(fb, 2, 1, "01T027");
    IsamCloseFileBlock(fb);
    IsamExit();
    const CommandRun stale = RunTool("check " + f);
    EXPECT_EQ(stale.status, 1);
    EXPECT_NE(stale.output.find("problem: key 2: 4 entries for the 3 records in use: record 1 is named by 2 entries"
                                " (isam reindex mends it)"),
              std::string::npos)
        << stale.output;
    const CommandRun reindex = RunTool("reindex " + f);
    EXPECT_EQ(reindex.status, 0) << reindex.output;
    EXPECT_NE(reindex.output.find("keys from the records"), std::string::npos) << reindex.output;
    EXPECT_EQ(RunTool("check " + f).output, "ok\n");
    everyKeyLists({"1", "2", "3"});
    EXPECT_EQ(RunTool("find " + f + " 2 03E001").output, "1\n");
    // The deleted employee's code goes in again: its department entry is gone.
    EXPECT_EQ(RunTool("find " + f + " 2 01T027").status, 1);
    EXPECT_EQ(add("T027", "01"), 4);
    EXPECT_EQ(RunTool("check " + f).output, "ok\n");
  }
}

// A record of isam's own layout in the payroll tool's employee file (its key texts one after
// another: the Thai name's length byte reads 49, in a field of 40) is no employee: check names it as
// out of the file's layout, with no mend (it used to compare it through the tool's key builders,
// call its entries another text's and name the reindex, after which it said "ok" over it), and
// after the reindex, which keeps the entries the old index holds for it, check still names it.
TEST(IsamTool, ARecordOfAnotherLayoutInTheEmployeeFileIsNamedWithoutAMend) {
  TempFolder dir;
  const std::string f = dir / "PRFILE01";
  ASSERT_EQ(RunTool("create " + f + " 2567 9:0 11:0 26:1 40:1 20:1").status, 0);
  IsamInit(0, 64);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, f, false, false, false, false);
  const auto add = [&](const std::string& record, const std::vector<std::string>& keys) {
    Integer ref = 0;
    IsamAddRecord(fb, ref, record.data());
    for (size_t k = 0; k < keys.size(); ++k) IsamInsertKey(fb, static_cast<Integer>(k + 1), ref, keys[k]);
    EXPECT_TRUE(IsamLastOK) << IsamErrorCode;
  };
  for (const char* code : {"E001", "E002", "E003"})
    add(PayrollRecord(code, "03", "name x"), PayrollKeys(code, "03", "name x"));
  const std::vector<std::string> isamKeys = {"E011", "02E011", "E011", "E011", "E011"};
  add(IsamLayoutRecord(isamKeys), isamKeys);
  IsamCloseFileBlock(fb);
  IsamExit();
  const std::string named =
      "problem: record 4 does not hold its keys in the layout of the file's other records: its entries cannot be"
      " compared with it\n";
  for (const char* after : {"", "reindex"}) {
    SCOPED_TRACE(*after ? "after the reindex" : "before");
    if (*after) {
      const CommandRun reindex = RunTool("reindex " + f);
      EXPECT_NE(reindex.output.find("note: record 4: does not hold its keys in the form of the file's other records"),
                std::string::npos)
          << reindex.output;
    }
    const CommandRun check = RunTool("check " + f);
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.output, named + "1 problem(s)\n" + NotSoundLine(f, 1));
  }
}
