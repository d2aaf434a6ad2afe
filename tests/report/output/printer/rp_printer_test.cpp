// The printer on the fake spooler: contexts and resolution, the setup written into the device
// mode and read back, the document calls and the jobs they hand over, and what happens when a
// printer is destroyed while printing or its job is refused.
#include "report/output/printer/rp_printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/shapes/draw.h"
#include "platform/shims/printing/print_spooler.h"
#include "tests/support/report/printer_test_support.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/gdi/raster/raster_ops.h"
#include "report/core/printables/rp_device_canvas.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_units.h"
#include "report/output/printer/rp_printer_list.h"

namespace {

// A spooler whose destinations can vanish after the printer list was read.
class VanishingSpooler : public TFakePrintSpooler {
 public:
  bool GetDestination(const std::string& Name, TPrintDestination& Destination) override {
    return Name != vanished_ && TFakePrintSpooler::GetDestination(Name, Destination);
  }
  void Vanish(const std::string& Name) { vanished_ = Name; }

 private:
  std::string vanished_;
};

// "Office": A4 (default) and letter, three trays, 99 copies, 600 dpi, 4.23 mm margins (100 pixels
// at 600 dpi); "Ghost" disappears when a test says so.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TPrintDestination Office = MakeDestination("Office", true, {{"iso_a4", 21000, 29700}, {"na_letter", 21590, 27940}},
                                                {"auto", "top", "manual"}, 99);
    Office.DefaultMedia = "iso_a4";
    Office.DefaultSource = "top";
    Office.Margins = {423, 423, 423, 423};
    spooler_.AddDestination(Office);
    spooler_.AddDestination(MakeDestination("Ghost", true, {{"iso_a4", 21000, 29700}}, {}, 1));
    spooler_.SetDefaultDestinationName("Office");
    unit_.Start(&spooler_);
  }

  VanishingSpooler spooler_;
  PrinterUnitScope unit_;
};

// Pages, and each page's MediaBox in points, as the PDF's page objects give them.
std::vector<std::string> PdfMediaBoxes(const std::string& Pdf) {
  std::vector<std::string> Boxes;
  const std::regex Box(R"(/MediaBox \[ ?([0-9.]+ [0-9.]+ [0-9.]+ [0-9.]+) ?\])");
  for (auto It = std::sregex_iterator(Pdf.begin(), Pdf.end(), Box); It != std::sregex_iterator(); ++It)
    Boxes.push_back((*It)[1]);
  return Boxes;
}

std::string JobOption(const TPrintJob& Job, const std::string& Name) {
  for (const auto& [Key, Value] : Job.Options) {
    if (Key == Name) return Value;
  }
  return {};
}

TEST_F(PrinterTest, MeasuresThePrintersPage) {
  TrpPrinter Printer;
  Integer X = 0, Y = 0;
  Printer.GetPixelsPerInch(X, Y);
  EXPECT_EQ(X, 600);
  EXPECT_EQ(Y, 600);
  Integer L = 0, T = 0, R = 0, B = 0;
  Printer.GetPageOffsets(L, T, R, B);
  EXPECT_EQ((std::vector<Integer>{L, T, R, B}), (std::vector<Integer>{100, 100, 100, 100}));
  EXPECT_EQ(Printer.PhysicalWidth(), 4961);  // 210 mm
  EXPECT_EQ(Printer.PrintableWidth(), 4761);
  EXPECT_EQ(Printer.GetPrinterName(), "Office");
  // The report core measures printer pixels on it.
  EXPECT_EQ(FromMMThousandths(25400, utPrinterPixels, 0, &Printer), 600.0f);
}

TEST_F(PrinterTest, PrinterWithoutContextFallsBackToScreen) {
  spooler_.Vanish("Ghost");
  TrpPrinter Printer;
  Printer.SetPrinterName("Ghost");
  Integer X = 0, Y = 0;
  Printer.GetPixelsPerInch(X, Y);
  EXPECT_EQ(X, ScreenPixelsPerInch());
  EXPECT_EQ(Y, ScreenPixelsPerInch());
  EXPECT_EQ(Printer.GetPrinterName(), "Screen");
  EXPECT_FALSE(GetGlobalPrinterList()->GetPrinterInfo("Ghost")->IsValid());
  Printer.SetPrinterName("Ghost");  // at once the screen now
  EXPECT_EQ(Printer.GetPrinterName(), "Screen");
}

TEST_F(PrinterTest, ScreenDoesNotPrint) {
  TrpPrinter Printer;
  Printer.SetPrinterName("Screen");
  try {
    Printer.BeginDoc();
    FAIL() << "no exception";
  } catch (const EPrintError& E) {
    EXPECT_EQ(E.Message(), "Screen printer does not support printing.");
  }
  EXPECT_FALSE(Printer.Printing());
}

TEST_F(PrinterTest, SetupBecomesTheDeviceMode) {
  struct Case {
    const char* what;
    bool collation, delegate;
    Integer copies;
    TrpDuplexType duplex;
    const char* bin;
    Integer dmCopies, dmDuplex, dmSource;
  };
  const Case kCases[] = {
      {"collated copies print one set at a time", true, true, 3, dpNone, "Default", 1, 1, 1},
      {"the driver makes uncollated copies", false, true, 3, dpVertical, "manual", 3, 2, 4},
      {"copies not delegated", false, false, 3, dpHorizontal, "auto", 1, 3, 7},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.what);
    TrpPrinter Printer;
    TrpPrinterSetup Setup(nullptr);
    Setup.SetPaperName("iso_a4");
    Setup.SetCollation(C.collation);
    Setup.SetDelegateCopies(C.delegate);
    Setup.SetCopies(C.copies);
    Setup.SetDuplex(C.duplex);
    Setup.SetBinName(C.bin);
    Printer.SetPrinterSetup(&Setup);
    const TDevMode* Mode = Printer.GetDevMode();
    ASSERT_NE(Mode, nullptr);
    EXPECT_EQ(Mode->dmCopies, C.dmCopies);
    EXPECT_EQ(Mode->dmDuplex, C.dmDuplex);
    EXPECT_EQ(Mode->dmDefaultSource, C.dmSource);
    EXPECT_EQ(Mode->dmPaperSize, 9);
    EXPECT_EQ(Mode->dmOrientation, 1);
  }
}

TEST_F(PrinterTest, LandscapeCustomPaperTravelsAsItsSize) {
  TrpPrinter Printer;
  TrpPrinterSetup Setup(nullptr);
  Setup.SetUnits(utMMThousandths);
  Setup.SetOrientation(poLandscape);
  Setup.SetPaperName("Custom");
  Setup.SetPaperWidth(200000);
  Setup.SetPaperHeight(100000);
  Printer.SetPrinterSetup(&Setup);
  const TDevMode* Mode = Printer.GetDevMode();
  EXPECT_EQ(Mode->dmPaperSize, 256);
  EXPECT_EQ(Mode->dmPaperWidth, 1000);
  EXPECT_EQ(Mode->dmPaperLength, 2000);
  EXPECT_EQ(Mode->dmOrientation, 2);
  EXPECT_EQ(Printer.PhysicalWidth(), 0);  // no context yet
  Integer X = 0, Y = 0;
  Printer.GetPixelsPerInch(X, Y);
  EXPECT_EQ(Printer.PhysicalWidth(), 4724);  // 200 mm across
  EXPECT_EQ(Printer.PhysicalHeight(), 2362);
}

// A report's printer carries the report's printer setup: on this (the interface) thread the
// process-wide printer, on a worker a private one of the report's.
TEST_F(PrinterTest, AProducersPrinterCarriesItsSetupAndAWorkerGetsItsOwn) {
  spooler_.AddDestination(MakeDestination("Wide", true, {{"iso_a3", 29700, 42000}}, {}, 1));
  std::unique_ptr<TrpProducer, TObjectDeleter> producer(NewObject<TrpProducer>(nullptr));
  producer->PrinterSetup()->SetPrinterName("Wide");
  producer->PrinterSetup()->SetPaperName("iso_a3");
  auto* here = dynamic_cast<TrpPrinter*>(producer->GetPrinter());
  ASSERT_NE(here, nullptr);
  EXPECT_EQ(here, GlobalPrinter());
  EXPECT_EQ(here->GetPrinterName(), "Wide");
  EXPECT_EQ(here->GetDevMode()->dmFormName, "iso_a3");
  TrpPrinter* onWorker = nullptr;
  std::thread([&] { onWorker = dynamic_cast<TrpPrinter*>(producer->GetPrinter()); }).join();
  ASSERT_NE(onWorker, nullptr);
  EXPECT_NE(onWorker, here);
  EXPECT_EQ(onWorker->GetPrinterName(), "Wide");
  EXPECT_EQ(onWorker->GetDevMode()->dmFormName, "iso_a3");
  EXPECT_EQ(producer->GetPrinter(), onWorker);  // kept by the report from then on
}

TEST_F(PrinterTest, SameSetupTwiceLeavesTheDeviceMode) {
  TrpPrinter Printer;
  TrpPrinterSetup Setup(nullptr);
  Setup.SetCopies(2);
  Printer.SetPrinterSetup(&Setup);
  // A mark the setup never writes tells a kept device mode from one rebuilt from the setup; addresses
  // cannot, since a freed block may be handed out again at once.
  constexpr Integer kMark = 3;
  Printer.GetDevMode()->dmDuplex = kMark;
  Printer.SetPrinterSetup(&Setup);
  EXPECT_EQ(Printer.GetDevMode()->dmDuplex, kMark);
  Setup.SetDocumentName("Other");
  Printer.SetPrinterSetup(&Setup);
  EXPECT_NE(Printer.GetDevMode()->dmDuplex, kMark);
  EXPECT_EQ(Printer.GetDevMode()->dmDuplex, 1);  // simplex, from the setup
  EXPECT_EQ(Printer.DocumentName(), "Other");
}

TEST_F(PrinterTest, ReadsTheDriversStateBack) {
  TrpPrinter Printer;
  TrpPrinterSetup* Setup = Printer.GetPrinterSetup();
  EXPECT_EQ(Setup->PaperName(), "iso_a4");
  EXPECT_EQ(Setup->BinName(), "Default");
  Setup->SetUnits(utMMThousandths);  // applied: the device mode is rewritten from the setup
  TDevMode Mode = *Printer.GetDevMode();
  Mode.dmPaperSize = 256;
  Mode.dmPaperWidth = 1000;
  Mode.dmPaperLength = 1500;
  Mode.dmDuplex = 3;
  Mode.dmDefaultSource = 4;
  Printer.SetDevMode(&Mode);
  Setup = Printer.GetPrinterSetup();
  EXPECT_EQ(Setup->PaperName(), "Custom");
  EXPECT_EQ(Setup->PageDef()->mmWidth(), 100000);
  EXPECT_EQ(Setup->PageDef()->mmHeight(), 150000);
  EXPECT_EQ(Setup->Duplex(), dpHorizontal);
  EXPECT_EQ(Setup->BinName(), "manual");
}

TEST_F(PrinterTest, PrintsPagesIntoAJob) {
  TrpPrinter Printer;
  TrpPrinterSetup Setup(nullptr);
  Setup.SetPaperName("iso_a4");
  Setup.SetDocumentName("Payslips");
  Setup.SetDuplex(dpVertical);
  Printer.SetPrinterSetup(&Setup);
  TrpPrinterCanvas* Canvas = Printer.GetCanvas();
  Printer.BeginDoc();
  Printer.NewPage();
  Printer.NewPage();  // one page
  EXPECT_EQ(Printer.PageNumber(), 1);
  // A black inch square whose corner is an inch from the paper's corner.
  Canvas->Brush()->SetColor(clBlack);
  Canvas->FillRect(TRect{500, 500, 1100, 1100});
  HDC Dc = Printer.GetDeviceContext();
  EXPECT_EQ(GetPixel(Dc, 500, 500), 0u);
  EXPECT_EQ(GetPixel(Dc, 499, 500), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(Dc, 1099, 1099), 0u);
  EXPECT_EQ(GetPixel(Dc, 1100, 1099), 0xFFFFFFu);
  Printer.EndPage();
  Printer.EndPage();  // without a page: nothing
  Printer.NewPage();
  Printer.EndDoc();
  EXPECT_FALSE(Printer.Printing());

  const std::vector<TPrintJob> Jobs = spooler_.Jobs();
  ASSERT_EQ(Jobs.size(), 1u);
  EXPECT_EQ(Jobs[0].Destination, "Office");
  EXPECT_EQ(Jobs[0].Title, "Payslips");
  EXPECT_EQ(Jobs[0].Document.substr(0, 5), "%PDF-");
  EXPECT_EQ(PdfMediaBoxes(Jobs[0].Document), (std::vector<std::string>{"0 0 595.32 841.92", "0 0 595.32 841.92"}));
  EXPECT_EQ(JobOption(Jobs[0], "media"), "iso_a4");
  EXPECT_EQ(JobOption(Jobs[0], "sides"), "two-sided-long-edge");
  EXPECT_EQ(JobOption(Jobs[0], "copies"), "1");
}

TEST_F(PrinterTest, RefusedJobRaisesTheSpoolersMessage) {
  TrpPrinter Printer;
  Printer.BeginDoc();
  Printer.NewPage();
  spooler_.SetRefusal("The printer is stopped.");
  try {
    Printer.EndDoc();
    FAIL() << "no exception";
  } catch (const EPrintError& E) {
    EXPECT_EQ(E.Message(), "The printer is stopped.");
  }
  EXPECT_FALSE(Printer.Printing());
  EXPECT_TRUE(spooler_.Jobs().empty());
  spooler_.SetRefusal("");
  Printer.BeginDoc();  // the printer is usable again
  Printer.NewPage();
  Printer.EndDoc();
  EXPECT_EQ(spooler_.Jobs().size(), 1u);
  // A document without a page reaches no printer: it would print a blank sheet.
  Printer.BeginDoc();
  Printer.EndDoc();
  EXPECT_FALSE(Printer.Printing());
  EXPECT_EQ(spooler_.Jobs().size(), 1u);
}

TEST_F(PrinterTest, DestroyedWhilePrintingSubmitsNothing) {
  {
    TrpPrinter Printer;
    Printer.GetCanvas();
    Printer.BeginDoc();
    Printer.NewPage();
  }
  EXPECT_TRUE(spooler_.Jobs().empty());
}

TEST_F(PrinterTest, ThreadsApplySetupsOnTheSharedPrinter) {
  TrpPrinter* Shared = GlobalPrinter();
  auto Apply = [Shared](TPrinterOrientation Orientation, Integer Copies) {
    TrpPrinterSetup Setup(nullptr);
    Setup.SetOrientation(Orientation);
    Setup.SetDelegateCopies(true);
    Setup.SetCollation(false);
    Setup.SetCopies(Copies);
    for (int I = 0; I < 50; ++I) {
      Shared->SetPrinterSetup(&Setup);
      std::lock_guard Guard(Shared->Lock());
      const TDevMode* Mode = Shared->GetDevMode();
      // Read under the printer's lock, the device mode is one whole setup.
      EXPECT_EQ(Mode->dmCopies == 2, Mode->dmOrientation == 2);
    }
  };
  std::thread A(Apply, poLandscape, 2), B(Apply, poPortrait, 5);
  A.join();
  B.join();
}

TEST_F(PrinterTest, PicturesRecordedForThePrinterReplayAnywhere) {
  TrpPrinter Printer;
  HDC Reference = Printer.GetDeviceContext();
  TMetafile Picture;
  Picture.SetWidth(600);  // one inch at the printer's resolution
  Picture.SetHeight(300);
  {
    TrpMetaFileCanvas Canvas(&Picture, Reference);
    Canvas.Font()->SetSize(10);
    EXPECT_EQ(Canvas.Font()->Height(), -83);  // 10 points at 600 dpi
    EXPECT_EQ(Canvas.XPixelsPerInch(), 600);
    Canvas.Brush()->SetColor(clBlack);
    Canvas.FillRect(TRect{0, 0, 300, 300});  // the left half black
  }
  ASSERT_NE(Picture.Recording(), nullptr);
  // Replayed onto a screen bitmap a tenth of the size; SRCAND keeps the target under white.
  TBitmap Target;
  Target.SetSize(80, 30);
  Target.Canvas()->Brush()->SetColor(clRed);
  Target.Canvas()->FillRect(TRect{0, 0, 80, 30});
  Target.Canvas()->SetCopyMode(SRCAND);
  Target.Canvas()->StretchDraw(TRect{10, 0, 70, 30}, &Picture);
  EXPECT_EQ(Target.Canvas()->Pixels(5, 10), clRed);
  EXPECT_EQ(Target.Canvas()->Pixels(20, 10), clBlack);
  EXPECT_EQ(Target.Canvas()->Pixels(60, 10), clRed);
  // A copy replays the same picture.
  TMetafile Copy;
  Copy.Assign(&Picture);
  EXPECT_EQ(Copy.Recording()->Canvas()->Pixels(10, 10), clBlack);
  EXPECT_EQ(Copy.Recording()->Canvas()->Pixels(400, 10), clWhite);
}

}  // namespace
