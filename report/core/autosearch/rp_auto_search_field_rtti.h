// TscTrpAutoSearchFieldRTTI: the scripting description of TrpAutoSearchField: the read-only
// "DataView" (a component), "Value" (a variant) and "ValueCount", the array property "Values"
// (parameters "Index" and "Result") and the method "DisableCriteria".  The values are the
// expression's in the criterion's type (TextToValue).  Every other name goes to the relative's
// description.
#pragma once

#include "report/core/objects/rp_relative_rtti.h"

class TscTrpAutoSearchFieldRTTI : public TscTrpRelativeRTTI {
  SC_DESCRIPTION(TscTrpAutoSearchFieldRTTI, TscTrpRelativeRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
};
