// What stands where in a report stream.  The template reader asks it of every object read, as the
// object gets its name and before it reads its properties, and so does the read of a data module
// (a file of data pipelines).  An object read where it cannot stand would be dropped without a word
// (a holder streams back only what it keeps) or taken for something it is not (a data pipeline
// takes every child for a field), so it is refused, naming it and its holder; the reader adds the
// line (or offset).  The rules:
// - inside a band or a region only components (CheckHeldByBand);
// - inside a data pipeline only its fields and master-field links;
// - directly in a report only bands and groups, and in a TrpReport (not a child report) its
//   auto-search criteria and its parameter list; inside a group only bands (each band, group and
//   component judges its own place further when it reads);
// - wherever else it is read, an auto-search criterion stands in a TrpReport only, a field in a
//   data pipeline only, and a data pipeline in no report object at all.
// An object whose holder is no report object (a form, a data module, none) is not judged here.
#pragma once

#include <string>

class TComponent;

// EReadError "Criterion1: a TrpAutoSearchField cannot stand inside ChildReport1, a TrpChildReport"
// when Object, to be named Name, cannot stand in Parent; nothing otherwise.
void CheckPlacement(const TComponent* Object, const std::string& Name, const TComponent* Parent);
