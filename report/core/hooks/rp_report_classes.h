// Classes of the output library that the report core creates by class reference, filled in by
// the output library at start-up (and cleared at shutdown).  Until then, and in programs without it:
//
//   page engine            nil: a report runs a TrpIdleEngine, which generates nothing
//   band engines           nil: a detail band has no band engine
//   outline node creators  nil: reports and groups make no outline entries
//   outline                nil: a report builds no outline and its pages carry none
//
// Each setter answers the class it replaces, so a test can put it back.
#pragma once

#include "platform/classes/components/object.h"

// The page engine every report creates (a TrpCustomEngine descendant).
TClass PageEngineClass();
TClass SetPageEngineClass(TClass Value);
// The band engines of the detail band: top to bottom, and left to right over columns.
TClass VerticalBandEngineClass();
TClass SetVerticalBandEngineClass(TClass Value);
TClass HorizontalBandEngineClass();
TClass SetHorizontalBandEngineClass(TClass Value);
// The outline node creators of reports and sub-reports, and of groups.
TClass OutlineReportNodeCreatorClass();
TClass SetOutlineReportNodeCreatorClass(TClass Value);
TClass OutlineGroupNodeCreatorClass();
TClass SetOutlineGroupNodeCreatorClass(TClass Value);
// The outline a report creates on demand (a TrpCustomOutline descendant, rp_custom_outline.h).
TClass OutlineClass();
TClass SetOutlineClass(TClass Value);
