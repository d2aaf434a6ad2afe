// The command-line tools answer alike: --help prints the usage on standard output and exits 0,
// creating nothing (the payroll tool and the scripts included, where a display is named that no
// server answers: --help is told before any file, folder or display is touched); wrong usage
// (nothing at all, an option none of them knows, a command's wrong arguments) prints the usage on
// standard error and exits 2, standard output left empty.  The programs that show windows (the
// payroll tool, rtm preview) refuse a display that cannot be opened the same way: status 2, the
// reason on standard error, no file written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/os/temp_folder.h"

namespace {

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// The tools this build made, by name: "name=path," pairs from the build.
std::map<std::string, std::string> Tools() {
  std::map<std::string, std::string> tools;
  const std::string list = USAGE_TOOLS;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = list.find(',', start);
    const std::string pair = list.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    tools[pair.substr(0, equals)] = pair.substr(equals + 1);
    start = end + 1;
  }
  return tools;
}

class ToolUsageTest : public ::testing::Test {
 protected:
  // Runs in the empty folder work_, where the settings and temporary folders lie too, with the
  // display variables of Display only (by default a display no server answers).  A run that hangs
  // (a program waiting unseen) ends after a minute with status 124.
  Outcome Run(const std::string& tool, const std::string& args, const std::string& Display = "DISPLAY=:99999") {
    const std::string out = folder_ / "out", err = folder_ / "err";
    std::filesystem::create_directories(work_);
    // Standard input is empty: a tool that waits on it (netmount's disk) must not hang the test.
    const std::string command = "cd " + work_ +
                                " && env -u DISPLAY -u WAYLAND_DISPLAY -u PR_DISPLAY -u PR_UI_SCRIPT -u SDL_VIDEODRIVER" +
                                " XDG_CONFIG_HOME=" + work_ + "/config TMPDIR=" + work_ + " " + Display + " timeout 60 " +
                                tools_.at(tool) + " " + args + " </dev/null >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadRawFile(out), ReadRawFile(err)};
  }
  const std::map<std::string, std::string> tools_ = Tools();
  TempFolder folder_;
  const std::string work_ = folder_ / "work";
};

TEST_F(ToolUsageTest, HelpPrintsTheUsageOnStandardOutputAndSucceeds) {
  ASSERT_GE(tools_.size(), 10u);
  for (const auto& [tool, path] : tools_) {
    SCOPED_TRACE(tool);
    const Outcome run = Run(tool, "--help");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out.rfind("usage: " + tool + " ", 0), 0u) << run.out;
    EXPECT_EQ(run.out.back(), '\n');
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::is_empty(work_)) << "nothing created";
  }
}

// A display the environment names that no server answers (a stale DISPLAY after a remote login),
// or PR_DISPLAY=sdl with no display named at all: told at once, status 2, no file written.  (SDL
// fell back to a driver that shows nothing: the windows showed nowhere and the programs waited for
// ever, the tool having written a company list.)
TEST_F(ToolUsageTest, ADisplayThatCannotBeOpenedIsRefusedAtOnceWithStatus2) {
  const std::string preview = "preview " SOURCE_DIR "/docs/examples/templates/employees.rtm";
  const struct {
    const char* tool;
    std::string args;
    const char* display;
    const char* reason;
  } cases[] = {
      {"payroll-import", "", "DISPLAY=:99999", "no display answers at DISPLAY=:99999"},
      {"payroll-import", "", "PR_DISPLAY=sdl DISPLAY=:99999", "no display answers at DISPLAY=:99999"},
      {"payroll-import", "", "PR_DISPLAY=sdl", "neither DISPLAY nor WAYLAND_DISPLAY names a display"},
      {"rtm", preview, "DISPLAY=:99999", "no display answers at DISPLAY=:99999"},
      {"rtm", preview, "PR_DISPLAY=sdl", "neither DISPLAY nor WAYLAND_DISPLAY names a display"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.display) + " " + c.tool + " " + c.args);
    const Outcome run = Run(c.tool, c.args, c.display);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(std::string(c.tool) + ": The display asked for by ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    // The settings and temporary folders are made as without a display; no file is.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(work_))
      EXPECT_TRUE(entry.is_directory()) << entry.path();
  }
}

TEST_F(ToolUsageTest, WrongUsageIsRefusedWithTheUsageOnStandardErrorAndStatus2) {
  const struct {
    const char* tool;
    const char* args;
  } cases[] = {
      {"isam", ""},
      {"isam", "--no-such-option x"},
      {"isam", "create"},
      {"isam", "check T extra"},   // was checked, the extra word ignored
      {"rtm", ""},
      {"rtm", "--no-such-option"},
      {"rtm", "pages"},
      {"rtm", "info a.rtm --pages 1"},
      {"rtm", "pages a.rtm --copies"},
      // Lettered numbers: "--pages 1x" printed page 1 (exit 0), "--copies 2x" and "--offset x" failed
      // with exit 1 and no usage.
      {"rtm", "print a.rtm --device PDF --out o.pdf --pages 1x"},
      {"rtm", "print a.rtm --device PDF --out o.pdf --pages abc"},
      {"rtm", "print a.rtm --device PDF --out o.pdf --copies 2x"},
      {"rtm", "info a.rtm --offset x"},
      {"rptext", ""},
      {"rptext", "file.txt --no-such-option"},
      {"rptext", "file.txt --fields 2 --type colon"},
      {"rpbarcode", ""},
      {"rpbarcode", "bcEAN_13 1 --no-such-option"},
      {"rpbarcode", "bcEAN_13 1 --pattern --dpi 0"},
      {"rpprint", ""},
      {"rpprint", "--no-such-option"},
      {"rpprint", "caps"},
      {"gridload", ""},
      {"gridload", "--no-such-option"},
      {"gridload", "file.csv ten"},
      {"formshot", ""},
      {"formshot", "--no-such-option"},
      {"formshot", "a.txt"},
      {"demo-setup.sh", ""},
      {"demo-setup.sh", "a b"},
      {"report-data-from-import.sh", ""},
      {"report-data-from-import.sh", "--no-such-option"},
      {"report-data-from-import.sh", "employees.csv"},
      {"report-data-from-import.sh", "a.csv b.csv c.csv"},
      {"reportdata", ""},
      {"reportdata", "a.csv --no-such-option"},
      {"reportdata", "a.csv b.csv --encoding latin9"},
      {"netmount", ""},
      {"netmount", "--no-such-option a b"},
      {"netmount", "a"},
  };
  for (const auto& c : cases) {
    if (!tools_.contains(c.tool)) continue;   // netmount is built only where FUSE is
    SCOPED_TRACE(std::string(c.tool) + " " + c.args);
    const Outcome run = Run(c.tool, c.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: " + std::string(c.tool) + " "), std::string::npos) << run.err;
  }
}

// run.sh refuses a script that is not there, or is a folder, before anything is installed or
// built, naming it as missing or as a folder (it entered the program folder first, looked for a
// relative name there, and then said there was no display; a folder was called missing).
TEST_F(ToolUsageTest, RunRefusesAMissingScriptAtOnce) {
  const struct {
    std::string path, why;
  } cases[] = {
      {"no-such.script", "is missing"},
      {"/nowhere/import.script", "is missing"},
      {"ไฟล์ นำเข้า.script", "is missing"},
      {work_, "is a folder, not a script"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Outcome run = Run("run.sh", "", "DISPLAY=:99999 PR_UI_SCRIPT='" + c.path + "'");
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "run.sh: the script PR_UI_SCRIPT names, " + c.path + ", " + c.why + "\n");
    EXPECT_EQ(run.out, "Nothing was imported: run.sh stopped when it tried to check its arguments (exit status 2).\n");
  }
}

// A page list's character outside digits, commas, dashes and blanks is named as typed: an ASCII one
// with the list, another by its code point, in every locale.  ("--pages ๑" said "'เน‘' holds 'เ'":
// the list and its first byte read as code page 874.)
TEST_F(ToolUsageTest, APageListsWrongCharacterIsNamedAsTyped) {
  const struct {
    const char* list;
    const char* named;
  } cases[] = {{"1x", "--pages '1x' holds 'x'"},
               {"๑", "--pages holds the character U+0E51"},
               {"1,😀", "--pages holds the character U+1F600"}};
  for (const auto& c : cases)
    for (const char* locale : {"C.UTF-8", "C"}) {
      SCOPED_TRACE(std::string(c.list) + " " + locale);
      const Outcome run = Run("rtm", std::string("print a.rtm --device PDF --out o.pdf --pages '") + c.list + "'",
                              std::string("LC_ALL=") + locale + " DISPLAY=:99999");
      EXPECT_EQ(run.code, 2);
      EXPECT_EQ(run.err.rfind(std::string(c.named) + ": a page list is page numbers and ranges separated by commas"
                              " (\"1,3,5-7\")\nusage: rtm ", 0), 0u) << run.err;
    }
}

}  // namespace
