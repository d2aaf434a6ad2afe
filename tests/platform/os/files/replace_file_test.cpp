// Replacing a file by another in one rename: the target names the old file or the new one at
// every moment, and a file some handle holds without delete sharing is refused, whichever of the two.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "tests/support/os/temp_folder.h"

namespace {

TEST(ReplaceFile, RenamesOverAnExistingFileOrToANewName) {
  TempFolder tmp;
  WriteRawFile(tmp / "X.SAV", "rebuilt");
  WriteRawFile(tmp / "X.DAT", "old");
  ASSERT_TRUE(ReplaceFile(tmp / "x.sav", tmp / "X.DAT"));   // names resolve without case
  EXPECT_EQ(ReadRawFile(tmp / "X.DAT"), "rebuilt");
  EXPECT_FALSE(FileExists(tmp / "X.SAV"));
  WriteRawFile(tmp / "X.IX~", "index");
  ASSERT_TRUE(ReplaceFile(tmp / "X.IX~", tmp / "X.IX"));
  EXPECT_EQ(ReadRawFile(tmp / "X.IX"), "index");
}

TEST(ReplaceFile, RefusesHeldFilesAndMissingOnesAndLeavesBoth) {
  TempFolder tmp;
  mkdir((tmp / "Folder").c_str(), 0777);
  WriteRawFile(tmp / "NEW", "new");
  WriteRawFile(tmp / "OLD", "old");
  for (const char* held : {"NEW", "OLD"}) {
    File open;
    ASSERT_EQ(open.Open(tmp / held, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING), ERROR_SUCCESS);
    EXPECT_FALSE(ReplaceFile(tmp / "NEW", tmp / "OLD")) << held;
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION) << held;
  }
  const struct {
    std::string from, to;
    DWORD error;
  } refusals[] = {{tmp / "NONE", tmp / "OLD", ERROR_FILE_NOT_FOUND},
                  {tmp / "None/x", tmp / "OLD", ERROR_PATH_NOT_FOUND},
                  {tmp / "NEW", tmp / "Folder", ERROR_ACCESS_DENIED}};
  for (const auto& r : refusals) {
    SetLastError(0);
    EXPECT_FALSE(ReplaceFile(r.from, r.to)) << r.from << " -> " << r.to;
    EXPECT_EQ(GetLastError(), r.error) << r.from << " -> " << r.to;
  }
  EXPECT_EQ(ReadRawFile(tmp / "NEW"), "new");
  EXPECT_EQ(ReadRawFile(tmp / "OLD"), "old");
}

// A rename is durable once its folder is: the folder that holds a path (existing or not) is synced;
// a folder that is missing or is a file is refused with the platform's error.
TEST(SyncFolderOf, SyncsTheFolderOfAPathAndRefusesOneThatIsNoFolder) {
  TempFolder tmp;
  mkdir((tmp / "Company").c_str(), 0777);
  WriteRawFile(tmp / "Company/X.DAT", "data");
  const struct {
    std::string path;
    DWORD error;   // ERROR_SUCCESS: synced
  } cases[] = {{tmp / "Company/X.DAT", ERROR_SUCCESS},
               {tmp / "COMPANY\\x.dat", ERROR_SUCCESS},   // Windows form, any case
               {tmp / "Company/NOT-YET", ERROR_SUCCESS},
               {tmp / "Missing/X.DAT", ERROR_PATH_NOT_FOUND},
               {tmp / "Company/X.DAT/Y", ERROR_DIRECTORY}};
  for (const auto& c : cases) {
    SetLastError(0);
    const bool synced = SyncFolderOf(c.path);
    EXPECT_EQ(synced ? ERROR_SUCCESS : GetLastError(), c.error) << c.path;
  }
}

// A rebuilt file takes the access of the one it replaces: its permission bits exactly (not the
// process's umask), and its owner and group where the process may give them (as root: any).
TEST(CopyFileAccess, GivesTheRebuiltFileTheOldOnesModeAndOwner) {
  TempFolder tmp;
  WriteRawFile(tmp / "X.RDX", "rebuilt");
  WriteRawFile(tmp / "X.DAT", "old");
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown((tmp / "X.DAT").c_str(), 4321, 4322), 0);
  }
  for (const mode_t mode : {0600, 0660, 02750}) {
    ASSERT_EQ(chmod((tmp / "X.DAT").c_str(), mode), 0);
    ASSERT_TRUE(CopyFileAccess(tmp / "x.dat", tmp / "X.RDX")) << std::oct << mode;
    struct stat old, rebuilt;
    ASSERT_EQ(stat((tmp / "X.DAT").c_str(), &old), 0);
    ASSERT_EQ(stat((tmp / "X.RDX").c_str(), &rebuilt), 0);
    EXPECT_EQ(rebuilt.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(rebuilt.st_uid, old.st_uid);
    EXPECT_EQ(rebuilt.st_gid, old.st_gid);
  }
  EXPECT_EQ(ReadRawFile(tmp / "X.RDX"), "rebuilt");
  EXPECT_FALSE(CopyFileAccess(tmp / "NONE", tmp / "X.RDX"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(CopyFileAccess(tmp / "X.DAT", tmp / "None/x"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

}  // namespace
