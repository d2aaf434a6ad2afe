// The scripting descriptions of the text components and the start-up unit that registers them.
//
// TscTrpCustomTextRTTI: AutoSize (Boolean, described read-only, written through SetAutoSize),
// CharWrap, Color, Save, SaveLength, SaveOrder, Text, Transparent (read-write), Description,
// RotatedOriginLeft, RotatedOriginTop (read-only), the events OnFormat and OnGetText (event 53, the
// by-reference string "Text").  TscTrpDBTextRTTI adds AlreadyPrinted, FieldValue, FirstPage,
// PriorValue, PriorValueSame (read-only), BlankWhenZero, ReprintOnSubsequent and
// SuppressRepeatedValues (read-write).  Every other name goes to the parent description.
#pragma once

#include <memory>
#include <span>

#include "platform/core/runtime/units.h"
#include "report/core/bands/rp_printable_rtti.h"

class TscTrpCustomTextRTTI : public TscTrpComponentRTTI {
  SC_DESCRIPTION(TscTrpCustomTextRTTI, TscTrpComponentRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  void GetEventList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
};

class TscTrpDBTextRTTI : public TscTrpCustomTextRTTI {
  SC_DESCRIPTION(TscTrpDBTextRTTI, TscTrpCustomTextRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

// Registers the label and the data-bound text for streaming and the two descriptions at start-up;
// all go at exit.
extern const Unit rpCtrlsUnit;

// The components library's units in their start-up order.
std::span<const Unit> ReportComponentsUnits();
