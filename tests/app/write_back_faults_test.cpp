// Every file the tool rewrites whole (the company list, PRINFO.DAT, PRDEPT.DAT and PRACCNO.DAT at
// close, QZACC.CFG), with a writer that fails (a disk full at that byte) or ends (the process
// killed there, by the file-size signal) at each of its writes: at every 4 KiB piece the writers
// used to write, inside the first and the last, and past the end.  Afterwards the file is the old
// one unchanged or the new one whole, and a failure has told the user its cause.  A save whose
// folder sync fails (a failing disk, a lost file server: the new file's name may not outlast a power
// cut) is told as a failed save too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "app/company_files/company_list.h"
#include "app/records/departments.h"
#include "app/records/income_types.h"
#include "app/settings/payroll_settings.h"
#include "payroll_fixture.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/classic_files/classic_io.h"
#include "suite/settings/cfg_settings.h"
#include "suite/settings/configuration.h"
#include "tests/support/os/child_process.h"
#include "tests/support/os/file_size_limit.h"
#include "tools/netmount/launcher/disk_mount.h"

namespace {

namespace fs = std::filesystem;

class WriteBackFaults : public PayrollFixture {
 protected:
  // One file: where it is, how a run reads it (after writing the old bytes) and the save tested;
  // the save answers what the user was told ("" when it succeeded).
  struct FileCase {
    const char* name;
    fs::path file;
    std::string old;
    std::function<void()> read;
    std::function<std::string()> save;
  };

  std::vector<FileCase> Cases() {
    std::string list;
    for (int i = 1; i <= 90; ++i)
      list += "Company " + std::to_string(i) + ";/srv/payroll/company-" + std::to_string(i) + "\r\n";
    for (int i = 91; i <= 200; ++i) list += "; a line past the list, number " + std::to_string(i) + "\r\n";
    std::string cfg;
    for (int i = 0; i < 300; ++i) cfg += "OTHER_PROGRAM_KEY_" + std::to_string(i) + "=value\r\n";
    std::string settings(PayrollSettingsRecordBytes());
    std::string types(10 * kIncomeTypeRecordSize, 'i');
    types[7 * kIncomeTypeRecordSize + income_type::TypeA] = 0;  // set on every start
    return {
        {"USERDRV.INI", program_ / "USERDRV.INI", list,
         [this] {
           list_.emplace();
           list_->Load();
           list_->Row(1).Name = "Renamed";
         },
         [this] {
           TellCompanyListSave(list_->SaveCompanyList());
           return Told(true);
         }},
        {"PRINFO.DAT", company_ / "PRINFO.DAT", settings,
         [] {
           ASSERT_TRUE(ReadPayrollSettings());
           StampCloseDate();
         },
         [this] { return Told(WritePayrollSettings()); }},
        {"PRDEPT.DAT", company_ / "PRDEPT.DAT", std::string(3 * kDepartmentRecordSize, 'd'),
         [] { ASSERT_TRUE(ReadDepartments()); }, [this] { return Told(WriteDepartments()); }},
        {"PRACCNO.DAT", company_ / "PRACCNO.DAT", types, [] { ASSERT_TRUE(ReadIncomeTypes()); },
         [this] { return Told(WriteIncomeTypes()); }},
        {"QZACC.CFG", CfgPath(), cfg, [] { CfgSettings.LookAndFeel = 3; },
         [this] {
           WriteCfgFile();
           return Told(true);
         }},
    };
  }

  // The record of a company that needs no write at start (its option and tax-ceiling marks set).
  static std::string PayrollSettingsRecordBytes() {
    const PayrollSettingsRecord record = NewPayrollSettings();
    return std::string(record.begin(), record.end());
  }

  // What the boxes of the save said, "" when none.
  std::string Told(bool) {
    std::string told;
    for (const auto& entry : ui_.transcript) told += entry.text + "\n";
    ui_.transcript.clear();
    ResetProgramEnd();
    return told;
  }

  void Arrange(const FileCase& c) {
    WriteBytes(c.file, c.old);
    fs::current_path(c.file.parent_path());
    c.read();
    ui_.transcript.clear();
  }

  std::set<std::string> Entries(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  std::optional<TCompanyList> list_;
};

TEST_F(WriteBackFaults, AFailureOrAnEndAtAnyWriteLeavesTheOldFileOrTheNewOneWhole) {
  fs::create_directories(CfgPath().parent_path());
  for (const FileCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Arrange(c);
    ASSERT_EQ(c.save(), "");
    const std::string wrote = ReadBytes(c.file);
    ASSERT_NE(wrote, c.old);
    const std::set<std::string> entries = Entries(c.file.parent_path());
    std::vector<rlim_t> cuts = {0, 1, rlim_t(wrote.size() - 1), rlim_t(wrote.size())};
    for (rlim_t piece = 4096; piece < wrote.size(); piece += 4096) cuts.insert(cuts.end(), {piece, piece + 1});
    int failed = 0, told = 0;
    for (const rlim_t cut : cuts) {
      SCOPED_TRACE(cut);
      const bool whole = cut >= wrote.size();
      Arrange(c);
      std::string cause;
      {
        FileSizeLimit full(cut);
        cause = c.save();
      }
      EXPECT_EQ(ReadBytes(c.file), whole ? wrote : c.old) << "a full disk";
      EXPECT_EQ(Entries(c.file.parent_path()), entries) << "no stray file";
      failed += whole ? 0 : 1;
      if (!whole && !cause.empty()) {
        EXPECT_NE(cause.find("101: Disk full"), std::string::npos) << cause;
        ++told;
      }
      Arrange(c);
      ChildProcess station([&](Channel&) {
        const rlimit size{cut, RLIM_INFINITY}, core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
        setrlimit(RLIMIT_FSIZE, &size);
        signal(SIGXFSZ, SIG_DFL);
        c.save();
        return 0;
      });
      EXPECT_EQ(station.Wait(), whole ? 0 : 128 + SIGXFSZ);
      EXPECT_EQ(ReadBytes(c.file), whole ? wrote : c.old) << "ended there";
      // A station killed while writing leaves at most its new file, cut, beside the old one.
      std::set<std::string> left = Entries(c.file.parent_path());
      for (const std::string& name : entries) left.erase(name);
      EXPECT_LE(left.size(), whole ? 0u : 1u);
      for (const std::string& name : left) {
        const std::string cut = ReadBytes(c.file.parent_path() / name);
        EXPECT_EQ(cut, wrote.substr(0, cut.size())) << name;
        fs::remove(c.file.parent_path() / name);
      }
    }
    // QZACC.CFG, which the tool rewrites at several steps, is told of once a run.
    EXPECT_EQ(told, std::string(c.name) == "QZACC.CFG" ? 1 : failed);
  }
}

// Each file lies on the test disk (the name in its folder a link to the disk's file), whose folder
// sync after the save's rename fails: the user is told that the new contents were written but the
// disk did not confirm them (never that the old file stays as it was), and a power cut then brings
// the old file back, as that box said it might.
TEST_F(WriteBackFaults, ASaveWhoseFolderSyncFailsIsToldAsFailed) {
  fs::create_directories(CfgPath().parent_path());
  DiskMount disk(root_.string());
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  for (const FileCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const fs::path onDisk = fs::path(disk.Mount()) / c.file.filename();
    fs::remove(c.file);
    fs::create_symlink(onDisk, c.file);
    Arrange(c);
    ASSERT_TRUE(disk.Keep());   // the old file lasts
    ASSERT_TRUE(disk.FailAt(1, true));
    const std::string told = c.save();
    // The settings files and the company list are named by their paths, the payroll files as opened.
    const std::string name = c.file.parent_path() == company_ ? std::string(c.name) : c.file.string();
    const std::string unconfirmed =
        std::string("ได้เขียนข้อมูลใหม่ลงแฟ้ม "_cp874) + name +
        std::string(" แล้ว แต่ดิสก์ไม่ยืนยันการเปลี่ยนแปลงในโฟลเดอร์ของแฟ้ม"_cp874);
    const std::string advice =
        std::string("หากไฟดับ แฟ้มเดิมอาจกลับมาแทนข้อมูลใหม่ ควรตรวจสอบดิสก์แล้วบันทึกอีกครั้ง"_cp874);
    const std::string cause = "254: Save not confirmed by the disk";
    // One box with the cause in it, or a fatal report: the cause, then the words.
    EXPECT_EQ(told, name == c.name ? cause + "\n" + unconfirmed + " " + advice + "\n"
                                   : unconfirmed + " (" + cause + ") " + advice + "\n");
    EXPECT_NE(ReadBytes(c.file), c.old) << "the running system sees the new file";
    // The run takes the file as it left it: a save with nothing new finds nothing to write, nor a
    // change from elsewhere.  (QZACC.CFG is rewritten at every save, whose sync would make it last.)
    if (std::string(c.name) != "QZACC.CFG") {
      EXPECT_EQ(c.save(), "") << "saved again";
    }
    ASSERT_GE(disk.Restart(), 0);
    EXPECT_EQ(ReadBytes(fs::path(disk.Backing()) / c.file.filename()), c.old);
    fs::remove(c.file);
  }
}

}  // namespace
