// TscTrpTreeNodeRTTI: the scripting description of TrpTreeNode: the read-only counts
// "AbsoluteChildNodeCount", "ChildNodeCount" and "Level", "ParentNode" (writable: sets the
// parent), the array property "ChildNodes" and the methods "Add", "Assign", "CloneNode" and the
// walks "GetFirstChild" ... "GetPrevious".  A walk's node (or nil) and Add's new node come back
// in parameter 0, CloneNode's clone in parameter 2.  Every other name goes to the relative's
// description.
#pragma once

#include "report/core/objects/rp_relative_rtti.h"

class TscTrpTreeNodeRTTI : public TscTrpRelativeRTTI {
  SC_DESCRIPTION(TscTrpTreeNodeRTTI, TscTrpRelativeRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};
