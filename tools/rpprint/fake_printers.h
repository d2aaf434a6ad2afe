// Printers described in a file, for running rpprint without a printing system.  One keyword a
// line, words separated by spaces (a name may not hold one):
//
//   printer NAME                 starts a printer (600 dpi, margins of 423 hundredths of a mm)
//   media NAME WIDTH LENGTH      a paper, portrait size in hundredths of a millimetre
//   source KEYWORD               an input tray
//   copies N                     the most copies the printer makes
//   margins LEFT TOP RIGHT BOTTOM  unprintable margins, hundredths of a millimetre
//   default NAME                 the default printer
//
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include <string>

#include "platform/shims/printing/print_spooler.h"

// False with a message for a file that cannot be read or a line that is no description.
bool LoadFakePrinters(const std::string& FileName, TFakePrintSpooler& Spooler, std::string& Message);
// Each job as FOLDER/job-N.pdf and its options as FOLDER/job-N.options ("name=value" lines).
bool SaveFakeJobs(const TFakePrintSpooler& Spooler, const std::string& Folder, std::string& Message);
