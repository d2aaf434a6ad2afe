// The system's texts for the errors a file operation meets, as messages name their cause: each
// errno the platform maps has a text of its own, none the "System Error" of an unknown number.
#include "platform/os/files/sys_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/os/files/os_error.h"

namespace {

TEST(SysErrorText, TheErrorsOfFileOperationsHaveTheirOwnTexts) {
  const struct {
    int error;
    const char* text;
  } cases[] = {{ENOENT, "The system cannot find the file specified"},
               {EACCES, "Access is denied"},
               {EROFS, "Access is denied"},
               {ENOSPC, "There is not enough space on the disk"},
               {EIO, "A device attached to the system is not functioning"},
               {ENOTCONN, "The specified network name is no longer available"}};
  for (const auto& c : cases) EXPECT_EQ(SysErrorMessage(WinErrorFromErrno(c.error)), c.text) << c.error;
}

}  // namespace
