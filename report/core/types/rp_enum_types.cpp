/*
 * Keeps the process-wide list that leads from an enumeration's name to its type information, and
 * fills it with the library's own types. Registering and unregistering both go through IndexOf,
 * which keeps each name to one entry whatever its case. The unit's start-up walks a constant table
 * into the list; its exit walks the same table again and then clears what is left.
 */
#include "report/core/types/rp_enum_types.h"

#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/controls/control_types.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/graphics/printer_types.h"
#include "platform/ui/graphics/shape_types.h"
#include "report/core/types/rp_types.h"

// Searches from the front, so the cost grows with the list. The index holds only until an entry is
// removed.
Integer TrpEnumTypeList::IndexOf(const std::string& Name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (SameText(entries_[i].first, Name)) return static_cast<Integer>(i);
  return -1;
}

// Stores the pointer without taking ownership, so the type information has to outlive its entry.
void TrpEnumTypeList::Register(const std::string& Name, const TTypeInfo* TypeInfo) {
  const Integer index = IndexOf(Name);
  if (index < 0) entries_.emplace_back(Name, TypeInfo);
  else entries_[static_cast<std::size_t>(index)].second = TypeInfo;
}

// An unknown name is ignored. Removing an entry moves the later ones down: with three entries,
// taking out index 1 turns index 2 into 1.
void TrpEnumTypeList::Unregister(const std::string& Name) {
  const Integer index = IndexOf(Name);
  if (index >= 0) entries_.erase(entries_.begin() + index);
}

// Built on the first call, so a unit may register types during start-up whatever the order of
// initialisation.
TrpEnumTypeList& GetEnumTypeList() {
  static TrpEnumTypeList list;
  return list;
}

void RegisterEnumType(const std::string& Name, const TTypeInfo* TypeInfo) { GetEnumTypeList().Register(Name, TypeInfo); }

void UnregisterEnumType(const std::string& Name) { GetEnumTypeList().Unregister(Name); }

namespace {

// Holds a function instead of the type information itself, so nothing is fetched before
// InitializeEnumTypes calls it.
struct EnumType {
  const char* name;
  const TTypeInfo* (*info)();
};

template <class E>
const TTypeInfo* InfoOf() {
  return TypeInfo<E>();
}

// In registration order.
const EnumType kEnumTypes[] = {
    {"Boolean", InfoOf<bool>},
    {"TBrushStyle", InfoOf<TBrushStyle>},
    {"TPenStyle", InfoOf<TPenStyle>},
    {"TAlignment", InfoOf<TAlignment>},
    {"TrpBarCodeType", InfoOf<TrpBarCodeType>},
    {"TrpBarCodeOrientation", InfoOf<TrpBarCodeOrientation>},
    {"Trp2DBarCodeType", InfoOf<Trp2DBarCodeType>},
    {"TrpBreakType", InfoOf<TrpBreakType>},
    {"TrpCalcType", InfoOf<TrpCalcType>},
    {"TrpDataType", InfoOf<TrpDataType>},
    {"TrpDatabaseType", InfoOf<TrpDatabaseType>},
    {"TrpDBCalcType", InfoOf<TrpDBCalcType>},
    {"TrpDuplexType", InfoOf<TrpDuplexType>},
    {"TrpFileType", InfoOf<TrpFileType>},
    {"TrpFormatType", InfoOf<TrpFormatType>},
    {"TrpLanguageType", InfoOf<TrpLanguageType>},
    {"TrpLinePositionType", InfoOf<TrpLinePositionType>},
    {"TrpLineStyleType", InfoOf<TrpLineStyleType>},
    {"TrpOutlineNodeType", InfoOf<TrpOutlineNodeType>},
    {"TrpPassSettingType", InfoOf<TrpPassSettingType>},
    {"TrpPrintBehaviorType", InfoOf<TrpPrintBehaviorType>},
    {"TrpPrintHeightType", InfoOf<TrpPrintHeightType>},
    {"TrpRangeBeginType", InfoOf<TrpRangeBeginType>},
    {"TrpRangeEndType", InfoOf<TrpRangeEndType>},
    {"TrpSaveToType", InfoOf<TrpSaveToType>},
    {"TrpSearchOperatorType", InfoOf<TrpSearchOperatorType>},
    {"TShapeType", InfoOf<TShapeType>},
    {"TrpSortOrderType", InfoOf<TrpSortOrderType>},
    {"TrpTextAlignment", InfoOf<TrpTextAlignment>},
    {"TrpUnitType", InfoOf<TrpUnitType>},
    {"TrpVarEventType", InfoOf<TrpVarEventType>},
    {"TrpVarType", InfoOf<TrpVarType>},
    {"TPrinterOrientation", InfoOf<TPrinterOrientation>},
};

void InitializeEnumTypes() {
  for (const EnumType& type : kEnumTypes) RegisterEnumType(type.name, type.info());
}

void FinalizeEnumTypes() {
  // The outline node type stays registered until the list goes.
  for (const EnumType& type : kEnumTypes)
    if (std::string_view(type.name) != "TrpOutlineNodeType") UnregisterEnumType(type.name);
  // Drops the outline node type and any entry that other code registered and did not take out.
  GetEnumTypeList().Clear();
}

}  // namespace

const Unit rpEnumTypesUnit = {"rpEnumTypes", InitializeEnumTypes, FinalizeEnumTypes};
