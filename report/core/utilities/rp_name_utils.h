// Class names and unique component names of report objects.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"

class TComponent;
class TObject;
class TStringList;

// The class name without its first character ("TrpField" gives "rpField").
std::string ClassNameAfterT(const TObject* Component);
// The class name from its fourth character on ("TrpSubReport" gives "SubReport").
std::string ClassNameAfterPrefix(const TObject* Component);
// Sorts List (numbers formatted "%8d", so text order is numeric order) and answers the first
// 1-based position whose item is not that number: the smallest positive number missing.
Integer LowestFreeNumber(TStringList* List);
// Prefix with the lowest positive number that no other component of Owner of Component's class
// (or a descendant) carries after Prefix; Prefix alone when Owner is nil.
std::string GetUniqueComponentName(TComponent* Owner, std::string_view Prefix, const TComponent* Component);
