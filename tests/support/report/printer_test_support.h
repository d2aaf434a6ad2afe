// What the printer's and the printer device's tests share: destinations of the fake spooler (what
// the list reads, the rest default), the printer unit running over a spooler for a test's length,
// and a command's output.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/shims/printing/print_spooler.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/output/printer/rp_printer_unit.h"
#include "tests/support/os/run_command.h"
#include "tests/support/os/scoped_units.h"

inline TPrintDestination MakeDestination(const std::string& Name, bool IsLocal, std::vector<TPrintMedia> Media,
                                         std::vector<std::string> Sources, Integer MaxCopies) {
  TPrintDestination Destination;
  Destination.Name = Name;
  Destination.IsLocal = IsLocal;
  Destination.Media = std::move(Media);
  Destination.Sources = std::move(Sources);
  Destination.MaxCopies = MaxCopies;
  return Destination;
}

// Spooler becomes the process's and the printer unit runs over it; both are undone in reverse.
// The global printer and printer list are made anew over Spooler (an earlier test may have made
// them over another spooler) and dropped at the end, before Spooler goes.
class PrinterUnitScope {
 public:
  void Start(TPrintSpooler* Spooler) {
    previous_ = SetPrintSpooler(Spooler);
    DropPrinterGlobals();
    unit_.emplace(std::initializer_list<Unit>{rpPrintrUnit});
  }
  ~PrinterUnitScope() {
    if (!unit_) return;
    unit_.reset();
    DropPrinterGlobals();
    SetPrintSpooler(previous_);
  }

 private:
  static void DropPrinterGlobals() {
    FreeGlobalPrinter();
    FreePrinterListGlobals();
  }

  TPrintSpooler* previous_ = nullptr;
  std::optional<ScopedUnits> unit_;
};

inline std::string CommandOutput(const std::string& Command) { return RunCommand(Command).output; }
