// gridload as a program: the lines it prints for a fixture with a multi-line cell, a TAB and
// backslashes, in the locale's character set or the one asked for, its notes of what a load passed
// over, a line limit, and its exit statuses with what it writes to stderr.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/os/temp_folder.h"

namespace {

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

class GridloadTest : public ::testing::Test {
 protected:
  // gridload ARGS, with the locale LC_ALL names (the caller's when empty).
  Outcome Gridload(const std::string& args, const std::string& locale = "") {
    const std::string out = folder_ / "out";
    const std::string err = folder_ / "err";
    const std::string environment = locale.empty() ? "" : "LC_ALL=" + locale + " ";
    const int status =
        std::system((environment + GRIDLOAD_TOOL + " " + args + " >" + out + " 2>" + err).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadRawFile(out), ReadRawFile(err)};
  }
  static std::string Fixture(const std::string& name) {
    return std::string(std::getenv("PR_SOURCE_DIR")) + "/tests/tools/gridload/" + name;
  }
  TempFolder folder_;
};

TEST_F(GridloadTest, PrintsEveryCellOfTheLoadedFile) {
  const Outcome run = Gridload(Fixture("multiline.csv"));
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.err, "");
  // A default grid has 5 columns; loading only ever adds columns.
  EXPECT_EQ(run.out,
            "3 5\n"
            "0,0\tCode\n1,0\tNote\n2,0\tPath\n3,0\t\n4,0\t\n"
            "0,1\tE1\n1,1\tfirst line\\r\\nsecond line\n2,1\tC:\\\\payroll\\\\in\n3,1\t\n4,1\t\n"
            "0,2\tE2\n1,2\ttab\\there\n2,2\tx\n3,2\t\n4,2\t\n");
}

// The other bytes go out as the locale says: the cell's own in code page 874 (also under a UTF-8
// locale with --encoding cp874), their characters in UTF-8 where the locale says UTF-8.
TEST_F(GridloadTest, EscapesControlBytesAndWritesTheOthersInTheLocalesCharacterSet) {
  WriteRawFile(folder_ / "bytes.txt", std::string("a\x01\x1f\x7f\x80\xA1z", 7));
  const std::string raw = "\x80\xA1", utf8 = "\u20AC\u0E01";
  const struct {
    const char* locale;
    const char* option;
    std::string cell;
  } cases[] = {{"C", "", raw},
               {"C.UTF-8", "", utf8},
               {"C.UTF-8", " --encoding cp874", raw},
               {"C", " --encoding utf-8", utf8}};
  for (const auto& c : cases) {
    const Outcome run = Gridload(folder_ / "bytes.txt" + c.option, c.locale);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "1 5\n0,0\ta\\x01\\x1f\\x7f" + c.cell + "z\n1,0\t\n2,0\t\n3,0\t\n4,0\t\n")
        << c.locale << c.option;
  }
}

// What the load passed over is noted on stderr by its line; the cells are printed as loaded.
TEST_F(GridloadTest, NotesTheLinesWhereTheLoadPassedOverText) {
  WriteRawFile(folder_ / "hidden.csv", "a,b\r\nc\rd\r\n\"e\r\nf\x1Ag");
  const Outcome run = Gridload(folder_ / "hidden.csv");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out.substr(0, 4), "3 5\n");
  EXPECT_NE(run.out.find("0,1\tcd\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.err,
            "gridload: line 2: a CR alone parted two lines, which load as one row\n"
            "gridload: line 4: a Ctrl-Z ended the text; the rest of the file is not loaded\n"
            "gridload: line 3: a quoted field opened here never closes and holds every later line\n");
}

TEST_F(GridloadTest, ALineLimitLoadsThatManyRecords) {
  const Outcome run = Gridload(Fixture("multiline.csv") + " 2");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out.substr(0, 4), "2 5\n");
}

TEST_F(GridloadTest, AMissingFileOrAFifoGivesTheGridsMessageAndExitOne) {
  const std::string missing = folder_ / "missing.csv";
  const std::string fifo = folder_ / "fifo.csv";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string file;
    std::string err;
  } cases[] = {{missing, "Cannot open file " + missing + "\n"},
               // Refused by name, before anything is opened: no writer is needed, nothing waits.
               {fifo, "Cannot open file " + fifo + ": it is a FIFO, read once only, and the grid reads a file twice\n"}};
  for (const auto& c : cases) {
    const Outcome run = Gridload(c.file);
    EXPECT_EQ(run.code, 1) << c.file;
    EXPECT_EQ(run.out, "") << c.file;
    EXPECT_EQ(run.err, c.err) << c.file;
  }
}

TEST_F(GridloadTest, WrongArgumentsGiveTheUsageAndExitTwo) {
  const std::string usage = "usage: gridload FILE [MAXROWS] [--encoding utf-8|cp874]\n";
  const struct {
    const char* args;
    std::string err;
  } cases[] = {{"", usage},
               {"a b c", usage},
               {"file notanumber", usage},
               {"file --encoding latin1", "gridload: unknown encoding latin1: give utf-8 or cp874\n" + usage}};
  for (const auto& c : cases) {
    const Outcome run = Gridload(c.args);
    EXPECT_EQ(run.code, 2) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
}

}   // namespace
