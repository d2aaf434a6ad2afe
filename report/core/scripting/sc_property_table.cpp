/*
 * Looks names up in a description's static tables and turns the entry found into a record, a read
 * or a write. Lookups ignore letter case and take the first matching entry, so a duplicate further
 * down a table is never reached. A false result means that the table did not handle the name.
 */
#include "report/core/scripting/sc_property_table.h"

#include "platform/core/strings/ansi_strings.h"

namespace {

// Each builder resets Rec before filling it, so nothing from an earlier lookup remains.
void PropShapeToRec(std::string_view Name, TscScriptDataType DataType, bool ReadOnly, TClass Class,
                    const char* EnumTypeName, TscPropRec& Rec) {
  if (DataType == sdtClass) TscRTTI::ClassPropToRec(Name, Class, ReadOnly, Rec);
  else if (DataType == sdtEnum)
    TscRTTI::EnumPropToRec(Name, EnumTypeName != nullptr ? EnumTypeName : "", ReadOnly, Rec);
  else TscRTTI::PropToRec(Name, DataType, ReadOnly, Rec);
}

}  // namespace

bool EventEntryToRec(const TscRTTI& Description, std::span<const TscEventEntry> Events, std::string_view Name,
                     TscPropRec& Rec) {
  for (const TscEventEntry& event : Events) {
    if (!SameText(Name, event.Name)) continue;
    // The table's spelling of the name, not the caller's, goes into the record and on to
    // GetParams.
    Description.EventToRec(event.Name, event.EventID, event.WithParams, Rec);
    return true;
  }
  return false;
}

bool ScNameIn(std::string_view Name, std::span<const char* const> Names) {
  for (const char* name : Names)
    if (SameText(Name, name)) return true;
  return false;
}

const TscPropEntry* TscPropTable::Find(std::string_view Name) const {
  for (const TscPropEntry& entry : entries_)
    if (SameText(Name, entry.Name)) return &entry;
  return nullptr;
}

bool TscPropTable::ToRec(std::string_view Name, TscPropRec& Rec) const {
  const TscPropEntry* entry = Find(Name);
  if (entry == nullptr) return false;
  PropShapeToRec(entry->Name, entry->DataType, entry->ReadOnly, entry->ClassOf != nullptr ? entry->ClassOf() : nullptr,
                 entry->EnumTypeName, Rec);
  return true;
}

bool TscPropTable::Read(TObject* Object, std::string_view Name, TscValue& Value) const {
  const TscPropEntry* entry = Object == nullptr ? nullptr : Find(Name);
  return entry != nullptr && entry->Get != nullptr && entry->Get(Object, Value);
}

bool TscPropTable::Write(TObject* Object, std::string_view Name, const TscValue& Value) const {
  const TscPropEntry* entry = Object == nullptr ? nullptr : Find(Name);
  return entry != nullptr && entry->Set != nullptr && entry->Set(Object, Value);
}

std::unique_ptr<TscParamList> ScIndexedParams(TscScriptDataType ResultType, TClass ResultClass) {
  auto params = std::make_unique<TscParamList>();
  // "Index" has to come first, because ScIndexedCall reads it from position 0 but finds "Result"
  // by name. "Result" stays last because MethodToRec looks for it there.
  params->AddParam("Index", sdtInteger);
  params->AddParam("Result", ResultType, ResultClass);
  return params;
}
