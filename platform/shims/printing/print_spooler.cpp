#include "platform/shims/printing/print_spooler.h"

#include <atomic>

namespace {

std::atomic<TPrintSpooler*> CurrentPrintSpooler{nullptr};

}  // namespace

std::vector<Integer> PrintSourceBins(const std::vector<std::string>& Sources) {
  struct SourceBin {
    const char* Keyword;
    Integer Number;
  };
  static constexpr SourceBin kSourceBins[] = {{"auto", 7},   {"top", 1},      {"bottom", 2},         {"middle", 3},
                                              {"manual", 4}, {"envelope", 5}, {"large-capacity", 11}};
  Integer NextOwnNumber = 256;
  std::vector<Integer> Bins;
  for (const std::string& Source : Sources) {
    Integer Number = 0;
    for (const SourceBin& Entry : kSourceBins) {
      if (Source == Entry.Keyword) Number = Entry.Number;
    }
    Bins.push_back(Number != 0 ? Number : NextOwnNumber++);
  }
  return Bins;
}

std::string AddressWithoutCredentials(const std::string& Address) {
  const std::string::size_type Start = Address.find("//");
  if (Start == std::string::npos) return Address;
  const std::string::size_type AuthorityStart = Start + 2;
  const std::string::size_type AuthorityEnd = Address.find_first_of("/?#", AuthorityStart);
  const std::string::size_type At = Address.rfind('@', AuthorityEnd == std::string::npos ? std::string::npos : AuthorityEnd - 1);
  if (At == std::string::npos || At < AuthorityStart) return Address;
  return Address.substr(0, AuthorityStart) + Address.substr(At + 1);
}

TPrintSpooler* SetPrintSpooler(TPrintSpooler* Spooler) { return CurrentPrintSpooler.exchange(Spooler); }

TPrintSpooler* GetPrintSpooler() { return CurrentPrintSpooler.load(); }

std::vector<std::string> TFakePrintSpooler::DestinationNames() {
  std::vector<std::string> Names;
  for (const TPrintDestination& Destination : destinations_) Names.push_back(Destination.Name);
  return Names;
}

bool TFakePrintSpooler::GetDestination(const std::string& Name, TPrintDestination& Destination) {
  for (const TPrintDestination& Candidate : destinations_) {
    if (Candidate.Name != Name) continue;
    Destination = Candidate;
    return true;
  }
  return false;
}

void TFakePrintSpooler::SetRefusal(const std::string& Message) {
  std::lock_guard Guard(jobsLock_);
  refusal_ = Message;
}

std::vector<TPrintJob> TFakePrintSpooler::Jobs() const {
  std::lock_guard Guard(jobsLock_);
  return jobs_;
}

bool TFakePrintSpooler::SubmitJob(const TPrintJob& Job, std::string& Message) {
  std::lock_guard Guard(jobsLock_);
  if (!refusal_.empty()) {
    Message = refusal_;
    return false;
  }
  TPrintDestination Destination;
  if (!GetDestination(Job.Destination, Destination)) {
    Message = "The printer or class does not exist.";
    return false;
  }
  jobs_.push_back(Job);
  return true;
}
