// The report core's units in their start-up order; programs start them with
// InitializeUnits(ReportCoreUnits()), and FinalizeUnits stops them in the reverse order.  The
// report core's other units join the list in their places as their classes come: first the
// message lookup (here; it ends last, so every unit may still look a message up while it ends),
// the display format and the scripting registry (here), the component registry (here), the
// relations' scripting description, then (here) the enumeration types and the preview-form,
// background-print, PDF and outline settings, then tree nodes, bands, the page cache's,
// printables' and stretchables' descriptions, sub-reports, the user-settings storage, the report
// outline settings (here), templates, the producer, the report module, the object model (here:
// groups), the report types, the communicator's description (here), parameters and reports (here).
#pragma once

#include <span>

#include "platform/core/runtime/units.h"

std::span<const Unit> ReportCoreUnits();
