// The fake spooler's jobs read back by the PDF tools: page count and paper size, and the pixels a
// page shows at 600 dpi without smoothing (a 1-inch square an inch from the paper's corner, a
// half-point border and a border of weight 0).  Skipped where the tools are not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/shims/printing/print_spooler.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/colors.h"
#include "report/core/pages/rp_border.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/output/printer/rp_printer.h"
#include "tests/support/report/printer_test_support.h"
#include "tests/support/os/temp_folder.h"

namespace {

// A grey page as pdftoppm writes it (binary PGM), and its dark pixels.
struct GreyPage {
  int Width = 0, Height = 0;
  std::vector<unsigned char> Pixels;
  bool Dark(int X, int Y) const { return Pixels[std::size_t(Y) * Width + X] < 128; }
};

GreyPage ReadGreyPage(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::string Magic;
  GreyPage Page;
  int Max = 0;
  In >> Magic >> Page.Width >> Page.Height >> Max;
  In.get();
  Page.Pixels.resize(std::size_t(Page.Width) * Page.Height);
  In.read(reinterpret_cast<char*>(Page.Pixels.data()), static_cast<std::streamsize>(Page.Pixels.size()));
  return Page;
}

class PrinterPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access("/usr/bin/pdftoppm", X_OK) != 0 || access("/usr/bin/pdfinfo", X_OK) != 0)
      GTEST_SKIP() << "the PDF tools (poppler-utils) are not installed";
    TPrintDestination Office = MakeDestination("Office", true, {{"iso_a4", 21000, 29700}}, {}, 1);
    Office.Margins = {423, 423, 423, 423};
    spooler_.AddDestination(Office);
    spooler_.SetDefaultDestinationName("Office");
    unit_.Start(&spooler_);
  }
  std::string SavedJob(std::size_t Index) {
    const std::string Path = folder_ / ("job" + std::to_string(Index) + ".pdf");
    std::ofstream(Path, std::ios::binary) << spooler_.Jobs().at(Index).Document;
    return Path;
  }

  TempFolder folder_;
  TFakePrintSpooler spooler_;
  PrinterUnitScope unit_;
};

TEST_F(PrinterPdfTest, PagesHaveThePapersSizeInBothOrientations) {
  for (TPrinterOrientation Orientation : {poPortrait, poLandscape}) {
    TrpPrinter Printer;
    TrpPrinterSetup Setup(nullptr);
    Setup.SetPaperName("iso_a4");
    Setup.SetOrientation(Orientation);
    Printer.SetPrinterSetup(&Setup);
    Printer.BeginDoc();
    for (int Page = 0; Page < 3; ++Page) {
      Printer.NewPage();
      Printer.EndPage();
    }
    Printer.EndDoc();
  }
  struct Case {
    std::size_t job;
    const char* size;
  };
  for (const Case& C : {Case{0, "595.32 x 841.92 pts (A4)"}, Case{1, "841.92 x 595.32 pts (A4)"}}) {
    const std::string Info = CommandOutput("/usr/bin/pdfinfo " + SavedJob(C.job));
    EXPECT_NE(Info.find("Pages:           3"), std::string::npos) << Info;
    EXPECT_NE(Info.find(C.size), std::string::npos) << Info;
  }
}

TEST_F(PrinterPdfTest, PageShowsWhatWasDrawnAtPrinterPixels) {
  TrpPrinter Printer;
  TrpPrinterCanvas* Canvas = Printer.GetCanvas();
  Printer.BeginDoc();
  Printer.NewPage();
  Integer L = 0, T = 0, R = 0, B = 0;
  Printer.GetPageOffsets(L, T, R, B);
  Canvas->Brush()->SetColor(clBlack);
  Canvas->FillRect(TRect{600 - L, 600 - T, 1200 - L, 1200 - T});
  TrpBorder Half(nullptr), Hair(nullptr);
  Half.SetBorderPositions({bpLeft});
  Half.SetWeight(0.5f);
  Hair.SetBorderPositions({bpLeft});
  TrpBorder::DrawBorder(Canvas, TRect{2000 - L, 600 - T, 2100 - L, 700 - T}, &Half);
  TrpBorder::DrawBorder(Canvas, TRect{3000 - L, 600 - T, 3100 - L, 700 - T}, &Hair);
  Printer.EndDoc();

  const std::string Job = SavedJob(0);
  const std::string Root = folder_ / "page";
  ASSERT_EQ(std::system(("/usr/bin/pdftoppm -r 600 -aa no -aaVector no -gray -singlefile " + Job + " " + Root).c_str()), 0);
  const GreyPage Page = ReadGreyPage(Root + ".pgm");
  ASSERT_EQ(Page.Width, 4961);
  // The square covers 600 .. 1199 on both axes, give or take the rasteriser's edge pixel.
  for (int At : {600, 900, 1199}) {
    EXPECT_TRUE(Page.Dark(At, 900)) << At;
    EXPECT_TRUE(Page.Dark(900, At)) << At;
  }
  for (int Outside : {598, 1201}) {
    EXPECT_FALSE(Page.Dark(Outside, 900)) << Outside;
    EXPECT_FALSE(Page.Dark(900, Outside)) << Outside;
  }
  auto DarkRun = [&Page](int FromX, int Y) {
    int Count = 0;
    for (int X = FromX - 5; X < FromX + 15; ++X) Count += Page.Dark(X, Y) ? 1 : 0;
    return Count;
  };
  EXPECT_NEAR(DarkRun(2000, 650), 4, 1);  // half a point at 600 dpi
  EXPECT_NEAR(DarkRun(3000, 650), 1, 1);  // weight 0: one pixel
  EXPECT_GE(DarkRun(3000, 650), 1);
}

TEST_F(PrinterPdfTest, GreyAndColouredInkKeepTheirShades) {
  TrpPrinter Printer;
  TrpPrinterCanvas* Canvas = Printer.GetCanvas();
  struct Case {
    TColor colour;
    const char* rgb;  // as pdftoppm's colour page holds it
  };
  const Case kCases[] = {{0x808080, "\x80\x80\x80"}, {clRed, "\xFF\x00\x00"}};
  for (const Case& C : kCases) {
    Printer.BeginDoc();
    Printer.NewPage();
    Canvas->Brush()->SetColor(C.colour);
    Canvas->FillRect(TRect{100, 100, 200, 200});
    Printer.EndDoc();
  }
  for (std::size_t Job = 0; Job < 2; ++Job) {
    SCOPED_TRACE(Job);
    const std::string Root = folder_ / ("colour" + std::to_string(Job));
    ASSERT_EQ(std::system(("/usr/bin/pdftoppm -r 600 -aa no -aaVector no -x 240 -y 240 -W 20 -H 20 -singlefile " +
                           SavedJob(Job) + " " + Root).c_str()),
              0);
    std::ifstream In(Root + ".ppm", std::ios::binary);
    std::string Magic;
    int W = 0, H = 0, Max = 0;
    In >> Magic >> W >> H >> Max;
    In.get();
    std::string Pixel(3, '\0');
    In.read(Pixel.data(), 3);
    EXPECT_EQ(Pixel, std::string(kCases[Job].rgb, 3));
  }
}

// The job carries each page's text as a text layer, Thai marks and all, while the page still shows
// the text's ink: what a reader extracts from the printed document is what the page says.  A mark
// before a digit or a Latin letter is read with its letter (fault: "วันที5่", the mark at its
// letter's end, read after the digit there).
TEST_F(PrinterPdfTest, JobCarriesEachPagesTextWhileItsInkStays) {
  if (access("/usr/bin/pdftotext", X_OK) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string Marks("วันที่5 มกราคม ที่A น้ำ1 ปี่B"_cp874);
  const struct {
    std::string text;
    Integer size;
  } Pages[] = {{"Payroll January 2026", 12},
               {"\xB9\xD2\xC2\xCA\xC1\xAA\xD2\xC2 \xB7\xD5\xE8 \xB9\xD5\xE9", 12},
               {Marks, 10},
               {Marks, 16}};
  TrpPrinter Printer;
  TrpPrinterCanvas* Canvas = Printer.GetCanvas();
  Printer.BeginDoc();
  for (const auto& Page : Pages) {
    Printer.NewPage();
    Canvas->Font()->SetName("Tahoma");
    Canvas->Font()->SetSize(Page.size);
    Canvas->TextOut(600, 600, Page.text);
    Printer.EndPage();
  }
  Printer.EndDoc();
  const std::string Job = SavedJob(0);
  for (int Page = 1; Page <= int(std::size(Pages)); ++Page) {
    const std::string Extracted =
        CommandOutput("/usr/bin/pdftotext -f " + std::to_string(Page) + " -l " + std::to_string(Page) + " " + Job + " -");
    EXPECT_NE(Extracted.find(Cp874ToUtf8(Pages[Page - 1].text)), std::string::npos) << Page << ": " << Extracted;
    const std::string Root = folder_ / ("text" + std::to_string(Page));
    ASSERT_EQ(std::system(("/usr/bin/pdftoppm -r 600 -aa no -aaVector no -gray -singlefile -f " + std::to_string(Page) +
                           " -l " + std::to_string(Page) + " " + Job + " " + Root).c_str()),
              0);
    const GreyPage Grey = ReadGreyPage(Root + ".pgm");
    Integer L = 0, T = 0, R = 0, B = 0;
    Printer.GetPageOffsets(L, T, R, B);
    int Dark = 0;
    for (int Y = 600 + T; Y < 700 + T; ++Y)
      for (int X = 600 + L; X < 1400 + L; ++X) Dark += Grey.Dark(X, Y) ? 1 : 0;
    EXPECT_GT(Dark, 500) << Page << ": the text's ink";
  }
}

}  // namespace
