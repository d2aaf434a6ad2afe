// The unit rpPrnDev: at start-up registers the printer device with the device class registry
// ("Printer") and fills the report core's print-job hooks (a sub-report section with NewPrintJob
// prints through a printer device of its own, one spooler job per section); at exit undoes both.
// Start the printer unit (rpPrintr) first.
#pragma once

#include "platform/core/runtime/units.h"

extern const Unit rpPrnDevUnit;
