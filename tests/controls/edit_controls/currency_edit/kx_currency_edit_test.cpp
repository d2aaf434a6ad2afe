// The currency edit: typing limited to readable amounts with DecimalPlaces decimals, Null and
// NullString, the bound rule of Value, and the locale's currency display.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controls/edit_controls/currency_edit/kx_currency_edit.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/editors/values/kx_formats.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/units.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/forms/form.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class CurrencyEditTest : public UiTest {
 protected:
  CurrencyEditTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    other_ = new TButton(form_);
    other_->SetParent(form_);
    other_->SetBounds(8, 40, 60, 24);
  }

  TkxCurrencyEdit* NewEdit() {
    auto* edit = new TkxCurrencyEdit(form_);
    edit->SetParent(form_);
    edit->SetBounds(8, 8, 120, 21);
    return edit;
  }

  TForm* form_;
  TButton* other_;
};

TEST_F(CurrencyEditTest, TypingKeepsAReadableAmountWithTheAllowedDecimals) {
  TkxCurrencyEdit* edit = NewEdit();
  edit->Properties()->SetDecimalPlaces(2);
  edit->SetFocus();
  const struct {
    const char* typed;
    const char* text;
  } cases[] = {
      {"1.25", "1.25"},
      {"1.256", "1.25"},   // a third decimal is refused
      {"1,234.5", "1,234.5"},   // "," is the locale's thousand separator, typed as itself
      {"1.5,", "1.5"},          // never after the decimal separator
      {"-", "-"},          // "-" alone into an empty editor
      {"-7", "-7"},
      {"12a", "12"},
      {"1.2.3", "1.23"},
  };
  for (const auto& c : cases) {
    edit->SetText("");
    driver_->Type(c.typed);
    EXPECT_EQ(edit->Text(), c.text) << c.typed;
  }
  // The decimal places are the number's: the digits after the separator less the exponent
  // ("1.25e-3" is 0.00125, five places; "1.555E3" is 1555, none).  An exponent without its digits
  // is on the way to a number.
  EXPECT_TRUE(edit->Properties()->CheckDecimals("1.5E3"));
  EXPECT_FALSE(edit->Properties()->CheckDecimals("1.25e-3"));
  EXPECT_TRUE(edit->Properties()->CheckDecimals("1.5E-1"));
  EXPECT_TRUE(edit->Properties()->CheckDecimals("1.555E3"));
  EXPECT_TRUE(edit->Properties()->CheckDecimals("1.5E"));
  EXPECT_TRUE(edit->Properties()->CheckDecimals("-1,234.25"));
  EXPECT_FALSE(edit->Properties()->CheckDecimals("1.2,5"));
}

TEST_F(CurrencyEditTest, NullNullStringAndTheNonNullableZero) {
  TkxCurrencyEdit* edit = NewEdit();
  edit->Properties()->SetNullString("(none)");
  edit->SetFocus();
  driver_->Type("12");
  edit->SetText("");
  other_->SetFocus();
  EXPECT_TRUE(edit->GetEditValue().IsNull());
  EXPECT_EQ(edit->Text(), "(none)");
  EXPECT_EQ(edit->Value(), 0);
  edit->SetFocus();
  EXPECT_EQ(edit->Text(), "");
  edit->SetText("(none)");   // typing NullString itself is Null
  other_->SetFocus();
  EXPECT_TRUE(edit->GetEditValue().IsNull());

  edit->Properties()->SetNullable(false);
  edit->SetFocus();
  driver_->Type("5");
  edit->SetText("");
  other_->SetFocus();
  EXPECT_FALSE(edit->GetEditValue().IsNull());
  EXPECT_EQ(edit->Value(), 0);
  // A text that is no amount is refused, naming it; the value stays.
  EXPECT_THROW(edit->AssignEditValue(Variant("abc")), EConvertError);
  EXPECT_EQ(edit->Value(), 0);
  EXPECT_FALSE(edit->GetEditValue().IsNull());
}

TEST_F(CurrencyEditTest, ValueKeepsToTheDefinedBound) {
  TkxCurrencyEdit* edit = NewEdit();
  edit->Properties()->SetMinValue(10);   // MaxValue stays 0 and unassigned: only the minimum counts
  edit->SetValue(5);
  EXPECT_EQ(edit->Value(), 10);
  edit->SetValue(1e6);
  EXPECT_EQ(edit->Value(), 1e6);
  edit->Properties()->SetMaxValue(20);
  edit->SetValue(25);
  EXPECT_EQ(edit->Value(), 20);
  // A bound with more decimals than DecimalPlaces: the nearest amount shown that keeps to it (the
  // bound rounded as shown lay outside it: 9.999 held as 10.00).
  struct Case {
    double min, max, given, held;
  };
  const Case cases[] = {
      {0, 9.999, 50, 9.99},
      {0, 9.995, 9.995, 9.99},
      {1.005, 20, 0, 1.01},   // 1.005 is a little less than 1.005: shown 1.00
      {-9.999, 0, -50, -9.99},
      {0, 9.994, 50, 9.99},   // rounded down already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " given " + std::to_string(c.given));
    TkxCurrencyEdit* bounded = NewEdit();
    bounded->Properties()->SetDecimalPlaces(2);
    bounded->Properties()->SetMinValue(c.min);
    bounded->Properties()->SetMaxValue(c.max);
    bounded->SetValue(c.given);
    EXPECT_EQ(bounded->Value(), c.held);
    bounded->SetFocus();   // tabbing through keeps it
    other_->SetFocus();
    EXPECT_EQ(bounded->Value(), c.held);
  }
}

// An amount the program gives (Value, the edit value, Text) is held as it is shown: rounded to
// DecimalPlaces as the display rounds it (the exact binary value, so 1.005 is 1.00 and 0.125 is
// 0.13), and it stays so when the person tabs through the field.
TEST_F(CurrencyEditTest, AnAmountTheProgramGivesIsHeldAsItIsShown) {
  struct Case {
    double given;
    Integer decimals;
    const char* shown;   // unfocused, in the format of those decimals
    double held;
  };
  const Case cases[] = {
      {1.005, 2, "1.00", 1.00},   // three such fields showed $3.00 and held 3.015
      {2.675, 2, "2.67", 2.67},
      {0.125, 2, "0.13", 0.13},
      {-1.005, 2, "-1.00", -1.00},
      {1.5e-7, 2, "0.00", 0},
      {12345678901234.56, 2, "12345678901234.56", 12345678901234.56},
      {1234.5, 2, "1234.50", 1234.5},
      {1.23456, 4, "1.2346", 1.2346},
      {7.5, 0, "8", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.given) + " with " + std::to_string(c.decimals) + " decimals");
    TkxCurrencyEdit* edit = NewEdit();
    edit->Properties()->SetDecimalPlaces(c.decimals);
    edit->Properties()->SetDisplayFormat(c.decimals == 0 ? "0" : "0." + std::string(std::size_t(c.decimals), '0'));
    edit->SetValue(c.given);
    EXPECT_EQ(edit->Value(), c.held);
    EXPECT_EQ(edit->Text(), c.shown);
    edit->SetFocus();   // tabbing through keeps the amount
    other_->SetFocus();
    EXPECT_EQ(edit->Value(), c.held);
    edit->AssignEditValue(Variant(c.given));
    EXPECT_EQ(edit->Value(), c.held);
    edit->SetText(FloatToStrF(c.given, ffGeneral, 16, 0));   // unfocused: held 1.005 under $1.00
    EXPECT_EQ(edit->Value(), c.held);
    edit->SetFocus();
    other_->SetFocus();
    EXPECT_EQ(edit->Text(), c.shown);
    EXPECT_EQ(edit->Value(), c.held);
  }
  double total = 0;
  for (int field = 0; field < 3; ++field) {
    TkxCurrencyEdit* edit = NewEdit();
    edit->Properties()->SetDecimalPlaces(2);
    edit->SetValue(1.005);
    total += edit->Value();
  }
  EXPECT_EQ(total, 3.0);
}

// A 16-digit amount is edited with every digit it has: its last digit changed by typing commits
// that digit and no other; NaN and the infinities are refused by name.
TEST_F(CurrencyEditTest, ASixteenDigitAmountIsEditedDigitForDigit) {
  TkxCurrencyEdit* edit = NewEdit();
  edit->SetValue(12345678901234.56);
  edit->SetFocus();
  EXPECT_EQ(edit->Text(), "12345678901234.56");
  driver_->PressKey(VK_END);
  driver_->PressKey(VK_BACK);
  driver_->Type("7");
  other_->SetFocus();
  EXPECT_EQ(edit->Value(), 12345678901234.57);
  edit->SetValue(0.1);
  edit->SetFocus();
  EXPECT_EQ(edit->Text(), "0.1");   // no noise digits where 15 suffice
  other_->SetFocus();
  for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_THROW(edit->SetValue(bad), EConvertError) << bad;
    EXPECT_EQ(edit->Value(), 0.1);
  }
  try {
    edit->SetValue(std::nan(""));
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'NAN' is not a valid floating point value");
  }
}

// The form image holds the edit value and a right-to-left reading; Value is not written.
TEST_F(CurrencyEditTest, TheFormImageHoldsTheEditValueAndTheReadingOrder) {
  TkxCurrencyEdit* edit = NewEdit();
  edit->SetName("C");
  edit->SetValue(12.5);
  edit->SetBiDiMode(bdRightToLeft);
  std::string written = FormImageText(form_);
  for (const char* line : {" EditValue = 12.5", " BiDiMode = bdRightToLeft", " ParentBiDiMode = False"})
    EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
  EXPECT_EQ(written.find(" Value = "), std::string::npos) << written;
  written.replace(written.find("object F:"), 9, "object G:");
  auto* read = dynamic_cast<TkxCurrencyEdit*>(ReadForm(written)->FindComponent("C"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Value(), 12.5);
  EXPECT_EQ(read->BiDiMode(), bdRightToLeft);
}

TEST_F(CurrencyEditTest, UnfocusedItShowsTheLocalesCurrencyFormat) {
  ScopedLocale locale("th-TH");
  GetFormatController()->Refresh();
  TkxCurrencyEdit* edit = NewEdit();
  edit->SetValue(1234.5);
  other_->SetFocus();
  EXPECT_EQ(edit->Text(), std::string("฿1,234.50"_cp874));
  edit->SetFocus();
  EXPECT_EQ(edit->Text(), "1234.5");
}

}  // namespace
}  // namespace uitest
