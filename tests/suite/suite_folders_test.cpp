/*
 * Runs the suite's start-up against test folders and a fixed clock, and checks which settings,
 * data and report paths come out. The first test takes the whole start-up with usable folders; the
 * second calls only the folder steps and makes one location unusable per row. The results are
 * globals and the process's current folder, so rows are set up afresh through the environment.
 */
#include "suite/settings/suite_folders.h"

#include <gtest/gtest.h>

#include "platform/core/dates/date_time.h"
#include "platform/core/runtime/units.h"
#include "platform/os/system/clock.h"
#include "platform/os/folders/folders.h"
#include "suite/texts/frame_characters.h"
#include "suite/settings/report_temp.h"
#include "suite/settings/suite_runtime.h"
#include "tests/support/suite/suite_folder_fixture.h"

namespace {

class SuiteFolders : public SuiteFolderFixture {
 protected:
  // Units are finalized before the base class takes its own set-up down, since the start-up ran on
  // top of that set-up.
  void TearDown() override {
    FinalizeUnits();
    SuiteFolderFixture::TearDown();
  }
};

TEST_F(SuiteFolders, StartUpCreatesTheSettingsDataAndReportFolders) {
  // The report name is this moment as day, month, year and time: 5 March 2026, 14:07:09 gives
  // 05032026140709.
  FakeClock clock(EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 0));
  ScopedClock installed(clock);
  // Set to something other than 'A' first, so the check at the end proves that start-up selects
  // the style itself.
  SelectFrameStyle('H');

  InitializeSuiteRuntime();

  const std::string temp = temp_.string() + "/";
  EXPECT_EQ(ProgramFolder, program_.string());
  EXPECT_EQ(SettingsFolder, (config_ / "Quendry").string());
  EXPECT_EQ(CfgFilePath(), (config_ / "Quendry" / "QZACC.CFG").string());
  EXPECT_EQ(TempFolder, temp);
  EXPECT_EQ(TempDataFolder, temp + "qzacc_data/");
  EXPECT_EQ(ReportTempBase, temp + "qzacc_report_temp/~05032026140709");
  EXPECT_EQ(ReportColumnFile, ReportTempBase + ".col");
  for (const auto& folder : {config_ / "Quendry", temp_ / "qzacc_data", temp_ / "qzacc_report_temp"})
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
  EXPECT_EQ(GetCurrentDir(), program_.string());
  EXPECT_EQ(FrameStyleLetter, 'A');
  EXPECT_EQ(CfgSettings.BackgroundPicture, program_.string() + "/Wallpaper/Wallpaper_001.jpg");
}

TEST_F(SuiteFolders, FoldersThatCannotBeMadeOrEnteredFallBack) {
  const std::string program = program_.string();
  struct Case {
    const char* what;
    std::string configHome, tempDir;   // environment
    const char* blockedFile;           // a file in TMPDIR where a folder should go
    std::string settings, temp, data, report;
  };
  const std::string temp = temp_.string() + "/";
  // An unusable temporary folder leaves TempFolder empty and the other paths relative; an unusable
  // config home puts the settings in the program folder. A blocked subfolder costs only itself:
  // its files go straight into the temporary folder, so a blocked report folder gives temp + "~".
  const Case cases[] = {
      {"temporary folder is a file", config_.string(), (root_ / "plain-file").string(), nullptr,
       (config_ / "Quendry").string(), "", "qzacc_data/", "qzacc_report_temp/~"},
      {"temporary folder missing", config_.string(), (root_ / "missing").string(), nullptr,
       (config_ / "Quendry").string(), "", "qzacc_data/", "qzacc_report_temp/~"},
      {"config home is a file", (root_ / "plain-file").string(), temp_.string(), nullptr, program, temp,
       temp + "qzacc_data/", temp + "qzacc_report_temp/~"},
      {"data folder blocked", config_.string(), temp_.string(), "qzacc_data", (config_ / "Quendry").string(), temp,
       temp, temp + "qzacc_report_temp/~"},
      {"report folder blocked", config_.string(), temp_.string(), "qzacc_report_temp",
       (config_ / "Quendry").string(), temp, temp + "qzacc_data/", temp + "~"},
  };
  // Written once, outside the folder that the loop empties, so it is there for the rows that name
  // it.
  WriteBytes(root_ / "plain-file", "not a folder");
  FakeClock clock(EncodeDate(2026, 3, 5) + EncodeTime(8, 0, 1, 0));
  ScopedClock installed(clock);
  for (const Case& c : cases) {
    // Folders made by the previous row would otherwise still exist and stand where the blocking
    // file has to go.
    std::filesystem::remove_all(temp_);
    std::filesystem::create_directory(temp_);
    if (c.blockedFile != nullptr) WriteBytes(temp_ / c.blockedFile, "x");
    setenv("XDG_CONFIG_HOME", c.configHome.c_str(), 1);
    setenv("TMPDIR", c.tempDir.c_str(), 1);

    // The report path starts with the temporary folder settled here, so this call comes before
    // PrepareReportTemp.
    InitSuiteFolders();
    PrepareReportTemp();

    EXPECT_EQ(SettingsFolder, c.settings) << c.what;
    EXPECT_EQ(TempFolder, c.temp) << c.what;
    EXPECT_EQ(TempDataFolder, c.data) << c.what;
    EXPECT_EQ(ReportTempBase, c.report + "05032026080001") << c.what;
    EXPECT_EQ(GetCurrentDir(), program) << c.what;
    if (c.temp.empty()) {   // relative names land in the program folder
      EXPECT_TRUE(std::filesystem::is_directory(program_ / "qzacc_data")) << c.what;
      EXPECT_TRUE(std::filesystem::is_directory(program_ / "qzacc_report_temp")) << c.what;
    }
  }
}

}  // namespace
