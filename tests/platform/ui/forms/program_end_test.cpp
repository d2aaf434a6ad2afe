// A program that shows a form ends in order on SIGTERM, SIGINT and SIGHUP: the main form's close
// query and close handlers run and the program exits with status 0; a second signal while the
// form closes neither cuts the close short nor runs it again; a signal while a modal dialog runs
// (in the main loop or before it) closes the dialog as its close box does, then the main form; the
// handlers of those closes are told the program ends on a request (EndingOnRequest), those of a
// close the program makes itself are not; a program whose own loop waits on its one window (no
// main loop) has the request go on from the dialog to that window.
// A program that returns from main with its units still initialised ends as cleanly: the
// application object is ended before the window procedures and pools it uses are destroyed.
// Real child processes (program_end_child), headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/os/program_end_child_process.h"

namespace {

TEST(ProgramEnd, ATerminationSignalClosesTheMainFormAndTheProgramExitsNormally) {
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(number));
    ProgramEndChild child("");
    ASSERT_EQ(child.Line(), "running");
    child.Signal(number);
    EXPECT_EQ(child.RestOfOutput(), (std::vector<std::string>{"close query", "close", "ended"}));
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// The handlers of a close the program makes itself are told it is no request from outside.
TEST(ProgramEnd, AProgramsOwnCloseIsNoEndOnRequest) {
  ProgramEndChild child("self");
  ASSERT_EQ(child.Line(), "running");
  EXPECT_EQ(child.RestOfOutput(), (std::vector<std::string>{"close query", "close, not on request", "ended"}));
  EXPECT_EQ(child.Wait(), 0);
}

TEST(ProgramEnd, AProgramThatLeavesWithoutFinalizingEndsTheApplicationCleanly) {
  ProgramEndChild child("unfinalized");
  ASSERT_EQ(child.Line(), "running");
  child.Signal(SIGTERM);
  EXPECT_EQ(child.RestOfOutput(), (std::vector<std::string>{"close query", "close", "ended"}));
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ProgramEnd, ASignalWhileADialogRunsClosesItThenTheMainForm) {
  for (const char* mode : {"dialog", "dialog-first"}) {
    SCOPED_TRACE(mode);
    ProgramEndChild child(mode);
    ASSERT_EQ(child.Line(), "running");
    child.Signal(SIGTERM);
    EXPECT_EQ(child.RestOfOutput(), (std::vector<std::string>{"dialog closes on request", "dialog cancelled",
                                                             "close query", "close", "ended"}));
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// A program that runs no main loop, its one window closed by the requests (a tool's preview): the
// request that cancelled the dialog goes on to that window, and one signal ends the program.
TEST(ProgramEnd, ASignalWhileADialogRunsClosesItThenTheWindowOfTheProgramsOwnLoop) {
  ProgramEndChild child("dialog-own-loop");
  ASSERT_EQ(child.Line(), "running");
  child.Signal(SIGTERM);
  EXPECT_EQ(child.RestOfOutput(), (std::vector<std::string>{"dialog closes on request", "dialog cancelled",
                                                           "close query", "window closes", "ended"}));
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ProgramEnd, ASecondSignalWhileTheFormClosesDoesNotCutItShort) {
  ProgramEndChild child("slow");
  ASSERT_EQ(child.Line(), "running");
  child.Signal(SIGTERM);
  ASSERT_EQ(child.Line(), "close query");
  ASSERT_EQ(child.Line(), "closing");
  child.Signal(SIGINT);
  EXPECT_EQ(child.RestOfOutput(), (std::vector<std::string>{"closed", "ended"}));
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
