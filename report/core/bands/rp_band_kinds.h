// The unit of the band kinds: at start-up the ten band classes are registered for streaming and
// as the report's band classes by kind, and the enumeration type "TrpColumnTraversalType" is
// registered; exit undoes all three.  After the enumeration types' unit.
#pragma once

#include "platform/core/runtime/units.h"

extern const Unit rpBandsUnit;
