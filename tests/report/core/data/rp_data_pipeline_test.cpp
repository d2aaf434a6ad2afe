/*
 * Exercises one pipeline at a time over small text files: the records a range visits, the order of
 * its events, the step, its fields and the values of null fields. Most tests build a pipeline with
 * the fixture, set it up, open it and compare what Forwards returns. For events, a listener and
 * the pipeline's own handlers write into one log, so their order can be compared as a single list.
 * Take empties that log between steps.
 */
#include "report/core/data/rp_data_pipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/components/classes_errors.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/data/rp_custom_data_pipeline.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/parameters/rp_parameter.h"
#include "report/core/types/rp_exceptions.h"
#include "tests/report/core/data/pipeline_fixture.h"

namespace {

using pipelinetest::JoinLines;
using pipelinetest::Records;

// Hears every event a pipeline sends, in one log with the pipeline's handlers.
class TEventLog : public TrpCommunicator {
 public:
  // Setting every bit of the mask lets all events through. The log is held by reference, so it
  // must outlive the listener.
  explicit TEventLog(std::vector<std::string>& Log) : TrpCommunicator(nullptr), log_(Log) { EventMask().set(); }
  void EventNotify(TrpCommunicator* /*Sender*/, Integer EventID, TscParamList* /*Params*/) override {
    log_.push_back(std::to_string(EventID));
  }

 private:
  std::vector<std::string>& log_;
};

class DataPipelineTest : public pipelinetest::PipelineTest {
 protected:
  // Ten records "0" .. "9", one field "F1".
  TrpTextPipeline* TenRecords() {
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i) lines.push_back(std::to_string(i));
    return NewPipeline(JoinLines(lines, "\n"), {10});
  }
  void Listen(TrpTextPipeline* Pipeline) {
    listener_ = std::make_unique<TEventLog>(log_);
    Pipeline->AddEventNotify(listener_.get());
    const auto handler = [this](const char* name) { return [this, name](TObject*) { log_.push_back(name); }; };
    Pipeline->OnFirst = handler("OnFirst");
    Pipeline->OnNext = handler("OnNext");
    Pipeline->OnDataChange = handler("OnDataChange");
    Pipeline->BeforeClose = handler("BeforeClose");
  }
  // Hands over the log and leaves it empty, so each expectation covers just the calls since the
  // last Take.
  std::vector<std::string> Take() { return std::exchange(log_, {}); }
  // Keeps the first value of each record; at() throws if a record has no values.
  static std::vector<std::string> Column(const Records& records) {
    std::vector<std::string> values;
    for (const auto& record : records) values.push_back(record.at(0));
    return values;
  }

  std::vector<std::string> log_;
  std::unique_ptr<TEventLog> listener_;
};

TEST_F(DataPipelineTest, RangesBoundTheTraversal) {
  struct RangeCase {
    const char* name;
    TrpRangeBeginType begin;
    TrpRangeEndType end;
    Integer count;
    Integer startRecord;  // the record whose bookmark is the start; -1 for none
    std::vector<std::string> visited;
    Integer moveBy;
  };
  const RangeCase cases[] = {
      {"all", rbFirstRecord, reLastRecord, 0, -1, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 1},
      {"count", rbFirstRecord, reCount, 3, -1, {"0", "1", "2"}, 1},
      {"backwards", rbLastRecord, reFirstRecord, 0, -1, {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}, -1},
      {"last three", rbLastRecord, reCount, 3, -1, {"9", "8", "7"}, -1},
      {"from the current", rbCurrentRecord, reLastRecord, 0, 4, {"4", "5", "6", "7", "8", "9"}, 1},
      {"up to the current", rbFirstRecord, reCurrentRecord, 0, 4, {"0", "1", "2", "3", "4"}, 1},
      {"the current only", rbCurrentRecord, reCurrentRecord, 0, 4, {"4"}, 1},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TrpTextPipeline* pipeline = TenRecords();
    pipeline->SetRangeEnd(c.end);
    pipeline->SetRangeBegin(c.begin);
    pipeline->SetRangeEndCount(c.count);
    // The step follows from the range before any data is open: -1 for the two cases that begin at
    // the last record, 1 for the others.
    EXPECT_EQ(pipeline->MoveBy(), c.moveBy);
    pipeline->Open();
    if (c.startRecord >= 0) {
      // A bookmark needs an open pipeline, so this comes after Open. Moving 4 from record "0"
      // stands on "4", which then starts the range for rbCurrentRecord and ends it for
      // reCurrentRecord.
      pipeline->MoveRecords(c.startRecord);
      pipeline->SetStartBookmark(pipeline->GetBookmark());
    }
    EXPECT_EQ(Column(Forwards(pipeline)), c.visited);
    // The count covers the records visited, not those in the file: "last three" gives 3 of 10.
    EXPECT_EQ(pipeline->TraversalCount(), static_cast<Integer>(c.visited.size()));
  }
}

TEST_F(DataPipelineTest, EventsFireTheirHandlersBeforeTheirCodesExceptDataChange) {
  TrpTextPipeline* pipeline = TenRecords();
  Listen(pipeline);
  pipeline->Open();
  EXPECT_EQ(Take(), (std::vector<std::string>{"130", "131"}));
  pipeline->First();
  EXPECT_EQ(Take(), (std::vector<std::string>{"37", "OnFirst", "42"}));
  pipeline->Next();
  // For the data change the code 41 comes before its handler, while OnNext comes before 43. The
  // First above logs no data change.
  EXPECT_EQ(Take(), (std::vector<std::string>{"41", "OnDataChange", "37", "OnNext", "43"}));
  for (int i = 0; i < 2; ++i) {
    // The second round closes a pipeline that is already closed, and the same five entries are
    // expected again.
    pipeline->Close();
    EXPECT_EQ(Take(), (std::vector<std::string>{"BeforeClose", "132", "41", "OnDataChange", "133"}));
  }
  // The fixture destroys listener_ before its base class frees the pipeline, so the pipeline is
  // told to forget it while both exist.
  pipeline->RemoveEventNotify(listener_.get());
}

TEST_F(DataPipelineTest, EmptyDataHasNoRecordsAndFirstFiresNothing) {
  TrpTextPipeline* pipeline = NewPipeline("", {10});
  Listen(pipeline);
  pipeline->Open();
  // Drops the events of Open, so the empty log expected below speaks for First and Last alone.
  Take();
  EXPECT_EQ(pipeline->TraversalState(), NoRecords);
  pipeline->First();
  pipeline->Last();
  EXPECT_EQ(Take(), std::vector<std::string>{});
  pipeline->RemoveEventNotify(listener_.get());
}

TEST_F(DataPipelineTest, AStepOfZeroIsRefusedByTheWriterAndReadAsOne) {
  TrpTextPipeline* pipeline = TenRecords();
  pipeline->SetMoveBy(0);
  EXPECT_EQ(pipeline->MoveBy(), 1);
  // With a step of 0 this walk would stay on one record and never reach the end.
  EXPECT_EQ(Column(Forwards(pipeline)).size(), 10u);

  // Ranges and steps as a stream holds them: read, nothing recomputes MoveBy, and 0 reads as 1.
  TMemoryStream text, binary;
  const std::string form =
      "object TextPipelineA: TrpTextPipeline\n  MoveBy = 0\n  RangeBegin = rbLastRecord\n"
      "  RangeEnd = reFirstRecord\nend\n";
  text.WriteBuffer(form.data(), static_cast<Integer>(form.size()));
  text.SetPosition(0);
  ObjectTextToBinary(&text, &binary);
  binary.SetPosition(0);
  auto* read = new TrpTextPipeline(owner_);
  binary.ReadComponent(read);
  EXPECT_EQ(read->RangeBegin(), rbLastRecord);
  EXPECT_EQ(read->RangeEnd(), reFirstRecord);
  // Set through the setters, this same range gives -1, as in the "backwards" case above. Getting 1
  // shows that reading leaves the step as streamed, with 0 taken as 1.
  EXPECT_EQ(read->MoveBy(), 1);
}

TEST_F(DataPipelineTest, FieldsKeepNamesAliasesAndExclusiveFlags) {
  TrpTextPipeline* pipeline = NewPipeline("", {10, 10, 10});
  // Field names are numbered from 1, so index 2 is ppField3.
  EXPECT_EQ(pipeline->GetField(2)->Name(), pipeline->Name() + "ppField3");
  TrpField* field = pipeline->GetField(0);
  // The alias follows the field name, from F1 to Code, until one is set. After that, renaming the
  // field to Key leaves Shown in place.
  EXPECT_EQ(field->FieldAlias(), "F1");
  field->SetFieldName("Code");
  EXPECT_EQ(field->FieldAlias(), "Code");
  field->SetFieldAlias("Shown");
  field->SetFieldName("Key");
  EXPECT_EQ(field->FieldAlias(), "Shown");
  // Both lookups ignore case, and each now uses the new name or alias.
  EXPECT_EQ(pipeline->GetFieldName("shown"), "Key");
  EXPECT_EQ(pipeline->GetFieldAlias("KEY"), "Shown");
  EXPECT_EQ(pipeline->IndexOfFieldName("F3"), 2);
  EXPECT_EQ(pipeline->FieldByAlias("Shown"), field);
  // An unknown name gives dtNotKnown and does not throw.
  EXPECT_EQ(pipeline->GetFieldDataType("Nothing"), dtNotKnown);

  // The two flags exclude each other and the later one wins: setting Mandatory clears
  // ShowAllValues, and the other way round.
  field->SetShowAllValues(true);
  field->SetMandatory(true);
  EXPECT_FALSE(field->ShowAllValues());
  field->SetShowAllValues(true);
  EXPECT_FALSE(field->Mandatory());

  for (const TrpDataType type : {dtCurrency, dtBLOB, dtGUID}) {
    // The exception is caught by hand because its message is compared too; ADD_FAILURE reports a
    // type that was accepted.
    try {
      field->SetDataType(type);
      ADD_FAILURE() << "type " << static_cast<int>(type) << " was taken";
    } catch (const EInvalidPropertyError& e) {
      EXPECT_EQ(e.Message(), "DataType not supported by TrpTextPipeline");
    }
    EXPECT_THROW(pipeline->CreateField("Other", type, 4), EInvalidPropertyError);
  }
  // A refused type changes nothing: the field is still a string, and the three failed CreateField
  // calls added no field.
  EXPECT_EQ(field->DataType(), dtString);
  EXPECT_EQ(pipeline->GetFieldCount(), 3);
}

// A child that is no field (a criterion or a parameter made a child in code) is no column: the
// field count counts fields, a field's index is among the fields, and the file reads as before
// (the line reader once took every child for a field and crashed opening the file).
TEST_F(DataPipelineTest, ChildrenOtherThanFieldsAreNoColumns) {
  TrpTextPipeline* pipeline = NewPipeline("a,b\n", {10, 10});
  auto* criterion = new TrpAutoSearchField(owner_);
  criterion->SetParent(pipeline);
  // With the parameter moved to position 1 below, the children are criterion, parameter, F1, F2.
  // F2 is therefore child 3 but field 1, which tells the two ways of counting apart.
  criterion->ChangePosition(0);
  auto* parameter = new TrpParameter(owner_);
  parameter->SetParent(pipeline);
  parameter->ChangePosition(1);
  EXPECT_EQ(pipeline->ChildCount(), 4);
  EXPECT_EQ(pipeline->GetFieldCount(), 2);
  EXPECT_EQ(pipeline->GetField(1)->FieldName(), "F2");
  // Index 2 is within the four children but past the two fields, so it is refused.
  EXPECT_THROW(pipeline->GetField(2), EListError);
  EXPECT_EQ(pipeline->IndexOfFieldName("F2"), 1);
  EXPECT_EQ(pipeline->IndexOfField(pipeline->GetField(1)), 1);
  EXPECT_EQ(Forwards(pipeline), (Records{{"a", "b"}}));
}

TEST_F(DataPipelineTest, ValuesByAliasOfNullFieldsAreTypedDefaults) {
  TrpTextPipeline* pipeline = NewPipeline("", {});
  // The fields are made here because NewPipeline creates string fields only, and each default
  // depends on the field's type.
  pipeline->CreateField("Name", dtString, 10);
  pipeline->CreateField("Count", dtInteger, 10);
  pipeline->CreateField("Flag", dtBoolean, 1);
  pipeline->Open();
  const Variant name = pipeline->FieldValueByAlias("Name");
  EXPECT_EQ(name.VarType(), varString);
  EXPECT_EQ(name.AsString(), "");
  // With no record to read, a number field gives 0 and a boolean field false.
  EXPECT_EQ(pipeline->FieldValueByAlias("Count").AsInteger(), 0);
  EXPECT_EQ(pipeline->FieldValueByAlias("Flag").AsBoolean(), false);
}

}  // namespace
