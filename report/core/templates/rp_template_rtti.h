// The scripting descriptions of the templates:
//   TscTrpTemplateDBSettingsRTTI  "DataPipeline", "FolderID", "Name", "NameField", "TemplateField"
//   TscTrpCustomTemplateRTTI      "DatabaseSettings", "Description", "Owner" (read-only), "FileName",
//                                 "Format", "Offset", "SaveTo"
//   TscTrpTemplateRTTI            "FileExtension", "FileFilter", "Root" and "ReadOnly" (read-only),
//                                 the methods "LoadFromDatabase", "LoadFromFile", "New",
//                                 "SaveToDatabase", "SaveToFile"
//   TscTrpReportTemplateRTTI      "Report" (read-only)
// Writes go through the setters (FileName, DataPipeline and Name with their callbacks).
#pragma once

#include "report/core/scripting/sc_base_descriptions.h"

class TscTrpTemplateDBSettingsRTTI : public TscTObjectRTTI {
  SC_DESCRIPTION(TscTrpTemplateDBSettingsRTTI, TscTObjectRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpCustomTemplateRTTI : public TscTObjectRTTI {
  SC_DESCRIPTION(TscTrpCustomTemplateRTTI, TscTObjectRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpTemplateRTTI : public TscTrpCustomTemplateRTTI {
  SC_DESCRIPTION(TscTrpTemplateRTTI, TscTrpCustomTemplateRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpReportTemplateRTTI : public TscTrpTemplateRTTI {
  SC_DESCRIPTION(TscTrpReportTemplateRTTI, TscTrpTemplateRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
};
