// TscTrpParameterListRTTI: the scripting description of TrpParameterList: "Count" (read-only),
// "InsertMode", the array properties "Items" and "ItemsByIndex" (a parameter), "Values" and the
// unnamed default (a value), and the methods "Assign", "EqualTo", "AddName", "Add", "Clear",
// "InList" and "Remove"; results come back in the last parameter, "Result".  "EqualTo" is
// described but not handled (the call answers False); "Assign" is the persistent description's.
// Every other name goes to the relative's description.
#pragma once

#include "report/core/objects/rp_relative_rtti.h"

class TscTrpParameterListRTTI : public TscTrpRelativeRTTI {
  SC_DESCRIPTION(TscTrpParameterListRTTI, TscTrpRelativeRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};
