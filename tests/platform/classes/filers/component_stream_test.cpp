/*
 * Drives the binary component format both ways: bytes put together by hand are read into test
 * forms, and trees written out are compared byte by byte and read back. A TReader creates the
 * components, sets their properties and resolves references by name, and its events let a test
 * rename, redirect, supply or forgive; they are set before reading starts. Broken input must raise
 * the expected error and leave neither components nor pending references behind. The text form is
 * used to make input and to check that converting there and back loses nothing.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/filers/global_name_space.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/filers/reference_fixups.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/numbers/currency.h"
#include "platform/core/variant/variant.h"
#include "platform/os/system/thread.h"
#include "stream_fixtures.h"

namespace {

class ComponentStream : public ::testing::Test {
 protected:
  // The stream names its classes as text, so they have to be registered before a test reads one.
  void SetUp() override { RegisterTestClasses(); }
};

// One zero byte closes a property list, a list of children, a collection or an item. It equals an
// empty short string, which is why a list can end where a name would stand.
const char kEnd = '\0';

// A stream written by hand from the format: Form1 (Tag 5) with Widget1 and Widget2.
struct Fixture {
  // The parts below are the ones a test may replace before calling Bytes; the rest of the stream
  // stays fixed, so an error can be traced to the changed part.
  std::string widget2Class = "TTestWidget";
  std::string widget2Name = "Widget2";
  // 0x1234 is 4660, too big for an 8-bit value, so this takes the 16-bit kind.
  std::string intProp = ShortStr("Int") + Int16Value(0x1234);
  std::string colorValue = IdentValue("tcGreen");
  std::string captionValue = StringValue("Hi");
  std::string buddyValue = IdentValue("Widget2");
  std::string onClickValue = IdentValue("WidgetClick");
  std::string signature = "TPF0";

  // Objects are laid out as class name, own name, properties, zero, children, zero. Widget1 and
  // Widget2 therefore stand between the form's property end and its last zero.
  std::string Bytes() const {
    std::string s = signature + ShortStr("TTestForm") + ShortStr("Form1");
    s += ShortStr("Tag") + Int8Value(5) + kEnd;
    s += ShortStr("TTestWidget") + ShortStr("Widget1");
    s += intProp;
    s += ShortStr("Caption") + captionValue;
    s += ShortStr("Color") + colorValue;
    s += ShortStr("Flag") + static_cast<char>(vaTrue);
    // A set is a run of element names closed by an empty one.
    s += ShortStr("Styles") + static_cast<char>(vaSet) + ShortStr("tsBold") + ShortStr("tsUnderline") + ShortStr("");
    s += ShortStr("Font.Size") + Int8Value(14);
    // Points forward: Widget2 comes later in the stream, so the reference can't be resolved when
    // it is read and has to wait.
    s += ShortStr("Buddy") + buddyValue;
    s += ShortStr("OnClick") + onClickValue;
    // Two items, each opened by vaList and closed by a zero; the last zero closes the collection.
    // The first item has a caption, the second nothing, so it shows the defaults of a new item.
    s += ShortStr("Items") + static_cast<char>(vaCollection) + static_cast<char>(vaList) + ShortStr("Caption") +
         StringValue("A") + kEnd + static_cast<char>(vaList) + kEnd + kEnd;
    // Ends Widget1's properties, then its children. The string is needed because two chars added
    // together give an int, and only one byte would be appended.
    s += std::string(1, kEnd) + kEnd;
    s += ShortStr(widget2Class) + ShortStr(widget2Name) + kEnd + kEnd;
    s += kEnd;
    return s;
  }
};

TEST_F(ComponentStream, HandMadeStreamLoadsIntoTheExpectedComponents) {
  auto root = ReadComponentBytes(Fixture().Bytes());
  auto* form = dynamic_cast<TTestForm*>(root.get());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(form->Tag(), 5);
  ASSERT_EQ(form->ComponentCount(), 2);
  auto* w1 = form->Widget1;
  ASSERT_NE(w1, nullptr);
  EXPECT_EQ(w1, form->Components(0));
  EXPECT_EQ(w1->Int, 0x1234);
  EXPECT_EQ(w1->Caption, "Hi");
  EXPECT_EQ(w1->Color, tcGreen);
  EXPECT_TRUE(w1->Flag);
  EXPECT_EQ(w1->Styles, (TTestStyles{tsBold, tsUnderline}));
  EXPECT_EQ(w1->Font()->Size(), 14);
  // The forward reference has been resolved to the second component.
  EXPECT_EQ(w1->Buddy(), form->Components(1));
  ASSERT_EQ(w1->Items()->Count(), 2);
  EXPECT_EQ(static_cast<TTestItem*>(w1->Items()->Items(0))->Caption, "A");
  // The stream gives this item no width, so 64 is what a new item starts with.
  EXPECT_EQ(static_cast<TTestItem*>(w1->Items()->Items(1))->Width, 64);
  // Calling the event shows that the name became a bound method: the form's handler records the
  // sender.
  w1->OnClick(w1);
  ASSERT_EQ(form->Clicks.size(), 1u);
  EXPECT_EQ(form->Clicks[0], w1);
  for (Integer i = 0; i < form->ComponentCount(); ++i) {
    auto* w = static_cast<TTestWidget*>(form->Components(i));
    // Loaded must come once per component, after which the loading and reading states are gone.
    EXPECT_EQ(w->LoadedCount, 1);
    EXPECT_FALSE(w->ComponentState().Contains(csLoading));
    EXPECT_FALSE(w->ComponentState().Contains(csReading));
  }
}

TEST_F(ComponentStream, BadStreamsRaiseTheClassLibrarysErrors) {
  struct Case {
    const char* what;
    void (*change)(Fixture&);
    const char* errorClass;
    const char* message;
  };
  // Each row damages one part of the stream and names the exact error class and text. A bad
  // property is reported with its path, as in Widget1.Caption.X, but the reference of the wrong
  // type has no path in its message. WIDGET1 clashes with Widget1 because names are compared
  // without regard to case.
  const Case cases[] = {
      {"unknown property", [](Fixture& f) { f.intProp = ShortStr("Nope") + Int8Value(1); }, "EReadError",
       "Error reading Widget1.Nope: Property Nope does not exist"},
      {"unknown class", [](Fixture& f) { f.widget2Class = "TNope"; }, "EClassNotFound", "Class TNope not found"},
      {"bad enumeration value", [](Fixture& f) { f.colorValue = IdentValue("tcPink"); }, "EReadError",
       "Error reading Widget1.Color: Invalid property value"},
      {"wrong value kind", [](Fixture& f) { f.captionValue = Int8Value(3); }, "EReadError",
       "Error reading Widget1.Caption: Invalid property value"},
      {"path through a non-object", [](Fixture& f) { f.intProp = ShortStr("Caption.X") + Int8Value(1); },
       "EReadError", "Error reading Widget1.Caption.X: Invalid property path"},
      {"unknown handler", [](Fixture& f) { f.onClickValue = IdentValue("Nowhere"); }, "EReadError",
       "Error reading Widget1.OnClick: Invalid property value"},
      {"handler of another signature", [](Fixture& f) { f.onClickValue = IdentValue("WrongSignature"); },
       "EReadError", "Error reading Widget1.OnClick: Invalid property value"},
      {"reference to a non-widget", [](Fixture& f) { f.buddyValue = IdentValue("Owner"); }, "EReadError",
       "Invalid property value"},
      {"duplicate name", [](Fixture& f) { f.widget2Name = "WIDGET1"; }, "EComponentError",
       "A component named WIDGET1 already exists"},
      {"invalid name", [](Fixture& f) { f.widget2Name = "2nd"; }, "EComponentError",
       "'2nd' is not a valid component name"},
      {"bad signature", [](Fixture& f) { f.signature = "TPF1"; }, "EReadError", "Invalid stream format"},
  };
  // A new fixture for each row keeps one row's damage out of the next.
  for (const Case& c : cases) {
    Fixture fixture;
    c.change(fixture);
    try {
      ReadComponentBytes(fixture.Bytes());
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.ClassName(), c.errorClass) << c.what;
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
  }
}

TEST_F(ComponentStream, ObjectsNestAtMostTheBoundAndTheOneBeyondIsNamed) {
  // Form1 holding W1 holding W2 ...: the root and Count widgets, each the child of the one before.
  const auto nested = [](int Count) {
    std::string s = "TPF0" + ShortStr("TTestForm") + ShortStr("Form1") + kEnd;
    for (int i = 1; i <= Count; ++i) s += ShortStr("TTestWidget") + ShortStr("W" + std::to_string(i)) + kEnd;
    // The property lists were closed in the loop; what is left is one child-list end per object.
    // With Count = 2 the form, W1 and W2 need three zeros.
    return s + std::string(static_cast<std::size_t>(Count) + 1, kEnd);
  };
  // The root counts as an object: with the bound at 200, W1 to W199 below the form make exactly
  // 200 and pass. One more widget makes W200 the 201st object, the one the message names.
  EXPECT_NO_THROW(ReadComponentBytes(nested(kMaxStreamObjectNesting - 1)));
  try {
    ReadComponentBytes(nested(kMaxStreamObjectNesting));
    ADD_FAILURE() << "read";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "W200: a TTestWidget nested deeper than 200 objects");
  }
}

TEST_F(ComponentStream, EveryTruncationRaisesAReadError) {
  const std::string bytes = Fixture().Bytes();
  // Cuts the stream at each length from nothing to one byte short. Another kind of exception would
  // escape the catch and fail the test, so a cut inside a name, a value or a list has to end in
  // the same error.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    try {
      ReadComponentBytes(bytes.substr(0, length));
      ADD_FAILURE() << "no exception at length " << length;
    } catch (const EReadError& e) {
      EXPECT_TRUE(e.Message().ends_with("Stream read error")) << length << ": " << e.Message();
    }
  }
  // Many cuts fall after Widget1's reference was read; a failed read must take such waiting
  // references back, or they would point into freed components.
  EXPECT_EQ(GlobalFixupCount(), 0);
}

TEST_F(ComponentStream, HandledErrorsSkipTheBadValueAndTheRestLoads) {
  Fixture fixture;
  // The unknown property holds a list, so skipping it means stepping over the nested integer and
  // string up to the list's end; stopping sooner would misread the bytes that follow.
  fixture.intProp = ShortStr("Nope") + static_cast<char>(vaList) + Int8Value(1) + StringValue("x") + kEnd;
  fixture.widget2Class = "TNope";
  // Static so that the handlers below can reach it without capturing; cleared because it outlives
  // one run of the test.
  static std::vector<std::string> messages;
  messages.clear();
  auto root = ReadComponentBytes(fixture.Bytes(), [](TReader& r) {
    r.OnError = [](TReader*, const std::string& message, bool& handled) {
      messages.push_back(message);
      handled = true;
    };
  });
  auto* form = static_cast<TTestForm*>(root.get());
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Error reading Widget1.Nope: Property Nope does not exist");
  EXPECT_EQ(messages[1], "Class TNope not found");
  ASSERT_EQ(form->ComponentCount(), 1);   // Widget2 was skipped whole
  EXPECT_EQ(form->Widget1->Caption, "Hi");
  EXPECT_EQ(form->Widget1->Color, tcGreen);
  EXPECT_EQ(form->Widget1->Buddy(), nullptr);
  EXPECT_EQ(GlobalFixupCount(), 1);   // "Widget2" may still come from elsewhere
  // Freeing the form also drops its reference that was still waiting.
  root.reset();
  EXPECT_EQ(GlobalFixupCount(), 0);
}

// Text outside code page 874 (8-bit properties, string lists, collection items) is read with '?'
// in its place and said through OnWarning, once per property and by the name the stream gives
// (not the one OnSetName gave); wide properties keep it, and so does the rest of the stream.
TEST_F(ComponentStream, TextOutsideTheCodePageIsReadWithAWarningOncePerProperty) {
  TMemoryStream text, binary;
  LoadBytes(text,
            "object Form1: TTestForm\r\n"
            "  object Widget1: TTestWidget\r\n"
            "    Caption = 'p'#233'x'#20013\r\n"
            "    WideCaption = 'w'#20013\r\n"
            "    Lines.Strings = (\r\n"
            "      'a'#233\r\n"
            "      'b'#233\r\n"
            "      #3585)\r\n"
            "    Items = <\r\n"
            "      item\r\n"
            "        Caption = #233\r\n"
            "      end>\r\n"
            "    Int = 7\r\n"
            "  end\r\n"
            "end\r\n");
  ObjectTextToBinary(&text, &binary);
  static std::vector<std::string> warnings;
  warnings.clear();
  auto root = ReadComponentBytes(StreamBytes(binary), [](TReader& r) {
    r.OnWarning = [](TReader*, const std::string& message) { warnings.push_back(message); };
    r.OnSetName = [](TReader*, TComponent*, std::string& name) {
      // The rename comes before the properties are read, so the warnings show whether the stream's
      // name or the new one is used.
      if (name == "Widget1") name = "Renamed";
    };
  });
  const auto* widget = static_cast<const TTestWidget*>(root->FindComponent("Renamed"));
  ASSERT_NE(widget, nullptr);
  // Two lines of Lines.Strings hold a character outside the code page, yet they give one warning.
  // The collection item has no name, so its class stands in the path.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "Reading Widget1.Caption: characters outside code page 874 became '?'",
                          "Reading Widget1.Lines.Strings: characters outside code page 874 became '?'",
                          "Reading TTestItem.Caption: characters outside code page 874 became '?'"}));
  EXPECT_EQ(widget->Caption, "p?x?");
  EXPECT_EQ(widget->WideCaption, u"w\u4E2D");
  // 3585 is U+0E01, which the code page does have, as byte A1; the two characters before it became
  // '?'.
  EXPECT_EQ(widget->Lines()->Text(), "a?\r\nb?\r\n\xA1\r\n");
  EXPECT_EQ(widget->Int, 7);
}

TEST_F(ComponentStream, ARenameInOnSetNameCarriesTheReferences) {
  auto root = ReadComponentBytes(Fixture().Bytes(), [](TReader& r) {
    r.OnSetName = [](TReader*, TComponent*, std::string& name) {
      // Widget1's reference was read as "Widget2" before this rename, so the reader must remember
      // the old name to find the component under its new one.
      if (name == "Widget2") name = "Renamed";
    };
  });
  auto* form = static_cast<TTestForm*>(root.get());
  TComponent* renamed = form->FindComponent("Renamed");
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(form->Widget1->Buddy(), renamed);
}

TEST_F(ComponentStream, ATreeWithEveryPropertyKindRoundTrips) {
  auto tree = BuildTestTree();
  const std::string bytes = WriteComponentBytes(tree.get());
  ASSERT_EQ(bytes.substr(0, 4), "TPF0");
  auto copy = ReadComponentBytes(bytes);
  auto* form = dynamic_cast<TTestForm*>(copy.get());
  ASSERT_NE(form, nullptr);
  ExpectSameTree(*tree, *form);
  // Writing the copy again and comparing bytes also catches differences the tree comparison
  // doesn't look at.
  EXPECT_EQ(WriteComponentBytes(form), bytes);
}

TEST_F(ComponentStream, DefaultValuesAreLeftOut) {
  TTestForm form(nullptr);
  auto* w = new TTestWidget(&form);
  w->SetName("W");
  const std::string bytes = WriteComponentBytes(&form);
  // Int has no default and is always written; Big (Int64), floats and strings only when not zero
  // or empty; a collection always.
  EXPECT_EQ(bytes, "TPF0" + ShortStr("TTestForm") + ShortStr("") + kEnd + ShortStr("TTestWidget") + ShortStr("W") +
                       ShortStr("Int") + Int8Value(0) + ShortStr("Font.Name") + StringValue("Tahoma") + ShortStr("Items") +
                       static_cast<char>(vaCollection) + kEnd + kEnd + kEnd + kEnd);
}

TEST_F(ComponentStream, SeveralComponentsOnOneStreamReadBackInARow) {
  TMemoryStream stream;
  const char* names[] = {"First", "Second", "Third"};
  for (const char* name : names) {
    // The form dies at the end of each round, so nothing read back later can lean on the
    // originals.
    TTestForm form(nullptr);
    form.SetName(name);
    (new TTestWidget(&form))->SetName(std::string(name) + "Widget");
    stream.WriteComponent(&form);
  }
  stream.SetPosition(0);
  // Each read has to leave the stream right behind its own component, even if the reader had
  // fetched more into its buffer; otherwise the next root would start at the wrong byte.
  for (const char* name : names) {
    std::unique_ptr<TComponent> root(stream.ReadComponent(nullptr));
    EXPECT_EQ(root->Name(), name);
    ASSERT_EQ(root->ComponentCount(), 1);
    EXPECT_EQ(root->Components(0)->Name(), std::string(name) + "Widget");
  }
  EXPECT_EQ(stream.Position(), stream.Size());
}

TEST_F(ComponentStream, ReadingIntoAnExistingRootKeepsItAndCallsLoaded) {
  const std::string bytes = WriteComponentBytes(BuildTestTree().get());
  TTestForm form(nullptr);
  TMemoryStream stream;
  LoadBytes(stream, bytes);
  // The form lives on the stack and is filled in place: the same pointer comes back, and there is
  // no new root to free.
  EXPECT_EQ(stream.ReadComponent(&form), &form);
  auto tree = BuildTestTree();
  ExpectSameTree(*tree, form);
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

// A component that fails after components were read inside it is freed with what it holds, each
// once, though the root owns what the panels hold, and nothing freed is read again: the outer
// panel's failure once read the reader's list of loaded components after the inner panel had
// freed one of them (AddressSanitizer checks).
TEST_F(ComponentStream, AFailedComponentIsFreedWithEverythingReadInsideItOnce) {
  const auto header = [](const std::string& cls, const std::string& name) { return ShortStr(cls) + ShortStr(name); };
  // Leaves the form, Outer and Panel open with Held1 complete inside Panel, so each tail fails at
  // a point where finished and unfinished components exist together.
  const std::string start = "TPF0" + header("TTestForm", "Form1") + kEnd + header("TTestPanel", "Outer") + kEnd +
                            header("TTestPanel", "Panel") + kEnd + header("TTestHeldWidget", "Held1") + kEnd + kEnd;
  struct Case {
    const char* what;
    std::string tail;
    bool handled;
  };
  const Case cases[] = {
      {"truncated in a held component", header("TTestHeldWidget", "Held2"), false},
      {"truncated, every error handled", header("TTestHeldWidget", "Held2"), true},
      {"a held component's bad value", header("TTestHeldWidget", "Held2") + ShortStr("Tag") + char(99), true},
      {"a panel's children unterminated", header("TTestHeldWidget", "Held2") + kEnd + kEnd, false},
  };
  for (const Case& c : cases) {
    TTestForm form(nullptr);
    TMemoryStream stream;
    LoadBytes(stream, start + c.tail);
    // The buffer is smaller than the stream, so it is refilled in the middle of the reading.
    TReader reader(&stream, 16);
    // Even a handler that forgives all errors can't save these reads: the bytes run out, and the
    // exception must still reach the caller.
    if (c.handled) reader.OnError = [](TReader*, const std::string&, bool& handled) { handled = true; };
    EXPECT_THROW(reader.ReadRootComponent(&form), Exception) << c.what;
    // The root belongs to the test and survives, emptied of what was read into it.
    EXPECT_EQ(form.ComponentCount(), 0) << c.what;
    // A leak would leave this above zero, a second destruction would take it below.
    EXPECT_EQ(TTestHeldWidget::Alive, 0) << c.what;
  }
}

TEST_F(ComponentStream, ADescendentStoresOnlyWhatDiffersFromItsAncestor) {
  auto ancestor = BuildTestTree();
  auto descendant = BuildTestTree();
  // The two trees are built alike, so this is the single difference the stream should hold.
  descendant->Widget1->Int = 99;
  TMemoryStream stream;
  stream.WriteDescendent(descendant.get(), ancestor.get());
  const std::string bytes = StreamBytes(stream);
  // The prefix byte F1 marks an object that must already exist in the ancestor. Widget2 is equal
  // in both trees and left out whole; Widget1 is written with Int alone.
  const std::string expected = "TPF0" + std::string(1, '\xF1') + ShortStr("TTestForm") + ShortStr("Form1") + kEnd +
                               '\xF1' + ShortStr("TTestWidget") + ShortStr("Widget1") + ShortStr("Int") +
                               Int8Value(99) + kEnd + kEnd + kEnd;
  EXPECT_EQ(bytes, expected);

  auto target = BuildTestTree();
  stream.SetPosition(0);
  stream.ReadComponent(target.get());
  EXPECT_EQ(target->Widget1->Int, 99);
  // Reading changed Widget1 in place; a reader that created it anew would make this 3.
  EXPECT_EQ(target->ComponentCount(), 2);

  // A form without Widget1 has nothing for the inherited entry to change, and the reader refuses
  // instead of creating it.
  TTestForm bare(nullptr);
  stream.SetPosition(0);
  try {
    stream.ReadComponent(&bare);
    ADD_FAILURE() << "no exception";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Ancestor for 'Widget1' not found");
  }
}

TEST_F(ComponentStream, OnAncestorNotFoundMaySupplyTheComponent) {
  auto ancestor = BuildTestTree();
  auto descendant = BuildTestTree();
  descendant->Widget1->Int = 99;
  TMemoryStream stream;
  stream.WriteDescendent(descendant.get(), ancestor.get());
  stream.SetPosition(0);
  TTestForm bare(nullptr);
  // Left unnamed, so a search for Widget1 fails and the event is asked.
  auto* supplied = new TTestWidget(&bare);
  TReader reader(&stream, 64);
  reader.OnAncestorNotFound = [supplied](TReader*, const std::string& name, TClass cls, TComponent*& component) {
    EXPECT_EQ(name, "Widget1");
    EXPECT_EQ(cls, TTestWidget::StaticClass());
    component = supplied;
  };
  reader.ReadRootComponent(&bare);
  EXPECT_EQ(supplied->Int, 99);
}

TEST_F(ComponentStream, OnFindMethodMaySupplyOrWaiveAHandler) {
  Fixture fixture;
  fixture.onClickValue = IdentValue("Nowhere");
  auto supplied = ReadComponentBytes(fixture.Bytes(), [](TReader& r) {
    r.OnFindMethod = [](TReader*, const std::string& name, const TMethodEntry*& address, bool& error) {
      EXPECT_EQ(name, "Nowhere");
      // Supplying a handler takes both steps: give the entry and clear the error.
      address = FindMethodEntry(TTestForm::StaticClass(), "OtherClick");
      error = false;
    };
  });
  auto* w1 = static_cast<TTestForm*>(supplied.get())->Widget1;
  EXPECT_EQ(MethodName(TTestForm::StaticClass(), w1->OnClick.Method().Code), "OtherClick");
  auto waived = ReadComponentBytes(fixture.Bytes(), [](TReader& r) {
    // Clearing the error without giving an entry leaves the event unassigned and lets the reading
    // go on.
    r.OnFindMethod = [](TReader*, const std::string&, const TMethodEntry*&, bool& error) { error = false; };
  });
  EXPECT_FALSE(static_cast<TTestForm*>(waived.get())->Widget1->OnClick);
}

TEST_F(ComponentStream, OnReferenceNameMayRedirectAReference) {
  auto root = ReadComponentBytes(Fixture().Bytes(), [](TReader& r) {
    r.OnReferenceName = [](TReader*, std::string& name) {
      // The name is changed before it is looked up, so Widget1 ends up as its own buddy.
      if (name == "Widget2") name = "Widget1";
    };
  });
  auto* form = static_cast<TTestForm*>(root.get());
  EXPECT_EQ(form->Widget1->Buddy(), form->Widget1);
}

TEST_F(ComponentStream, ChildPositionsAndInlineFlagsReachTheComponents) {
  // F2 is followed by a child position, here 1 for A; F4 marks B as inline. Both prefixes stand
  // before the class name, where an object without flags begins directly.
  const std::string bytes = "TPF0" + ShortStr("TTestForm") + ShortStr("F") + kEnd + '\xF2' + Int8Value(1) +
                            ShortStr("TTestWidget") + ShortStr("A") + kEnd + kEnd + '\xF4' + ShortStr("TTestWidget") +
                            ShortStr("B") + kEnd + kEnd + kEnd;
  auto root = ReadComponentBytes(bytes);
  auto* form = static_cast<TTestForm*>(root.get());
  ASSERT_EQ(form->ChildOrders.size(), 1u);
  EXPECT_EQ(form->ChildOrders[0].first, form->FindComponent("A"));
  EXPECT_EQ(form->ChildOrders[0].second, 1);
  EXPECT_TRUE(form->FindComponent("B")->ComponentState().Contains(csInline));
  EXPECT_FALSE(form->FindComponent("A")->ComponentState().Contains(csInline));
  TMemoryStream in, out;
  LoadBytes(in, bytes);
  ObjectBinaryToText(&in, &out);
  EXPECT_EQ(StreamBytes(out), "object F: TTestForm\r\n  object A: TTestWidget [1]\r\n  end\r\n"
                              "  inline B: TTestWidget\r\n  end\r\nend\r\n");
  out.SetPosition(0);
  TMemoryStream back;
  ObjectTextToBinary(&out, &back);
  // Text and back gives the same bytes, so position and inline mark both survive as [1] and the
  // word inline.
  EXPECT_EQ(StreamBytes(back), bytes);
}

// A Variant property keeps its type and value through a binary stream (Int64 in its own kind,
// OleStr as UTF-16 even when ASCII), and the simple kinds through the text form too; Empty is
// left out, a value equal to the ancestor's is left out, an array cannot be written.
TEST_F(ComponentStream, VariantPropertiesKeepTheirTypeAndValue) {
  // The type is compared first because values of different types can be equal, such as 7 as an
  // Integer and as an Int64. Null and Empty have no value to compare, so their type decides.
  auto same = [](const Variant& a, const Variant& b) {
    return a.VarType() == b.VarType() && (a.IsNull() || a.IsEmpty() || VarCompareValue(a, b) == vrEqual);
  };
  struct Case {
    Variant value;
    bool throughText;
  };
  // False marks the values whose type the text form isn't expected to keep. Int64(5) fits a
  // smaller integer kind, while 1 << 40 = 1099511627776 does not and so stays an Int64; likewise
  // an ASCII wide string is not expected to come back wide, but a Thai one is.
  const Case cases[] = {{Null(), true},
                        {Variant(true), true},
                        {Variant(7), true},
                        {Variant(100000), true},
                        {Variant(Int64(5)), false},
                        {Variant(Int64(1) << 40), true},
                        {Variant(1.5), true},
                        {Variant(0.25f), false},
                        {Variant(Currency::FromRaw(123456)), false},
                        {Variant::FromDateTime(45000.5), false},
                        {Variant(std::string("Hi")), true},
                        {Variant(std::u16string(u"ab")), false},
                        {Variant(std::u16string(u"\u0E01\u0E02")), true}};
  for (const Case& c : cases) {
    TTestForm form(nullptr);
    auto* widget = new TTestWidget(&form);
    widget->SetName("W");
    widget->Value = c.value;
    const std::string bytes = WriteComponentBytes(&form);
    auto copy = ReadComponentBytes(bytes);
    const auto* read = static_cast<TTestWidget*>(copy->FindComponent("W"));
    EXPECT_TRUE(same(read->Value, c.value)) << VarTypeAsText(c.value.VarType()) << " read as "
                                           << VarTypeAsText(read->Value.VarType());
    if (!c.throughText) continue;
    TMemoryStream in, text, back;
    LoadBytes(in, bytes);
    ObjectBinaryToText(&in, &text);
    text.SetPosition(0);
    ObjectTextToBinary(&text, &back);
    auto fromText = ReadComponentBytes(StreamBytes(back));
    EXPECT_TRUE(same(static_cast<TTestWidget*>(fromText->FindComponent("W"))->Value, c.value))
        << "text: " << VarTypeAsText(c.value.VarType());
  }

  TTestForm form(nullptr);
  auto* widget = new TTestWidget(&form);
  widget->SetName("W");
  const std::string empty = WriteComponentBytes(&form);
  EXPECT_EQ(empty.find(ShortStr("Value")), std::string::npos) << "Empty is not written";
  widget->Value = Variant(7);
  EXPECT_NE(WriteComponentBytes(&form).find(ShortStr("Value") + Int8Value(7)), std::string::npos);
  TTestForm ancestor(nullptr);
  auto* ancestorWidget = new TTestWidget(&ancestor);
  ancestorWidget->SetName("W");
  // The widget holds 7 as an Integer. An ancestor with the same 7 leaves nothing to write; one
  // with an Int64 7 is equal in value but not in type, so the property is written.
  for (const auto& [ancestorValue, written] : {std::pair{Variant(7), false}, std::pair{Variant(Int64(7)), true}}) {
    ancestorWidget->Value = ancestorValue;
    TMemoryStream stream;
    stream.WriteDescendent(&form, &ancestor);
    EXPECT_EQ(StreamBytes(stream).find(ShortStr("Value")) != std::string::npos, written)
        << VarTypeAsText(ancestorValue.VarType());
  }
  // A two-element array has no form in the stream, so writing raises instead of dropping the
  // value.
  widget->Value = VarArrayCreate({{0, 1}}, varVariant);
  EXPECT_THROW(WriteComponentBytes(&form), EWriteError);
}

// Two widgets naming each other, each after its own signature, then the end-of-list marker.
std::string TwoWidgetComponents(const std::string& secondClass = "TTestWidget") {
  TTestForm source(nullptr);
  auto* w1 = new TTestWidget(&source);
  w1->SetName("W1");
  auto* w2 = new TTestWidget(&source);
  w2->SetName("W2");
  w1->SetBuddy(w2);
  w2->SetBuddy(w1);
  TMemoryStream stream;
  {
    // The writer collects bytes in a buffer; ending this block destroys it and flushes them before
    // the stream is read below.
    TWriter writer(&stream, 1024);
    // References are written as names seen from the root, so it must be set before the widgets are
    // written.
    writer.SetRoot(&source);
    writer.WriteSignature();
    writer.WriteComponent(w1);
    writer.WriteSignature();
    writer.WriteComponent(w2);
    writer.WriteListEnd();
  }
  std::string bytes = StreamBytes(stream);
  if (secondClass != "TTestWidget") {
    // The last match is the second widget's class name. It takes 12 bytes, one for the length and
    // 11 letters, and the replacement brings its own length byte, so a longer name fits too.
    const std::size_t at = bytes.rfind(ShortStr("TTestWidget"));
    bytes.replace(at, 12, ShortStr(secondClass));
  }
  return bytes;
}

TEST_F(ComponentStream, ReadComponentsFillsAnOwnerAndRenamesCarryTheReferences) {
  TTestForm owner(nullptr);
  auto* existing = new TTestWidget(&owner);
  // Takes the name W1 first, so the W1 in the stream clashes.
  existing->SetName("W1");
  TMemoryStream stream;
  LoadBytes(stream, TwoWidgetComponents());
  std::vector<std::string> seen, referenced;
  TReader reader(&stream, 1024);
  reader.OnSetName = [](TReader*, TComponent* c, std::string& name) {
    // The component already belongs to its owner when the event comes, so the clash can be seen
    // here and W1 becomes W1x.
    if (c->Owner()->FindComponent(name) != nullptr) name += "x";
  };
  reader.OnReferenceName = [&](TReader*, std::string& name) { referenced.push_back(name); };
  reader.ReadComponents(&owner, nullptr, [&](TComponent* c) { seen.push_back(c->Name()); });
  ASSERT_EQ(seen, (std::vector<std::string>{"W1x", "W2"}));
  // The handler sees the names as the stream holds them; the rename carries W2's reference.
  EXPECT_EQ(referenced, (std::vector<std::string>{"W2", "W1"}));
  // W2's reference says "W1", a name two widgets could answer to; it must reach the renamed one
  // from the stream and not the one that was there before.
  auto* w1 = static_cast<TTestWidget*>(owner.FindComponent("W1x"));
  auto* w2 = static_cast<TTestWidget*>(owner.FindComponent("W2"));
  ASSERT_NE(w1, nullptr);
  ASSERT_NE(w2, nullptr);
  EXPECT_EQ(w1->Buddy(), w2);
  EXPECT_EQ(w2->Buddy(), w1);
  EXPECT_EQ(existing->Buddy(), nullptr);
  EXPECT_EQ(w1->LoadedCount, 1);
  EXPECT_EQ(w2->LoadedCount, 1);
  EXPECT_FALSE(w2->ComponentState().Contains(csLoading));
}

TEST_F(ComponentStream, ReadComponentsStopsAtAnErrorLeavingTheWholeOnesWithTheOwner) {
  TTestForm owner(nullptr);
  TMemoryStream stream;
  LoadBytes(stream, TwoWidgetComponents("TNoSuchWidget"));
  std::vector<TComponent*> seen;
  TReader reader(&stream, 1024);
  // The callback has seen the first widget when the second one's class turns out to be unknown.
  EXPECT_THROW(reader.ReadComponents(&owner, nullptr, [&](TComponent* c) { seen.push_back(c); }), EClassNotFound);
  ASSERT_EQ(seen.size(), 1u);
  // The first widget stays with the owner, and nothing of the failed second one is left beside it.
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), seen[0]);
}

TEST(GlobalNameSpaceLock, IsOneLockForEveryThread) {
  TMultiReadExclusiveWriteSynchronizer* seenByWorker = nullptr;
  // Taken before the worker starts, so the worker can't get its read lock early.
  GlobalNameSpace().BeginWrite();
  std::atomic<bool> read{false};
  Thread worker([&] {
    seenByWorker = &GlobalNameSpace();
    GlobalNameSpace().BeginRead();   // waits for the write lock below to end
    read = true;
    GlobalNameSpace().EndRead();
  });
  worker.Start();
  // Holds however the threads are scheduled: the worker has either not reached BeginRead or is
  // waiting in it.
  EXPECT_FALSE(read.load());
  GlobalNameSpace().EndWrite();
  // After this wait the worker has ended, so its plain pointer can be read without a lock.
  // Comparing addresses shows that both threads use one lock object, not one each.
  worker.WaitFor();
  EXPECT_TRUE(read.load());
  EXPECT_EQ(seenByWorker, &GlobalNameSpace());
}

}  // namespace
