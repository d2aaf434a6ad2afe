// TrpAutoSearchField: one auto-search criterion of a report: a field of a data pipeline, a search
// operator, the expression the user searches for and whether a value must be given (Mandatory) or
// every value is wanted (ShowAllValues; the two flags never hold together).  The report keeps its
// criteria as children and creates them; the auto-search groups list them, or own copies of them;
// background printing carries copies (made with no owner) from the report to its worker's report.
//
// Every published property streams; Assign copies them all as plain values (no notification),
// AssignValues only what a user enters (expression and ShowAllValues) through their writers.  The
// writers of the name, operator, expression, flags and pipeline name fire OnChange, except while
// the criterion is read from a stream or loading.
//
// Under a list operator (between, not between, in list, not in list) the expression holds several
// values as comma text; SetSearchExpression quotes items that contain blanks (unless the text
// already holds a double quote), so that "New York,Paris" is kept as "\"New York\",Paris".
//
// DataView is the data view the criterion comes from, not owned: any component whose published
// text "Description" names the criterion's group and whose ordinal "AutoSearchTabOrder" keeps
// that group's tab position.  The reference is cleared when that component is freed.
#pragma once

#include <string>

#include "platform/classes/components/event.h"
#include "platform/core/variant/variant.h"
#include "platform/ui/controls/control_types.h"
#include "report/core/objects/rp_relative.h"
#include "report/core/types/rp_types.h"

class TrpAutoSearchField : public TrpRelative {
  PR_CLASS(TrpAutoSearchField, TrpRelative)

 public:
  // A criterion made with no owner belongs to whoever made it (a group or background printing).
  explicit TrpAutoSearchField(TComponent* AOwner) : TrpRelative(AOwner) {}

  // Virtual operations added, in the order of the class's slots.
  // Takes Source's SearchExpression and ShowAllValues through their writers when either differs
  // (the expression compared case-sensitively); answers whether it did.
  virtual bool AssignValues(const TrpAutoSearchField* Source);

  // From another criterion every published property, Position through the relative's position
  // setter (a Source without a parent leaves this criterion's place alone); not the pipeline name,
  // DataView, IsFirst, CriteriaEnabled.  Any other source: the inherited assignment.
  void Assign(TPersistent* Source) override;

  // Published properties, in declaration order.
  TAlignment Alignment() const { return values_.Alignment; }
  void SetAlignment(TAlignment Value) { values_.Alignment = Value; }
  const std::string& FieldAlias() const { return values_.FieldAlias; }
  void SetFieldAlias(const std::string& Value) { values_.FieldAlias = Value; }
  const std::string& FieldName() const { return values_.FieldName; }
  // The alias follows the name while the two are equal (case-sensitively).
  void SetFieldName(const std::string& Value);
  Integer FieldLength() const { return values_.FieldLength; }
  void SetFieldLength(Integer Value) { values_.FieldLength = Value; }
  bool IsDetail() const { return values_.IsDetail; }
  void SetIsDetail(bool Value) { values_.IsDetail = Value; }
  bool Linkable() const { return values_.Linkable; }
  void SetLinkable(bool Value) { values_.Linkable = Value; }
  Integer GroupOrder() const { return values_.GroupOrder; }
  void SetGroupOrder(Integer Value) { values_.GroupOrder = Value; }
  TrpDataType DataType() const { return values_.DataType; }
  void SetDataType(TrpDataType Value) { values_.DataType = Value; }  // stores only: no OnChange
  const std::string& DisplayFormat() const { return values_.DisplayFormat; }
  void SetDisplayFormat(const std::string& Value) { values_.DisplayFormat = Value; }
  Integer DisplayWidth() const { return values_.DisplayWidth; }
  void SetDisplayWidth(Integer Value) { values_.DisplayWidth = Value; }
  bool Mandatory() const { return values_.Mandatory; }
  // True clears ShowAllValues.
  void SetMandatory(bool Value);
  // Position: the relative's.
  bool Selectable() const { return values_.Selectable; }
  void SetSelectable(bool Value) { values_.Selectable = Value; }
  Integer SelectOrder() const { return values_.SelectOrder; }
  void SetSelectOrder(Integer Value) { values_.SelectOrder = Value; }
  bool Searchable() const { return values_.Searchable; }
  void SetSearchable(bool Value) { values_.Searchable = Value; }
  bool Search() const { return values_.Search; }
  void SetSearch(bool Value) { values_.Search = Value; }
  const std::string& SearchExpression() const { return values_.SearchExpression; }
  void SetSearchExpression(const std::string& Value);
  Integer SearchOrder() const { return values_.SearchOrder; }
  void SetSearchOrder(Integer Value) { values_.SearchOrder = Value; }
  bool ShowAllValues() const { return values_.ShowAllValues; }
  // True clears Mandatory.
  void SetShowAllValues(bool Value);
  bool Sortable() const { return values_.Sortable; }
  void SetSortable(bool Value) { values_.Sortable = Value; }
  bool Sort() const { return values_.Sort; }
  void SetSort(bool Value) { values_.Sort = Value; }
  Integer SortOrder() const { return values_.SortOrder; }
  void SetSortOrder(Integer Value) { values_.SortOrder = Value; }
  TrpSortOrderType SortType() const { return values_.SortType; }
  void SetSortType(TrpSortOrderType Value) { values_.SortType = Value; }
  const std::string& SortExpression() const { return values_.SortExpression; }
  void SetSortExpression(const std::string& Value) { values_.SortExpression = Value; }
  const std::string& TableAlias() const { return values_.TableAlias; }
  void SetTableAlias(const std::string& Value) { values_.TableAlias = Value; }
  const std::string& TableName() const { return values_.TableName; }
  void SetTableName(const std::string& Value) { values_.TableName = Value; }
  const std::string& Delimiter() const { return values_.Delimiter; }
  void SetDelimiter(const std::string& Value) { values_.Delimiter = Value; }
  TrpSearchOperatorType SearchOperator() const { return values_.SearchOperator; }
  void SetSearchOperator(TrpSearchOperatorType Value);
  const std::string& WildCard() const { return values_.WildCard; }
  void SetWildCard(const std::string& Value) { values_.WildCard = Value; }

  // Unpublished state.
  // The pipeline the criterion belongs to; the report finds a criterion by it and FieldName.
  const std::string& DataPipelineName() const { return dataPipelineName_; }
  void SetDataPipelineName(const std::string& Value);
  TComponent* DataView() const { return dataView_; }
  void SetDataView(TComponent* Value);
  // The first criterion of a description is introduced differently from the later ones.
  bool IsFirst() const { return isFirst_; }
  void SetIsFirst(bool Value) { isFirst_ = Value; }
  bool CriteriaEnabled() const { return criteriaEnabled_; }
  void DisableCriteria();

  // The operator in the user's words (messages 92-100 and 1000-1009, 1027): a date, time or
  // date-time criterion "is before", any other "is less than", ...; "is equal to" for a value out of
  // range.
  std::string GetOperatorDescription() const;

  // The auto-search dialog's panel showing the criterion and the scroll box holding that panel;
  // set and cleared by the dialog, used by nothing else.
  TComponent* SearchPanel() const { return searchPanel_; }
  void SetSearchPanel(TComponent* Value) { searchPanel_ = Value; }
  TComponent* PanelParent() const { return panelParent_; }
  void SetPanelParent(TComponent* Value) { panelParent_ = Value; }

  // The criterion in words: "Show all data where the" (first) or "and the", the alias, then "has
  // any value." while ShowAllValues holds, else the operator's words and the expression as stored.
  std::string GetDescription() const;

  // Text as a value of the criterion's type: a date-time for the date types, a 32-bit integer, a
  // floating value, a currency; a text type's text with WildCard appended when the text lacks it;
  // an empty text for an empty Text and the other types.  EConvertError for a text that is not a
  // value of the type (the dialog checks the user's text first).
  Variant TextToValue(const std::string& Text) const;
  // The number of values in the expression read as comma text (0 for an empty expression).
  Integer GetValueCount() const;
  // Value Index of the expression read as comma text; an empty text past the last.
  Variant GetValues(Integer Index) const;
  // The first value under a list operator, else the whole expression as one value.
  Variant GetValue() const;

  // Called with the criterion as sender by the writers above.
  TNotifyEvent OnChange;

 protected:
  void DoOnChange();
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // What Assign copies as plain values: every published property but Position.
  struct TPublishedValues {
    TAlignment Alignment = taLeftJustify;
    std::string FieldAlias;
    std::string FieldName;
    Integer FieldLength = 10;
    bool IsDetail = false;
    bool Linkable = true;
    Integer GroupOrder = -1;
    TrpDataType DataType = dtString;
    std::string DisplayFormat;
    Integer DisplayWidth = 10;
    bool Mandatory = false;
    bool Selectable = true;
    Integer SelectOrder = -1;
    bool Searchable = true;
    bool Search = false;
    std::string SearchExpression;
    Integer SearchOrder = -1;
    bool ShowAllValues = false;
    bool Sortable = true;
    bool Sort = false;
    Integer SortOrder = -1;
    TrpSortOrderType SortType = soAscending;
    std::string SortExpression;
    std::string TableAlias;
    std::string TableName;
    std::string Delimiter;
    TrpSearchOperatorType SearchOperator = soEqual;
    std::string WildCard;
  };

  TPublishedValues values_;
  std::string dataPipelineName_;
  TComponent* dataView_ = nullptr;
  bool isFirst_ = false;
  bool criteriaEnabled_ = true;
  TComponent* searchPanel_ = nullptr;
  TComponent* panelParent_ = nullptr;
};

// Whether Operator takes several values as comma text (between, not between, in list, not in list).
bool IsListSearchOperator(TrpSearchOperatorType Operator);
