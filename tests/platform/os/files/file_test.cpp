/*
 * Drives File and the free file functions against real files in a temporary folder, checking both
 * the error and what is left on disk. The tests start from a folder PayRoll holding prinfo.dat
 * with the 12 bytes "old contents", and the sizes and offsets expected below follow from that
 * text. Many paths are spelt in another case than on disk, so the lookup without case is exercised
 * along with the call. File's methods return their error, while DeleteFile, MoveFile and
 * ReplaceFileContents return a bool and leave the error in GetLastError, to be read before another
 * call changes it.
 */
#include "platform/os/files/file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "tests/support/os/temp_folder.h"

namespace {

constexpr DWORD kFileRW = GENERIC_READ | GENERIC_WRITE;
// Leaves out FILE_SHARE_DELETE, which is why a handle opened with it blocks a delete or a move.
constexpr DWORD kFileShareRW = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The directory iterator gives names in no fixed order, so compare the whole result only for a
// folder with one entry and search it otherwise.
std::string Entries(const std::string& folder) {
  std::string names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names += e.path().filename().string() + ";";
  return names;
}

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mkdir((tmp / "PayRoll").c_str(), 0777);
    WriteRawFile(tmp / "PayRoll/prinfo.dat", "old contents");
  }
  TempFolder tmp;
};

TEST_F(FileTest, RewritingReplacesTheCaseVariantAndNewFilesAreCreatedAsNamed) {
  File f;
  ASSERT_EQ(f.Open(tmp / "PAYROLL/PRINFO.DAT", kFileRW, 0, CREATE_ALWAYS), ERROR_SUCCESS);
  DWORD done = 0;
  EXPECT_EQ(f.Write("new", 3, done), ERROR_SUCCESS);
  EXPECT_EQ(f.Close(), ERROR_SUCCESS);
  // Three bytes are left of the 12, so the open emptied the file, and under its old name on disk.
  EXPECT_EQ(ReadRawFile(tmp / "PayRoll/prinfo.dat"), "new");
  EXPECT_EQ(Entries(tmp / "PayRoll"), "prinfo.dat;");

  ASSERT_EQ(f.Open(tmp / "payroll/NEW.DAT", kFileRW, 0, CREATE_NEW), ERROR_SUCCESS);
  // The folder takes its spelling from the disk, the new file its spelling from the caller:
  // payroll/NEW.DAT becomes PayRoll/NEW.DAT.
  EXPECT_EQ(f.NativePath(), tmp / "PayRoll/NEW.DAT");
  f.Close();
  EXPECT_TRUE(std::filesystem::exists(tmp / "PayRoll/NEW.DAT"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "PayRoll/new.dat"));
}

TEST_F(FileTest, OpenFailuresGiveThePlatformErrors) {
  struct Case {
    std::string path;
    DWORD access, share, disposition, expected;
  };
  // A missing last component gives ERROR_FILE_NOT_FOUND; a missing folder, or a regular file used
  // as one (prinfo.dat/x), gives ERROR_PATH_NOT_FOUND, even where the disposition could create the
  // file. Access 0, share bit 8 and disposition 6 are refused although the file exists.
  const Case cases[] = {
      {tmp / "PayRoll/missing.dat", kFileRW, kFileShareRW, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {tmp / "Missing/prinfo.dat", kFileRW, kFileShareRW, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {tmp / "Missing/new.dat", kFileRW, 0, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {tmp / "PayRoll/prinfo.dat/x", GENERIC_READ, kFileShareRW, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {tmp / "PayRoll", GENERIC_READ, kFileShareRW, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {tmp / "PayRoll/PRINFO.DAT", kFileRW, 0, CREATE_NEW, ERROR_FILE_EXISTS},
      {tmp / "PayRoll/prinfo.dat", 0, kFileShareRW, OPEN_EXISTING, ERROR_INVALID_ACCESS},
      {tmp / "PayRoll/prinfo.dat", kFileRW, 8, OPEN_EXISTING, ERROR_INVALID_PARAMETER},
      {tmp / "PayRoll/prinfo.dat", kFileRW, 0, 6, ERROR_INVALID_PARAMETER},
      {"\\\\nowhere\\share\\prinfo.dat", kFileRW, 0, OPEN_EXISTING, ERROR_BAD_NETPATH},
      {"", GENERIC_READ, kFileShareRW, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    File f;
    EXPECT_EQ(f.Open(c.path, c.access, c.share, c.disposition), c.expected) << c.path;
    EXPECT_FALSE(f.IsOpen()) << c.path;
  }
  // The CREATE_NEW row names this existing file, so a refusal that came after truncating it would
  // show here.
  EXPECT_EQ(ReadRawFile(tmp / "PayRoll/prinfo.dat"), "old contents");
}

TEST_F(FileTest, PositionedAndSequentialTransfers) {
  File f;
  ASSERT_EQ(f.Open(tmp / "PayRoll/prinfo.dat", kFileRW, kFileShareRW, OPEN_EXISTING), ERROR_SUCCESS);
  DWORD done = 0;
  // Replaces bytes 4 to 6, giving "old XYZtents", still 12 bytes long.
  EXPECT_EQ(f.WriteAt(4, "XYZ", 3, done), ERROR_SUCCESS);
  EXPECT_EQ(done, 3u);
  EXPECT_EQ(f.Position(), 0);   // positioned transfers leave the position alone
  char buf[32] = {};
  EXPECT_EQ(f.Read(buf, 5, done), ERROR_SUCCESS);
  EXPECT_EQ(std::string(buf, done), "old X");
  EXPECT_EQ(f.Position(), 5);
  // Reading past the end succeeds with what is there.
  EXPECT_EQ(f.ReadAt(10, buf, 21, done), ERROR_SUCCESS);
  EXPECT_EQ(std::string(buf, done), "ts");
  EXPECT_EQ(f.ReadAt(100, buf, 4, done), ERROR_SUCCESS);
  EXPECT_EQ(done, 0u);

  Int64 pos = -1, size = -1;
  // Two back from the end of 12 bytes is 10, and SetEndOfFile then cuts the file at that position.
  EXPECT_EQ(f.Seek(-2, FILE_END, &pos), ERROR_SUCCESS);
  EXPECT_EQ(pos, 10);
  EXPECT_EQ(f.SetEndOfFile(), ERROR_SUCCESS);
  EXPECT_EQ(f.Size(size), ERROR_SUCCESS);
  EXPECT_EQ(size, 10);
  // 10 - 11 would be -1; the refused seek must leave the position at 10.
  EXPECT_EQ(f.Seek(-11, FILE_CURRENT, &pos), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(f.Position(), 10);
  // The position becomes 15 while the size stays 10; the write that follows puts its byte at
  // offset 15, and SetSize(3) then cuts the file back to "old".
  EXPECT_EQ(f.Seek(5, FILE_CURRENT, &pos), ERROR_SUCCESS);   // past the end is allowed
  EXPECT_EQ(f.Write("!", 1, done), ERROR_SUCCESS);
  EXPECT_EQ(f.SetSize(3), ERROR_SUCCESS);
  EXPECT_EQ(f.Flush(), ERROR_SUCCESS);
  f.Close();
  EXPECT_EQ(ReadRawFile(tmp / "PayRoll/prinfo.dat"), "old");
}

TEST_F(FileTest, CallsOutsideTheHandlesRightsFail) {
  File reader, writer, closed;
  ASSERT_EQ(reader.Open(tmp / "PayRoll/prinfo.dat", GENERIC_READ, kFileShareRW, OPEN_EXISTING), ERROR_SUCCESS);
  ASSERT_EQ(writer.Open(tmp / "PayRoll/prinfo.dat", GENERIC_WRITE, kFileShareRW, OPEN_EXISTING), ERROR_SUCCESS);
  char buf[4];
  // Starts at a value no call here would give, so the zero checked below proves that a refused
  // transfer resets the count.
  DWORD done = 7;
  Int64 size = 0;
  EXPECT_EQ(reader.WriteAt(0, "a", 1, done), ERROR_ACCESS_DENIED);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(reader.SetSize(0), ERROR_ACCESS_DENIED);
  EXPECT_EQ(reader.Flush(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(writer.ReadAt(0, buf, 1, done), ERROR_ACCESS_DENIED);
  EXPECT_EQ(closed.ReadAt(0, buf, 1, done), ERROR_INVALID_HANDLE);
  EXPECT_EQ(closed.Write("a", 1, done), ERROR_INVALID_HANDLE);
  EXPECT_EQ(closed.Size(size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(closed.Lock(0, 1), ERROR_INVALID_HANDLE);
  EXPECT_EQ(closed.Close(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(reader.ReadAt(-1, buf, 1, done), ERROR_NEGATIVE_SEEK);

  // A move hands the open handle over: the source counts as closed and the new object keeps the
  // read right.
  File moved(std::move(reader));
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(moved.ReadAt(0, buf, 3, done), ERROR_SUCCESS);
  EXPECT_EQ(std::string(buf, done), "old");
}

TEST_F(FileTest, ShareModesDecideASecondOpen) {
  constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE;
  constexpr DWORD SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
  struct Case {
    DWORD access1, share1, access2, share2, expected;
  };
  // The second open succeeds only if each side's access is covered by the other's share. Reading
  // first with SR | SW, then R | W with SR, passes, because the first handle never writes. Turn it
  // round, R | W first and then R with SR, and it fails, because the second open does not share
  // the writing already going on.
  const Case cases[] = {
      {R, SR | SW, R, SR | SW, ERROR_SUCCESS},
      {R | W, SR | SW, R | W, SR | SW, ERROR_SUCCESS},
      {R | W, 0, R, SR | SW, ERROR_SHARING_VIOLATION},
      {R, SR | SW, R | W, 0, ERROR_SHARING_VIOLATION},
      {R, SR, W, SR | SW, ERROR_SHARING_VIOLATION},
      {R, SR, R, SR, ERROR_SUCCESS},
      {R | W, SR | SW, R, SR, ERROR_SHARING_VIOLATION},
      {R, SR | SW, R | W, SR, ERROR_SUCCESS},
      {W, SR | SW, R, SW, ERROR_SUCCESS},
      {R, SW, R, SR | SW, ERROR_SHARING_VIOLATION},
      {W, SR, R, SR | SW, ERROR_SUCCESS},
  };
  for (const Case& c : cases) {
    // Both handles belong to one process, so the share rules must hold between handles and not
    // just between processes.
    File first, second;
    ASSERT_EQ(first.Open(tmp / "PayRoll/prinfo.dat", c.access1, c.share1, OPEN_EXISTING), ERROR_SUCCESS);
    EXPECT_EQ(second.Open(tmp / "PayRoll/prinfo.dat", c.access2, c.share2, OPEN_EXISTING), c.expected)
        << c.access1 << "/" << c.share1 << " then " << c.access2 << "/" << c.share2;
    // The refused open left nothing behind: once the first closes, it succeeds.
    first.Close();
    // In the rows that succeeded, second is still open here, so Open must let go of its old handle
    // before checking the new one. Otherwise the R | W row sharing only SR would be refused by
    // itself.
    EXPECT_EQ(second.Open(tmp / "PayRoll/prinfo.dat", c.access2, c.share2, OPEN_EXISTING), ERROR_SUCCESS);
  }
}

// A device only read is opened read-only (opening it for writing may act on it), and its share
// modes still hold; a regular file's read opens keep the writable descriptor their locks need.
TEST_F(FileTest, ADeviceOnlyReadIsOpenedReadOnly) {
  const std::string null = tmp / "null";
  ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << "a copy of the null device (tests run as root)";
  const struct {
    std::string path;
    DWORD access;
    int mode;
  } cases[] = {{null, GENERIC_READ, O_RDONLY},
               {null, kFileRW, O_RDWR},
               {tmp / "PayRoll/prinfo.dat", GENERIC_READ, O_RDWR}};
  for (const auto& c : cases) {
    File file;
    ASSERT_EQ(file.Open(c.path, c.access, FILE_SHARE_READ, OPEN_EXISTING), ERROR_SUCCESS) << c.path;
    // F_GETFL returns other status flags too; the mask keeps just the access mode.
    EXPECT_EQ(fcntl(file.Descriptor(), F_GETFL) & O_ACCMODE, c.mode) << c.path << " " << c.access;
    File writer;
    EXPECT_EQ(writer.Open(c.path, GENERIC_WRITE, kFileShareRW, OPEN_EXISTING), ERROR_SHARING_VIOLATION) << c.path;
  }
}

TEST_F(FileTest, RefusedCreateLeavesTheFileIntact) {
  File holder, other;
  ASSERT_EQ(holder.Open(tmp / "PayRoll/prinfo.dat", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), ERROR_SUCCESS);
  // The holder shares reading only, so both opens are refused for wanting to write. Truncation has
  // to come after the share check, since emptying the file first would lose its contents even
  // though the open fails.
  EXPECT_EQ(other.Open(tmp / "PayRoll/prinfo.dat", kFileRW, 0, CREATE_ALWAYS), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(other.Open(tmp / "PayRoll/prinfo.dat", kFileRW, kFileShareRW, TRUNCATE_EXISTING), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(ReadRawFile(tmp / "PayRoll/prinfo.dat"), "old contents");
}

TEST_F(FileTest, DeleteAndMoveRespectOpenHandles) {
  const std::string name = tmp / "PayRoll/prinfo.dat";
  {
    File open;
    ASSERT_EQ(open.Open(name, GENERIC_READ, kFileShareRW, OPEN_EXISTING), ERROR_SUCCESS);
    EXPECT_FALSE(DeleteFile(name));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(MoveFile(name, tmp / "PayRoll/other.dat"));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    // Reopening the same object replaces the handle that blocked the calls above; with
    // FILE_SHARE_DELETE the move succeeds while the file is open.
    ASSERT_EQ(open.Open(name, GENERIC_READ, kFileShareRW | FILE_SHARE_DELETE, OPEN_EXISTING), ERROR_SUCCESS);
    EXPECT_TRUE(MoveFile(name, tmp / "PAYROLL/Other.Dat"));
  }
  EXPECT_EQ(Entries(tmp / "PayRoll"), "Other.Dat;");
  WriteRawFile(name, "again");
  struct Case {
    bool isMove;
    std::string from, to;
    DWORD expected;
  };
  // The first row's target matches Other.Dat without case, so a move does not overwrite an
  // existing file. A missing folder gives the path error on either side of a move.
  const Case failures[] = {
      {true, name, tmp / "payroll/OTHER.DAT", ERROR_ALREADY_EXISTS},
      {true, tmp / "PayRoll/none.dat", tmp / "PayRoll/x.dat", ERROR_FILE_NOT_FOUND},
      {true, tmp / "None/none.dat", tmp / "PayRoll/x.dat", ERROR_PATH_NOT_FOUND},
      {true, name, tmp / "None/x.dat", ERROR_PATH_NOT_FOUND},
      {false, tmp / "PayRoll/none.dat", "", ERROR_FILE_NOT_FOUND},
      {false, tmp / "None/none.dat", "", ERROR_PATH_NOT_FOUND},
      {false, tmp / "PayRoll", "", ERROR_ACCESS_DENIED},
  };
  for (const Case& c : failures) {
    // Neighbouring rows expect the same code, so a value left by the row before could pass for
    // this one's.
    SetLastError(0);
    EXPECT_FALSE(c.isMove ? MoveFile(c.from, c.to) : DeleteFile(c.from)) << c.from;
    EXPECT_EQ(GetLastError(), c.expected) << c.from << " -> " << c.to;
  }
  EXPECT_TRUE(FileExists(tmp / "PAYROLL/PRINFO.DAT"));
  EXPECT_FALSE(FileExists(tmp / "PayRoll"));
  // A link to nothing is an entry, though neither a file nor a folder.
  ASSERT_EQ(symlink((tmp / "None").c_str(), (tmp / "PayRoll/dangling").c_str()), 0);
  EXPECT_FALSE(FileExists(tmp / "PayRoll/dangling"));
  for (const std::string& entry : {std::string(tmp / "PAYROLL/DANGLING"), std::string(tmp / "PayRoll"), name})
    EXPECT_TRUE(EntryExists(entry)) << entry;
  EXPECT_FALSE(EntryExists(tmp / "PayRoll/none.dat"));
  ASSERT_EQ(unlink((tmp / "PayRoll/dangling").c_str()), 0);
  EXPECT_TRUE(DeleteFile(tmp / "PAYROLL/PRINFO.DAT"));
  EXPECT_FALSE(FileExists(name));
  EXPECT_EQ(ReadRawFile(tmp / "PayRoll/Other.Dat"), "old contents");
}

TEST_F(FileTest, ReplacingContentsIsAllOrNothing) {
  const std::string name = tmp / "Template.rtm";
  // A new file, then a whole replacement that keeps the old file's permission bits.
  ASSERT_TRUE(ReplaceFileContents(name, "first"));
  EXPECT_EQ(ReadRawFile(name), "first");
  ASSERT_EQ(chmod(name.c_str(), 0640), 0);
  EXPECT_FALSE(FileIsReadOnly(name));
  ASSERT_TRUE(ReplaceFileContents(name, "second, longer"));
  EXPECT_EQ(ReadRawFile(name), "second, longer");
  struct stat st;
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // A write that fails midway (the file-size limit stops it) leaves the old file and no stray one.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Crossing the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write fail with an error instead.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit drops, so it can be raised again; 8 of the 4096 bytes fit.
  small.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool replaced = ReplaceFileContents(name, std::string(4096, 'x'));
  // The error is saved and the limit restored before any check, as the limit covers the whole
  // process, including test output sent to a file.
  const DWORD error = GetLastError();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(replaced);
  EXPECT_NE(error, static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(ReadRawFile(name), "second, longer");
  EXPECT_EQ(Entries(tmp.Path()).find(".~"), std::string::npos) << Entries(tmp.Path());
  // Root can write to a file with mode 0444, so when run as root this expects an answer taken from
  // the permission bits, not from a trial of access.
  ASSERT_EQ(chmod(name.c_str(), 0444), 0);
  EXPECT_TRUE(FileIsReadOnly(name));
  EXPECT_FALSE(FileIsReadOnly(tmp / "missing.rtm"));
  // A missing folder fails with the path error.
  EXPECT_FALSE(ReplaceFileContents(tmp / "missing/Template.rtm", "x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// A stamp tells a rewritten file from the one read before, by any path form; none for a folder or
// a missing file.
TEST_F(FileTest, AStampChangesWhenTheFileIsRewritten) {
  const std::string name = tmp / "PayRoll/prinfo.dat";
  FileStamp first, again, rewritten;
  ASSERT_TRUE(GetFileStamp(name, first));
  EXPECT_EQ(first.size, 12);
  ASSERT_TRUE(GetFileStamp(tmp / "payroll/PRINFO.DAT", again));
  EXPECT_EQ(again, first);
  WriteRawFile(name, "new contents");   // the same size, written later
  // The size is 12 bytes again, so the write time must tell the two apart. It is set 5 seconds on,
  // in case both writes fall within one clock step: 7.9 s in nanoseconds divides to 7, giving 12
  // s. UTIME_OMIT leaves the access time alone.
  struct timespec later[2] = {{0, UTIME_OMIT}, {first.writtenNs / 1000000000 + 5, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), later, 0), 0);
  ASSERT_TRUE(GetFileStamp(name, rewritten));
  EXPECT_NE(rewritten, first);
  FileStamp none;
  EXPECT_FALSE(GetFileStamp(tmp / "PayRoll", none));
  EXPECT_FALSE(GetFileStamp(tmp / "PayRoll/missing.png", none));
}

}  // namespace
