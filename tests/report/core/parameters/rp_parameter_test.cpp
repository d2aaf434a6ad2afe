// Report parameters: the list's insert mode, null values, the data-type switches and refused
// types, names checked before a parameter joins, copies, and the list's scripting description.
#include "report/core/parameters/rp_parameter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/component.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/runtime/exceptions.h"
#include "report/core/parameters/rp_parameter_rtti.h"
#include "report/core/types/rp_exceptions.h"

namespace {

class ParameterTest : public ::testing::Test {
 protected:
  // owner_ is declared ahead of list_ because members are initialized in that order and the list
  // needs its owner. The list belongs to owner_, so the fixture does not delete it.
  ParameterTest() : owner_(std::make_unique<TComponent>(nullptr)), list_(new TrpParameterList(owner_.get())) {}
  std::unique_ptr<TComponent> owner_;
  TrpParameterList* list_;
};

TEST_F(ParameterTest, AnUnknownNameJoinsOnlyWithItsFirstValue) {
  // Reading the value of an unknown name gives empty text and adds nothing to the list.
  EXPECT_EQ(list_->Values("Other").AsString(), "");
  EXPECT_EQ(list_->Count(), 0);
  // In insert mode an unknown name yields a parameter that carries the name but is not yet in the
  // list. Null does not bring it in; "North" does, and the pointer handed out earlier is then the
  // list's own entry.
  TrpParameter* region = list_->Items("Region");
  EXPECT_EQ(region->Name(), "Region");
  EXPECT_EQ(list_->Count(), 0);
  region->SetValue(Null());
  EXPECT_EQ(list_->Count(), 0);
  region->SetValue(Variant("North"));
  ASSERT_EQ(list_->Count(), 1);
  EXPECT_TRUE(list_->InList("region"));
  EXPECT_EQ(list_->Items("REGION"), region);
  EXPECT_NE(list_->NullParameter(), region);
  // Null keeps the value held and tells nobody.
  Integer changes = 0;
  // The handler is attached after "North" was set, so only later changes are counted: none for
  // Null, one for "South".
  region->OnChange = [&](TObject*) { ++changes; };
  region->SetValue(Null());
  EXPECT_TRUE(region->IsNull());
  EXPECT_EQ(region->Value().AsString(), "North");
  region->SetValue(Variant("South"));
  EXPECT_FALSE(region->IsNull());
  EXPECT_EQ(changes, 1);
  // With insert mode off, asking for an unknown name raises an error instead of handing out a
  // parameter. The exception is caught by hand so that its text can be compared.
  list_->SetInsertMode(false);
  try {
    list_->Items("Missing");
    ADD_FAILURE() << "found";
  } catch (const EParameterError& e) {
    EXPECT_EQ(e.Message(), "TrpParameterList.GetItemForName: No parameter named, Missing, exists");
  }
}

TEST_F(ParameterTest, SwitchingTheDataTypeConvertsTheValue) {
  struct Case {
    TrpDataType from;
    Variant value;
    TrpDataType to;
    Variant expected;
    TVarType expectedType;
  };
  // Two rules go beyond plain conversion: empty text becomes 0 rather than an error, and the
  // integer 0 becomes empty text rather than "0".
  const Case cases[] = {
      {dtString, Variant(""), dtInteger, Variant(0), varInteger},
      {dtInteger, Variant(0), dtString, Variant(""), varString},
      {dtString, Variant("12"), dtInteger, Variant(12), varInteger},
      {dtInteger, Variant(5), dtDouble, Variant(5.0), varDouble},
      {dtBoolean, Variant(true), dtString, Variant("True"), varString},
      {dtInteger, Variant(7), dtLargeInt, Variant(7LL), varInt64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VarToStr(c.value));
    TrpParameter parameter(nullptr);
    parameter.SetDataType(c.from);
    parameter.SetValue(c.value);
    parameter.SetDataType(c.to);
    EXPECT_EQ(parameter.DataType(), c.to);
    // The variant type is checked separately, because comparing values alone would not tell an
    // integer 5 from a double 5.0.
    EXPECT_EQ(parameter.Value().VarType(), c.expectedType);
    EXPECT_EQ(VarCompareValue(parameter.Value(), c.expected), vrEqual);
  }
  TrpParameter text(nullptr);
  // A new parameter starts as dtString. "abc" is no number, so the switch throws and the old data
  // type stays in force.
  text.SetValue(Variant("abc"));
  EXPECT_THROW(text.SetDataType(dtInteger), EVariantError);
  EXPECT_EQ(text.DataType(), dtString);
  try {
    text.SetDataType(dtMemo);
    ADD_FAILURE() << "accepted";
  } catch (const EParameterError& e) {
    EXPECT_EQ(e.Message(), "TrpParameter.SetDataType: dtMemo data type is not supported");
  }
  // A value written takes the variant type of the data type.
  text.SetDataType(dtString);
  TrpParameter number(nullptr);
  number.SetDataType(dtCurrency);
  // The integer 3 is converted on writing, so what is held has the currency type and not the type
  // passed in.
  number.SetValue(Variant(3));
  EXPECT_EQ(number.Value().VarType(), varCurrency);
}

TEST_F(ParameterTest, NamesAreCheckedBeforeAParameterJoinsAndCopiesKeepTheOrder) {
  TrpParameter* region = list_->Add("Region", dtString, Variant("North"));
  list_->Add("Limit", dtInteger, Variant(3))->PickList()->Add("3");
  try {
    // "region" differs from "Region" only in case and counts as a duplicate. "1 bad" fails as an
    // identifier. Both are refused before joining, so the count stays at 2.
    list_->AddName("region");
    ADD_FAILURE() << "added";
  } catch (const EParameterError& e) {
    EXPECT_EQ(e.Message(), "TrpParameterList.Add: a Parameter named, region, already exists.");
  }
  EXPECT_THROW(list_->AddName("1 bad"), EComponentError);
  EXPECT_EQ(list_->Count(), 2);
  EXPECT_EQ(region->GetUserName(), "Region");
  auto otherOwner = std::make_unique<TComponent>(nullptr);
  auto* copy = new TrpParameterList(otherOwner.get());
  // Assign creates new parameters, pick lists included, and gives them the owner of the receiving
  // list, here otherOwner.
  copy->Assign(list_);
  ASSERT_EQ(copy->Count(), 2);
  EXPECT_EQ(copy->ItemsByIndex(0)->Name(), "Region");
  EXPECT_EQ(copy->ItemsByIndex(1)->Value().AsInteger(), 3);
  EXPECT_EQ(copy->ItemsByIndex(1)->PickList()->Count(), 1);
  EXPECT_EQ(copy->ItemsByIndex(1)->Owner(), otherOwner.get());
  // Assigning null empties the list.
  copy->Assign(nullptr);
  EXPECT_EQ(copy->Count(), 0);
  list_->Remove("REGION");
  EXPECT_EQ(list_->Count(), 1);
}

TEST_F(ParameterTest, TheScriptingDescriptionAddsFindsAndCounts) {
  const TscRTTI& description = TscTrpParameterListRTTI::Class();
  TscPropRec rec;
  for (const char* name : {"count", "INSERTMODE", "Items", "itemsbyindex", "Values", "EqualTo", "add"})
    EXPECT_TRUE(description.GetPropRec(TrpParameterList::StaticClass(), name, rec)) << name;
  // The loop left the record filled for "add", so Count is looked up again before its ReadOnly
  // flag is read.
  EXPECT_TRUE(description.GetPropRec(TrpParameterList::StaticClass(), "Count", rec));
  EXPECT_TRUE(rec.ReadOnly);
  auto add = description.GetParams("Add");
  ASSERT_NE(add, nullptr);
  // Three arguments and the result: this description already includes the result slot, at index 3.
  ASSERT_EQ(add->Count(), 4);
  EXPECT_EQ(add->GetParamRec(1).EnumTypeName, "TrpDataType");
  std::string name = "Rate";
  // The data type is passed as a Byte, which is what the pointer in slot 1 refers to.
  Byte type = dtDouble;
  Variant value(1.25);
  TObject* added = nullptr;
  add->SetValuePointer(0, &name);
  add->SetValuePointer(1, &type);
  add->SetValuePointer(2, &value);
  add->SetValuePointer(3, &added);
  ASSERT_TRUE(description.CallMethod(list_, "Add", add.get(), 0));
  EXPECT_EQ(added, list_->Items("Rate"));
  EXPECT_EQ(list_->Items("Rate")->DataType(), dtDouble);
  auto inList = description.GetParams("InList");
  std::string asked = "rate";
  bool found = false;
  inList->SetValuePointer(0, &asked);
  inList->SetValuePointer(1, &found);
  ASSERT_TRUE(description.CallMethod(list_, "InList", inList.get(), 0));
  EXPECT_TRUE(found);
  // EqualTo can be looked up by name, as the loop above shows, but calling it through the
  // description reports false.
  EXPECT_FALSE(description.CallMethod(list_, "EqualTo", description.GetParams("EqualTo").get(), 0));
  TscValue count;
  ASSERT_TRUE(description.GetPropValue(list_, "Count", count));
  // Only "Rate" was added; the lookups by name left the list as it was.
  EXPECT_EQ(count.IntegerValue, 1);
}

}  // namespace
