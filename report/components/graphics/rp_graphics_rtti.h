// The scripting descriptions of the graphic components and the start-up unit that registers them
// with the components' classes.
//
// TscTrpCustomGraphicRTTI: Brush, Pen (objects, read-write).  TscTrpShapeRTTI: Shape.
// TscTrpLineRTTI: Position (also read as "LinePosition"), Style.  TscTrpCustomImageRTTI: Center,
// DirectDraw, MaintainAspectRatio, Stretch, Transparent (Boolean, read-write).  TscTrpDBImageRTTI:
// Picture (listed; read through GetPicture, so the current record's), the event OnGetPicture
// (event 69, parameter "aPicture").  Every other name goes to the parent description.
#pragma once

#include <memory>
#include <span>

#include "platform/core/runtime/units.h"
#include "report/core/bands/rp_printable_rtti.h"

class TscTrpCustomGraphicRTTI : public TscTrpComponentRTTI {
  SC_DESCRIPTION(TscTrpCustomGraphicRTTI, TscTrpComponentRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpShapeRTTI : public TscTrpCustomGraphicRTTI {
  SC_DESCRIPTION(TscTrpShapeRTTI, TscTrpCustomGraphicRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpLineRTTI : public TscTrpCustomGraphicRTTI {
  SC_DESCRIPTION(TscTrpLineRTTI, TscTrpCustomGraphicRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpCustomImageRTTI : public TscTrpComponentRTTI {
  SC_DESCRIPTION(TscTrpCustomImageRTTI, TscTrpComponentRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpDBImageRTTI : public TscTrpCustomImageRTTI {
  SC_DESCRIPTION(TscTrpDBImageRTTI, TscTrpCustomImageRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  void GetEventList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
};

// Registers TrpShape, TrpLine, TrpImage and TrpDBImage for streaming and the five descriptions at
// start-up; at exit all go and the graphic type registry empties.
extern const Unit rpGraphicsUnit;
