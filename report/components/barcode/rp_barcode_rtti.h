// TscTrpBarCodeRTTI: the scripting description of the typed-in bar code.  AddOnCode and Data are
// strings; AutoEncode, AutoSizeFont, BearerBars, CalcCheckDigit and PrintHumanReadable Booleans;
// BarCodeType and Orientation enumerations (their ordinals); BarColor is described as an
// enumeration of type "TColor" whose value travels whole in IntegerValue (a colour is no byte
// ordinal); BarWidth (in the component's Units) and WideBarRatio singles.  Every write goes through
// the component's own write, with its checks.  Other names go to the component description.
#pragma once

#include "report/core/bands/rp_printable_rtti.h"

class TscTrpBarCodeRTTI : public TscTrpComponentRTTI {
  SC_DESCRIPTION(TscTrpBarCodeRTTI, TscTrpComponentRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};
