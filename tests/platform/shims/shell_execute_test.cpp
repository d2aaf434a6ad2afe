// ShellExecuteA "open": the opener gets the text as its one argument untouched by any shell, the
// call does not wait and leaves no child behind, and the refusals.
#include "platform/shims/shell_execute.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/core/win_errors.h"
#include "tests/support/shims/recording_opener.h"

namespace {

class ShellExecuteTest : public ::testing::Test {
 protected:
  std::string Recorded() { return opener_.Recorded(); }

  RecordingOpener opener_;
};

TEST_F(ShellExecuteTest, OpenPassesTheTextAsOneArgumentAndLeavesNoChild) {
  const std::string url = "http://example.com/a b;echo $HOME `id` \"q\" 'r'";
  EXPECT_GT(ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL), 32);
  EXPECT_EQ(Recorded(), "1\n" + url + "\n");
  // Code page 874 text reaches the opener in UTF-8.
  EXPECT_GT(ShellExecuteA(nullptr, "open", "/srv/\xC3\xCB\xD1\xCA.txt", nullptr, nullptr, SW_SHOWNORMAL), 32);
  EXPECT_EQ(Recorded(), "1\n/srv/รหัส.txt\n");
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(ShellExecuteTest, OtherVerbsEmptyTextsAndMissingOpenersAreRefused) {
  EXPECT_EQ(ShellExecuteA(nullptr, "print", "http://example.com", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_NOASSOC);
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_NOASSOC);
  SetShellOpenProgram(opener_.Folder() + "/missing");
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "http://example.com", nullptr, nullptr, SW_SHOWNORMAL),
            std::intptr_t(ERROR_FILE_NOT_FOUND));
  SetShellOpenProgram("no-such-opener-program");
  EXPECT_EQ(ShellExecuteA(nullptr, "OPEN", "http://example.com", nullptr, nullptr, SW_SHOWNORMAL),
            std::intptr_t(ERROR_FILE_NOT_FOUND));
}

}   // namespace
