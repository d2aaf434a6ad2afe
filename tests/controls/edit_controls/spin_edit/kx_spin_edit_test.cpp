// The spin edit: steps at and between the bounds in each limit mode (the Int64 ends included, and
// bounds and increments beyond the Int64 range), the increments streamed as "ZeroIncrement", the
// repeat timer on the fake clock, the button a held key shows pressed (classic and themed), Ctrl
// with UseCtrlIncrement, typing and registration.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/spin_edit/kx_spin_edit.h"
#include "controls/edit_controls/spin_edit/kx_spin_edit_view.h"
#include "controls/foundation/classes/kx_registered_classes.h"
#include "controls/editors/framework/kx_edit_styles.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/form.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/messages/message_ids.h"
#include "platform/core/numbers/mul_div.h"
#include "tests/controls/edit_controls/edit_controls_test_support.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Steps spin editors by direct calls, keys and mouse, then compares the text, the value, the
// painted pixels or the written form image with fixed results. The fixture builds one form, and
// the editors the tests make are placed on it. EditIn turns a limit mode into a choice of class
// plus the Circular setting, which lets one table of cases cover refusing, clamping and wrapping.
// Layout and timer effects are read only after the driver has settled, so a Settle call belongs
// between a change and a look at the view info.
constexpr Int64 kMax = std::numeric_limits<Int64>::max(), kMin = std::numeric_limits<Int64>::min();

// Properties whose steps past a bound are refused (limit mode 0), as the time edit's are.
class RefusingSpinProperties : public TkxSpinEditProperties {
 public:
  using TkxSpinEditProperties::TkxSpinEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new RefusingSpinProperties(AOwner); }
  // This alone turns a step past a bound into no step: 9 up by 3 under a maximum of 10 stays 9,
  // where clamping gives 10. A start outside the range is still brought in, so 2 up with a minimum
  // of 5 gives 5.
  bool ClampsAtLimits() const override { return false; }
};

class RefusingSpinEdit : public TkxCustomSpinEdit {
 public:
  // The properties class goes in as an argument because a virtual call made while the base
  // constructor runs would not reach the override below. Both must name the same class.
  explicit RefusingSpinEdit(TComponent* AOwner) : TkxCustomSpinEdit(AOwner, false, &RefusingSpinProperties::Create) {}
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &RefusingSpinProperties::Create; }
};

// kRefuse picks RefusingSpinEdit; kClamp and kWrap both use TkxSpinEdit and differ only in
// Circular.
enum Mode { kRefuse, kClamp, kWrap };

class SpinEditTest : public UiTest {
 protected:
  SpinEditTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
  }

  // The form is the owner, so tests do not delete the editor. The name matters where a form image
  // is read back, since the copy is found by it.
  template <class E = TkxSpinEdit>
  E* NewEdit(const std::string& Name = "E") {
    auto* edit = new E(form_);
    edit->SetName(Name);
    edit->SetParent(form_);
    edit->SetBounds(8, 8, 120, 21);
    return edit;
  }

  // An editor of the mode, focused, showing Start.
  TkxCustomSpinEdit* EditIn(Mode AMode) {
    // The two arms have unrelated pointer types, so the cast gives the conditional a common one.
    // Only the chosen arm runs, so one call makes one editor and uses up one number.
    TkxCustomSpinEdit* edit = AMode == kRefuse ? static_cast<TkxCustomSpinEdit*>(NewEdit<RefusingSpinEdit>("R" + Next()))
                                               : NewEdit<TkxSpinEdit>("S" + Next());
    edit->ActiveProperties()->SetCircular(AMode == kWrap);
    edit->SetFocus();
    return edit;
  }
  // The cases of a table share one form, so the running number keeps their editors' names apart:
  // S1, S2, R3 and so on.
  std::string Next() { return std::to_string(++count_); }

  // The centre of spin button ANumber in the editor's view info.
  TPoint ButtonCentre(TkxCustomSpinEdit* Edit, Integer ANumber) {
    const TkxCustomEditViewInfo* info = Edit->GetViewInfo();
    // Matches by ButtonIndex, not by position in the view info, so 1 means the up button wherever
    // the layout lists it.
    for (Integer i = 0; i < info->ButtonCount(); ++i)
      if (info->Button(i).ButtonIndex == ANumber) {
        const TRect& b = info->Button(i).Bounds;
        return TPoint{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
      }
    // FAIL cannot be used in a function that returns a value, so the test is marked as failed and
    // goes on with a default point.
    ADD_FAILURE() << "no spin button " << ANumber;
    return TPoint{};
  }

  TForm* form_;
  Integer count_ = 0;
  TempFolder folder_;
};

// The flags tell a bound of 0 from no bound: with a minimum of 0 a step down stops at 0, without
// one 4 goes on to -6. A value whose flag is false is never passed on.
struct Bounds {
  bool min, max;   // assigned
  double minValue, maxValue;
};

TEST_F(SpinEditTest, StepsAtAndBetweenTheBoundsInEachMode) {
  // kOnlyMaxBelowMin has its maximum of -5 under an unassigned minimum of 0, which must not count
  // as a bound. 1e19 lies above the largest Int64, about 9.22e18.
  const Bounds k0To10{true, true, 0, 10}, kNone{false, false, 0, 0}, k5To10{true, true, 5, 10},
      kEqual{true, true, 5, 5}, kOnlyMaxBelowMin{false, true, 0, -5}, kMaxBeyondInt64{false, true, 0, 1e19};
  struct Case {
    const char* what;
    Bounds bounds;
    // Rounded to a whole number in integer mode, with halves going to the even neighbour: 0.5
    // becomes 0 and 1.5 becomes 2.
    double increment;
    Mode mode;
    Int64 start;
    // 0 is down and 1 is up; 2 and 3 are the fast down and up buttons, which step by
    // LargeIncrement, 10 unless set.
    Integer button;
    const char* text;   // after the step
    const char* mask = "";
    bool outside = false;   // the text lies outside the mask (IsTextOutsideMask)
  };
  // Wrapping counts both bounds as values: 0 to 10 has 11, so 9 + 3 = 12 becomes 12 - 11 = 1, and
  // 1 - 3 = -2 becomes 9. Without bounds the whole Int64 range is the circle, so kMax - 1 + 3
  // lands on kMin + 1. A start already outside goes to a bound instead: 12 up in 5 to 10 gives 5.
  // An increment of 1e20 is cut to kMax, hence 0 down ends at -kMax, one above kMin.
  const Case cases[] = {
      {"wraps up", k0To10, 3, kWrap, 9, 1, "1"},
      {"wraps down", k0To10, 3, kWrap, 1, 0, "9"},
      {"refused at the top", k0To10, 3, kRefuse, 9, 1, "9"},
      {"clamped at the top", k0To10, 3, kClamp, 9, 1, "10"},
      {"clamped at the bottom", k0To10, 3, kClamp, 1, 0, "0"},
      {"within", k0To10, 3, kRefuse, 4, 1, "7"},
      {"below the minimum, up", k5To10, 1, kRefuse, 2, 1, "5"},
      {"below the minimum, up, clamp", k5To10, 1, kClamp, 2, 3, "5"},
      {"below the minimum, down", k5To10, 1, kClamp, 2, 0, "2"},
      {"below the minimum, down, circular", k5To10, 1, kWrap, 2, 0, "10"},
      {"above the maximum, down", k5To10, 1, kRefuse, 12, 0, "10"},
      {"above the maximum, up, circular", k5To10, 1, kWrap, 12, 1, "5"},
      {"equal bounds are none", kEqual, 1, kClamp, 7, 1, "8"},
      {"only the maximum, below the minimum", kOnlyMaxBelowMin, 1, kClamp, -10, 1, "-9"},
      {"only the maximum, clamped", kOnlyMaxBelowMin, 10, kClamp, -10, 1, "-5"},
      {"an increment of 0.5 is 0", kNone, 0.5, kClamp, 4, 1, "4"},
      {"an increment of 1.5 is 2", kNone, 1.5, kClamp, 4, 1, "6"},
      {"a fast button steps by LargeIncrement", kNone, 1, kClamp, 4, 2, "-6"},
      {"Int64 top, refused", kNone, 3, kRefuse, kMax - 1, 1, "9223372036854775806"},
      {"Int64 top, clamped", kNone, 3, kClamp, kMax - 1, 1, "9223372036854775807"},
      {"Int64 top, wrapped", kNone, 3, kWrap, kMax - 1, 1, "-9223372036854775807"},
      {"Int64 bottom, refused", kNone, 3, kRefuse, kMin + 1, 0, "-9223372036854775807"},
      {"Int64 bottom, clamped", kNone, 3, kClamp, kMin + 1, 0, "-9223372036854775808"},
      {"Int64 bottom, wrapped", kNone, 3, kWrap, kMin + 1, 0, "9223372036854775806"},
      // A maximum beyond the Int64 range saturates instead of becoming the smallest Int64.
      {"MaxValue 1e19", kMaxBeyondInt64, 1, kClamp, 5, 1, "6"},
      {"MaxValue 1e19, at the top", kMaxBeyondInt64, 1, kClamp, kMax, 1, "9223372036854775807"},
      // So does an increment beyond it.
      {"Increment 1e20 up", kNone, 1e20, kClamp, 0, 1, "9223372036854775807"},
      {"Increment 1e20 down", kNone, 1e20, kClamp, 0, 0, "-9223372036854775807"},
      // A number its mask cannot hold steps whole and stays marked: the text read "123" while "1235"
      // showed, unmarked.
      {"beyond the mask", kNone, 1, kClamp, 1234, 1, "1235", "000;1;_", true},
      {"back into the mask", kNone, 1, kClamp, 1000, 0, "999", "000;1;_", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TkxCustomSpinEdit* edit = EditIn(c.mode);
    TkxCustomSpinEditProperties* p = edit->ActiveProperties();
    EXPECT_EQ(p->ValueType(), vtInt);   // a standalone editor's provider reports no float data
    if (c.bounds.min) p->SetMinValue(c.bounds.minValue);
    if (c.bounds.max) p->SetMaxValue(c.bounds.maxValue);
    p->SetIncrement(c.increment);
    p->SetEditMask(c.mask);
    // The value goes in without being cut to the bounds: 12 with a maximum of 10 steps down to 10,
    // where a start cut to 10 would give 9.
    edit->SetValue(Variant(c.start));
    edit->Spin(c.button);
    EXPECT_EQ(edit->Text(), c.text);
    // Text and value are compared separately, so a step that changed only one of them would show.
    EXPECT_EQ(VarToStr(edit->GetValue()), c.text);
    EXPECT_EQ(edit->IsTextOutsideMask(), c.outside);
  }
  TkxCustomSpinEdit* edit = EditIn(kClamp);
  edit->ActiveProperties()->SetMaxValue(1e19);
  edit->ActiveProperties()->SetMinValue(-1e30);
  // Compared as Int64, because a double cannot hold kMax exactly and would round it to 2^63.
  EXPECT_EQ(edit->ActiveProperties()->GetEffectiveMaxValue().AsInt64(), kMax);
  EXPECT_EQ(edit->ActiveProperties()->GetEffectiveMinValue().AsInt64(), kMin);
}

TEST_F(SpinEditTest, FloatStepsAndTheTypedText) {
  TkxSpinEdit* edit = NewEdit();
  edit->Properties()->SetValueType(vtFloat);
  edit->Properties()->SetIncrement(0.25);
  edit->Properties()->SetMaxValue(1);
  edit->Properties()->SetMinValue(0);
  edit->SetFocus();
  // The typed text is the base of the next step although the focus has not left the editor.
  driver_->Type("0.5");
  EXPECT_EQ(edit->Text(), "0.5");
  driver_->PressKey(VK_UP);
  EXPECT_EQ(edit->Text(), "0.75");
  // The first press reaches 1; the second would make 1.25 and is held at the maximum.
  driver_->PressKey(VK_UP);
  driver_->PressKey(VK_UP);
  EXPECT_EQ(edit->Text(), "1");
}

TEST_F(SpinEditTest, ZeroIncrementsSurviveATextFormImage) {
  TkxSpinEdit* edit = NewEdit();
  edit->Properties()->SetIncrement(0);
  edit->Properties()->SetLargeIncrement(0);
  const std::string written = FormImageText(form_);
  // The defaults are 1 and 10 and are not written, so an increment of 0 needs a mark of its own or
  // it would be read back as the default.
  for (const char* line : {"Properties.ZeroIncrement = True", "Properties.ZeroLargeIncrement = True"})
    EXPECT_NE(written.find(line), std::string::npos) << written;
  EXPECT_EQ(written.find("ValueType"), std::string::npos) << written;
  std::string copy = written;
  // The first form is still alive as F, so the copy is read under another name. Both strings are 9
  // characters long.
  copy.replace(copy.find("object F:"), 9, "object G:");
  auto* read = dynamic_cast<TkxSpinEdit*>(ReadForm(copy)->FindComponent("E"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Properties()->Increment(), 0);
  EXPECT_EQ(read->Properties()->LargeIncrement(), 0);
  EXPECT_EQ(read->Properties()->ValueType(), vtInt);
  // The defaults write nothing.
  edit->Properties()->SetIncrement(1);
  edit->Properties()->SetLargeIncrement(10);
  // The bare word also matches LargeIncrement and both Zero lines, so one search covers them all.
  EXPECT_EQ(FormImageText(form_).find("Increment"), std::string::npos);
}

TEST_F(SpinEditTest, TheValueIsWrittenUnlessItIsTheInteger0) {
  TkxSpinEdit* edit = NewEdit();
  // The leading space keeps longer names that end in Value, such as EditValue, from matching.
  EXPECT_EQ(FormImageText(form_).find(" Value = "), std::string::npos);
  edit->SetValue(Variant(7));
  std::string written = FormImageText(form_);
  EXPECT_NE(written.find(" Value = 7"), std::string::npos) << written;
  written.replace(written.find("object F:"), 9, "object G:");
  auto* read = dynamic_cast<TkxSpinEdit*>(ReadForm(written)->FindComponent("E"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Value().AsInteger(), 7);
}

// Pressed at 0 ms, the up button steps at once, at 400 ms and every 100 ms after: 8 steps in 1,050 ms.
TEST_F(SpinEditTest, AHeldButtonRepeatsOnTheClock) {
  TkxSpinEdit* edit = NewEdit();
  driver_->Settle();
  driver_->PressMouse(edit, ButtonCentre(edit, 1));
  EXPECT_EQ(edit->Text(), "1");
  // Short ticks with a Settle after each let the timer be served at every step. The last step
  // falls at 1,000 ms, so stopping at 1,050 ms stays clear of the next one.
  for (int ms = 0; ms < 1050; ms += 10) {
    clock_.Advance(10);
    driver_->Settle();
  }
  driver_->ReleaseMouse();
  EXPECT_EQ(edit->Text(), "8");
  EXPECT_EQ(edit->RepeatTimer(), nullptr);
  // Longer than the first delay of 400 ms, so a timer left running would step again.
  clock_.Advance(500);
  driver_->Settle();
  EXPECT_EQ(edit->Text(), "8");
}

TEST_F(SpinEditTest, AHeldKeyShowsItsButtonPressedInTheClassicAndTheThemedLook) {
  for (const bool themed : {false, true}) {
    SCOPED_TRACE(themed ? "themed" : "classic");
    // Declared inside the loop, so the style lasts for the themed pass only and ends with it.
    std::unique_ptr<BuiltInStyle> style;
    if (themed) style = std::make_unique<BuiltInStyle>();
    TkxSpinEdit* edit = NewEdit(themed ? "T" : "C");
    edit->GetStyle()->LookAndFeel()->SetNativeStyle(themed);
    static_cast<TkxEditStyle*>(edit->GetStyle())->SetButtonStyle(bts3D);
    edit->SetFocus();
    driver_->Settle();
    const TRect up = edit->GetViewInfo()->Button(1).Bounds;
    ASSERT_EQ(edit->GetViewInfo()->Button(1).ButtonIndex, 1);
    EXPECT_EQ(edit->GetViewInfo()->Button(1).Data.NativeState != 0, themed);
    // The pressed look: the classic button's shadow frame, the theme's pressed fill.
    const TPoint probe = themed ? TPoint{up.Left + 2, up.Top + 2} : TPoint{up.Left, up.Top};
    // ColorToRGB resolves the system colour to the plain RGB value that a pixel of the picture can
    // be compared with.
    const COLORREF pressed = themed ? RGB(200, 200, 200) : COLORREF(ColorToRGB(clBtnShadow));
    // The same pixel is checked before, during and after the key press, which shows that the press
    // causes the colour.
    EXPECT_NE(Picture(*driver_, edit, folder_).At(probe.X, probe.Y), pressed);
    // Only the key down is sent, so the key counts as held while the picture is taken, until the
    // WM_KEYUP below.
    SendKeyDownMessage(edit, VK_UP);
    // The up button has ButtonIndex 1 but reads as 2 here, which leaves 0 to mean that no button
    // is pressed.
    EXPECT_EQ(edit->KeyboardPressedButton(), 2);
    EXPECT_EQ(Picture(*driver_, edit, folder_).At(probe.X, probe.Y), pressed);
    EXPECT_EQ(edit->Text(), "1");
    SendMessageA(edit->Handle(), WM_KEYUP, VK_UP, 0);
    EXPECT_EQ(edit->KeyboardPressedButton(), 0);
    EXPECT_NE(Picture(*driver_, edit, folder_).At(probe.X, probe.Y), pressed);
  }
}

TEST_F(SpinEditTest, KeysTypingAndTheWheel) {
  const ScopedValue<char> separator(FormatSettings.DecimalSeparator, ',');
  std::vector<UINT> beeps;
  // The listener holds a reference to the local vector, so it must be removed before the test
  // returns. The checks in between are EXPECTs, which do not leave early.
  user::SetBeepListener([&](UINT type) { beeps.push_back(type); });
  TkxSpinEdit* edit = NewEdit();
  edit->Properties()->SetUseCtrlIncrement(true);
  edit->SetFocus();
  driver_->PressKey(VK_UP);
  EXPECT_EQ(edit->Text(), "0");   // Up alone moves the caret
  driver_->PressKey(VK_UP, TShiftState{ssCtrl});
  EXPECT_EQ(edit->Text(), "1");
  // Ctrl with Page Down takes the large step: 1 - 10 = -9.
  driver_->PressKey(VK_NEXT, TShiftState{ssCtrl});
  EXPECT_EQ(edit->Text(), "-9");
  edit->Properties()->SetValueType(vtFloat);
  // Selects both characters of "-9", so the typing replaces them.
  edit->SetSelection(0, 2);
  driver_->Type("2,5");
  EXPECT_EQ(edit->Text(), "2,5");   // the locale's decimal separator
  EXPECT_TRUE(beeps.empty());
  driver_->Type("x");
  EXPECT_EQ(beeps.size(), 1u);
  EXPECT_EQ(edit->Text(), "2,5");
  user::SetBeepListener(nullptr);
}

TEST_F(SpinEditTest, TheLayoutsPlaceTwoOrFourButtons) {
  TkxSpinEdit* edit = NewEdit();
  auto* buttons = edit->Properties()->SpinButtons();
  driver_->Settle();
  const TkxCustomEditViewInfo* info = edit->GetViewInfo();
  ASSERT_EQ(info->ButtonCount(), 2);
  // Vertical: the up button above the down button, one column.
  EXPECT_EQ(info->Button(1).Bounds.Left, info->Button(0).Bounds.Left);
  EXPECT_LE(info->Button(1).Bounds.Bottom, info->Button(0).Bounds.Top);
  buttons->SetShowFastButtons(true);
  buttons->SetPosition(sbpHorzLeftRight);
  driver_->Settle();
  ASSERT_EQ(info->ButtonCount(), 4);
  // Reads the bounds anew at each call, so the same lambda serves the layout after the next
  // SetPosition.
  const auto bounds = [&](Integer n) { return info->Button(n).Bounds; };
  EXPECT_LT(bounds(2).Left, bounds(0).Left);   // left edge: fast backward, backward
  EXPECT_LT(bounds(0).Right, bounds(1).Left);   // the text between them
  EXPECT_LT(bounds(1).Left, bounds(3).Left);    // right edge: forward, fast forward
  // A fast button is one and a half times as wide. MulDiv rounds to the nearest, so a width of 15
  // gives 23, where integer division would give 22.
  EXPECT_EQ(bounds(3).Width(), MulDiv(bounds(1).Width(), 3, 2));
  buttons->SetPosition(sbpHorzRight);
  driver_->Settle();
  EXPECT_LT(bounds(2).Right, bounds(0).Right);
  EXPECT_LT(bounds(0).Right, bounds(1).Right);
  buttons->SetVisible(false);
  driver_->Settle();
  // Hiding the spin buttons empties the properties' button collection itself, not just the view
  // info.
  EXPECT_EQ(edit->Properties()->Buttons()->Count(), 0);
}

TEST_F(SpinEditTest, TheUnitRegistersThePropertiesClassUnderItsText) {
  TkxRegisteredClasses& registry = GetEditPropertiesRegistry();
  const Integer index = registry.IndexOfClass(ClassOf<TkxSpinEditProperties>());
  // An assertion, because the index is used to read the entry next.
  ASSERT_NE(index, -1);
  // The entry holds the name and the description in one string, parted by a bar.
  EXPECT_EQ(registry.GetEntryText(index), "SpinEdit|Represents a spin editor");
  EXPECT_EQ(GetFilterEditsController()->FindHelper(ClassOf<TkxSpinEditProperties>()), ClassOf<TkxFilterSpinEditHelper>());
}

}  // namespace
}  // namespace uitest
