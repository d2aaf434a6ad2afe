// The report settings objects: the preview zoom, background printing, the outline switches and the
// participant they tell, copies, and the string helper; the user-settings storage.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/os/files/file_ops.h"
#include "report/core/objects/rp_outline_participant.h"
#include "report/core/objects/rp_relative.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/settings/rp_ini_storage.h"
#include "report/core/settings/rp_outline_report_settings.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/settings/rp_preview_form_settings.h"
#include "report/core/types/rp_str_utils.h"
#include "report/core/utilities/rp_file_utils.h"
#include "platform/os/files/save_lock.h"
#include "platform/os/system/clock.h"
#include "suite/settings/locked_open.h"
#include "tests/support/os/child_process.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/save_race.h"
#include "tests/support/os/temp_folder.h"

namespace {

// An outline participant that counts the resets it is asked for.
class TTestParticipant : public TrpRelative, public IrpOutlineParticipant {
  PR_CLASS(TTestParticipant, TrpRelative)

 public:
  explicit TTestParticipant(TComponent* AOwner) : TrpRelative(AOwner) {}
  // Both counting calls return -1 and count nothing, so an interface reference never decides how
  // long the participant lives: the test's stack object ends with its scope.
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  // The result is a reference, so the empty list has to be a member; a local vector would be gone
  // by the time the caller reads it.
  const std::vector<TrpRelative*>& GetChildParticipants() override { return children_; }
  TrpRelative* GetParentParticipant() override { return nullptr; }
  TClass GetNodeCreatorClass() override { return nullptr; }
  TrpOutlineSettings* GetOutlineSettings() override { return nullptr; }
  void ResetReport() override { ++resets; }
  Integer resets = 0;

 private:
  std::vector<TrpRelative*> children_;
};

PR_IMPLEMENT_CLASS(TTestParticipant)

TEST(PreviewFormSettings, ZoomIsKeptInRangeAndReportedTwice) {
  TrpPreviewFormSettings settings;
  Integer changes = 0;
  settings.OnChange = [&](TObject*) { ++changes; };
  struct Case {
    Integer written, stored;
  };
  for (const Case& c : {Case{10, 25}, Case{300, 250}, Case{120, 120}}) {
    // Starting from whole page makes SetZoomPercentage switch the setting itself; the count is
    // cleared afterwards so that only the percentage write is counted.
    settings.SetZoomSetting(zsWholePage);
    changes = 0;
    settings.SetZoomPercentage(c.written);
    EXPECT_EQ(settings.ZoomPercentage(), c.stored);
    EXPECT_EQ(settings.ZoomSetting(), zsPercentage);
    EXPECT_EQ(changes, 2);
  }
  TrpPreviewFormSettings copy;
  copy.OnChange = [&](TObject*) { ++changes; };
  changes = 0;
  // The copy has a handler of its own, and the count stays at 0: AssignSettings takes over the
  // values without calling OnChange, unlike the setter above.
  copy.AssignSettings(&settings);
  EXPECT_EQ(copy.ZoomPercentage(), 120);
  EXPECT_EQ(copy.ZoomSetting(), zsPercentage);
  EXPECT_EQ(changes, 0);
}

TEST(BackgroundPrintSettings, ActiveOnlyWhileEnabled) {
  struct Step {
    bool enabled, active;   // written in this order
    bool expectActive;
  };
  TrpBackgroundPrintSettings settings;
  const Step steps[] = {
      {false, true, false},   // not enabled: stays off
      {true, true, true},
      {false, true, false},   // written while not enabled
  };
  for (const Step& s : steps) {
    // The object is shared by the steps and Enabled is written first, because SetActive goes by
    // the Enabled of that moment. In the third step Active is still true after SetEnabled(false);
    // it is the following SetActive(true) that leaves it false.
    settings.SetEnabled(s.enabled);
    settings.SetActive(s.active);
    EXPECT_EQ(settings.Active(), s.expectActive);
  }
  settings.SetEnabled(true);
  settings.SetActive(true);
  settings.SetEnabled(false);   // leaves an active setting as it is
  EXPECT_TRUE(settings.Active());
  TrpBackgroundPrintSettings copy;
  // The source is now active but not enabled. A copy made by calling SetEnabled(false) and then
  // SetActive(true) would lose Active, so Assign has to carry the two values over as they are.
  copy.Assign(&settings);
  EXPECT_FALSE(copy.Enabled());
  EXPECT_TRUE(copy.Active());   // plain values: a copy is what it copies
}

TEST(OutlineSettings, EnabledAndVisibleAndTheParticipantsResets) {
  TTestParticipant report(nullptr);
  TrpOutlineReportSettings settings(&report);
  struct Step {
    const char* what;
    bool value;
    bool enabled, visible;
  };
  // One settings object goes through all four steps. Visible cannot be switched on while Enabled
  // is off (step 2), and it does not come back by itself when Enabled returns (step 3); it has to
  // be written again (step 4).
  const Step steps[] = {
      {"Enabled", false, false, false},
      {"Visible", true, false, false},
      {"Enabled", true, true, false},
      {"Visible", true, true, true},
  };
  for (const Step& s : steps) {
    if (std::string(s.what) == "Enabled") settings.SetEnabled(s.value);
    else settings.SetVisible(s.value);
    EXPECT_EQ(settings.Enabled(), s.enabled);
    EXPECT_EQ(settings.Visible(), s.visible);
  }
  // Four writes give four resets in all, although the second write leaves both values as they
  // were.
  EXPECT_EQ(report.resets, 4);
  TrpOutlineReportSettings copy(&report);
  // This write resets the report too, so the counter is cleared after it. What remains is the
  // single reset that Assign makes for the whole copy; both settings objects tell the same report.
  settings.SetCreateNode(false);
  report.resets = 0;
  copy.Assign(&settings);
  EXPECT_FALSE(copy.CreateNode());
  EXPECT_EQ(report.resets, 1);

  // While the participant is loading, a changed setting asks for no reset, so the count stays at
  // the 1 left by Assign.
  report.IncludeState(csLoading);
  settings.SetCreatePageNodes(false);
  EXPECT_EQ(report.resets, 1);
}

TEST(OutlineSettings, AParticipantWithoutTheInterfaceIsToldNothing) {
  // One settings object has a participant that lacks IrpOutlineParticipant, the other has none at
  // all. Setters and Assign must cope with both, and the value is still stored and copied.
  TrpRelative plain(nullptr);
  TrpOutlineSettings withPlain(&plain), withNone(nullptr);
  withPlain.SetCreateNode(false);
  withNone.SetCreateNode(false);
  withNone.Assign(&withPlain);
  EXPECT_FALSE(withNone.CreateNode());
}

TEST(ExportSettings, CopiesAndResets) {
  TrpPDFSettings pdf, pdfCopy;
  pdf.SetAuthor("Payroll");
  pdf.SetCompressionLevel(TrpCompressionLevel::clMax);
  pdf.SetCacheImages(false);
  pdfCopy.Assign(&pdf);
  EXPECT_EQ(pdfCopy.Author(), "Payroll");
  EXPECT_EQ(pdfCopy.CompressionLevel(), TrpCompressionLevel::clMax);
  EXPECT_FALSE(pdfCopy.CacheImages());

  TrpEmailSettings email, emailCopy;
  // A new object starts with the preview on, but Reset below turns it off: Reset sets values of
  // its own and is not a return to the state after construction.
  EXPECT_TRUE(email.PreviewInEmailClient());
  email.Recipients()->Add("hr@example.com");
  email.SetSubject("Slips");
  emailCopy.Assign(&email);
  EXPECT_EQ(emailCopy.Recipients()->Count(), 1);
  EXPECT_EQ(emailCopy.Subject(), "Slips");
  emailCopy.Reset();
  EXPECT_EQ(emailCopy.ReportFormat(), "PDF");
  EXPECT_EQ(emailCopy.Recipients()->Count(), 0);
  EXPECT_FALSE(emailCopy.PreviewInEmailClient());
  EXPECT_TRUE(emailCopy.DeleteFileAfterSend());

  EXPECT_EQ(TrpStrUtils::Left("abc", 2), "ab");
  // A count beyond the length gives the whole string, with no padding and no error.
  EXPECT_EQ(TrpStrUtils::Left("abc", 5), "abc");
}

// The user-settings storage, on a config folder of the test's own.
class IniStorageTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the config folder is already in place
  // when the unit starts. The destructor's body likewise runs before the members go, so the unit
  // is finalized while the folder still stands.
  IniStorageTest() { rpIniStorageUnit.initialize(); }
  ~IniStorageTest() override { rpIniStorageUnit.finalize(); }
  TempFolder folder_;
  // Declared after folder_ because its initializer reads folder_.Path(); being destroyed in
  // reverse order, it also goes before the folder does.
  ScopedEnv configHome_{"XDG_CONFIG_HOME", folder_.Path()};
};

TEST_F(IniStorageTest, WithoutTheUnitTheDefaultIniFileServes) {
  rpIniStorageUnit.finalize();
  EXPECT_EQ(IniStorageClass(), nullptr);
  // With no class registered, CreateIniStorage still returns a storage. It is a temporary, freed
  // at the end of the statement, and that is when the value reaches the file.
  CreateIniStorage()->WriteInteger("Toolbar", "Left", 3);
  // Started again so that the value is read back through the registered class, and so that the
  // fixture's destructor has a running unit to finalize.
  rpIniStorageUnit.initialize();
  EXPECT_EQ(CreateIniStorage()->ReadInteger("Toolbar", "Left", 0), 3);
}

TEST_F(IniStorageTest, TheDefaultStoreIsTheIniFileInTheSystemFolderWrittenOnlyWhenChanged) {
  EXPECT_EQ(TrpIniFile::DefaultStorageName(), "($WINSYS)\\DUzodive.ini");
  EXPECT_EQ(TrpRegistry::DefaultStorageName(), "DUzodive");
  EXPECT_EQ(IniStorageClass(), TrpIniFile::StorageClass());
  EXPECT_EQ(IniStorageClass()->Description(), "IniFile");
  ASSERT_EQ(TrpIniStoragePlugIns::PlugIns().size(), 2u);
  EXPECT_EQ(TrpIniStoragePlugIns::PlugIns()[1]->Description(), "Registry");
  const std::string file = GetSystemFolder() + "/DUzodive.ini";
  {
    std::unique_ptr<TrpIniStorage> storage = CreateIniStorage();
    // Each default differs from zero, empty or false, so the answers can only be the defaults
    // passed in. Reading them marks nothing as changed, and no file appears when the storage is
    // freed.
    EXPECT_EQ(storage->ReadInteger("Toolbar", "Left", 7), 7);
    EXPECT_EQ(storage->ReadString("Toolbar", "Name", "none"), "none");
    EXPECT_TRUE(storage->ReadBool("Toolbar", "Visible", true));
  }
  EXPECT_FALSE(FileExists(file));
  {
    std::unique_ptr<TrpIniStorage> storage = CreateIniStorage();
    storage->WriteInteger("Toolbar", "Left", 12);
    storage->WriteFloat("Toolbar", "Scale", 1.5);
    // Written values stay in memory while the storage lives; freeing it at the end of the block
    // saves them, as the next storage shows by reading 12 and 1.5.
    EXPECT_FALSE(FileExists(file));
  }
  std::unique_ptr<TrpIniStorage> storage = CreateIniStorage();
  EXPECT_EQ(storage->ReadInteger("Toolbar", "Left", 0), 12);
  EXPECT_EQ(storage->ReadFloat("Toolbar", "Scale", 0), 1.5);
  // The placeholder in any letter case.
  TrpIniFile lower("($winsys)/Other.ini");
  lower.WriteString("A", "B", "C");
  lower.UpdateFile();
  // A saved section is its heading, its keys and one empty line, each ended by CR LF. A forward
  // slash after the placeholder serves as well as the backslash in the default name.
  EXPECT_EQ(ReadRawFile(GetSystemFolder() + "/Other.ini"), "[A]\r\nB=C\r\n\r\n");
}

TEST_F(IniStorageTest, TwoStoragesKeepEachOthersKeysAndOnlyUpdateFileRaises) {
  const std::string file = folder_ / "shared.ini";
  {
    // Both storages are opened before either saves, so the second does not know of Top from its
    // opening. It has to read the file again when it saves, or Top=1, written by the first, would
    // be lost.
    auto first = std::make_unique<TrpIniFile>(file);
    auto second = std::make_unique<TrpIniFile>(file);
    first->WriteString("Dock", "Top", "1");
    second->WriteString("Dock", "Left", "2");
    second->EraseSection("Old");
    first.reset();
    second.reset();
  }
  TrpIniFile check(file);
  EXPECT_EQ(check.ReadString("Dock", "Top", ""), "1");
  EXPECT_EQ(check.ReadString("Dock", "Left", ""), "2");
  // A store in a folder that does not exist: UpdateFile raises, freeing does not.
  auto broken = std::make_unique<TrpIniFile>(folder_ / "missing/settings.ini");
  broken->WriteInteger("A", "B", 1);
  EXPECT_THROW(broken->UpdateFile(), EFCreateError);
  // The unsaved value is still pending here, so the destructor has to keep a failed save to
  // itself: an exception leaving a destructor would end the program.
  EXPECT_NO_THROW(broken.reset());
}

// Two programs save different keys of one settings file at once, 100 times: one is held between its
// re-read and its rename while the other starts and meets the save lock; every key is kept.
TEST_F(IniStorageTest, TwoProgramsSavingAtOnceKeepEachOthersKeys) {
  const std::string file = folder_ / "DUzodive.ini";
  WriteRawFile(file, "[ThemeInfo]\r\nThemeName=Default\r\n\r\n");
  // Returns 0 once the file is saved and 2 when UpdateFile raises, so a failure reaches the caller
  // as a number. Each call opens the file anew.
  const auto save = [&](const char* key, int round) {
    TrpIniFile storage(file);
    storage.WriteInteger("ToolbarMain", key, round);
    try {
      storage.UpdateFile();
      return 0;
    } catch (const Exception&) {
      return 2;
    }
  };
  for (int round = 0; round < 100; ++round) {
    // The two keys swap roles every round: DockRow goes first in round 0, DockPos in round 1, so
    // each key is tried in both places.
    const char* first = round % 2 ? "DockPos" : "DockRow";
    const char* second = round % 2 ? "DockRow" : "DockPos";
    // A fatal failure inside a helper only leaves the helper; this macro ends the test as well, so
    // later rounds do not run on a broken file.
    ASSERT_NO_FATAL_FAILURE(
        RaceTwoSaves([&] { return save(first, round); }, [&] { return save(second, round); }, round));
    TrpIniFile check(file);
    // Both keys carry the round number, so a lost save shows as the number of the round before, or
    // as -1 in round 0.
    ASSERT_EQ(check.ReadInteger("ToolbarMain", "DockPos", -1), round) << round;
    ASSERT_EQ(check.ReadInteger("ToolbarMain", "DockRow", -1), round) << round;
    ASSERT_EQ(check.ReadString("ThemeInfo", "ThemeName", ""), "Default") << round;
  }
}

// A save lock another program keeps past the bound of a held payroll file: UpdateFile raises
// saying so, and the file stays as it was.
TEST_F(IniStorageTest, ALockKeptPastTheBoundRaisesAndWritesNothing) {
  const std::string file = folder_ / "DUzodive.ini";
  WriteRawFile(file, "[A]\r\nB=1\r\n\r\n");
  FakeClock clock(46000.5);
  ScopedClock installed(clock);
  SaveLock other(file);
  ASSERT_EQ(other.TryLock(), 0u);
  TrpIniFile storage(file);
  // The value has to differ from the stored 1, since a storage without a change has nothing to
  // save and would not meet the lock.
  storage.WriteInteger("A", "B", 2);
  try {
    storage.UpdateFile();
    ADD_FAILURE() << "saved while another program held the lock";
  } catch (const EFCreateError& e) {
    EXPECT_NE(e.Message().find("being used by another process"), std::string::npos) << e.Message();
  }
  // The fake clock has moved by exactly the number of retries times the pause, so the whole wait
  // was used up before the error, without real waiting.
  EXPECT_EQ(clock.TickCount(), UInt64{kHeldFileRetries} * kHeldFilePauseMs);
  EXPECT_EQ(ReadRawFile(file), "[A]\r\nB=1\r\n\r\n");
  // Freed without UpdateFile (as every caller of CreateIniStorage does): standard error says so.
  testing::internal::CaptureStderr();
  // The storage is a temporary and is freed at the end of this statement, between the start and
  // the end of the capture.
  std::make_unique<TrpIniFile>(file)->WriteInteger("A", "B", 3);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Warning: the report settings were not saved: Cannot create file \"" + file + "\""),
            std::string::npos) << said;
  EXPECT_EQ(ReadRawFile(file), "[A]\r\nB=1\r\n\r\n");
}

// The file is written only when a value changes, and never over a file with the read-only
// attribute: comments and lines before the first section stay until a value really changes.
TEST_F(IniStorageTest, TheFileIsWrittenOnlyWhenAValueChangesAndNeverWhenReadOnly) {
  const std::string file = folder_ / "DUzodive.ini";
  const std::string commented =
      "; the user's note\r\nstray=1\r\n[ThemeInfo]\r\n; chosen by hand\r\nThemeName=Aluminum\r\n";
  struct Case {
    const char* name;
    const char* value;    // written to ThemeInfo/ThemeName
    mode_t mode;
    bool written;
  };
  // The file holds Aluminum. Writing the same value leaves every byte alone; Default is refused
  // under mode 0444; under 0644 the file is rewritten from its sections, and the comments and the
  // stray line go.
  const Case cases[] = {{"the value it holds", "Aluminum", 0644, false},
                        {"a new value, read-only", "Default", 0444, false},
                        {"a new value", "Default", 0644, true}};
  for (const Case& c : cases) {
    WriteRawFile(file, commented);
    chmod(file.c_str(), c.mode);
    {
      TrpIniFile storage(file);
      storage.WriteString("ThemeInfo", "ThemeName", c.value);
      // Only the read-only case calls UpdateFile; the others are saved when storage is freed at
      // the end of the block. After the refusal the destructor runs with the change still pending
      // and must leave the file alone too.
      if (c.mode == 0444) {
        EXPECT_THROW(storage.UpdateFile(), EFCreateError) << c.name;
      }
    }
    if (c.written) EXPECT_EQ(ReadRawFile(file), "[ThemeInfo]\r\nThemeName=Default\r\n\r\n") << c.name;
    else EXPECT_EQ(ReadRawFile(file), commented) << c.name;
    chmod(file.c_str(), 0644);
  }
}

// A file that exists but cannot be read, as a user meets it: mode 000, left by a program once run as
// another user.  The tests run as root, so the storage runs as "nobody" in a child process.  The
// file is read as absent, said so on standard error, and never written over.
TEST_F(IniStorageTest, AFileThatCannotBeReadIsReadAsAbsentAndKept) {
  TempFolder shared{TempReach::EveryUser};
  // The child gives up its rights below, so the folder has to be open to others for the path to be
  // reached at all.
  std::filesystem::permissions(shared.Path(), std::filesystem::perms::all);
  const std::string file = shared / "DUzodive.ini";
  const std::string bytes = "[ThemeInfo]\r\nThemeName=Aluminum\r\n";
  WriteRawFile(file, bytes);
  chmod(file.c_str(), 0);
  const std::string errors = shared / "errors.txt";
  ChildProcess nobody([&](Channel&) {
    // Standard error is redirected before the user changes, while the process may still create the
    // file. The exit codes 3 to 6 tell which step failed; 0 means that all passed.
    if (!freopen(errors.c_str(), "w", stderr)) return 3;
    // The group is changed first, because a process that has given up root through setuid may no
    // longer change its group.
    if (setgid(65534) != 0 || setuid(65534) != 0) return 4;
    TrpIniFile storage(file);
    if (storage.ReadString("ThemeInfo", "ThemeName", "none") != "none") return 5;
    storage.WriteString("ThemeInfo", "ThemeName", "Default");
    try {
      // A file that cannot be read is refused with EFOpenError, not with the EFCreateError of a
      // read-only file or a held lock.
      storage.UpdateFile();
      return 6;
    } catch (const EFOpenError&) {
    }
    return 0;
  });
  EXPECT_EQ(nobody.Wait(), 0);
  chmod(file.c_str(), 0644);
  EXPECT_EQ(ReadRawFile(file), bytes);
  const std::string warned = ReadRawFile(errors);
  EXPECT_NE(warned.find("\"" + file + "\" cannot be read"), std::string::npos) << warned;
}

TEST_F(IniStorageTest, TheRegistryStoreWritesAtOnce) {
  {
    TrpRegistry registry(TrpRegistry::DefaultStorageName());
    registry.WriteInteger("Preview", "Zoom", 150);
  }
  // Nothing calls UpdateFile on a registry store. The second object is opened by the literal name,
  // which equals DefaultStorageName, and finds the value.
  TrpRegistry again("DUzodive");
  EXPECT_EQ(again.ReadInteger("Preview", "Zoom", 0), 150);
  EXPECT_EQ(again.ReadInteger("Preview", "Missing", 3), 3);
}

}  // namespace
