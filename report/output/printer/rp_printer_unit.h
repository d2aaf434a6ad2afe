// The printer unit: at initialisation it gives the report core the printer list (through the
// printer directory seam), the printers' resolution and the shared printer (through the output
// hooks), and registers the printer setup's scripting description; at finalisation it takes them
// back and frees the printer list, the shared printer and the "No Printer Installed" placeholder.
// Set the print spooler first.
#pragma once

#include "platform/core/runtime/units.h"

extern const Unit rpPrintrUnit;
