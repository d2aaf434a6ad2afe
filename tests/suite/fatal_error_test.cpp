/*
 * Checks how a fatal error is reported: one box with the number and its short text, one with the
 * caller's text, the long text from QZERROR.MSG on standard output, and exit code 1. The boxes
 * land in the recorder's transcript, and control returns to the test after the program end, so the
 * results can be compared.
 */
#include "suite/wrapper/fatal_error.h"

#include <gtest/gtest.h>

#include "platform/core/strings/cp874.h"
#include "tests/support/suite/recording_user_interface.h"
#include "suite/runtime/program_end.h"
#include "tests/support/suite/suite_folder_fixture.h"

namespace {

using Entry = RecordingUserInterface::Entry;

class FatalError : public SuiteFolderFixture {};

TEST_F(FatalError, TwoBoxesThenTheLongTextThenTheEndWithCodeOne) {
  WriteBytes(program_ / "QZERROR.MSG", CrLfLines({"%ERROR%10010", "Run the repair.", "%ERROR%10020", "Other."}));
  struct Case {
    Integer number;
    const char* first;
    const char* output;
  };
  // 9502 has a short text but no section in the file, so nothing is printed; 10451 and 12345 have
  // neither, which leaves the number, colon and blank.
  const Case cases[] = {
      {9502, "9502: DOS error code <2>", ""},
      {10010, "10010: File defect, that can be corrected by reindexing", "Run the repair.\n"},
      {10451, "10451: ", ""},
      {12345, "12345: ", ""},
  };
  for (const Case& c : cases) {
    // The exit code outlives a case; without this, the 1 left by an earlier case could satisfy the
    // check for a later one.
    ResetProgramEnd();
    RecordingUserInterface ui;
    testing::internal::CaptureStdout();
    IsamFatalErrorText(c.number, CannotOpenFileText("PRFILE01"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.number;
    EXPECT_EQ(ui.transcript, (std::vector<Entry>{{"message", MessageKindError, c.first},
                                                 {"message", MessageKindError,
                                                  std::string("ไม่สามารถเปิดแฟ้มข้อมูล PRFILE01 ได้."_cp874)}}))
        << c.number;
    EXPECT_EQ(ProgramExitCode(), 1) << c.number;
  }
}

TEST_F(FatalError, WithoutATextTheSecondBoxIsEmptyAndFileResultsUseTheirOwnTexts) {
  // One recorder spans both calls, so the transcript must hold their four boxes in call order.
  RecordingUserInterface ui;
  IsamFatalError(9903);
  FileFatalErrorText(5, CannotCreateFileText("PRDEPT.DAT"));
  EXPECT_EQ(ui.transcript,
            (std::vector<Entry>{{"message", MessageKindError, "9903: File not found"},
                                {"message", MessageKindError, ""},
                                {"message", MessageKindError, "5: File access denied"},
                                {"message", MessageKindError, std::string("ไม่สามารถสร้างแฟ้มข้อมูล PRDEPT.DAT"_cp874)}}));
  EXPECT_EQ(ProgramExitCode(), 1);
}

}  // namespace
