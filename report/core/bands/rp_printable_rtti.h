// The scripting descriptions of the printable, the component and the stretchable.
//
// TscTrpPrintableRTTI: the events "OnPrint" (32), "OnDrawCommandCreate" (84) and
// "OnDrawCommandClick" (85, both with the parameter "aDrawCommand"), the layout in Units and in
// screen pixels, the texts, the data link and the generation flags.  Names it does not write go
// on to the relative's description.
// TscTrpComponentRTTI: the band, region and reset group, the places in the band, the nine anchor
// combinations ("AnchorRightTop" is True when Anchors is exactly [atRight, atTop]; any write sets
// that combination) and the methods "BringToFront" and "SendToBack".
// TscTrpStretchableRTTI: the stretch and keep-together settings, the shift link and the page
// positions of a stretching component.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/cache/rp_cacheable_rtti.h"

class TscTrpPrintableRTTI : public TscTrpCacheableRTTI {
  SC_DESCRIPTION(TscTrpPrintableRTTI, TscTrpCacheableRTTI)

  TClass RefClass() const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpComponentRTTI : public TscTrpPrintableRTTI {
  SC_DESCRIPTION(TscTrpComponentRTTI, TscTrpPrintableRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpStretchableRTTI : public TscTrpComponentRTTI {
  SC_DESCRIPTION(TscTrpStretchableRTTI, TscTrpComponentRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

// Registers the three descriptions at start-up and unregisters them at exit.
extern const Unit rpPrintableRTTIUnit;
