// The scripting descriptions of pages and draw commands:
//   TscTrpDrawCommandRTTI  "Page" (TrpPage, read and write through SetPage), "Clickable" (Boolean,
//                          read only), "RedrawPage" (Boolean, read and write)
//   TscTrpPageRTTI         "DrawCommandCount" (read only), the array "DrawCommands" (Index ->
//                          Result) and the method "RemoveDrawCommand" (aDrawCommand)
//   TscTrpDrawTextRTTI     the class reference TrpDrawText only
#pragma once

#include "report/core/objects/rp_relative_rtti.h"
#include "report/core/scripting/sc_base_descriptions.h"

class TscTrpDrawCommandRTTI : public TscTrpRelativeRTTI {
  SC_DESCRIPTION(TscTrpDrawCommandRTTI, TscTrpRelativeRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpPageRTTI : public TscTComponentRTTI {
  SC_DESCRIPTION(TscTrpPageRTTI, TscTComponentRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
};

class TscTrpDrawTextRTTI : public TscTrpDrawCommandRTTI {
  SC_DESCRIPTION(TscTrpDrawTextRTTI, TscTrpDrawCommandRTTI)

  TClass RefClass() const override;
};
