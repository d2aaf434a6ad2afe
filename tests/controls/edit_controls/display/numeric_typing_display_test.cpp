// Amounts typed on a real X display (an Xvfb server, the SDL backend, keys made with xdotool): the
// main keyboard's "," is the locale's thousand separator in the currency edit and stays where it
// was typed in the spin edit, the keypad's decimal key types the decimal separator where "." is
// the thousand separator, what is held once the editor is left is what it shows, and a text whose
// thousand separators do not group in threes (or that holds one where the editor takes none) is
// refused.  Skips only when Xvfb cannot start.
#include <memory>
#include <string>

#include "controls/edit_controls/currency_edit/kx_currency_edit.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/spin_edit/kx_spin_edit.h"
#include "controls/editors/values/kx_formats.h"
#include "platform/core/runtime/units.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/user/input/focus.h"
#include "tests/support/os/swapped_number_separators.h"
#include "tests/support/ui/x_display_test.h"

namespace uitest {
namespace {

class NumericTypingDisplayTest : public XDisplayTest {
 protected:
  void SetUp() override {
    StartDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("NumericForm", false);
    form_->SetBounds(50, 40, 320, 200);
    currency_ = new TkxCurrencyEdit(form_);
    currency_->SetParent(form_);
    currency_->SetBounds(20, 20, 160, 21);
    spin_ = new TkxSpinEdit(form_);
    spin_->SetParent(form_);
    spin_->SetBounds(20, 60, 160, 21);
    spin_->Properties()->SetValueType(vtInt);
    other_ = new TButton(form_);
    other_->SetParent(form_);
    other_->SetBounds(20, 100, 80, 24);
    form_->Show();
    ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == form_->Handle(); }));
  }
  void TearDown() override {
    if (form_ != nullptr) form_->Hide();
    EndDisplay();
  }

  // Clicks into the editor, types the xdotool keys and clicks the button, which leaves it.
  void TypeAndLeave(TkxCustomTextEdit* Edit, const std::string& Keys, const std::string& Typed) {
    ClickAt(Edit, TPoint{30, 10});
    ASSERT_TRUE(RunUntil([&] { return Edit->Focused(); })) << "the click did not focus the editor";
    Xdotool("key --delay 20 " + Keys);
    EXPECT_TRUE(RunUntil([&] { return Edit->Text() == Typed; })) << "typed: " << Edit->Text();
    ClickAt(other_, TPoint{10, 10});
    ASSERT_TRUE(RunUntil([&] { return !Edit->Focused(); })) << "the click did not leave the editor";
  }

  TForm* form_ = nullptr;
  TkxCurrencyEdit* currency_ = nullptr;
  TkxSpinEdit* spin_ = nullptr;
  TButton* other_ = nullptr;
};

TEST_F(NumericTypingDisplayTest, TheThousandSeparatorStaysOneAndTheAmountHeldIsTheOneShown) {
  ScopedLocale locale("th-TH");
  GetFormatController()->Refresh();
  TypeAndLeave(currency_, "1 comma 2 3 4 period 5 0", "1,234.50");
  EXPECT_EQ(currency_->Value(), 1234.5);
  EXPECT_EQ(currency_->Text(), std::string("฿1,234.50"_cp874));
  TypeAndLeave(spin_, "ctrl+a 1 2 period 5", "12.5");   // the "." kept
  EXPECT_EQ(spin_->Value().AsInt64(), 12);
  EXPECT_EQ(spin_->Text(), "12");
}

// "1,5" typed for 1.5 under th-TH (a grouping out of threes in the currency edit, a thousand
// separator the spin edit takes none of): Enter is refused with the invalid-input message
// (answered with Enter as a person would), the editor keeps the focus, the text and its 5; Escape
// shows 5 again.
TEST_F(NumericTypingDisplayTest, AThousandSeparatorOutOfThreesIsRefusedAndEscapeGivesTheValueBack) {
  ScopedLocale locale("th-TH");
  GetFormatController()->Refresh();
  const struct {
    TkxCustomTextEdit* edit;
    std::string shown;   // the 5 once the editor is left
  } cases[] = {{currency_, std::string("฿5.00"_cp874)}, {spin_, "5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // Set while another control has the focus: the editor's value of entry is 5.  (A synced move
    // to where the pointer already is would wait for a motion that never comes.)
    if (!other_->Focused()) ClickAt(other_, TPoint{10, 10});
    ASSERT_TRUE(RunUntil([&] { return other_->Focused(); })) << "the click did not focus the button";
    c.edit->AssignEditValue(Variant(5.0));
    ClickAt(c.edit, TPoint{30, 10});
    ASSERT_TRUE(RunUntil([&] { return c.edit->Focused(); })) << "the click did not focus the editor";
    Xdotool("key --delay 20 ctrl+a 1 comma 5");
    ASSERT_TRUE(RunUntil([&] { return c.edit->Text() == "1,5"; })) << "typed: " << c.edit->Text();
    const std::size_t boxes = driver_->Transcript().size();
    driver_->OnNextModal([&](TCustomForm& Box, TTestDriver&) {
      Xdotool("key Return");
      if (RunUntil([&] { return Box.ModalResult() != mrNone; })) return;
      ADD_FAILURE() << "Enter did not answer the box";
      Box.SetModalResult(mrOk);
    });
    Xdotool("key Return");
    ASSERT_TRUE(RunUntil([&] { return driver_->Transcript().size() == boxes + 1; })) << "no refusal said";
    EXPECT_EQ(driver_->Transcript().back().Text, "Invalid input value. Use escape key to abandon changes.");
    EXPECT_TRUE(c.edit->Focused());
    EXPECT_EQ(c.edit->Text(), "1,5");
    EXPECT_EQ(c.edit->GetEditValue().AsDouble(), 5);
    Xdotool("key Escape");
    EXPECT_TRUE(RunUntil([&] { return c.edit->Text() == "5"; })) << "after Escape: " << c.edit->Text();
    ClickAt(other_, TPoint{10, 10});
    ASSERT_TRUE(RunUntil([&] { return !c.edit->Focused(); })) << "the click did not leave the editor";
    EXPECT_EQ(c.edit->Text(), c.shown);
  }
  EXPECT_EQ(currency_->Value(), 5);
  EXPECT_EQ(spin_->Value().AsInt64(), 5);
}

TEST_F(NumericTypingDisplayTest, TheKeypadDecimalKeyTypesTheDecimalSeparator) {
  ScopedLocale locale("en-US");
  SwapNumberSeparators();
  GetFormatController()->Refresh();
  Xdotool("key Num_Lock");   // the keypad types digits and its decimal key
  TypeAndLeave(currency_, "1 period 2 3 4 KP_Decimal 5", "1.234,5");
  EXPECT_EQ(currency_->Value(), 1234.5);
  EXPECT_EQ(currency_->Text(), "$1.234,50");
}

}  // namespace
}  // namespace uitest
