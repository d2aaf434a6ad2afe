// ShellExecuteA "open": the opener gets the text as its one argument untouched by any shell, the
// call does not wait and leaves no child behind, and the refusals.
#include "platform/shims/shell/shell_execute.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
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

// A Thai address reaches the opener in UTF-8, through the program and through the in-process hook;
// a text that would read as an option of the opener reaches neither.
TEST_F(ShellExecuteTest, ThaiTextsArriveInUtf8AndOptionsAreRefused) {
  const std::string thai("http://ตัวอย่าง.ไทย/หน้า"_cp874);
  EXPECT_GT(ShellExecuteA(nullptr, "open", thai.c_str(), nullptr, nullptr, SW_SHOWNORMAL), 32);
  EXPECT_EQ(Recorded(), "1\nhttp://ตัวอย่าง.ไทย/หน้า\n");

  std::string verb, text;
  const TShellLauncher before = SetShellLauncher([&](const std::string& v, const std::string& t) {
    verb = v;
    text = t;
    return std::intptr_t{33};
  });
  EXPECT_EQ(ShellExecuteA(nullptr, "OPEN", thai.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED), 33);
  EXPECT_EQ(verb, "OPEN");
  EXPECT_EQ(text, "http://ตัวอย่าง.ไทย/หน้า");
  text.clear();
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "--version", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_NOASSOC);
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_NOASSOC);
  EXPECT_EQ(text, "");
  SetShellLauncher(before);
}

}   // namespace
