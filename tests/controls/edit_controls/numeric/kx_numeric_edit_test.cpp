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

  // "th-TH", "en-US", or "1.234,5" (SwapNumberSeparators).
  void UseLocale(const std::string& Name) {
    locale_.reset();
    locale_ = std::make_unique<ScopedLocale>(Name == "1.234,5" ? "en-US" : Name);
    if (Name == "1.234,5") SwapNumberSeparators();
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

// Typed keys: the text while typing (refused characters beep), then the amount held and the text
// shown once the editor is left.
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
      {kCurrency, "th-TH", ",5,,0", "5,0", 2, 50, "฿50.00"_cp874},  // only right after a digit
      {kCurrency, "th-TH", "1|5", "1.5", 0, 1.5, "฿1.50"_cp874},
      {kCurrency, "th-TH", "๑๒"_cp874, "", 2, 0, ""},  // Thai digits are no digits of an amount
      {kCurrency, "en-US", "-12,345.6", "-12,345.6", 0, -12345.6, "($12,345.60)"},
      {kCurrency, "1.234,5", "1.234,5", "1.234,5", 0, 1234.5, "$1.234,50"},
      {kCurrency, "1.234,5", "1|5", "1,5", 0, 1.5, "$1,50"},
      {kSpinFloat, "th-TH", "1,234.5", "1234.5", 1, 1234.5, "1234.5"},
      {kSpinFloat, "th-TH", "2.5.1", "2.51", 1, 2.51, "2.51"},  // a second decimal separator
      {kSpinFloat, "en-US", "1e3", "1e3", 0, 1000, "1000"},
      {kSpinFloat, "1.234,5", "2.5", "25", 1, 25, "25"},
      {kSpinFloat, "1.234,5", "2|5", "2,5", 0, 2.5, "2,5"},
      // vtInt keeps a typed decimal separator and rounds when it is left (halves to even).
      {kSpinInt, "th-TH", "12.5", "12.5", 0, 12, "12"},
      {kSpinInt, "en-US", "13.5", "13.5", 0, 14, "14"},
      {kSpinInt, "en-US", "1,234", "1234", 1, 1234, "1234"},
      {kSpinInt, "1.234,5", "7,6", "7,6", 0, 8, "8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(kEditorNames[c.editor]) + " " + c.locale + " " + std::string(c.keys));
    UseLocale(c.locale);
    TkxCustomTextEdit* edit = NewEdit(c.editor);
    edit->SetFocus();
    edit->SelectAllText();
    driver_->PressKey(VK_DELETE);
    beeps_ = 0;
    TypeKeys(c.keys);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(beeps_, c.beeps);
    other_->SetFocus();
    EXPECT_DOUBLE_EQ(ValueOf(edit), c.amount);
    EXPECT_EQ(edit->Text(), c.shown);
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
    Action action;
    Variant input;
    std::string_view shown;  // empty: refused
    double amount;
    const char* error;  // the refusal's message; nullptr for a paste's beep
  } cases[] = {
      {kCurrency, kPaste, Variant("1234.567"), "฿1,234.57"_cp874, 1234.57, nullptr},  // rounded as shown
      {kCurrency, kPaste, Variant(" 1,234.5 "), "฿1,234.50"_cp874, 1234.5, nullptr},
      {kCurrency, kPaste, Variant("1.234,50"), "", 0, nullptr},
      {kCurrency, kPaste, Variant("(1,234.50)"), "", 0, nullptr},
      {kCurrency, kPaste, Variant(std::string("฿1,234.50"_cp874)), "", 0, nullptr},
      {kCurrency, kEditValue, Variant("1,234.5"), "฿1,234.50"_cp874, 1234.5, nullptr},
      {kCurrency, kEditValue, Variant("12.346"), "฿12.35"_cp874, 12.35, nullptr},
      {kCurrency, kEditValue, Variant("(12.00)"), "", 0, "'(12.00)' is not a valid floating point value"},
      {kCurrency, kEditValue, Variant("abc"), "", 0, "'abc' is not a valid floating point value"},
      {kSpinInt, kPaste, Variant("12.5"), "12", 12, nullptr},
      {kSpinFloat, kPaste, Variant("1,234"), "", 0, nullptr},
      {kSpinFloat, kPaste, Variant("2.5.1"), "", 0, nullptr},
      {kSpinInt, kEditValue, Variant("7"), "7", 7, nullptr},
      {kSpinInt, kEditValue, Variant("x"), "", 0, "'x' is not a valid integer value"},
      {kSpinInt, kSetValue, Variant("12"), "12", 12, nullptr},
      {kSpinInt, kSetValue, Variant(2.5), "2", 2, nullptr},
      {kSpinInt, kSetValue, Variant("13.5"), "14", 14, nullptr},
      {kSpinInt, kSetValue, Variant(1e19), "", 0, "'1E19' is not a valid integer value"},
      {kSpinInt, kSetValue, Variant("abc"), "", 0, "'abc' is not a valid integer value"},
      {kSpinInt, kSetValue, Null(), "", 0, "Could not convert variant of type (Null) into type (Double)"},
      {kSpinFloat, kSetValue, Variant("1e3"), "1000", 1000, nullptr},
      {kSpinFloat, kSetValue, Variant(nan), "", 0, "'NAN' is not a valid floating point value"},
  };
  UseLocale("th-TH");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(kEditorNames[c.editor]) + " " + VarToStr(c.input));
    TkxCustomTextEdit* edit = NewEdit(c.editor);
    if (c.editor == kCurrency) static_cast<TkxCurrencyEdit*>(edit)->SetValue(5);
    else static_cast<TkxSpinEdit*>(edit)->SetValue(Variant(5));
    const std::string five = edit->Text();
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

}  // namespace
}  // namespace uitest
