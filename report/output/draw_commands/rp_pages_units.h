// The units of the page protocol and the draw commands, in their start-up order:
//   rpPage    TrpPage and TrpPageRequest for streaming, the page and draw-command descriptions;
//             its finalisation also empties the device class registry
//   rpDevice  devices draw the commands handed to them (the report core's draw hook)
//   rpDraw    the seven draw commands for streaming and the draw-text description
#pragma once

#include <span>

#include "platform/core/runtime/units.h"

extern const Unit rpPageUnit;
extern const Unit rpDeviceUnit;
extern const Unit rpDrawUnit;

std::span<const Unit> ReportPagesUnits();
