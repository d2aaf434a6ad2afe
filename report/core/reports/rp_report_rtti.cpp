/*
 * Lets scripts list, read, write and call members of TrpBandedReport and TrpReport by name. Plain
 * properties sit in tables of name, type and accessors, while indexed properties and methods are
 * run by CallMethod with the parameters that GetParams describes. An override answers the names it
 * knows and hands the rest to its base, so a lookup goes from the report to the banded report to
 * the custom report. A name that takes parameters has to be known to GetPropRec, GetParams and
 * CallMethod alike, or a script finds it but cannot use it.
 */
#include "report/core/reports/rp_report_rtti.h"

#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/scripting/sc_property_table.h"
#include "report/core/parameters/rp_parameter.h"
#include "report/core/reports/rp_banded_report.h"
#include "report/core/reports/rp_report.h"
#include "report/core/producer/rp_dialogs.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpBandedReportRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpReportRTTI)

namespace {

using BandedRT = TrpBandedReport;

// Both names of a band share one reader, so a script gets the same band through either. No entry
// has a writer: a script may change a band it reads but not put another in its place through this
// table. The group bands are absent because they need an index and go through CallMethod.
const TscPropEntry kBandedReportEntries[] = {
    {"ColumnHeader", sdtClass, true, ScRead<&BandedRT::GetColumnHeaderBand>, nullptr,
     &TrpColumnHeaderBand::StaticClass},
    {"ColumnHeaderBand", sdtClass, true, ScRead<&BandedRT::GetColumnHeaderBand>, nullptr,
     &TrpColumnHeaderBand::StaticClass},
    {"ColumnFooter", sdtClass, true, ScRead<&BandedRT::GetColumnFooterBand>, nullptr,
     &TrpColumnFooterBand::StaticClass},
    {"ColumnFooterBand", sdtClass, true, ScRead<&BandedRT::GetColumnFooterBand>, nullptr,
     &TrpColumnFooterBand::StaticClass},
    {"Title", sdtClass, true, ScRead<&BandedRT::GetTitleBand>, nullptr, &TrpTitleBand::StaticClass},
    {"TitleBand", sdtClass, true, ScRead<&BandedRT::GetTitleBand>, nullptr, &TrpTitleBand::StaticClass},
    {"Header", sdtClass, true, ScRead<&BandedRT::GetHeaderBand>, nullptr, &TrpHeaderBand::StaticClass},
    {"HeaderBand", sdtClass, true, ScRead<&BandedRT::GetHeaderBand>, nullptr, &TrpHeaderBand::StaticClass},
    {"Detail", sdtClass, true, ScRead<&BandedRT::GetDetailBand>, nullptr, &TrpDetailBand::StaticClass},
    {"DetailBand", sdtClass, true, ScRead<&BandedRT::GetDetailBand>, nullptr, &TrpDetailBand::StaticClass},
    {"Footer", sdtClass, true, ScRead<&BandedRT::GetFooterBand>, nullptr, &TrpFooterBand::StaticClass},
    {"FooterBand", sdtClass, true, ScRead<&BandedRT::GetFooterBand>, nullptr, &TrpFooterBand::StaticClass},
    {"Summary", sdtClass, true, ScRead<&BandedRT::GetSummaryBand>, nullptr, &TrpSummaryBand::StaticClass},
    {"SummaryBand", sdtClass, true, ScRead<&BandedRT::GetSummaryBand>, nullptr, &TrpSummaryBand::StaticClass},
};
constexpr TscPropTable kBandedReportProps(kBandedReportEntries);

// These two tests serve GetPropRec, CallMethod and GetParams, so the short and the long name are
// treated alike in all three.
bool IsGroupHeaderList(std::string_view Name) { return ScNameIn(Name, {"GroupHeader", "GroupHeaderBand"}); }
bool IsGroupFooterList(std::string_view Name) { return ScNameIn(Name, {"GroupFooter", "GroupFooterBand"}); }

// Pairs each event name with its event number. The two entries that end in true are the ones whose
// parameters TscTrpReportRTTI::GetParams describes; keep the mark and the branch there in step.
constexpr TscEventEntry kReportEvents[] = {{"AfterOpenDataPipelines", kEventAfterOpenDataPipelines},
                                           {"BeforeOpenDataPipelines", kEventBeforeOpenDataPipelines},
                                           {"BeforeAutoSearchDialogCreate", kEventBeforeAutoSearchDialogCreate},
                                           {"AfterAutoSearchDialogCreate", kEventAfterAutoSearchDialogCreate},
                                           {"OnAutoSearchDialogClose", kEventAutoSearchDialogClose},
                                           {"OnGetAutoSearchValues", kEventGetAutoSearchValues},
                                           {"OnInitializeParameters", kEventReportInitializeParameters, true},
                                           {"OnOutlineNodeCreate", kEventOutlineNodeCreate, true}};

// Copies the contents into the list the report already has, so a reference to that list stays good
// after the write.
void WriteReportParameters(TrpReport& Report, const TscValue& Value) {
  Report.Parameters()->Assign(dynamic_cast<TPersistent*>(Value.ObjectValue));
}

// The entries without a writer carry true in the third place; CachePages and Parameters carry
// false and can be written. The two names for the auto-search description share one reader and
// give the same text.
const TscPropEntry kReportEntries[] = {
    {"ActiveReport", sdtClass, true, ScRead<&TrpReport::ActiveChildReport>, nullptr, &TrpCustomReport::StaticClass},
    {"AutoSearchDialog", sdtClass, true, ScRead<&TrpReport::AutoSearchDialog>, nullptr,
     &TrpCustomAutoSearchDialog::StaticClass},
    {"AutoSearchDescription", sdtString, true, ScRead<&TrpReport::GetAutoSearchDescription>},
    {"GetAutoSearchDescriptionAsString", sdtString, true, ScRead<&TrpReport::GetAutoSearchDescription>},
    {"AutoSearchFieldCount", sdtInteger, true, ScRead<&TrpReport::GetAutoSearchFieldCount>},
    {"CacheManager", sdtClass, true, ScRead<&TrpReport::PageCache>, nullptr, &TrpCacheManager::StaticClass},
    {"CachePages", sdtBoolean, false, ScRead<&TrpReport::CachePages>, ScWrite<&TrpReport::SetCachePages>},
    {"Parameters", sdtClass, false, ScRead<&TrpReport::Parameters>, ScWriteBy<TrpReport, WriteReportParameters>,
     &TrpParameterList::StaticClass},
};
constexpr TscPropTable kReportProps(kReportEntries);

// GetPropList and GetPropRec both work from this list, but the calls do not: a name added here
// also needs its branch in CallMethod and in GetParams.
constexpr const char* kReportMethods[] = {"AutoSearchCriteriaByName", "CreateAutoSearchCriteria",
                                          "DisplayAutoSearchDialog", "GetAutoSearchDescriptionLines"};

}  // namespace

TClass TscTrpBandedReportRTTI::RefClass() const { return TrpBandedReport::StaticClass(); }

// Lists only the short name of each pair. The long names are not shown, yet GetPropRec still
// resolves them.
void TscTrpBandedReportRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  for (const char* name :
       {"ColumnHeader", "ColumnFooter", "Title", "Header", "Detail", "Footer", "Summary", "GroupHeader", "GroupFooter"})
    AddPropName(Names, name);
}

// The indexed names are caught first because the table does not hold them. For the rest the table
// comes before the base, so an entry here hides a base property of the same name.
bool TscTrpBandedReportRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (IsGroupHeaderList(Name) || IsGroupFooterList(Name)) ArrayPropToRec(Name, Rec);
  else return kBandedReportProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
  return true;
}

// Serves the group bands, which are read as a call with an index. An object that is no
// TrpBandedReport goes to the base even when the name matches.
bool TscTrpBandedReportRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                        Byte Flag) const {
  auto* report = dynamic_cast<TrpBandedReport*>(Object);
  if (report != nullptr && IsGroupHeaderList(MethodName)) {
    // The group count bounds the index: with three groups, 0 to 2 reach the lambda's band and
    // anything else gives nil.
    ScIndexedCall<TObject*>(Params, report->GroupCount(),
                            [report](Integer Index) { return report->GetGroupHeaderBand(Index); });
  } else if (report != nullptr && IsGroupFooterList(MethodName)) {
    ScIndexedCall<TObject*>(Params, report->GroupCount(),
                            [report](Integer Index) { return report->GetGroupFooterBand(Index); });
  } else {
    return inherited::CallMethod(Object, MethodName, Params, Flag);
  }
  return true;
}

// Header and footer take the same index and differ only in the class of their result, which is why
// the two names are tested apart.
std::unique_ptr<TscParamList> TscTrpBandedReportRTTI::GetParams(std::string_view MethodName) const {
  if (IsGroupHeaderList(MethodName)) return ScIndexedParams(sdtClass, TrpGroupHeaderBand::StaticClass());
  if (IsGroupFooterList(MethodName)) return ScIndexedParams(sdtClass, TrpGroupFooterBand::StaticClass());
  return inherited::GetParams(MethodName);
}

bool TscTrpBandedReportRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  // The group names are in no table, so reading one without an index falls through to the base.
  return kBandedReportProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

TClass TscTrpReportRTTI::RefClass() const { return TrpReport::StaticClass(); }

// The other table entries, such as CachePages and ActiveReport, work in a script though they are
// not added here. "PreviewForm" has no entry in this table, so its lookup goes on to the base.
void TscTrpReportRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "PreviewForm");
  AddPropName(Names, "Parameters");
  for (const char* name : kReportMethods) AddMethodName(Names, name);
}

bool TscTrpReportRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // The fixed spelling is handed on in place of Name, which may come in any letter case since
  // SameText ignores it.
  if (SameText(Name, "AutoSearchFields")) ArrayPropToRec("AutoSearchFields", Rec);
  else if (ScNameIn(Name, kReportMethods)) MethodToRec(Name, true, Rec);
  else
    return EventEntryToRec(*this, kReportEvents, Name, Rec) || kReportProps.ToRec(Name, Rec) ||
           inherited::GetPropRec(Class, Name, Rec);
  return true;
}

bool TscTrpReportRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const {
  auto* report = dynamic_cast<TrpReport*>(Object);
  // An object of another class leaves here, before any name is compared, so the branches below use
  // report without a test.
  if (report == nullptr) return inherited::CallMethod(Object, MethodName, Params, Flag);
  if (SameText(MethodName, "AutoSearchFields")) {
    ScIndexedCall<TObject*>(Params, report->GetAutoSearchFieldCount(),
                            [report](Integer Index) { return report->GetAutoSearchField(Index); });
  } else if (SameText(MethodName, "AutoSearchCriteriaByName")) {
    ScSetResult<TObject*>(
        Params, report->AutoSearchCriteriaByName(ScParam<std::string>(Params, 0), ScParam<std::string>(Params, 1)));
  } else if (SameText(MethodName, "CreateAutoSearchCriteria")) {
    // Parameters are taken by position, in the order GetParams adds them: pipeline 0, field 1,
    // operator 2, expression 3, mandatory 4. The operator arrives as its ordinal in a Byte and is
    // turned back into the enumeration here.
    ScSetResult<TObject*>(
        Params, report->CreateAutoSearchCriteria(ScParam<std::string>(Params, 0), ScParam<std::string>(Params, 1),
                                                 static_cast<TrpSearchOperatorType>(ScParam<Byte>(Params, 2)),
                                                 ScParam<std::string>(Params, 3), ScParam<bool>(Params, 4)));
  } else if (SameText(MethodName, "DisplayAutoSearchDialog")) {
    ScSetResult<bool>(Params, report->DisplayAutoSearchDialog());
  } else if (SameText(MethodName, "GetAutoSearchDescriptionLines")) {
    // Sets no result, in keeping with GetParams, which declares none for this name: the lines go
    // into the strings object the script passed.
    report->GetAutoSearchDescriptionLines(dynamic_cast<TStrings*>(ScParam<TObject*>(Params, 0)));
  } else {
    return inherited::CallMethod(Object, MethodName, Params, Flag);
  }
  return true;
}

// Describes what CallMethod expects by position, and the parameters of the two events that have
// some. Moving an AddParam line shifts the positions CallMethod reads. When no name matches, the
// empty list is dropped and the base answers.
std::unique_ptr<TscParamList> TscTrpReportRTTI::GetParams(std::string_view MethodName) const {
  if (SameText(MethodName, "AutoSearchFields")) return ScIndexedParams(sdtClass, TrpAutoSearchField::StaticClass());
  auto params = std::make_unique<TscParamList>();
  if (SameText(MethodName, "CreateAutoSearchCriteria")) {
    params->AddParam("aDataPipelineName", sdtString, nullptr, {}, true);
    params->AddParam("aFieldName", sdtString, nullptr, {}, true);
    // An enumeration is described by the name of its type, where a class parameter gives its
    // class.
    params->AddParam("aOperator", sdtEnum, nullptr, "TrpSearchOperatorType");
    params->AddParam("aExpression", sdtString, nullptr, {}, true);
    params->AddParam("aMandatory", sdtBoolean);
    params->AddParam("Result", sdtClass, TrpAutoSearchField::StaticClass());
  } else if (SameText(MethodName, "AutoSearchCriteriaByName")) {
    params->AddParam("aDataPipelineName", sdtString, nullptr, {}, true);
    params->AddParam("aFieldName", sdtString, nullptr, {}, true);
    params->AddParam("Result", sdtClass, TrpAutoSearchField::StaticClass());
  } else if (SameText(MethodName, "DisplayAutoSearchDialog")) {
    params->AddParam("Result", sdtBoolean);
  } else if (SameText(MethodName, "GetAutoSearchDescriptionLines")) {
    params->AddParam("aLines", sdtClass, TStrings::StaticClass());
  } else if (SameText(MethodName, "OnInitializeParameters")) {
    // The last argument marks the parameter as passed by reference, so what the handler puts in
    // aCancel gets back to the report; Accept below is declared the same way.
    params->AddParam("aCancel", sdtBoolean, nullptr, {}, false, true);
  } else if (SameText(MethodName, "OnOutlineNodeCreate")) {
    params->AddParam("NodeCreator", sdtClass, TObject::StaticClass());
    // The outline node's own class comes with the outline; until then any object.
    params->AddParam("Node", sdtClass, TObject::StaticClass());
    params->AddParam("Accept", sdtBoolean, nullptr, {}, false, true);
  } else {
    return inherited::GetParams(MethodName);
  }
  return params;
}

bool TscTrpReportRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kReportProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

// The banded description declares no such override, as none of its properties has a writer. A name
// not settled by this table therefore goes on to the custom report's description.
bool TscTrpReportRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kReportProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}
