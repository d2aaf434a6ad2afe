// The calc edit: the popup calculator computing into the editor's text and closing with its
// reasons (Enter, Esc, F4, QuickClose "="), Esc putting back the text from the opening, "Error"
// becoming 0, the memory across openings, typing, Precision and the scientific display, the
// registration and a form image read into a plain form.
#include <gtest/gtest.h>

#include <string>

#include "controls/edit_controls/calc_edit/kx_calc_edit.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/foundation/classes/kx_registered_classes.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class CalcEditTest : public UiTest {
 protected:
  CalcEditTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(100, 100, 400, 300);
    edit_ = new TkxCalcEdit(form_);
    edit_->SetName("E");
    edit_->SetParent(form_);
    edit_->SetBounds(8, 8, 150, 21);
    edit_->Properties()->OnClosePopup = [this](TObject*, Byte AReason) { reasons_ += std::to_string(AReason); };
    user::SetBeepListener([this](UINT) { ++beeps_; });
    driver_->Settle();
    edit_->SetFocus();
    driver_->Settle();
  }
  ~CalcEditTest() override {
    user::SetBeepListener(nullptr);
    while (Screen->CustomFormCount() > 0) delete Screen->CustomForms(0);
  }

  bool Open() const { return edit_->IsPopupVisible(); }
  // F4, then the keys typed into the calculator.
  void Calculate(const std::string& Keys) {
    driver_->PressKey(VK_F4);
    ASSERT_TRUE(Open());
    driver_->Type(Keys);
  }

  TForm* form_ = nullptr;
  TkxCalcEdit* edit_ = nullptr;
  std::string reasons_;
  int beeps_ = 0;
};

TEST_F(CalcEditTest, TheCalculatorComputesIntoTheTextAndEnterAcceptsIt) {
  EXPECT_EQ(edit_->Value(), 0);
  Calculate("2+3");
  EXPECT_EQ(edit_->Text(), "3");
  driver_->PressKey(VK_RETURN);
  driver_->Settle();
  EXPECT_FALSE(Open());
  EXPECT_EQ(edit_->Text(), "5");
  EXPECT_EQ(reasons_, "4");
  EXPECT_EQ(edit_->CloseReason(), 4);
  EXPECT_TRUE(edit_->Focused());
  EXPECT_TRUE(edit_->ValidateInput(false));
  EXPECT_EQ(edit_->Value(), 5);
}

// The calculator is the popup editor's PopupControl: set again when an OnInitPopup handler or a
// change of the settings replaced it, adopted into the popup edit's window and given back to it.
TEST_F(CalcEditTest, TheCalculatorIsThePopupControlAtEveryOpening) {
  TkxPopupCalculator* calculator = edit_->Calculator();
  EXPECT_EQ(edit_->Properties()->PopupControl(), calculator);
  EXPECT_NE(dynamic_cast<TkxPopupEditPopupWindow*>(edit_->PopupWindow()), nullptr) << "the popup edit's frame";
  TPanel* stranger = new TPanel(form_);
  stranger->SetParent(form_);
  edit_->Properties()->OnInitPopup = NotifyEvent([&](TObject*) { edit_->Properties()->SetPopupControl(stranger); });
  for (int opening = 0; opening < 2; ++opening) {
    driver_->PressKey(VK_F4);
    ASSERT_TRUE(Open()) << opening;
    EXPECT_EQ(edit_->AdoptedControl(), calculator);
    EXPECT_EQ(calculator->Parent(), edit_->PopupWindow());
    EXPECT_EQ(stranger->Parent(), form_) << "the stranger never moves";
    driver_->PressKey(VK_ESCAPE);
    driver_->Settle();
    ASSERT_FALSE(Open());
    EXPECT_EQ(edit_->AdoptedControl(), nullptr);
    EXPECT_EQ(calculator->Parent(), edit_->PopupWindow()) << "given back to the popup window";
    EXPECT_EQ(calculator->Align(), alNone);
  }
  edit_->Properties()->OnInitPopup = nullptr;
  edit_->Properties()->SetPopupControl(stranger);
  EXPECT_EQ(edit_->Properties()->PopupControl(), calculator) << "a change of the settings puts it back";
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  delete edit_;   // destroyed while open: the calculator goes first, nothing is given back to it
  edit_ = nullptr;
  driver_->Settle();
  EXPECT_EQ(stranger->Parent(), form_);
}

TEST_F(CalcEditTest, EscPutsBackTheTextFromTheOpening) {
  driver_->Type("12");
  Calculate("7*");
  EXPECT_EQ(edit_->Text(), "7");
  driver_->PressKey(VK_ESCAPE);
  driver_->Settle();
  EXPECT_FALSE(Open());
  EXPECT_EQ(edit_->Text(), "12");
  EXPECT_EQ(reasons_, "3");
  // A later request that never shows (the editor left meanwhile) ends with reason 0 and puts
  // nothing back.
  driver_->Type("9");
  edit_->SetPopupOpen(true);
  auto* other = new TEdit(form_);
  other->SetParent(form_);
  other->SetFocus();
  driver_->Settle();
  EXPECT_FALSE(Open());
  EXPECT_EQ(reasons_, "30");
  EXPECT_EQ(edit_->Text(), "9");   // typed over the text the close selected
}

TEST_F(CalcEditTest, ThePopupCalculatorsKeysCloseWithTheirReasonsAndTheInsertKeysUseTheClipboard) {
  const struct {
    Word key;
    TShiftState shift;
    const char* reason;
    const char* text;   // what the calculator left ("4" typed, "=" for Enter)
  } cases[] = {
      {VK_RETURN, {}, "4", "4"},     {VK_F4, {}, "2", "4"},          {VK_UP, {ssAlt}, "2", "4"},
      {VK_DOWN, {ssAlt}, "2", "4"},  {VK_ESCAPE, {}, "3", "4"},      // the text from the opening
  };
  for (const auto& c : cases) {
    reasons_.clear();
    Calculate("4");
    driver_->PressKey(c.key, c.shift);
    driver_->Settle();
    EXPECT_FALSE(Open()) << c.key;
    EXPECT_EQ(reasons_, c.reason) << c.key;
    EXPECT_EQ(edit_->Text(), c.text) << c.key;
  }
  Calculate("");
  driver_->PressKey(VK_UP);   // without Alt: nothing
  EXPECT_TRUE(Open());
  SetClipboardText(nullptr, "\xA3" "1,5");   // the currency string is left out
  {
    const ScopedValue<std::string> currency(FormatSettings.CurrencyString, "\xA3");
    const ScopedValue<char> separator(FormatSettings.DecimalSeparator, ',');
    driver_->PressKey(VK_INSERT, {ssShift});
  }
  EXPECT_EQ(edit_->Text(), "1,5");
  driver_->Type("2");
  driver_->PressKey(VK_INSERT, {ssCtrl});
  EXPECT_EQ(ClipboardText(nullptr), "1,52");
}

TEST_F(CalcEditTest, AKeyStillHeldWhenThePopupClosedIsUpAtTheNextOpening) {
  Calculate("");
  TkxPopupCalculator* calc = edit_->Calculator();
  SendMessageA(calc->WindowHandle(), WM_KEYDOWN, VK_DELETE, 0);   // "CE", never released
  EXPECT_EQ(calc->KeyPressedButton(), cbCancelEntry);
  EXPECT_TRUE(calc->Button(cbCancelEntry).Down);
  edit_->HidePopup(0);
  edit_->SetPopupOpen(true);   // by the program: no key goes up in the calculator
  driver_->Settle();
  ASSERT_TRUE(Open());
  EXPECT_EQ(calc->KeyPressedButton(), cbNone);
  EXPECT_FALSE(calc->Button(cbCancelEntry).Down);
}

TEST_F(CalcEditTest, AnErrorLeftInTheEditorIsZeroAfterClosing) {
  Calculate("5/0=");
  EXPECT_EQ(edit_->Text(), "Error");
  driver_->PressKey(VK_RETURN);
  driver_->Settle();
  EXPECT_FALSE(Open());
  EXPECT_EQ(edit_->Text(), "0");
  EXPECT_EQ(edit_->Value(), 0);
}

TEST_F(CalcEditTest, TheMemoryOutlivesTheOpeningsButThePendingOperatorDoesNot) {
  Calculate("7");
  driver_->PressKey('M', {ssCtrl});   // MS
  driver_->Type("+");
  driver_->PressKey(VK_RETURN);
  driver_->Settle();
  EXPECT_EQ(edit_->Text(), "7");
  Calculate("2=");   // no "+" pending any more: 2
  EXPECT_EQ(edit_->Text(), "2");
  driver_->PressKey('R', {ssCtrl});   // MR
  EXPECT_EQ(edit_->Text(), "7");
  EXPECT_EQ(edit_->Calculator()->PendingOperator(), cbEqual);
}

TEST_F(CalcEditTest, QuickCloseLetsEqualsAcceptAndClose) {
  edit_->Properties()->SetQuickClose(true);
  Calculate("6*7=");
  driver_->Settle();
  EXPECT_FALSE(Open());
  EXPECT_EQ(edit_->Text(), "42");
  EXPECT_EQ(reasons_, "4");
}

TEST_F(CalcEditTest, TypingKeepsAReadableNumber) {
  const ScopedValue<char> separator(FormatSettings.DecimalSeparator, ',');
  const ScopedValue<char> thousands(FormatSettings.ThousandSeparator, '.');
  const struct {
    const char* typed;
    const char* text;
    int beeps;
    bool valid;   // the text passes validation
  } cases[] = {
      {"-", "-", 0, true},
      {"-1,5", "-1,5", 0, true},
      // "." is the thousand separator here, which the editor does not take: it stays where it was
      // typed, never joining "1" and "5" into 15, and validation refuses the text.
      {"-1.5", "-1.5", 0, false},
      {"(2)", "(2)", 0, false},   // a bracketed negative, kept and refused, never read as 2
      {"x", "", 1, true},
      // A beginning of a number is kept on the way to one and refused when it stays one: "1e3"
      // was 13 (the "e" refused with a beep), ",5" was 5.
      {"1e3", "1e3", 0, true},
      {",5", ",5", 0, true},
      {"1e", "1e", 0, false},
      {"1,,2", "1,2", 1, true},
      {"5-", "5-", 0, false},   // a sign after the number, kept as a bracket is
  };
  for (const auto& c : cases) {
    edit_->SetText("");
    beeps_ = 0;
    driver_->Type(c.typed);
    EXPECT_EQ(edit_->Text(), c.text) << c.typed;
    EXPECT_EQ(beeps_, c.beeps) << c.typed;
    EXPECT_FALSE(Open());
    EXPECT_EQ(edit_->ValidateInput(false), c.valid) << c.typed;
  }
}

TEST_F(CalcEditTest, PrecisionAboveFifteenReadsFifteenAndTheScientificDisplayTrimsItsMantissa) {
  TkxCalcEditProperties* p = edit_->Properties();
  EXPECT_EQ(p->Precision(), 15);
  EXPECT_FALSE(p->IsPrecisionStored());
  p->SetPrecision(20);
  EXPECT_EQ(p->Precision(), 15);
  EXPECT_TRUE(p->IsPrecisionStored());
  EXPECT_EQ(edit_->Calculator()->Precision(), 15);

  p->SetScientificFormat(true);
  const struct {
    Byte precision;
    double value;
    const char* text;
  } cases[] = {
      {15, 1.203, "1.203E+0"}, {15, 2, "2E+0"}, {1, 2000, "2E+3"}, {15, 10.05, "1.005E+1"}, {0, 1.5, "1.5E+0"},
  };
  for (const auto& c : cases) {
    p->SetPrecision(c.precision);
    edit_->SetValue(c.value);
    EXPECT_EQ(edit_->Text(), c.text) << c.value;
  }
}

TEST_F(CalcEditTest, TheDisplayFormatShowsOnlyUnfocusedAndThousandsGroupWhileFocused) {
  TkxCalcEditProperties* p = edit_->Properties();
  p->SetUseThousandSeparator(true);
  edit_->SetValue(1234567.5);
  EXPECT_EQ(edit_->Text(), "1,234,567.5");
  p->SetDisplayFormat("0.00");
  EXPECT_EQ(edit_->Text(), "1,234,567.5");
  auto* other = new TEdit(form_);
  other->SetParent(form_);
  other->SetBounds(8, 100, 100, 21);
  other->SetFocus();
  driver_->Settle();
  EXPECT_EQ(edit_->Text(), "1234567.50");
}

TEST_F(CalcEditTest, ReadOnlyNeverOpensAndThePropertiesCopyTheirSettings) {
  edit_->Properties()->SetReadOnly(true);
  driver_->PressKey(VK_F4);
  driver_->Settle();
  EXPECT_FALSE(Open());

  TkxCalcEditProperties copy(nullptr);
  edit_->Properties()->SetQuickClose(true);
  edit_->Properties()->SetScientificFormat(true);
  edit_->Properties()->SetBeepOnError(false);
  copy.Assign(edit_->Properties());
  EXPECT_TRUE(copy.QuickClose());
  EXPECT_TRUE(copy.ScientificFormat());
  EXPECT_FALSE(copy.BeepOnError());
  EXPECT_FALSE(copy.IsPrecisionStored());
  edit_->Properties()->SetPrecision(7);
  copy.Assign(edit_->Properties());
  EXPECT_EQ(copy.Precision(), 7);
}

TEST_F(CalcEditTest, TheUnitRegistersTheEditorForFormImagesAndTheFilterHelper) {
  const TkxRegisteredClasses& registry = GetEditPropertiesRegistry();
  const Integer index = registry.IndexOfClass(ClassOf<TkxCalcEditProperties>());
  ASSERT_GE(index, 0);
  EXPECT_EQ(registry.GetEntryText(index), "CalcEdit|Represents an edit control with a dropdown calculator window");
  TkxFilterCalcEditHelper helper;
  TkxCalcEditProperties filter(nullptr);
  helper.InitializeProperties(&filter, edit_->Properties(), true);
  EXPECT_TRUE(filter.QuickClose());

  edit_->Properties()->SetPrecision(9);
  edit_->Properties()->SetQuickClose(true);
  edit_->SetValue(2.5);
  edit_->SetParentBiDiMode(false);
  std::string written = FormImageText(form_);
  for (const char* line : {"Properties.Precision = 9", " EditValue = 2.5", " ParentBiDiMode = False"})
    EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
  EXPECT_EQ(written.find("ScientificFormat"), std::string::npos) << written;
  EXPECT_EQ(written.find(" Value = "), std::string::npos) << written;
  written.replace(written.find("object F:"), 9, "object G:");
  auto* read = dynamic_cast<TkxCalcEdit*>(ReadForm(written)->FindComponent("E"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Properties()->Precision(), 9);
  EXPECT_TRUE(read->Properties()->QuickClose());
  EXPECT_EQ(read->Value(), 2.5);
  EXPECT_FALSE(read->ParentBiDiMode());
}

}  // namespace
}  // namespace uitest
