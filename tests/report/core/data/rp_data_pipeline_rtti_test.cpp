/*
 * Drives pipelines and fields through their scripting descriptions, by name, as a script would. A
 * test asks the description for a member's record, puts addresses into the parameter slots of that
 * record, calls the member and compares the outcome with the direct C++ call. Plain properties go
 * through GetPropValue and SetPropValue with a TscValue instead. The second test links two
 * pipelines this way, asks whether they are linked and frees the link again.
 */
#include "report/core/data/rp_data_pipeline_rtti.h"

#include <gtest/gtest.h>

#include <string>

#include "report/core/data/rp_field.h"
#include "report/core/data/rp_master_field_link.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "tests/report/core/data/pipeline_fixture.h"

namespace {

class PipelineScriptingTest : public pipelinetest::PipelineTest {
 protected:
  // Calls the description's method or array property Name with one argument; its result.
  template <class Result, class Argument>
  Result Call(TObject* Object, const std::string& Name, Argument Value) {
    TscPropRec rec;
    EXPECT_TRUE(description_.GetPropRec(Object->ClassType(), Name, rec)) << Name;
    Result result{};
    // The slots take addresses, not values: the argument is in slot 0 and the result in the slot
    // after it. The types must match what the member reads and writes through them, which is why
    // callers pass std::string("Word") and Integer{0}.
    rec.Params->SetValuePointer(0, &Value);
    rec.Params->SetValuePointer(1, &result);
    EXPECT_TRUE(description_.CallMethod(Object, Name, rec.Params.get(), 0)) << Name;
    return result;
  }
  const TscRTTI& description_ = TscTrpDataPipelineRTTI::Class();
};

TEST_F(PipelineScriptingTest, ScriptsReadValuesFieldsAndStateByName) {
  TrpTextPipeline* pipeline = NewPipeline("7,Seven\n", {10, 10});
  pipeline->GetField(1)->SetFieldAlias("Word");
  // The lookup for the text pipeline's class gives the description written for TrpDataPipeline, so
  // this description serves the derived class.
  EXPECT_EQ(GetRTTI(pipeline->ClassType()), &description_);
  EXPECT_EQ(GetRTTI(pipeline->GetField(0)->ClassType()), &TscTrpFieldRTTI::Class());
  pipeline->Open();
  pipeline->First();

  EXPECT_EQ(VarToStr(Call<Variant>(pipeline, "FieldValues", std::string("Word"))), "Seven");
  EXPECT_EQ(VarToStr(Call<Variant>(pipeline, "", std::string("Word"))), "Seven");
  EXPECT_EQ(VarToStr(Call<Variant>(pipeline, "GetFieldValue", std::string("F1"))), "7");
  EXPECT_EQ(Call<TObject*>(pipeline, "FieldObjects", std::string("Word")), pipeline->GetField(1));
  EXPECT_EQ(Call<TObject*>(pipeline, "Fields", Integer{0}), pipeline->GetField(0));

  TscValue value;
  ASSERT_TRUE(description_.GetPropValue(pipeline, "FirstRecord", value));
  // One TscValue is used again throughout; the member to read is the one that fits the property's
  // type.
  EXPECT_TRUE(value.BooleanValue);
  ASSERT_TRUE(description_.GetPropValue(pipeline, "FieldCount", value));
  EXPECT_EQ(value.IntegerValue, 2);
  value.BooleanValue = false;
  ASSERT_TRUE(description_.SetPropValue(pipeline, "Visible", value));
  EXPECT_FALSE(pipeline->Visible());
  // Writing a property that can only be read returns false and throws nothing.
  EXPECT_FALSE(description_.SetPropValue(pipeline, "EOF", value));

  TscPropRec rec;
  // An event and an array property are checked by their records alone, without a call.
  ASSERT_TRUE(description_.GetPropRec(pipeline->ClassType(), "OnDataChange", rec));
  EXPECT_EQ(rec.EventID, kPipelineDataChange);
  ASSERT_TRUE(description_.GetPropRec(pipeline->ClassType(), "Links", rec));
  EXPECT_TRUE(rec.IsArrayProp);
  EXPECT_EQ(rec.ClassType, TrpMasterFieldLink::StaticClass());

  ASSERT_TRUE(TscTrpFieldRTTI::Class().GetPropValue(pipeline->GetField(1), "AsString", value));
  EXPECT_EQ(value.StringValue, "Seven");
  ASSERT_TRUE(TscTrpFieldRTTI::Class().GetPropValue(pipeline->GetField(1), "DataPipeline", value));
  EXPECT_EQ(value.ObjectValue, pipeline);
}

TEST_F(PipelineScriptingTest, ScriptsLinkAndUnlinkPipelines) {
  TrpTextPipeline* master = NewPipeline("", {10});
  TrpTextPipeline* detail = NewPipeline("", {10});
  TscPropRec rec;
  ASSERT_TRUE(description_.GetPropRec(detail->ClassType(), "AddLink", rec));
  // The slot is given the address of a TObject pointer, so the master is first converted to one;
  // the address of a TrpTextPipeline pointer would have another type.
  TObject* masterObject = master;
  std::string masterAlias = "F1", detailAlias = "F1";
  TObject* link = nullptr;
  rec.Params->SetValuePointer(0, &masterObject);
  rec.Params->SetValuePointer(1, &masterAlias);
  rec.Params->SetValuePointer(2, &detailAlias);
  // AddLink takes three arguments, so its result goes into slot 3.
  rec.Params->SetValuePointer(3, &link);
  ASSERT_TRUE(description_.CallMethod(detail, "AddLink", rec.Params.get(), 0));
  EXPECT_EQ(link, detail->GetLink(0));

  ASSERT_TRUE(description_.GetPropRec(detail->ClassType(), "IsLinked", rec));
  bool linked = false;
  // IsLinked has no arguments, so the result moves up to slot 0.
  rec.Params->SetValuePointer(0, &linked);
  ASSERT_TRUE(description_.CallMethod(detail, "IsLinked", rec.Params.get(), 0));
  EXPECT_TRUE(linked);
  // FreeLinks takes nothing and returns nothing, so an empty list is enough.
  TscParamList none;
  ASSERT_TRUE(description_.CallMethod(detail, "FreeLinks", &none, 0));
  EXPECT_EQ(detail->GetLinkCount(), 0);
}

}  // namespace
