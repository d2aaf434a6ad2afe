/*
 * Connects the report core to the printer code when the unit starts and disconnects it when the
 * unit ends. The core reaches printers through a directory object and three hooks, and the
 * directory forwards to the global printer list. The list is not built here but on the first call
 * that needs it.
 */
#include "report/output/printer/rp_printer_unit.h"

#include <string>

#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/hooks/rp_printer_directory.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/output/printer/rp_printer_setup_rtti.h"

namespace {

// The global printer list as the report core's printer setups see it.
class PrinterListDirectory : public TrpPrinterDirectory {
 public:
  TrpPrinterInfo* GetPrinterInfo(const std::string& Name) override {
    // The list is fetched anew on each call and no pointer is kept, so a list freed in between is
    // rebuilt, not used after its end.
    return GetGlobalPrinterList()->GetPrinterInfo(Name);
  }
  std::string EntryName(TrpPrinterInfo* Entry) override { return Entry->Name(); }
  std::string DefaultPrinterName() override { return GetGlobalPrinterList()->DefaultPrinterName(); }
  const TStrings* PrinterNames() override { return GetGlobalPrinterList()->PrinterNames(); }
  TrpPaperLists GetPaperLists(TrpPrinterInfo* Entry) override {
    // A null entry gives the placeholder's lists, so a setup without a printer still has a paper
    // and a bin to show.
    TrpPrinterCapabilities* Caps = (Entry != nullptr ? Entry : GetNoPrinterInfo())->GetCapabilities();
    return {Caps->Papers(), Caps->PaperNames(), Caps->PaperWidths(),
            Caps->PaperHeights(), Caps->Bins(), Caps->BinNames()};
  }
};

PrinterListDirectory ThePrinterListDirectory;

// Lengths in printer pixels of the report core are measured on the printer asked.
bool PrinterResolution(TObject* Printer, Integer& X, Integer& Y) {
  auto* AsPrinter = dynamic_cast<TrpCustomPrinter*>(Printer);
  if (AsPrinter == nullptr) return false;
  AsPrinter->GetPixelsPerInch(X, Y);
  return true;
}

// Setup applied to Printer, or to a new printer when none is given.
TObject* PrinterWithSetup(TObject* Printer, TrpPrinterSetup* Setup) {
  // A new printer is made only for a null argument; an object of another class gives null. Nothing
  // here keeps the new printer, so the caller has to.
  auto* AsPrinter = Printer != nullptr ? dynamic_cast<TrpPrinter*>(Printer) : new TrpPrinter();
  if (AsPrinter != nullptr) AsPrinter->SetPrinterSetup(Setup);
  return AsPrinter;
}

void InitializePrinterUnit() {
  SetPrinterDirectory(&ThePrinterListDirectory);
  SetPrinterResolutionHook(PrinterResolution);
  SetGlobalPrinterHook([]() -> TObject* { return GlobalPrinter(); });
  SetSetupPrinterHook(PrinterWithSetup);
  RegisterRTTIClass(&TscTrpPrinterSetupRTTI::Class());
}

void FinalizePrinterUnit() {
  UnregisterRTTIClass(&TscTrpPrinterSetupRTTI::Class());
  SetSetupPrinterHook(nullptr);
  SetGlobalPrinterHook(nullptr);
  SetPrinterResolutionHook(nullptr);
  FreeGlobalPrinter();
  // A directory installed by other code in the meantime is left in place. The list is freed after
  // this, since a later call through the directory would build it again.
  if (GetPrinterDirectory() == &ThePrinterListDirectory) SetPrinterDirectory(nullptr);
  FreePrinterListGlobals();
}

}  // namespace

const Unit rpPrintrUnit = {"rpPrintr", InitializePrinterUnit, FinalizePrinterUnit};
