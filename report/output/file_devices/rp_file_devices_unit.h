// The unit rpFilDev: at start-up registers the text file, report-text and archive devices, in this
// order, with the device class registry ("TextFile", "ReportTextFile", "ArchiveFile"); at exit
// unregisters them in the same order.
#pragma once

#include "platform/core/runtime/units.h"

extern const Unit rpFilDevUnit;
