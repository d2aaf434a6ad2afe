// TrpAutoSearchField: one auto-search criterion of a report: a field of a data pipeline, a search
// operator and the expression the user searches for.  The report keeps its criteria as children;
// the auto-search dialog of the preview library asks for their values.  This is the part the report
// itself reads and writes; the dialog's grouping of criteria belongs to that library.
#pragma once

#include <string>

#include "report/core/objects/rp_relative.h"
#include "report/core/types/rp_types.h"

class TrpAutoSearchField : public TrpRelative {
  PR_CLASS(TrpAutoSearchField, TrpRelative)

 public:
  explicit TrpAutoSearchField(TComponent* AOwner) : TrpRelative(AOwner) {}

  const std::string& DataPipelineName() const { return dataPipelineName_; }
  void SetDataPipelineName(const std::string& Value) { dataPipelineName_ = Value; }
  const std::string& TableName() const { return tableName_; }
  void SetTableName(const std::string& Value) { tableName_ = Value; }
  const std::string& FieldName() const { return fieldName_; }
  void SetFieldName(const std::string& Value) { fieldName_ = Value; }
  const std::string& FieldAlias() const { return fieldAlias_; }
  void SetFieldAlias(const std::string& Value) { fieldAlias_ = Value; }
  TrpDataType DataType() const { return dataType_; }
  void SetDataType(TrpDataType Value) { dataType_ = Value; }
  TrpSearchOperatorType SearchOperator() const { return searchOperator_; }
  void SetSearchOperator(TrpSearchOperatorType Value) { searchOperator_ = Value; }
  const std::string& SearchExpression() const { return searchExpression_; }
  void SetSearchExpression(const std::string& Value) { searchExpression_ = Value; }
  bool Mandatory() const { return mandatory_; }
  void SetMandatory(bool Value) { mandatory_ = Value; }
  // The first criterion of a description is introduced differently from the later ones.
  bool IsFirst() const { return isFirst_; }
  void SetIsFirst(bool Value) { isFirst_ = Value; }

  // The criterion in words: "<field> <operator> <expression>", the field its alias when it has one,
  // preceded by "Where " for the first criterion and "and " for the others.
  std::string GetDescription() const;

 private:
  std::string dataPipelineName_;
  std::string tableName_;
  std::string fieldName_;
  std::string fieldAlias_;
  TrpDataType dataType_ = dtString;
  TrpSearchOperatorType searchOperator_ = soEqual;
  std::string searchExpression_;
  bool mandatory_ = false;
  bool isFirst_ = false;
};
