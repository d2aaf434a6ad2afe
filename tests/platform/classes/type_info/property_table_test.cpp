/*
 * Checks run-time access to published properties, methods and classes through a test widget, form
 * and font. A property is looked up by name in its class's table, the entry found goes with an
 * object to a typed getter or setter, and the outcome is compared with the member itself. Events
 * take the same path, with a method entry and a target object as the value. The class registry is
 * shared state, so the test that removes a class from it registers the test classes again before
 * it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "test_components.h"

namespace {

// A class no other test touches, so that its tables are first asked for below.
class TLateTablesWidget : public TTestWidget {
  PR_CLASS(TLateTablesWidget, TTestWidget)

 public:
  using TTestWidget::TTestWidget;
  Integer Extra = 0;
};

PR_PUBLISH(TLateTablesWidget) { p.Property("Extra", &TLateTablesWidget::Extra); }

TEST(PropertyTable, TablesFirstAskedForOnManyThreadsAreBuiltOnce) {
  // Sized before the threads start, so the slot references they capture stay valid; each thread
  // writes a slot of its own and needs no lock for it.
  std::vector<const std::vector<TPropInfo>*> seen(8);
  std::vector<std::thread> threads;
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = &GetPropInfos(TLateTablesWidget::StaticClass()); });
  for (std::thread& t : threads) t.join();
  // Compares addresses, not contents: a second build of the table would show up as a different
  // vector.
  for (const auto* props : seen) EXPECT_EQ(props, seen.front());
  const auto& parent = GetPropInfos(TTestWidget::StaticClass());
  // A derived table repeats the parent's entries in the same order and puts its own after them, so
  // an index into the parent's table names the same property here.
  ASSERT_EQ(seen.front()->size(), parent.size() + 1);
  for (std::size_t i = 0; i < parent.size(); ++i) EXPECT_EQ((*seen.front())[i].Name, parent[i].Name);
  EXPECT_EQ(seen.front()->back().Name, "Extra");
  TLateTablesWidget w(nullptr);
  SetOrdProp(&w, FindPropInfo(&w, "Extra"), 42);
  EXPECT_EQ(w.Extra, 42);
}

TEST(PropertyTable, InheritedPropertiesComeFirstInDeclarationOrder) {
  const auto& props = GetPropInfos(TTestWidget::StaticClass());
  ASSERT_GE(props.size(), 3u);
  EXPECT_EQ(props[0].Name, "Name");
  EXPECT_EQ(props[1].Name, "Tag");
  EXPECT_EQ(props[2].Name, "Int");
  // NameIndex is the entry's position in the whole table, inherited entries included: Name is 0,
  // Tag 1, Int 2.
  for (std::size_t i = 0; i < props.size(); ++i) EXPECT_EQ(props[i].NameIndex, static_cast<Integer>(i));
  // Lookup ignores case and returns the address of the table's own entry, not a copy.
  EXPECT_EQ(GetPropInfo(TTestWidget::StaticClass(), "wIdEcApTiOn"), &props[15]);
  EXPECT_EQ(GetPropInfo(TTestWidget::StaticClass(), "Missing"), nullptr);
  // Name and Tag are all that TComponent publishes, which is why the widget's own properties start
  // at index 2.
  EXPECT_EQ(GetPropInfos(TComponent::StaticClass()).size(), 2u);
}

TEST(PropertyTable, EachValueTypeGetsItsKind) {
  struct Case {
    const char* name;
    TTypeKind kind;
    const char* typeName;
  };
  // The kind alone does not tell how a value is stored: Currency and TDateTime share tkFloat with
  // Double, SmallInt shares tkInteger with Integer. The type name tells them apart. Boolean counts
  // as an enumeration.
  const Case cases[] = {
      {"Int", tkInteger, "Integer"},      {"Small", tkInteger, "SmallInt"},     {"Big", tkInt64, "Int64"},
      {"Flag", tkEnumeration, "Boolean"}, {"Letter", tkChar, "Char"},           {"WideLetter", tkWChar, "WideChar"},
      {"Color", tkEnumeration, "TTestColor"}, {"Styles", tkSet, "set of TTestStyle"},
      {"Ratio", tkFloat, "Double"},       {"Scale", tkFloat, "Single"},         {"Price", tkFloat, "Currency"},
      {"Stamp", tkFloat, "TDateTime"},    {"Caption", tkLString, "string"},     {"WideCaption", tkWString, "WideString"},
      {"Font", tkClass, ""},              {"Items", tkClass, ""},               {"Buddy", tkClass, ""},
      {"OnClick", tkMethod, ""},
  };
  for (const Case& c : cases) {
    const TPropInfo* prop = GetPropInfo(TTestWidget::StaticClass(), c.name);
    // Stops the test here on a missing property, since the next lines dereference the pointer.
    ASSERT_NE(prop, nullptr) << c.name;
    EXPECT_EQ(prop->Kind(), c.kind) << c.name;
    EXPECT_EQ(prop->PropType->Name, c.typeName) << c.name;
  }
  EXPECT_EQ(GetPropInfo(TTestWidget::StaticClass(), "Font")->PropType->ClassType(), TTestFont::StaticClass());
  EXPECT_EQ(GetPropInfo(TTestWidget::StaticClass(), "Color")->Default, tcRed);
  // NoDefault marks a property published without a default, while Color above carries the ordinal
  // of tcRed.
  EXPECT_EQ(GetPropInfo(TTestWidget::StaticClass(), "Int")->Default, NoDefault);
  EXPECT_FALSE(GetPropInfo(TTestWidget::StaticClass(), "Name")->Stored == TStoredKind::Always);
}

TEST(PropertyTable, TypedAccessReachesTheMembers) {
  TTestWidget w(nullptr);
  SetOrdProp(&w, FindPropInfo(&w, "Int"), -7);
  // 2^40 does not fit in 32 bits, so an ordinal path narrowed to Integer anywhere would lose it.
  SetOrdProp(&w, FindPropInfo(&w, "Big"), Int64{1} << 40);
  SetEnumProp(&w, FindPropInfo(&w, "Color"), "tcBlue");
  SetSetProp(&w, FindPropInfo(&w, "Styles"), "[tsItalic]");
  SetOrdProp(&w, FindPropInfo(&w, "Flag"), 1);
  SetFloatProp(&w, FindPropInfo(&w, "Ratio"), 2.5);
  SetFloatProp(&w, FindPropInfo(&w, "Price"), 1.2345);
  SetStrProp(&w, FindPropInfo(&w, "Caption"), "OK");
  SetWideStrProp(&w, FindPropInfo(&w, "WideCaption"), u"\u0E01");
  SetStrProp(&w, FindPropInfo(&w, "Name"), "Widget7");
  EXPECT_EQ(w.Int, -7);
  EXPECT_EQ(w.Big, Int64{1} << 40);
  EXPECT_EQ(w.Color, tcBlue);
  EXPECT_EQ(w.Styles, TTestStyles{tsItalic});
  EXPECT_TRUE(w.Flag);
  EXPECT_EQ(w.Ratio, 2.5);
  // Currency holds ten-thousandths as an integer, so 1.2345 is 12345 raw. The ordinal getter below
  // returns that raw number, not the amount cut to 1.
  EXPECT_EQ(w.Price.Raw(), 12345);
  EXPECT_EQ(GetOrdProp(&w, FindPropInfo(&w, "Price")), 12345);
  EXPECT_EQ(w.Caption, "OK");
  EXPECT_EQ(w.WideCaption, u"\u0E01");
  EXPECT_EQ(w.Name(), "Widget7");
  EXPECT_EQ(GetEnumProp(&w, FindPropInfo(&w, "Color")), "tcBlue");
  EXPECT_EQ(GetSetProp(&w, FindPropInfo(&w, "Styles"), true), "[tsItalic]");
  EXPECT_EQ(GetObjectProp(&w, FindPropInfo(&w, "Font")), w.Font());
}

TEST(PropertyTable, MisuseRaisesPropertyErrors) {
  TTestWidget w(nullptr);
  TTestForm form(nullptr);
  // FindPropInfo raises for an unknown name where GetPropInfo returns nullptr, so its result can
  // go straight into a getter or setter.
  EXPECT_THROW(FindPropInfo(&w, "Nope"), EPropertyError);
  EXPECT_THROW(GetStrProp(&w, FindPropInfo(&w, "Int")), EPropertyError);
  EXPECT_THROW(SetEnumProp(&w, FindPropInfo(&w, "Color"), "tcPink"), EPropertyConvertError);
  EXPECT_THROW(SetObjectProp(&w, FindPropInfo(&w, "Buddy"), &form), EPropertyConvertError);
}

// A Single property takes any double a stream or a script holds: one beyond a Single's range is
// refused instead of narrowed (which is undefined); infinities and NaN narrow as themselves.
TEST(PropertyTable, SinglePropertiesRefuseValuesBeyondTheirRange) {
  TTestWidget w(nullptr);
  const TPropInfo* scale = FindPropInfo(&w, "Scale");
  // Just inside the range: the largest finite Single is about 3.4028e38, so 1e39 below is already
  // too large.
  SetFloatProp(&w, scale, 3.4e38);
  EXPECT_FLOAT_EQ(w.Scale, 3.4e38f);
  EXPECT_THROW(SetFloatProp(&w, scale, 1e39), EPropertyConvertError);
  EXPECT_THROW(SetFloatProp(&w, scale, -1e300), EPropertyConvertError);
  // A refused write leaves the member as it was.
  EXPECT_FLOAT_EQ(w.Scale, 3.4e38f);
  SetFloatProp(&w, scale, -HUGE_VAL);
  EXPECT_TRUE(std::isinf(w.Scale) && w.Scale < 0);
  SetFloatProp(&w, scale, std::nan(""));
  EXPECT_TRUE(std::isnan(w.Scale));
}

TEST(PublishedMethods, BindByNameAndCheckTheSignature) {
  TTestForm form(nullptr);
  TTestWidget w(&form);
  const TPropInfo* onClick = FindPropInfo(&w, "OnClick");
  // Method lookup ignores case too; MethodName below gives back the declared spelling.
  const TMethodEntry* handler = FindMethodEntry(TTestForm::StaticClass(), "widgetclick");
  ASSERT_NE(handler, nullptr);
  // The binding pairs the handler's code with the object it runs on, so firing the widget's event
  // adds to form.Clicks.
  SetMethodProp(&w, onClick, handler, &form);
  w.OnClick(&w);
  ASSERT_EQ(form.Clicks.size(), 1u);
  EXPECT_EQ(form.Clicks[0], &w);
  EXPECT_EQ(MethodName(TTestForm::StaticClass(), GetMethodProp(&w, onClick).Code), "WidgetClick");

  TTestWidget other(nullptr);
  SetMethodProp(&other, onClick, GetMethodProp(&w, onClick));   // copies the binding
  other.OnClick(&other);
  EXPECT_EQ(form.Clicks.size(), 2u);

  // A handler with another signature is refused when it is bound, because a later call would pass
  // it arguments it does not take.
  EXPECT_THROW(SetMethodProp(&w, onClick, FindMethodEntry(TTestForm::StaticClass(), "WrongSignature"), &form),
               EPropertyConvertError);
  SetMethodProp(&w, onClick, TMethod{});
  EXPECT_FALSE(w.OnClick);
  w.OnClick(&w);   // an unassigned event is not called
  EXPECT_EQ(form.Clicks.size(), 2u);
}

TEST(ClassReferences, CreateByClassAndAnswerTheirAncestry) {
  TTestForm owner(nullptr);
  // The form owns this widget, so the test does not delete it; the font below has no owner and
  // sits in a unique_ptr.
  TComponent* c = CreateInstance<TComponent>(TTestWidget::StaticClass(), &owner);
  EXPECT_EQ(c->ClassName(), "TTestWidget");
  EXPECT_EQ(c->Owner(), &owner);
  EXPECT_TRUE(c->InheritsFrom(TComponent::StaticClass()));
  EXPECT_FALSE(TComponent::StaticClass()->InheritsFrom(TTestWidget::StaticClass()));
  EXPECT_EQ(TTestWidget::StaticClass()->ClassParent(), TComponent::StaticClass());
  EXPECT_TRUE(c->ClassNameIs("ttestwidget"));
  std::unique_ptr<TObject> font(TTestFont::StaticClass()->Create());
  EXPECT_EQ(font->ClassName(), "TTestFont");
  EXPECT_THROW(TObject::StaticClass()->Create(), EInvalidOperation);
  // The class must descend from the template argument, and a font is not a component.
  EXPECT_THROW(CreateInstance<TComponent>(TTestFont::StaticClass()), EInvalidCast);
  EXPECT_THROW(TTestWidget::StaticClass()->Create(font.get()), EInvalidCast);   // an owner must be a component
}

TEST(ClassRegistry, RegistersAncestorsAndReportsMissingClasses) {
  RegisterTestClasses();
  EXPECT_EQ(GetClass("TTESTWIDGET"), TTestWidget::StaticClass());
  // The ancestors can be found as well, up to TPersistent; the root TObject stays out of the
  // registry.
  EXPECT_EQ(GetClass("TComponent"), TComponent::StaticClass());
  EXPECT_EQ(GetClass("TPersistent"), TPersistent::StaticClass());
  EXPECT_EQ(GetClass("TObject"), nullptr);
  try {
    FindClass("TNowhere");
    FAIL() << "no exception";
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Class TNowhere not found");
  }
  // A name that already belongs to another class cannot become an alias.
  EXPECT_THROW(RegisterClassAlias(TTestForm::StaticClass(), "TTestWidget"), EFilerError);
  RegisterClassAlias(TTestForm::StaticClass(), "TOldForm");
  EXPECT_EQ(FindClass("TOldForm"), TTestForm::StaticClass());
  // Listed once, under its own name: the alias is not a class of its own.
  const auto listed = [](TClass c) {
    const std::vector<TClass> classes = RegisteredClasses();
    return std::count(classes.begin(), classes.end(), c);
  };
  EXPECT_EQ(listed(TTestForm::StaticClass()), 1);
  EXPECT_EQ(listed(TComponent::StaticClass()), 1);
  // Removing the class takes its alias along, so the old name no longer leads to it.
  UnRegisterClass(TTestForm::StaticClass());
  EXPECT_EQ(GetClass("TOldForm"), nullptr);
  EXPECT_EQ(listed(TTestForm::StaticClass()), 0);
  // Puts the form back for tests that run later in the same process.
  RegisterTestClasses();
}

}  // namespace
