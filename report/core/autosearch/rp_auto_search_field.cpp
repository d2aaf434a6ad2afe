/*
 * Holds one search criterion on a data field and turns its text into values of the field's type.
 * The settings sit together in values_, and changes to them are reported through DoOnChange, which
 * stays silent during loading. The search text is kept as a single string; for list operators it
 * is comma text, quoted on the way in by SetSearchExpression and split again by GetValues and
 * GetValueCount. GetDescription puts the same settings into a readable sentence.
 */
#include "report/core/autosearch/rp_auto_search_field.h"

#include <array>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/numbers/curr_text.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/types/rp_messages.h"
#include "report/core/utilities/rp_text_utils.h"

PR_PUBLISH(TrpAutoSearchField) {
  using F = TrpAutoSearchField;
  // A default has to equal the value a new criterion starts with: a published property at its
  // default is normally left out of the stream, and the reader then keeps what the constructor
  // set.
  p.Property("Alignment", &F::Alignment, &F::SetAlignment).Default(taLeftJustify);
  p.Property("FieldAlias", &F::FieldAlias, &F::SetFieldAlias);
  p.Property("FieldName", &F::FieldName, &F::SetFieldName);
  p.Property("FieldLength", &F::FieldLength, &F::SetFieldLength).NoDefault();
  p.Property("IsDetail", &F::IsDetail, &F::SetIsDetail).Default(false);
  p.Property("Linkable", &F::Linkable, &F::SetLinkable).Default(true);
  p.Property("GroupOrder", &F::GroupOrder, &F::SetGroupOrder).Default(-1);
  p.Property("DataType", &F::DataType, &F::SetDataType).Default(dtString);
  p.Property("DisplayFormat", &F::DisplayFormat, &F::SetDisplayFormat);
  p.Property("DisplayWidth", &F::DisplayWidth, &F::SetDisplayWidth).NoDefault();
  p.Property("Mandatory", &F::Mandatory, &F::SetMandatory).Default(false);
  p.Property("Position", &F::Position, &F::SetPosition).Default(-1);
  p.Property("Selectable", &F::Selectable, &F::SetSelectable).Default(true);
  p.Property("SelectOrder", &F::SelectOrder, &F::SetSelectOrder).Default(-1);
  p.Property("Searchable", &F::Searchable, &F::SetSearchable).Default(true);
  p.Property("Search", &F::Search, &F::SetSearch).Default(false);
  p.Property("SearchExpression", &F::SearchExpression, &F::SetSearchExpression);
  p.Property("SearchOrder", &F::SearchOrder, &F::SetSearchOrder).Default(-1);
  p.Property("ShowAllValues", &F::ShowAllValues, &F::SetShowAllValues).Default(false);
  p.Property("Sortable", &F::Sortable, &F::SetSortable).Default(true);
  p.Property("Sort", &F::Sort, &F::SetSort).Default(false);
  p.Property("SortOrder", &F::SortOrder, &F::SetSortOrder).Default(-1);
  p.Property("SortType", &F::SortType, &F::SetSortType).Default(soAscending);
  p.Property("SortExpression", &F::SortExpression, &F::SetSortExpression);
  p.Property("TableAlias", &F::TableAlias, &F::SetTableAlias);
  p.Property("TableName", &F::TableName, &F::SetTableName);
  p.Property("Delimiter", &F::Delimiter, &F::SetDelimiter);
  p.Property("SearchOperator", &F::SearchOperator, &F::SetSearchOperator).Default(soEqual);
  p.Property("WildCard", &F::WildCard, &F::SetWildCard);
}

namespace {

// The operator's message for a date type, then for any other type (the same from soLike on).
constexpr std::array<std::array<Integer, 2>, 14> kOperatorMessages = {{{92, 93},
                                                                       {94, 95},
                                                                       {96, 97},
                                                                       {98, 99},
                                                                       {100, 1000},
                                                                       {1001, 1002},
                                                                       {1003, 1003},
                                                                       {1004, 1004},
                                                                       {1005, 1005},
                                                                       {1006, 1006},
                                                                       {1007, 1007},
                                                                       {1027, 1027},
                                                                       {1008, 1008},
                                                                       {1009, 1009}}};

}  // namespace

// For these operators the search expression is a comma text of several items and not one value.
// SetSearchExpression and GetValue both depend on this answer, so an operator added here changes
// how its text is stored as well as how it is read.
bool IsListSearchOperator(TrpSearchOperatorType Operator) {
  return Operator == soBetween || Operator == soNotBetween || Operator == soInList || Operator == soNotInList;
}

void TrpAutoSearchField::DoOnChange() {
  // While a criterion is read from a stream its setters run with only part of the settings in
  // place, so listeners are not told about these intermediate states.
  if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) return;
  OnChange(this);
}

void TrpAutoSearchField::SetFieldName(const std::string& Value) {
  // An alias equal to the name follows it: with both City, setting Town changes both, while an
  // alias Home town would stay. The comparison has to come before the name is overwritten.
  if (values_.FieldName == values_.FieldAlias) values_.FieldAlias = Value;
  values_.FieldName = Value;
  Change();
  DoOnChange();
}

void TrpAutoSearchField::SetSearchExpression(const std::string& Value) {
  // Stored as given first, and replaced below only for a list operator. The operator therefore has
  // to be set before the expression: SetSearchOperator does not quote a text that is already
  // stored.
  values_.SearchExpression = Value;
  // Items with blanks are quoted so that the comma text reads back as the same items; a text that
  // holds a double quote is taken as quoted already.
  if (IsListSearchOperator(values_.SearchOperator) && Value.find(' ') != std::string::npos &&
      Value.find('"') == std::string::npos) {
    // New York,Paris becomes "New York",Paris. Without the quotes, reading it as comma text would
    // split at the blank too and give three items.
    TStringList items;
    CommaTextToList(Value, &items);
    values_.SearchExpression = items.CommaText();
  }
  Change();
  DoOnChange();
}

void TrpAutoSearchField::SetMandatory(bool Value) {
  values_.Mandatory = Value;
  // The two settings exclude each other. The other one is cleared in values_ and not through its
  // setter, so one call reports one change; setting false leaves the other alone.
  if (Value) values_.ShowAllValues = false;
  DoOnChange();
}

void TrpAutoSearchField::SetShowAllValues(bool Value) {
  values_.ShowAllValues = Value;
  // The counterpart of SetMandatory: whichever of the two is switched on last wins.
  if (Value) values_.Mandatory = false;
  DoOnChange();
}

void TrpAutoSearchField::SetSearchOperator(TrpSearchOperatorType Value) {
  values_.SearchOperator = Value;
  DoOnChange();
}

void TrpAutoSearchField::SetDataPipelineName(const std::string& Value) {
  dataPipelineName_ = Value;
  DoOnChange();
}

void TrpAutoSearchField::DisableCriteria() {
  criteriaEnabled_ = false;
  DoOnChange();
}

void TrpAutoSearchField::SetDataView(TComponent* Value) {
  if (Value == dataView_) return;
  // The registration moves with the pointer: the old view is told to stop notifying before the new
  // one is asked to. Null just ends the old registration.
  if (dataView_ != nullptr) RemoveFreeNotification(dataView_);
  dataView_ = Value;
  if (Value != nullptr) FreeNotification(Value);
}

void TrpAutoSearchField::Notification(TComponent* AComponent, TOperation Operation) {
  TrpRelative::Notification(AComponent, Operation);
  // The view can be destroyed before this criterion; clearing the pointer keeps it from dangling.
  // Removals of other components have no effect here.
  if (Operation == opRemove && AComponent == dataView_) dataView_ = nullptr;
}

void TrpAutoSearchField::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TrpAutoSearchField*>(Source);
  if (source == nullptr) {
    TrpRelative::Assign(Source);
    return;
  }
  // Copies the settings as a block, past the setters: the expression is taken as the source stored
  // it, and the copy itself raises no OnChange. Data view, pipeline name and enabled state lie
  // outside values_ and stay as they were.
  values_ = source->values_;
  // A source outside any list has no place to give: taking -1 would move this criterion to the
  // front of its parent's list, and criteria assigned one by one would end reversed.
  if (source->Parent() != nullptr) SetPosition(source->Position());
}

bool TrpAutoSearchField::AssignValues(const TrpAutoSearchField* Source) {
  // Only the expression and the show-all choice are compared and taken over. Equal values return
  // before a setter runs, so no change is reported.
  if (Source->SearchExpression() == SearchExpression() && Source->ShowAllValues() == ShowAllValues()) return false;
  // Going through the setters applies this criterion's own rules: the text is quoted according to
  // its operator, and switching show-all on clears Mandatory.
  SetSearchExpression(Source->SearchExpression());
  SetShowAllValues(Source->ShowAllValues());
  return true;
}

std::string TrpAutoSearchField::GetOperatorDescription() const {
  // The operator's number is the row in kOperatorMessages, so the rows must follow the order of
  // the enumeration. A negative number turns into a huge unsigned one and is caught by the same
  // range test.
  const auto index = static_cast<std::size_t>(SearchOperator());
  if (index >= kOperatorMessages.size()) return LoadMessageText(93);
  const bool dateType = DataType() == dtDate || DataType() == dtTime || DataType() == dtDateTime;
  // Row 4, for example, gives message 100 for a date and 1000 for a string.
  return LoadMessageText(kOperatorMessages[index][dateType ? 0 : 1]);
}

std::string TrpAutoSearchField::GetDescription() const {
  std::string text = LoadMessageText(isFirst_ ? 54 : 55) + " " + FieldAlias() + " ";
  // When all values are shown, operator and expression do not restrict anything, so the sentence
  // ends without them.
  if (ShowAllValues()) return text + LoadMessageText(1036);
  return text + GetOperatorDescription() + " " + SearchExpression();
}

Variant TrpAutoSearchField::TextToValue(const std::string& Text) const {
  // Empty text gives an empty string whatever the data type, so the conversions below are not
  // asked to parse nothing.
  if (Text.empty()) return Variant(std::string());
  switch (DataType()) {
    case dtDate:
    case dtTime:
    case dtDateTime: return Variant::FromDateTime(TextToDateTime(Text));
    case dtInteger:
    case dtLongint: return Variant(StrToInt(Text));
    case dtSingle:
    case dtDouble:
    case dtExtended: return Variant(StrToFloat(Text));
    case dtCurrency: return Variant(StrToCurr(Text));
    case dtChar:
    case dtString:
    case dtMemo:
      // The wildcard goes to the end unless the text already contains it: with % as the wildcard,
      // Smi becomes Smi% and S%i stays. The operator is not consulted.
      if (!WildCard().empty() && Text.find(WildCard()) == std::string::npos) return Variant(Text + WildCard());
      return Variant(Text);
    default: return Variant(std::string());
  }
}

Integer TrpAutoSearchField::GetValueCount() const {
  TStringList values;
  // Splits the text afresh on each call, in the same way as GetValues, so the indexes from 0 to
  // the count minus 1 are valid there.
  values.SetCommaText(SearchExpression());
  return values.Count();
}

Variant TrpAutoSearchField::GetValues(Integer Index) const {
  TStringList values;
  values.SetCommaText(SearchExpression());
  // For "New York",Paris index 1 gives Paris, converted by the data type; index 2 or -1 falls
  // through to an empty string.
  if (Index >= 0 && Index < values.Count()) return TextToValue(values.Strings(Index));
  return Variant(std::string());
}

Variant TrpAutoSearchField::GetValue() const {
  // A list operator answers with its first item. For the others the whole text is one value, so a
  // comma or blank in it does not split it.
  if (IsListSearchOperator(SearchOperator())) return GetValues(0);
  return TextToValue(SearchExpression());
}
