// The unit rpScreenDevice of the preview: at start-up it registers TrpScreenDevice for streaming,
// the screen device as the "Screen" device class, and fills the output library's command-bitmap
// hook (rp_command_bitmap.h); at exit it undoes all three.
#pragma once

#include "platform/core/runtime/units.h"

extern const Unit rpScreenDeviceUnit;
