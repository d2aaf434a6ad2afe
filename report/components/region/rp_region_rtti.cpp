/*
 * Gives report scripts access to a region's properties and puts the region class into the
 * program's registries at start-up. Lookups by name go first to a table of plain properties and
 * then, when the table does not know the name, to the inherited description. The array property
 * Objects stands outside the table because it needs an index, so its record, its parameter list
 * and its call are handled by name in separate methods.
 */
#include "report/components/region/rp_region_rtti.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/pen.h"
#include "report/components/region/rp_region.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_property_table.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/printables/rp_component_registry.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpCustomRegionRTTI)

namespace {

constexpr Integer kRegionToolbarPosition = 0;
constexpr Integer kRegionHintMessage = 368;

// A true third field marks a read-only property, which has no writer; the last field gives the
// class of a class-typed value. The writers are the region's own setters, so a script's change
// takes the same path as one made in code.
const TscPropEntry kRegionEntries[] = {
    {"Brush", sdtClass, false, ScRead<&TrpCustomRegion::Brush>, ScWrite<&TrpCustomRegion::SetBrush>,
     &TBrush::StaticClass},
    {"ObjectCount", sdtInteger, true, ScRead<&TrpCustomRegion::GetObjectCount>},
    {"MaxStretchable", sdtClass, true, ScRead<&TrpCustomRegion::MaxStretchable>, nullptr,
     &TrpStretchable::StaticClass},
    {"ParentWidth", sdtBoolean, false, ScRead<&TrpCustomRegion::ParentWidth>,
     ScWrite<&TrpCustomRegion::SetParentWidth>},
    {"Pen", sdtClass, false, ScRead<&TrpCustomRegion::Pen>, ScWrite<&TrpCustomRegion::SetPen>, &TPen::StaticClass},
};
constexpr TscPropTable kRegionProps(kRegionEntries);

}  // namespace

TClass TscTrpCustomRegionRTTI::RefClass() const { return TrpCustomRegion::StaticClass(); }

void TscTrpCustomRegionRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  for (const char* name : {"ObjectCount", "Objects", "MaxStretchable"}) AddPropName(Names, name);
}

bool TscTrpCustomRegionRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // Tested first because the table has no Objects entry; without this the name would fall through
  // to the inherited description.
  if (SameText(Name, "Objects")) {
    ArrayPropToRec("Objects", Rec);
    return true;
  }
  return kRegionProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

bool TscTrpCustomRegionRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                        Byte Flag) const {
  auto* region = dynamic_cast<TrpCustomRegion*>(Object);
  if (region == nullptr || !SameText(MethodName, "Objects")) return inherited::CallMethod(Object, MethodName, Params, Flag);
  // Valid indexes run from 0 to ObjectCount - 1, so a region with three children answers 0, 1 and
  // 2. GetObjects reads with at(), which throws for an index outside the list.
  ScIndexedCall<TObject*>(Params, region->GetObjectCount(), [&](Integer Index) { return region->GetObjects(Index); });
  return true;
}

std::unique_ptr<TscParamList> TscTrpCustomRegionRTTI::GetParams(std::string_view MethodName) const {
  if (!SameText(MethodName, "Objects")) return inherited::GetParams(MethodName);
  return ScIndexedParams(sdtClass, TrpComponent::StaticClass());
}

bool TscTrpCustomRegionRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kRegionProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

bool TscTrpCustomRegionRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kRegionProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

const Unit rpRegionUnit = {"rpRegion",
                           [] {
                             RegisterClass(TrpRegion::StaticClass());
                             RegisterReportComponent(TrpRegion::StaticClass(), "Advanced Components",
                                                     kRegionToolbarPosition, kRegionHintMessage, {}, 0);
                             RegisterRTTIClass(&TscTrpCustomRegionRTTI::Class());
                           },
                           [] {
                             // Taken back in the reverse order of registration, so the description
                             // goes before the class it refers to.
                             UnregisterRTTIClass(&TscTrpCustomRegionRTTI::Class());
                             UnregisterReportComponent(TrpRegion::StaticClass());
                             UnRegisterClass(TrpRegion::StaticClass());
                           }};
