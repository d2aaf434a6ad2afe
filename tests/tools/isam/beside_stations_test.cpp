// The isam tool beside a station that has the file open in network mode (as the payroll tool has
// its company): every refusal says how to share the file or why it cannot be shared, and with
// --net the command works beside it.  And check names the mend of an index file that is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/os/system/random.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/status/isam_status.h"
#include "tests/support/os/child_process.h"
#include "tests/support/os/temp_folder.h"
#include "tool_file.h"

namespace {
// T: records A1 in G1 and A2 in G2.
std::string SeedTwoRecords(const TempFolder& dir) {
  const std::string f = dir / "T";
  MakeToolFile(f, {.records = 2, .prefix = "A", .groups = 3, .freeEvery = 0});
  return f;
}

// A station of the engine's network mode (as the payroll tool's), or of its single-station mode, holding
// the file open in another process until the test is done.
struct HoldingStation {
  HoldingStation(const std::string& f, bool network)
      : process([f, network](Channel& ch) {
          IsamInit(network ? 2 : 0, 8);
          IsamFileBlock* fb = nullptr;
          IsamOpenFileBlock(fb, f, false, false, false, network);
          ch.Send(IsamLastOK ? 0 : static_cast<DWORD>(IsamErrorCode));
          ch.Receive();
          IsamCloseFileBlock(fb);
          IsamExit();
          return 0;
        }) {}
  ChildProcess process;
};

TEST(IsamToolBesideAStation, EveryRefusalSaysHowToShareTheFileOrWhyItCannot) {
  TempFolder dir;
  const std::string f = SeedTwoRecords(dir);
  const struct {
    bool networkStation;
    std::string args;
    int status;
    std::string said;   // a line of the output
  } cases[] = {
      {true, "repair " + f, 1,
       "isam: repair: if the payroll tool or another station has the company open, add --net to repair as the "
       "stations do\n"},
      {true, "delete " + f + " 1", 1,
       "isam: delete: if the payroll tool or another station has the company open, add --net to delete as the "
       "stations do\n"},
      {true, "reindex " + f, 1,
       "isam: other stations have the file open (or a program holds one of its files): a reindex needs it alone; "
       "try again when they have closed it\n"},
      {true, "--net repair " + f, 0, ""},
      {false, "--net find " + f + " 1 A2", 1,
       "isam: find: a program has the file open without sharing it (in single-station mode, as isam without --net "
       "opens it); it must end first\n"},
  };
  for (const auto& c : cases) {
    HoldingStation station(f, c.networkStation);
    ASSERT_EQ(station.process.Receive(), 0u);
    const CommandRun run = RunTool(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << c.args << "\n" << run.output;
    station.process.Send(0);
    EXPECT_EQ(station.process.Wait(), 0);
  }
}

// The dialog file of a station that died in a save-mode change: a journal of one header record, the
// data header of `f` as it stands, no free-chain value.
std::string HeaderJournal(const std::string& f) {
  return std::string("\0\xe8\x03\0\0", 5) + ReadRawFile(f + ".DAT").substr(0, 21) + std::string(7, '\0') +
         "\xfe\xff\xff\xff";
}

// What a station that died left in the dialog file beside one that still has the file open: isam
// --net repair puts it right as the stations' opens do, whoever else is in (its usage said "only
// while no other station has the file open"), and the file then reads and checks whole.
TEST(IsamToolBesideAStation, NetRepairPutsADeadStationsDialogFileRight) {
  const struct {
    const char* left;
    std::function<std::string(const std::string& f)> dialog;   // the dialog file's bytes
  } cases[] = {
      {"an area cut short after its first piece",
       [](const std::string& f) { return ReadRawFile(f + ".DIA").substr(0, 3 + 513); }},
      {"a save-mode journal", HeaderJournal},
      {"a dialog file of one byte", [](const std::string&) { return std::string(1, '\0'); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    TempFolder dir;
    const std::string f = SeedTwoRecords(dir);
    HoldingStation station(f, true);
    ASSERT_EQ(station.process.Receive(), 0u);
    WriteRawFile(f + ".DIA", c.dialog(f));
    const CommandRun repair = RunTool("--net repair " + f);
    EXPECT_EQ(repair.status, 0) << repair.output;
    EXPECT_EQ(ReadRawFile(f + ".DIA").size(), 1004u) << "a whole area";
    EXPECT_EQ(RunTool("check " + f).output, "note: station area of 1001 slots\nok\n");
    EXPECT_EQ(RunTool("--net list " + f + " 1").output, "A1\t1\nA2\t2\n");
    station.process.Send(0);
    EXPECT_EQ(station.process.Wait(), 0);
  }
}

// A command that changes the file, beside an idle station and a dead station's save-mode journal,
// opens to undo it at once: it no longer first looks through the file as a reader, which waits about
// 3 seconds for a writer to undo the journal (as find does, then refused) and so waited for itself.
// The wait is compared with the reader's own, taken just before: the add ends well within it.
TEST(IsamToolBesideAStation, AChangeBesideADeadStationsJournalDoesNotWaitForAWriter) {
  using Clock = std::chrono::steady_clock;
  // The file as a station that died left it, beside one that is in: what each command meets.
  struct DeadJournal {
    TempFolder dir;
    std::string f = SeedTwoRecords(dir);
    HoldingStation station{f, true};
    DeadJournal() {
      EXPECT_EQ(station.process.Receive(), 0u);
      WriteRawFile(f + ".DIA", HeaderJournal(f));
    }
    ~DeadJournal() {
      station.process.Send(0);
      EXPECT_EQ(station.process.Wait(), 0);
    }
  };
  Clock::duration readerWait{};
  {
    const DeadJournal dead;
    const Clock::time_point start = Clock::now();
    const CommandRun find = RunTool("--net find " + dead.f + " 1 A1");
    readerWait = Clock::now() - start;
    EXPECT_EQ(find.status, 1) << find.output;
    EXPECT_NE(find.output.find("cannot be read without writing"), std::string::npos) << find.output;
  }
  for (const char* command : {"--net --save add ", "--net --save delete ", "--net add "}) {
    SCOPED_TRACE(command);
    const DeadJournal dead;
    const bool add = std::string_view(command).ends_with("add ");
    const Clock::time_point start = Clock::now();
    const CommandRun change = RunTool(command + dead.f + (add ? " A3 G0" : " 1"));
    EXPECT_LT(Clock::now() - start, readerWait);
    EXPECT_EQ(change.status, 0) << change.output;
    EXPECT_EQ(RunTool("--net list " + dead.f + " 1").output, add ? "A1\t1\nA2\t2\nA3\t3\n" : "A2\t2\n");
    EXPECT_EQ(RunTool("check " + dead.f).output, "note: station area of 1001 slots\nok\n");
  }
}

// A station of network mode that keeps changing the file until the file STOP appears in its folder:
// each change, under the Fileblock lock, adds a record with both keys, and every third one also
// deletes one of the station's own with its keys.  Lock conflicts are retried.  After each change
// the station pauses three times as long as the change took, as a clerk's station does between
// rows: four of them hold the lock most of the time, each for a change's length on this machine.
int ChangingStation(const std::string& f, bool save, int s, Channel& ch) {
  Randomize();
  IsamInit(2, 64);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, f, false, false, save, true);
  ch.Send(IsamLastOK ? 0 : static_cast<DWORD>(IsamErrorCode));
  if (!fb || ch.Receive() == kChannelClosed) return 10;
  const std::filesystem::path stop = std::filesystem::path(f).parent_path() / "STOP";
  std::vector<std::pair<Integer, int>> own;   // record, index
  auto retried = [](const std::function<void()>& op) {
    do op();
    while (!IsamLastOK && IsamErrorClass() == isam_class::Conflict);
    return IsamLastOK;
  };
  auto texts = [s](int i) {
    return std::pair{"S" + std::to_string(s) + "-" + std::to_string(i), "G" + std::to_string(i % 3)};
  };
  for (int i = 0; !std::filesystem::exists(stop); ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (!retried([&] { IsamLockFileBlock(fb); })) return 11;
    const auto [code, group] = texts(i);
    Integer ref = 0;
    IsamAddRecord(fb, ref, ToolRecord(code, group).data());
    if (IsamLastOK) IsamInsertKey(fb, 1, ref, code);
    if (IsamLastOK) IsamInsertKey(fb, 2, ref, group);
    if (IsamLastOK && i % 3 == 2) {
      const auto [gone, j] = own.front();
      own.erase(own.begin());
      const auto [goneCode, goneGroup] = texts(j);
      IsamRemoveKey(fb, 1, gone, goneCode);
      if (IsamLastOK) IsamRemoveKey(fb, 2, gone, goneGroup);
      if (IsamLastOK) IsamFreeRecord(fb, gone);
    }
    if (!IsamLastOK) return 12;
    own.emplace_back(ref, i);
    IsamUnlockFileBlock(fb);
    if (!IsamLastOK) return 13;
    std::this_thread::sleep_for(3 * (std::chrono::steady_clock::now() - start));
  }
  IsamCloseFileBlock(fb);
  IsamExit();
  return IsamLastOK ? 0 : 14;
}

// isam check beside four stations that keep changing the file, in network mode and in network save
// mode: every check gives the verdict "ok", or, where the stations keep it from reading the files
// as one state, none (status 3, "no verdict: ..."); never a problem, nor a mend, of the sound
// file.  (Beside 15 stations 18,125 of 18,139 checks called the file damaged, with "(isam reindex
// mends it)": check read the three files while the stations changed them.)
TEST(IsamToolCheck, BesideFourWritingStationsGivesOkOrNoVerdictNeverAMend) {
  constexpr int kStations = 4, kChecks = 6;
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "network save mode" : "network mode");
    TempFolder dir;
    const std::string f = dir / "T";
    MakeToolFile(f, {.records = 20, .prefix = "A", .groups = 3, .freeEvery = 0});
    std::vector<std::unique_ptr<ChildProcess>> stations;
    for (int s = 0; s < kStations; ++s)
      stations.push_back(
          std::make_unique<ChildProcess>([&, s](Channel& ch) { return ChangingStation(f, save, s, ch); }));
    for (auto& station : stations) ASSERT_EQ(station->Receive(), 0u);
    for (auto& station : stations) station->Send(0);
    int verdicts = 0;
    for (int i = 0; i < kChecks; ++i) {
      const CommandRun check = RunTool("check " + f);
      const bool ok = check.status == 0 && check.output.ends_with("\nok\n");
      EXPECT_TRUE(ok || (check.status == 3 && check.output.starts_with("no verdict: stations are changing the file") &&
                         check.output.ends_with("\nisam: check: no verdict (exit 3), for the reason on the standard"
                                                " output; nothing was changed: run it again later\n")))
          << check.status << "\n" << check.output;
      verdicts += ok;
    }
    std::ofstream(dir / "STOP") << "";
    for (auto& station : stations) EXPECT_EQ(station->Wait(), 0);
    std::cout << (save ? "network save mode: " : "network mode: ") << verdicts << " of " << kChecks
              << " checks beside the stations gave a verdict\n";
    const CommandRun after = RunTool("check " + f);
    EXPECT_EQ(after.status, 0) << after.output;
  }
}

// An index file that is gone, or whose key headers are, is a problem whose mend is the reindex
// under the key table: every command that meets it names that mend, and the mend works.
TEST(IsamToolCheck, NamesTheMendOfAnIndexWithoutItsKeyHeaders) {
  struct Case {
    const char* damage;
    const char* index;   // the index file's bytes; nullptr: removed
    const char* checkSays;
    const char* refusalSays;
  };
  const Case cases[] = {
      {"removed", nullptr, ".IX is missing (isam reindex with the key table", "the index file "},
      {"emptied", "", "index file too short for key 1 (isam reindex with the key table", "the key headers of "},
      {"overwritten", "0123456789abcdefghijklmnopqrstuvwxyz0123456789abcdefghij", "header fails its check",
       "the key headers of "},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    const std::string f = SeedTwoRecords(dir);
    if (c.index == nullptr)
      std::filesystem::remove(f + ".IX");
    else
      std::ofstream(f + ".IX", std::ios::binary | std::ios::trunc) << c.index;
    const CommandRun check = RunTool("check " + f);
    EXPECT_EQ(check.status, 1) << c.damage;
    EXPECT_NE(check.output.find(c.checkSays), std::string::npos) << c.damage << "\n" << check.output;
    const CommandRun find = RunTool("find " + f + " 2 G2");
    EXPECT_EQ(find.status, 1) << c.damage;
    EXPECT_NE(find.output.find(std::string(c.refusalSays)), std::string::npos) << c.damage << "\n" << find.output;
    EXPECT_NE(find.output.find("; isam reindex " + f + " LEN:DUP... rebuilds it under the file's own key table"),
              std::string::npos)
        << c.damage << "\n" << find.output;
    EXPECT_EQ(RunTool("reindex " + f).status, 1) << c.damage;
    EXPECT_EQ(RunTool("reindex " + f + " 8:0 4:1").status, 0) << c.damage;
    EXPECT_EQ(RunTool("find " + f + " 2 G2").output, "2\n") << c.damage;
  }
}
}  // namespace
