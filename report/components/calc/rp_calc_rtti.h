// The scripting descriptions of the totals and variables and the start-up unit that registers the
// components.
//
// TscTrpDBCalcRTTI: Divisor (Count, read-write double), Value (read-only variant; a write stores
// the variant as a double), DBCalcType, the events OnCalc (33) and OnGroupBreak (68), the methods
// Clear, GetLookAheadKey ("Result") and GetLookAheadValue ("aLookAheadKey", "Result"; "0" for a
// key never recorded).  TscTrpVariableRTTI: the typed values As..., Value, CalcOrder, the
// components, kinds and DataType, the events OnCalc (33) and OnReset (34) with the by-reference
// variant "Value", and the method SaveToCache ("aCachePageNo").  TscTrpSystemVariableRTTI: VarType
// (described read-only, written through the VarType write) and DataType.
#pragma once

#include <memory>

#include "platform/core/runtime/units.h"
#include "report/text/rp_text_rtti.h"

class TscTrpDBCalcRTTI : public TscTrpDBTextRTTI {
  SC_DESCRIPTION(TscTrpDBCalcRTTI, TscTrpDBTextRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
};

class TscTrpVariableRTTI : public TscTrpCustomTextRTTI {
  SC_DESCRIPTION(TscTrpVariableRTTI, TscTrpCustomTextRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  void GetEventList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
};

class TscTrpSystemVariableRTTI : public TscTrpCustomTextRTTI {
  SC_DESCRIPTION(TscTrpSystemVariableRTTI, TscTrpCustomTextRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

// Registers TrpDBCalc, TrpVariable and TrpSystemVariable as report components, TrpCalc for
// streaming, and the three descriptions; all go at exit.
extern const Unit rpCalcUnit;
