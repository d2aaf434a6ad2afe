/*
 * Gives scripts access to a TrpSubReport by name. Simple properties go through one table that
 * pairs each name with its type and accessors, while CreateReport and the indexed Expansions are
 * matched by hand. For a call, GetParams supplies the list, its entries must then be pointed at
 * the caller's variables, and CallMethod reads them by position. Names not handled here pass on to
 * ancestor descriptions.
 */
#include "report/core/reports/rp_sub_report_rtti.h"

#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/core/scripting/sc_property_table.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/bands/rp_component.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_report.h"
#include "report/core/reports/rp_sub_report.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpSubReportRTTI)

namespace {

// Entries marked true have no writer and can only be read. Writes go through the component's
// setters, so their conditions bind scripts too: ResetPageNo, for one, is taken only under
// pbSection. Reading DrillDownComponent uses the getter that drops a component which left the
// band, so even a read can change the link.
const TscPropEntry kSubReportEntries[] = {
    {"Count", sdtInteger, true, ScRead<&TrpSubReport::Count>},
    {"ExpansionCount", sdtInteger, true, ScRead<&TrpSubReport::ExpansionCount>},
    {"CurrentExpansionKey", sdtString, true, ScRead<&TrpSubReport::CurrentExpansionKey>},
    {"CurrentReportKey", sdtString, true, ScRead<&TrpSubReport::CurrentReportKey>},
    {"DrillDownComponent", sdtClass, false, ScRead<&TrpSubReport::GetDrillDownComponent>,
     ScWrite<&TrpSubReport::SetDrillDownComponent>, &TrpComponent::StaticClass},
    {"DrillDownExpanded", sdtBoolean, true, ScRead<&TrpSubReport::DrillDownExpanded>},
    {"ExpandAll", sdtBoolean, false, ScRead<&TrpSubReport::ExpandAll>, ScWrite<&TrpSubReport::SetExpandAll>},
    {"NewPrintJob", sdtBoolean, false, ScRead<&TrpSubReport::NewPrintJob>, ScWrite<&TrpSubReport::SetNewPrintJob>},
    {"ParentPrinterSetup", sdtBoolean, false, ScRead<&TrpSubReport::ParentPrinterSetup>,
     ScWrite<&TrpSubReport::SetParentPrinterSetup>},
    {"ResetPageNo", sdtBoolean, false, ScRead<&TrpSubReport::ResetPageNo>, ScWrite<&TrpSubReport::SetResetPageNo>},
    {"TraverseAllData", sdtBoolean, false, ScRead<&TrpSubReport::TraverseAllData>,
     ScWrite<&TrpSubReport::SetTraverseAllData>},
    {"PrintBehavior", sdtEnum, false, ScRead<&TrpSubReport::PrintBehavior>, ScWrite<&TrpSubReport::SetPrintBehavior>,
     nullptr, "TrpPrintBehaviorType"},
    {"Report", sdtClass, true, ScRead<&TrpSubReport::GetReport>, nullptr, &TrpCustomReport::StaticClass},
};
constexpr TscPropTable kSubReportProps(kSubReportEntries);

}  // namespace

TClass TscTrpSubReportRTTI::RefClass() const { return TrpSubReport::StaticClass(); }

void TscTrpSubReportRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  // Just these names are added to the list; the other table entries still resolve by name through
  // GetPropRec.
  AddPropName(Names, "Report");
  AddMethodName(Names, "CreateReport");
  AddPropName(Names, "DrillDownExpanded");
}

bool TscTrpSubReportRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // The names outside the table are matched first. The table then comes before the ancestors, so
  // an entry there wins over an inherited property of the same name.
  if (SameText(Name, "CreateReport")) MethodToRec("CreateReport", true, Rec);
  else if (SameText(Name, "Expansions")) ArrayPropToRec("Expansions", Rec);
  else return kSubReportProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
  return true;
}

bool TscTrpSubReportRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                     Byte Flag) const {
  auto* subReport = dynamic_cast<TrpSubReport*>(Object);
  if (subReport != nullptr && SameText(MethodName, "CreateReport")) {
    // An object that is not a TrpCustomReport becomes null here, and CreateReport does nothing
    // without a master. The answer is true even then, so it tells that the name was handled, not
    // that a child was created.
    subReport->CreateReport(dynamic_cast<TrpCustomReport*>(ScParam<TObject*>(Params, 0)));
  } else if (subReport != nullptr && SameText(MethodName, "Expansions")) {
    ScIndexedCall<std::string>(Params, subReport->ExpansionCount(),
                               [subReport](Integer Index) { return subReport->Expansions(Index); });
  } else {
    return TscTrpComponentRTTI::CallMethod(Object, MethodName, Params, Flag);
  }
  return true;
}

std::unique_ptr<TscParamList> TscTrpSubReportRTTI::GetParams(std::string_view MethodName) const {
  if (SameText(MethodName, "Expansions")) return ScIndexedParams(sdtString);
  if (!SameText(MethodName, "CreateReport")) return TscTrpPrintableRTTI::GetParams(MethodName);
  auto params = std::make_unique<TscParamList>();
  // CallMethod fetches the master from position 0, not by name, so a parameter added ahead of this
  // one would break the call.
  params->AddParam("MasterReport", sdtClass, TrpReport::StaticClass());
  return params;
}

bool TscTrpSubReportRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kSubReportProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

bool TscTrpSubReportRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kSubReportProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

const Unit rpSubReportRTTIUnit = {"rpSubReportRTTI", [] { RegisterRTTIClass(&TscTrpSubReportRTTI::Class()); },
                                  [] { UnregisterRTTIClass(&TscTrpSubReportRTTI::Class()); }};
