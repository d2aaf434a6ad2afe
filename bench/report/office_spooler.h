// The printer the report benchmarks measure on: the fake spooler's A4 destination "Office", made
// its default and the process's print spooler.  Spooler outlives the run (the caller ends it with
// SetPrintSpooler(nullptr)).
#pragma once

#include "platform/shims/printing/print_spooler.h"

inline void UseOfficeSpooler(TFakePrintSpooler& Spooler) {
  TPrintDestination office;
  office.Name = "Office";
  office.Media = {{"iso_a4", 21000, 29700}};
  Spooler.AddDestination(office);
  Spooler.SetDefaultDestinationName("Office");
  SetPrintSpooler(&Spooler);
}
