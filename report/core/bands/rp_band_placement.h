// What a band holds.  Inside a band, or inside a region of a band, only components stand; anything
// else a report stream puts there (a search criterion, a field, a data pipeline, a band, a form)
// would belong to nothing the report prints or asks, and would be dropped without a word.  The
// template reader asks this of every object it reads, before the object reads its properties.
#pragma once

#include <string>

class TComponent;

// EReadError "Criterion1: a TrpAutoSearchField cannot stand inside Detail1, a TrpDetailBand" when
// Parent is a band or a region and Object, to be named Name, is no component; nothing otherwise.
void CheckHeldByBand(const TComponent* Object, const std::string& Name, const TComponent* Parent);
