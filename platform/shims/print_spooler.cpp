/*
 * Holds the process-wide spooler pointer in an atomic and looks up a fake's destinations in the
 * order they were added.
 */
#include "platform/shims/print_spooler.h"

#include <atomic>

namespace {

std::atomic<TPrintSpooler*> CurrentPrintSpooler{nullptr};

}  // namespace

TPrintSpooler* SetPrintSpooler(TPrintSpooler* Spooler) { return CurrentPrintSpooler.exchange(Spooler); }

TPrintSpooler* GetPrintSpooler() { return CurrentPrintSpooler.load(); }

std::vector<std::string> TFakePrintSpooler::DestinationNames() {
  std::vector<std::string> Names;
  for (const TPrintDestination& Destination : destinations_) Names.push_back(Destination.Name);
  return Names;
}

bool TFakePrintSpooler::GetDestination(const std::string& Name, TPrintDestination& Destination) {
  // The first destination of that name wins when one was added twice; Destination stays untouched
  // when none matches.
  for (const TPrintDestination& Candidate : destinations_) {
    if (Candidate.Name != Name) continue;
    Destination = Candidate;
    return true;
  }
  return false;
}
