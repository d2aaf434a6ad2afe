/*
 * Lets report scripts find, read, write and handle the members of a group by name. Two constant
 * tables carry the content: one maps event names to the codes a group sends its listeners, the
 * other ties property names to the getters and setters of TrpGroup. The descriptor's methods
 * search these tables first and hand a name they do not find to the inherited descriptor. Nothing
 * is kept per group, since the object to work on comes in with each read or write. The unit at the
 * end registers the descriptor, and unregisters it again.
 */
#include "report/core/reports/rp_group_rtti.h"

#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/core/bands/rp_band.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/scripting/sc_property_table.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/bands/rp_component.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpGroupRTTI)

namespace {

// The true marks the one event that carries an argument, and GetParams describes that argument
// under the same name, so the two must stay in step.
constexpr TscEventEntry kGroupEvents[] = {{"AfterGroupBreak", kEventGroupAfterBreak},
                                          {"BeforeGroupBreak", kEventGroupBeforeBreak},
                                          {"BeforeHeader", kEventGroupBeforeHeader},
                                          {"BeforeFooter", kEventGroupBeforeFooter},
                                          {"OnGetBreakValue", kEventGroupGetBreakValue, true}};

// TrpGroup has no getter for Position, so this function stands in for one and gives 0 for
// whichever group is asked.
void ReadGroupPosition(TrpGroup& /*Group*/, TscValue& Value) { Value.IntegerValue = 0; }

// Writes go through the group's own setters, so their rules hold for scripts too: KeepTogether,
// for example, excludes NewPage and NewColumn. Reading BreakValue returns the stored text, while
// CurrentValue calls GetBreakValue, which works the value out anew and runs OnGetBreakValue and
// the listeners of event 31. PageCount counts both ends: pages 3 to 5 give 3.
const TscPropEntry kGroupEntries[] = {
    {"BreakComponent", sdtClass, false, ScRead<&TrpGroup::GetBreakComponent>, nullptr, &TrpComponent::StaticClass},
    {"Breaking", sdtBoolean, true, ScRead<&TrpGroup::Breaking>},
    {"FirstPage", sdtBoolean, true, ScRead<&TrpGroup::FirstPage>},
    {"KeptTogether", sdtBoolean, true, ScRead<&TrpGroup::KeptTogether>},
    {"BreakName", sdtString, false, ScRead<&TrpGroup::BreakName>, ScWrite<&TrpGroup::SetBreakName>},
    {"BreakNo", sdtInteger, true, ScRead<&TrpGroup::BreakNo>},
    {"FirstColumn", sdtInteger, true, ScRead<&TrpGroup::FirstColumn>},
    {"FirstPageNo", sdtInteger, true, ScRead<&TrpGroup::FirstPageNo>},
    {"GroupNo", sdtInteger, true, ScRead<&TrpGroup::GroupNo>},
    {"Index", sdtInteger, true, ScRead<&TrpGroup::Index>},
    {"LastPageNo", sdtInteger, true, ScRead<&TrpGroup::LastPageNo>},
    {"PageNo", sdtInteger, true, ScRead<&TrpGroup::PageNo>},
    {"PageCount", sdtInteger, true, ScRead<&TrpGroup::PageCount>},
    {"mmNewColumnThreshold", sdtInteger, true, ScRead<&TrpGroup::mmNewColumnThreshold>},
    {"mmNewPageThreshold", sdtInteger, true, ScRead<&TrpGroup::mmNewPageThreshold>},
    {"Position", sdtInteger, true, ScReadBy<TrpGroup, ReadGroupPosition>},
    {"BreakType", sdtEnum, false, ScRead<&TrpGroup::BreakType>, ScWrite<&TrpGroup::SetBreakType>, nullptr,
     "TrpBreakType"},
    {"BreakValue", sdtString, true, ScRead<&TrpGroup::BreakValue>},
    {"CurrentValue", sdtString, true, ScRead<&TrpGroup::GetBreakValue>},
    {"Description", sdtString, true, ScRead<&TrpGroup::Description>},
    {"PriorValue", sdtString, true, ScRead<&TrpGroup::PriorValue>},
    {"DataPipeline", sdtClass, false, ScRead<&TrpGroup::DataPipeline>, ScWrite<&TrpGroup::SetDataPipeline>,
     &TrpDataPipeline::StaticClass},
    {"FooterBand", sdtClass, true, ScRead<&TrpGroup::FooterBand>, nullptr, &TrpBand::StaticClass},
    {"HeaderBand", sdtClass, true, ScRead<&TrpGroup::HeaderBand>, nullptr, &TrpBand::StaticClass},
    {"HeaderForOrphanedFooter", sdtBoolean, false, ScRead<&TrpGroup::HeaderForOrphanedFooter>,
     ScWrite<&TrpGroup::SetHeaderForOrphanedFooter>},
    {"KeepTogether", sdtBoolean, false, ScRead<&TrpGroup::KeepTogether>, ScWrite<&TrpGroup::SetKeepTogether>},
    {"NewColumn", sdtBoolean, false, ScRead<&TrpGroup::NewColumn>, ScWrite<&TrpGroup::SetNewColumn>},
    {"NewPage", sdtBoolean, false, ScRead<&TrpGroup::NewPage>, ScWrite<&TrpGroup::SetNewPage>},
    {"ReprintOnSubsequentColumn", sdtBoolean, false, ScRead<&TrpGroup::ReprintOnSubsequentColumn>,
     ScWrite<&TrpGroup::SetReprintOnSubsequentColumn>},
    {"ReprintOnSubsequentPage", sdtBoolean, false, ScRead<&TrpGroup::ReprintOnSubsequentPage>,
     ScWrite<&TrpGroup::SetReprintOnSubsequentPage>},
    {"ResetPageNo", sdtBoolean, false, ScRead<&TrpGroup::ResetPageNo>, ScWrite<&TrpGroup::SetResetPageNo>},
    {"NewColumnThreshold", sdtSingle, false, ScRead<&TrpGroup::NewColumnThreshold>,
     ScWrite<&TrpGroup::SetNewColumnThreshold>},
    {"NewPageThreshold", sdtSingle, false, ScRead<&TrpGroup::NewPageThreshold>,
     ScWrite<&TrpGroup::SetNewPageThreshold>},
    {"Report", sdtClass, false, ScRead<&TrpGroup::Report>, ScWrite<&TrpGroup::SetReport>,
     &TrpCustomReport::StaticClass},
    {"Units", sdtEnum, false, ScRead<&TrpGroup::Units>, nullptr, nullptr, "TrpUnitType"},
};
// The entries are const but not constexpr, so this constant can only refer to the array, which
// must therefore keep static storage.
constexpr TscPropTable kGroupProps(kGroupEntries);

}  // namespace

// Must stay the class whose members the property table reads and writes.
TClass TscTrpGroupRTTI::RefClass() const { return TrpGroup::StaticClass(); }

// Adds five names to the inherited ones. A new table entry can be looked up at once, but this
// method lists it only if its name is added here too.
void TscTrpGroupRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  for (const char* name : {"BreakNo", "FirstPage", "FooterBand", "HeaderBand", "Report"}) AddPropName(Names, name);
}

bool TscTrpGroupRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // The first match ends the search, so an entry here hides an inherited one of the same name.
  return EventEntryToRec(*this, kGroupEvents, Name, Rec) || kGroupProps.ToRec(Name, Rec) ||
         inherited::GetPropRec(Class, Name, Rec);
}

std::unique_ptr<TscParamList> TscTrpGroupRTTI::GetParams(std::string_view MethodName) const {
  // SameText ignores letter case, so a script may spell the event name in any case.
  if (!SameText(MethodName, "OnGetBreakValue")) return inherited::GetParams(MethodName);
  auto params = std::make_unique<TscParamList>();
  // This is the by-reference text of the event, through which a handler can replace the break
  // value; the event's Sender is not described.
  params->AddParam("BreakValue", sdtString, nullptr, {}, false, true);
  return params;
}

bool TscTrpGroupRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kGroupProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

// The setters return nothing, so a value one of them ignores, such as a BreakType set while the
// report prints, shows only when the property is read back.
bool TscTrpGroupRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kGroupProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

// Both steps pass the same descriptor object, fetched when the step runs and not while this
// constant is initialised.
const Unit rpGroupRTTIUnit = {"rpGroupRTTI", [] { RegisterRTTIClass(&TscTrpGroupRTTI::Class()); },
                              [] { UnregisterRTTIClass(&TscTrpGroupRTTI::Class()); }};
