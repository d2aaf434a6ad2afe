/*
 * Looks up published properties and methods by name at run time and reads, writes or binds them.
 * The ordinal, string and event functions go through PropertyWithAccessor, which yields a property
 * only if its table entry has the accessor that the operation calls. A null object, an unknown
 * name and a property of another kind therefore end alike, in a default value or no write.
 */
#include "report/core/utilities/rp_property_utils.h"

#include "platform/classes/components/object.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/type_info.h"

namespace {

// The published property Name of Component when it has the accessor Thunk; nullptr otherwise.
template <class TThunk>
const TPropInfo* PropertyWithAccessor(const TObject* Component, std::string_view Name, TThunk TPropThunks::*Thunk) {
  if (Component == nullptr) return nullptr;
  const TPropInfo* prop = GetPropInfo(Component, Name);
  // Thunk is a pointer to a member of TPropThunks, so one test serves GetOrd, GetStr, SetOrd and
  // EventOf.
  return prop != nullptr && prop->Thunks.*Thunk != nullptr ? prop : nullptr;
}

}  // namespace

bool HasPublishedProperty(const TObject* Component, std::string_view Name) {
  return Component != nullptr && GetPropInfo(Component, Name) != nullptr;
}

Int64 GetOrdPropByName(const TObject* Component, std::string_view Name) {
  const TPropInfo* prop = PropertyWithAccessor(Component, Name, &TPropThunks::GetOrd);
  return prop == nullptr ? 0 : GetOrdProp(Component, prop);
}

std::string GetStrPropByName(const TObject* Component, std::string_view Name) {
  const TPropInfo* prop = PropertyWithAccessor(Component, Name, &TPropThunks::GetStr);
  return prop == nullptr ? std::string() : GetStrProp(Component, prop);
}

void SetOrdPropByName(TObject* Component, std::string_view Name, Int64 Value) {
  if (const TPropInfo* prop = PropertyWithAccessor(Component, Name, &TPropThunks::SetOrd))
    SetOrdProp(Component, prop, Value);
}

void SetMethodPropByName(TObject* Component, std::string_view Name, const TMethod& Method) {
  if (const TPropInfo* prop = PropertyWithAccessor(Component, Name, &TPropThunks::EventOf)) {
    SetMethodProp(Component, prop, Method);
  }
}

TMethod GetMethodByName(TObject* Instance, std::string_view Name) {
  TMethod method;
  // Data is set before the lookup, so a result for an unknown name still carries Instance; test
  // Code to learn whether the method was found.
  method.Data = Instance;
  if (Instance == nullptr) return method;
  if (const TMethodEntry* entry = FindMethodEntry(Instance->ClassType(), Name)) method.Code = entry->Code;
  return method;
}

std::string GetEnumNameText(const TTypeInfo* TypeInfo, Integer Value) { return GetEnumName(TypeInfo, Value); }
