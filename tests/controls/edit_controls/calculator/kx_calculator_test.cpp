// The calculator: scripts of buttons and what the display shows after them (chaining, percent,
// errors, precision, the sign, the memory), the keys, the layout sizes, and the mended faults:
// an overflow and an unreadable display are the error state and 0, and a new layout keeps the memory.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "controls/edit_controls/calculator/kx_calculator.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/form.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// A calculator whose display is a string of its own.
class DisplayCalculator : public TkxCustomCalculator {
 public:
  using TkxCustomCalculator::TkxCustomCalculator;
  std::string FormatDisplayText() override { return display; }
  void SetDisplayText(const std::string& Text) override { display = Text; }
  std::string display;
};

// Buttons by caption; a token of digits (and a decimal point) presses each of them.
TkxCalcButtonKind ButtonNamed(const std::string& Caption) {
  static const std::map<std::string, TkxCalcButtonKind> kNames = {
      {"Back", cbBack}, {"CE", cbCancelEntry}, {"C", cbClear}, {"MC", cbMC},   {"MR", cbMR},
      {"MS", cbMS},     {"M+", cbMP},          {"+/-", cbSign}, {"/", cbDiv},  {"*", cbMul},
      {"-", cbSub},     {"+", cbAdd},          {"sqrt", cbSqrt}, {"%", cbPercent}, {"1/x", cbRev},
      {"=", cbEqual},   {".", cbDecimal}};
  const auto found = kNames.find(Caption);
  return found == kNames.end() ? cbNone : found->second;
}

void RunScript(TkxCustomCalculator& Calc, const std::string& Script) {
  std::istringstream tokens(Script);
  for (std::string token; tokens >> token;) {
    if (ButtonNamed(token) != cbNone) {
      Calc.ProcessButton(ButtonNamed(token));
      continue;
    }
    for (const char ch : token)
      Calc.ProcessButton(ch == '.' ? cbDecimal : TkxCalcButtonKind(cbNum0 + (ch - '0')));
  }
}

class CalculatorTest : public UiTest {
 protected:
  CalculatorTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    user::SetBeepListener([this](UINT) { ++beeps_; });
  }
  ~CalculatorTest() override { user::SetBeepListener(nullptr); }

  DisplayCalculator* NewCalculator() {
    auto* calc = new DisplayCalculator(form_);
    calc->SetParent(form_);
    calc->SetBounds(4, 4, 198, 131);
    return calc;
  }

  TForm* form_;
  int beeps_ = 0;
};

TEST_F(CalculatorTest, ScriptsShowTheirResults) {
  const struct {
    const char* script;
    const char* display;
    int beeps;
  } cases[] = {
      {"2 + 3 * 4 =", "20", 0},
      {"50 + 10 %", "55", 0},
      {"50 * 10 %", "5", 0},
      {"50 - 10 %", "45", 0},
      {"50 / 10 %", "500", 0},
      {"2 sqrt", "1.4142135623731", 0},
      {"1 / 3 =", "0.333333333333333", 0},
      {"0.1 + 0.2 =", "0.3", 0},
      {"0 1/x", "Error", 1},
      {"5 / 0 =", "Error", 1},
      {"5 / 0 = 5", "Error", 2},   // a digit only shows the error again
      {"5 / 0 = 5 C", "0", 2},
      {"4 +/- sqrt", "Error", 1},
      {"2 + + 3 =", "5", 0},       // a second operator replaces the first
      {"2 + = ", "2", 0},          // "=" after an operator does not repeat it
      {"123456789012345", "123456789012345", 0},
      {"1234567890123456", "123456789012345", 1},   // a 16th digit is refused at precision 15
      {"12345678901234 +/- 5", "-123456789012345", 0},   // with "-" sixteen characters fit
      {"12345678901234 +/- 56", "-123456789012345", 1},
      {"5 +/- Back", "0", 0},
      {"2 + 3 = Back", "0", 0},
      {"2 + 3 = +/-", "-5", 0},
      {"2 + 3 = +/- 7", "7", 0},   // the negated result is no new entry: a digit starts one
      {"1.5 .", "1.5", 0},
      {"7 MS C MR", "7", 0},
      {"7 MS 2 M+ C MR", "9", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    beeps_ = 0;
    DisplayCalculator* calc = NewCalculator();
    RunScript(*calc, c.script);
    EXPECT_EQ(calc->display, c.display);
    EXPECT_EQ(beeps_, c.beeps);
  }
}

TEST_F(CalculatorTest, AnOverflowIsAnErrorAndAnUnreadableDisplayIsZero) {
  DisplayCalculator* calc = NewCalculator();
  // Each operand typed into the editor as "1E3000": the product lies beyond the 80-bit range.
  RunScript(*calc, "1");
  calc->display = "1E3000";
  RunScript(*calc, "*");
  RunScript(*calc, "1");
  calc->display = "1E3000";
  RunScript(*calc, "=");
  EXPECT_EQ(calc->display, "Error");
  EXPECT_EQ(calc->State(), csError);
  RunScript(*calc, "C 5 + 1");
  calc->display = "-";   // "-" typed alone into the editor
  EXPECT_NO_THROW(RunScript(*calc, "="));
  EXPECT_EQ(calc->display, "5");
}

TEST_F(CalculatorTest, TheMemoryButtonsAreGrayedAtZeroAndCtrlRStillRecalls) {
  DisplayCalculator* calc = NewCalculator();
  EXPECT_TRUE(calc->Button(cbMR).Grayed);
  EXPECT_TRUE(calc->Button(cbMC).Grayed);
  RunScript(*calc, "5 MS");
  EXPECT_FALSE(calc->Button(cbMR).Grayed);
  RunScript(*calc, "MC");
  EXPECT_TRUE(calc->Button(cbMR).Grayed);
  calc->SetFocus();
  driver_->Settle();
  const TRect mr = calc->Button(cbMR).Bounds;
  driver_->ClickAt(calc, TPoint{(mr.Left + mr.Right) / 2, (mr.Top + mr.Bottom) / 2});
  EXPECT_EQ(calc->display, "5");   // a grayed button cannot be clicked
  const TRect nine = calc->Button(cbNum9).Bounds;
  driver_->ClickAt(calc, TPoint{(nine.Left + nine.Right) / 2, (nine.Top + nine.Bottom) / 2});
  EXPECT_EQ(calc->display, "9");
  driver_->PressKey('R', TShiftState{ssCtrl});
  EXPECT_EQ(calc->display, "0");
  driver_->Type("12+3=");
  EXPECT_EQ(calc->display, "15");
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(calc->display, "0");
}

TEST_F(CalculatorTest, TheLayoutFollowsTheButtonHeightAndKeepsTheMemory) {
  DisplayCalculator* calc = NewCalculator();
  Integer w = 196, h = 128;
  calc->CalculateSize(w, h);
  EXPECT_EQ(calc->ButtonHeight(), 22);
  EXPECT_EQ(calc->ButtonWidth(), 28);
  EXPECT_EQ(calc->Gap(), 3);
  EXPECT_EQ(calc->LargeButtonWidth(), 48);
  EXPECT_EQ(w, 196);
  EXPECT_EQ(h, 128);
  EXPECT_EQ(calc->Button(cbClear).Bounds.Right, calc->Button(cbEqual).Bounds.Right);
  w = 100;
  h = 40;
  calc->CalculateSize(w, h);
  EXPECT_EQ(calc->ButtonHeight(), 22);   // never below 22
  w = 400;
  h = 264;
  calc->CalculateSize(w, h);
  EXPECT_GT(calc->ButtonHeight(), 40);
  // Laying out again ends the pending operation but keeps the memory and the grayed state.
  RunScript(*calc, "6 MS 2 +");
  calc->SetBounds(4, 4, 300, 200);
  EXPECT_EQ(calc->PendingOperator(), cbEqual);
  EXPECT_FALSE(calc->Button(cbMR).Grayed);
  RunScript(*calc, "MR");
  EXPECT_EQ(calc->display, "6");
}

}  // namespace
}  // namespace uitest
