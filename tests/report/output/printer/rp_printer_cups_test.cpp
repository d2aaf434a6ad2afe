// The printers of a real print spooler: the private cupsd of tests/support/report/private_cupsd.h
// with its printer "ReportTest".  Skipped, with the reason, where cupsd cannot run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/shims/printing/print_spooler_cups.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/core/pages/rp_printer_setup.h"
#include "tests/support/report/printer_test_support.h"
#include "tests/support/report/private_cupsd.h"
#include "tests/report/output/printer/string_lines.h"

namespace {

namespace fs = std::filesystem;

// A server where nothing answers is named, with its port, rather than found to list no queue.  The
// library keeps its server per thread from the first call, so the spooler is asked on a thread of
// its own while CUPS_SERVER names a closed port.  (rtm print --printer said "No printer queue",
// and without --printer waited on a box no one saw.)
TEST(CupsSpoolerTest, AServerWhereNothingAnswersIsNamed) {
  const char* kept = std::getenv("CUPS_SERVER");
  const std::string before = kept != nullptr ? kept : "";
  setenv("CUPS_SERVER", "127.0.0.1:1", 1);
  std::string note;
  std::thread([&note] { note = TCupsPrintSpooler().UnreachableNote(); }).join();
  if (kept != nullptr) setenv("CUPS_SERVER", before.c_str(), 1);
  else unsetenv("CUPS_SERVER");
  EXPECT_EQ(note.rfind("no print server answers at 127.0.0.1, port 1 (", 0), 0u) << note;
}

class CupsPrinterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SuiteCupsd::Start(); }
  static void TearDownTestSuite() { SuiteCupsd::End(); }
  void SetUp() override {
    if (!SuiteCupsd::Why().empty()) GTEST_SKIP() << "no private cupsd: " << SuiteCupsd::Why();
    unit_.Start(&spooler_);
  }

  TCupsPrintSpooler spooler_;
  PrinterUnitScope unit_;
};

TEST_F(CupsPrinterTest, ListsTheSpoolersPrinterWithItsPapers) {
  EXPECT_EQ(spooler_.UnreachableNote(), "") << "the server answers";
  TrpPrinterList* List = GetGlobalPrinterList();
  EXPECT_EQ(ReadLines(List->PrinterNames()), (Lines{"Default", "Screen", "ReportTest"}));
  EXPECT_EQ("system default destination: " + List->DefaultPrinterName() + "\n",
            CommandOutput("/usr/bin/lpstat -d"));
  TrpPrinterCapabilities* Caps = List->GetPrinterInfo("ReportTest")->GetCapabilities();
  EXPECT_EQ(ReadLines(Caps->Papers()), (Lines{"9", "1", "256"}));
  EXPECT_EQ(ReadLines(Caps->PaperWidths()), (Lines{"2100", "2159", "0"}));  // A4 by its name, not 595 pt
  EXPECT_EQ(Caps->PaperNames()->Strings(2), "Custom");
  EXPECT_EQ(ReadLines(Caps->BinNames()), (Lines{"Default", "top", "bottom"}));

  // What its document properties offer beside the paper, with its papers' texts; where it stands
  // and the device it sends to.
  TPrintDestination Queue;
  ASSERT_TRUE(spooler_.GetDestination("ReportTest", Queue));
  EXPECT_EQ(Queue.Location, "Room 2");
  EXPECT_EQ(Queue.DeviceAddress, "capture:" + SuiteCupsd::Daemon().Out().string());
  EXPECT_EQ(List->GetPrinterInfo("ReportTest")->Port(), "Room 2");
  Lines Offered;
  for (const TPrintMedia& Media : Queue.Media) Offered.push_back(Media.Name + " " + Media.Text);
  for (const TPrintOption& Option : Queue.Options) {
    std::string Line = Option.Name + ":";
    for (const TPrintChoice& Choice : Option.Choices) Line += " " + Choice.Value;
    Offered.push_back(Line + " (" + Option.Default + ")");
  }
  EXPECT_EQ(Offered, (Lines{"iso_a4_210x297mm A4", "na_letter_8.5x11in Letter", "media-source: top bottom ()",
                            "sides: one-sided two-sided-long-edge two-sided-short-edge (one-sided)",
                            "printer-resolution: 300dpi 600dpi (600dpi)", "print-quality: 4 (4)",
                            "print-color-mode: monochrome color (monochrome)"}));

  TrpPrinter Printer;
  Printer.SetPrinterName("ReportTest");
  Integer X = 0, Y = 0, L = 0, T = 0, R = 0, B = 0;
  Printer.GetPixelsPerInch(X, Y);
  Printer.GetPageOffsets(L, T, R, B);
  EXPECT_EQ((std::vector<Integer>{X, Y, L, T, R, B}), (std::vector<Integer>{600, 600, 100, 100, 100, 100}));
}

TEST_F(CupsPrinterTest, CommonPaperNamesStandForThePrintersOwn) {
  TrpPrinterSetup Setup(nullptr);
  Setup.SetPrinterName("ReportTest");
  struct Case {
    const char* asked;
    const char* listed;
    Word id;
  } Cases[] = {{"A4", "iso_a4_210x297mm", 9}, {"letter", "na_letter_8.5x11in", 1},
               {"iso_a4_210x297mm", "iso_a4_210x297mm", 9},
               // Not listed: the name is kept, the page keeps its size (A4's, id 9).
               {"Legal", "Legal", 9}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.asked);
    EXPECT_EQ(Setup.ListedPaperName(C.asked), C.listed);
    Setup.SetPaperName(C.asked);
    EXPECT_EQ(Setup.PaperName(), C.listed);
    EXPECT_EQ(Setup.GetPaperSize(), C.id);
  }
  Setup.SetPaperName("Letter");
  Setup.SetPaperName("A4");
  // The printer's A4 at the size its standard name gives (2100 tenths of a millimetre, where the
  // driver's whole points would make 2099), through the setup's inches.
  EXPECT_NEAR(Setup.PageDef()->mmWidth(), 210000, 100);
}

// Prints one page on ReportTest with the setup's document name, letter paper, short-edge duplex
// and the bottom tray; the spooler's number of the job.
int PrintOnePage() {
  TrpPrinter Printer;
  TrpPrinterSetup Setup(nullptr);
  Setup.SetPrinterName("ReportTest");
  Setup.SetPaperName("na_letter_8.5x11in");
  Setup.SetDuplex(dpHorizontal);
  Setup.SetBinName("bottom");
  Setup.SetDocumentName("Payslips");
  Printer.SetPrinterSetup(&Setup);
  Printer.BeginDoc();
  Printer.NewPage();
  Printer.EndDoc();
  return SuiteCupsd::Daemon().LastJob();
}

TEST_F(CupsPrinterTest, JobArrivesAsAPdfWithTheOptionsAsked) {
  const int Number = PrintOnePage();
  const std::string Why = SuiteCupsd::Daemon().AwaitJob(Number);
  ASSERT_TRUE(Why.empty()) << Why;
  const std::string Name = "job-" + std::to_string(Number);
  std::ifstream Pdf(SuiteCupsd::Daemon().Out() / (Name + ".pdf"), std::ios::binary);
  std::string Head(5, '\0');
  Pdf.read(Head.data(), 5);
  EXPECT_EQ(Head, "%PDF-");
  std::ifstream OptionsFile(SuiteCupsd::Daemon().Out() / (Name + ".options"));
  const std::string Options((std::istreambuf_iterator<char>(OptionsFile)), std::istreambuf_iterator<char>());
  for (const char* Want : {"media=na_letter_8.5x11in", "sides=two-sided-short-edge", "media-source=bottom"}) {
    EXPECT_NE(Options.find(Want), std::string::npos) << Want << " in " << Options;
  }
}

// A job the backend cannot keep (its folder made read-only: the backend does not run as root) ends
// as soon as the backend fails, with the backend's reason, not when a wait's limit runs out.
TEST_F(CupsPrinterTest, AJobTheBackendCannotKeepFailsAtOnceWithItsReason) {
  const fs::path Out = SuiteCupsd::Daemon().Out();
  const fs::perms ReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(Out, ReadOnly);
  const int Number = PrintOnePage();
  const std::string Why = SuiteCupsd::Daemon().AwaitJob(Number);
  fs::permissions(Out, fs::perms::all);
  EXPECT_NE(Why.find("the spooler ended job " + std::to_string(Number) + " without its document"), std::string::npos)
      << Why;
  EXPECT_NE(Why.find("capture: cannot write " + (Out / ("job-" + std::to_string(Number) + ".tmp")).string()),
            std::string::npos)
      << Why;
}

}  // namespace
