// The band classes of the ten band kinds, by TrpBandType: the band kinds register theirs at
// start-up, and a component learns the kind of the band it joins from them.  Group header and
// group footer bands share the two group kinds.
#pragma once

#include "platform/classes/components/object.h"
#include "report/core/types/rp_types.h"

// The class registered for a kind (nil when none); setting answers the class it replaces.
TClass GetBandClass(TrpBandType Type);
TClass SetBandClass(TrpBandType Type, TClass Value);
// The kind of a band class: the first registered class it inherits from, tested in the order
// header, title, detail, summary, footer, group header, group footer, column header, column
// footer, page style; false when it inherits from none.
bool BandTypeOfClass(TClass BandClass, TrpBandType& Type);
