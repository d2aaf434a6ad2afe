// The printer device on the fake spooler's 600-dpi printer: the sides a job prints for copies,
// collation, delegated copies and duplex (fault: the blank back side between copies follows the
// number of sides of the copy, not the last page's number), and the pixels of drawn lines, borders,
// outlines and pictures read back from the job's PDF.  The PDF checks are skipped where the tools
// (poppler-utils) are not installed.
#include "report/devices/printer/rp_printer_output_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/shims/printing/print_spooler.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/picture.h"
#include "platform/core/runtime/scope_exit.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/pages/rp_border.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/reports/rp_report.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/devices/printer/rp_printer_device_unit.h"
#include "report/output/printer/rp_printer.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/report/printer_test_support.h"
#include "tests/support/report/test_pages.h"

// Counts the pages the publisher hands it.
class TCountingPrinterDevice : public TrpPrinterOutputDevice {
  PR_CLASS(TCountingPrinterDevice, TrpPrinterOutputDevice)

 public:
  using TrpPrinterOutputDevice::TrpPrinterOutputDevice;
  void ReceivePage(TrpPage* Page) override {
    ++Received;
    TrpPrinterOutputDevice::ReceivePage(Page);
  }
  void DrawText(TrpDrawText* DrawCommand) override {
    TrpPrinterOutputDevice::DrawText(DrawCommand);
    TextRects.push_back(DrawCommand->GetDrawRect());
  }
  Integer Received = 0;
  std::vector<TRect> TextRects;
};

PR_IMPLEMENT_CLASS(TCountingPrinterDevice)

// Keeps every progress text a device shows.
class TRecordingCancelDialog : public TrpCustomCancelDialog {
  PR_CLASS(TRecordingCancelDialog, TrpCustomCancelDialog)

 public:
  using TrpCustomCancelDialog::TrpCustomCancelDialog;
  std::vector<std::string> Texts;

 protected:
  void PrintProgressChanged() override { Texts.push_back(PrintProgress()); }
};

PR_IMPLEMENT_CLASS(TRecordingCancelDialog)

namespace {

// Pixels per millimetre-thousandth at 600 dpi, as the unit conversion has it (1 inch = 1 / 0.03937 mm).
Integer PrinterPixels(Integer Thousandths) { return static_cast<Integer>(Thousandths * 0.03937f * 600 / 1000); }

TRect ShiftedBy(const TRect& Rect, Integer X, Integer Y) {
  return TRect{Rect.Left + X, Rect.Top + Y, Rect.Right + X, Rect.Bottom + Y};
}

struct PrintedPage {
  int Width = 0, Height = 0;
  std::vector<unsigned char> Pixels;
  bool Dark(int X, int Y) const { return Pixels[std::size_t(Y) * Width + X] < 128; }
  // Dark pixels of row Y within a few pixels either side of X.
  int DarkNear(int X, int Y) const {
    int count = 0;
    for (int at = X - 3; at < X + 12; ++at) count += Dark(at, Y) ? 1 : 0;
    return count;
  }
  // Dark pixels from (X, Y) on, one step at a time, until the first light one.
  int DarkRun(int X, int Y, int StepX, int StepY) const {
    int count = 0;
    while (X >= 0 && Y >= 0 && X < Width && Y < Height && Dark(X, Y)) ++count, X += StepX, Y += StepY;
    return count;
  }
};

class PrinterDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartPageUnits();
    TPrintDestination office = MakeDestination("Office", true, {{"iso_a4", 21000, 29700}}, {"auto"}, 99);
    office.Margins = {423, 423, 423, 423};
    spooler_.AddDestination(office);
    spooler_.SetDefaultDestinationName("Office");
    unit_.Start(&spooler_);
    setup_.SetPaperName("iso_a4");
  }
  static bool HavePdfTools() { return access("/usr/bin/pdftoppm", X_OK) == 0 && access("/usr/bin/pdfinfo", X_OK) == 0; }

  // Prints pages 1 .. Count (each filled by Fill), or those of PageList, through a publisher as a
  // report's run does, and answers how many pages the publisher handed the device.
  Integer Print(Integer Count, const char* PageList = nullptr, const std::function<void(TrpPage*)>& Fill = nullptr,
                TObject* CancelDialog = nullptr) {
    TrpPublisher publisher(nullptr);
    publisher.OnPageRequest = [&](TObject*, TrpPageRequest* Request) {
      for (Integer no = 1; no <= Count; ++no) {
        if (Request->PageSetting() == psPageList && Request->PageList()->IndexOf(std::to_string(no)) < 0) continue;
        PagePtr page = MakeTestPage(no, Count);
        page->SetDocumentName("Payroll");
        page->PrinterSetup()->Assign(&setup_);
        if (Fill) Fill(page.get());
        // The run cancelled as a cancel dialog, a closed preview or a signal cancels it.
        if (received_++ == cancelAfter_) return publisher.Cancel();
        publisher.ReceivePage(page.get());
      }
    };
    TCountingPrinterDevice device(nullptr);
    device.ApplyPrinterSetup(&setup_);
    device.SetCancelDialog(CancelDialog);
    if (PageList != nullptr) {
      TrpPageRequest request;
      request.SetPageSetting(psPageList);
      request.PageList()->SetCommaText(PageList);
      device.SetPageRequest(&request);
    }
    device.SetPublisher(&publisher);
    device.RequestPages();
    device.SetPublisher(nullptr);
    textRects_ = device.TextRects;
    return device.Received;
  }
  std::string SavedJob() {
    const std::string path = folder_ / "job.pdf";
    std::ofstream(path, std::ios::binary) << spooler_.Jobs().back().Document;
    return path;
  }
  int Sides() {
    const std::string info = CommandOutput("/usr/bin/pdfinfo " + SavedJob());
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
  }
  // The job's first page at 600 dpi, grey, without smoothing.
  PrintedPage FirstPage() {
    const std::string root = folder_ / "page";
    const std::string command =
        "/usr/bin/pdftoppm -r 600 -aa no -aaVector no -gray -singlefile " + SavedJob() + " " + root;
    PrintedPage page;
    if (std::system(command.c_str()) != 0) return page;
    std::ifstream in(root + ".pgm", std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> page.Width >> page.Height >> max;
    in.get();
    page.Pixels.resize(std::size_t(page.Width) * page.Height);
    in.read(reinterpret_cast<char*>(page.Pixels.data()), static_cast<std::streamsize>(page.Pixels.size()));
    return page;
  }
  template <class T>
  static T* AddCommand(TrpPage* Page, Integer Left, Integer Top, Integer Width, Integer Height) {
    auto* command = NewObject<T>(nullptr);
    command->SetLeft(Left);
    command->SetTop(Top);
    command->SetWidth(Width);
    command->SetHeight(Height);
    command->SetPage(Page);
    return command;
  }

  Integer cancelAfter_ = -1;  // the pages handed over before the run is cancelled; -1: never
  Integer received_ = 0;
  TempFolder folder_;
  TFakePrintSpooler spooler_;
  PrinterUnitScope unit_;
  TrpPrinterSetup setup_{nullptr};
  std::vector<TRect> textRects_;  // of the last job, each after its text was drawn
};

TEST_F(PrinterDeviceTest, CopiesCollationAndDuplexGiveTheSidesOfEveryCopy) {
  if (!HavePdfTools()) GTEST_SKIP() << "the PDF tools (poppler-utils) are not installed";
  struct Case {
    const char* name;
    Integer pages, copies;
    bool collation, delegate;
    TrpDuplexType duplex;
    const char* pageList;  // nil: every page
    int sides;
    Integer received;  // pages the publisher handed over
    const char* driverCopies;
  } cases[] = {
      {"collated", 3, 3, true, false, dpNone, nullptr, 9, 9, "1"},
      {"uncollated", 3, 3, false, false, dpNone, nullptr, 9, 3, "1"},
      {"delegated", 3, 3, false, true, dpNone, nullptr, 3, 3, "3"},
      {"duplex, odd copy", 3, 3, true, false, dpVertical, nullptr, 11, 9, "1"},
      {"duplex, even copy", 4, 3, true, false, dpVertical, nullptr, 12, 12, "1"},
      // Pages 2 and 3 make one sheet whatever the last page's number says; 2 to 4 need a blank.
      {"duplex, pages 2-3", 4, 3, true, false, dpVertical, "2,3", 6, 6, "1"},
      {"duplex, pages 2-4", 4, 2, true, false, dpVertical, "2,3,4", 7, 6, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup_.SetCopies(c.copies);
    setup_.SetCollation(c.collation);
    setup_.SetDelegateCopies(c.delegate);
    setup_.SetDuplex(c.duplex);
    const std::size_t jobs = spooler_.Jobs().size();
    EXPECT_EQ(Print(c.pages, c.pageList), c.received);
    ASSERT_EQ(spooler_.Jobs().size(), jobs + 1);
    EXPECT_EQ(Sides(), c.sides);
    std::string copies;
    const TPrintJob job = spooler_.Jobs().back();
    for (const auto& [name, value] : job.Options)
      if (name == "copies") copies = value;
    EXPECT_EQ(copies, c.driverCopies);
  }
}

// A job cancelled before its end reaches the spooler not at all: before, its document was ended,
// and the pages made so far went out as a finished job.  The next print is whole.
TEST_F(PrinterDeviceTest, ACancelledJobGivesTheSpoolerNothingAndTheNextPrintIsWhole) {
  if (!HavePdfTools()) GTEST_SKIP() << "the PDF tools (poppler-utils) are not installed";
  struct Case {
    const char* name;
    Integer pages, copies;
    bool collation;
    Integer cancelAfter;  // pages handed over
  } cases[] = {
      {"after the first page", 3, 1, false, 1},
      {"before the last page", 3, 1, false, 2},
      {"uncollated copies, after the first page's", 3, 2, false, 1},
      {"in the second collated copy", 3, 2, true, 4},
      {"at once", 3, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup_.SetCopies(c.copies);
    setup_.SetCollation(c.collation);
    const std::size_t jobs = spooler_.Jobs().size();
    cancelAfter_ = c.cancelAfter;
    received_ = 0;
    Print(c.pages);
    EXPECT_EQ(spooler_.Jobs().size(), jobs);
    cancelAfter_ = -1;
    Print(c.pages);
    ASSERT_EQ(spooler_.Jobs().size(), jobs + 1);
    EXPECT_EQ(Sides(), c.pages * c.copies);
  }
}

TEST_F(PrinterDeviceTest, ProgressNamesThePageAndThePrinter) {
  // While the publisher has not seen the last page a page shows without the count; on the second
  // collated copy every page is known and shows "of" the count.
  setup_.SetCopies(2);
  setup_.SetCollation(true);
  TRecordingCancelDialog dialog(nullptr);
  Print(2, nullptr, nullptr, &dialog);
  const std::vector<std::string> expected = {
      "Accessing data...",
      "Printing page 1 for report Payroll on the Office",
      "Printing page 2 for report Payroll on the Office",
      "Printing page 1 of 2 for report Payroll on the Office",
      "Printing page 2 of 2 for report Payroll on the Office",
  };
  EXPECT_EQ(dialog.Texts, expected);
}

TEST_F(PrinterDeviceTest, TextsArePlacedByTheirAlignment) {
  if (!HavePdfTools()) GTEST_SKIP() << "the PDF tools (poppler-utils) are not installed";
  const std::string text = "HHHH";
  TFont font;
  font.SetName("Courier New");
  font.SetSize(10);
  Integer width = 0, offsetLeft = 0, offsetTop = 0, offsetRight = 0, offsetBottom = 0;
  {
    TrpPrinter printer;
    printer.GetCanvas()->Font()->Assign(&font);
    width = printer.GetCanvas()->TextWidth(text);
    printer.GetPageOffsets(offsetLeft, offsetTop, offsetRight, offsetBottom);
  }
  ASSERT_GT(width, 0);
  TrpPrinter* printer = GlobalPrinter();
  // The width in thousandths of a millimetre from Left that covers Pixels printer pixels.
  auto thousandthsFor = [&](Integer Left, Integer Pixels) {
    const auto px = [&](Integer At) {
      return static_cast<Integer>(FromMMThousandths(At, utPrinterPixels, 0, printer));
    };
    Integer t = Pixels * 42;
    while (px(Left + t) - px(Left) < Pixels) ++t;
    while (px(Left + t) - px(Left) > Pixels) --t;
    return t;
  };
  struct Case {
    const char* name;
    TAlignment alignment;
    TrpTextAlignment textAlignment;
    bool autoSize;
    Integer spare;   // box width minus the text's, printer pixels
    Integer offset;  // where the text starts, from the box's left
  } cases[] = {
      {"left", taLeftJustify, taLeftJustified, false, 99, 0},
      {"centred, odd room", taCenter, taCentered, false, 99, 49},    // Round(99 / 2 - 0.5)
      {"centred, even room", taCenter, taCentered, false, 101, 50},  // Round(101 / 2 - 0.5)
      {"right", taRightJustify, taRightJustified, false, 99, 99},
      {"auto-sized left", taLeftJustify, taLeftJustified, true, 99, 0},
      {"auto-sized right", taRightJustify, taRightJustified, true, 99, 99},
  };
  const Integer left = 20000;
  Print(1, nullptr, [&](TrpPage* Page) {
    Integer top = 20000;
    for (const Case& c : cases) {
      auto* command = AddCommand<TrpDrawText>(Page, left, top, thousandthsFor(left, width + c.spare), 8000);
      command->SetText(text);
      command->SetFont(&font);
      command->SetAlignment(c.alignment);
      command->SetTextAlignment(c.textAlignment);
      command->SetAutoSize(c.autoSize);
      command->SetTransparent(true);
      top += 10000;
    }
  });
  const PrintedPage page = FirstPage();
  ASSERT_EQ(textRects_.size(), std::size(cases));
  // Auto-sized boxes fit the text: the left-aligned one keeps its left edge, the right-aligned one
  // its right edge (that of the plain right-aligned box of the same width).
  EXPECT_EQ(textRects_[4].Left, textRects_[0].Left);
  EXPECT_EQ(textRects_[4].Right - textRects_[4].Left, width);
  EXPECT_EQ(textRects_[5].Right, textRects_[3].Right);
  EXPECT_EQ(textRects_[5].Right - textRects_[5].Left, width);
  // Ink offsets against the left-aligned text's, which starts at the box's left.
  auto inkStart = [&](std::size_t Index) {
    const TRect& box = textRects_[Index];
    // Device pixels are those of the printable area; the page image is the paper's.
    for (int x = 0; x < page.Width; ++x)
      for (int y = box.Top + offsetTop; y < box.Bottom + offsetTop; ++y)
        if (page.Dark(x, y)) return x;
    return -1;
  };
  const int reference = inkStart(0);
  ASSERT_GT(reference, 0);
  for (std::size_t i = 1; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(inkStart(i) - reference, cases[i].offset);
  }
}

TEST_F(PrinterDeviceTest, ARotatedTextRunsUpFromItsOriginInsideItsBox) {
  if (!HavePdfTools()) GTEST_SKIP() << "the PDF tools (poppler-utils) are not installed";
  TFont font;
  font.SetName("Courier New");
  font.SetSize(10);
  Integer width = 0, offsetLeft = 0, offsetTop = 0, offsetRight = 0, offsetBottom = 0;
  {
    TrpPrinter printer;
    printer.GetCanvas()->Font()->Assign(&font);
    width = printer.GetCanvas()->TextWidth("HHHHHHHH");
    printer.GetPageOffsets(offsetLeft, offsetTop, offsetRight, offsetBottom);
  }
  Print(1, nullptr, [&](TrpPage* Page) {
    auto* command = AddCommand<TrpDrawText>(Page, 20000, 20000, 10000, 40000);
    command->SetText("HHHHHHHH");
    command->SetFont(&font);
    command->SetAngle(90);
    command->SetTransparent(true);
  });
  const PrintedPage page = FirstPage();
  ASSERT_EQ(textRects_.size(), 1u);
  const TRect box = ShiftedBy(textRects_[0], offsetLeft, offsetTop);
  int inkLeft = page.Width, inkRight = -1, inkTop = page.Height, inkBottom = -1;
  for (int y = box.Top - 200; y < box.Bottom + 200; ++y)
    for (int x = box.Left - 200; x < box.Right + 200; ++x)
      if (page.Dark(x, y))
        inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x), inkTop = std::min(inkTop, y),
        inkBottom = std::max(inkBottom, y);
  ASSERT_GE(inkRight, 0) << "nothing drawn";
  // Turned a quarter left, the text's length runs up the box, all of it inside.
  EXPECT_GE(inkLeft, box.Left);
  EXPECT_LT(inkRight, box.Right);
  EXPECT_GE(inkTop, box.Top);
  EXPECT_LT(inkBottom, box.Bottom);
  EXPECT_NEAR(inkBottom - inkTop, width, width / 8);
  EXPECT_LT(inkRight - inkLeft, width / 4);
}

TEST_F(PrinterDeviceTest, LinesOutlinesAndPicturesKeepTheirPixels) {
  if (!HavePdfTools()) GTEST_SKIP() << "the PDF tools (poppler-utils) are not installed";
  // A black picture, 100 screen pixels square (625 printer pixels), and a monochrome one: white
  // with a black band across its top half.
  TBitmap black;
  black.SetSize(100, 100);
  black.Canvas()->Brush()->SetColor(clBlack);
  black.Canvas()->FillRect(TRect{0, 0, 100, 100});
  TBitmap banded;
  banded.SetMonochrome(true);
  banded.SetSize(32, 32);
  banded.Canvas()->Brush()->SetColor(clWhite);
  banded.Canvas()->FillRect(TRect{0, 0, 32, 32});
  banded.Canvas()->Brush()->SetColor(clBlack);
  banded.Canvas()->FillRect(TRect{0, 0, 32, 16});
  Print(1, nullptr, [&](TrpPage* Page) {
    auto line = [&](Integer Left, Integer Top, TrpLinePositionType Position, float Weight, TrpLineStyleType Style) {
      auto* command = AddCommand<TrpDrawLine>(Page, Left, Top, 10000, 10000);
      command->SetLinePosition(Position);
      command->SetWeight(Weight);
      command->SetLineStyle(Style);
    };
    line(20000, 20000, lpLeft, 0.5f, lsSingle);
    line(40000, 20000, lpLeft, 0, lsSingle);
    line(60000, 20000, lpTop, 0.5f, lsDouble);
    auto* outline = AddCommand<TrpDrawShape>(Page, 20000, 40000, 60000, 20000);
    outline->Brush()->SetStyle(bsClear);
    outline->Pen()->SetStyle(psDash);
    outline->Pen()->SetWidth(3);
    // A black box, then the banded picture over its left part with SRCAND: its white keeps the black.
    auto* box = AddCommand<TrpDrawShape>(Page, 20000, 80000, 20000, 20000);
    box->Brush()->SetColor(clBlack);
    auto* mask = AddCommand<TrpDrawImage>(Page, 20000, 80000, 10000, 20000);
    mask->Picture()->SetGraphic(&banded);
    mask->SetStretch(true);
    mask->SetDirectDraw(true);
    mask->SetTransparent(true);
    // The big picture at its natural size in a 10 mm box, with a border of weight 0.5 around it.
    auto* cut = AddCommand<TrpDrawImage>(Page, 60000, 80000, 10000, 10000);
    cut->Picture()->SetGraphic(&black);
    cut->Border()->SetBorderPositions({bpLeft, bpTop, bpRight, bpBottom});
    cut->Border()->SetWeight(0.5f);
    cut->Border()->SetVisible(true);
    // An empty text's border of one point: Round(600 / 72) = 8 pixels on each side drawn.
    auto* framed = AddCommand<TrpDrawText>(Page, 100000, 20000, 20000, 10000);
    framed->Border()->SetBorderPositions({bpLeft, bpBottom});
    framed->Border()->SetWeight(1);
    framed->Border()->SetVisible(true);
    framed->SetTransparent(true);
  });
  const PrintedPage page = FirstPage();
  ASSERT_EQ(page.Width, 4961);
  const int middle = PrinterPixels(25000);
  // Half a point is Round(600 x 0.5 / 72) = 4 pixels across, weight 0 one pixel.
  EXPECT_NEAR(page.DarkNear(PrinterPixels(20000), middle), 4, 1);
  EXPECT_GE(page.DarkNear(PrinterPixels(40000), middle), 1);
  EXPECT_LE(page.DarkNear(PrinterPixels(40000), middle), 2);
  // A double line: two strokes of 4, the second starting 2 x 4 below the first.
  const int x = PrinterPixels(65000), top = PrinterPixels(20000);
  EXPECT_NEAR(page.DarkRun(x, top, 0, 1), 4, 1);
  EXPECT_FALSE(page.Dark(x, top + 6));
  EXPECT_TRUE(page.Dark(x, top + 9));
  // The wide dashed outline's top edge (18 pixels wide, round caps) alternates dark and light; a
  // pen of the width alone would draw it solid.
  int changes = 0;
  for (int edge = PrinterPixels(40000) - 9; edge <= PrinterPixels(40000) + 9; ++edge)
    for (int at = PrinterPixels(25000); at < PrinterPixels(75000); ++at)
      changes += page.Dark(at, edge) != page.Dark(at + 1, edge) ? 1 : 0;
  EXPECT_GE(changes, 8);
  // Under the picture's white half (its lower part) the box stays black; its black half is black too.
  EXPECT_TRUE(page.Dark(PrinterPixels(25000), PrinterPixels(95000)));
  EXPECT_TRUE(page.Dark(PrinterPixels(25000), PrinterPixels(85000)));
  // The border's left side grows right from the box's left edge, its bottom up from the bottom edge.
  EXPECT_NEAR(page.DarkNear(PrinterPixels(100000), PrinterPixels(25000)), 8, 1);
  int bottomRun = 0;
  for (int y = PrinterPixels(30000) - 12; y < PrinterPixels(30000) + 3; ++y) bottomRun += page.Dark(PrinterPixels(110000), y) ? 1 : 0;
  EXPECT_NEAR(bottomRun, 8, 1);
  // The natural-size picture is cut at its box's right and bottom edges (236 of its 625 pixels).
  const int boxRight = PrinterPixels(70000), boxBottom = PrinterPixels(90000);
  EXPECT_TRUE(page.Dark(boxRight - 20, boxBottom - 20));
  EXPECT_FALSE(page.Dark(boxRight + 20, boxBottom - 20));
  EXPECT_FALSE(page.Dark(boxRight - 20, boxBottom + 20));
}

// A sub-report whose sections print with NewPrintJob: the printer device unit starts a job of its own
// for each section on the main report's publisher, so the spooler receives one job per section
// (fault: the run's own printer device, which received no page, sent a blank sheet as a fourth job).
// The unit's print-job hooks are filled only while it runs.
TEST_F(PrinterDeviceTest, EachSectionWithNewPrintJobReachesTheSpoolerAsAJobOfItsOwn) {
  rpPrnDevUnit.initialize();
  const ScopeExit stopDeviceUnit([] { rpPrnDevUnit.finalize(); });
  TEngineReport engine;
  engine.SetData({"a", "b", "c"});
  TrpReport* report = engine.Report();
  auto* sub = NewObject<TrpSubReport>(report->Owner());
  sub->SetBand(engine.Detail());
  sub->SetPrintBehavior(pbSection);
  sub->CreateReport(report);
  sub->SetNewPrintJob(true);
  auto* sectionBand = NewObject<TrpDetailBand>(report->Owner());
  sectionBand->SetReport(sub->GetReport());
  sectionBand->SetHeightMM(10000);
  engine.AddText(sectionBand, "Section", 0, 0, 5000);
  report->SetShowPrintDialog(false);
  report->SetShowCancelDialog(false);
  report->SetDeviceType("Printer");
  report->Print();
  // Three section jobs; the run's own printer device, left without pages, sends none.
  EXPECT_EQ(spooler_.Jobs().size(), 3u);
  if (HavePdfTools()) {
    EXPECT_EQ(Sides(), 1);  // the last section's job: its one page
  }
}

}  // namespace
