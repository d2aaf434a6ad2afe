/*
 * Publishes a field's settings for streaming, keeps those that depend on each other consistent,
 * and reads the field's value through its pipeline. The parent is the only tie to the data:
 * DataPipeline looks it up at each call, and the value getters pass it fieldName_, or return a
 * neutral value when there is none. A new setting has to be added to the published list, to
 * IsEqual and to Assign, since each names the members one by one.
 */
#include "report/core/data/rp_field.h"

#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/types/rp_exceptions.h"

// Each Default repeats the initial value in the class. A value equal to its default is normally
// left out of the stream, so a new field must already hold it; change both together.
PR_PUBLISH(TrpField) {
  p.Property("Alignment", &TrpField::Alignment, &TrpField::SetAlignment).Default(taLeftJustify);
  p.Property("DataType", &TrpField::DataType, &TrpField::SetDataType).Default(dtString);
  p.Property("DisplayFormat", &TrpField::DisplayFormat, &TrpField::SetDisplayFormat);
  p.Property("DisplayWidth", &TrpField::DisplayWidth, &TrpField::SetDisplayWidth).NoDefault();
  p.Property("FieldLength", &TrpField::FieldLength, &TrpField::SetFieldLength).NoDefault();
  // Read in this order, the alias is set while the name is still empty; the two differ, so
  // SetFieldName then leaves the alias alone.
  p.Property("FieldAlias", &TrpField::FieldAlias, &TrpField::SetFieldAlias);
  p.Property("FieldName", &TrpField::FieldName, &TrpField::SetFieldName);
  p.Property("GroupOrder", &TrpField::GroupOrder).Default(-1);
  p.Property("IsDetail", &TrpField::IsDetail).Default(false);
  p.Property("Linkable", &TrpField::Linkable).Default(true);
  p.Property("Mandatory", &TrpField::Mandatory, &TrpField::SetMandatory).Default(false);
  p.Property("Position", &TrpField::Position, &TrpField::SetPosition).Default(-1);
  p.Property("Searchable", &TrpField::Searchable).Default(true);
  p.Property("SearchExpression", &TrpField::SearchExpression, &TrpField::SetSearchExpression);
  p.Property("SearchOrder", &TrpField::SearchOrder).Default(-1);
  p.Property("Search", &TrpField::Search).Default(false);
  p.Property("Selectable", &TrpField::Selectable).Default(true);
  p.Property("SelectOrder", &TrpField::SelectOrder).Default(-1);
  p.Property("ShowAllValues", &TrpField::ShowAllValues, &TrpField::SetShowAllValues).Default(false);
  p.Property("Sortable", &TrpField::Sortable).Default(true);
  p.Property("SortExpression", &TrpField::SortExpression);
  p.Property("SortOrder", &TrpField::SortOrder).Default(-1);
  p.Property("Sort", &TrpField::Sort).Default(false);
  p.Property("SortType", &TrpField::SortType).Default(soAscending);
  p.Property("TableAlias", &TrpField::TableAlias);
  p.Property("TableName", &TrpField::TableName);
}

void RaiseDataTypeNotSupported(const TrpDataPipeline* Pipeline) {
  // A null Pipeline is allowed and leaves the class name empty.
  throw EInvalidPropertyError("DataType not supported by " + (Pipeline != nullptr ? Pipeline->ClassName() : ""));
}

// Null without a parent, and also when the parent is no data pipeline.
TrpDataPipeline* TrpField::DataPipeline() const { return dynamic_cast<TrpDataPipeline*>(Parent()); }

void TrpField::SetDataType(TrpDataType Value) {
  const TrpDataPipeline* pipeline = DataPipeline();
  // Tested before the assignment, so a refused type leaves the old one in place. Without a
  // pipeline any type is taken.
  if (pipeline != nullptr && !pipeline->IsSupportedDataType(Value)) RaiseDataTypeNotSupported(pipeline);
  dataType_ = Value;
}

void TrpField::SetFieldName(const std::string& Value) {
  // Must run before fieldName_ changes. With name and alias both CUSTNO, the new name CUSTID goes
  // to both; an alias of Customer stays. A new field has both empty, so its first name becomes its
  // alias too.
  if (fieldName_ == fieldAlias_) fieldAlias_ = Value;
  fieldName_ = Value;
  Change();
}

void TrpField::SetMandatory(bool Value) {
  mandatory_ = Value;
  // Mandatory and ShowAllValues exclude each other, and the one set to true last wins. Setting
  // false leaves the other as it is. The member is written directly, so the two virtual setters do
  // not call each other.
  if (Value) showAllValues_ = false;
}

void TrpField::SetShowAllValues(bool Value) {
  showAllValues_ = Value;
  if (Value) mandatory_ = false;
}

void TrpField::SetSearchExpression(const std::string& Value) {
  searchExpression_ = Value;
  Change();
}

double TrpField::AsDouble() const {
  TrpDataPipeline* pipeline = DataPipeline();
  return pipeline != nullptr ? pipeline->GetFieldAsDouble(fieldName_) : 0;
}

TPicture* TrpField::AsPicture() const {
  TrpDataPipeline* pipeline = DataPipeline();
  return pipeline != nullptr ? pipeline->GetFieldAsPicture(fieldName_) : nullptr;
}

std::string TrpField::AsString() const {
  TrpDataPipeline* pipeline = DataPipeline();
  return pipeline != nullptr ? pipeline->GetFieldAsString(fieldName_) : std::string();
}

bool TrpField::IsNull() const {
  TrpDataPipeline* pipeline = DataPipeline();
  // Without a pipeline the field counts as null, in agreement with Value, which returns Null()
  // then.
  return pipeline == nullptr || pipeline->IsFieldNull(fieldName_);
}

Variant TrpField::Value() const {
  TrpDataPipeline* pipeline = DataPipeline();
  return pipeline != nullptr ? pipeline->GetFieldValue(fieldName_) : Null();
}

bool TrpField::IsEqual(const TrpField* Other) const {
  // The parent is not compared, so fields of two different pipelines can be equal. The texts
  // compare with case: names that differ only in case make the fields unequal.
  return Other != nullptr && alignment_ == Other->alignment_ && dataType_ == Other->dataType_ &&
         displayFormat_ == Other->displayFormat_ && displayWidth_ == Other->displayWidth_ &&
         fieldLength_ == Other->fieldLength_ && fieldAlias_ == Other->fieldAlias_ &&
         fieldName_ == Other->fieldName_ && GroupOrder == Other->GroupOrder && IsDetail == Other->IsDetail &&
         Linkable == Other->Linkable && mandatory_ == Other->mandatory_ && Position() == Other->Position() &&
         Selectable == Other->Selectable && SelectOrder == Other->SelectOrder && Searchable == Other->Searchable &&
         Search == Other->Search && searchExpression_ == Other->searchExpression_ &&
         SearchOrder == Other->SearchOrder && showAllValues_ == Other->showAllValues_ &&
         Sortable == Other->Sortable && Sort == Other->Sort && SortOrder == Other->SortOrder &&
         SortType == Other->SortType && SortExpression == Other->SortExpression &&
         TableAlias == Other->TableAlias && TableName == Other->TableName;
}

void TrpField::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TrpField*>(Source);
  if (other == nullptr) {
    // Also taken for a null Source.
    TrpRelative::Assign(Source);
    return;
  }
  // The members are copied directly, not through the setters: SetFieldName could move the alias
  // and would call Change while the copy is half done, and SetDataType could throw.
  alignment_ = other->alignment_;
  dataType_ = other->dataType_;
  displayFormat_ = other->displayFormat_;
  displayWidth_ = other->displayWidth_;
  fieldLength_ = other->fieldLength_;
  fieldAlias_ = other->fieldAlias_;
  fieldName_ = other->fieldName_;
  mandatory_ = other->mandatory_;
  showAllValues_ = other->showAllValues_;
  searchExpression_ = other->searchExpression_;
  GroupOrder = other->GroupOrder;
  IsDetail = other->IsDetail;
  Linkable = other->Linkable;
  Selectable = other->Selectable;
  SelectOrder = other->SelectOrder;
  Searchable = other->Searchable;
  Search = other->Search;
  SearchOrder = other->SearchOrder;
  Sortable = other->Sortable;
  Sort = other->Sort;
  SortOrder = other->SortOrder;
  SortType = other->SortType;
  SortExpression = other->SortExpression;
  TableAlias = other->TableAlias;
  TableName = other->TableName;
  // A field without a parent does not take the position over, so IsEqual may still be false after
  // the copy.
  if (Parent() != nullptr) SetPosition(other->Position());
  Change();  // the pipeline finds its fields by name
}

// The lambda reads the old flag and drops it; the value has to be consumed so that the reader
// stands at the next property.
void TrpField::DefineProperties(TFiler* Filer) {
  TrpRelative::DefineProperties(Filer);
  // Read only: older streams kept a visibility flag that nothing uses.
  Filer->DefineProperty(
      "Visible", [](TReader* r) { r->ReadBoolean(); }, nullptr, false);
}
