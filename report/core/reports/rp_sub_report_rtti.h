// TscTrpSubReportRTTI: the scripting description of TrpSubReport: its child report ("Report"), the
// method "CreateReport" (with "MasterReport"; a sub-report that has a child keeps it), the print
// settings, the drill-down component and state, and the expansions (the array property
// "Expansions": "Index" in, the key out).  Methods it does not know go to the component's
// description, parameter lists to the printable's, every other name to the stretchable's.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/bands/rp_printable_rtti.h"

class TscTrpSubReportRTTI : public TscTrpStretchableRTTI {
  SC_DESCRIPTION(TscTrpSubReportRTTI, TscTrpStretchableRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

// Registers TscTrpSubReportRTTI at start-up and unregisters it at exit.
extern const Unit rpSubReportRTTIUnit;
