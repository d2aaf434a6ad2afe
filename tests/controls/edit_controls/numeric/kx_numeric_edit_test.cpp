// The number editors as a person types, pastes and a program sets: the currency edit and the spin
// edit (vtFloat, vtInt) under th-TH, en-US and a locale writing "1.234,5" (en-US with the
// separators swapped).  A typed "," or "." is the locale's thousand separator when it is that one
// (the currency edit takes it, the spin edit refuses it), the keypad's decimal key ("|" below)
// always the decimal separator; a pasted text is read as typed text is; the value held after
// leaving is the value shown, or the change is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "controls/edit_controls/currency_edit/kx_currency_edit.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/spin_edit/kx_spin_edit.h"
#include "controls/editors/values/kx_formats.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/units.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/variant/variant.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_box_flags.h"
#include "platform/user/system/message_beep.h"
#include "tests/controls/edit_controls/edit_controls_test_support.h"
#include "tests/support/os/swapped_number_separators.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

enum Editor { kCurrency, kSpinFloat, kSpinInt };
const char* const kEditorNames[] = {"currency", "spin vtFloat", "spin vtInt"};

class NumericEditTest : public UiTest {
 protected:
  NumericEditTest() {
    InitializeUnits(EditControlsUnits());
    user::SetBeepListener([this](UINT) { ++beeps_; });
    form_ = NewForm("F");
    other_ = new TButton(form_);
    other_->SetParent(form_);
    other_->SetBounds(8, 40, 60, 24);
  }
  ~NumericEditTest() override { user::SetBeepListener(nullptr); }

  // "th-TH", "en-US", "1.234,5" (SwapNumberSeparators) or "1'234.5" (en-US grouping with "'").
  void UseLocale(const std::string& Name) {
    locale_.reset();
    const bool ofEnUs = Name == "1.234,5" || Name == "1'234.5";
    locale_ = std::make_unique<ScopedLocale>(ofEnUs ? "en-US" : Name);
    if (Name == "1.234,5") SwapNumberSeparators();
    if (Name == "1'234.5") GroupWithApostrophes();
    GetFormatController()->Refresh();
  }
  TkxCustomTextEdit* NewEdit(Editor Kind) {
    TkxCustomTextEdit* edit = nullptr;
    if (Kind == kCurrency) {
      edit = new TkxCurrencyEdit(form_);
    } else {
      auto* spin = new TkxSpinEdit(form_);
      spin->Properties()->SetValueType(Kind == kSpinInt ? vtInt : vtFloat);
      edit = spin;
    }
    edit->SetParent(form_);
    edit->SetBounds(8, 8, 160, 21);
    return edit;
  }
  static double ValueOf(TkxCustomTextEdit* Edit) {
    if (auto* currency = dynamic_cast<TkxCurrencyEdit*>(Edit)) return currency->Value();
    return static_cast<TkxSpinEdit*>(Edit)->Value().AsDouble();
  }
  // Sets the editor's value to 5 as a program does; returns the text it shows for it.
  static std::string HoldFive(TkxCustomTextEdit* Edit) {
    if (auto* currency = dynamic_cast<TkxCurrencyEdit*>(Edit)) currency->SetValue(5);
    else static_cast<TkxSpinEdit*>(Edit)->SetValue(Variant(5));
    return Edit->Text();
  }
  // Keys as a person types them: "|" is the numeric keypad's decimal key.
  void TypeKeys(std::string_view Keys) {
    for (const char key : Keys) {
      if (key == '|') driver_->PressKey(VK_DECIMAL);
      else driver_->Type(std::string(1, key));
    }
  }

  std::unique_ptr<ScopedLocale> locale_;
  TForm* form_;
  TButton* other_;
  int beeps_ = 0;
};

// The text shown of a typed row whose text is refused when the editor is left.
constexpr std::string_view kRefused = "(refused)";

// Typed keys into an editor holding 5: the text while typing (refused characters beep), then the
// amount held and the text shown once the editor is left.  A text whose thousand separators do not
// group its whole digits in threes may be typed on the way to one that does, but is refused when
// it would be taken ("1,5" is no 15): on Enter and on leaving the editor says the invalid-input
// message and keeps the focus, the text and its value; Escape, as the message says, shows the
// value again.
TEST_F(NumericEditTest, TypedAmountsPerEditorAndLocale) {
  const struct {
    Editor editor;
    const char* locale;
    std::string_view keys;
    std::string_view text;
    int beeps;
    double amount;
    std::string_view shown;
  } cases[] = {
      {kCurrency, "th-TH", "1,234.50", "1,234.50", 0, 1234.5, "฿1,234.50"_cp874},
      // The thousand separator is refused after the decimal separator, as is a third decimal.
      {kCurrency, "th-TH", "1.234,50", "1.23", 4, 1.23, "฿1.23"_cp874},
      {kCurrency, "th-TH", ",5,,000", "5,000", 2, 5000, "฿5,000.00"_cp874},  // only right after a digit
      {kCurrency, "th-TH", "1|5", "1.5", 0, 1.5, "฿1.50"_cp874},
      {kCurrency, "th-TH", "๑๒"_cp874, "", 2, 0, ""},  // Thai digits are no digits of an amount
      {kCurrency, "en-US", "-12,345.6", "-12,345.6", 0, -12345.6, "($12,345.60)"},
      {kCurrency, "1.234,5", "1.234,5", "1.234,5", 0, 1234.5, "$1.234,50"},
      {kCurrency, "1.234,5", "1|5", "1,5", 0, 1.5, "$1,50"},
      // Thousand separators only in threes: a "," typed for a decimal point is no factor of ten.
      {kCurrency, "th-TH", "1,5", "1,5", 0, 5, kRefused},
      {kCurrency, "th-TH", "12,34.5", "12,34.5", 0, 5, kRefused},
      {kCurrency, "th-TH", "1,2345", "1,2345", 0, 5, kRefused},
      {kCurrency, "th-TH", ",123", "123", 1, 123, "฿123.00"_cp874},
      {kCurrency, "th-TH", "1,234,567.89", "1,234,567.89", 0, 1234567.89, "฿1,234,567.89"_cp874},
      {kCurrency, "1.234,5", "1,5", "1,5", 0, 1.5, "$1,50"},  // "," is this locale's decimal separator
      {kCurrency, "1.234,5", "1.5", "1.5", 0, 5, kRefused},
      {kCurrency, "1.234,5", "12.34,5", "12.34,5", 0, 5, kRefused},
      {kCurrency, "1.234,5", "1.2345", "1.2345", 0, 5, kRefused},
      {kCurrency, "1.234,5", ".123", "123", 1, 123, "$123,00"},
      {kCurrency, "1.234,5", "1.234.567,89", "1.234.567,89", 0, 1234567.89, "$1.234.567,89"},
      {kSpinFloat, "th-TH", "2.5.1", "2.51", 1, 2.51, "2.51"},  // a second decimal separator
      {kSpinFloat, "en-US", "1e3", "1e3", 0, 1000, "1000"},
      {kSpinFloat, "1.234,5", "2|5", "2,5", 0, 2.5, "2,5"},
      // The spin edit takes no thousand separator: a typed one stays where it was typed and the
      // text is refused when it is left, so its digits are never joined ("12,5" was 125).
      {kSpinFloat, "th-TH", "12,5", "12,5", 0, 5, kRefused},
      {kSpinFloat, "1.234,5", "12.5", "12.5", 0, 5, kRefused},
      {kSpinFloat, "th-TH", "1,234.5", "1,234.5", 0, 5, kRefused},
      {kSpinFloat, "1.234,5", "12.34,5", "12.34,5", 0, 5, kRefused},
      // vtInt keeps a typed decimal separator and rounds when it is left (halves to even).
      {kSpinInt, "th-TH", "12.5", "12.5", 0, 12, "12"},
      {kSpinInt, "en-US", "13.5", "13.5", 0, 14, "14"},
      {kSpinInt, "en-US", "1,234", "1,234", 0, 5, kRefused},
      {kSpinInt, "1.234,5", "7,6", "7,6", 0, 8, "8"},
      // A bracketed negative is kept as typed and refused when taken, never read as the positive
      // amount inside it.
      {kCurrency, "th-TH", "(1,234.50)", "(1,234.50)", 0, 5, kRefused},
      {kSpinInt, "en-US", "(12)", "(12)", 0, 5, kRefused},
      // Where "'" groups and "." is the decimal point, a typed "," is no decimal point: it stays.
      {kCurrency, "1'234.5", "12,5", "12,5", 0, 5, kRefused},
      {kCurrency, "1'234.5", "1'234.5", "1'234.5", 0, 1234.5, "$1'234.50"},
      {kSpinFloat, "1'234.5", "12,5", "12,5", 0, 5, kRefused},
      // Digits beyond what the value holds: 20 nines are no 1E20.
      {kCurrency, "th-TH", "99999999999999999999", "99999999999999999999", 0, 5, kRefused},
      {kSpinFloat, "th-TH", "12345678901234567", "12345678901234567", 0, 5, kRefused},
      {kSpinInt, "th-TH", "99999999999999999999", "99999999999999999999", 0, 5, kRefused},
      {kCurrency, "th-TH", "12345678901234.56", "12345678901234.56", 0, 12345678901234.56,
       "฿12,345,678,901,234.56"_cp874},
      // A beginning of a number without its digits yet is typed on the way: ".5" was 5 after a
      // beep, "1.2E3" 1.23 (the "E" refused, the "3" a decimal).  A decimal place is a place
      // wherever the exponent puts it: "1.5e-2" has three.
      {kCurrency, "th-TH", ".5", ".5", 0, 0.5, "฿0.50"_cp874},
      {kCurrency, "th-TH", "1.2E3", "1.2E3", 0, 1200, "฿1,200.00"_cp874},
      {kCurrency, "th-TH", "1.5e-2", "1.5e-", 1, 5, kRefused},
      // A group of "0" is no group: "0,123" is a decimal comma's 0.123, not 123.
      {kCurrency, "th-TH", "0,123", "0,123", 0, 5, kRefused},
      // A sign written after the amount is kept as a bracket is: it was dropped with a beep and
      // "1,234.50-" committed as +1,234.50.
      {kCurrency, "th-TH", "1,234.50-", "1,234.50-", 0, 5, kRefused},
      {kSpinFloat, "en-US", "12-", "12-", 0, 5, kRefused},
      // Every digit a double holds is held: 16 digits were rounded to the 15 a number was shown
      // with when the field was left (0.123456789012346).
      {kSpinFloat, "th-TH", "0.1234567890123456", "0.1234567890123456", 0, 0.1234567890123456, "0.123456789012346"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(kEditorNames[c.editor]) + " " + c.locale + " " + std::string(c.keys));
    UseLocale(c.locale);
    TkxCustomTextEdit* edit = NewEdit(c.editor);
    const std::string five = HoldFive(edit);
    edit->SetFocus();
    edit->SelectAllText();
    driver_->PressKey(VK_DELETE);
    beeps_ = 0;
    TypeKeys(c.keys);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(beeps_, c.beeps);
    for (const bool enter : {true, false}) {
      if (c.shown != kRefused) break;
      SCOPED_TRACE(enter ? "Enter" : "leaving");
      const std::size_t boxes = driver_->Transcript().size();
      driver_->AnswerNextMessageBox(IDOK);
      if (enter) driver_->PressKey(VK_RETURN);
      else other_->SetFocus();
      driver_->Settle();
      ASSERT_EQ(driver_->Transcript().size(), boxes + 1) << "no refusal said";
      EXPECT_EQ(driver_->Transcript().back().Text, "Invalid input value. Use escape key to abandon changes.");
      EXPECT_TRUE(edit->Focused()) << "the focus stays";
      EXPECT_EQ(edit->Text(), c.text);
      EXPECT_EQ(edit->GetEditValue().AsDouble(), 5);
    }
    if (c.shown == kRefused) driver_->PressKey(VK_ESCAPE);
    other_->SetFocus();
    EXPECT_DOUBLE_EQ(ValueOf(edit), c.amount);
    EXPECT_EQ(edit->Text(), c.shown == kRefused ? five : c.shown);
    delete edit;
  }
}

// Pastes (into the focused editor, all its text selected), EditValue and SetValue from a program,
// each on an editor holding 5: afterwards the value held is the one shown, or the change is
// refused (a paste with typing's beep, a program's call with an error naming the value) and the
// editor still holds and shows 5.
TEST_F(NumericEditTest, PastesAndProgramSetsHoldWhatIsShownOrAreRefused) {
  enum Action { kPaste, kEditValue, kSetValue };
  const double nan = std::nan("");
  const struct {
    Editor editor;
    const char* locale;
    Action action;
    Variant input;
    std::string_view shown;  // empty: refused
    double amount;
    const char* error;  // the refusal's message; nullptr for a paste's beep
  } cases[] = {
      {kCurrency, "th-TH", kPaste, Variant("1234.567"), "฿1,234.57"_cp874, 1234.57, nullptr},  // rounded as shown
      {kCurrency, "th-TH", kPaste, Variant(" 1,234.5 "), "฿1,234.50"_cp874, 1234.5, nullptr},
      {kCurrency, "th-TH", kPaste, Variant("1.234,50"), "", 0, nullptr},
      {kCurrency, "th-TH", kPaste, Variant("(1,234.50)"), "", 0, nullptr},
      {kCurrency, "th-TH", kPaste, Variant(std::string("฿1,234.50"_cp874)), "", 0, nullptr},
      {kCurrency, "th-TH", kEditValue, Variant("1,234.5"), "฿1,234.50"_cp874, 1234.5, nullptr},
      {kCurrency, "th-TH", kEditValue, Variant("12.346"), "฿12.35"_cp874, 12.35, nullptr},
      {kCurrency, "th-TH", kEditValue, Variant("(12.00)"), "", 0, "'(12.00)' is not a valid floating point value"},
      {kCurrency, "th-TH", kEditValue, Variant("abc"), "", 0, "'abc' is not a valid floating point value"},
      {kSpinInt, "th-TH", kPaste, Variant("12.5"), "12", 12, nullptr},
      {kSpinFloat, "th-TH", kPaste, Variant("1,234"), "", 0, nullptr},
      {kSpinFloat, "th-TH", kPaste, Variant("2.5.1"), "", 0, nullptr},
      {kSpinInt, "th-TH", kEditValue, Variant("7"), "7", 7, nullptr},
      {kSpinInt, "th-TH", kEditValue, Variant("x"), "", 0, "'x' is not a valid integer value"},
      {kSpinInt, "th-TH", kSetValue, Variant("12"), "12", 12, nullptr},
      {kSpinInt, "th-TH", kSetValue, Variant(2.5), "2", 2, nullptr},
      {kSpinInt, "th-TH", kSetValue, Variant("13.5"), "14", 14, nullptr},
      {kSpinInt, "th-TH", kSetValue, Variant(1e19), "", 0, "'1E19' is not a valid integer value"},
      {kSpinInt, "th-TH", kSetValue, Variant("abc"), "", 0, "'abc' is not a valid integer value"},
      {kSpinInt, "th-TH", kSetValue, Null(), "", 0, "Could not convert variant of type (Null) into type (Double)"},
      {kSpinFloat, "th-TH", kSetValue, Variant("1e3"), "1000", 1000, nullptr},
      {kSpinFloat, "th-TH", kSetValue, Variant(nan), "", 0, "'NAN' is not a valid floating point value"},
      // A text with thousand separators is taken only when they group its digits in threes.
      {kCurrency, "th-TH", kPaste, Variant("1,5"), "", 0, nullptr},
      {kCurrency, "th-TH", kPaste, Variant("12,34.5"), "", 0, nullptr},
      {kCurrency, "th-TH", kPaste, Variant(",123"), "", 0, nullptr},
      {kCurrency, "th-TH", kPaste, Variant("1,234,567.89"), "฿1,234,567.89"_cp874, 1234567.89, nullptr},
      {kCurrency, "th-TH", kEditValue, Variant("1,2345"), "", 0, "'1,2345' is not a valid floating point value"},
      {kCurrency, "th-TH", kEditValue, Variant("1,234,567.89"), "฿1,234,567.89"_cp874, 1234567.89, nullptr},
      {kCurrency, "1.234,5", kPaste, Variant("1.5"), "", 0, nullptr},
      {kCurrency, "1.234,5", kPaste, Variant("1.234.567,89"), "$1.234.567,89", 1234567.89, nullptr},
      {kCurrency, "1.234,5", kEditValue, Variant("12.34,5"), "", 0, "'12.34,5' is not a valid floating point value"},
      {kCurrency, "1.234,5", kEditValue, Variant(".123"), "", 0, "'.123' is not a valid floating point value"},
      {kCurrency, "1.234,5", kEditValue, Variant("1.2345"), "", 0, "'1.2345' is not a valid floating point value"},
      // The spin edit takes no thousand separator at all.
      {kSpinFloat, "th-TH", kPaste, Variant("1,5"), "", 0, nullptr},
      {kSpinInt, "th-TH", kEditValue, Variant("1,2345"), "", 0, "'1,2345' is not a valid integer value"},
      {kSpinFloat, "th-TH", kSetValue, Variant("1,234,567.89"), "", 0,
       "'1,234,567.89' is not a valid floating point value"},
      {kSpinFloat, "1.234,5", kSetValue, Variant("1.5"), "", 0, "'1.5' is not a valid floating point value"},
      // A mark typing keeps for the reading to refuse is refused in a paste at once.
      {kSpinInt, "en-US", kPaste, Variant("(12)"), "", 0, nullptr},
      {kSpinFloat, "1'234.5", kPaste, Variant("12,5"), "", 0, nullptr},
      {kCurrency, "1'234.5", kEditValue, Variant("12,5"), "", 0, "'12,5' is not a valid floating point value"},
      // Digits beyond what the value holds.
      {kCurrency, "th-TH", kPaste, Variant("99999999999999999999"), "", 0, nullptr},
      {kCurrency, "th-TH", kEditValue, Variant("12345678901234567"), "", 0,
       "'12345678901234567' is not a valid floating point value"},
      {kSpinFloat, "th-TH", kSetValue, Variant("99999999999999999999"), "", 0,
       "'99999999999999999999' is not a valid floating point value"},
      {kSpinInt, "th-TH", kSetValue, Variant("12345678901234567.4"), "", 0,
       "'12345678901234567.4' is not a valid integer value"},
      {kSpinFloat, "th-TH", kSetValue, Variant("0.1"), "0.1", 0.1, nullptr},
      // The spin edit trims a pasted amount as the currency edit does (a spreadsheet's cell comes
      // with its line end), and beeps when it refuses one it would not hold (it was dropped
      // without a sound).
      {kSpinFloat, "th-TH", kPaste, Variant("1.5\r\n"), "1.5", 1.5, nullptr},
      {kCurrency, "th-TH", kPaste, Variant("1,234.50\t2,000.00"), "", 0, nullptr},   // two cells: never one amount
      {kSpinInt, "th-TH", kPaste, Variant("9223372036854775808"), "", 0, nullptr},
      {kCurrency, "th-TH", kPaste, Variant("0,123"), "", 0, nullptr},
      // Surplus places behind an exponent are rounded as the display rounds them (0.015 was held
      // while 0.01 was shown).
      {kCurrency, "th-TH", kPaste, Variant("1.5e-2"), "฿0.01"_cp874, 0.01, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(kEditorNames[c.editor]) + " " + c.locale + " " + VarToStr(c.input));
    UseLocale(c.locale);
    TkxCustomTextEdit* edit = NewEdit(c.editor);
    const std::string five = HoldFive(edit);
    beeps_ = 0;
    std::string error;
    try {
      if (c.action == kPaste) {
        edit->SetFocus();
        edit->SelectAllText();
        PasteInto(edit, VarToStr(c.input));
        other_->SetFocus();
      } else if (c.action == kEditValue) {
        edit->AssignEditValue(c.input);
      } else {
        static_cast<TkxSpinEdit*>(edit)->SetValue(c.input);
      }
    } catch (const Exception& e) {
      error = e.what();
    }
    const bool refused = c.shown.empty();
    EXPECT_EQ(error, c.error != nullptr ? c.error : "");
    EXPECT_EQ(beeps_, refused && c.action == kPaste ? 1 : 0);
    EXPECT_EQ(edit->Text(), refused ? five : c.shown);
    EXPECT_DOUBLE_EQ(ValueOf(edit), refused ? 5 : c.amount);
    delete edit;
  }
}

// A spin key on a typed text: a text that does not read as a number is not stepped over (it
// stepped from the value before, and "12,5" became 6 without a word): the step is refused with a
// beep and the text stays, to be mended or refused when taken.  A float step holds the decimal
// number it shows (2.51 - 1 is 1.51, not 1.5099999999999998).
TEST_F(NumericEditTest, ASpinKeyStepsOnlyFromATextThatReads) {
  const struct {
    Editor editor;
    const char* locale;
    std::string_view keys;
    Word key;
    std::string_view text;   // after the key
    int beeps;
    double held;             // once the editor is left (Escape first when the text stays)
  } cases[] = {
      {kSpinFloat, "th-TH", "12,5", VK_UP, "12,5", 1, 5},
      {kSpinInt, "en-US", "(3)", VK_DOWN, "(3)", 1, 5},
      {kSpinFloat, "1.234,5", "1e", VK_NEXT, "1e", 1, 5},
      {kSpinFloat, "th-TH", "2.51", VK_DOWN, "1.51", 0, 1.51},
      {kSpinInt, "en-US", "12.5", VK_UP, "13", 0, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(kEditorNames[c.editor]) + " " + c.locale + " " + std::string(c.keys));
    UseLocale(c.locale);
    TkxCustomTextEdit* edit = NewEdit(c.editor);
    HoldFive(edit);
    edit->SetFocus();
    edit->SelectAllText();
    driver_->PressKey(VK_DELETE);
    TypeKeys(c.keys);
    beeps_ = 0;
    driver_->PressKey(c.key);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(beeps_, c.beeps);
    if (c.beeps != 0) driver_->PressKey(VK_ESCAPE);
    other_->SetFocus();
    EXPECT_EQ(ValueOf(edit), c.held);
    delete edit;
  }
}

// A paste is one step of the editor's undo, the one the currency edit rounds too: Ctrl+Z gives
// back the text before it (the rounded one could not be undone).
TEST_F(NumericEditTest, APasteUndoesToTheTextBeforeIt) {
  for (const char* pasted : {"1234.567", "12.5"}) {   // rounded to "1234.57", taken as it is
    SCOPED_TRACE(pasted);
    UseLocale("th-TH");
    TkxCustomTextEdit* edit = NewEdit(kCurrency);
    HoldFive(edit);
    edit->SetFocus();
    edit->SelectAllText();
    PasteInto(edit, pasted);
    EXPECT_NE(edit->Text(), "5");
    driver_->PressKey('Z', TShiftState{ssCtrl});
    EXPECT_EQ(edit->Text(), "5");
    other_->SetFocus();
    EXPECT_DOUBLE_EQ(ValueOf(edit), 5);
    delete edit;
  }
}

}  // namespace
}  // namespace uitest
