/*
 * Checks the lookup of long error texts: a test writes QZERROR.MSG, calls ErrorMsgLookup through
 * Lookup and compares what reached standard output. The Thai text is stored in code page 874, and
 * the output encoding set beforehand decides whether it comes out converted or byte for byte.
 */
#include "suite/wrapper/error_messages.h"

#include <gtest/gtest.h>

#include "platform/core/strings/cp874.h"
#include "platform/os/folders/folders.h"
#include "platform/os/locale/output_encoding.h"
#include "tests/support/suite/suite_folder_fixture.h"

namespace {

class ErrorMessages : public SuiteFolderFixture {
 protected:
  // Reading the captured text also ends the capture, so each call returns only its own output.
  static std::string Lookup(Word number) {
    testing::internal::CaptureStdout();
    ErrorMsgLookup(number);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(ErrorMessages, LookupPrintsExactlyOneSection) {
  // Mixes CRLF and LF line ends, has text before the first marker and no line end after the last
  // line; the expected outputs still end each line with a single LF.
  WriteBytes(program_ / "QZERROR.MSG", "Long texts of the record-file errors\r\n"
                                       "%ERROR%10010\r\n"
                                       "The file was not found.\r\n" +
                                           std::string("ไม่พบแฟ้ม"_cp874) + "\r\n"
                                       "\r\n"
                                       "%ERROR%10020\n"
                                       "Disk full.\n"
                                       "%ERROR%10025 \n"
                                       "Marker with a trailing blank.\n"
                                       "%ERROR%10030\r\n"
                                       "Last section\r\n"
                                       "runs to the end.");
  struct Case { Word number; std::string output; };
  SetOutputEncoding(TOutputEncoding::Utf8);
  // 10025 finds nothing because of the blank after its marker, and 1001 must not match as the
  // beginning of 10010.
  const Case cases[] = {
      {10010, "The file was not found.\nไม่พบแฟ้ม\n\n"},   // written as UTF-8
      {10020, "Disk full.\n"},                  // any line beginning with the marker text ends it
      {10025, ""},
      {10030, "Last section\nruns to the end.\n"},
      {1001, ""},
      {10040, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Lookup(c.number), c.output) << c.number;
  // Where standard output takes code page 874 the bytes go out as the file holds them.
  SetOutputEncoding(TOutputEncoding::Cp874);
  EXPECT_EQ(Lookup(10010), "The file was not found.\n" + std::string("ไม่พบแฟ้ม"_cp874) + "\n\n");
  // Clears the encoding chosen above so that it does not carry over into later tests.
  SetOutputEncoding(std::nullopt);
}

TEST_F(ErrorMessages, MissingFilePrintsNothingAndALongCurrentFolderStays) {
  const std::filesystem::path deep =
      temp_ / "a-company-folder-with-a-rather-long-name" / "and-a-subfolder-that-makes-it-longer";
  std::filesystem::create_directories(deep);
  ASSERT_GT(deep.string().size(), 60u);
  ASSERT_TRUE(SetCurrentDir(deep.string()));
  // A decoy: the lookup must not fall back to a file of the same name in the current folder.
  WriteBytes(deep / "QZERROR.MSG", "%ERROR%10010\nfrom the wrong folder\n");

  EXPECT_EQ(Lookup(10010), "");
  EXPECT_EQ(GetCurrentDir(), deep.string());

  WriteBytes(program_ / "QZERROR.MSG", "%ERROR%10010\nfound\n");
  EXPECT_EQ(Lookup(10010), "found\n");
  EXPECT_EQ(GetCurrentDir(), deep.string());
}

}  // namespace
