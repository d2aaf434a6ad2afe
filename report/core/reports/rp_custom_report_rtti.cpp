/*
 * Describes a report object to the script engine, so that scripts can list its members, ask for
 * their types, read and write values and call methods. Events and plain properties come from two
 * tables, while the indexed lists and the methods are matched by name in GetPropRec, CallMethod
 * and GetParams, which therefore have to agree on names and parameter order. A lookup by name
 * tries the entries of this level first and hands an unknown name to the inherited description, so
 * an entry here wins over an inherited one of the same name. The unit at the end makes the
 * description known for the program's run.
 */
#include "report/core/reports/rp_custom_report_rtti.h"

#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/forms/form.h"
#include "report/core/bands/rp_band.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/objects/rp_designer.h"
#include "report/core/scripting/sc_property_table.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/templates/rp_report_template.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpCustomReportRTTI)

namespace {

// OnNoData is the one entry with the third field set, and also the one event for which GetParams
// below builds a parameter list. A further event with parameters needs both.
constexpr TscEventEntry kCustomReportEvents[] = {
    {"OnEndColumn", kEventReportEndColumn},     {"OnEndFirstPass", kEventReportEndFirstPass},
    {"OnEndPage", kEventReportEndPage},         {"OnEndSecondPass", kEventReportEndSecondPass},
    {"OnStartColumn", kEventReportStartColumn}, {"OnStartFirstPass", kEventReportStartFirstPass},
    {"OnStartPage", kEventReportStartPage},     {"OnStartSecondPass", kEventReportStartSecondPass},
    {"OnNoData", kEventReportNoData, true}};

// The count belongs to the engine and not to the report, so a member pointer of the report cannot
// reach it and a reader function is needed. The report must have an engine when it is called.
void ReadReportPageBandCount(TrpCustomReport& Report, TscValue& Value) {
  Value.IntegerValue = Report.Engine()->PageBandCount();
}
void ReadReportBandCount(TrpCustomReport& Report, TscValue& Value) {
  Value.IntegerValue = Report.Engine()->ReportBandCount();
}
// The date and time travel to the script as a floating-point number, hence DoubleValue although
// the entry's type is sdtDateTime.
void ReadReportPrintDateTime(TrpCustomReport& Report, TscValue& Value) {
  Value.DoubleValue = Report.Engine()->PrintDateTime();
}
// The designer is a form of the design environment when one stands behind the report.
void ReadReportDesigner(TrpCustomReport& Report, TscValue& Value) {
  // The cast gives null both when there is no designer and when the designer is not a TObject, so
  // a script must be ready for an empty object.
  Value.ObjectValue = dynamic_cast<TObject*>(Report.ReportDesigner());
}

using ReportRT = TrpCustomReport;

// An entry holds the name, type, a flag, the reader and, where needed, the writer, the class of an
// object value or the name of the enumeration. Entries with the flag set have no writer. Page and
// PageNo share one reader, as do AbsolutePage and AbsolutePageNo, so the two spellings give the
// same number.
const TscPropEntry kCustomReportEntries[] = {
    {"AbsolutePage", sdtInteger, true, ScRead<&ReportRT::AbsolutePageNo>},
    {"AbsolutePageNo", sdtInteger, true, ScRead<&ReportRT::AbsolutePageNo>},
    {"AbsolutePageCount", sdtInteger, true, ScRead<&ReportRT::AbsolutePageCount>},
    {"BandCount", sdtInteger, true, ScRead<&ReportRT::BandCount>},
    {"CurrentColumn", sdtInteger, true, ScRead<&ReportRT::CurrentColumn>},
    {"GroupCount", sdtInteger, true, ScRead<&ReportRT::GroupCount>},
    {"mmColumnWidth", sdtInteger, true, ScRead<&ReportRT::mmColumnWidth>},
    {"Page", sdtInteger, true, ScRead<&ReportRT::PageNo>},
    {"PageNo", sdtInteger, true, ScRead<&ReportRT::PageNo>},
    {"PageBandCount", sdtInteger, true, ScReadBy<ReportRT, ReadReportPageBandCount>},
    {"PageCount", sdtInteger, true, ScRead<&ReportRT::PageCount>},
    {"ReportBandCount", sdtInteger, true, ScReadBy<ReportRT, ReadReportBandCount>},
    {"spColumnWidth", sdtInteger, true, ScRead<&ReportRT::spColumnWidth>},
    {"DonePrinting", sdtBoolean, true, ScRead<&ReportRT::DonePrinting>},
    {"FirstPass", sdtBoolean, true, ScRead<&ReportRT::FirstPass>},
    {"PrintingAsSubReport", sdtBoolean, true, ScRead<&ReportRT::PrintingAsSubReport>},
    {"SecondPass", sdtBoolean, true, ScRead<&ReportRT::SecondPass>},
    {"Engine", sdtClass, true, ScRead<&ReportRT::Engine>, nullptr, &TrpCustomEngine::StaticClass},
    {"MainReport", sdtClass, true, ScRead<&ReportRT::GetMainReport>, nullptr, &TrpCustomReport::StaticClass},
    {"ParentReport", sdtClass, true, ScRead<&ReportRT::ParentReport>, nullptr, &TrpCustomReport::StaticClass},
    {"ReportDesigner", sdtClass, true, ScReadBy<ReportRT, ReadReportDesigner>, nullptr, &TForm::StaticClass},
    {"PrintDateTime", sdtDateTime, true, ScReadBy<ReportRT, ReadReportPrintDateTime>},
    {"Modified", sdtBoolean, false, ScRead<&ReportRT::Modified>},
    {"AutoStop", sdtBoolean, false, ScRead<&ReportRT::AutoStop>, ScWrite<&ReportRT::SetAutoStop>},
    {"SaveAsTemplate", sdtBoolean, false, ScRead<&ReportRT::SaveAsTemplate>, ScWrite<&ReportRT::SetSaveAsTemplate>},
    {"Columns", sdtInteger, false, ScRead<&ReportRT::Columns>, ScWrite<&ReportRT::SetColumns>},
    {"PageLimit", sdtInteger, false, ScRead<&ReportRT::PageLimit>, ScWrite<&ReportRT::SetPageLimit>},
    {"ColumnPositions", sdtClass, false, ScRead<&ReportRT::ColumnPositions>, ScWrite<&ReportRT::SetColumnPositions>,
     &TStrings::StaticClass},
    {"ColumnWidth", sdtSingle, false, ScRead<&ReportRT::ColumnWidth>, ScWrite<&ReportRT::SetColumnWidth>},
    {"DataPipeline", sdtClass, false, ScRead<&ReportRT::DataPipeline>, ScWrite<&ReportRT::SetDataPipeline>,
     &TrpDataPipeline::StaticClass},
    {"PassSetting", sdtEnum, false, ScRead<&ReportRT::PassSetting>, ScWrite<&ReportRT::SetPassSetting>, nullptr,
     "TrpPassSettingType"},
    // Written by the parent descriptions, as the published property it is.
    {"Template", sdtClass, false, ScRead<&ReportRT::Template>, nullptr, &TrpReportTemplate::StaticClass},
    {"Units", sdtEnum, false, ScRead<&ReportRT::Units>, ScWrite<&ReportRT::SetUnits>, nullptr, "TrpUnitType"},
};
constexpr TscPropTable kCustomReportProps(kCustomReportEntries);

// These two tests serve GetPropRec alone. CallMethod compares the names itself, so a new list or
// method has to be added in both places, and in GetPropList if it is to be offered.
bool IsReportListName(std::string_view Name) { return ScNameIn(Name, {"Bands", "Groups"}); }
bool IsReportPlainMethod(std::string_view Name) {
  return ScNameIn(Name, {"CreateDefaultBands", "Stop", "PageLimitReached"});
}

}  // namespace

TClass TscTrpCustomReportRTTI::RefClass() const { return TrpCustomReport::StaticClass(); }

// The names offered are a selection and not the limit of what works: Engine and DonePrinting, for
// example, can be read through the table although this method does not add them.
void TscTrpCustomReportRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  for (const char* name : {"AbsolutePageNo", "AbsolutePageCount", "Bands", "BandCount", "CurrentColumn", "FirstPass",
                           "Groups", "GroupCount", "MainReport", "PageNo", "PageBandCount", "PageCount",
                           "PrintDateTime", "ReportBandCount", "SecondPass"})
    AddPropName(Names, name);
  // GetBand is not added here, yet GetPropRec describes it and CallMethod runs it.
  for (const char* name : {"CreateDefaultBands", "Stop", "PageLimitReached"}) AddMethodName(Names, name);
}

void TscTrpCustomReportRTTI::GetEventList(TClass Class, TStrings* Names) const {
  inherited::GetEventList(Class, Names);
  // The removal has to follow the inherited call, which fills the list; done earlier, it would
  // find nothing to remove. It changes the list alone, and GetPropRec still passes the name on to
  // the inherited description.
  RemovePropName(Names, "OnPrintingComplete");
}

bool TscTrpCustomReportRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // The record gets the fixed spelling whatever the script wrote, so a request for "bands" is
  // described as "Bands".
  if (IsReportListName(Name)) ArrayPropToRec(SameText(Name, "Bands") ? "Bands" : "Groups", Rec);
  else if (SameText(Name, "GetBand")) MethodToRec("GetBand", true, Rec);
  else if (IsReportPlainMethod(Name)) MethodToRec(Name, false, Rec);
  else
    return EventEntryToRec(*this, kCustomReportEvents, Name, Rec) || kCustomReportProps.ToRec(Name, Rec) ||
           inherited::GetPropRec(Class, Name, Rec);
  return true;
}

// Returns true once a method of this level has run. An object that is not a report and a name not
// matched here both go to the inherited call, whose answer is returned.
bool TscTrpCustomReportRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                        Byte Flag) const {
  auto* report = dynamic_cast<TrpCustomReport*>(Object);
  if (report == nullptr) return inherited::CallMethod(Object, MethodName, Params, Flag);
  if (SameText(MethodName, "Bands")) {
    // The count is taken at the moment of the call, so bands added or removed since the script was
    // prepared are taken into account. Groups works alike.
    ScIndexedCall<TObject*>(Params, report->BandCount(), [report](Integer Index) { return report->Bands(Index); });
  } else if (SameText(MethodName, "Groups")) {
    ScIndexedCall<TObject*>(Params, report->GroupCount(), [report](Integer Index) { return report->Groups(Index); });
  } else if (SameText(MethodName, "GetBand")) {
    // Arguments are fetched by position, 0 for the band type and 1 for the group index. That is
    // the order in which GetParams adds them, and the two have to change together.
    const auto bandType = static_cast<TrpBandType>(ScParam<Byte>(Params, 0));
    ScSetResult<TObject*>(Params, report->GetBand(bandType, ScParam<Integer>(Params, 1)));
  } else if (SameText(MethodName, "CreateDefaultBands")) {
    report->CreateDefaultBands();
  } else if (SameText(MethodName, "Stop")) {
    report->Stop();
  } else if (SameText(MethodName, "PageLimitReached")) {
    report->PageLimitReached();
  } else {
    return inherited::CallMethod(Object, MethodName, Params, Flag);
  }
  return true;
}

// The caller owns the list returned. Methods without a branch here, such as Stop, get whatever the
// inherited description gives.
std::unique_ptr<TscParamList> TscTrpCustomReportRTTI::GetParams(std::string_view MethodName) const {
  if (SameText(MethodName, "Bands")) return ScIndexedParams(sdtClass, TrpBand::StaticClass());
  if (SameText(MethodName, "Groups")) return ScIndexedParams(sdtClass, TrpGroup::StaticClass());
  // Made before the name is known to match; if it does not, the empty list is freed on return and
  // the inherited list goes out instead.
  auto params = std::make_unique<TscParamList>();
  if (SameText(MethodName, "GetBand")) {
    params->AddParam("BandType", sdtEnum, nullptr, "TrpBandType");
    params->AddParam("GroupIndex", sdtInteger);
    params->AddParam("Result", sdtClass, TrpBand::StaticClass());
  } else if (SameText(MethodName, "OnNoData")) {
    params->AddParam("aDialog", sdtObject, TObject::StaticClass());
    // The trailing flags are those TrpGroup::GetBreakValue uses for a parameter handed over by
    // pointer, through which the handler can give an answer back. The two object parameters do
    // without them.
    params->AddParam("aShowDialog", sdtBoolean, nullptr, {}, false, true);
    params->AddParam("aDrawCommand", sdtObject, TObject::StaticClass());
    params->AddParam("aAddDrawCommand", sdtBoolean, nullptr, {}, false, true);
  } else {
    return inherited::GetParams(MethodName);
  }
  return params;
}

// The table's false means that it did not serve the name, and only then is the inherited
// description asked.
bool TscTrpCustomReportRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kCustomReportProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

// Setting Columns ends in the table, whereas Template has no writer there and goes on to the
// inherited call.
bool TscTrpCustomReportRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kCustomReportProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

// Start-up and exit both name the description by the address of its Class(), so exit takes out the
// entry that start-up put in.
const Unit rpCustomReportRTTIUnit = {"rpCustomReportRTTI", [] { RegisterRTTIClass(&TscTrpCustomReportRTTI::Class()); },
                                     [] { UnregisterRTTIClass(&TscTrpCustomReportRTTI::Class()); }};
