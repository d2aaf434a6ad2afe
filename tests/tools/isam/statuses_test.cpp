// Every non-zero status of the isam tool comes with a line on its standard error, so that a script
// that keeps only the errors, or a person who reads them, learns why; and dump names what keeps it
// from showing a file whole (a file that is no record file among them).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/os/run_command.h"
#include "tests/support/os/temp_folder.h"
#include "tool_file.h"

namespace {

// The tool's run with its standard error alone (the standard output dropped).
CommandRun ErrorsOf(const std::string& args) {
  return RunCommand(std::string(ISAM_TOOL) + " " + args + " 2>&1 >/dev/null");
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST(IsamToolStatus, EveryNonZeroStatusIsToldOnTheStandardError) {
  TempFolder dir;
  const std::string sound = dir / "T";
  MakeToolFile(sound, {.records = 4, .freeEvery = 2});
  // A file of text where a record file belongs, and a sound data file beside an index whose key
  // header is overwritten.
  const std::string text = dir / "TEXT";
  WriteBytes(text + ".DAT", "employee_code,name,salary\nE001,Somchai,45000\nE002,Malee,38000\n");
  WriteBytes(text + ".IX", "");
  const std::string badIndex = dir / "BADIX";
  MakeToolFile(badIndex, {.records = 2, .freeEvery = 0});
  WriteBytes(badIndex + ".IX", std::string(600, 'x'));
  const struct {
    std::string args;
    int status;
    std::string said;   // the start of the standard error
  } cases[] = {
      {"dump " + text, 1,
       "isam: dump: " + text + ".DAT is not a record file: its header gives 109 keys (a record file has at most"
       " 100)\n"},
      {"dump " + dir / "SHORT", 1, "isam: dump: cannot read " + dir / "SHORT" + ".DAT\n"},
      {"dump " + badIndex, 1,
       "isam: dump: " + badIndex + ".IX: key 1's header fails its check (10122), so the index pages cannot be located\n"},
      {"check " + text, 1, NotSoundLine(text, 1)},
      {"check " + badIndex, 1, NotSoundLine(badIndex, 1)},
      {"find " + sound + " 1 C9", 1, "isam: find: error 10200"},
      {"show " + sound + " 2", 1, "isam: show: " + sound + " is not an employee file"},
      {"delete " + sound + " 2", 1, "isam: delete: record 2 is not in use\n"},
      {"create " + sound + " 40 8:0", 1, "isam: create: " + sound + ".DAT is there already"},
      {"reindex " + text, 1, "isam: reindex " + text + ": error"},
      {"list " + sound + " 3", 1, "isam: list: error 10164"},
      {"add " + sound + " only-one", 2, "isam: add: 1 key texts for a file with 2 keys\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const CommandRun run = ErrorsOf(c.args);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_EQ(run.output.substr(0, c.said.size()), c.said);
  }
  // A whole file: status 0, nothing on the standard error.
  for (const char* command : {"dump ", "check "}) EXPECT_EQ(ErrorsOf(command + sound).output, "") << command;
}

// A command whose output cannot all be written (the standard output a full disk: /dev/full) fails
// with status 1 and says so, whatever the command: a dump or a list cut short by a full disk was
// reported as done, and add's record number was lost with status 0.  (The cause is known where the
// failing write is the last one; an earlier one's may have been overwritten.)
TEST(IsamToolStatus, OutputThatCannotBeWrittenIsAFailure) {
  TempFolder dir;
  const std::string f = dir / "T";
  MakeToolFile(f, {.records = 300, .freeEvery = 0});
  // dump and list write more than the output's buffer; find and add one short line at the end.
  for (const std::string& args : {"dump " + f, "list " + f + " 1", "find " + f + " 1 C7", "check " + f,
                                  "add " + f + " N1 G1", std::string("--help")}) {
    SCOPED_TRACE(args);
    const CommandRun run = RunCommand(std::string(ISAM_TOOL) + " " + args + " 2>&1 >/dev/full");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("isam: " + args.substr(0, args.find(' ')) +
                              ": its output could not all be written to the standard output"),
              std::string::npos)
        << run.output;
  }
  // Where the failing write is the last one, its cause is named.
  EXPECT_NE(RunCommand(std::string(ISAM_TOOL) + " find " + f + " 1 C7 2>&1 >/dev/full")
                .output.find("standard output (There is not enough space on the disk)"),
            std::string::npos);
  EXPECT_EQ(RunTool("find " + f + " 1 N1").output, "301\n") << "add's record was added all the same";
}
