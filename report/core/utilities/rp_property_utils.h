// Published properties and methods of report objects by name, for code that knows an object only
// by its class's published tables.  None raises for a missing property: they answer 0, "" or do
// nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/classes/components/event.h"
#include "platform/core/runtime/types.h"

class TObject;
struct TTypeInfo;

bool HasPublishedProperty(const TObject* Component, std::string_view Name);
// The ordinal value (integers, enumerations, sets as masks); 0 for nil, a missing or a
// non-ordinal property.
Int64 GetOrdPropByName(const TObject* Component, std::string_view Name);
std::string GetStrPropByName(const TObject* Component, std::string_view Name);
void SetOrdPropByName(TObject* Component, std::string_view Name, Int64 Value);
// Binds Method (a published method of Method.Data) to the event property; nothing when the
// component has no such event.
void SetMethodPropByName(TObject* Component, std::string_view Name, const TMethod& Method);
// Code: the published method Name of Instance's class (null when none); Data: Instance.
TMethod GetMethodByName(TObject* Instance, std::string_view Name);
std::string GetEnumNameText(const TTypeInfo* TypeInfo, Integer Value);
