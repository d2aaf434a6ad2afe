// The print spooler: which destinations (printers) exist, in the spooler's own order, which one is
// the default, and what each offers.  One process-wide spooler serves the program; the system's
// (the printing system's client library) or, for tests and tools, a fake of printers the caller
// describes (SetPrintSpooler).  Without one set, no printer is installed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/types.h"

// One paper a destination takes: its name and portrait size in hundredths of a millimetre.
struct TPrintMedia {
  std::string Name;
  Integer Width = 0;
  Integer Length = 0;
};

struct TPrintDestination {
  std::string Name;
  bool IsLocal = true;  // false for a queue shared from another host
  std::vector<TPrintMedia> Media;
  std::vector<std::string> Sources;  // input trays by keyword ("auto", "top", "manual" ...)
  Integer MaxCopies = 1;
};

class TPrintSpooler {
 public:
  virtual ~TPrintSpooler() = default;
  // Destination names in the spooler's order.
  virtual std::vector<std::string> DestinationNames() = 0;
  // The default destination's name; empty when there is none.
  virtual std::string DefaultDestinationName() = 0;
  // False when Name is no destination (or can no longer be asked).
  virtual bool GetDestination(const std::string& Name, TPrintDestination& Destination) = 0;
};

// Answers the spooler it replaces; the program owns both.  Set before the first printer lookup.
TPrintSpooler* SetPrintSpooler(TPrintSpooler* Spooler);
// Nil when none is set.
TPrintSpooler* GetPrintSpooler();

// The fake: destinations as added, the default as set.
class TFakePrintSpooler : public TPrintSpooler {
 public:
  void AddDestination(const TPrintDestination& Destination) { destinations_.push_back(Destination); }
  void SetDefaultDestinationName(const std::string& Name) { defaultName_ = Name; }

  std::vector<std::string> DestinationNames() override;
  std::string DefaultDestinationName() override { return defaultName_; }
  bool GetDestination(const std::string& Name, TPrintDestination& Destination) override;

 private:
  std::vector<TPrintDestination> destinations_;
  std::string defaultName_;
};
