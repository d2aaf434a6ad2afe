// The system's words for a Windows number: the text of the one cause it stands for, none for a
// number the platform gives for many causes or decides itself.
#include "platform/os/files/os_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/core/runtime/win_errors.h"

namespace {
TEST(SystemText, NamesTheCauseOfANumberThatHasOne) {
  const struct {
    DWORD error;
    std::string text;
  } cases[] = {
      {ERROR_DISK_FULL, "No space left on device"},
      {WinErrorFromErrno(ENOSPC), "No space left on device"},
      {WinErrorFromErrno(EDQUOT), "No space left on device"},
      {ERROR_NOT_ENOUGH_MEMORY, "Cannot allocate memory"},
      {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
      {ERROR_SHARING_VIOLATION, ""},
      {ERROR_LOCK_VIOLATION, ""},
      {ERROR_GEN_FAILURE, ""},
      {ERROR_SUCCESS, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemTextOf(c.error), c.text) << c.error;
}

// A handle whose connection to the file server is gone (ENOTCONN: a network or FUSE mount whose
// server or daemon went away) is no failure of the device: the network name is no longer there.
TEST(SystemText, ALostConnectionIsTheNetworkNameGone) {
  EXPECT_EQ(WinErrorFromErrno(ENOTCONN), ERROR_NETNAME_DELETED);
  EXPECT_EQ(WinErrorFromErrno(EIO), ERROR_GEN_FAILURE);
}
}  // namespace
