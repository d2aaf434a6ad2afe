// TscTrpGroupRTTI: the scripting description of TrpGroup: its events (27 to 31; "OnGetBreakValue"
// with the by-reference text "BreakValue"), break settings and values, page and column counters,
// thresholds (in Units and in thousandths of a millimetre), bands and report.  Every other name
// goes to the cacheable's description.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/cache/rp_cacheable_rtti.h"

class TscTrpGroupRTTI : public TscTrpCacheableRTTI {
  SC_DESCRIPTION(TscTrpGroupRTTI, TscTrpCacheableRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

// Registers TscTrpGroupRTTI at start-up and unregisters it at exit.
extern const Unit rpGroupRTTIUnit;
