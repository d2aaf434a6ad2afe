/*
 * Pins how the end request and its exit code, shared state that outlives a call, react to repeated
 * requests and to a fatal stop, with ResetProgramEnd around the checks so nothing leaks into
 * another test.
 */
#include "suite/runtime/program_end.h"

#include <gtest/gtest.h>

#include "tests/support/suite/recording_user_interface.h"

namespace {

using Entry = RecordingUserInterface::Entry;

TEST(ProgramEnd, TheExitCodeOnlyGrowsSoAFatalEndIsNeverReportedAsNormal) {
  struct Case {
    std::vector<Integer> requests;
    Integer code;
  };
  // {1, 0} must stay 1 because a later normal end cannot lower the code; {0} counts as a request
  // although the code stays 0.
  const Case cases[] = {{{}, 0}, {{0}, 0}, {{1}, 1}, {{1, 0}, 1}, {{0, 1}, 1}};
  for (const Case& c : cases) {
    ResetProgramEnd();
    for (Integer request : c.requests) RequestProgramEnd(request);
    EXPECT_EQ(ProgramEndRequested(), !c.requests.empty());
    EXPECT_EQ(ProgramExitCode(), c.code);
  }
  ResetProgramEnd();
}

TEST(ProgramEnd, FatalStopBeepsShowsThePlainMessageAndEndsWithCodeOne) {
  RecordingUserInterface ui;
  ResetProgramEnd();
  FatalStop("Stop.");
  EXPECT_EQ(ui.transcript, (std::vector<Entry>{{"beep", 0, ""}, {"plain", 0, "Stop."}}));
  EXPECT_EQ(ProgramExitCode(), 1);
  ResetProgramEnd();
}

}  // namespace
