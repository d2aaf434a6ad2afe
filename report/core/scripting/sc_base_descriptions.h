// The scripting descriptions of the class library's roots: TObject ("ClassName", "Create",
// "Free"), TPersistent ("Assign") and TComponent ("Create" with an owner, "Owner", "Tag").
#pragma once

#include "report/core/scripting/sc_rtti.h"

class TscTObjectRTTI : public TscRTTI {
  SC_DESCRIPTION(TscTObjectRTTI, TscRTTI)

  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  // "Create": a new instance of parameter 0's class into parameter 1; "Free"; "ClassName" into
  // parameter 0.
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
};

// Not registered: a persistent class without a description of its own gets TscTObjectRTTI.
class TscTPersistentRTTI : public TscTObjectRTTI {
  SC_DESCRIPTION(TscTPersistentRTTI, TscTObjectRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
};

class TscTComponentRTTI : public TscTPersistentRTTI {
  SC_DESCRIPTION(TscTComponentRTTI, TscTPersistentRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  // "Create": a new component of parameter 1's class owned by parameter 0, into parameter 2.
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};
