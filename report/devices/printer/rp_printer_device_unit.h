// The unit rpPrnDev: at start-up registers the printer device with the device class registry
// ("Printer"); at exit unregisters it.  Start the printer unit (rpPrintr) first.
#pragma once

#include "platform/core/runtime/units.h"

extern const Unit rpPrnDevUnit;
