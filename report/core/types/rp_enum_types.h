// The enumeration type registry: enumeration type names ("TrpDataType") with their type
// information (value names and range), so that a scripting layer can turn a name into values and
// back.  One process-wide list, in registration order; names are compared without regard to case,
// and a name registered again replaces the type information of its entry, which keeps the spelling
// it was first registered under.  Unit initialisations fill it at start-up and empty it at exit.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/classes/type_info/type_info.h"
#include "platform/core/runtime/units.h"

class TrpEnumTypeList {
 public:
  Integer Count() const { return static_cast<Integer>(entries_.size()); }
  const std::string& Names(Integer Index) const { return entries_.at(static_cast<std::size_t>(Index)).first; }
  const TTypeInfo* TypeInfos(Integer Index) const { return entries_.at(static_cast<std::size_t>(Index)).second; }
  // -1 when the name is not registered.
  Integer IndexOf(const std::string& Name) const;
  void Register(const std::string& Name, const TTypeInfo* TypeInfo);
  void Unregister(const std::string& Name);
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::pair<std::string, const TTypeInfo*>> entries_;
};

TrpEnumTypeList& GetEnumTypeList();
void RegisterEnumType(const std::string& Name, const TTypeInfo* TypeInfo);
void UnregisterEnumType(const std::string& Name);

// Registers the library's 33 enumeration types at start-up; at exit unregisters them (all but
// "TrpOutlineNodeType") and empties the list.
extern const Unit rpEnumTypesUnit;
