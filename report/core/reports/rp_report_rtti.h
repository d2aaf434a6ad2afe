// The scripting descriptions of the banded report and the report.
//
// TscTrpBandedReportRTTI: the seven bands by kind as read-only properties, each under two names
// ("Detail" and "DetailBand" ...; reading "Detail" makes the detail band when the report has none),
// and the group bands as the array properties "GroupHeader"/"GroupHeaderBand" and
// "GroupFooter"/"GroupFooterBand" ("Index" in, the group's band out, nil outside the groups).
// Every other name goes to the custom report's description.
// TscTrpReportRTTI: the report's events (data pipelines opened, the auto-search dialog's life,
// "OnInitializeParameters" with its by-reference "aCancel"), the active child report, the
// auto-search dialog, fields ("AutoSearchFields" by index), criteria and description, the page
// cache and "CachePages", the parameter list (written by assigning into the report's own) and the
// auto-search methods.  Every other name goes to the banded report's description.
#pragma once

#include "report/core/reports/rp_custom_report_rtti.h"

class TscTrpBandedReportRTTI : public TscTrpCustomReportRTTI {
  SC_DESCRIPTION(TscTrpBandedReportRTTI, TscTrpCustomReportRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
};

class TscTrpReportRTTI : public TscTrpBandedReportRTTI {
  SC_DESCRIPTION(TscTrpReportRTTI, TscTrpBandedReportRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};
