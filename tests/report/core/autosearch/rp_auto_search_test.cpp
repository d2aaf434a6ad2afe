// Auto-search criteria and their groups: the criterion's writers (alias following the name, the
// exclusive flags, list expressions quoted), Assign and AssignValues as background printing uses
// them, groups filed by data-view description, deep copies of groups, criteria of a report that
// groups only list and never free, the tab order written back, groups through a stream, and the
// report's criteria through its template.
#include "report/core/autosearch/rp_auto_search_groups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/autosearch/rp_auto_search_field_rtti.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/reports/rp_report.h"
#include "report/core/templates/rp_report_template.h"
#include "tests/report/core/report_test_classes.h"

namespace {

// A data view as the auto-search groups read it: a description naming the group and the group's
// tab position.
class TTestDataView : public TComponent {
  PR_CLASS(TTestDataView, TComponent)

 public:
  explicit TTestDataView(TComponent* AOwner) : TComponent(AOwner) {}
  std::string Description;
  Integer AutoSearchTabOrder = 0;
};

}  // namespace

// Publishing both properties by name is what lets the groups read this view, since they know
// nothing of the test's type. A component that publishes neither, such as a bare TComponent, is
// filed under the empty description.
PR_PUBLISH(TTestDataView) {
  p.Property("Description", &TTestDataView::Description);
  p.Property("AutoSearchTabOrder", &TTestDataView::AutoSearchTabOrder);
}

namespace {

// The view gets no owner, so the returned pointer alone keeps it alive. A criterion that refers to
// it does not hold it.
std::unique_ptr<TTestDataView> NewDataView(const std::string& Description, Integer TabOrder) {
  auto view = std::make_unique<TTestDataView>(nullptr);
  view->Description = Description;
  view->AutoSearchTabOrder = TabOrder;
  return view;
}

// The published properties of the criterion's own table (not the component's Name and Tag) as
// text, in table order, for whole-object comparisons; Position only when asked for.
std::vector<std::string> PublishedValues(const TrpAutoSearchField* Field, bool WithPosition = true) {
  std::vector<std::string> values;
  for (const TPropInfo& prop : GetPropInfos(Field->ClassType())) {
    // Position depends on the list a criterion sits in, not on its content, so comparisons across
    // different lists leave it out.
    if (IsPublishedProp(TrpRelative::StaticClass(), prop.Name) || (!WithPosition && prop.Name == "Position")) continue;
    // A property with a string getter is read as text and the others as ordinals, so flags and
    // enumerations show up as numbers.
    const std::string value =
        prop.Thunks.GetStr != nullptr ? GetStrProp(Field, &prop) : std::to_string(GetOrdProp(Field, &prop));
    // The name in front tells which property differs when a comparison fails, and lets a test pick
    // out an entry by its prefix.
    values.push_back(prop.Name + "=" + value);
  }
  return values;
}

// A criterion whose every published property differs from its initial value.
void FillEveryProperty(TrpAutoSearchField* Field) {
  Field->SetAlignment(taCenter);
  // The alias follows the name for as long as the two agree; the next call sets it apart, so the
  // two properties end up with different values.
  Field->SetFieldName("CustNo");
  Field->SetFieldAlias("Customer No");
  Field->SetFieldLength(12);
  Field->SetIsDetail(true);
  Field->SetLinkable(false);
  Field->SetGroupOrder(3);
  Field->SetDataType(dtInteger);
  Field->SetDisplayFormat("#,##0");
  Field->SetDisplayWidth(14);
  Field->SetSelectable(false);
  Field->SetSelectOrder(4);
  Field->SetSearchable(false);
  Field->SetSearch(true);
  // The list operator is set before the expression, whose writer quotes items according to the
  // operator. "1,2" has no blanks and is stored as it stands.
  Field->SetSearchOperator(soInList);
  Field->SetSearchExpression("1,2");
  Field->SetSearchOrder(5);
  // Setting ShowAllValues forces Mandatory to False, so Mandatory is the one flag that cannot be
  // filled along with it.
  Field->SetShowAllValues(true);
  Field->SetSortable(false);
  Field->SetSort(true);
  Field->SetSortOrder(6);
  Field->SetSortType(soDescending);
  Field->SetSortExpression("CUST.NO");
  Field->SetTableAlias("C");
  Field->SetTableName("CUSTOMER");
  Field->SetDelimiter(";");
  Field->SetWildCard("%");
}

class AutoSearchTest : public reporttest::ReportTest {
 protected:
  AutoSearchTest() {
    // A fixture is built for each test, but the unit may be initialised already by an earlier one
    // in the same process, hence the check.
    if (!IsUnitInitialized("rpAutoSearch")) InitializeUnits({rpAutoSearchUnit});
    // The form is the report's owner, so the fixture keeps a plain pointer and never deletes it.
    report_ = new TrpReport(form_);
    report_->SetName("Orders");
  }
  // A criterion of the report, from the data view given (none for nil).
  TrpAutoSearchField* NewCriterion(const std::string& FieldName, TComponent* View) {
    // The criterion starts with an empty expression and not mandatory. It belongs to the report,
    // so callers must not delete it through the returned pointer.
    TrpAutoSearchField* field = report_->CreateAutoSearchCriteria("Orders", FieldName, soEqual, "", false);
    field->SetDataView(View);
    return field;
  }
  // The result is a snapshot in the report's order. Its pointers go stale once a criterion is
  // freed or a template load replaces the list, so fetch it again after either.
  std::vector<TrpAutoSearchField*> ReportCriteria() const {
    std::vector<TrpAutoSearchField*> fields;
    for (Integer i = 0; i < report_->GetAutoSearchFieldCount(); ++i) fields.push_back(report_->GetAutoSearchField(i));
    return fields;
  }
  static std::vector<std::string> FieldNames(const std::vector<TrpAutoSearchField*>& Fields) {
    std::vector<std::string> names;
    for (const TrpAutoSearchField* field : Fields) names.push_back(field->FieldName());
    return names;
  }
  TrpReport* report_;
};

// Two rules are checked by counting notifications: the alias follows the name until it is given a
// text of its own, and setting one of the two flags to True clears the other, while setting one to
// False leaves the other alone.
TEST_F(AutoSearchTest, TheWritersKeepAliasAndFlagsInStepAndTellOfTheirChange) {
  TrpAutoSearchField field(nullptr);
  Integer changes = 0;
  field.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &field);
    ++changes;
  };
  field.SetFieldName("City");
  EXPECT_EQ(field.FieldAlias(), "City");
  field.SetFieldName("Town");
  EXPECT_EQ(field.FieldAlias(), "Town");
  field.SetFieldAlias("Home town");
  field.SetFieldName("Place");
  EXPECT_EQ(field.FieldAlias(), "Home town");
  // Four writers were called but three changes are counted: an alias carried along by its name is
  // not reported on top of the name's own change.
  EXPECT_EQ(changes, 3);

  field.SetShowAllValues(true);
  field.SetMandatory(true);
  EXPECT_FALSE(field.ShowAllValues());
  field.SetShowAllValues(true);
  EXPECT_FALSE(field.Mandatory());
  field.SetShowAllValues(false);
  EXPECT_FALSE(field.Mandatory());
  field.SetMandatory(true);
  field.SetMandatory(false);
  EXPECT_FALSE(field.ShowAllValues());
  // The six flag calls bring the count from 3 to 9. Clearing the opposite flag is part of the same
  // change and adds no notification.
  EXPECT_EQ(changes, 9);
  field.SetDataType(dtDate);  // stores only
  EXPECT_EQ(changes, 9);
}

TEST_F(AutoSearchTest, AListOperatorsExpressionQuotesItemsWithBlanks) {
  struct Case {
    TrpSearchOperatorType op;
    std::string given;
    std::string stored;
  };
  // Only the items that contain a blank gain quotes, so "New York,Paris" becomes "New York" in
  // quotes and a bare Paris. An empty item between two commas is kept, quotes already present are
  // not doubled, and with soEqual the comma is plain text.
  const Case cases[] = {
      {soInList, "New York,Los Angeles", "\"New York\",\"Los Angeles\""},
      {soBetween, "New York,Paris", "\"New York\",Paris"},
      {soNotInList, "A B,,C", "\"A B\",,C"},
      {soEqual, "New York,Los Angeles", "New York,Los Angeles"},
      {soInList, "\"New York\",Paris", "\"New York\",Paris"},  // quoted already
      {soInList, "Rome,Paris", "Rome,Paris"},
      {soLike, "Bang%", "Bang%"},
  };
  for (const Case& c : cases) {
    TrpAutoSearchField field(nullptr);
    // The operator must be in force before the expression is written, because it decides whether
    // the text is treated as a list.
    field.SetSearchOperator(c.op);
    field.SetSearchExpression(c.given);
    EXPECT_EQ(field.SearchExpression(), c.stored) << c.given;
  }
}

TEST_F(AutoSearchTest, AssignCopiesEveryPublishedPropertyAndNothingElse) {
  TrpAutoSearchField source(nullptr);
  FillEveryProperty(&source);
  // The pipeline name, IsFirst, the disabled state and the data view are not published properties.
  // They are set away from their defaults here so that the checks at the end can show they stay
  // behind.
  source.SetDataPipelineName("Customers");
  source.SetIsFirst(true);
  source.DisableCriteria();
  auto view = NewDataView("Customers", 1);
  source.SetDataView(view.get());

  TrpAutoSearchField copy(nullptr);
  Integer changes = 0;
  copy.OnChange = [&](TObject*) { ++changes; };
  // Taken before Assign, so that each copied value can be compared with the one it replaced.
  const std::vector<std::string> initial = PublishedValues(&copy);
  copy.Assign(&source);
  const std::vector<std::string> copied = PublishedValues(&copy);
  EXPECT_EQ(copied, PublishedValues(&source));
  // Every property took a value of its own (the fill left none at its initial value).
  for (std::size_t i = 0; i < copied.size(); ++i) {
    // Without a parent Position stays -1; Mandatory gave way to ShowAllValues.
    const bool untouched = copied[i].rfind("Position=", 0) == 0 || copied[i].rfind("Mandatory=", 0) == 0;
    // The two lists can be compared index by index because both follow the same property table.
    if (!untouched) {
      EXPECT_NE(copied[i], initial[i]);
    }
  }
  // Assign is silent: copying all the properties raises no OnChange, unlike AssignValues, which
  // goes through the notifying writers.
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(copy.DataPipelineName(), "");
  EXPECT_FALSE(copy.IsFirst());
  EXPECT_TRUE(copy.CriteriaEnabled());
  EXPECT_EQ(copy.DataView(), nullptr);

  // A source that is not a criterion is refused with an exception rather than ignored.
  TComponent other(nullptr);
  EXPECT_THROW(copy.Assign(&other), EConvertError);
}

TEST_F(AutoSearchTest, AssignKeepsTheTargetsPlaceUnlessTheSourceHasOne) {
  NewCriterion("First", nullptr);
  TrpAutoSearchField* second = NewCriterion("Second", nullptr);
  TrpAutoSearchField* third = NewCriterion("Third", nullptr);
  // A copy outside any list (as background printing carries them) gives no place.
  TrpAutoSearchField loose(nullptr);
  loose.Assign(second);
  EXPECT_EQ(loose.Position(), -1);
  // The loose copy's Position is -1, which means no place, so the second criterion stays at index
  // 1 instead of being moved.
  second->Assign(&loose);
  EXPECT_EQ(FieldNames(ReportCriteria()), (std::vector<std::string>{"First", "Second", "Third"}));
  // A criterion of the list gives its place.
  third->Assign(report_->GetAutoSearchField(0));
  // The third criterion takes over Position 0 and pushes the old first one to index 1. Both now
  // carry the name "First", so the pointer has to be compared to tell which one leads.
  EXPECT_EQ(report_->GetAutoSearchField(0), third);
  EXPECT_EQ(report_->GetAutoSearchField(1)->FieldName(), "First");
}

TEST_F(AutoSearchTest, AssignValuesTakesTheUsersEntriesThroughTheWriters) {
  struct Case {
    std::string expression;
    bool showAll;
    bool answer;
    Integer changes;
  };
  // The target holds "10" and ShowAllValues False, Mandatory True.
  const Case cases[] = {
      {"10", false, false, 0},
      {"20", false, true, 2},
      {"10", true, true, 2},
      {"1O", false, true, 2},  // letter case and look-alikes count
  };
  // The second case differs in the expression alone and still counts two changes: once anything
  // differs, both writers run. When nothing differs neither runs, and the answer is False.
  for (const Case& c : cases) {
    TrpAutoSearchField target(nullptr), source(nullptr);
    target.SetSearchExpression("10");
    target.SetMandatory(true);
    source.SetSearchExpression(c.expression);
    source.SetShowAllValues(c.showAll);
    Integer changes = 0;
    // Hooked up after the target has been prepared, so the writes above are not counted.
    target.OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(target.AssignValues(&source), c.answer) << c.expression;
    EXPECT_EQ(changes, c.changes) << c.expression;
    EXPECT_EQ(target.SearchExpression(), c.expression);
    EXPECT_EQ(target.ShowAllValues(), c.showAll);
    // Mandatory starts out True and is lost only where ShowAllValues arrives as True, through the
    // rule that the two exclude each other.
    EXPECT_EQ(target.Mandatory(), !c.showAll);
  }
}

// The wording depends on three things: the data type picks the operator's words (a date "is
// before", not less than), IsFirst picks the opening, and ShowAllValues replaces operator and
// value altogether. The texts are compared exactly, down to the full stop that only the any-value
// sentence has here.
TEST_F(AutoSearchTest, DescriptionsUseTheOperatorsWordsForTheCriterionsType) {
  TrpAutoSearchField field(nullptr);
  field.SetFieldName("Customer No");
  field.SetDataType(dtInteger);
  field.SetSearchOperator(soGreaterThan);
  field.SetSearchExpression("1000");
  field.SetIsFirst(true);
  EXPECT_EQ(field.GetDescription(), "Show all data where the Customer No is greater than 1000");
  field.SetDataType(dtDate);
  field.SetSearchOperator(soLessThan);
  EXPECT_EQ(field.GetOperatorDescription(), "is before");
  field.SetSearchOperator(soNotInList);
  EXPECT_EQ(field.GetOperatorDescription(), "does not match any of the values in this list");
  field.SetIsFirst(false);
  field.SetShowAllValues(true);
  EXPECT_EQ(field.GetDescription(), "and the Customer No has any value.");
}

TEST_F(AutoSearchTest, ValuesFollowTheDataTypeAndTheListOperators) {
  TrpAutoSearchField field(nullptr);
  EXPECT_EQ(field.GetValueCount(), 0);
  // An index without a value gives an empty variant and does not throw; the same holds past the
  // end of a list, as index 2 of "5,12" shows below.
  EXPECT_EQ(field.GetValues(0).AsString(), "");
  // The wildcard is appended only when the expression does not contain it yet: "Bang" becomes
  // "Bang%", while "Ba%ng" is left alone.
  field.SetWildCard("%");
  field.SetSearchExpression("Bang");
  EXPECT_EQ(field.GetValue().AsString(), "Bang%");
  field.SetSearchExpression("Ba%ng");
  EXPECT_EQ(field.GetValue().AsString(), "Ba%ng");
  field.SetDataType(dtBoolean);
  EXPECT_EQ(field.GetValue().AsString(), "");
  field.SetDataType(dtInteger);
  field.SetSearchOperator(soBetween);
  field.SetSearchExpression("5,12");
  EXPECT_EQ(field.GetValueCount(), 2);
  // GetValue is the first of the values, so for the range "5,12" it gives 5 and GetValues(1) gives
  // 12.
  EXPECT_EQ(field.GetValue().AsInteger(), 5);
  EXPECT_EQ(field.GetValues(1).AsInteger(), 12);
  EXPECT_EQ(field.GetValues(2).AsString(), "");
  field.SetDataType(dtDate);
  field.SetSearchOperator(soEqual);
  field.SetSearchExpression("1/2/2026");
  EXPECT_EQ(field.GetValue().VarType(), varDate);
  // The writer accepts any text. It is converted only when the value is read, so a bad date
  // surfaces there and not on assignment.
  field.SetSearchExpression("soon");
  EXPECT_THROW(field.GetValue(), EConvertError);
}

TEST_F(AutoSearchTest, ScriptsReadTheValuesAndDisableTheCriterion) {
  TrpAutoSearchField field(nullptr);
  field.SetDataType(dtInteger);
  field.SetSearchOperator(soInList);
  field.SetSearchExpression("7,8,9");
  const TscRTTI& description = TscTrpAutoSearchFieldRTTI::Class();
  TscValue value;
  // The name is given in lower case on purpose: scripts find properties regardless of letter case.
  ASSERT_TRUE(description.GetPropValue(&field, "valuecount", value));
  EXPECT_EQ(value.IntegerValue, 3);
  ASSERT_TRUE(description.GetPropValue(&field, "Value", value));
  EXPECT_EQ(value.VariantValue.AsInteger(), 7);
  auto params = description.GetParams("Values");
  ASSERT_NE(params, nullptr);
  Integer index = 2;
  Variant result;
  // Slot 0 carries the index and slot 1 receives the result. The list holds pointers to these
  // locals, so they must live until the call has returned.
  params->SetValuePointer(0, &index);
  params->SetValuePointer(1, &result);
  // Index 2 is the third item of "7,8,9", so the call writes 9 into result.
  ASSERT_TRUE(description.CallMethod(&field, "Values", params.get(), 0));
  EXPECT_EQ(result.AsInteger(), 9);
  ASSERT_TRUE(description.CallMethod(&field, "DisableCriteria", nullptr, 0));
  EXPECT_FALSE(field.CriteriaEnabled());
}

TEST_F(AutoSearchTest, GroupsFollowTheDataViewsDescriptionsInOrderOfFirstAppearance) {
  auto customers = NewDataView("Customers", 2);
  auto orders = NewDataView("Orders", 7);
  auto customersAgain = NewDataView("Customers", 5);
  auto lowerCase = NewDataView("customers", 1);  // descriptions are case-sensitive
  // This component has neither a description nor a tab order to read, so its criterion joins the
  // one without a data view in the group with the empty description.
  TComponent noProperties(nullptr);
  NewCriterion("Name", customers.get());
  NewCriterion("OrderNo", orders.get());
  NewCriterion("Loose", nullptr);
  NewCriterion("City", customersAgain.get());
  NewCriterion("Plain", &noProperties);
  NewCriterion("customers", lowerCase.get());

  // Six criteria make four groups: Name and City share "Customers" although their views are
  // different objects, and Loose and Plain share the empty description.
  TrpAutoSearchGroups groups(nullptr);
  groups.BuildGroups(ReportCriteria());
  ASSERT_EQ(groups.GroupCount(), 4);
  const std::vector<std::string> descriptions = {"Customers", "Orders", "", "customers"};
  const std::vector<Integer> tabOrders = {5, 7, 0, 1};  // the last criterion filed decides
  for (Integer i = 0; i < 4; ++i) {
    EXPECT_EQ(groups.GetGroup(i)->Description(), descriptions[i]);
    EXPECT_EQ(groups.GetGroup(i)->TabOrder(), tabOrders[i]);
    EXPECT_EQ(groups.IndexOfDescription(descriptions[i]), i);
  }
  EXPECT_EQ(groups.IndexOfDescription("CUSTOMERS"), -1);
  EXPECT_EQ(groups.GetGroup(4), nullptr);
  EXPECT_EQ(groups.GetGroup(-1), nullptr);
  // The group's data view comes from its first criterion, while its tab order above came from the
  // last one filed: view 2 is returned although the tab order is 5.
  EXPECT_EQ(groups.GetGroup(0)->GetDataView(), customers.get());

  // The vector starts with an entry so that the next check also proves that GetFields replaces the
  // content instead of adding to it.
  std::vector<TrpAutoSearchField*> fields{report_->GetAutoSearchField(0)};
  groups.GetFields(fields);
  // The order is group by group, not the report's: City moves ahead of OrderNo because its group
  // appeared first.
  EXPECT_EQ(FieldNames(fields), (std::vector<std::string>{"Name", "City", "OrderNo", "Loose", "Plain", "customers"}));
  // Listed, not taken: the criteria stay the report's.
  for (TrpAutoSearchField* field : fields) EXPECT_EQ(field->Parent(), report_);

  // Rebuilding starts afresh.
  groups.BuildGroups({report_->GetAutoSearchField(1)});
  groups.GetFields(fields);
  EXPECT_EQ(FieldNames(fields), (std::vector<std::string>{"OrderNo"}));
  EXPECT_EQ(report_->GetAutoSearchFieldCount(), 6);
}

// Groups built from a report only list its criteria, whereas Assign makes copies whose parent is
// the new group. That parent decides who frees a criterion, which is what the checks on pointers,
// parents and lifetimes establish.
TEST_F(AutoSearchTest, AssignedGroupsOwnCopiesAndLeaveTheReportsCriteriaAlone) {
  auto customers = NewDataView("Customers", 2);
  NewCriterion("Name", customers.get())->SetSearchExpression("Smith");
  NewCriterion("City", nullptr)->SetShowAllValues(true);
  auto source = std::make_unique<TrpAutoSearchGroups>(nullptr);
  source->BuildGroups(ReportCriteria());

  auto copy = std::make_unique<TrpAutoSearchGroups>(nullptr);
  copy->Assign(source.get());
  ASSERT_EQ(copy->GroupCount(), 2);
  EXPECT_EQ(copy->GetGroup(0)->Description(), "Customers");
  EXPECT_EQ(copy->GetGroup(0)->TabOrder(), 2);
  std::vector<TrpAutoSearchField*> originals, copies;
  source->GetFields(originals);
  copy->GetFields(copies);
  ASSERT_EQ(copies.size(), 2u);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    EXPECT_NE(copies[i], originals[i]);
    EXPECT_EQ(copies[i]->Parent(), copy->GetGroup(static_cast<Integer>(i)));
    // Position is left out because City is second in the report but alone in its copied group.
    EXPECT_EQ(PublishedValues(copies[i], false), PublishedValues(originals[i], false));
  }
  // A copy of copies is a copy again (owned criteria are copied like listed ones).
  TrpAutoSearchGroups again(nullptr);
  again.Assign(copy.get());
  std::vector<TrpAutoSearchField*> third;
  again.GetFields(third);
  EXPECT_EQ(FieldNames(third), (std::vector<std::string>{"Name", "City"}));
  EXPECT_NE(third[0], copies[0]);

  // Freeing the copy frees its own criteria only; freeing the source frees none.
  copy.reset();
  source.reset();
  EXPECT_EQ(FieldNames(ReportCriteria()), (std::vector<std::string>{"Name", "City"}));
  EXPECT_EQ(report_->GetAutoSearchField(0)->SearchExpression(), "Smith");
  // One remaining listener shows that the freed source also took itself off the criterion's
  // notification list.
  EXPECT_EQ(report_->GetAutoSearchField(0)->GetNotifyCount(), 1);  // the report alone

  TrpAutoSearchGroup stranger(nullptr);
  EXPECT_THROW(again.Assign(&stranger), EConvertError);
}

TEST_F(AutoSearchTest, ReleasingAGroupFreesItsCopiesAndUnlinksTheReportsCriteria) {
  TrpAutoSearchField* name = NewCriterion("Name", nullptr);
  TrpAutoSearchGroup source(nullptr);
  source.AddField(name);
  source.AddField(name);  // listed once
  TrpAutoSearchGroup group(nullptr);
  // The group now owns a copy of the criterion. Adding the report's own one further down gives it
  // a mixed content, so a single release has to handle both kinds.
  group.AssignGroup(&source);
  TrpAutoSearchField* owned = group.GetField(0);
  bool ownedFreed = false;
  // The watcher registers with the owned copy to learn of its removal. It only compares the
  // pointer, since the copy must not be touched once it has been freed.
  auto watcher = std::make_unique<reporttest::TTestScriptee>(nullptr);
  watcher->AddNotify(owned);
  watcher->OnNotify = [&](TObject*, TrpCommunicator* Sender, Byte Operation) {
    if (Sender == owned && Operation == kNotifyRemove) ownedFreed = true;
  };
  group.AddField(name);
  ASSERT_EQ(group.FieldCount(), 2);
  EXPECT_EQ(name->GetNotifyCount(), 3);  // report, source, group

  // The copy is freed and the report's criterion merely unlinked, so its listeners drop from 3 to
  // 2: the report and source.
  group.ReleaseFields();
  EXPECT_EQ(group.FieldCount(), 0);
  EXPECT_TRUE(ownedFreed);
  EXPECT_EQ(name->Parent(), report_);
  EXPECT_EQ(name->GetNotifyCount(), 2);
  EXPECT_EQ(report_->GetAutoSearchFieldCount(), 1);

  // Re-assigning a group that lists the report's criteria releases them instead of freeing them.
  source.AssignGroup(&group);
  EXPECT_EQ(source.FieldCount(), 0);
  EXPECT_EQ(report_->GetAutoSearchFieldCount(), 1);
  EXPECT_EQ(name->GetNotifyCount(), 1);
}

TEST_F(AutoSearchTest, AListedCriterionThatIsFreedLeavesItsGroup) {
  TrpAutoSearchField* name = NewCriterion("Name", nullptr);
  TrpAutoSearchField* city = NewCriterion("City", nullptr);
  TrpAutoSearchGroups groups(nullptr);
  groups.BuildGroups(ReportCriteria());
  // The group hears of the removal and drops its pointer; without that, GetFields would hand out a
  // freed criterion.
  FreeObject(name);
  std::vector<TrpAutoSearchField*> fields;
  groups.GetFields(fields);
  EXPECT_EQ(fields, std::vector<TrpAutoSearchField*>{city});
}

// Only the first criterion's view of each group is written: "Customers" held 3 from its last view,
// is set to 1, and first receives the 1 while second keeps its 3.
TEST_F(AutoSearchTest, FreeingTheGroupsWritesEachTabOrderIntoTheFirstCriterionsDataView) {
  auto first = NewDataView("Customers", 2);
  auto second = NewDataView("Customers", 3);
  auto orders = NewDataView("Orders", 4);
  NewCriterion("Name", first.get());
  NewCriterion("City", second.get());
  NewCriterion("OrderNo", orders.get());
  auto gone = NewDataView("Gone", 9);
  NewCriterion("Vanished", gone.get());
  TrpAutoSearchGroups groups(nullptr);
  groups.BuildGroups(ReportCriteria());
  groups.GetGroup(0)->SetTabOrder(1);
  groups.GetGroup(1)->SetTabOrder(0);
  // The view goes before the groups are freed, so FreeGroups meets a group whose criterion has no
  // view left and must have nothing to write for it.
  gone.reset();  // the criterion forgets a data view that is freed
  EXPECT_EQ(report_->GetAutoSearchField(3)->DataView(), nullptr);

  groups.FreeGroups();
  EXPECT_EQ(groups.GroupCount(), 0);
  EXPECT_EQ(first->AutoSearchTabOrder, 1);
  EXPECT_EQ(second->AutoSearchTabOrder, 3);
  EXPECT_EQ(orders->AutoSearchTabOrder, 0);
  EXPECT_EQ(report_->GetAutoSearchFieldCount(), 4);
  // With the groups gone, no listener but the report may remain on any criterion.
  for (TrpAutoSearchField* field : ReportCriteria()) EXPECT_EQ(field->GetNotifyCount(), 1);
}

TEST_F(AutoSearchTest, GroupsWithTheirCriteriaStreamAndReadBack) {
  auto customers = NewDataView("Customers", 2);
  NewCriterion("Name", customers.get());
  TrpAutoSearchField* city = NewCriterion("City", nullptr);
  FillEveryProperty(city);
  TrpAutoSearchGroups listed(nullptr);
  listed.BuildGroups(ReportCriteria());
  TrpAutoSearchGroups groups(nullptr);
  // The stream is written from groups that own their criteria, so copies are made first and the
  // listing groups are dropped.
  groups.Assign(&listed);
  listed.FreeGroups();

  const std::string bytes = reporttest::ComponentBytes(&groups);
  // Turning the bytes into the text form and back must lose nothing.
  EXPECT_EQ(reporttest::ThroughTextForm(bytes), bytes);
  TrpAutoSearchGroups read(nullptr);
  {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
    // Writing leaves the position at the end, so the stream is rewound before reading.
    stream.SetPosition(0);
    stream.ReadComponent(&read);
  }
  ASSERT_EQ(read.GroupCount(), 2);
  EXPECT_EQ(read.GetGroup(0)->Description(), "Customers");
  EXPECT_EQ(read.GetGroup(0)->TabOrder(), 2);
  EXPECT_EQ(read.GetGroup(1)->Description(), "");
  EXPECT_EQ(read.GetGroup(1)->TabOrder(), 0);
  std::vector<TrpAutoSearchField*> written, readBack;
  groups.GetFields(written);
  read.GetFields(readBack);
  ASSERT_EQ(readBack.size(), 2u);
  for (std::size_t i = 0; i < readBack.size(); ++i) {
    // Position is included this time, because a criterion read back sits at the same place in its
    // group as the one written.
    EXPECT_EQ(PublishedValues(readBack[i]), PublishedValues(written[i]));
    // The 27 properties set by FillEveryProperty plus Position and Mandatory make 29. A newly
    // published property has to be added to the fill and to this count.
    EXPECT_EQ(PublishedValues(readBack[i]).size(), 29u);
    EXPECT_EQ(readBack[i]->Parent(), read.GetGroup(static_cast<Integer>(i)));
  }
  // Writing the groups that were read must give the same bytes again, which also covers state the
  // property comparison does not look at.
  EXPECT_EQ(reporttest::ComponentBytes(&read), bytes);
}

}  // namespace

namespace {

// A template keeps the report's criteria: saved with the report, they come back from a load, which
// replaces the criteria the report had.
TEST_F(AutoSearchTest, ATemplateKeepsTheCriteriaAndItsLoadReplacesTheReportsOwn) {
  TrpAutoSearchField* paid = report_->CreateAutoSearchField("Orders", "Paid", "Paid on", dtDate,
                                                            soGreaterThanOrEqualTo, "1/15/2026", true);
  // Loading looks classes up by name, so the report's class is registered before the template is
  // used.
  RegisterClasses({TrpReport::StaticClass()});
  TMemoryStream stream;
  report_->Template()->SaveToStream(&stream);
  // The template was saved while Paid was the only criterion. This change and the extra criterion
  // come afterwards and must both be gone after the load.
  paid->SetSearchExpression("changed");
  NewCriterion("Extra", nullptr);
  stream.SetPosition(0);
  report_->Template()->LoadFromStream(&stream);
  // The list is fetched anew because the load replaces the criteria, so paid may no longer be
  // used.
  const std::vector<TrpAutoSearchField*> criteria = ReportCriteria();
  ASSERT_EQ(FieldNames(criteria), std::vector<std::string>{"Paid"});
  EXPECT_EQ(criteria[0]->TableName(), "Orders");
  EXPECT_EQ(criteria[0]->FieldAlias(), "Paid on");
  EXPECT_EQ(criteria[0]->DataType(), dtDate);
  EXPECT_EQ(criteria[0]->SearchOperator(), soGreaterThanOrEqualTo);
  EXPECT_EQ(criteria[0]->SearchExpression(), "1/15/2026");
  EXPECT_TRUE(criteria[0]->Mandatory());
  // A loaded criterion is owned by the report's owner, not by the report itself, although the
  // report lists it.
  EXPECT_EQ(criteria[0]->Owner(), report_->Owner());
}

}  // namespace
