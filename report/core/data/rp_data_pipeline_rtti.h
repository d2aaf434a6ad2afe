// The scripting descriptions of the data pipelines and their fields.
//
// TscTrpDataPipelineRTTI describes TrpDataPipeline: the array properties "FieldValues" (also the
// default, empty name: a value by field alias), "FieldObjects" (a field by alias), "Fields" and
// "Links" (by index); the methods "GetFieldValue" (by field name), "AddLink", "IsLinked" and
// "FreeLinks"; the read-only properties "Active", "BOF", "DataTraversed", "EOF", "FirstRecord",
// "LastRecord", "NoRecords", "TraversalCount", "FieldCount", "LinkCount", "CurrentField" and
// "DataView"; the writable "SkipWhenNoRecords", "Visible" and "MasterDataPipeline"; and the
// pipeline's thirteen events with their event codes.  TscTrpFieldRTTI describes TrpField's value
// access: "AsDouble", "AsPicture", "AsString", "IsNull", "DataPipeline" and "Value", read-only.
#pragma once

#include "report/core/objects/rp_relative_rtti.h"

class TscTrpDataPipelineRTTI : public TscTrpRelativeRTTI {
  SC_DESCRIPTION(TscTrpDataPipelineRTTI, TscTrpRelativeRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpFieldRTTI : public TscTrpRelativeRTTI {
  SC_DESCRIPTION(TscTrpFieldRTTI, TscTrpRelativeRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
};
