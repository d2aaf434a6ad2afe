// The text editor's settings: echo and case in code page 874, the maximum length and its flag,
// the value-bound rule, list styles that accept only lookup items, the format listener, formats and
// value text, view style, Assign, the published list, the unit's registration and the filter helper.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/editors/text_edit/kx_text_edit_properties.h"
#include "platform/classes/components/component.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format_settings.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_styles.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// "ก่อน": four code page 874 bytes (ko kai, mai ek, o ang, no nu).
const std::string kThaiWord = "\xA1\xE8\xCD\xB9";

// The text is rewritten in place by ApplyEchoMode. Under password echo each byte becomes one mark,
// so the four-byte Thai word shows four marks even though it has fewer letter cells; under normal
// echo only the case setting acts.
TEST(TextEditProperties, EchoReplacesCaseAndCountsBytes) {
  struct Case {
    TkxEditEchoMode echo;
    char passwordChar;
    TEditCharCase charCase;
    std::string text, shown;
  };
  // With password echo a password character of '\0' falls back to '*', while '#' is used as given.
  // The '#' set beside eemNormal checks that a password character alone masks nothing.
  const Case cases[] = {
      {eemPassword, '\0', ecNormal, "abcd", "****"},
      {eemPassword, '\0', ecNormal, kThaiWord, "****"},
      {eemPassword, '#', ecUpperCase, "ab", "##"},        // the echo replaces case conversion
      {eemNormal, '#', ecUpperCase, "ab" + kThaiWord, "AB" + kThaiWord},   // Thai bytes stay
      {eemNormal, '\0', ecLowerCase, "AbC", "abc"},
      {eemNormal, '\0', ecNormal, "AbC", "AbC"},
  };
  for (const Case& c : cases) {
    // A new object for each row keeps the echo, mask and case of one row from reaching the next.
    TkxCustomTextEditProperties properties(nullptr);
    properties.SetEchoMode(c.echo);
    properties.SetPasswordChar(c.passwordChar);
    properties.SetCharCase(c.charCase);
    std::string text = c.text;
    properties.ApplyEchoMode(text);
    EXPECT_EQ(text, c.shown) << c.text;
  }
}

// Its limit of 7 differs from the unlimited 0 and from the lengths the test sets, so a result of 7
// can come from nowhere but the provider.
class TTextLimitProvider : public TkxCustomEditDefaultValuesProvider {
 public:
  using TkxCustomEditDefaultValuesProvider::TkxCustomEditDefaultValuesProvider;
  Integer GetDefaultTextLimit() override { return 7; }
};

// A provider of formats, as a data binding's field gives them.
class TFormatProvider : public TkxCustomEditDefaultValuesProvider {
 public:
  using TkxCustomEditDefaultValuesProvider::TkxCustomEditDefaultValuesProvider;
  void GetDefaultDisplayFormatText(std::string& Text) override { Text = displayFormat; }
  void GetDefaultEditFormatText(std::string& Text) override { Text = editFormat; }
  // When true, the provider's formats are passed over while editing: GetEditFormatInfo then gives
  // an empty format and reports isOnGetText, even with an editFormat of "0.000" present.
  bool HasGetTextHandler() override { return getText; }
  bool IsCurrencyData() override { return currency; }
  std::string displayFormat, editFormat;
  bool getText = false, currency = false;
};

// A numeric descendant, as the spin and currency editors are.
class TNumericProperties : public TkxCustomTextEditProperties {
 public:
  using TkxCustomTextEditProperties::TkxCustomTextEditProperties;
  bool IsEditValueNumeric() const override { return true; }
  // The answer ignores the argument, so a test row sets it through the formatted field alone; true
  // keeps the thousand separators in a focused value.
  bool IsEditValueFormatted(bool) const override { return formatted; }
  bool formatted = false;
};

// Counts what reaches the editor and how often the maximum length was reported.
class TMaxLengthWatcher : public TkxCustomTextEditProperties {
 public:
  using TkxCustomTextEditProperties::TkxCustomTextEditProperties;
  // The count goes up before the inherited method runs, and the inherited call keeps the normal
  // handling in place, so a test can compare this count with the changes that reach
  // OnPropertiesChanged.
  void MaxLengthChanged() override {
    ++maxLengthChanges;
    TkxCustomTextEditProperties::MaxLengthChanged();
  }
  int maxLengthChanges = 0;
};

// The value and its assigned flag are separate: while the flag is clear MaxLength answers with the
// provider's limit, and an assigned 0 is a real setting that hides that limit.
TEST(TextEditProperties, MaxLengthStoresZeroForANegativeValueAndIsOtherwiseTheProvidersLimit) {
  TkxCustomTextEditProperties properties(nullptr);
  TTextLimitProvider provider(nullptr);
  EXPECT_EQ(properties.MaxLength(), 0) << "no provider, no limit";
  properties.SetDefaultValuesProvider(&provider);
  EXPECT_EQ(properties.MaxLength(), 7);
  EXPECT_FALSE(properties.IsMaxLengthStored());
  int changes = 0;
  properties.OnPropertiesChanged = [&](TObject*) { ++changes; };
  // The -3 is stored as 0 and sets the flag, so the result goes from the provider's 7 to 0. The
  // later SetMaxLength(0) meets the same value with the flag already set and reports nothing.
  properties.SetMaxLength(-3);
  EXPECT_EQ(properties.MaxLength(), 0);
  EXPECT_TRUE(properties.IsMaxLengthStored());
  EXPECT_EQ(changes, 1) << "the value and its flag make one change";
  properties.SetMaxLength(0);
  EXPECT_EQ(changes, 1) << "no change";
  // Clearing the flag is enough to bring the provider's 7 back; no value has to be set.
  properties.AssignedValues()->SetMaxLength(false);
  EXPECT_EQ(properties.MaxLength(), 7);
  // The handler refers to the local changes, and both it and the provider are declared after
  // properties and so are destroyed before it. Both links are cut while all three objects still
  // exist.
  properties.OnPropertiesChanged = nullptr;
  properties.SetDefaultValuesProvider(nullptr);
}

TEST(TextEditProperties, ABoundIsCheckedWhenItAloneIsAssignedOrWhenTheLimitsMakeARange) {
  struct Case {
    bool minAssigned, maxAssigned;
    double min, max;
    bool lower, upper;
  };
  const Case cases[] = {
      {false, false, 0, 0, false, false},   // nothing assigned, no provider: nothing checked
      {false, true, 0, 10, false, true},    // only the upper bound
      {true, false, 5, 0, true, false},     // only the lower bound
      {true, true, 1, 10, true, true},
      {true, true, 10, 1, false, false},    // an empty range checks nothing
  };
  for (const Case& c : cases) {
    TkxCustomTextEditProperties properties(nullptr);
    // A bound marked as unassigned is not set at all, since setting even 0 would raise its flag.
    // In the row with only an upper bound, the 0 in the min column is therefore just a filler.
    if (c.minAssigned) properties.SetMinValue(c.min);
    if (c.maxAssigned) properties.SetMaxValue(c.max);
    // Index 0 asks about the lower bound and index 1 about the upper one.
    EXPECT_EQ(properties.IsValueBoundDefined(0), c.lower) << c.min << ".." << c.max;
    EXPECT_EQ(properties.IsValueBoundDefined(1), c.upper) << c.min << ".." << c.max;
  }
}

// A list style, as drop-down descendants set it.
class TListOnlyProperties : public TkxCustomTextEditProperties {
 public:
  using TkxCustomTextEditProperties::TkxCustomTextEditProperties;
  // The base class derives the style from its own settings; the fixed answer here makes
  // CheckEditValue and AcceptsEditValue look the text up among the items.
  TkxTextEntryStyle GetEditingStyle() const override { return tesListOnly; }
};

// A whole item must match, ignoring case, so "apple" is accepted and "ap", a mere prefix of both
// items, is not. The empty text passes although it is no item.
TEST(TextEditProperties, AListStyleAcceptsOnlyLookupItemsWhateverTheirCase) {
  TListOnlyProperties list(nullptr);
  list.LookupItems()->Add("Apple");
  list.LookupItems()->Add("apricot");
  list.SetCharCase(ecUpperCase);
  struct Case {
    std::string text;
    bool accepted;
    std::string result;
  };
  for (const Case& c : {Case{"apple", true, "APPLE"}, Case{"APRICOT", true, "APRICOT"}, Case{"ap", false, "ap"},
                        Case{"", true, ""}}) {
    // CheckEditValue may rewrite its argument, hence the copy. An accepted "apple" comes back as
    // "APPLE" through the upper-case setting, while the refused "ap" comes back as it was.
    std::string value = c.text;
    EXPECT_EQ(list.CheckEditValue(value, true), c.accepted) << c.text;
    EXPECT_EQ(value, c.result) << c.text;
  }
  TkxCustomTextEditProperties free(nullptr);
  std::string typed = "pear";
  EXPECT_TRUE(free.CheckEditValue(typed, true)) << "free text takes anything";
  // Hiding the caret is enough to change the editing style: free text becomes tesNoTyping, which
  // turns typing off as well.
  free.SetHideCursor(true);
  EXPECT_EQ(free.GetEditingStyle(), tesNoTyping);
  EXPECT_FALSE(free.AllowsTyping());
}

// A component holding published text properties, as an editor does.
class TPropertiesHost : public TComponent {
  PR_CLASS(TPropertiesHost, TComponent)

 public:
  // The properties object gets the host as its owner argument, while the unique_ptr decides its
  // lifetime, so it lives exactly as long as the host's member.
  explicit TPropertiesHost(TComponent* AOwner)
      : TComponent(AOwner), properties_(std::make_unique<TkxTextEditProperties>(this)) {}
  TkxTextEditProperties* Properties() const { return properties_.get(); }
  // The settings are copied into the object the host already has. The pointer from Properties()
  // stays valid across the call, and the caller keeps ownership of Value.
  void SetProperties(TkxTextEditProperties* Value) { properties_->Assign(Value); }

 private:
  std::unique_ptr<TkxTextEditProperties> properties_;
};

}  // namespace

// Publishing the getter and setter under this name is what gives the image lines their
// "Properties." prefix and lets the reader find the nested object again.
PR_PUBLISH(TPropertiesHost) { p.Property("Properties", &TPropertiesHost::Properties, &TPropertiesHost::SetProperties); }

namespace {

class TextEditPropertiesFormats : public uitest::UiTest {};

// Writing is checked first on an untouched host, which must give no "Properties." line, and then
// with three settings changed. Reading the image into a second host shows that the assigned flag
// of MaxLength returns with its value.
TEST_F(TextEditPropertiesFormats, AFormImageKeepsOnlyAssignedSettingsAndOlderImagesStillRead) {
  TPropertiesHost host(nullptr);
  host.SetName("Host");
  std::string image = uitest::FormImageText(&host);
  EXPECT_EQ(image.find("Properties."), std::string::npos) << image;
  host.Properties()->SetMaxLength(50);
  host.Properties()->SetCharCase(ecUpperCase);
  host.Properties()->SetHideSelection(false);
  image = uitest::FormImageText(&host);
  for (const char* line : {"Properties.MaxLength = 50", "Properties.CharCase = ecUpperCase",
                           "Properties.HideSelection = False"})
    EXPECT_NE(image.find(line), std::string::npos) << line << " in\n" << image;

  // This host starts with nothing assigned, so what it holds after reading came from the image.
  // Its DisplayFormat flag stays clear because the image has no line for it.
  TPropertiesHost read(nullptr);
  uitest::ReadFormImageText(image, &read);
  EXPECT_EQ(read.Properties()->MaxLength(), 50);
  EXPECT_TRUE(read.Properties()->IsMaxLengthStored());
  EXPECT_EQ(read.Properties()->CharCase(), ecUpperCase);
  EXPECT_FALSE(read.Properties()->AssignedValues()->DisplayFormat());
  // Here the flag stands directly under Properties as IsDisplayFormatAssigned, not within
  // AssignedValues; reading it must still set the DisplayFormat flag there.
  uitest::ReadFormImageText("object Host: TPropertiesHost\n  Properties.IsDisplayFormatAssigned = True\nend\n", &read);
  EXPECT_TRUE(read.Properties()->AssignedValues()->DisplayFormat()) << "an older image's flag is read";
}

// The properties object listens to the format controller from construction to destruction. Each
// notice must raise IsFormatChanging while the editor is told and lower it again, whether the
// handler returns or throws.
TEST_F(TextEditPropertiesFormats, ALocaleChangeReachesTheEditorAsOneChangeWhileThePropertiesLive) {
  TkxFormatController* controller = GetFormatController();
  // The search compares addresses and does not touch the listener, which is why it can also be
  // asked about an object that has been destroyed.
  auto listening = [controller](IkxFormatListener* listener) {
    const auto& listeners = controller->Listeners();
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
  };
  IkxFormatListener* gone = nullptr;
  {
    TkxCustomTextEditProperties properties(nullptr);
    // The address is kept as the listener interface, the type the controller's list holds, so that
    // the comparison after the inner block is made on the same pointer.
    gone = &properties;
    ASSERT_TRUE(listening(&properties));
    std::vector<bool> changingSeen;
    // The flag is recorded from inside the handler, the one place where it should be up. A result
    // of exactly one true shows both a single change and the right moment.
    properties.OnPropertiesChanged = [&](TObject*) { changingSeen.push_back(properties.IsFormatChanging()); };
    // The broadcast returns after the windows have handled the message, so the result can be
    // checked on the next line. The "intl" text is how Windows names a change of regional
    // settings.
    SendMessageA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("intl"));
    EXPECT_EQ(changingSeen, std::vector<bool>{true});
    EXPECT_FALSE(properties.IsFormatChanging());
    // This handler replaces the recording one, and FormatChanged is called directly so that its
    // exception reaches the test without passing through a window procedure.
    properties.OnPropertiesChanged = [](TObject*) { throw Exception("refused"); };
    EXPECT_THROW(properties.FormatChanged(), Exception);
    EXPECT_FALSE(properties.IsFormatChanging()) << "put back also on failure";
    // The throwing handler is removed before the object is destroyed at the end of the block, so
    // no notice during destruction can reach it.
    properties.OnPropertiesChanged = nullptr;
  }
  EXPECT_FALSE(listening(gone)) << "a freed properties object is not told any more";
}

// The sources are tried in order: the assigned edit format, a get-text handler, the provider's
// edit format, then the display format if it is kept while editing. In the first row the handler
// is present too, yet "0.0" wins and isOnGetText stays false.
TEST(TextEditProperties, TheEditFormatComesFromTheFlagTheProviderOrTheDisplayFormat) {
  struct Case {
    const char* name;
    std::string assignedEdit, assignedDisplay, providerEdit, providerDisplay;
    bool withProvider, getText, currency, useDisplayWhenEditing;
    std::string format;
    bool isCurrency, isOnGetText;
    std::string displayFormat;
  };
  const Case cases[] = {
      {"assigned", "0.0", "#,##0", "0.000", "", true, true, false, false, "0.0", false, false, "#,##0"},
      {"get-text handler", "", "", "0.000", "", true, true, false, false, "", false, true, ""},
      {"provider's edit format", "", "", "0.000", "0", true, false, false, false, "0.000", false, false, "0"},
      {"display format kept", "", "#,##0", "", "", false, false, false, true, "#,##0", false, false, "#,##0"},
      {"display format dropped", "", "#,##0", "", "", false, false, false, false, "", false, false, "#,##0"},
      {"provider's display", "", "", "", "0.00", true, false, false, true, "0.00", false, false, "0.00"},
      {"currency data", "", "", "", "", true, false, true, false, "", true, false, ""},
  };
  for (const Case& c : cases) {
    TkxCustomTextEditProperties properties(nullptr);
    TFormatProvider provider(nullptr);
    provider.editFormat = c.providerEdit;
    provider.displayFormat = c.providerDisplay;
    provider.getText = c.getText;
    provider.currency = c.currency;
    if (c.withProvider) properties.SetDefaultValuesProvider(&provider);
    // An empty string in the table means that the format is left unassigned. Passing it to the
    // setter would assign an empty format, which counts as a format and would hide the provider's.
    if (!c.assignedEdit.empty()) properties.SetEditFormat(c.assignedEdit);
    if (!c.assignedDisplay.empty()) properties.SetDisplayFormat(c.assignedDisplay);
    properties.SetUseDisplayFormatWhenEditing(c.useDisplayWhenEditing);
    // The results start with values that the rows expecting false or an empty format would reject,
    // so a method that left an output unwritten would fail there.
    bool isCurrency = true, isOnGetText = true;
    std::string format = "?";
    properties.GetEditFormatInfo(isCurrency, isOnGetText, format, nullptr);
    EXPECT_EQ(format, c.format) << c.name;
    EXPECT_EQ(isCurrency, c.isCurrency) << c.name;
    EXPECT_EQ(isOnGetText, c.isOnGetText) << c.name;
    // The display format does not depend on the edit rules: an assigned one comes first, then the
    // provider's, and useDisplayWhenEditing has no effect on it.
    EXPECT_EQ(properties.DisplayFormat(), c.displayFormat) << c.name;
    // The provider is declared after the properties and is destroyed first, so it is detached
    // before the row ends.
    properties.SetDefaultValuesProvider(nullptr);
  }
}

// The running total shows which calls count: the first empty display format makes 1, the first
// edit format 2 and the maximum length 3, while the repeated calls add nothing.
TEST(TextEditProperties, AFormatOrMaximumLengthChangesOnceAndOnlyWhenItDiffers) {
  TMaxLengthWatcher properties(nullptr);
  int changes = 0;
  properties.OnPropertiesChanged = [&](TObject*) { ++changes; };
  // The text does not differ from what was there, but the assigned flag does, and that alone makes
  // a change.
  properties.SetDisplayFormat("");
  EXPECT_TRUE(properties.AssignedValues()->DisplayFormat()) << "an empty format assigned is a format";
  EXPECT_EQ(changes, 1);
  properties.SetDisplayFormat("");
  properties.SetEditFormat("0.00");
  properties.SetEditFormat("0.00");
  EXPECT_EQ(changes, 2);
  properties.SetMaxLength(5);
  EXPECT_EQ(changes, 3) << "flag and value make one change";
  // Value and flag may each report a new maximum length, so no exact count is required here; the
  // single change seen by OnPropertiesChanged is what must hold.
  EXPECT_GE(properties.maxLengthChanges, 1);
  // The counter starts again so that the next check sees the flag's report alone.
  properties.maxLengthChanges = 0;
  properties.AssignedValues()->SetMaxLength(false);
  EXPECT_EQ(properties.maxLengthChanges, 1) << "the flag alone reports through MaxLengthChanged";
  changes = 0;
  // Both format flags are still set at this point, and clearing them together must reach the
  // handler as one change.
  properties.AssignedValues()->RestoreDefaults();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(properties.AssignedValues()->DisplayFormat() || properties.AssignedValues()->EditFormat());
  properties.OnPropertiesChanged = nullptr;
}

// One view style drives two settings, the buttons' style and the hidden caret, and can be read
// back from them. vsHideCursor differs from vsNormal by the caret alone.
TEST(TextEditProperties, ViewStyleMapsToTheButtonsStyleAndTheHiddenCaret) {
  struct Case {
    TkxTextEditViewStyle style;
    TkxEditButtonsViewStyle buttons;
    bool hideCursor;
  };
  const Case cases[] = {{vsButtonsOnly, bvsButtonsOnly, true},
                        {vsButtonsAutoWidth, bvsButtonsAutoWidth, true},
                        {vsHideCursor, bvsNormal, true},
                        {vsNormal, bvsNormal, false}};
  for (const Case& c : cases) {
    TkxCustomTextEditProperties properties(nullptr);
    // Going to vsButtonsOnly and back first makes the vsNormal row meaningful: it shows that the
    // return has put the buttons' style and the caret back. The handler is attached afterwards, so
    // these two steps are not counted.
    properties.SetViewStyle(vsButtonsOnly);
    properties.SetViewStyle(vsNormal);
    int changes = 0;
    properties.OnPropertiesChanged = [&](TObject*) { ++changes; };
    properties.SetViewStyle(c.style);
    EXPECT_EQ(properties.ButtonsViewStyle(), c.buttons) << c.style;
    EXPECT_EQ(properties.HideCursor(), c.hideCursor) << c.style;
    EXPECT_EQ(properties.ViewStyle(), c.style);
    // The object already has vsNormal, so setting it again must stay silent; each other style
    // makes one change although it may alter two settings.
    EXPECT_EQ(changes, c.style == vsNormal ? 0 : 1) << c.style;
    properties.OnPropertiesChanged = nullptr;
  }
}

TEST(TextEditProperties, ValuesBecomeTextsByFocusEchoAndNumericFormats) {
  // FormatSettings is shared by the whole program. Its separators are saved, fixed to '.' and ','
  // so that texts such as "1,234,567.5" do not depend on the machine's locale, and put back at the
  // end.
  const char kDecimal = FormatSettings.DecimalSeparator, kThousand = FormatSettings.ThousandSeparator;
  FormatSettings.DecimalSeparator = '.';
  FormatSettings.ThousandSeparator = ',';
  struct Case {
    bool numeric, formatted, focused;
    std::string displayFormat, editFormat;
    bool useDisplayWhenEditing;
    Variant value;
    std::string text;
  };
  // Focus decides which format applies: 1234.5 with "0.00" gives "1234.50" unfocused and "1234.5"
  // while editing. A numeric text is converted before formatting, so "7.25" with "0.0" gives
  // "7.3". An array has no text and shows as empty.
  const Case cases[] = {
      {false, false, false, "", "", false, Variant(12.5), "12.5"},
      {false, false, false, "", "", false, VarArrayCreate({{0, 1}}, varVariant), ""},
      {true, false, false, "", "", false, Null(), ""},
      {true, false, false, "0.00", "", false, Variant(1234.5), "1234.50"},    // unfocused: the display format
      {true, false, true, "0.00", "", false, Variant(1234.5), "1234.5"},      // editing: general notation
      {true, false, true, "0.00", "", true, Variant(1234.5), "1234.50"},      // ... unless kept
      {true, false, true, "", "0.0", false, Variant("7.25"), "7.3"},
      {true, true, true, "", "", false, Variant(1234567.5), "1,234,567.5"},   // separators kept while editing
  };
  for (const Case& c : cases) {
    TNumericProperties numeric(nullptr);
    TkxCustomTextEditProperties plain(nullptr);
    // Both choices are bound as a reference to the base class, so nothing is copied and the
    // overrides of the numeric class still take effect through it.
    TkxCustomTextEditProperties& properties = c.numeric ? numeric : plain;
    numeric.formatted = c.formatted;
    if (!c.displayFormat.empty()) properties.SetDisplayFormat(c.displayFormat);
    if (!c.editFormat.empty()) properties.SetEditFormat(c.editFormat);
    properties.SetUseDisplayFormatWhenEditing(c.useDisplayWhenEditing);
    Variant shown;
    properties.PrepareValue(c.value, shown, c.focused);
    // An array is replaced by a word in the failure message, since it has no single text to print.
    EXPECT_EQ(VarToStr(shown), c.text) << VarToStr(c.value.IsArray() ? Variant("array") : c.value);
  }
  TNumericProperties numeric(nullptr);
  Variant shown;
  // The exception is caught by hand because its message is checked too. The ADD_FAILURE line is
  // reached only when PrepareValue accepts the date.
  try {
    numeric.PrepareValue(Variant::FromDateTime(45000.0), shown, false);
    ADD_FAILURE() << "a date is no number";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Could not convert to numeric value");
  }
  FormatSettings.DecimalSeparator = kDecimal;
  FormatSettings.ThousandSeparator = kThousand;
}

// Equality is judged on the texts as displayed, so "abc" and "ABC" differ until the upper-case
// setting makes them look the same.
TEST(TextEditProperties, DisplayTextsTakeTheEchoAndCompareWithTheirCase) {
  TkxCustomTextEditProperties properties(nullptr);
  std::string text;
  properties.FormatDisplayText(Variant("abc"), false, true, text);
  EXPECT_EQ(text, "abc");
  EXPECT_FALSE(properties.AreEditValuesEqual(Variant("abc"), Variant("ABC")));
  properties.SetCharCase(ecUpperCase);
  EXPECT_TRUE(properties.AreEditValuesEqual(Variant("abc"), Variant("ABC"))) << "both shown upper-cased";
  properties.SetEchoMode(eemPassword);
  properties.FormatDisplayText(Variant(kThaiWord), false, true, text);
  EXPECT_EQ(text, "****");
  // A list style refuses a text that is no item: its value shows as plain text.
  TListOnlyProperties list(nullptr);
  list.LookupItems()->Add("Apple");
  // Only a text is looked up among the items: "pear" is refused, while the number 3 and Null pass
  // without being items.
  EXPECT_FALSE(list.AcceptsEditValue(Variant("pear"), false));
  EXPECT_TRUE(list.AcceptsEditValue(Variant(3), false)) << "not a string";
  EXPECT_TRUE(list.AcceptsEditValue(Null(), false));
  list.SetCharCase(ecUpperCase);
  list.FormatDisplayText(Variant("pear"), false, true, text);
  EXPECT_EQ(text, "PEAR") << "the echo step still applies the case";
}

// Both bounds belong to the range, so 1 and 10 pass while 0.5 and 11 fail. A text that is no
// number, such as "eleven", is not reported as out of bounds.
TEST(TextEditProperties, ANumberOutsideAnAssignedBoundIsAnError) {
  struct Case {
    Variant value;
    bool error;
  };
  TNumericProperties properties(nullptr);
  properties.SetMinValue(1);
  properties.SetMaxValue(10);
  for (const Case& c : {Case{Variant(11), true}, Case{Variant(0.5), true}, Case{Variant(10), false},
                        Case{Variant(1), false}, Case{Variant("eleven"), false}}) {
    Variant value = c.value;
    std::string errorText;
    bool error = false;
    properties.ValidateValueBounds(value, errorText, error, nullptr);
    EXPECT_EQ(error, c.error) << VarToStr(c.value);
    EXPECT_EQ(errorText, c.error ? "Value out of bounds" : "") << VarToStr(c.value);
  }
  // Clearing the flag takes the lower bound out of use, so -100 passes while the upper bound of 10
  // remains assigned.
  properties.AssignedValues()->SetMinValue(false);
  Variant low(-100);
  std::string errorText;
  bool error = false;
  properties.ValidateValueBounds(low, errorText, error, nullptr);
  EXPECT_FALSE(error) << "with only the upper bound assigned the lower one is not checked";
}

// The source gets values that differ from a new object's, so a setting that Assign left out would
// show up in the target. The formats and the maximum length must carry their assigned flags with
// them.
TEST(TextEditProperties, AssignCopiesEverySettingAndOnlyTheAssignedFormats) {
  TkxCustomTextEditProperties source(nullptr);
  source.SetCharCase(ecLowerCase);
  source.SetEchoMode(eemPassword);
  source.SetPasswordChar('#');
  source.SetFindSelectionInListOnly(false);
  source.SetHideCursor(true);
  source.SetHideSelection(false);
  source.SetUpdateTextOnListNavigation(true);
  source.SetIncrementalSearch(false);
  source.SetExactLookup(true);
  source.AcceptedChars().set('+');
  source.LookupItems()->Add("b");
  source.LookupItems()->Add("a");
  source.SetLookupItemsSorted(true);
  source.SetEditFormat("0.0");
  source.SetMaxLength(9);
  source.SetOEMConvert(true);
  source.SetImeMode(imClose);
  source.SetImeName("thai");
  source.SetUseDisplayFormatWhenEditing(true);
  int lookupTexts = 0;
  // The counter is captured by reference, so the copy of this handler that Assign gives to the
  // target still counts in the same variable.
  source.OnNewLookupDisplayText = [&](TObject*, const std::string&) { ++lookupTexts; };

  TkxCustomTextEditProperties target(nullptr);
  // The target starts with a format that the source lacks. Assign has to clear the flag for it,
  // not merely copy the formats that are set.
  target.SetDisplayFormat("0.00");
  int changes = 0;
  target.OnPropertiesChanged = [&](TObject*) { ++changes; };
  target.Assign(&source);
  // The many settings copied must be gathered into one notice, so that an editor is not updated
  // once for each of them.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(target.CharCase(), ecLowerCase);
  EXPECT_EQ(target.EchoMode(), eemPassword);
  EXPECT_EQ(target.PasswordChar(), '#');
  EXPECT_FALSE(target.FindSelectionInListOnly());
  EXPECT_TRUE(target.HideCursor());
  EXPECT_FALSE(target.HideSelection());
  EXPECT_TRUE(target.UpdateTextOnListNavigation());
  EXPECT_FALSE(target.IncrementalSearch());
  EXPECT_TRUE(target.ExactLookup());
  EXPECT_TRUE(target.AcceptedChars().test('+'));
  // The lists are compared with each other, not with a fixed text, because "b" and "a" were added
  // out of order and sorting was switched on afterwards.
  EXPECT_EQ(target.LookupItems()->Text(), source.LookupItems()->Text());
  EXPECT_TRUE(target.LookupItemsSorted());
  EXPECT_FALSE(target.AssignedValues()->DisplayFormat()) << "the source has no display format";
  EXPECT_TRUE(target.AssignedValues()->EditFormat());
  EXPECT_EQ(target.EditFormat(), "0.0");
  EXPECT_EQ(target.MaxLength(), 9);
  EXPECT_TRUE(target.OEMConvert());
  EXPECT_EQ(target.ImeMode(), imClose);
  EXPECT_EQ(target.ImeName(), "thai");
  EXPECT_TRUE(target.UseDisplayFormatWhenEditing());
  target.OnNewLookupDisplayText(&target, "x");
  EXPECT_EQ(lookupTexts, 1);
  target.OnPropertiesChanged = nullptr;
}

// Storage follows the assigned flags, not the values: an unassigned MaxLength is left out of the
// image, and an assigned 0 is written.
TEST(TextEditProperties, ThePublishedListStoresOnlyWhatDiffersFromItsDefaults) {
  TkxTextEditProperties properties(nullptr);
  const char* published[] = {"Alignment", "AssignedValues", "AutoSelect", "BeepOnError", "CharCase", "ClearKey",
                             "EchoMode", "HideSelection", "ImeMode", "ImeName", "IncrementalSearch", "LookupItems",
                             "LookupItemsSorted", "MaxLength", "OEMConvert", "PasswordChar", "ReadOnly",
                             "UseLeftAlignmentOnEditing", "ValidateOnEnter", "OnChange", "OnEditValueChanged",
                             "OnNewLookupDisplayText", "OnValidate"};
  for (const char* name : published) EXPECT_NE(GetPropInfo(&properties, name), nullptr) << name;
  EXPECT_EQ(properties.CreateInstanceOfSameClass()->ClassType(), ClassOf<TkxTextEditProperties>());
  for (const char* name : {"DisplayFormat", "EditFormat", "HideCursor", "ViewStyle"})
    EXPECT_EQ(GetPropInfo(&properties, name), nullptr) << name << " is published by descendants only";
  const TPropInfo* maxLength = GetPropInfo(&properties, "MaxLength");
  EXPECT_FALSE(IsStoredProp(&properties, maxLength));
  properties.SetMaxLength(0);
  EXPECT_TRUE(IsStoredProp(&properties, maxLength)) << "an assigned 0 is stored";
  TkxTextEditPropertiesValues* values = properties.AssignedValues();
  for (const char* name : {"DisplayFormat", "EditFormat", "MaxLength"})
    EXPECT_FALSE(IsStoredProp(values, GetPropInfo(values, name))) << name;
  // An assigned flag is normally needed to tell an empty format from none, but it is stored only
  // if the owner publishes no such property would be wrong here: with DisplayFormat unpublished in
  // the owner, even a set flag is left out.
  values->SetDisplayFormat(true);
  EXPECT_FALSE(IsStoredProp(values, GetPropInfo(values, "DisplayFormat")))
      << "the owner does not publish DisplayFormat";
}

// The unit's own initialize and finalize are called directly, so that the class can be seen
// entering the registry and leaving it again.
TEST(TextEditProperties, TheUnitRegistersTheClassAndItsFilterHelper) {
  kxTextEditUnit.initialize();
  TkxRegisteredClasses& registry = GetEditPropertiesRegistry();
  const Integer index = registry.IndexOfClass(ClassOf<TkxTextEditProperties>());
  // This check must stop the test on failure, because the index is used to read the entry right
  // after it.
  ASSERT_GE(index, 0);
  EXPECT_EQ(registry.GetEntryText(index), "TextEdit|Represents a single line text editor");
  EXPECT_EQ(GetFilterEditsController()->FindHelper(ClassOf<TkxTextEditProperties>()),
            ClassOf<TkxFilterTextEditHelper>());

  // The filter control's properties: the column's, with selection on entry and a caret.
  TkxTextEditProperties column(nullptr), filter(nullptr);
  // The first three settings are the opposite of what the filter must end with, so the results
  // show that they were overridden and not copied. The length of 4 has no such override and must
  // come through from the column.
  column.SetAutoSelect(false);
  column.SetHideSelection(false);
  column.SetViewStyle(vsHideCursor);
  column.SetMaxLength(4);
  MakeFilterEditHelper(ClassOf<TkxFilterTextEditHelper>())->InitializeProperties(&filter, &column, false);
  EXPECT_TRUE(filter.AutoSelect());
  EXPECT_TRUE(filter.HideSelection());
  EXPECT_EQ(filter.ViewStyle(), vsNormal);
  EXPECT_EQ(filter.MaxLength(), 4) << "the rest is the column's";

  kxTextEditUnit.finalize();
  EXPECT_EQ(GetEditPropertiesRegistry().IndexOfClass(ClassOf<TkxTextEditProperties>()), -1);
}

// The editor class is chosen by a virtual method: the base properties name the general editor, and
// the text properties and the filter helper both name the text editor.
TEST(TextEditProperties, ThePropertiesAndTheFilterHelperNameTheTextEditor) {
  TkxCustomEditProperties base(nullptr);
  TkxTextEditProperties text(nullptr);
  EXPECT_EQ(base.GetEditClass(), ClassOf<TkxCustomEdit>());
  EXPECT_EQ(text.GetEditClass(), ClassOf<TkxTextEdit>());
  EXPECT_EQ(MakeFilterEditHelper(ClassOf<TkxFilterTextEditHelper>())->GetFilterEditorClass(), ClassOf<TkxTextEdit>());
}

}  // namespace
