// rpprint as a program over printers described in a file: the list, a printer's capabilities, a
// test page's job, and its errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "tests/support/os/temp_folder.h"

namespace {

// Runs the tool through the shell and compares its exit code, output and error text with what is
// expected. The fixture writes the printer description into a temporary folder before the test
// body starts, and an environment variable points the tool at it. The same folder receives the
// captured streams and the job's files, which the print test reads back.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Sizes are in hundredths of a millimetre: iso_a4's 21000 comes back as 2100 tenths in the
// capabilities. The order of the printers is the order the list test expects.
constexpr const char* kPrinters =
    "printer Office\n"
    "media iso_a4 21000 29700\n"
    "media na_letter 21590 27940\n"
    "source top\n"
    "source manual\n"
    "copies 9\n"
    "# a label printer\n"
    "printer Label\n"
    "media Label 5000 3000\n"
    "margins 0 0 0 0\n"
    "default Office\n";

class RpprintTest : public ::testing::Test {
 protected:
  RpprintTest() { WriteRawFile(folder_ / "printers", kPrinters); }
  Outcome Rpprint(const std::string& args) {
    const std::string out = folder_ / "out";
    const std::string err = folder_ / "err";
    const std::string command = "RPPRINT_PRINTERS=" + std::string(folder_ / "printers") + " RPPRINT_JOBS=" +
                                std::string(folder_.Path()) + " " + RPPRINT_TOOL + " " + args + " >" + out + " 2>" +
                                err;
    const int status = std::system(command.c_str());
    // A shell that did not exit normally gives -1, which no test expects, so it cannot pass for a
    // result.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadRawFile(out), ReadRawFile(err)};
  }
  TempFolder folder_;
};

TEST_F(RpprintTest, ListsThePrintersAndTheDefault) {
  const Outcome run = Rpprint("list");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "Default\nScreen\nOffice\nLabel\ndefault=Office\n");
}

TEST_F(RpprintTest, ShowsWhatAPrinterOffers) {
  // Lower case on purpose: the file says Office, so the lookup must ignore case.
  const Outcome run = Rpprint("caps office");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "paper 9 2100 2970 iso_a4\n"
            "paper 1 2159 2794 na_letter\n"
            "paper 256 0 0 Custom\n"
            "bin 7 Default\n"
            "bin 1 top\n"
            "bin 4 manual\n"
            "dpi 600 600\n"
            "offsets 100 100 100 100\n");
}

TEST_F(RpprintTest, PrintsATestPageAsAJob) {
  const Outcome run = Rpprint("page Office --paper na_letter --landscape --duplex horizontal --bin manual");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(ReadRawFile(folder_ / "job-1.options"),
            "destination=Office\ntitle=rpprint test page\nmedia=na_letter\ncopies=1\nsides=two-sided-short-edge\n"
            "media-source=manual\n");
  // The match results point into this string, so it must outlive them.
  const std::string Pdf = ReadRawFile(folder_ / "job-1.pdf");
  std::smatch Box;
  ASSERT_TRUE(std::regex_search(Pdf, Box, std::regex(R"(/MediaBox \[ ?0 0 ([0-9.]+) ([0-9.]+) ?\])")));
  // Points: 27940 is 11 inches, 11 * 72 = 792, and 21590 gives 612.
  EXPECT_EQ(Box[1].str() + " " + Box[2].str(), "792 612");  // letter across
}

TEST_F(RpprintTest, ReportsErrors) {
  struct Case {
    const char* args;
    int code;
    // Null where only the start of the usage text is checked.
    const char* err;
  };
  const Case kCases[] = {
      {"caps Nowhere", 1, "Unknown printer: Nowhere\n"},
      {"page Office --paper Folio", 1, "Unknown paper: Folio\n"},
      {"page Screen", 1, "Screen printer does not support printing.\n"},
      {"page Office --duplex sideways", 2, nullptr},
      {"print", 2, nullptr},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.args);
    const Outcome run = Rpprint(C.args);
    EXPECT_EQ(run.code, C.code);
    if (C.err != nullptr) EXPECT_EQ(run.err, C.err);
    else EXPECT_EQ(run.err.rfind("usage: rpprint", 0), 0u);
  }
}

}  // namespace
