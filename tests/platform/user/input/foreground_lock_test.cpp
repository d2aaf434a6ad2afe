// LockSetForegroundWindow: the lock is recorded, unknown codes are refused.
#include <gtest/gtest.h>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/user/input/focus.h"

namespace {

TEST(ForegroundLock, LockAndUnlockAreRecordedOtherCodesRefused) {
  EXPECT_TRUE(LockSetForegroundWindow(LSFW_LOCK));
  EXPECT_TRUE(ForegroundLocked());
  SetLastError(0);
  EXPECT_FALSE(LockSetForegroundWindow(3));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(ForegroundLocked());   // a refused call changes nothing
  EXPECT_TRUE(LockSetForegroundWindow(LSFW_UNLOCK));
  EXPECT_FALSE(ForegroundLocked());
}

}  // namespace
