// TrpField: one column of a custom data pipeline, a child of its pipeline (streamed as such).
// Its FieldName is the name in the data, its FieldAlias the name users see (kept equal to the name
// while the two are equal); FieldLength is the column width of a text file.  The value access
// (AsString, Value, ...) forwards to the pipeline with the field's name.
#pragma once

#include <string>

#include "platform/core/variant/variant.h"
#include "platform/ui/controls/control_types.h"
#include "report/core/objects/rp_relative.h"
#include "report/core/types/rp_types.h"

class TPicture;
class TrpDataPipeline;

class TrpField : public TrpRelative {
  PR_CLASS(TrpField, TrpRelative)

 public:
  explicit TrpField(TComponent* AOwner) : TrpRelative(AOwner) {}

  void Assign(TPersistent* Source) override;
  // Every published property, Position included, is equal.
  virtual bool IsEqual(const TrpField* Other) const;

  TrpDataPipeline* DataPipeline() const;
  double AsDouble() const;
  TPicture* AsPicture() const;
  std::string AsString() const;
  bool IsNull() const;
  Variant Value() const;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment Value) { alignment_ = Value; }
  TrpDataType DataType() const { return dataType_; }
  // EInvalidPropertyError when the pipeline does not support the type.
  void SetDataType(TrpDataType Value);
  const std::string& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const std::string& Value) { displayFormat_ = Value; }
  Integer DisplayWidth() const { return displayWidth_; }
  void SetDisplayWidth(Integer Value) { displayWidth_ = Value; }
  Integer FieldLength() const { return fieldLength_; }
  void SetFieldLength(Integer Value) { fieldLength_ = Value; }
  const std::string& FieldAlias() const { return fieldAlias_; }
  void SetFieldAlias(const std::string& Value) { fieldAlias_ = Value; }
  const std::string& FieldName() const { return fieldName_; }
  virtual void SetFieldName(const std::string& Value);
  bool Mandatory() const { return mandatory_; }
  virtual void SetMandatory(bool Value);
  bool ShowAllValues() const { return showAllValues_; }
  virtual void SetShowAllValues(bool Value);
  const std::string& SearchExpression() const { return searchExpression_; }
  virtual void SetSearchExpression(const std::string& Value);

  // Stored only: what designers of queries keep with the field.
  Integer GroupOrder = -1;
  bool IsDetail = false;
  bool Linkable = true;
  bool Selectable = true;
  Integer SelectOrder = -1;
  bool Searchable = true;
  bool Search = false;
  Integer SearchOrder = -1;
  bool Sortable = true;
  bool Sort = false;
  Integer SortOrder = -1;
  TrpSortOrderType SortType = soAscending;
  std::string SortExpression;
  std::string TableAlias;
  std::string TableName;

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  TAlignment alignment_ = taLeftJustify;
  TrpDataType dataType_ = dtString;
  std::string displayFormat_;
  Integer displayWidth_ = 10;
  Integer fieldLength_ = 10;
  std::string fieldAlias_;
  std::string fieldName_;
  bool mandatory_ = false;
  bool showAllValues_ = false;
  std::string searchExpression_;
};

// "DataType not supported by " and the pipeline's class name.
[[noreturn]] void RaiseDataTypeNotSupported(const TrpDataPipeline* Pipeline);
