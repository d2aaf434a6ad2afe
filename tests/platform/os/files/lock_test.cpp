#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file.h"
#include "platform/os/files/share_mode.h"
#include "tests/support/os/temp_folder.h"

namespace {

constexpr DWORD kLockRW = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kLockShareRW = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr Int64 kTopByte = 2147483647;   // the highest offset the record-file engine locks

// A read or write of n bytes at an offset, and the answer it must get.
struct Transfer {
  bool write;
  Int64 offset;
  DWORD n;
  DWORD expected;
};

class LockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteRawFile(tmp / "data.dat", std::string(64, 'd'));
    ASSERT_EQ(a.Open(tmp / "data.dat", kLockRW, kLockShareRW, OPEN_EXISTING), ERROR_SUCCESS);
    ASSERT_EQ(b.Open(tmp / "data.dat", kLockRW, kLockShareRW, OPEN_EXISTING), ERROR_SUCCESS);
  }
  // Each transfer through `file` (writes of `fill` bytes) gets its answer; a refused one moves
  // nothing, an accepted one all it was asked.
  static void ExpectTransfers(File& file, std::initializer_list<Transfer> transfers, char fill) {
    const std::string bytes(16, fill);
    char buf[16];
    for (const Transfer& t : transfers) {
      DWORD done = 99;
      const DWORD err = t.write ? file.WriteAt(t.offset, bytes.data(), t.n, done) : file.ReadAt(t.offset, buf, t.n, done);
      EXPECT_EQ(err, t.expected) << (t.write ? "write " : "read ") << t.offset << "," << t.n;
      EXPECT_EQ(done, t.expected == ERROR_SUCCESS ? t.n : 0u) << t.offset << "," << t.n;
    }
  }
  TempFolder tmp;
  File a, b;
};

TEST_F(LockTest, OneHandleMayNotOverlapItsOwnRanges) {
  struct Step {
    bool lock;
    Int64 offset, length;
    DWORD expected;
  };
  const Step steps[] = {
      {true, 100, 4, ERROR_SUCCESS},      {true, 100, 8, ERROR_LOCK_VIOLATION},
      {true, 100, 4, ERROR_LOCK_VIOLATION}, {true, 96, 5, ERROR_LOCK_VIOLATION},
      {true, 103, 1, ERROR_LOCK_VIOLATION}, {true, 104, 4, ERROR_SUCCESS},
      {true, 96, 4, ERROR_SUCCESS},       {false, 100, 2, ERROR_NOT_LOCKED},
      {false, 100, 8, ERROR_NOT_LOCKED},  {false, 200, 1, ERROR_NOT_LOCKED},
      {false, 100, 4, ERROR_SUCCESS},     {false, 100, 4, ERROR_NOT_LOCKED},
      {true, 100, 8, ERROR_LOCK_VIOLATION}, {true, 100, 4, ERROR_SUCCESS},
      {true, 0, 0, ERROR_INVALID_PARAMETER}, {true, -1, 2, ERROR_INVALID_PARAMETER},
      {true, kShareMarksBase - 1, 2, ERROR_INVALID_PARAMETER}, {true, kShareMarksBase - 1, 1, ERROR_SUCCESS},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.lock ? a.Lock(s.offset, s.length) : a.Unlock(s.offset, s.length), s.expected)
        << (s.lock ? "lock " : "unlock ") << s.offset << "," << s.length;
  }
  // The other handle sees exactly the ranges that a holds.
  EXPECT_EQ(b.Lock(95, 1), ERROR_SUCCESS);
  EXPECT_EQ(b.Lock(96, 1), ERROR_LOCK_VIOLATION);
  EXPECT_EQ(b.Lock(107, 2), ERROR_LOCK_VIOLATION);
  EXPECT_EQ(b.Lock(108, 1), ERROR_SUCCESS);
}

TEST_F(LockTest, TwoHandlesOfOneProcessConflictLikeTwoProcesses) {
  const Int64 beyond4G = (Int64{1} << 32) + 10;
  EXPECT_EQ(a.Lock(kTopByte - 1, 1), ERROR_SUCCESS);
  EXPECT_EQ(a.Lock(beyond4G, 5), ERROR_SUCCESS);
  EXPECT_EQ(b.Lock(kTopByte - 1, 1), ERROR_LOCK_VIOLATION);
  EXPECT_EQ(b.Lock(kTopByte - 65534, 65535), ERROR_LOCK_VIOLATION);
  EXPECT_EQ(b.Lock(beyond4G + 4, 1), ERROR_LOCK_VIOLATION);
  EXPECT_EQ(b.Unlock(kTopByte - 1, 1), ERROR_NOT_LOCKED);   // b cannot release a's range
  EXPECT_EQ(b.Lock(kTopByte, 1), ERROR_SUCCESS);
  EXPECT_EQ(a.Unlock(kTopByte - 1, 1), ERROR_SUCCESS);
  EXPECT_EQ(b.Lock(kTopByte - 1, 1), ERROR_SUCCESS);
  a.Close();   // closing releases every range of the handle
  EXPECT_EQ(b.Lock(beyond4G, 5), ERROR_SUCCESS);
}

TEST_F(LockTest, LockedRangesRefuseTransfersThroughOtherHandles) {
  ASSERT_EQ(a.Lock(10, 4), ERROR_SUCCESS);
  ExpectTransfers(b,
                  {{false, 12, 1, ERROR_LOCK_VIOLATION},
                   {false, 0, 11, ERROR_LOCK_VIOLATION},
                   {false, 13, 8, ERROR_LOCK_VIOLATION},
                   {true, 8, 3, ERROR_LOCK_VIOLATION},
                   {true, 13, 1, ERROR_LOCK_VIOLATION},
                   {false, 0, 10, ERROR_SUCCESS},
                   {false, 14, 8, ERROR_SUCCESS},
                   {true, 9, 1, ERROR_SUCCESS},
                   {true, 14, 2, ERROR_SUCCESS},
                   {false, 12, 0, ERROR_SUCCESS}},
                  'w');
  char buf[16];
  DWORD done = 0;
  // The holder itself transfers freely, and after the unlock so does everyone.
  EXPECT_EQ(a.WriteAt(10, "AAAA", 4, done), ERROR_SUCCESS);
  EXPECT_EQ(a.Unlock(10, 4), ERROR_SUCCESS);
  EXPECT_EQ(b.ReadAt(8, buf, 8, done), ERROR_SUCCESS);
  EXPECT_EQ(std::string(buf, done), "dwAAAAww");
}

// A handle transfers inside its own ranges without asking the system (no other handle can lock any
// of them); a transfer that reaches past them, into a range another handle holds, is still refused.
TEST_F(LockTest, TransfersInsideOwnRangesAndPastThem) {
  ASSERT_EQ(a.Lock(10, 4), ERROR_SUCCESS);
  ASSERT_EQ(a.Lock(14, 2), ERROR_SUCCESS);
  ASSERT_EQ(b.Lock(16, 4), ERROR_SUCCESS);
  ExpectTransfers(a,
                  {{true, 10, 4, ERROR_SUCCESS},
                   {true, 11, 2, ERROR_SUCCESS},
                   {false, 14, 2, ERROR_SUCCESS},
                   {true, 12, 4, ERROR_SUCCESS},
                   {true, 15, 2, ERROR_LOCK_VIOLATION},
                   {false, 10, 8, ERROR_LOCK_VIOLATION},
                   {true, 8, 4, ERROR_SUCCESS},
                   {false, 19, 2, ERROR_LOCK_VIOLATION}},
                  'A');
  char buf[16];
  DWORD done = 0;
  // The refused write past a's ranges changed nothing, b's range included.
  EXPECT_EQ(a.Unlock(10, 4), ERROR_SUCCESS);
  EXPECT_EQ(a.Unlock(14, 2), ERROR_SUCCESS);
  EXPECT_EQ(b.ReadAt(8, buf, 12, done), ERROR_SUCCESS);
  EXPECT_EQ(std::string(buf, done), "AAAAAAAAdddd");
  // Once released, a's former ranges are open to b as to anyone.
  EXPECT_EQ(b.WriteAt(10, "BB", 2, done), ERROR_SUCCESS);
}

// A range the file's format never locks ([4, 12) here, a header behind a lockable first word) is
// not tested: a transfer that begins or ends in it is tested for the rest only, and passes without
// a test when the rest lies inside the handle's own write lock.  Locks outside it still refuse.
TEST_F(LockTest, TransfersSkipTheTestForARangeNoHandleLocks) {
  b.SetNeverLocked(4, 8);
  ASSERT_EQ(a.Lock(0, 4), ERROR_SUCCESS);
  ASSERT_EQ(a.Lock(22, 2), ERROR_SUCCESS);
  ASSERT_EQ(b.Lock(12, 8), ERROR_SUCCESS);
  ExpectTransfers(b,
                  {{false, 4, 8, ERROR_SUCCESS},
                   {true, 11, 1, ERROR_SUCCESS},
                   {false, 6, 14, ERROR_SUCCESS},        // the rest inside b's own range
                   {true, 0, 12, ERROR_LOCK_VIOLATION},  // the rest reaches a's first word
                   {false, 8, 16, ERROR_LOCK_VIOLATION},
                   {true, 2, 1, ERROR_LOCK_VIOLATION}},
                  'h');
  // Only the promise keeps locks out of the range: one taken there anyway is not seen.
  ASSERT_EQ(a.Lock(8, 2), ERROR_SUCCESS);
  ExpectTransfers(b, {{true, 6, 6, ERROR_SUCCESS}}, 'i');
  // Closing forgets the range.
  b.Close();
  ASSERT_EQ(b.Open(tmp / "data.dat", kLockRW, kLockShareRW, OPEN_EXISTING), ERROR_SUCCESS);
  ExpectTransfers(b, {{false, 6, 6, ERROR_LOCK_VIOLATION}}, 'k');
}

TEST_F(LockTest, ShareMarksNeverMeetTheEnginesRanges) {
  // Presence bytes of stations 1 and 2, then the exclusivity probe over every presence byte.
  EXPECT_EQ(a.Lock(kTopByte - 1, 1), ERROR_SUCCESS);
  EXPECT_EQ(b.Lock(kTopByte - 2, 1), ERROR_SUCCESS);
  File c;
  ASSERT_EQ(c.Open(tmp / "data.dat", kLockRW, kLockShareRW, OPEN_EXISTING), ERROR_SUCCESS);
  EXPECT_EQ(c.Lock(2147418113, 65535), ERROR_LOCK_VIOLATION);
  a.Close();
  b.Close();
  EXPECT_EQ(c.Lock(2147418113, 65535), ERROR_SUCCESS);
  EXPECT_EQ(c.Unlock(2147418113, 65535), ERROR_SUCCESS);
  // A whole-range lock up to the marks does not disturb another open's share marks.
  EXPECT_EQ(c.Lock(0, kShareMarksBase), ERROR_SUCCESS);
  File d;
  EXPECT_EQ(d.Open(tmp / "data.dat", GENERIC_READ, kLockShareRW, OPEN_EXISTING), ERROR_SUCCESS);
  EXPECT_EQ(d.Open(tmp / "data.dat", GENERIC_READ, 0, OPEN_EXISTING), ERROR_SHARING_VIOLATION);
}

}  // namespace
