// The isam tool beside a station that has the file open in network mode (as the payroll tool has
// its company): every refusal says how to share the file or why it cannot be shared, and with
// --net the command works beside it.  And check names the mend of an index file that is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "suite/isam/engine/isam_engine.h"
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
