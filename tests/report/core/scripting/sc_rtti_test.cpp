// The scripting descriptions: the registry's answers, property lists and records from the
// published tables, values read, written and shown as text, methods called by name, parameter
// lists, and lookups racing registrations.
#include "report/core/scripting/sc_rtti.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/locale/locale.h"
#include "report/core/objects/rp_communicator_rtti.h"
#include "report/core/scripting/sc_base_descriptions.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report_test_classes.h"

namespace reporttest {

// Tests the scripting descriptions through a fixture that starts the two registration units and
// creates one TTestScriptee on form_. GetRTTI turns a class into a description, which then answers
// for whatever class or object is passed to it, so an ancestor's description can serve a derived
// class. This child class has no description of its own and therefore shows which ancestor's
// description the registry picks. The two descriptions below both claim TTestScriptee and differ
// only in their base class, and tests register them by hand. The registry is shared by the whole
// process, so the fixture notes its state first and takes back only what it added.
class TTestScripteeChild : public TTestScriptee {
  PR_CLASS(TTestScripteeChild, TTestScriptee)

 public:
  using TTestScriptee::TTestScriptee;
};
PR_IMPLEMENT_CLASS(TTestScripteeChild)

// Describes TTestScriptee below the communicator's description.
class TscTTestScripteeRTTI : public TscTrpCommunicatorRTTI {
  SC_DESCRIPTION(TscTTestScripteeRTTI, TscTrpCommunicatorRTTI)
  TClass RefClass() const override { return TTestScriptee::StaticClass(); }
};
// Implementing a description does not register it. Tests call RegisterRTTIClass themselves; until
// then a lookup for TTestScriptee falls back on the communicator's description.
SC_IMPLEMENT_DESCRIPTION(TscTTestScripteeRTTI)

// Also describes TTestScriptee, but its description class stands beside the communicator's.
class TscTOddScripteeRTTI : public TscTObjectRTTI {
  SC_DESCRIPTION(TscTOddScripteeRTTI, TscTObjectRTTI)
  TClass RefClass() const override { return TTestScriptee::StaticClass(); }
};
SC_IMPLEMENT_DESCRIPTION(TscTOddScripteeRTTI)

namespace {

// The registry as the report core's start-up leaves it (TObject, TComponent, TrpCommunicator).
class ScriptingTest : public ReportTest {
 protected:
  // The count and the two flags are member initializers, so they are taken before the body starts
  // the units. Moving them into the body after initialize would make every description look as if
  // it had been there before.
  ScriptingTest() : registeredBefore_(TscRTTIClassRegistry::Count()) {
    rpRTTIUnit.initialize();
    rpCommUnit.initialize();
    scriptee_ = new TTestScriptee(form_);
  }
  // Ends only the units this fixture started: what the process had registered before stays.
  ~ScriptingTest() override {
    // Runs for each test, whether or not it registered anything. Removal goes by the described
    // class's name, so this also clears TscTOddScripteeRTTI if a failed test left it behind. The
    // units then end in the reverse of their starting order.
    UnregisterRTTIClass(&TscTTestScripteeRTTI::Class());
    if (!commBefore_) rpCommUnit.finalize();
    if (!rttiBefore_) rpRTTIUnit.finalize();
  }
  // Copies the list into a vector so that one EXPECT_EQ compares the contents and their order and
  // prints both sides on failure.
  static std::vector<std::string> Items(const TStrings& List) {
    std::vector<std::string> items;
    for (Integer i = 0; i < List.Count(); ++i) items.push_back(List.Strings(i));
    return items;
  }
  // Descriptions registered before the fixture: other units of this process started them.
  const bool rttiBefore_ = GetRTTI(TComponent::StaticClass()) == &TscTComponentRTTI::Class();
  // Compared with the exact description rather than with null, because GetRTTI may answer with an
  // ancestor's description when the class has none of its own.
  const bool commBefore_ = GetRTTI(TrpCommunicator::StaticClass()) == &TscTrpCommunicatorRTTI::Class();
  const Integer registeredBefore_;
  // Created with form_ as its owner, so the fixture does not delete it.
  TTestScriptee* scriptee_;
};

TEST_F(ScriptingTest, GetRTTIFindsTheNearestDescribedAncestor) {
  // The object's and the component's, and the communicator's, less those already registered;
  // TscTPersistentRTTI is never registered.
  EXPECT_EQ(TscRTTIClassRegistry::Count() - registeredBefore_, (rttiBefore_ ? 0 : 2) + (commBefore_ ? 0 : 1));
  struct {
    TClass Class;
    TscRTTIClass Expected;
  } const cases[] = {
      {TObject::StaticClass(), &TscTObjectRTTI::Class()},
      {TComponent::StaticClass(), &TscTComponentRTTI::Class()},
      {TrpCommunicator::StaticClass(), &TscTrpCommunicatorRTTI::Class()},
      {TTestScripteeChild::StaticClass(), &TscTrpCommunicatorRTTI::Class()},  // no description of its own
      {TTestComponent::StaticClass(), &TscTrpCommunicatorRTTI::Class()},
      {TStringList::StaticClass(), &TscTObjectRTTI::Class()},  // a plain persistent class
      {nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // The last case has a null class, so the failure message must not ask it for its name.
    EXPECT_EQ(GetRTTI(c.Class), c.Expected) << (c.Class ? c.Class->ClassName() : "nil");
  }
}

TEST_F(ScriptingTest, CandidatesFollowTheDescriptionClassesInheritance) {
  // Registered after the communicator's, a description that inherits from it wins for the
  // derived class; one beside it does not, though it describes a nearer class.
  RegisterRTTIClass(&TscTOddScripteeRTTI::Class());
  EXPECT_EQ(GetRTTI(TTestScripteeChild::StaticClass()), &TscTrpCommunicatorRTTI::Class());
  EXPECT_EQ(GetRTTI(TTestScriptee::StaticClass()), &TscTOddScripteeRTTI::Class());  // by name
  // A second description for a described class leaves the first in place.
  RegisterRTTIClass(&TscTTestScripteeRTTI::Class());
  EXPECT_EQ(GetRTTI(TTestScriptee::StaticClass()), &TscTOddScripteeRTTI::Class());
  UnregisterRTTIClass(&TscTOddScripteeRTTI::Class());  // removes the entry of TTestScriptee's name
  EXPECT_EQ(GetRTTI(TTestScriptee::StaticClass()), &TscTrpCommunicatorRTTI::Class());
  // The name is free again after the removal, so this registration takes effect, unlike the one
  // above. Its description inherits from the communicator's and so replaces it as the child's
  // candidate.
  RegisterRTTIClass(&TscTTestScripteeRTTI::Class());
  EXPECT_EQ(GetRTTI(TTestScripteeChild::StaticClass()), &TscTTestScripteeRTTI::Class());
  // Registered first, the nearer description stays the candidate against a later ancestor's.
  rpCommUnit.finalize();
  rpCommUnit.initialize();
  EXPECT_EQ(GetRTTI(TTestScripteeChild::StaticClass()), &TscTTestScripteeRTTI::Class());
  // With all the descriptions taken out, even TObject finds none and the answer is null. The
  // destructor may repeat these calls, so they have to tolerate entries that are already gone.
  rpRTTIUnit.finalize();
  rpCommUnit.finalize();
  UnregisterRTTIClass(&TscTTestScripteeRTTI::Class());
  EXPECT_EQ(GetRTTI(TObject::StaticClass()), nullptr);
}

TEST_F(ScriptingTest, PropertyAndEventListsFromThePublishedTables) {
  TStringList names;
  // The description found is the communicator's, yet the class passed in decides which published
  // properties are listed. UserName is missing from the list although GetPropRec knows it, so a
  // name need not be listed to be usable.
  GetRTTI(scriptee_->ClassType())->GetPropList(scriptee_->ClassType(), &names);
  // Alphabetical published properties without the set (Anchors) and the event, then the names the
  // descriptions add.
  EXPECT_EQ(Items(names),
            (std::vector<std::string>{"Amount", "Big",       "Buddy",   "Caption", "Count",  "Enabled", "Kind",
                                      "Letter", "Name",      "Precise", "Ratio",   "Scale",  "Started", "Tag",
                                      "Title",  "ClassName", "Create",  "Free",    "Assign", "Owner"}));
  names.Clear();
  GetRTTI(scriptee_->ClassType())->GetEventList(scriptee_->ClassType(), &names);
  EXPECT_EQ(Items(names), std::vector<std::string>{"OnChange"});
  // The name is matched without regard to case: "onchange" removes "OnChange".
  RemovePropName(&names, "onchange");
  EXPECT_EQ(names.Count(), 0);
}

TEST_F(ScriptingTest, PropertyRecords) {
  const TscRTTI& description = *GetRTTI(scriptee_->ClassType());
  // sdtNone does not mean unknown: GetPropRec still returns true for Big, Anchors and OnChange,
  // but scripts cannot read or write their values.
  struct {
    const char* Name;
    TscScriptDataType DataType;
  } const types[] = {{"count", sdtInteger},   {"Letter", sdtChar},  {"Kind", sdtEnum},      {"Enabled", sdtBoolean},
                     {"Scale", sdtSingle},    {"Ratio", sdtDouble}, {"Started", sdtDouble}, {"Precise", sdtExtended},
                     {"Amount", sdtCurrency}, {"Big", sdtNone},     {"Caption", sdtString}, {"Buddy", sdtClass},
                     {"Anchors", sdtNone},    {"OnChange", sdtNone}};
  for (const auto& t : types) {
    // A fresh record for each name, so that no field can pass on a value left by the previous one.
    TscPropRec rec;
    ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), t.Name, rec)) << t.Name;
    EXPECT_EQ(rec.DataType, t.DataType) << t.Name;
    EXPECT_EQ(TscRTTI::GetDataTypeOfProp(GetPropInfo(scriptee_, t.Name)), t.DataType) << t.Name;
    EXPECT_TRUE(rec.IsPublished);
    EXPECT_EQ(rec.EventID, -1);
  }
  // One record is reused from here on, so each call must overwrite what the last one left.
  // ReadOnly, for example, goes from true for Title back to false for UserName.
  TscPropRec rec;
  ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), "count", rec));
  EXPECT_EQ(rec.Name, "Count");  // as the published tables spell it
  ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), "Kind", rec));
  EXPECT_EQ(rec.EnumTypeName, "TrpVarType");
  ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), "Buddy", rec));
  EXPECT_EQ(rec.ClassType, TComponent::StaticClass());
  EXPECT_FALSE(rec.ReadOnly);
  ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), "Title", rec));
  EXPECT_TRUE(rec.ReadOnly);
  ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), "USERNAME", rec));
  EXPECT_EQ(rec.DataType, sdtString);
  EXPECT_FALSE(rec.ReadOnly);
  EXPECT_FALSE(rec.IsPublished);
  ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), "Owner", rec));
  EXPECT_EQ(rec.DataType, sdtClass);
  EXPECT_EQ(rec.ClassType, TComponent::StaticClass());
  EXPECT_TRUE(rec.ReadOnly);
  EXPECT_FALSE(description.GetPropRec(scriptee_->ClassType(), "Nope", rec));
}

TEST_F(ScriptingTest, MethodRecordsAndTheirParameters) {
  const TscRTTI& description = *GetRTTI(scriptee_->ClassType());
  // Params is null for a method without parameters, such as Free, hence the check before Count.
  const auto paramNames = [](const TscPropRec& rec) {
    std::vector<std::string> names;
    for (Integer i = 0; rec.Params && i < rec.Params->Count(); ++i) names.push_back(rec.Params->GetParamRec(i).Name);
    return names;
  };
  TscPropRec rec;
  ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), "create", rec));
  EXPECT_TRUE(rec.IsConstructor);
  EXPECT_EQ(rec.DataType, sdtMethod);
  EXPECT_TRUE(rec.ReadOnly);
  EXPECT_EQ(rec.ClassType, scriptee_->ClassType());
  // The order matters to callers, who fill the slots by index: Owner is 0, Class is 1 and Result
  // is 2. Without an owner, as for TStringList below, Result moves to 1.
  EXPECT_EQ(paramNames(rec), (std::vector<std::string>{"Owner", "Class", "Result"}));
  ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), "ClassName", rec));
  EXPECT_EQ(paramNames(rec), std::vector<std::string>{"Result"});
  EXPECT_EQ(rec.Params->GetParamRec(0).DataType, sdtString);
  ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), "Free", rec));
  EXPECT_EQ(rec.Params, nullptr);
  ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), "Assign", rec));
  EXPECT_EQ(paramNames(rec), std::vector<std::string>{"Source"});
  // A plain object's constructor takes no owner.
  ASSERT_TRUE(TscTObjectRTTI::Class().GetPropRec(TStringList::StaticClass(), "Create", rec));
  EXPECT_EQ(paramNames(rec), (std::vector<std::string>{"Class", "Result"}));
  EXPECT_EQ(rec.ClassType, TStringList::StaticClass());
}

TEST_F(ScriptingTest, CallMethodByName) {
  const TscRTTI& description = *GetRTTI(scriptee_->ClassType());
  TscPropRec rec;
  ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), "Create", rec));
  // The slot takes the address of a TObject pointer, so form_ is first copied into a variable of
  // exactly that type. The variables must stay alive until the call is over.
  TObject* owner = form_;
  TObject* created = nullptr;
  rec.Params->SetValuePointer(0, &owner);
  rec.Params->SetValuePointer(2, &created);
  // A constructor has no instance yet, so null is passed. Slot 1, Class, is left as the record
  // supplied it, and the new object is still a TTestScriptee.
  ASSERT_TRUE(description.CallMethod(nullptr, "Create", rec.Params.get(), 0));
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->ClassType(), TTestScriptee::StaticClass());
  EXPECT_EQ(static_cast<TComponent*>(created)->Owner(), form_);

  ASSERT_TRUE(description.GetPropRec(scriptee_->ClassType(), "ClassName", rec));
  std::string className;
  rec.Params->SetValuePointer(0, &className);
  ASSERT_TRUE(description.CallMethod(created, "ClassName", rec.Params.get(), 0));
  EXPECT_EQ(className, "TTestScriptee");
  // Counted while the created object still belongs to form_, so Free must lower it by one. The
  // later check against before - 1 then shows that the failed calls created nothing.
  const Integer before = form_->ComponentCount();
  EXPECT_TRUE(description.CallMethod(created, "Free", nullptr, 0));
  EXPECT_EQ(form_->ComponentCount(), before - 1);
  EXPECT_FALSE(description.CallMethod(scriptee_, "Nope", nullptr, 0));
  // A call without the parameters its method takes answers false and creates nothing.
  TscParamList tooShort;
  tooShort.AddParam("Owner", sdtClass);
  EXPECT_FALSE(description.CallMethod(nullptr, "Create", &tooShort, 0));
  EXPECT_FALSE(description.CallMethod(nullptr, "Create", nullptr, 0));
  EXPECT_FALSE(description.CallMethod(scriptee_, "ClassName", nullptr, 0));
  EXPECT_EQ(form_->ComponentCount(), before - 1);
}

TEST_F(ScriptingTest, ValuesWrittenAndReadBackExactly) {
  const TscRTTI& description = *GetRTTI(scriptee_->ClassType());
  // One value carries a field for each data type, and SetPropValue takes the field that matches
  // the property. Count and Tag therefore both receive -7, and Caption and UserName both receive
  // "x".
  TscValue in;
  in.ExtendedValue = DoubleToExtended80(1.0 / 3);
  in.CurrencyValue = 922337203685477;  // 92,233,720,368.5477: more digits than a double keeps
  in.IntegerValue = -7;
  in.StringValue = "x";
  in.BooleanValue = true;
  in.EnumValue = vtPageNo;
  in.CharValue = 'Q';
  in.ObjectValue = form_;
  for (const char* name :
       {"Precise", "Amount", "Count", "Caption", "Enabled", "Kind", "Letter", "Buddy", "Tag", "UserName"}) {
    EXPECT_TRUE(description.SetPropValue(scriptee_, name, in)) << name;
  }
  // The object is checked directly first, so a fault in writing cannot be hidden by a matching
  // fault in reading.
  EXPECT_EQ(scriptee_->Precise, 1.0 / 3);
  EXPECT_EQ(scriptee_->Amount.Raw(), 922337203685477);
  EXPECT_EQ(scriptee_->Tag(), -7);
  EXPECT_EQ(scriptee_->GetUserName(), "x");
  // The same value collects all the reads, so each one must leave the other fields alone. Where
  // two properties share a field the later one wins: UserName over Caption, Owner over Buddy.
  TscValue out;
  for (const char* name :
       {"Precise", "Amount", "Count", "Caption", "Enabled", "Kind", "Letter", "Buddy", "Owner", "UserName"}) {
    EXPECT_TRUE(description.GetPropValue(scriptee_, name, out)) << name;
  }
  EXPECT_EQ(out.ExtendedValue, in.ExtendedValue);
  EXPECT_EQ(out.CurrencyValue, in.CurrencyValue);
  EXPECT_EQ(out.IntegerValue, -7);
  EXPECT_EQ(out.StringValue, "x");
  EXPECT_TRUE(out.BooleanValue);
  EXPECT_EQ(out.EnumValue, vtPageNo);
  EXPECT_EQ(out.CharValue, 'Q');
  EXPECT_EQ(out.ObjectValue, form_);  // Owner, read last
  // Unknown, read-only and unsupported properties give false and change nothing.
  for (const char* name : {"Nope", "Title", "Big", "Anchors", "OnChange", "Owner"}) {
    EXPECT_FALSE(description.SetPropValue(scriptee_, name, in)) << name;
  }
  EXPECT_FALSE(description.GetPropValue(scriptee_, "Big", out));
}

TEST_F(ScriptingTest, PropertyTexts) {
  // The currency sign and the separators in the amount's text depend on the locale, so it must
  // stay in force until the last GetPropText.
  ScopedLocale thai("th-TH");
  const TscRTTI& description = *GetRTTI(scriptee_->ClassType());
  scriptee_->Amount = Currency::FromDouble(1234.5);
  scriptee_->Enabled = true;
  scriptee_->Kind = vtPageNoDesc;
  scriptee_->Count = 42;
  scriptee_->Scale = 0.1f;
  scriptee_->Ratio = 1.0 / 3;
  scriptee_->Letter = 'A';
  scriptee_->Caption = "as is";
  // Scale shows that a single gets fewer digits than a double: 0.1f written with 15 digits would
  // read 0.100000001490116. Ratio does get 15 digits. A character is shown as its code, so 'A'
  // gives 65, and unsupported or unknown properties give an empty text.
  const std::pair<const char*, std::string> cases[] = {{"Amount", std::string("฿1,234.50"_cp874)},
                                                       {"Enabled", "True"},
                                                       {"Kind", "vtPageNoDesc"},
                                                       {"Count", "42"},
                                                       {"Scale", "0.1"},
                                                       {"Ratio", "0.333333333333333"},
                                                       {"Letter", "65"},
                                                       {"Caption", "as is"},
                                                       {"Big", ""},
                                                       {"Nope", ""}};
  for (const auto& [name, text] : cases) EXPECT_EQ(description.GetPropText(scriptee_, name), text) << name;
  scriptee_->Enabled = false;
  EXPECT_EQ(description.GetPropText(scriptee_, "Enabled"), "False");
}

TEST(ScriptParamList, SetParamValueReachesTheCallersVariable) {
  TscParamList params;
  // AddParam returns the new parameter's index, which the later calls use to reach it.
  const Integer text = params.AddParam("Text", sdtString, nullptr, {}, false, true);
  const Integer precise = params.AddParam("Value", sdtExtended);
  std::string variable = "old";
  Extended80 extended;
  // The list keeps the address, not a copy, so the variable must outlive its use and have the type
  // that the parameter declares.
  params.SetValuePointer(text, &variable);
  params.SetValuePointer(precise, &extended);
  params.SetParamValue(text, std::string("abc"));
  params.SetParamValue(precise, DoubleToExtended80(0.1));
  EXPECT_EQ(variable, "abc");
  EXPECT_EQ(extended, DoubleToExtended80(0.1));
  std::string back;
  params.GetParamValue(text, back);
  EXPECT_EQ(back, "abc");
  // The value's type must match the parameter's: an integer is not converted to text but refused
  // with an exception.
  EXPECT_THROW(params.SetParamValue(text, 5), EInvalidCast);
}

TEST_F(ScriptingTest, LookupsRaceRegistrations) {
  // Eight threads look descriptions up while this thread registers and unregisters one: every
  // answer is one of the two the registry can give at that moment.
  std::atomic<bool> stop = false;
  // The readers only count wrong answers, which leaves the one assertion to the main thread after
  // they have ended.
  std::atomic<Integer> wrong = 0;
  std::vector<std::thread> readers;
  for (int i = 0; i < 8; ++i) {
    readers.emplace_back([&] {
      while (!stop) {
        // The answer is kept in a variable because a second lookup could give the other
        // description, and comparing two separate answers would report false errors.
        const TscRTTIClass found = GetRTTI(TTestScripteeChild::StaticClass());
        if (found != &TscTTestScripteeRTTI::Class() && found != &TscTrpCommunicatorRTTI::Class()) ++wrong;
        // The registration below concerns TTestScriptee only, so the answer for TStringList must
        // not change at any moment.
        if (GetRTTI(TStringList::StaticClass()) != &TscTObjectRTTI::Class()) ++wrong;
      }
    });
  }
  for (int i = 0; i < 300; ++i) {
    RegisterRTTIClass(&TscTTestScripteeRTTI::Class());
    UnregisterRTTIClass(&TscTTestScripteeRTTI::Class());
  }
  // Set before the joins, since the readers loop until they see it. They must all end before this
  // function returns, because they use its local variables by reference.
  stop = true;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace reporttest
