// What the printer's and the printer device's tests share: destinations of the fake spooler (what
// the list reads, the rest default), the printer unit running over a spooler for a test's length,
// and a command's output.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/shims/printing/print_spooler.h"
#include "report/output/printer/rp_printer_unit.h"
#include "tests/support/os/run_command.h"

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

// Spooler becomes the process's and the printer unit starts over it; both are undone in reverse.
class PrinterUnitScope {
 public:
  void Start(TPrintSpooler* Spooler) {
    previous_ = SetPrintSpooler(Spooler);
    rpPrintrUnit.initialize();
    started_ = true;
  }
  ~PrinterUnitScope() {
    if (!started_) return;
    rpPrintrUnit.finalize();
    SetPrintSpooler(previous_);
  }

 private:
  TPrintSpooler* previous_ = nullptr;
  bool started_ = false;
};

inline std::string CommandOutput(const std::string& Command) { return RunCommand(Command).output; }
