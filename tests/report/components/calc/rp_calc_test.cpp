// Totals, variables and the report's own values: what they accumulate and print over generated
// pages, their look-ahead texts, rollback and carry, cache records, scripting and streams.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/runtime/units.h"
#include "platform/core/variant/variant.h"
#include "platform/os/system/clock.h"
#include "report/components/calc/rp_calc_rtti.h"
#include "report/components/calc/rp_db_calc.h"
#include "report/components/calc/rp_look_ahead_list.h"
#include "report/components/calc/rp_system_variable.h"
#include "report/components/calc/rp_variable.h"
#include "report/components/region/rp_region.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/cache/rp_cache_stream.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_rtti.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/templates/rp_report_template.h"
#include "report/output/draw_commands/rp_draw_variable.h"
#include "tests/report/components/calc/calc_fixture.h"
#include "tests/support/report/engine_reports.h"

namespace calctest {

// A pipeline of one record whose fields hold the values a test gives.
class TCalcValuesPipeline : public TrpDataPipeline {
  PR_CLASS(TCalcValuesPipeline, TrpDataPipeline)

 public:
  // No constructor argument names a field: a test fills Fields itself before the first Compute,
  // and may change a value between two computations to feed the next one.
  explicit TCalcValuesPipeline(TComponent* AOwner) : TrpDataPipeline(AOwner) {}
  // Field name to its type and value. Both getters look a name up with at(), so a field that the
  // test did not enter throws std::out_of_range instead of reading as empty.
  std::map<std::string, std::pair<TrpDataType, Variant>> Fields;
  // Active from the start, so a test can compute totals by hand without opening data or running a
  // report.
  bool GetActive() const override { return true; }
  TrpDataType GetFieldDataType(const std::string& FieldName) override { return Fields.at(FieldName).first; }
  Variant GetFieldValue(const std::string& FieldName) override { return Fields.at(FieldName).second; }
};

}  // namespace calctest
PR_IMPLEMENT_CLASS(calctest::TCalcValuesPipeline)

namespace {

using calctest::TCalcValuesPipeline;

// --- data calculation ----------------------------------------------------------------------------

TEST_F(CalcTest, TotalsOfAFieldOverTheTextPipeline) {
  // A case gives the total's type, the records of the single field F1, that field's type and the
  // printed result. The minimum of 5 and 7 must be 5 and the maximum of -5 and -7 must be -5, so a
  // total that compared its values with a starting 0 would fail. Texts can be counted, but their
  // sum is 0.
  struct Case {
    TrpDBCalcType type;
    std::vector<std::string> records;
    TrpDataType fieldType;
    std::string total;
  } cases[] = {
      {dcSum, {"1", "2", "3"}, dtInteger, "6"},      {dcAverage, {"1", "2", "3"}, dtInteger, "2"},
      {dcCount, {"1", "2", "3"}, dtInteger, "3"},    {dcMinimum, {"1", "2", "3"}, dtInteger, "1"},
      {dcMaximum, {"1", "2", "3"}, dtInteger, "3"},  {dcMinimum, {"5", "7"}, dtInteger, "5"},
      {dcMaximum, {"-5", "-7"}, dtInteger, "-5"},    {dcCount, {"a", "b", "c", "d"}, dtString, "4"},
      {dcSum, {"a", "b", "c", "d"}, dtString, "0"},
  };
  for (const Case& c : cases) {
    // The fixture holds one report at a time, so a case starts by replacing it; bands, data and
    // totals of the case before must not be used after this line.
    report_ = std::make_unique<TEngineReport>();
    Data(c.records, {c.fieldType});
    report_->AddBand<TrpDetailBand>(5000);
    // The total stands in the summary band, which prints after the last detail, so its text covers
    // the whole run.
    NewCalc(report_->AddBand<TrpSummaryBand>(5000), 1000, c.type, "F1");
    const CalcPageTexts pages = CalcTextsOf(report_->Request(psAll));
    ASSERT_EQ(pages.size(), 1u);
    // Columns are read in page coordinates: the total's 1000 from the band's left plus the 10000
    // of the page margin gives 11000.
    EXPECT_EQ(CalcColumn(pages, 11000)[0], std::vector<std::string>{c.total})
        << int(c.type) << " over " << c.records.size() << " records";
  }
}

TEST_F(CalcTest, TotalTextsByTypeBlankAndDesignCaption) {
  // The pipeline is set up by hand and no report runs, so the test itself must call Reset and
  // Compute in the order a run would.
  auto* pipeline = new TCalcValuesPipeline(report_->Report()->Owner());
  pipeline->Fields["Paid"] = {dtDate, Variant::FromDateTime(45000)};
  pipeline->Fields["Amount"] = {dtInteger, Variant(0)};
  auto* calc = New<TrpDBCalc>(nullptr, 0);
  calc->SetDataPipeline(pipeline);
  calc->SetDataField("Paid");
  calc->Reset();
  calc->Compute();
  calc->Compute();
  // Two computations of 45000 add up to 90000, and the field's date type decides how that number
  // is written.
  EXPECT_EQ(calc->GetText(), DateTimeToStr(90000)) << "a date total prints as a date-time";
  pipeline->Fields["Paid"].second = Variant::FromDateTime(0);
  calc->Reset();
  calc->Compute();
  EXPECT_EQ(calc->GetText(), "") << "a zero date total prints nothing";

  calc->SetDataField("Amount");
  calc->SetDBCalcType(dcAverage);
  // The reset leaves no computed record, so the average has a count of 0 to divide by; it must
  // answer 0 rather than fail on the division.
  calc->Reset();
  EXPECT_EQ(calc->GetText(), "0") << "the average of nothing";
  calc->SetBlankWhenZero(true);
  EXPECT_EQ(calc->GetText(), "");

  // In design state GetText answers a caption built from the total's type and field instead of a
  // value. With no field named, a count shows "*", as it needs none, while a maximum shows "?".
  calc->IncludeState(kStateDesign);
  calc->SetDataPipeline(nullptr);
  struct Caption {
    TrpDBCalcType type;
    std::string field, caption;
  } captions[] = {{dcSum, "Amount", "Sum(Amount)"}, {dcCount, "", "Count(*)"}, {dcMaximum, "", "Maximum(?)"}};
  for (const Caption& c : captions) {
    calc->SetDataField(c.field);
    calc->SetDBCalcType(c.type);
    EXPECT_EQ(calc->GetText(), c.caption);
  }
}

TEST_F(CalcTest, ScriptsReadAndChangeATotal) {
  auto* pipeline = new TCalcValuesPipeline(report_->Report()->Owner());
  pipeline->Fields["Amount"] = {dtInteger, Variant(4)};
  auto* calc = New<TrpDBCalc>(nullptr, 0);
  calc->SetDataPipeline(pipeline);
  calc->SetDataField("Amount");
  calc->Reset();
  // Three computations of the amount 4 leave a value of 12 and a count of 3; the checks below read
  // both through the script interface, the count under the name Divisor.
  for (int i = 0; i < 3; ++i) calc->Compute();
  const TscRTTI& rtti = TscTrpDBCalcRTTI::Class();
  TscValue value;
  ASSERT_TRUE(rtti.GetPropValue(calc, "Divisor", value));
  EXPECT_EQ(value.DoubleValue, 3);
  ASSERT_TRUE(rtti.GetPropValue(calc, "Value", value));
  EXPECT_EQ(value.VariantValue.AsDouble(), 12);
  // The script hands over a text; the total converts it on the way in, so Value() is the number
  // 7.5 afterwards.
  value.VariantValue = Variant("7.5");
  ASSERT_TRUE(rtti.SetPropValue(calc, "Value", value));
  EXPECT_EQ(calc->Value(), 7.5) << "a written value is stored as a double";

  TscPropRec rec;
  ASSERT_TRUE(rtti.GetPropRec(calc->ClassType(), "GetLookAheadValue", rec));
  ASSERT_NE(rec.Params, nullptr);
  // A look-ahead key is made of numbers padded on the left to eight places and parted by a bar.
  // Result starts as "unset" so that the check below proves the call wrote to it.
  std::string key = "       1|       0", result = "unset";
  // The parameter list takes pointers to key and result, so both strings have to outlive
  // CallMethod, which writes its answer straight into result.
  rec.Params->SetValuePointer(rec.Params->IndexOf("aLookAheadKey"), &key);
  rec.Params->SetValuePointer(rec.Params->IndexOf("Result"), &result);
  ASSERT_TRUE(rtti.CallMethod(calc, "GetLookAheadValue", rec.Params.get(), 0));
  EXPECT_EQ(result, "0") << "a key never recorded";

  // Clear takes no parameters, hence the null list, and puts both the value and the count back to
  // 0.
  ASSERT_TRUE(rtti.CallMethod(calc, "Clear", nullptr, 0));
  EXPECT_EQ(calc->Value(), 0);
  EXPECT_EQ(calc->Count(), 0);
}

// The total is saved into a cache record of 32 bytes, whose bytes are then checked at fixed
// offsets: the draw flag at 0, the reset flag at 9, the count at 16 and the value at 24. Changing
// the layout would break this test even if saving and restoring still agreed with each other.
TEST_F(CalcTest, TheTotalsCacheRecordFieldByField) {
  auto* pipeline = new TCalcValuesPipeline(report_->Report()->Owner());
  pipeline->Fields["Amount"] = {dtDouble, Variant(2.5)};
  auto* calc = New<TrpDBCalc>(nullptr, 0);
  calc->SetDataPipeline(pipeline);
  calc->SetDataField("Amount");
  calc->Reset();
  calc->Compute();
  calc->Compute();
  // The stream is made with the total's own record size, and record 0 is the only one written, so
  // the stream's size afterwards equals one record.
  TrpCacheStream cache(calc->CacheRecordSize(), std::make_unique<TMemoryStream>());
  calc->SetCacheStream(&cache);
  calc->SetCacheCount(1);
  calc->SetDrawComponent(true);
  calc->SaveToCache(0);
  ASSERT_EQ(cache.Size(), 32);
  const auto* record = static_cast<const Byte*>(static_cast<TMemoryStream*>(cache.Storage())->Memory());
  double count = 0, total = 0;
  std::memcpy(&count, record + 16, sizeof count);
  std::memcpy(&total, record + 24, sizeof total);
  EXPECT_EQ(record[0], 1) << "DrawComponent";
  EXPECT_EQ(record[9], 0) << "ResetOnCompute, off after a computation";
  EXPECT_EQ(count, 2);
  EXPECT_EQ(total, 5);
  // A third computation moves the total to 7.5 and the count to 3, so the restore has something to
  // undo: it must bring back 5 and 2.
  calc->Compute();
  calc->RestoreFromCache(0);
  EXPECT_EQ(calc->Value(), 5);
  EXPECT_EQ(calc->Count(), 2);
}

// --- look-ahead ----------------------------------------------------------------------------------

// Group A 1+2, B 5+6+7, C 3: a group header total with look-ahead prints, in two passes, the
// total its footer prints; in one pass the value it has when printed.
TEST_F(CalcTest, AGroupHeaderTotalLooksAheadOnlyInTwoPasses) {
  // The same report runs once with each pass setting; the footer totals must not differ between
  // them, while the header totals must.
  for (const TrpPassSettingType passes : {psTwoPass, psOnePass}) {
    report_ = std::make_unique<TEngineReport>();
    Data({"A,1", "A,2", "B,5", "B,6", "B,7", "C,3"}, {dtString, dtInteger});
    report_->AddBand<TrpDetailBand>(5000);
    TrpGroup* group = report_->AddGroup(1, 5000, 5000);
    TrpDBCalc* ahead = NewCalc(group->HeaderBand(), 1000, dcSum, "F2");
    // With the group as its reset group the total starts again at each group: 1+2 gives 3, 5+6+7
    // gives 18, and C gives 3.
    ahead->SetResetGroup(group);
    ahead->SetLookAhead(true);
    EXPECT_EQ(report_->Report()->PassSetting(), psTwoPass) << "look-ahead asks for two passes";
    // The pass setting has to be written after SetLookAhead, which itself turns it to two passes;
    // in the other order the one-pass case would run in two.
    report_->Report()->SetPassSetting(passes);
    NewCalc(group->FooterBand(), 30000, dcSum, "F2")->SetResetGroup(group);
    const CalcPageTexts pages = CalcTextsOf(report_->Request(psAll));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(CalcColumn(pages, 40000)[0], (std::vector<std::string>{"3", "18", "3"}));
    // In one pass a header prints when only the first record of its group has been counted, which
    // gives 1 for A and 5 for B. C has a single record, so its header shows 3 either way.
    const std::vector<std::string> headers =
        passes == psTwoPass ? std::vector<std::string>{"3", "18", "3"} : std::vector<std::string>{"1", "5", "3"};
    EXPECT_EQ(CalcColumn(pages, 11000)[0], headers) << "passes " << int(passes);
  }
}

// Twenty records of 1..20 over pages of a few: each page header's total equals its footer's and
// the sum of the amounts the page shows.
TEST_F(CalcTest, APageHeaderTotalIsItsPagesTotal) {
  std::vector<std::string> records;
  for (int n = 1; n <= 20; ++n) records.push_back(std::to_string(n));
  Data(records, {dtInteger});
  // Bands of 50 mm leave room for only a few records on a page, which spreads the twenty over
  // several pages; the test insists on at least three.
  TrpBand* detail = report_->AddBand<TrpDetailBand>(50000);
  TrpDBText* amount = New<TrpDBText>(detail, 50000);
  amount->SetDataPipeline(report_->Report()->DataPipeline());
  amount->SetDataField("F1");
  // The header prints before the records of its page, so its total can match the footer's only by
  // look-ahead. No reset group is set, and the expected texts show both totals starting again on
  // each page.
  NewCalc(report_->AddBand<TrpHeaderBand>(5000), 1000, dcSum, "F1")->SetLookAhead(true);
  NewCalc(report_->AddBand<TrpFooterBand>(5000), 30000, dcSum, "F1");
  const CalcPageTexts pages = CalcTextsOf(report_->Request(psAll));
  ASSERT_GE(pages.size(), 3u);
  const auto headers = CalcColumn(pages, 11000), footers = CalcColumn(pages, 40000), amounts = CalcColumn(pages, 60000);
  int grand = 0;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    int sum = 0;
    for (const std::string& text : amounts[page]) sum += std::stoi(text);
    grand += sum;
    EXPECT_EQ(footers[page], std::vector<std::string>{std::to_string(sum)}) << "page " << page + 1;
    EXPECT_EQ(headers[page], footers[page]) << "page " << page + 1;
  }
  // The page checks compare totals with the amounts that printed, so a record lost altogether
  // would pass them. The grand total rules that out: 1 to 20 sum to 210.
  EXPECT_EQ(grand, 210);
}

// A key tells which stretch of the run a total belongs to. A group total uses the group's break
// number, a page band uses the page alone, a column band the page and the column, and a detail
// band without a group uses neither.
TEST_F(CalcTest, LookAheadKeysByResetGroupPageAndColumn) {
  Data({"A,1"}, {dtString, dtInteger});
  TrpGroup* group = report_->AddGroup(1, 5000, 5000);
  report_->Report()->SetPassSetting(psTwoPass);
  // The break number is set by hand, as no run counts the breaks here; 7 differs from the page 4
  // and column 2 used below, so the key shows which of them was taken.
  group->SetBreakNo(7);
  struct Case {
    TrpBand* band;
    bool grouped;
    std::string key;
  } cases[] = {
      {group->HeaderBand(), true, "       7|       0"},  // the group's break: page and column ignored
      {report_->AddBand<TrpHeaderBand>(5000), false, "       4|       0"},
      {report_->AddBand<TrpFooterBand>(5000), false, "       4|       0"},
      {report_->AddBand<TrpColumnFooterBand>(5000), false, "       4|       2"},
      {report_->AddBand<TrpColumnHeaderBand>(5000), false, "       4|       2"},
      {report_->AddBand<TrpDetailBand>(5000), false, "       0|       0"},
  };
  for (const Case& c : cases) {
    TrpDBCalc* calc = NewCalc(c.band, 1000, dcSum, "F2");
    if (c.grouped) calc->SetResetGroup(group);
    // Page 4, column 2 of the run (a change to the report puts the engine back to page 0).
    report_->Report()->Engine()->SetAbsolutePageNo(4);
    report_->Report()->Engine()->SetCurrentColumn(2);
    EXPECT_EQ(calc->GetLookAheadKey(), c.key) << c.band->ClassName();
  }
  EXPECT_EQ(MakeLookAheadKey("       2|", 12, 3), "       2|      12|       3") << "a child report's prefix";
}

// The items of the list and the printed totals all listen to the same calculation. A new value is
// announced under its key: a listener with that key takes the text, and one waiting for another
// key stops listening. The test follows the number of listeners through these steps and then frees
// the parties in different orders.
TEST_F(CalcTest, TheLookAheadListFindsByKeyAndLetsPassedItemsGo) {
  auto* calc = New<TrpDBCalc>(nullptr, 0);
  TrpLookAheadList list(calc);
  list.SetValue("k1", 1, "10");
  list.SetValue("k2", 2, "20");
  list.SetValue("k3", 3, "30");
  // Three different keys have made three items, each registered as a listener of the calculation.
  EXPECT_EQ(calc->GetEventNotifyCount(), 3);
  list.SetValue("k2", 5, "25");
  EXPECT_EQ(list.GetValue("k2", "none"), "25") << "the item of the key hears its new text";
  EXPECT_EQ(list.GetValue("k1", "none"), "10");
  EXPECT_EQ(list.GetValue("k9", "none"), "none");
  EXPECT_EQ(calc->GetEventNotifyCount(), 1) << "the item before it and the one after it heard another key";
  EXPECT_EQ(list.Count(), 3) << "but stays";

  // A printed total waiting for its key, and the calculation, may each go first.
  auto* printed = NewObject<TrpDrawVariable>(nullptr);
  printed->SetLookAhead(true);
  printed->SetLookAheadKey("k3");
  // A draw variable listens through its own listener object, registered with the calculation just
  // as the list's items are.
  calc->AddEventNotify(printed->Listener());
  list.SetValue("k3", 9, "39");
  EXPECT_EQ(printed->Text(), "39");
  EXPECT_EQ(list.GetValue("k3", "none"), "39") << "the item keeps the latest text of its key";
  auto* done = NewObject<TrpDrawVariable>(nullptr);
  done->SetLookAhead(true);
  done->SetLookAheadKey("k1");
  calc->AddEventNotify(done->Listener());
  // The count is taken after the total waiting for k1 has joined, so the next value, announced for
  // k3, must lower it by exactly that one listener.
  const Integer listening = calc->GetEventNotifyCount();
  list.SetValue("k3", 9, "39");
  EXPECT_EQ(calc->GetEventNotifyCount(), listening - 1) << "a total of a finished key leaves the sender";
  EXPECT_FALSE(done->IsLookAheadPending());
  // Printed totals may be freed while the calculation lives on. The value set after these two
  // lines would reach a destroyed listener if one were still registered.
  FreeObject(done);
  FreeObject(printed);
  list.SetValue("k3", 10, "40");
  auto* orphan = NewObject<TrpDrawVariable>(nullptr);
  orphan->SetLookAhead(true);
  orphan->SetLookAheadKey("k3");
  {
    // The opposite order: the calculation goes first, while a printed total is still waiting for
    // its key. The listener must drop its link to the sender, or freeing it later would touch an
    // object already gone.
    auto* owner = New<TrpDBCalc>(nullptr, 0);
    owner->AddEventNotify(orphan->Listener());
    FreeObject(owner);
  }
  EXPECT_EQ(orphan->Listener()->GetNotifyCount(), 0) << "the freed calculation is forgotten";
  FreeObject(orphan);
}

// --- variables -----------------------------------------------------------------------------------

// Counts the modifications a variable signals.
class TCountingVariable : public TrpVariable {
 public:
  explicit TCountingVariable(TComponent* AOwner) : TrpVariable(AOwner) {}
  // The count goes up before the inherited handling runs, so a signalled modification is counted
  // and then treated as for a plain variable.
  void Change() override {
    ++Changes;
    TrpVariable::Change();
  }
  int Changes = 0;
};

// Init connects a variable to whoever announces its moment. For traversal that is the engine and
// for page, column and report moments the report, both found without being chosen; pipeline and
// group moments need the component named. The moment's code must then be set in the event mask, or
// the variable would not hear it.
TEST_F(CalcTest, EachMomentHasItsCodeAndAnnouncer) {
  TrpTextPipeline* pipeline = Data({"A"}, {dtString});
  TrpGroup* group = report_->AddGroup(1, 5000, 5000);
  auto* variable = New<TrpVariable>(report_->AddBand<TrpDetailBand>(5000), 1000);
  TrpCommunicator* engine = report_->Report()->Engine();
  TrpCommunicator* report = report_->Report();
  struct Case {
    TrpVarEventType kind;
    Integer code;
    TrpCommunicator* chosen;
    TrpCommunicator* announcer;
  } cases[] = {
      {veTraversal, 35, nullptr, engine},           {veDataPipelineTraversal, 39, pipeline, pipeline},
      {vePageStart, 21, nullptr, report},           {vePageEnd, 17, nullptr, report},
      {veColumnStart, 19, nullptr, report},         {veColumnEnd, 15, nullptr, report},
      {veReportStart, 13, nullptr, report},         {veReportEnd, 14, nullptr, report},
      {veGroupStart, 28, group, group},             {veGroupEnd, 27, group, group},
      {veGroupBeforeHeader, 29, group, group},      {veGroupBeforeFooter, 30, group, group},
  };
  for (const Case& c : cases) {
    variable->SetCalcType(c.kind);
    variable->SetCalcComponent(c.chosen);
    // Init has to follow the two setters, because it works out the announcer from the kind and the
    // chosen component.
    variable->Init();
    EXPECT_EQ(variable->CalcComponent(), c.announcer) << int(c.kind);
    EXPECT_TRUE(variable->EventMask().test(static_cast<std::size_t>(c.code))) << int(c.kind);
    EXPECT_TRUE(variable->EventMask().test(141));
    EXPECT_EQ(variable->ResetComponent(), report) << "veReportEnd by default";
  }
}

TEST_F(CalcTest, OnTheSameMomentAVariableResetsBeforeItCalculates) {
  Data(CalcRecords(20), {dtInteger});
  report_->AddBand<TrpDetailBand>(50000);
  auto* variable = New<TrpVariable>(report_->AddBand<TrpFooterBand>(5000), 1000);
  variable->SetDataType(dtInteger);
  // Calculation and reset are both tied to the page's end, which leaves their order to the
  // variable itself.
  variable->SetCalcType(vePageEnd);
  variable->SetResetType(vePageEnd);
  std::vector<int> seen;
  // The handler records the value it is given and then adds 1, so a value that survived from one
  // page end to the next would be recorded as 1 on the second page.
  variable->OnCalc = [&](TObject*, Variant& value) {
    seen.push_back(value.AsInteger());
    value = Variant(value.AsInteger() + 1);
  };
  const CalcPageTexts pages = CalcTextsOf(report_->Request(psAll));
  EXPECT_EQ(seen, std::vector<int>(pages.size(), 0)) << "each page end: cleared, then calculated";
}

TEST_F(CalcTest, CalcOrderIsClampedAndOrdersTheCalculations) {
  Data(CalcRecords(2), {dtInteger});
  TrpBand* detail = report_->AddBand<TrpDetailBand>(5000);
  std::vector<TrpVariable*> variables;
  std::string order;
  for (int i = 0; i < 4; ++i) {
    variables.push_back(New<TrpVariable>(detail, 1000 + 25000 * i));
    // An integer type keeps the count exact: a string variable calculates once more at each page
    // start and would add letters to the order.
    variables.back()->SetDataType(dtInteger);
    const char name = static_cast<char>('a' + i);
    // The letter is captured by value because it changes with each turn of the loop; the text
    // being built is shared by reference.
    variables.back()->OnCalc = [&order, name](TObject*, Variant&) { order += name; };
  }
  variables[0]->SetCalcOrder(-3);
  EXPECT_EQ(variables[0]->GetCalcOrder(), 0);
  // A place beyond the end is cut to the last one, here 3. Moving the first variable there shifts
  // the others down, so the order becomes b, c, d, a.
  variables[0]->SetCalcOrder(99);
  EXPECT_EQ(variables[0]->GetCalcOrder(), 3) << "the last of four";
  // Moving d to the front of b, c, d, a gives d, b, c, a; two records repeat it twice.
  variables[3]->SetCalcOrder(0);
  report_->Request(psAll);
  EXPECT_EQ(order, "dbcadbca") << "each record: in calculation order";
}

TEST_F(CalcTest, ValuesConvertToTheDataTypeAndPrint) {
  auto* variable = New<TrpVariable>(nullptr, 0);
  variable->SetValue(Variant(5));
  EXPECT_EQ(variable->AsString(), "5") << "an integer into a string variable";
  // A type that a variable cannot hold is ignored without an error, so the string type it started
  // with stays.
  variable->SetDataType(dtVariant);
  EXPECT_EQ(variable->DataType(), dtString) << "beyond dtString: ignored";
  variable->SetValue(Variant());
  EXPECT_EQ(variable->AsString(), "5") << "an empty variant changes nothing";
  variable->SetBlankWhenZero(true);
  variable->SetValue(Variant("0"));
  EXPECT_EQ(variable->GetText(), "0") << "a string is never blank for zero";
  variable->SetDataType(dtInteger);
  // Blank-when-zero was switched on while the variable was still a string; it takes effect now
  // that the value is a number.
  variable->SetValue(Variant(0));
  EXPECT_EQ(variable->GetText(), "");
  variable->SetDataType(dtChar);
  // The empty text is tried before the variable has held a character and again afterwards. From
  // "xyz" only the first character is kept.
  variable->SetValue(Variant(""));
  variable->SetValue(Variant("xyz"));
  EXPECT_EQ(variable->AsChar(), 'x');
  variable->SetValue(Variant(""));
  EXPECT_EQ(variable->AsChar(), 'x') << "an empty text leaves a char as it is";
  // No SetDataType comes before the typed setters here, yet GetValue and GetText answer from the
  // value just written. The raw 12345 stands for 1.2345.
  variable->SetAsCurrency(Currency::FromRaw(12345));
  EXPECT_EQ(variable->GetValue().AsCurrency().Raw(), 12345) << "currency keeps its 1/10,000";
  variable->SetAsBoolean(true);
  // The display format holds the words for true and false in that order, parted by a semicolon.
  variable->SetDisplayFormat("Yes;No");
  EXPECT_EQ(variable->GetText(), "Yes");
}

TEST_F(CalcTest, AnOnCalcKeepingTheValueSignalsNoChange) {
  Data(CalcRecords(3), {dtInteger});
  TrpBand* detail = report_->AddBand<TrpDetailBand>(5000);
  auto* keeping = new TCountingVariable(report_->Report()->Owner());
  keeping->SetBand(detail);
  keeping->SetDataType(dtInteger);
  // The handler writes the same number back in another variant type. The change must be judged on
  // the converted value, or this would count as a modification at every record.
  keeping->OnCalc = [](TObject*, Variant& value) { value = Variant(value.AsDouble()); };
  auto* counting = new TCountingVariable(report_->Report()->Owner());
  counting->SetBand(detail);
  counting->SetDataType(dtInteger);
  counting->OnCalc = [](TObject*, Variant& value) { value = Variant(value.AsInteger() + 1); };
  // Setting the band and the type may itself signal changes, so both counters start again just
  // before the run.
  keeping->Changes = counting->Changes = 0;
  report_->Request(psAll);
  EXPECT_EQ(keeping->Changes, 0);
  EXPECT_EQ(counting->Changes, 3);
}

// Stands for a script's OnCalc: appends "+" to the value it hears.
class TCalcScript : public TrpCommunicator {
 public:
  // A communicator receives only the events whose bits are set in its mask; without this bit
  // EventNotify would not be called for a calculation.
  TCalcScript() : TrpCommunicator(nullptr) { EventMask().set(kEventVariableCalc); }
  void EventNotify(TrpCommunicator*, Integer, TscParamList* Params) override {
    Variant value;
    // The value travels in the event's parameter list: it is read by name, changed and written
    // back to the same place, from where the variable takes it.
    Params->GetParamValue(Params->IndexOf("Value"), value);
    Params->SetParamValue(Params->IndexOf("Value"), Variant(value.AsString() + "+"));
  }
};

TEST_F(CalcTest, AScriptsOnCalcChangesTheValue) {
  Data(CalcRecords(3), {dtInteger});
  auto* variable = New<TrpVariable>(report_->AddBand<TrpDetailBand>(5000), 1000);
  variable->SetResetType(veGroupEnd);  // never reset in this run
  TCalcScript script;
  // No OnCalc handler is assigned, so the plus signs can only come through the event sent to this
  // listener.
  variable->AddEventNotify(&script);
  const CalcPageTexts pages = CalcTextsOf(report_->Request(psAll));
  ASSERT_EQ(pages.size(), 1u);
  // Once at the page start, once a record.
  EXPECT_EQ(CalcColumn(pages, 11000)[0], (std::vector<std::string>{"++", "+++", "++++"}));
}

TEST_F(CalcTest, AStringVariableCalculatesOnceMoreAtEachPageStart) {
  Data(CalcRecords(20), {dtInteger});
  TrpBand* detail = report_->AddBand<TrpDetailBand>(50000);
  std::map<TrpDataType, int> calculations;
  for (TrpDataType type : {dtString, dtInteger}) {
    // The two variables differ in their type alone; they share the band and the handler's work, so
    // a difference in the counts comes from the type.
    auto* variable = New<TrpVariable>(detail, type == dtString ? 1000 : 30000);
    variable->SetDataType(type);
    variable->OnCalc = [&calculations, type](TObject*, Variant&) { ++calculations[type]; };
  }
  const CalcPageTexts pages = CalcTextsOf(report_->Request(psAll));
  EXPECT_EQ(calculations[dtInteger], 20);
  // Twenty calculations come from the records and one more from the start of each page.
  EXPECT_EQ(calculations[dtString], 20 + static_cast<int>(pages.size()));
}

// The record of a variable is 56 bytes and holds a field for each kind of value side by side, not
// only the one in use. The test fills them with different values and reads them back at fixed
// offsets, which pins the layout of the cache.
TEST_F(CalcTest, TheValueRecordAtItsOffsets) {
  auto* variable = New<TrpVariable>(nullptr, 0);
  TrpCacheStream cache(variable->CacheRecordSize(), std::make_unique<TMemoryStream>());
  variable->SetCacheStream(&cache);
  variable->SetCacheCount(1);
  // Each typed setter writes its own field and must leave the others alone, so after this run of
  // calls the record holds every value at once.
  variable->SetAsBoolean(true);
  variable->SetAsChar('Q');
  variable->SetAsCurrency(Currency::FromRaw(-1234567));
  variable->SetAsInteger(-77);
  variable->SetAsDateTime(45658.25);
  variable->SetAsDouble(2.5);
  variable->SetAsExtended(DoubleToExtended80(-0.75));
  variable->SetAsSingle(1.5f);
  variable->SetDrawComponent(true);
  variable->SaveToCache(0);
  ASSERT_EQ(cache.Size(), 56);
  const auto* record = static_cast<const Byte*>(static_cast<TMemoryStream*>(cache.Storage())->Memory());
  Int64 currency = 0;
  Integer integer = 0;
  double dateTime = 0, number = 0;
  float single = 0;
  std::memcpy(&currency, record + 8, 8);
  std::memcpy(&integer, record + 16, 4);
  std::memcpy(&dateTime, record + 24, 8);
  std::memcpy(&number, record + 32, 8);
  std::memcpy(&single, record + 52, 4);
  EXPECT_EQ((std::vector<int>{record[0], record[2], record[3]}), (std::vector<int>{1, 1, 'Q'}));
  EXPECT_EQ(currency, -1234567);
  EXPECT_EQ(integer, -77);
  EXPECT_EQ(dateTime, 45658.25);
  EXPECT_EQ(number, 2.5);
  // The extended value takes ten bytes, from 40 to 49; the two unused bytes after it bring the
  // single to offset 52.
  EXPECT_EQ(Extended80::Load(record + 40), DoubleToExtended80(-0.75));
  EXPECT_EQ(single, 1.5f);
  // The gaps between fields must be written as zero, so that equal variables give equal records
  // and no stray memory ends up in the cache.
  for (int reserved : {4, 5, 6, 7, 20, 21, 22, 23, 50, 51}) EXPECT_EQ(record[reserved], 0) << reserved;
  // The integer is changed after saving, so reading -77 again shows that the restore came from the
  // record.
  variable->SetAsInteger(5);
  variable->RestoreFromCache(0);
  EXPECT_EQ(variable->AsInteger(), -77);
}

TEST_F(CalcTest, APipelineTravelsByNameAndAGroupByReference) {
  Data({"A"}, {dtString});
  TrpGroup* group = report_->AddGroup(1, 5000, 5000);
  group->SetName("Group1");
  TrpBand* detail = report_->AddBand<TrpDetailBand>(5000);
  detail->SetName("Detail1");
  auto* byPipeline = New<TrpVariable>(detail, 1000);
  byPipeline->SetName("Variable1");
  byPipeline->SetCalcType(veDataPipelineTraversal);
  byPipeline->SetCalcComponent(report_->Report()->DataPipeline());
  auto* byGroup = New<TrpVariable>(detail, 30000);
  byGroup->SetName("Variable2");
  byGroup->SetResetType(veGroupEnd);
  byGroup->SetResetComponent(group);
  // The template is saved in binary form and converted to text only to search it for the
  // properties written; the loading further down uses the binary form.
  TMemoryStream binary, text;
  report_->Report()->Template()->SaveToStream(&binary);
  // Saving leaves the position at the end of the stream, so it has to be put back before the
  // conversion can read it.
  binary.SetPosition(0);
  ObjectBinaryToText(&binary, &text);
  const std::string written(static_cast<const char*>(text.Memory()), static_cast<std::size_t>(text.Size()));
  EXPECT_NE(written.find("CalcDataPipelineName = 'Data'"), std::string::npos) << written;
  EXPECT_EQ(written.find("CalcComponent"), std::string::npos) << "a pipeline is no component reference";
  EXPECT_NE(written.find("ResetComponent = Group1"), std::string::npos) << written;

  // The conversion has read the stream to its end, so it is rewound once more for loading.
  binary.SetPosition(0);
  report_->Report()->Template()->LoadFromStream(&binary);
  // After loading, the variables are looked up by name in the report's owner instead of being used
  // through the pointers from before.
  auto* loadedPipeline = dynamic_cast<TrpVariable*>(report_->Report()->Owner()->FindComponent("Variable1"));
  auto* loadedGroup = dynamic_cast<TrpVariable*>(report_->Report()->Owner()->FindComponent("Variable2"));
  ASSERT_NE(loadedPipeline, nullptr);
  ASSERT_NE(loadedGroup, nullptr);
  EXPECT_EQ(loadedPipeline->CalcDataPipelineName(), "Data");
  // The stream holds only the pipeline's name, so loading has to find the pipeline again and set
  // it as the component.
  EXPECT_EQ(loadedPipeline->CalcComponent(), report_->Report()->DataPipeline()) << "resolved after loading";
  EXPECT_EQ(loadedGroup->ResetComponent()->Name(), "Group1");
}

// A page generated again from the cache shows the string value of its first generation, also where
// each record is a group kept together (whose own cache, saved as each group starts, once took the
// strings of every page with it).
TEST_F(CalcTest, AStringVariableOnAPageGeneratedAgain) {
  for (const bool keptTogether : {false, true}) {
    SCOPED_TRACE(keptTogether ? "groups kept together" : "no group");
    report_ = std::make_unique<TEngineReport>();
    Data(CalcRecords(20), {dtInteger});
    report_->AddBand<TrpDetailBand>(50000);
    // Field 1 differs from record to record, so with the group every record begins a new one.
    if (keptTogether) report_->AddGroup(1, 5000, 5000)->SetKeepTogether(true);
    auto* counter = New<TrpVariable>(report_->AddBand<TrpHeaderBand>(5000), 1000);
    // The text grows by one letter with each calculation, so its length tells how many came
    // before. A page made again from the wrong starting value would show a longer or shorter text.
    counter->OnCalc = [](TObject*, Variant& value) { value = Variant(value.AsString() + "x"); };
    const CalcPageTexts all = CalcTextsOf(report_->Request(psAll));
    ASSERT_GE(all.size(), 3u);
    for (Integer page : {2, 3}) {
      const CalcPageTexts again = CalcTextsOf(report_->Request(psSinglePage, {page}));
      ASSERT_FALSE(again.empty()) << page;
      // The requested page is the last one in the answer; page numbers start at 1 and the stored
      // pages at index 0.
      EXPECT_EQ(again.back(), all[static_cast<std::size_t>(page - 1)]) << page;
    }
  }
}

// When a record moves on, the variable goes back to the value B it had before the record and keeps
// the difference A - B for its next reset. The extreme values chosen here make that difference
// overflow, and it must wrap around rather than fail. The second half checks that a value which
// does not fit the type is refused.
TEST_F(CalcTest, ACarriedAmountWrapsAndAnOutOfRangeValueIsRefused) {
  Data({"A"}, {dtString});
  auto* variable = New<TrpVariable>(report_->AddBand<TrpFooterBand>(5000), 1000);
  variable->SetResetType(vePageEnd);
  bool first = true;
  // The handler acts on the first reset only, the one Init causes, and so makes B equal to 1. On
  // the later reset it must leave the value at 0, or the carried difference would not stand alone.
  variable->OnReset = [&](TObject*, Variant&) {
    if (!first) return;
    first = false;
    variable->SetAsCurrency(Currency::FromRaw(1));
    variable->SetAsInteger(1);
  };
  variable->Init();  // record B: 1 and 1/10,000
  variable->SetAsCurrency(Currency::FromRaw(std::numeric_limits<Int64>::min()));
  variable->SetAsInteger(std::numeric_limits<Integer>::min());
  // The event that a moved record causes is sent by hand, as no report runs here. Up to this point
  // A is the smallest integer and B is 1.
  variable->EventNotify(report_->Report()->Engine(), 139, nullptr);
  EXPECT_TRUE(variable->CarryPending());
  EXPECT_EQ(variable->AsInteger(), 1) << "rolled back to record B";
  // The reset clears the value and adds the carried difference. The smallest 32-bit integer minus
  // 1 wraps to the largest, and the currency does the same at 64 bits; the carry is used up by
  // this.
  variable->Reset();
  EXPECT_EQ(variable->AsInteger(), std::numeric_limits<Integer>::max()) << "A - B at 32 bits";
  EXPECT_EQ(variable->AsCurrency().Raw(), std::numeric_limits<Int64>::max()) << "A - B at 64 bits";
  EXPECT_FALSE(variable->CarryPending());

  // 1e12 is beyond a 32-bit integer and 1e300 beyond a currency, while "x" is no number at all;
  // the three must raise the same kind of error.
  struct Case {
    TrpDataType type;
    Variant value;
  } cases[] = {{dtInteger, Variant(1e12)}, {dtCurrency, Variant(1e300)}, {dtInteger, Variant("x")}};
  for (const Case& c : cases) {
    variable->SetDataType(c.type);
    // The value is noted after the type is set, because the type decides which of the stored
    // values GetValue answers.
    const Variant before = variable->GetValue();
    EXPECT_THROW(variable->SetValue(c.value), EVariantError) << int(c.type);
    EXPECT_EQ(VarCompareValue(variable->GetValue(), before), vrEqual) << "left as it was";
  }
}

// Records 1..20 in a dynamic detail band of five a page: the sixth of each page finds no room and
// moves on (event 139).  The page footer's total leaves it out and counts it on the next page,
// where it prints: the totals are the amounts each page shows and sum to the grand total.  A
// variable resetting at the page's end carries it into the next page's total, one resetting
// otherwise drops it.
TEST_F(CalcTest, ARecordMovedToTheNextPageLeavesThePageTotal) {
  // The database total must come out the same in both runs; only the variable's result depends on
  // the moment of its reset.
  for (const TrpVarEventType resetType : {vePageEnd, vePageStart}) {
    report_ = std::make_unique<TEngineReport>();
    TrpTextPipeline* data = Data(CalcRecords(20), {dtInteger});
    TrpBand* detail = report_->AddBand<TrpDetailBand>(50000);
    detail->SetPrintHeight(phDynamic);
    TrpDBText* amount = New<TrpDBText>(detail, 50000);
    amount->SetDataPipeline(data);
    amount->SetDataField("F1");
    // The amount's box is as tall as its band, so it needs the full 50 mm to print.
    amount->SetBounds(50000, 0, 20000, 50000);
    TrpBand* footer = report_->AddBand<TrpFooterBand>(5000);
    NewCalc(footer, 1000, dcSum, "F1");
    auto* variable = New<TrpVariable>(footer, 30000);
    variable->SetDataType(dtInteger);
    variable->SetResetType(resetType);
    variable->OnCalc = [data](TObject*, Variant& value) {
      value = Variant(value.AsInteger() + data->GetFieldValue("F1").AsInteger());
    };
    const CalcPageTexts pages = CalcTextsOf(report_->Request(psAll));
    ASSERT_EQ(pages.size(), 4u);
    const auto calcs = CalcColumn(pages, 11000), variables = CalcColumn(pages, 40000),
               amounts = CalcColumn(pages, 60000);
    int grand = 0, carried = 0, calcGrand = 0;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      int shown = 0;
      for (const std::string& text : amounts[page]) shown += std::stoi(text);
      // Page 2 shows 6 to 10, which sum to 40, and its first amount, 6, is the record that found
      // no room on page 1.
      const int moved = std::stoi(amounts[page].front());  // the record the page before could not hold
      // A variable reset at the page's end gets the moved amount back, so page 2 gives 40. Reset
      // at the page's start it loses it and gives 34. Page 1 has nothing moved into it and gives
      // 15 both times.
      const int total = resetType == vePageEnd ? shown : page == 0 ? shown : shown - moved;
      EXPECT_EQ(calcs[page], std::vector<std::string>{std::to_string(shown)}) << "page " << page + 1;
      EXPECT_EQ(variables[page], std::vector<std::string>{std::to_string(total)}) << "page " << page + 1;
      grand += std::stoi(variables[page][0]);
      calcGrand += std::stoi(calcs[page][0]);
      carried += page == 0 ? 0 : moved;
    }
    // The records moved are 6, 11 and 16, together 33, so the variable that drops them sums to 177
    // instead of 210.
    EXPECT_EQ(grand, resetType == vePageEnd ? 210 : 210 - carried) << int(resetType);
    EXPECT_EQ(calcGrand, 210);
  }
}

// Page and column totals count each record where the amount they sum prints: after a title that
// stretches over page 1 and part of page 2 (page 1 prints no record); for a record whose stretching
// text begins 2 mm above a page's foot while its amount prints on the page; for a band split after
// its amount (a text 29 mm below it finds no room and prints on the next page, so the amount counts
// where it printed); for an amount in a region shifted below a stretching text longer than a page
// (it prints, and counts, on the page where that text ends); in top-to-bottom columns of one or seven
// records (the column's reset comes before its first record); and in columns filled left to right,
// where each column's footer holds its own records: seven records in rows of three, and over pages
// whose last row leaves columns empty (their footers print 0); with groups kept together, whose
// last group of a page moves on (the columns' footers print on that page as on any); with a
// summary holding a child report that takes a page of its own after the columns (no column starts
// there, so no column footer prints); and for amounts in runs of three that print only where they
// change (a repeat generated and left blank counts where its record prints), also in groups kept
// together (a group moved to the next page hides its first amount again when that page is made
// again from the cache).  Beside each total a
// variable sums the amount in its OnCalc, resetting at the page's end in the page footer and at the
// column's end in the column footer: it follows the moved records as the total does.  Each total
// equals the amounts of the records printed beside it, the totals sum to the grand total, and each
// page generated again from the cache prints as it did.
TEST_F(CalcTest, PageAndColumnTotalsCountEachRecordWhereItPrints) {
  // Fields left out of a case keep their defaults, which mean the feature is absent: a content
  // height, split or group size of 0 adds nothing, and a run of 1 gives each record its own
  // amount.
  struct Case {
    const char* what;
    int records, columns;
    TrpColumnTraversalType traversal = ctTopToBottom;
    Integer titleContent = 0, recordContent = 0;
    // A text this far below the amount; the amount in a region shifted below the stretching text.
    Integer splitTop = 0;
    bool amountShifted = false;
    // Groups of this many records kept together; a summary band this tall, holding a child report.
    int groupSize = 0;
    Integer summaryHeight = 0;
    // Amounts in runs of this many equal values, each printed only where it changes.
    int run = 1;
  } cases[] = {
      {.what = "a title over a page and a half", .records = 20, .columns = 1, .titleContent = 400000},
      {.what = "a record begun at a page's foot", .records = 12, .columns = 1, .recordContent = 67500},
      {.what = "one record in a column", .records = 1, .columns = 2},
      {.what = "seven records a column", .records = 14, .columns = 2},
      {.what = "seven records left to right", .records = 7, .columns = 3, .traversal = ctLeftToRight},
      {.what = "one record on a later page left to right", .records = 22, .columns = 3, .traversal = ctLeftToRight},
      {.what = "a band split after its amount", .records = 20, .columns = 1, .splitTop = 29000},
      {.what = "a band split after its amount in columns", .records = 20, .columns = 2, .splitTop = 29000},
      {.what = "a band split after its amount left to right", .records = 20, .columns = 2,
       .traversal = ctLeftToRight, .splitTop = 29000},
      {.what = "an amount below a text longer than a page", .records = 4, .columns = 1, .recordContent = 300000,
       .amountShifted = true},
      {.what = "an amount below a text longer than a page in columns", .records = 4, .columns = 2,
       .recordContent = 300000, .amountShifted = true},
      {.what = "an amount below a text longer than a page left to right", .records = 4, .columns = 2,
       .traversal = ctLeftToRight, .recordContent = 300000, .amountShifted = true},
      {.what = "groups of seven kept together in columns", .records = 45, .columns = 3, .groupSize = 7},
      {.what = "groups of seven kept together left to right", .records = 45, .columns = 3,
       .traversal = ctLeftToRight, .groupSize = 7},
      {.what = "a summary with a child report on a page of its own in columns", .records = 14, .columns = 2,
       .summaryHeight = 250000},
      {.what = "repeated amounts left blank", .records = 21, .columns = 1, .run = 3},
      {.what = "records begun at a column's foot", .records = 12, .columns = 2, .recordContent = 67500},
      {.what = "groups of seven kept together over repeated amounts", .records = 45, .columns = 1, .groupSize = 7,
       .run = 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    report_ = std::make_unique<TEngineReport>();
    // Record n: its amount (n, or its run's number times 100), then its group, then its number.
    const auto amountOf = [&c](int n) { return c.run == 1 ? n : ((n - 1) / c.run + 1) * 100; };
    std::vector<std::string> lines;
    for (int n = 1; n <= c.records; ++n) {
      lines.push_back(std::to_string(amountOf(n)));
      // Seven records share a group: 1 to 7 are G0 and 8 to 14 are G1. Of 45 records the last
      // three make up a short group, G6. The extra field moves the record's number from F2 to F3.
      if (c.groupSize != 0) lines.back() += ",G" + std::to_string((n - 1) / c.groupSize);
      lines.back() += "," + std::to_string(n);
    }
    TrpTextPipeline* data = Data(lines, {dtInteger});
    if (c.titleContent != 0) {
      TrpBand* title = report_->AddBand<TrpTitleBand>(10000);
      title->SetPrintHeight(phDynamic);
      auto* stretch = report_->AddObject<TStretchText>(title, "T", 0, 1000);
      stretch->SetStretch(true);
      stretch->ContentHeight = c.titleContent;
    }
    // The columns share 180 mm: two are 90 mm wide and three are 60 mm.
    const Integer columnWidth = 180000 / c.columns;
    if (c.columns > 1) {
      report_->Report()->SetColumns(c.columns);
      report_->Report()->SetColumnWidth(columnWidth);
    }
    auto* detail = report_->AddBand<TrpDetailBand>(35000);
    detail->SetColumnTraversal(c.traversal);
    TrpDBText* amount = New<TrpDBText>(detail, 50000);
    amount->SetDataPipeline(data);
    amount->SetDataField("F1");
    amount->SetSuppressRepeatedValues(c.run > 1);
    // The number prints for every record, even where a repeated amount is left blank, so it tells
    // the checks which records stand on a page and in a column.
    TrpDBText* number = New<TrpDBText>(detail, 35000);
    number->SetDataPipeline(data);
    number->SetDataField(c.groupSize != 0 ? "F3" : "F2");
    // Only a band of dynamic height can grow with a stretching text or break off and go on over
    // the page.
    if (c.recordContent != 0 || c.splitTop != 0) detail->SetPrintHeight(phDynamic);
    if (c.splitTop != 0) report_->AddText(detail, "L", 0, c.splitTop, 4000);
    if (c.recordContent != 0) {
      auto* stretch = report_->AddObject<TStretchText>(detail, "S", 0, 1000);
      stretch->SetStretch(true);
      stretch->ContentHeight = c.recordContent;
      // The number goes into the shifted region together with the amount, so both print on the
      // same page. Left outside, it would credit the record to the page where the band began.
      if (c.amountShifted) {
        auto* region = New<TrpRegion>(detail, 50000);
        region->SetShiftRelativeTo(stretch);
        amount->SetRegion(region);
        number->SetRegion(region);
      }
    }
    // A total and a variable summing the amount in a footer at Left, reset at End.
    const auto addTotals = [&](TrpBand* Footer, Integer Left, TrpVarEventType End) {
      // The total and the variable measure the same thing in two ways, 24 mm apart, so that they
      // can be read as separate columns and compared.
      TrpDBCalc* total = NewCalc(Footer, Left, dcSum, "F1");
      auto* variable = New<TrpVariable>(Footer, Left + 24000);
      variable->SetDataType(dtInteger);
      variable->SetResetType(End);
      variable->OnCalc = [data](TObject*, Variant& value) {
        value = Variant(value.AsInteger() + data->GetFieldValue("F1").AsInteger());
      };
      return total;
    };
    TrpDBCalc* calc = nullptr;
    // With columns there are two sets of totals. The page footer's stand 1 mm further right than
    // the first column's footer, at 12000 instead of 11000 on the page, so their texts can be told
    // apart. calc keeps the column footer's total, whose cache records are read later.
    if (c.columns > 1) {
      calc = addTotals(report_->AddBand<TrpColumnFooterBand>(5000), 1000, veColumnEnd);
      addTotals(report_->AddBand<TrpFooterBand>(5000), 2000, vePageEnd);
    } else {
      calc = addTotals(report_->AddBand<TrpFooterBand>(5000), 1000, vePageEnd);
    }
    // The group breaks on field 2, which holds the group's name in these cases.
    if (c.groupSize != 0) report_->AddGroup(2, 5000, 5000)->SetKeepTogether(true);
    if (c.summaryHeight != 0) {
      auto* sub = report_->AddObject<TrpSubReport>(report_->AddBand<TrpSummaryBand>(c.summaryHeight), "", 0, 5000);
      // The child report must be created before GetReport can give it a summary band of its own.
      sub->CreateReport(report_->Report());
      report_->AddBand<TrpSummaryBand>(5000, sub->GetReport());
    }
    const CalcPageTexts pages = CalcTextsOf(report_->Request(psAll));
    // A total kept per column holds each column's Count and Value in its page's cache record too.
    const bool perColumn = c.traversal == ctLeftToRight;
    std::vector<Byte> record(static_cast<std::size_t>(calc->CacheRecordSize()));
    if (perColumn) {
      // The 32 bytes of a plain total are followed by 16 for each column, a count and a value of 8
      // bytes each; three columns make 80 bytes.
      ASSERT_EQ(record.size(), 32u + 16u * c.columns);
    }
    // The totals and variables of a footer at Left hold Shown, the amounts of the records printed
    // above it; answers the total.
    const auto checkFooter = [&](std::size_t Page, Integer Left, int Shown, const std::string& Where) {
      const std::vector<std::string> totals = CalcColumn(pages, Left)[Page];
      // A footer that did not print on this page adds 0 and is no failure in itself. If records
      // printed above it, their amounts are then missing from the grand total, which fails at the
      // end.
      if (totals.empty()) return 0;
      EXPECT_EQ(totals, std::vector<std::string>{std::to_string(Shown)}) << Where;
      EXPECT_EQ(CalcColumn(pages, Left + 24000)[Page], totals) << Where << ", the variable";
      return std::stoi(totals.front());
    };
    int grand = 0, expected = 0, pageGrand = 0;
    // The expected sum comes from the same rule that made the records, not from the pages: 14
    // records give 105, and 21 records in runs of three give 3 times 2800, or 8400.
    for (int n = 1; n <= c.records; ++n) expected += amountOf(n);
    for (std::size_t page = 0; page < pages.size(); ++page) {
      int pageShown = 0;
      for (int column = 0; column < c.columns; ++column) {
        // A column begins at the 10 mm margin plus the widths of the columns before it; three
        // columns begin at 10000, 70000 and 130000.
        const Integer left = 10000 + column * columnWidth;
        int shown = 0;
        const std::vector<std::string> numbers = CalcColumn(pages, left + 35000)[page];
        // The amounts are worked out from the printed numbers. In a run of three, records 1 to 3
        // count 100 each although only the first of them shows it.
        for (const std::string& text : numbers) shown += amountOf(std::stoi(text));
        pageShown += shown;
        const std::string where = "page " + std::to_string(page + 1) + " column " + std::to_string(column + 1);
        grand += checkFooter(page, left + 1000, shown, where);
        // Column values are looked up in the cache only where totals are kept by column and where
        // this column's footer printed.
        if (!perColumn || CalcColumn(pages, left + 1000)[page].empty()) continue;
        calc->ReadCacheRecord(static_cast<Integer>(page) + 1, record.data());
        double kept = -1;
        // The column's block begins after the common 32 bytes and holds its count first, so the
        // value is 8 bytes further on: for the second column at 32 + 16 + 8 = 56. The -1 set
        // before the copy matches no possible sum.
        std::memcpy(&kept, record.data() + 32 + 16 * column + 8, sizeof kept);
        EXPECT_EQ(kept, shown) << "cache record of " << where;
      }
      if (c.columns > 1) pageGrand += checkFooter(page, 12000, pageShown, "page " + std::to_string(page + 1));
    }
    EXPECT_EQ(grand, expected);
    if (c.columns > 1) {
      EXPECT_EQ(pageGrand, expected);
    }
    // Pages are asked for one at a time after the whole run, so each starts from the state kept in
    // the cache; a total or variable restored wrongly would print another text here.
    for (Integer page = 1; page <= static_cast<Integer>(pages.size()); ++page) {
      const CalcPageTexts again = CalcTextsOf(report_->Request(psSinglePage, {page}));
      ASSERT_FALSE(again.empty()) << "page " << page;
      EXPECT_EQ(again.back(), pages[static_cast<std::size_t>(page - 1)]) << "page " << page << " again";
    }
  }
}

// --- report values -------------------------------------------------------------------------------

// Ten records of one page each: the page set on page 3, by a system variable and by TrpCalc.
TEST_F(CalcTest, PageSetsTellThePageAndTheCount) {
  Data(CalcRecords(10), {dtInteger});
  // A band of 200 mm leaves no room for a second record, so ten records make ten pages.
  report_->AddBand<TrpDetailBand>(200000);
  // One pass is set first, so that the check below shows the page set itself asking for the second
  // pass.
  report_->Report()->SetPassSetting(psOnePass);
  TrpBand* footer = report_->AddBand<TrpFooterBand>(5000);
  auto* described = New<TrpSystemVariable>(footer, 1000);
  described->SetVarType(vtPageSetDesc);
  EXPECT_EQ(report_->Report()->PassSetting(), psTwoPass) << "a page set needs the page count";
  New<TrpCalc>(footer, 60000)->SetCalcType(ctPageSet);
  New<TrpSystemVariable>(footer, 120000)->SetVarType(vtPageSet);
  const CalcPageTexts pages = CalcTextsOf(report_->Request(psAll));
  ASSERT_EQ(pages.size(), 10u);
  EXPECT_EQ(CalcColumn(pages, 11000)[2], std::vector<std::string>{"Page 3 of 10"});
  EXPECT_EQ(CalcColumn(pages, 70000)[2], std::vector<std::string>{"3 of 10"});
  EXPECT_EQ(CalcColumn(pages, 130000)[2], std::vector<std::string>{"3 of 10"}) << "ctPageSet prints as vtPageSet";

  // A new report is needed here because the one before has already been turned to two passes.
  report_ = std::make_unique<TEngineReport>();
  auto* count = New<TrpSystemVariable>(report_->AddBand<TrpFooterBand>(5000), 1000);
  count->SetVarType(vtPageCount);
  EXPECT_EQ(report_->Report()->PassSetting(), psOnePass) << "the page count alone does not";
  EXPECT_EQ(count->GetText(), "1") << "outside printing";
}

TEST_F(CalcTest, PageNoRestartsWithTheGroupAbsoluteDoesNot) {
  Data({"A", "A", "B", "B"}, {dtString});
  report_->AddBand<TrpDetailBand>(5000);
  TrpGroup* group = report_->AddGroup(1, 5000, 5000);
  // The new page puts each group on a page of its own, and the reset starts the numbering again
  // there, so the second page prints 1 and not 2.
  group->SetNewPage(true);
  group->SetResetPageNo(true);
  New<TrpSystemVariable>(report_->AddBand<TrpFooterBand>(5000), 1000)->SetVarType(vtPageNo);
  const CalcPageTexts pages = CalcTextsOf(report_->Request(psAll));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(CalcColumn(pages, 11000), (std::vector<std::vector<std::string>>{{"1"}, {"1"}}));
}

TEST_F(CalcTest, DatesAndTimesFromTheClockUnderAFormat) {
  FakeClock clock(45658.5);  // 2025-01-01 12:00
  // The fixed clock stands in for the system's while this object lives, so the texts do not depend
  // on when the test runs.
  ScopedClock installed(clock);
  struct Case {
    TrpVarType kind;
    std::string format, text;
  } cases[] = {{vtDate, "yyyy-mm-dd", "2025-01-01"},
               {vtTime, "hh:nn", "12:00"},
               {vtDateTime, "yyyy-mm-dd hh:nn", "2025-01-01 12:00"},
               {vtPrintDateTime, "dd/mm/yyyy hh:nn", "01/01/2025 12:00"}};
  auto* variable = New<TrpSystemVariable>(nullptr, 0);
  auto* calc = New<TrpCalc>(nullptr, 0);
  for (const Case& c : cases) {
    variable->SetVarType(c.kind);
    variable->SetDisplayFormat(c.format);
    EXPECT_EQ(variable->GetText(), c.text) << int(c.kind);
    // Each kind of system variable has its counterpart in the older component's list; under the
    // same format and clock the two must print alike.
    calc->SetCalcType(static_cast<TrpCalcType>(c.kind == vtDate ? ctDate : c.kind == vtTime ? ctTime
                                                : c.kind == vtDateTime ? ctDateTime : ctPrintDateTime));
    calc->SetDisplayFormat(c.format);
    EXPECT_EQ(calc->GetText(), c.text) << int(c.kind);
  }
  variable->SetVarType(vtDocumentName);
  report_->Report()->PrinterSetup()->SetDocumentName("Payroll");
  // The document's name comes from the report's printer setup, so this variable is placed in a
  // band of that report, unlike the one above, which has no band.
  auto* named = New<TrpSystemVariable>(report_->AddBand<TrpHeaderBand>(5000), 0);
  named->SetVarType(vtDocumentName);
  EXPECT_EQ(named->GetText(), "Payroll");
  EXPECT_EQ(named->GetDescription(), named->GetUserName() + ": DocumentName");
}

// Reads a TrpCalc from its text form.
TrpCalc* CalcFromText(TComponent* owner, const std::string& body) {
  // The text form is converted to binary and the component is read from that, the same way a
  // stored one comes in. The result belongs to owner, so the caller does not free it.
  TMemoryStream text, binary;
  // The closing word follows body directly, so each property line in body must bring its own line
  // end.
  const std::string source = "object Calc1: TrpCalc\n" + body + "end\n";
  text.WriteBuffer(source.data(), static_cast<Integer>(source.size()));
  text.SetPosition(0);
  ObjectTextToBinary(&text, &binary);
  binary.SetPosition(0);
  auto* calc = new TrpCalc(owner);
  binary.ReadComponent(calc);
  return calc;
}

TEST_F(CalcTest, OldCalcStreamsReadTheirDataTypeAndConvert) {
  // Several older field types fall together: small integers, words and bytes become integers, and
  // currency becomes a double. ftBlob has no counterpart, so the type read before it stays.
  struct Ident {
    std::string ident;
    TrpDataType type;
  } idents[] = {{"ftString", dtString},   {"ftSmallint", dtInteger}, {"ftInteger", dtInteger},
                {"ftWord", dtInteger},    {"ftBytes", dtInteger},    {"ftFloat", dtDouble},
                {"ftCurrency", dtDouble}, {"ftBoolean", dtBoolean},  {"ftDate", dtDate},
                {"ftTime", dtTime},       {"ftDateTime", dtDateTime}, {"ftBlob", dtBoolean}};
  for (const Ident& c : idents) {
    // Every stream names its object Calc1, so each component gets an owner of its own, under which
    // the name is free.
    auto* owner = new TComponent(report_->Report()->Owner());
    // CustomType is written ahead of DataType, so a known DataType overrides the Boolean and an
    // unknown one leaves it visible.
    TrpCalc* calc = CalcFromText(owner, "  CalcType = ctCustom\n  CustomType = dtBoolean\n  DataType = " + c.ident + "\n");
    EXPECT_EQ(calc->CustomType(), c.type) << c.ident << " (an unknown one leaves it)";
  }
  struct Conversion {
    TrpCalcType calcType;
    TrpDataType customType;
  } conversions[] = {{ctDate, dtDate},         {ctDateTime, dtDateTime},   {ctPrintDateTime, dtDateTime},
                     {ctPageCount, dtInteger}, {ctPageSet, dtString},      {ctPageSetDesc, dtString},
                     {ctPageNo, dtInteger},    {ctPageNoDesc, dtString},   {ctTime, dtTime},
                     {ctCustom, dtString}};
  // Each kind is stored with the Boolean type, which none of them converts to, so a conversion
  // that did nothing would show.
  for (const Conversion& c : conversions) {
    auto* owner = new TComponent(report_->Report()->Owner());
    const std::string name = GetEnumName(TypeInfo<TrpCalcType>(), c.calcType);
    TrpCalc* calc = CalcFromText(owner, "  CalcType = " + name + "\n  CustomType = dtBoolean\n");
    ASSERT_EQ(calc->CustomType(), dtBoolean) << "read as stored";
    // Version 3000 is the first that needs no conversion. It is tried before 2999, because that
    // call changes the type for good.
    calc->ConvertVersion(3000);
    EXPECT_EQ(calc->CustomType(), dtBoolean) << name;
    calc->ConvertVersion(2999);
    EXPECT_EQ(calc->CustomType(), c.customType) << name;
  }
}

TEST_F(CalcTest, ACustomCalcTakesItsHandlersValue) {
  Data(CalcRecords(3), {dtInteger});
  TrpBand* detail = report_->AddBand<TrpDetailBand>(5000);
  auto* calc = New<TrpCalc>(detail, 1000);
  calc->SetCalcType(ctCustom);
  calc->SetCustomType(dtInteger);
  // The handler adds to the value it finds and nothing clears it between records, so 10, 20, 30
  // also shows that it runs exactly once for each record.
  calc->OnCalc = [calc](TObject*) { calc->SetIntegerValue(calc->IntegerValue() + 10); };
  const CalcPageTexts pages = CalcTextsOf(report_->Request(psAll));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(CalcColumn(pages, 11000)[0], (std::vector<std::string>{"10", "20", "30"}));
  calc->SetName("Calc1");
  EXPECT_EQ(calc->GetDescription(), "Calc1: Custom") << "its Name, not its user name";
  TStringList kinds;
  calc->GetDefaultPropValues(&kinds);
  // The ten kinds are listed by name, with the custom one last, at index 9.
  EXPECT_EQ(kinds.Count(), 10);
  EXPECT_EQ(kinds.Strings(9), "Custom");
}

}  // namespace
