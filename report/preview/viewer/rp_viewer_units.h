// The unit rpViewer of the preview: at start-up it registers TrpViewer, its paint box and the
// preview's scroll box for streaming; at exit it unregisters them.
#pragma once

#include "platform/core/runtime/units.h"

extern const Unit rpViewerUnit;
