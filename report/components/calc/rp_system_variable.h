// TrpSystemVariable: prints a value the report itself knows (date, time, print date-time, page
// number, page count, page set, document name).  TrpCalc: the older calculation component with
// the same values plus a custom value its OnCalc handler fills (ctCustom).
//
// Outside printing the page number and page count read 1 and the print date-time is the current
// one.  PageNo is the engine's page number, restarting where a group's ResetPageNo says so.
// TrpCalc's cache record, 32 bytes: 0 DrawComponent, 1 boolean, 8 date-time, 16 integer, 24 double;
// its custom string is the record's text.
#pragma once

#include <string>

#include "platform/classes/components/event.h"
#include "platform/core/variant/variant.h"
#include "report/components/calc/rp_variable.h"

inline constexpr Integer kCalcRecordSize = 32;

// The value of a report value kind for Component, its data type and whether its text is formatted
// (the page-set, descriptive page number and document name texts are not).
struct TrpSystemValue {
  Variant Value;
  TrpDataType DataType = dtNotKnown;
  bool Formatted = false;
};
TrpSystemValue GetSystemValue(const TrpComponent* Component, TrpVarType VarType);
// The kind's name: library messages 303-311, the document name 1127 without blanks.
std::string SystemVariableKindName(TrpVarType VarType);

class TrpSystemVariable : public TrpCustomVariable {
  PR_CLASS(TrpSystemVariable, TrpCustomVariable)

 public:
  explicit TrpSystemVariable(TComponent* AOwner);

  TrpVarType VarType() const { return varType_; }
  void SetVarType(TrpVarType Value);
  Variant GetValue() const { return GetSystemValue(this, varType_).Value; }

  TrpDataType GetDataType() const override;
  std::string GetDefaultPropHint() override;
  std::string GetDescription() override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
  void GetDefaultPropValues(TStrings* Strings) override;
  std::string GetTextValue() const override;
  void SetDisplayFormat(const std::string& Value) override;

 private:
  TrpVarType varType_ = vtDate;
};

class TrpCalc : public TrpCustomText {
  PR_CLASS(TrpCalc, TrpCustomText)

 public:
  explicit TrpCalc(TComponent* AOwner);

  virtual void SetCalcType(TrpCalcType Value);
  TrpCalcType CalcType() const { return calcType_; }
  TrpDataType CustomType() const { return customType_; }
  void SetCustomType(TrpDataType Value);

  // The custom value set, filled by OnCalc.
  bool BooleanValue() const { return booleanValue_; }
  void SetBooleanValue(bool Value) { booleanValue_ = Value; }
  TDateTime DateTimeValue() const { return dateTimeValue_; }
  void SetDateTimeValue(TDateTime Value) { dateTimeValue_ = Value; }
  Integer IntegerValue() const { return integerValue_; }
  void SetIntegerValue(Integer Value) { integerValue_ = Value; }
  double DoubleValue() const { return doubleValue_; }
  void SetDoubleValue(double Value) { doubleValue_ = Value; }
  const std::string& StringValue() const { return stringValue_; }
  // The custom value of CustomType ("Custom" while designed).
  Variant GetCustomValue() const;
  // The value of CalcType: the report's values, or the custom value.
  Variant GetCalcValue() const;

  TNotifyEvent OnCalc;

  std::string GetDefaultPropHint() override { return "Calc Types"; }
  std::string GetDescription() override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
  void GetDefaultPropValues(TStrings* Strings) override;
  bool ResetOnInit() const override { return true; }
  void Init() override;
  void Reset() override;
  void Compute() override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  void SetText(const std::string& Value) override;
  void ConvertVersion(Integer Version) override;
  std::string GetTextValue() const override;
  void SetDisplayFormat(const std::string& Value) override;
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  TrpCalcType calcType_ = ctDate;
  TrpDataType customType_ = dtDateTime;
  bool booleanValue_ = false;
  TDateTime dateTimeValue_ = 0;
  Integer integerValue_ = 0;
  double doubleValue_ = 0;
  std::string stringValue_;
};

// The data type CustomType takes for CalcType (also when an old stream is converted).
TrpDataType CalcTypeCustomType(TrpCalcType CalcType);
// An obsolete field-type identifier ("ftCurrency", ...) as the data type it reads as; false for
// one that leaves CustomType as it is.
bool ObsoleteFieldTypeToDataType(const std::string& Ident, TrpDataType& DataType);
