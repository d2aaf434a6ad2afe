// The system clipboard between programs on a real X display: xclip (another program) owns the
// CLIPBOARD selection with text, which this program finds available and pastes before it copied
// anything; this program's own copy takes the selection; xclip then owning a picture leaves
// nothing to paste, not this program's earlier text.  Skips only when Xvfb or xclip is missing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/backend/sdl/sdl_backend.h"
#include "platform/user/backend/sdl/x_clipboard.h"
#include "platform/user/backend/sdl/x_errors.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/system/backend.h"
#include "platform/user/system/display_choice.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/os/xvfb_server.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using namespace user;

class SdlClipboardTest : public UserTest {
 protected:
  void SetUp() override {
    if (xvfb_.Display().empty()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    if (std::system("command -v xclip >/dev/null") != 0) GTEST_SKIP() << "xclip is not installed";
    setenv("DISPLAY", xvfb_.Display().c_str(), 1);
    unsetenv("PR_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    const DisplayChoice choice = InstallDisplayBackend();
    ASSERT_EQ(choice.backend, "sdl") << choice.note;
    top_ = CreateLogWindow("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 320, 220, nullptr);
    Pump();
    sdl_ = dynamic_cast<SdlBackend*>(&CurrentBackend());
    ASSERT_NE(sdl_, nullptr);
    ASSERT_NE(sdl_->SdlWindowOf(top_), nullptr);
  }
  void TearDown() override {
    for (pid_t pid : xclips_) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    if (top_) DestroyWindow(top_);
    CurrentBackend().PumpEvents(0);
    SetBackend(nullptr);
    std::vector<std::string> errors;
    for (const XProtocolError& error : TakeXProtocolErrors()) errors.push_back(error.Text());
    EXPECT_EQ(errors, std::vector<std::string>()) << "X protocol errors";
  }

  // xclip owning the clipboard with File's bytes as Type, in the foreground (-quiet) so that it is
  // this test's child and ends by its id.
  void XclipOwns(const std::string& File, const char* Type) {
    const pid_t pid = fork();
    if (pid == 0) {
      // Its notes of each request would fill the test's output.
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      execlp("xclip", "xclip", "-quiet", "-selection", "clipboard", "-t", Type, "-i", File.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    xclips_.push_back(pid);
  }

  // The CLIPBOARD selection's owner as the server answers.
  std::uint64_t Owner() const { return QueryXClipboardOwner(sdl_->SdlWindowOf(top_)).value_or(0); }

  // Lets the display work until the selection's owner is no longer `Before` or a minute passes
  // (another process takes it on its own time; only a failing wait lasts the minute).
  bool OwnerChangesFrom(std::uint64_t Before) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Owner() == Before || Owner() == 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      CurrentBackend().PumpEvents(20);
      Pump();
    }
    return true;
  }

  Xvfb xvfb_;
  TempFolder folder_;
  HWND top_ = nullptr;
  SdlBackend* sdl_ = nullptr;
  std::vector<pid_t> xclips_;
};

TEST_F(SdlClipboardTest, AnotherProgramsTextIsPastedAndItsPictureLeavesNothing) {
  // Another program's text, before this program copied anything.
  WriteRawFile(folder_ / "text.txt", "จาก xclip");
  XclipOwns(folder_ / "text.txt", "UTF8_STRING");
  ASSERT_TRUE(OwnerChangesFrom(0)) << "xclip never took the clipboard";
  const std::uint64_t xclipText = Owner();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(ClipboardWideText(top_), u"จาก xclip");

  // This program's own copy takes the selection.
  ASSERT_TRUE(SetClipboardWideText(top_, u"ของเรา"));
  ASSERT_TRUE(OwnerChangesFrom(xclipText));
  const std::uint64_t ours = Owner();
  EXPECT_EQ(ClipboardWideText(top_), u"ของเรา");

  // Another program copies a picture: no text, and not this program's older text either.
  WriteRawFile(folder_ / "picture.png", std::string("\x89PNG\r\n\x1a\n", 8));
  XclipOwns(folder_ / "picture.png", "image/png");
  ASSERT_TRUE(OwnerChangesFrom(ours)) << "xclip never took the clipboard back";
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(ClipboardWideText(top_), u"");
  EXPECT_EQ(ClipboardText(top_), "");
}

}  // namespace
}  // namespace usertest
