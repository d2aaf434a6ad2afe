/*
 * Runs the folder calls against a real temporary tree in which names are matched without case,
 * although the file system below keeps the exact spelling. The fixture lays down one folder
 * holding one file, and the tests then create, remove and enter paths spelled differently and look
 * at the result through std::filesystem, which takes names exactly. Failures are read from the
 * last-error value, and the current folder, shared by the whole process, is put back at the end.
 */
#include "platform/os/folders/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "tests/support/os/temp_folder.h"

namespace {

class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mkdir((tmp / "PayRoll").c_str(), 0777);
    WriteRawFile(tmp / "PayRoll/prinfo.dat", "x");
  }
  TempFolder tmp;
};

TEST_F(FoldersTest, CreateForceAndRemoveMatchExistingFoldersWithoutCase) {
  EXPECT_TRUE(ForceDirectories(tmp / "PAYROLL/Backup/2567"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "PayRoll/Backup/2567"));
  // The exact-case lookup shows that the existing folder was used: a second one named PAYROLL
  // beside PayRoll would make this fail.
  EXPECT_FALSE(std::filesystem::exists(tmp / "PAYROLL"));
  EXPECT_TRUE(ForceDirectories(tmp / "payroll\\backup\\2567\\"));   // already there
  EXPECT_TRUE(CreateDir(tmp / "payroll/NewOne"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "PayRoll/NewOne"));
  EXPECT_TRUE(DirectoryExists(tmp / "PAYROLL/NEWONE"));
  EXPECT_FALSE(DirectoryExists(tmp / "PAYROLL/PRINFO.DAT"));
  EXPECT_TRUE(RemoveDir(tmp / "PAYROLL/NEWONE"));
  EXPECT_FALSE(DirectoryExists(tmp / "PayRoll/NewOne"));
}

TEST_F(FoldersTest, FailuresGiveThePlatformErrors) {
  struct Case {
    const char* what;
    bool (*call)(std::string_view);
    std::string path;
    DWORD expected;
  };
  const Case cases[] = {
      {"create existing", CreateDir, tmp / "payroll", ERROR_ALREADY_EXISTS},
      {"create below missing", CreateDir, tmp / "None/x", ERROR_PATH_NOT_FOUND},
      {"force through a file", ForceDirectories, tmp / "PayRoll/prinfo.dat/x", ERROR_ALREADY_EXISTS},
      {"remove non-empty", RemoveDir, tmp / "PayRoll", ERROR_DIR_NOT_EMPTY},
      {"remove missing", RemoveDir, tmp / "None", ERROR_FILE_NOT_FOUND},
      {"remove below missing", RemoveDir, tmp / "None/x", ERROR_PATH_NOT_FOUND},
      {"remove a file", RemoveDir, tmp / "PayRoll/prinfo.dat", ERROR_DIRECTORY},
      {"enter missing", SetCurrentDir, tmp / "None", ERROR_FILE_NOT_FOUND},
      {"enter a file", SetCurrentDir, tmp / "PayRoll/prinfo.dat", ERROR_DIRECTORY},
      {"unmapped share", CreateDir, "\\\\nowhere\\share\\x", ERROR_BAD_NETPATH},
  };
  for (const Case& c : cases) {
    // Cleared first, so that a code left by the case before cannot pass for this one's.
    SetLastError(0);
    EXPECT_FALSE(c.call(c.path)) << c.what;
    EXPECT_EQ(GetLastError(), c.expected) << c.what;
  }
}

// The current folder reads back as a program path: a name the code page cannot spell comes
// escaped and leads back to the same folder.
TEST_F(FoldersTest, CurrentFolderFollowsSetCurrentDir) {
  // With a null buffer getcwd allocates the text itself, so it is freed below after the way back.
  char* saved = getcwd(nullptr, 0);
  ASSERT_TRUE(SetCurrentDir(tmp / "PAYROLL"));
  EXPECT_EQ(GetCurrentDir(), std::filesystem::canonical(tmp / "PayRoll").string());
  EXPECT_TRUE(DirectoryExists(".."));
  mkdir((tmp / "PayRoll/café").c_str(), 0777);
  // Relative to PayRoll, entered above. The two UTF-8 bytes of é, C3 and A9, each stand behind an
  // 81 byte.
  ASSERT_TRUE(SetCurrentDir("caf\x81\xC3\x81\xA9"));
  EXPECT_EQ(GetCurrentDir(), std::filesystem::canonical(tmp / "PayRoll").string() + "/caf\x81\xC3\x81\xA9");
  EXPECT_TRUE(SetCurrentDir(GetCurrentDir()));
  EXPECT_EQ(chdir(saved), 0);
  free(saved);
}

}  // namespace
