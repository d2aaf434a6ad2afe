// rpprint: the report library's printers from the command line.
//
//   rpprint list                 the printer list's names in order, then "default=NAME"
//   rpprint caps NAME            "paper ID WIDTH HEIGHT NAME" (tenths of mm, normalised), "bin NUMBER
//                                NAME", "dpi X Y", "offsets L T R B" (unprintable margins of the
//                                default paper, device pixels)
//   rpprint page NAME [--paper NAME] [--landscape] [--duplex none|vertical|horizontal] [--bin NAME]
//                                one test page through the report printer, on the setup read from
//                                the printer changed as asked: a black 1-inch square whose corner
//                                lies 1 inch right of and below the paper's corner; a queue that
//                                takes the job and holds it (stopped) is named on standard error
//                                with its state and the job's number (exit status 0: the job waits)
//
// Printers: with RPPRINT_PRINTERS naming a description file (fake_printers.h) those printers, their
// jobs kept as files in the folder RPPRINT_JOBS (else the current folder); otherwise the system's
// print spooler (its server as the printing system's client library finds it: CUPS_SERVER, ...).
// Exit status: 0 done; 1 an error (its message on standard error); 2 wrong arguments (the usage on
// standard error).  rpprint --help prints the usage on standard output, exit status 0.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/classes/lists/tstrings.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/colors.h"
#include "platform/shims/printing/print_context.h"
#include "platform/shims/printing/print_spooler_cups.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/output/printer/rp_printer_unit.h"
#include "tools/rpprint/fake_printers.h"

namespace {

constexpr const char* kUsage =
    "usage: rpprint list\n"
    "       rpprint caps NAME\n"
    "       rpprint page NAME [--paper NAME] [--landscape] [--duplex none|vertical|horizontal] [--bin NAME]\n";

class UsageError {};

// The list's own spelling of Name; an error when the list has no such printer.
std::string ListedPrinterName(const std::string& Name) {
  const TStrings* Names = GetGlobalPrinterList()->PrinterNames();
  const Integer Index = Names->IndexOf(Name);
  if (Index < 0) throw Exception("Unknown printer: " + Name);
  return Names->Strings(Index);
}

void ListPrinters() {
  const TStrings* Names = GetGlobalPrinterList()->PrinterNames();
  for (Integer I = 0; I < Names->Count(); ++I) std::printf("%s\n", Names->Strings(I).c_str());
  std::printf("default=%s\n", GetGlobalPrinterList()->DefaultPrinterName().c_str());
}

void ShowCapabilities(const std::string& Name) {
  TrpPrinter Printer;
  Printer.SetPrinterName(ListedPrinterName(Name));
  TrpPrinterCapabilities* Caps = Printer.GetCapabilities();
  for (Integer I = 0; I < Caps->Papers()->Count(); ++I) {
    std::printf("paper %s %s %s %s\n", Caps->Papers()->Strings(I).c_str(), Caps->PaperWidths()->Strings(I).c_str(),
                Caps->PaperHeights()->Strings(I).c_str(), Caps->PaperNames()->Strings(I).c_str());
  }
  for (Integer I = 0; I < Caps->Bins()->Count(); ++I) {
    std::printf("bin %s %s\n", Caps->Bins()->Strings(I).c_str(), Caps->BinNames()->Strings(I).c_str());
  }
  Integer X = 0, Y = 0;
  Printer.GetPixelsPerInch(X, Y);
  std::printf("dpi %d %d\n", X, Y);
  Integer L = 0, T = 0, R = 0, B = 0;
  Printer.GetPageOffsets(L, T, R, B);
  std::printf("offsets %d %d %d %d\n", L, T, R, B);
}

TrpDuplexType DuplexNamed(const std::string& Name) {
  if (Name == "none") return dpNone;
  if (Name == "vertical") return dpVertical;
  if (Name == "horizontal") return dpHorizontal;
  throw UsageError();
}

void PrintTestPage(const std::string& Name, const std::vector<std::string>& Options) {
  TrpPrinter Printer;
  const std::string Listed = ListedPrinterName(Name);
  Printer.SetPrinterName(Listed);
  TrpPrinterSetup* Setup = Printer.GetPrinterSetup();
  // A printer without a device mode (the screen) leaves the setup's printer as it was.
  Setup->SetPrinterName(Listed);
  for (std::size_t I = 0; I < Options.size(); ++I) {
    const std::string& Option = Options[I];
    if (Option == "--landscape") {
      Setup->SetOrientation(poLandscape);
      continue;
    }
    if (I + 1 == Options.size()) throw UsageError();
    const std::string& Value = Options[++I];
    if (Option == "--paper") {
      // A common name ("A4") stands for the printer's own name of that paper.
      const std::string Paper = Setup->ListedPaperName(Value);
      if (Setup->GetPaperNames()->IndexOf(Paper) < 0) throw Exception("Unknown paper: " + Value);
      Setup->SetPaperName(Paper);
    } else if (Option == "--duplex") {
      Setup->SetDuplex(DuplexNamed(Value));
    } else if (Option == "--bin") {
      if (Setup->GetBinNames()->IndexOf(Value) < 0) throw Exception("Unknown bin: " + Value);
      Setup->SetBinName(Value);
    } else {
      throw UsageError();
    }
  }
  Setup->SetDocumentName("rpprint test page");
  Printer.ApplySetup();
  TrpPrinterCanvas* Canvas = Printer.GetCanvas();
  Printer.BeginDoc();
  Printer.NewPage();
  Integer X = 0, Y = 0, L = 0, T = 0, R = 0, B = 0;
  Printer.GetPixelsPerInch(X, Y);
  Printer.GetPageOffsets(L, T, R, B);
  Canvas->Brush()->SetColor(clBlack);
  Canvas->FillRect(TRect{X - L, Y - T, 2 * X - L, 2 * Y - T});
  Printer.EndDoc();
  // A stopped queue takes the job and holds it: the page is printed, but nothing comes out yet.
  if (const std::string Held = LastPrintHeldJobNote(); !Held.empty())
    std::fprintf(stderr, "rpprint: %s\n", Held.c_str());
}

int Run(const std::vector<std::string>& Args) {
  if (Args.empty()) throw UsageError();
  if (Args[0] == "list" && Args.size() == 1) ListPrinters();
  else if (Args[0] == "caps" && Args.size() == 2) ShowCapabilities(Args[1]);
  else if (Args[0] == "page" && Args.size() >= 2) PrintTestPage(Args[1], {Args.begin() + 2, Args.end()});
  else throw UsageError();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  TFakePrintSpooler Fake;
  TCupsPrintSpooler System;
  SetPrintSpooler(&System);
  const char* Description = std::getenv("RPPRINT_PRINTERS");
  std::string Message;
  if (Description != nullptr) {
    if (!LoadFakePrinters(Description, Fake, Message)) {
      std::fprintf(stderr, "%s\n", Message.c_str());
      return 1;
    }
    SetPrintSpooler(&Fake);
  }
  InitializeUnits({FormsUnit, rpPrintrUnit});
  int Status = 0;
  try {
    Status = Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError&) {
    std::fputs(kUsage, stderr);
    Status = 2;
  } catch (const Exception& E) {
    std::fprintf(stderr, "%s\n", E.Message().c_str());
    Status = 1;
  }
  FinalizeUnits();
  SetPrintSpooler(nullptr);
  if (Status == 0 && Description != nullptr) {
    const char* Jobs = std::getenv("RPPRINT_JOBS");
    if (!SaveFakeJobs(Fake, Jobs != nullptr ? Jobs : ".", Message)) {
      std::fprintf(stderr, "%s\n", Message.c_str());
      Status = 1;
    }
  }
  return Status;
}
