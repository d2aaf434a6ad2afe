// Locks and share modes between real processes (fork), sequenced through pipes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/os/child_process.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file.h"
#include "tests/support/os/temp_folder.h"

namespace {

constexpr DWORD kRW = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareRW = FILE_SHARE_READ | FILE_SHARE_WRITE;
// Only its arrival matters: the children discard what they receive, so each send just moves them
// on to the next step.
constexpr DWORD kGo = 1;

class ProcessTest : public ::testing::Test {
 protected:
  // 256 equal bytes, so a changed byte or a changed length shows when the file is read back.
  void SetUp() override { WriteRawFile(path, std::string(256, '.')); }
  TempFolder tmp{TempReach::EveryUser};   // one test opens its file as another user
  // Must stay below tmp: members are initialised in declaration order, and this one is built from
  // tmp.
  const std::string path = tmp / "DATA.DAT";
};

// A child that opens the file, does `hold` (reporting its result), waits for the parent, does
// `release` (reporting its result) and waits again before it ends.
ChildProcess Holder(const std::string& path, DWORD share, std::function<DWORD(File&)> hold,
                    std::function<DWORD(File&)> release) {
  return ChildProcess([=](Channel& ch) {
    File f;
    DWORD err = f.Open(path, kRW, share, OPEN_EXISTING);
    // A failed open sends its own error in place of hold's result, so the parent's first Receive
    // covers both steps.
    ch.Send(err == ERROR_SUCCESS ? hold(f) : err);
    ch.Receive();
    ch.Send(release(f));
    // Keeps the process and its File alive while the parent looks at what release changed. If the
    // child ended here, its exit would drop the lock and the open as well, and a release that did
    // nothing could go unnoticed.
    ch.Receive();
    return 0;
  });
}

TEST_F(ProcessTest, ALockHeldByAnotherProcessFailsAtOnceAndIsFreeAfterItsUnlock) {
  // Two below 2^31, so the ranges tried here run up to 2147483647, the last offset a signed 32-bit
  // number can hold. All of them lie far past the end of the 256-byte file: a lock needs no data
  // under it.
  const Int64 offset = 2147483646;
  ChildProcess child = Holder(
      path, kShareRW, [=](File& f) { return f.Lock(offset, 1); }, [=](File& f) { return f.Unlock(offset, 1); });
  ASSERT_EQ(child.Receive(), ERROR_SUCCESS);
  File mine;
  ASSERT_EQ(mine.Open(path, kRW, kShareRW, OPEN_EXISTING), ERROR_SUCCESS);
  EXPECT_EQ(mine.Lock(offset, 1), ERROR_LOCK_VIOLATION);
  // Covers 2147483645 and 2147483646; sharing just the second byte with the child's lock is enough
  // to be refused.
  EXPECT_EQ(mine.Lock(offset - 1, 2), ERROR_LOCK_VIOLATION);
  EXPECT_EQ(mine.Lock(offset + 1, 1), ERROR_SUCCESS);
  child.Send(kGo);
  EXPECT_EQ(child.Receive(), ERROR_SUCCESS);
  // The child is still alive and still has the file open, so this success comes from its Unlock
  // and not from its exit.
  EXPECT_EQ(mine.Lock(offset, 1), ERROR_SUCCESS);
  child.Send(kGo);
  EXPECT_EQ(child.Wait(), 0);
}

TEST_F(ProcessTest, AnExclusiveOpenElsewhereIsASharingViolation) {
  ChildProcess child = Holder(
      path, 0, [](File&) { return ERROR_SUCCESS; }, [](File& f) { return f.Close(); });
  ASSERT_EQ(child.Receive(), ERROR_SUCCESS);
  File mine;
  EXPECT_EQ(mine.Open(path, GENERIC_READ, kShareRW, OPEN_EXISTING), ERROR_SHARING_VIOLATION);
  // CREATE_ALWAYS empties an existing file, so the sharing check has to come before the
  // truncation; the read at the end of the test confirms that it does.
  EXPECT_EQ(mine.Open(path, kRW, 0, CREATE_ALWAYS), ERROR_SHARING_VIOLATION);
  child.Send(kGo);
  EXPECT_EQ(child.Receive(), ERROR_SUCCESS);
  EXPECT_EQ(mine.Open(path, GENERIC_READ, kShareRW, OPEN_EXISTING), ERROR_SUCCESS);
  child.Send(kGo);
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_EQ(ReadRawFile(path), std::string(256, '.'));
}

TEST_F(ProcessTest, AWriteIntoARangeAnotherProcessLockedFailsUntilTheUnlock) {
  ChildProcess child = Holder(
      path, kShareRW, [](File& f) { return f.Lock(100, 4); }, [](File& f) { return f.Unlock(100, 4); });
  ASSERT_EQ(child.Receive(), ERROR_SUCCESS);
  File mine;
  ASSERT_EQ(mine.Open(path, kRW, kShareRW, OPEN_EXISTING), ERROR_SUCCESS);
  // A value no call here would give, so the 0 checked after the refused write must have been
  // stored by WriteAt.
  DWORD done = 9;
  char buf[8];
  // Bytes 98 to 101 meet the lock on 100 to 103. The whole write is refused, with no count for the
  // two free bytes in front.
  EXPECT_EQ(mine.WriteAt(98, "wxyz", 4, done), ERROR_LOCK_VIOLATION);
  EXPECT_EQ(done, 0u);
  // Starts on the last locked byte, 103: a lock held elsewhere stops reads as well as writes.
  EXPECT_EQ(mine.ReadAt(103, buf, 2, done), ERROR_LOCK_VIOLATION);
  // Bytes 96 to 99 end right before the lock, so this write goes through.
  EXPECT_EQ(mine.WriteAt(96, "wxyz", 4, done), ERROR_SUCCESS);
  child.Send(kGo);
  EXPECT_EQ(child.Receive(), ERROR_SUCCESS);
  EXPECT_EQ(mine.WriteAt(98, "wxyz", 4, done), ERROR_SUCCESS);
  EXPECT_EQ(done, 4u);
  child.Send(kGo);
  EXPECT_EQ(child.Wait(), 0);
  // The first good write put wxyz at 96 and the second put wxyz at 98, over the first one's y and
  // z: w x w x y z from 96 to 101, with an untouched dot on either side.
  EXPECT_EQ(ReadRawFile(path).substr(95, 8), ".wxwxyz.");
}

TEST_F(ProcessTest, ShareModeOpensAndStationLocksCoexistAcrossProcesses) {
  // The child is station 5: it holds its presence byte on a shared open.
  ChildProcess child = Holder(
      path, kShareRW, [](File& f) { return f.Lock(2147483647 - 5, 1); }, [](File& f) { return f.Close(); });
  ASSERT_EQ(child.Receive(), ERROR_SUCCESS);
  File station6, exclusive;
  ASSERT_EQ(station6.Open(path, kRW, kShareRW, OPEN_EXISTING), ERROR_SUCCESS);
  EXPECT_EQ(station6.Lock(2147483647 - 6, 1), ERROR_SUCCESS);
  EXPECT_EQ(station6.Lock(2147483647 - 5, 1), ERROR_LOCK_VIOLATION);
  // 65535 bytes from 2147418113 end at 2147483647, so the probe spans the presence bytes of both
  // stations and fails while the child holds its own.
  EXPECT_EQ(station6.Lock(2147418113, 65535), ERROR_LOCK_VIOLATION);   // exclusivity probe
  EXPECT_EQ(exclusive.Open(path, kRW, 0, OPEN_EXISTING), ERROR_SHARING_VIOLATION);
  // Frees this station's byte, so that no station byte is left in the probed range once the child
  // has closed.
  EXPECT_EQ(station6.Unlock(2147483647 - 6, 1), ERROR_SUCCESS);
  child.Send(kGo);
  EXPECT_EQ(child.Receive(), ERROR_SUCCESS);
  // The child closed its file without an Unlock, so this also shows that closing a handle gives up
  // its locks.
  EXPECT_EQ(station6.Lock(2147418113, 65535), ERROR_SUCCESS);
  // An open with share mode 0 is refused while another handle is open, so this one has to go
  // before the next line.
  station6.Close();
  EXPECT_EQ(exclusive.Open(path, kRW, 0, OPEN_EXISTING), ERROR_SUCCESS);
  child.Send(kGo);
  EXPECT_EQ(child.Wait(), 0);
}

TEST_F(ProcessTest, AHandleOnAFileItMayOnlyReadStillTakesPartInLocksAndShareModes) {
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  ChildProcess reader([this](Channel& ch) {
    // Root may write any file: the child gives that up to see the file as read-only.
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    File denied, f;
    // Proves that the file mode really binds this child. If a write open succeeded, the read-only
    // case below would not be tested.
    if (denied.Open(path, GENERIC_WRITE, kShareRW, OPEN_EXISTING) != ERROR_ACCESS_DENIED) return 11;
    ch.Send(f.Open(path, GENERIC_READ, kShareRW, OPEN_EXISTING));
    // Sent separately from the open's result, so the parent must receive twice, in this order,
    // before it tries the range.
    ch.Send(f.Lock(10, 4));
    ch.Receive();
    return 0;
  });
  ASSERT_EQ(reader.Receive(), ERROR_SUCCESS);
  ASSERT_EQ(reader.Receive(), ERROR_SUCCESS);
  File mine, exclusive;
  ASSERT_EQ(mine.Open(path, kRW, kShareRW, OPEN_EXISTING), ERROR_SUCCESS);
  DWORD done = 0;
  EXPECT_EQ(mine.WriteAt(11, "x", 1, done), ERROR_LOCK_VIOLATION);
  // Bytes 13 and 14 touch the last byte of the child's lock on 10 to 13; the next call starts at
  // 14 and is free.
  EXPECT_EQ(mine.Lock(13, 2), ERROR_LOCK_VIOLATION);
  EXPECT_EQ(mine.Lock(14, 2), ERROR_SUCCESS);
  EXPECT_EQ(exclusive.Open(path, GENERIC_READ, 0, OPEN_EXISTING), ERROR_SHARING_VIOLATION);
  reader.Send(kGo);
  EXPECT_EQ(reader.Wait(), 0);
}

TEST_F(ProcessTest, RunningOutOfDescriptorsIsTooManyOpenFiles) {
  ChildProcess child([this](Channel& ch) {
    // Set inside the child, so the parent's own limit stays as it was. With 32 descriptors, 40
    // files cannot all be open at once.
    const struct rlimit few = {32, 32};
    if (setrlimit(RLIMIT_NOFILE, &few) != 0) return 10;
    File files[40];
    DWORD err = ERROR_SUCCESS;
    // The files already opened stay in the array and keep their descriptors, so the loop stops at
    // the first failure with that error in err. Had all 40 opened, ERROR_SUCCESS would be sent and
    // the parent's check would fail.
    for (File& f : files)
      if ((err = f.Open(path, GENERIC_READ, kShareRW, OPEN_EXISTING)) != ERROR_SUCCESS) break;
    ch.Send(err);
    return 0;
  });
  EXPECT_EQ(child.Receive(), ERROR_TOO_MANY_OPEN_FILES);
  EXPECT_EQ(child.Wait(), 0);
}

}  // namespace
