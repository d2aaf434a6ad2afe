// rpbarcode as a program: what it prints about the symbol it drew, the picture an outside reader
// decodes, the codewords of the PDF417 worked example, and the pictures and files it refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/os/temp_folder.h"

namespace {

struct RpbarcodeOutcome {
  int code;
  std::string out;
  std::string err;
};

class RpbarcodeTest : public ::testing::Test {
 protected:
  RpbarcodeOutcome Rpbarcode(const std::string& args) {
    const std::string out = folder_ / "out";
    const std::string err = folder_ / "err";
    const int status = std::system((std::string(RPBARCODE_TOOL) + " " + args + " >" + out + " 2>" + err).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadRawFile(out), ReadRawFile(err)};
  }
  TempFolder folder_;
};

TEST_F(RpbarcodeTest, DrawsASymbolThatAReaderDecodesAndSaysWhatItDrew) {
  const std::string png = folder_ / "ean.png";
  const RpbarcodeOutcome run = Rpbarcode("bcEAN_13 400638133393 --add-on 12 --dpi 300 --png " + png);
  ASSERT_EQ(run.code, 0) << run.err;
  // At 300 dpi a 0.013-inch module is 4 pixels: 95 modules, a side margin of round(0.117 * 300) = 35
  // pixels each side, nine modules before the 20 of the supplement: 566 pixels, 47921 thousandths.
  EXPECT_EQ(run.out.substr(0, run.out.find("size=")), "data=4006381333931\n");
  EXPECT_NE(run.out.find("\ncode=ok\n"), std::string::npos);
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(run.out.c_str() + run.out.find("size="), "size=%d %d", &width, &height), 2);
  EXPECT_EQ(width, 47921);
  EXPECT_GT(height, width / 2);
  ASSERT_EQ(std::system("command -v ZXingReader > /dev/null"), 0) << "scripts/install-deps.sh installs ZXingReader";
  const std::string decoded = folder_ / "decoded";
  std::system(("ZXingReader -noscale " + png + " >" + decoded + " 2>/dev/null").c_str());
  EXPECT_NE(ReadRawFile(decoded).find("\"4006381333931 12\""), std::string::npos) << ReadRawFile(decoded);
}

TEST_F(RpbarcodeTest, PrintsTheCodewordsOfTheWorkedExample) {
  const RpbarcodeOutcome run = Rpbarcode("bcPDF417 PDF417 --ecc 1 --rows 3 --columns 3 --codewords");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "rows=3 columns=3 level=1\n5 453 178 121 239 452 327 657 619\n");
}

// The MaxiCode standard's own carrier example: a nine-digit postal code makes mode 2, the number,
// its digit count, the country and the class of service in the primary's 60 bits (codewords 0-9,
// six bits each from the low end).
TEST_F(RpbarcodeTest, TheStandardsCarrierExampleEncodesInModeTwo) {
  const RpbarcodeOutcome run =
      Rpbarcode("bcMaxicode Hello --mode 2 --postal 152382802 --country 840 --service 1 --codewords");
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.out.substr(0, 7), "mode=2\n");
  std::istringstream codewords(run.out.substr(7));
  std::vector<std::uint64_t> primary(10);
  for (std::uint64_t& codeword : primary) codewords >> codeword;
  std::uint64_t bits = 0;
  for (auto codeword = primary.rbegin(); codeword != primary.rend(); ++codeword) bits = bits << 6 | *codeword;
  EXPECT_EQ(bits & 15, 2u);
  EXPECT_EQ(bits >> 4 & ((1u << 30) - 1), 152382802u);
  EXPECT_EQ(bits >> 34 & 63, 9u);
  EXPECT_EQ(bits >> 40 & 1023, 840u);
  EXPECT_EQ(bits >> 50 & 1023, 1u);
}

// A picture the platform cannot make is refused naming its size and the limit, and a file that
// cannot be written names the system's cause; neither leaves a file, and neither exits 0.
TEST_F(RpbarcodeTest, WhatCannotBeMadeOrWrittenIsRefusedWithItsCause) {
  WriteRawFile(folder_ / "afile", "kept");
  const std::string png = folder_ / "z.png";
  const struct {
    std::string args, message;
  } cases[] = {
      {"bcPDF417 x --module 100 --png " + png,
       "The picture cannot be made: 75400 x 3606 pixels: a side holds at most 32767\n"},
      {"bcPDF417 hello --dpi 60000 --png " + png,
       "The picture cannot be made: 189999 x 73124 pixels: a side holds at most 32767\n"},
      {"bcEAN_13 400638133393 --dpi 11000 --png " + png,
       "The picture cannot be made: 21659 x 19210 pixels: 1190 MiB, and a picture holds at most 1024 MiB\n"},
      {"bcEAN_13 400638133393 --png " + folder_ / "afile/z.png",
       "Unable to write " + folder_ / "afile/z.png: " + folder_ / "afile is not a folder\n"},
  };
  for (const auto& c : cases) {
    const RpbarcodeOutcome run = Rpbarcode(c.args);
    EXPECT_EQ(run.code, 1) << c.args;
    EXPECT_EQ(run.err, c.message);
  }
  EXPECT_FALSE(std::filesystem::exists(png));
  EXPECT_EQ(ReadRawFile(folder_ / "afile"), "kept");
}

}  // namespace
