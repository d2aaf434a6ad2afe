// The start-up of the theme layer: the theme manager with the system's state, then the themes
// that exist register by name, in the order the theme list shows them ("Aluminum", "OfficeXP",
// "Office2003", "Whidbey", then "Default").  Finalising releases nothing: an instance still held
// belongs to its holder.
#pragma once

#include "platform/core/runtime/units.h"

extern const Unit rpTBTThemesUnit;
