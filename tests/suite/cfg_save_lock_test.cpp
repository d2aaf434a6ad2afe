// QZACC.CFG saved by two programs at once: each save holds the file's save lock from its re-read to
// its rename, so neither loses the other's key; a lock another program keeps is waited for within
// the bound of a held payroll file, then the save gives up and says so.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/os/files/save_lock.h"
#include "platform/os/system/clock.h"
#include "suite/settings/cfg_settings.h"
#include "suite/settings/company_settings.h"
#include "suite/settings/configuration.h"
#include "suite/settings/locked_open.h"
#include "suite/settings/suite_folders.h"
#include "tests/support/os/child_process.h"
#include "tests/support/os/save_race.h"
#include "tests/support/suite/recording_user_interface.h"
#include "tests/support/suite/suite_folder_fixture.h"

namespace {

// The two savers of a round: the company choice (the company dialog's keys) and the import folder
// (the main window's line), each with the round's value.
void SaveKey(bool company, const std::string& value) {
  if (company) {
    CfgSettings.OpenCompanyDir = value;
    SaveCompanySettings();
  } else {
    RewriteCfgFile([&](std::vector<std::string>& lines) { SetCfgLine(lines, "PRIMPORT_DIR", value); });
  }
}

class CfgSaveLock : public SuiteFolderFixture {};

TEST_F(CfgSaveLock, TwoProgramsSavingAtOnceKeepBothKeys) {
  std::filesystem::create_directories(CfgPath().parent_path());
  WriteBytes(CfgPath(), CrLfLines({"; other programs' line", "LOOKANDFEEL=0"}));
  for (int round = 0; round < 100; ++round) {
    const std::string companyValue = "C:\\CO" + std::to_string(round);
    const std::string importValue = "/srv/import/" + std::to_string(round);
    const bool companyHolds = round % 2 == 0;
    // Each saver tells a message it showed by its exit status.
    const auto save = [&](bool company) {
      RecordingUserInterface ui;
      SaveKey(company, company ? companyValue : importValue);
      return ui.transcript.empty() ? 0 : 2;
    };
    ASSERT_NO_FATAL_FAILURE(
        RaceTwoSaves([&] { return save(companyHolds); }, [&] { return save(!companyHolds); }, round));
    const std::string cfg = ReadBytes(CfgPath());
    ASSERT_NE(cfg.find("\r\nOPENCOMPANY_DIR=" + companyValue + "\r\n"), std::string::npos) << round << "\n" << cfg;
    ASSERT_NE(cfg.find("\r\nPRIMPORT_DIR=" + importValue + "\r\n"), std::string::npos) << round << "\n" << cfg;
    ASSERT_TRUE(cfg.starts_with(CrLfLines({"; other programs' line", "LOOKANDFEEL=0"}))) << round;
  }
}

// Two users whose settings files are symbolic links to one shared QZACC.CFG: both saves replace
// the shared file, so both take its one lock (beside the shared file, not beside either link); the
// second waits for the first, and each keeps the other's key.  The links stay links.
TEST_F(CfgSaveLock, TwoUsersSettingsLinkedToOneFileKeepBothKeys) {
  const std::filesystem::path shared = root_ / "shared", users[] = {root_ / "userA", root_ / "userB"};
  std::filesystem::create_directories(shared / "cfg");
  WriteBytes(shared / "cfg/QZACC.CFG", CrLfLines({"LOOKANDFEEL=0"}));
  for (const auto& user : users) {
    std::filesystem::create_directory(user);
    std::filesystem::create_symlink(shared / "cfg/QZACC.CFG", user / "QZACC.CFG");
  }
  for (int round = 0; round < 4; ++round) {
    const std::string companyValue = "C:\\CO" + std::to_string(round), importValue = "/srv/" + std::to_string(round);
    const bool companyHolds = round % 2 == 0;
    // User A saves the company choice, user B the import folder, each through its own link.
    const auto save = [&](bool company) {
      SettingsFolder = users[company ? 0 : 1].string();
      RecordingUserInterface ui;
      SaveKey(company, company ? companyValue : importValue);
      return ui.transcript.empty() ? 0 : 2;
    };
    ASSERT_NO_FATAL_FAILURE(
        RaceTwoSaves([&] { return save(companyHolds); }, [&] { return save(!companyHolds); }, round));
    const std::string cfg = ReadBytes(shared / "cfg/QZACC.CFG");
    EXPECT_NE(cfg.find("\r\nOPENCOMPANY_DIR=" + companyValue + "\r\n"), std::string::npos) << round << "\n" << cfg;
    EXPECT_NE(cfg.find("\r\nPRIMPORT_DIR=" + importValue + "\r\n"), std::string::npos) << round << "\n" << cfg;
  }
  for (const auto& user : users) EXPECT_TRUE(std::filesystem::is_symlink(user / "QZACC.CFG")) << user;
  EXPECT_FALSE(std::filesystem::exists(users[0] / "QZACC.CFG.lock"));
  EXPECT_TRUE(std::filesystem::exists(shared / "cfg/QZACC.CFG.lock"));
}

TEST_F(CfgSaveLock, ALockKeptPastTheBoundStopsTheSaveWithOneBox) {
  std::filesystem::create_directories(CfgPath().parent_path());
  const std::string cfg = CrLfLines({"LOOKANDFEEL=0", "OTHER=1"});
  WriteBytes(CfgPath(), cfg);
  FakeClock clock(46000.5);
  ScopedClock installed(clock);
  RecordingUserInterface ui;
  {
    SaveLock other(CfgPath().string());   // another program's save, between its re-read and its rename
    ASSERT_EQ(other.TryLock(), 0u);
    CfgSettings.OpenCompanyDir = "C:\\CO";
    SaveCompanySettings();
    EXPECT_EQ(clock.TickCount(), UInt64{kHeldFileRetries} * kHeldFilePauseMs);
    WriteCfgFile();   // told once a run
  }
  EXPECT_EQ(ReadBytes(CfgPath()), cfg);
  EXPECT_EQ(ui.transcript, (std::vector<RecordingUserInterface::Entry>{
                               {"message", MessageKindError,
                                std::string("ไม่ได้บันทึกแฟ้ม "_cp874) + CfgPath().string() +
                                    std::string(" เพราะโปรแกรมอื่นกำลังบันทึกแฟ้มนี้อยู่ แฟ้มเดิมยังคงอยู่ไม่เปลี่ยนแปลง"_cp874)}}));
  SaveCompanySettings();   // released: saved
  EXPECT_NE(ReadBytes(CfgPath()).find("OPENCOMPANY_DIR=C:\\CO\r\n"), std::string::npos);
}

// A FIFO in the companion's place (whose open would wait for a writer forever): the save is
// refused at once with one box, well within the bound of a held file, and the file is as it was.
TEST_F(CfgSaveLock, AFifoInTheCompanionsPlaceIsRefusedWithinTheBound) {
  std::filesystem::create_directories(CfgPath().parent_path());
  const std::string cfg = CrLfLines({"LOOKANDFEEL=0"});
  WriteBytes(CfgPath(), cfg);
  ASSERT_EQ(mkfifo((CfgPath().string() + ".lock").c_str(), 0666), 0);
  FakeClock clock(46000.5);
  ScopedClock installed(clock);
  RecordingUserInterface ui;
  CfgSettings.OpenCompanyDir = "C:\\CO";
  SaveCompanySettings();
  EXPECT_LE(clock.TickCount(), UInt64{kHeldFileRetries} * kHeldFilePauseMs);
  EXPECT_EQ(ReadBytes(CfgPath()), cfg);
  ASSERT_EQ(ui.transcript.size(), 1u);
  EXPECT_EQ(ui.transcript[0].kind, MessageKindError);
  EXPECT_NE(ui.transcript[0].text.find(CfgPath().string()), std::string::npos) << ui.transcript[0].text;
}

}  // namespace
