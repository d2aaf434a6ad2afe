// The system's print spooler through the printing system's client library: destinations in its
// order (by name), the default destination, each destination's media (with the default medium's
// margins), input trays, copies and default resolution, and jobs sent as PDF documents.  The
// server is the library's choice (CUPS_SERVER, the client configuration, else the local one).
// The library is loaded on first use (cups_library.h); where it cannot be, there is no destination
// and a job fails with the reason as its message.
#pragma once

#include <string>
#include <vector>

#include "platform/shims/printing/print_spooler.h"

class TCupsPrintSpooler : public TPrintSpooler {
 public:
  std::vector<std::string> DestinationNames() override;
  std::string DefaultDestinationName() override;
  bool GetDestination(const std::string& Name, TPrintDestination& Destination) override;
  bool SubmitJob(const TPrintJob& Job, std::string& Message) override;
  // The queue of the last job this thread handed over, asked again: "The queue NAME is stopped
  // (REASONS: MESSAGE): job NAME-N is held until the queue is started again".  Each thread has its
  // own last job, so that a print on one thread never reads another's.
  std::string HeldJobNote() override;
  // "no print server answers at localhost, port 631 (...)": the destinations were asked for, and
  // the library found no server (the printing system not running, or another named by CUPS_SERVER
  // or the client configuration); or the reason the library cannot be loaded.
  std::string UnreachableNote() override;
};
