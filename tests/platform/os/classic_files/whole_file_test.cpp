// Whole-file reads and rewrites with the classic results: what the rewrite replaces (a name in
// another case, the file behind a link) and what it refuses as the classic Rewrite does (a read-only
// file, a file held elsewhere without sharing, a folder or a FIFO in the file's place, a full disk),
// each refusal leaving the file as it was and no stray file beside it.
#include "platform/os/classic_files/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/os/classic_files/classic_io.h"
#include "platform/os/files/file.h"
#include "tests/support/os/child_process.h"
#include "tests/support/os/file_size_limit.h"
#include "tests/support/os/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string NamesIn(const std::string& folder) {
  std::string names;
  for (const auto& entry : fs::directory_iterator(folder)) names += entry.path().filename().string() + " ";
  return names;
}

// A child holding `path` open with `share` until the test lets it go.
class Holder {
 public:
  Holder(const std::string& path, DWORD share)
      : child_([path, share](Channel& channel) {
          File file;
          channel.Send(file.Open(path, GENERIC_READ | GENERIC_WRITE, share, OPEN_EXISTING));
          channel.Receive();
          return 0;
        }) {
    EXPECT_EQ(child_.Receive(), 0u);
  }
  ~Holder() {
    child_.Send(1);
    child_.Wait();
  }

 private:
  ChildProcess child_;
};

TEST(WholeFile, ARewriteReplacesTheFileAsAClassicOpenFindsItOrRefusesAsRewriteDoes) {
  TempFolder tmp;
  const std::string old = "old contents\r\n";
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string name;  // as the program names it
    Integer result;
    std::string file;  // native, where the bytes are expected
    bool replaced;
  };
  const Case cases[] = {
      {"a new file is made as named", [] {}, tmp / "New.DAT", 0, tmp / "New.DAT", true},
      {"an existing name in another case is the file replaced", [&] { WriteRawFile(tmp / "prinfo.dat", old); },
       tmp / "PRINFO.DAT", 0, tmp / "prinfo.dat", true},
      {"a link stays a link, the file behind it is replaced",
       [&] {
         WriteRawFile(tmp / "shared.ini", old);
         fs::create_symlink(tmp / "shared.ini", tmp / "USERDRV.INI");
       },
       tmp / "USERDRV.INI", 0, tmp / "shared.ini", true},
      {"a read-only file",
       [&] {
         WriteRawFile(tmp / "ro.ini", old);
         chmod((tmp / "ro.ini").c_str(), 0444);
       },
       tmp / "ro.ini", 5, tmp / "ro.ini", false},
      {"a folder in the file's place", [&] { fs::create_directory(tmp / "dir.ini"); }, tmp / "dir.ini", 5, "", false},
      {"a FIFO in the file's place", [&] { ASSERT_EQ(mkfifo((tmp / "fifo.ini").c_str(), 0644), 0); }, tmp / "fifo.ini",
       5, "", false},
      {"a missing folder", [] {}, tmp / "missing/x.ini", 3, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    EXPECT_EQ(RewriteWholeFile(c.name, "new\r\n"), c.result);
    if (!c.file.empty()) {
      EXPECT_EQ(ReadRawFile(c.file), c.replaced ? "new\r\n" : old);
    }
  }
  EXPECT_TRUE(fs::is_symlink(tmp / "USERDRV.INI"));
  EXPECT_FALSE(fs::exists(tmp / "PRINFO.DAT")) << NamesIn(tmp.Path());
  EXPECT_TRUE(fs::is_fifo(tmp / "fifo.ini"));
  EXPECT_EQ(NamesIn(tmp.Path()).find(".~"), std::string::npos) << NamesIn(tmp.Path());
}

// Another program holding the file without sharing writing refuses the rewrite (255, which callers
// retry); one that shares reading and writing, as every classic open does, lets it through, and so
// the file's permission bits stay.
TEST(WholeFile, AFileHeldElsewhereIsReplacedOnlyWhenTheHolderSharesWriting) {
  TempFolder tmp;
  const std::string name = tmp / "PRDEPT.DAT";
  WriteRawFile(name, "held");
  ASSERT_EQ(chmod(name.c_str(), 0640), 0);
  {
    Holder exclusive(name, 0);
    EXPECT_EQ(RewriteWholeFile(name, "new"), FileHeldIOResult);
    EXPECT_EQ(ReadRawFile(name), "held");
  }
  {
    Holder sharing(name, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_EQ(RewriteWholeFile(name, "new"), 0);
  }
  EXPECT_EQ(ReadRawFile(name), "new");
  struct stat st;
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A disk that fills at any byte of the new file: the classic "Disk full" (101), the old file whole,
// no stray file.
TEST(WholeFile, AFullDiskLeavesTheOldFileWhole) {
  TempFolder tmp;
  const std::string name = tmp / "QZACC.CFG";
  const std::string old(5000, 'o'), bytes(9000, 'n');
  WriteRawFile(name, old);
  for (const rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(4096), rlim_t(8999)}) {
    Integer result;
    {
      FileSizeLimit full(limit);
      result = RewriteWholeFile(name, bytes);
    }
    EXPECT_EQ(result, DiskWriteFaultIOResult) << limit;
    EXPECT_EQ(ReadRawFile(name), old) << limit;
  }
  EXPECT_EQ(NamesIn(tmp.Path()), "QZACC.CFG ");
}

// A read takes every byte (CRs and what follows a Ctrl-Z too) and opens as Reset does.
TEST(WholeFile, AReadTakesEveryByteOrGivesTheClassicResult) {
  TempFolder tmp;
  const std::string bytes = "A;/a\r\nno\rline\n\x1A after";
  WriteRawFile(tmp / "userdrv.ini", bytes);
  fs::create_directory(tmp / "folder");
  std::string read = "stale";
  EXPECT_EQ(LoadWholeFile(tmp / "USERDRV.INI", read), 0);
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(LoadWholeFile(tmp / "missing.ini", read), 2);
  EXPECT_EQ(read, "");
  EXPECT_EQ(LoadWholeFile(tmp / "folder", read), 5);
  {
    Holder sharing(tmp / "userdrv.ini", FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_EQ(LoadWholeFile(tmp / "userdrv.ini", read), 0);
  }
  Holder exclusive(tmp / "userdrv.ini", 0);
  EXPECT_EQ(LoadWholeFile(tmp / "userdrv.ini", read), FileHeldIOResult);
}

}  // namespace
