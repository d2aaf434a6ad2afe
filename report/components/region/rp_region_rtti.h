// The scripting description of the region and the start-up unit that registers it.
//
// TscTrpCustomRegionRTTI: Brush, Pen, ParentWidth (read-write), ObjectCount, MaxStretchable
// (read-only) and the array property Objects (parameter "Index", result "Result", a component).
// Every other name goes to the stretchable's description.
#pragma once

#include <memory>

#include "platform/core/runtime/units.h"
#include "report/core/bands/rp_printable_rtti.h"

class TscTrpCustomRegionRTTI : public TscTrpStretchableRTTI {
  SC_DESCRIPTION(TscTrpCustomRegionRTTI, TscTrpStretchableRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

// Registers the region for streaming, as a report component (palette page "Advanced Components",
// position 0) and its description; all go at exit.
extern const Unit rpRegionUnit;
