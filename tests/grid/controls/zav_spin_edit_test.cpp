// The spin edit: bounds and fallbacks of its values, steps of each spin type (date fields by the
// caret, time wrapping at midnight), the typing rules and the stepping keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/controls/zav_spin_edit.h"
#include "grid/foundation/text/theme_api.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/core/dates/date_text.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/forms/form.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/edit/edit_window.h"
#include "tests/grid/pinned_locale.h"
#include "tests/grid/recording_theme_provider.h"
#include "tests/support/gdi/test_canvas.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace gridtest {
namespace {

// Right and Bottom are the first pixels outside the control, so a button at Left 5 with Width 15
// gives Right 20. The coordinates are those of the control's parent.
TRect BoundsOf(TControl* Control) {
  return TRect{Control->Left(), Control->Top(), Control->Left() + Control->Width(), Control->Top() + Control->Height()};
}

// EM_GETRECT fills in the rectangle the edit window really wraps its text in, in client
// coordinates. Asking the window catches a layout that was calculated but not applied to it.
TRect FormatRect(TWinControl* Edit) {
  TRect format{};
  SendMessageA(Edit->Handle(), EM_GETRECT, 0, LPARAM(&format));
  return format;
}

// Reads the style bits from the live window, so a property that was stored but did not reach the
// window shows up as a failure.
DWORD Style(TWinControl* Control) { return DWORD(GetWindowLongPtrA(Control->Handle(), GWL_STYLE)); }

class ZavSpinEditTest : public uitest::UiTest {
 protected:
  // The body runs after locale_ is constructed, so these settings lie on top of the pinned locale.
  // The time texts in the tests, such as "10:20:30", depend on both of them.
  ZavSpinEditTest() {
    FormatSettings.TimeSeparator = ':';
    FormatSettings.LongTimeFormat = "hh:nn:ss";
    user::SetBeepListener([this](UINT) { ++beeps_; });
  }
  // The listener holds a pointer to this fixture. Left in place, a beep in a later test would
  // count into a destroyed object.
  ~ZavSpinEditTest() override { user::SetBeepListener({}); }

  // Each call makes its own numbered form, so a loop can create one edit per case without two
  // forms sharing a name. The edit is constructed with the form as its owner, which is why tests
  // reach the form through spin->Owner() and do not delete the edit.
  TZavSpinEdit* NewSpin(TZavSpinType Type = sptNormal) {
    TForm* form = NewForm("SpinForm" + std::to_string(++forms_));
    auto* spin = new TZavSpinEdit(form);
    spin->SetParent(form);
    spin->SetSpinType(Type);
    return spin;
  }
  // Text with the caret at Caret, then one step.
  static std::string Stepped(TZavSpinEdit* Spin, const std::string& Text, Integer Caret, bool Up) {
    // The text goes in before the caret, because replacing the text of an edit control moves its
    // caret, and the date and time types choose the field to step by the caret.
    Spin->SetText(Text);
    Spin->SetSelStart(Caret);
    if (Up)
      Spin->StepUp();
    else
      Spin->StepDown();
    return Spin->Text();
  }

  PinnedLocale locale_;
  // Starts at zero for each test, since the framework builds a new fixture object for each; within
  // one test it keeps adding up.
  int beeps_ = 0;
  // Also numbers the renamed form in the test that reads a form image back, so both uses draw from
  // one sequence of names.
  int forms_ = 0;
};

TEST_F(ZavSpinEditTest, IntegersStayWithinTheirBoundsUnlessTheBoundsAreEqual) {
  TZavSpinEdit* spin = NewSpin();
  // Only the maximum is set. The step down from 0 staying at 0 shows that the lower bound is 0
  // without being asked for.
  spin->SetMaxValue(10);
  EXPECT_EQ(Stepped(spin, "10", 0, true), "10");
  EXPECT_EQ(Stepped(spin, "0", 0, false), "0");
  spin->SetText("15");
  // SetText lets 15 stand although the maximum is 10; leaving the edit is what limits it, and
  // CM_EXIT plays that part here without moving the focus.
  spin->Perform(CM_EXIT, 0, 0);
  EXPECT_EQ(spin->Text(), "10");
  spin->SetText("x");
  EXPECT_EQ(spin->Value(), 0);   // unreadable: the lower bound

  // Both bounds are now 0, and equal bounds mean no limit: 1000 + 5 gives 1005 and -3 - 5 gives
  // -8, both far outside 0 to 0.
  spin->SetMaxValue(0);
  spin->SetIncrement(5);
  EXPECT_EQ(Stepped(spin, "1000", 0, true), "1005");
  EXPECT_EQ(Stepped(spin, "-3", 0, false), "-8");
}

TEST_F(ZavSpinEditTest, NumbersStepByTheirIncrementInTheirPrecision) {
  TZavSpinEdit* spin = NewSpin(sptFloat);
  spin->SetPrecision(2);
  // The step is 0.1 without being set: 1.25 becomes 1.35. From 99.95 the sum would be 100.05, yet
  // the result is 100.00, so the value stops at 100 though this test sets no maximum. The two
  // decimals are kept even when they are zeros.
  EXPECT_EQ(Stepped(spin, "1.25", 0, true), "1.35");
  EXPECT_EQ(Stepped(spin, "99.95", 0, true), "100.00");
  spin->SetText("abc");
  EXPECT_EQ(spin->FloatValue(), 0.0);
  // The text is still "abc", so the fallback is worked out when the value is read and follows the
  // lower bound from 0 to 2.5.
  spin->SetMinFloatValue(2.5);
  EXPECT_EQ(spin->FloatValue(), 2.5);
}

TEST_F(ZavSpinEditTest, DateStepsChangeTheFieldUnderTheCaret) {
  struct Case {
    const char* format;
    const char* text;
    Integer caret;
    bool up;
    const char* expected;
  };
  // In these formats carets 1, 4 and 8 stand inside the first, second and third field. The same
  // caret 1 therefore steps the day in dd/mm/yyyy and the month in mm/dd/yyyy. A day step carries
  // into the next month (31 January to 1 February), while a month or year step keeps the day
  // unless the new month is too short for it.
  const Case cases[] = {
      {"dd/mm/yyyy", "31/01/2025", 1, true, "01/02/2025"},    // day
      {"dd/mm/yyyy", "31/01/2025", 4, true, "28/02/2025"},    // month, day limited
      {"dd/mm/yyyy", "15/06/2025", 8, false, "15/06/2024"},   // year
      {"dd/mm/yyyy", "29/02/2024", 8, true, "28/02/2025"},    // no 29 February: the 28th
      {"mm/dd/yyyy", "01/31/2025", 1, true, "02/28/2025"},    // month first
      {"mm/dd/yyyy", "01/31/2025", 4, true, "02/01/2025"},
  };
  for (const Case& c : cases) {
    // The format is set before the edit is created and the text assigned, since it decides both
    // how the text is read and which field the caret is in.
    FormatSettings.ShortDateFormat = c.format;
    TZavSpinEdit* spin = NewSpin(sptDate);
    EXPECT_EQ(Stepped(spin, c.text, c.caret, c.up), c.expected) << c.format << " " << c.text << " " << c.caret;
  }
}

TEST_F(ZavSpinEditTest, TimeStepsWrapAroundMidnight) {
  TZavSpinEdit* spin = NewSpin(sptTime);
  // Caret 4 stands in the minutes. One minute before 00:00:30 is 23:59:30: the hour borrows, the
  // seconds stay, and no date is involved to stop the step at midnight.
  EXPECT_EQ(Stepped(spin, "00:00:30", 4, false), "23:59:30");
  EXPECT_EQ(Stepped(spin, "23:59:30", 4, true), "00:00:30");
  EXPECT_EQ(Stepped(spin, "10:20:30", 0, true), "11:20:30");
  EXPECT_EQ(Stepped(spin, "10:20:30", 7, false), "10:20:29");
}

TEST_F(ZavSpinEditTest, TypedCharactersFollowTheSpinType) {
  struct Case {
    TZavSpinType type;
    const char* text;
    Integer caret;
    char key;
    bool accepted;
  };
  // The caret matters as much as the character. With two decimals, a '7' at the end of "1.25"
  // would be a third decimal and is refused, but before the point it is accepted. A minus is taken
  // only at the start and only if there is none yet; a time takes a second colon but not a third.
  // Return is refused, while control character 3 passes.
  const Case cases[] = {
      {sptNormal, "12", 2, '5', true},   {sptNormal, "12", 2, '.', false},  {sptNormal, "12", 2, 'a', false},
      {sptNormal, "12", 0, '-', true},   {sptNormal, "12", 1, '-', false},  {sptNormal, "-12", 0, '-', false},
      {sptFloat, "1.25", 4, '7', false}, {sptFloat, "1.25", 1, '7', true},  {sptFloat, "1.2", 3, '7', true},
      {sptFloat, "1.2", 3, '.', false},  {sptFloat, "12", 2, ',', false},   {sptNormal, "12", 2, ':', false},
      {sptTime, "10:20", 5, ':', true},  {sptTime, "10:20:30", 8, ':', false}, {sptDate, "1/2", 3, '/', true},
      {sptFloat, "12", 2, '\r', false},  {sptFloat, "12", 2, 3, true},
  };
  for (const Case& c : cases) {
    TZavSpinEdit* spin = NewSpin(c.type);
    spin->SetPrecision(c.type == sptFloat ? 2 : 0);
    spin->SetText(c.text);
    spin->SetSelStart(c.caret);
    // AcceptsChar only answers the question; nothing is typed, so the text and caret set above are
    // what it judges.
    EXPECT_EQ(spin->AcceptsChar(c.key), c.accepted) << c.text << " " << c.caret << " '" << c.key << "'";
  }
}

TEST_F(ZavSpinEditTest, WithTheEditorDisabledTypingIsRefusedButKeysStillStep) {
  TZavSpinEdit* spin = NewSpin();
  spin->SetEditorEnabled(false);
  spin->SetText("4");
  spin->SetSelStart(1);
  // The message goes straight to the window, so the edit needs no focus. A refused character
  // leaves the text alone and beeps once.
  SendMessageA(spin->Handle(), WM_CHAR, '7', 0);
  EXPECT_EQ(spin->Text(), "4");
  EXPECT_EQ(beeps_, 1);
  // Backspace arrives as character 8 and would change the text, so it is refused too. Asking does
  // not beep, as the later total of 2 shows.
  EXPECT_FALSE(spin->AcceptsChar(8));
  // Stepping does not pass through the typing check: Up raises 4 to 5 and Page Down lowers it
  // again, although the editor is disabled.
  SendMessageA(spin->Handle(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(spin->Text(), "5");
  EXPECT_EQ(spin->SelLength(), 1);   // the whole text selected after the step
  SendMessageA(spin->Handle(), WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(spin->Text(), "4");

  // Read-only is stricter than a disabled editor: it refuses the step itself and beeps for it, the
  // second beep of the test.
  spin->SetReadOnly(true);
  spin->StepUp();
  EXPECT_EQ(spin->Text(), "4");
  EXPECT_EQ(beeps_, 2);
}

TEST_F(ZavSpinEditTest, AHeldArrowRepeatsAfter400ThenEvery100Milliseconds) {
  TZavSpinEdit* spin = NewSpin();
  spin->SetBounds(10, 10, 80, 24);
  driver_->Settle();
  TZavSpinButton* button = spin->Button();
  EXPECT_EQ(button->Left(), 80 - button->Width() - 5);   // inside the 3D border
  // The two arrows overlap by one pixel row, so their borders share a line instead of doubling it.
  EXPECT_EQ(button->DownButton()->Top(), button->UpButton()->Height() - 1);
  EXPECT_FALSE(button->UpButton()->Glyph()->Empty());

  driver_->PressMouse(button->UpButton(), TPoint{3, 3});
  std::vector<std::string> texts;
  // The waits add up to 399, 400, 499, 500 and 600 milliseconds since the press, so each limit is
  // probed just before and at the moment it falls due. The press alone does not step: the text is
  // still 0 after 399.
  for (Integer ms : {399, 1, 99, 1, 100}) {
    clock_.Advance(ms);
    driver_->Settle();
    texts.push_back(spin->Text());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "1", "1", "2", "3"}));
  driver_->ReleaseMouse();   // the release clicks once more
  EXPECT_EQ(spin->Text(), "4");
  // Five more repeat periods pass without a step, so the release has stopped the repeating as well
  // as clicked.
  clock_.Advance(500);
  driver_->Settle();
  EXPECT_EQ(spin->Text(), "4");

  driver_->Click(button->DownButton());
  EXPECT_EQ(spin->Text(), "3");
}

TEST_F(ZavSpinEditTest, TheKeypadPointTypesTheLocalesSeparatorWhenAsked) {
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  struct Case {
    bool excelStyle;
    LPARAM keyData;
    const char* text;
  };
  // Only the first case has both the property and bit 22 of the key data set, and there '.' is
  // typed as ','. In the other two '.' stays a point, which is the thousand separator here and is
  // refused, leaving "1".
  const Case cases[] = {{true, LPARAM(1) << 22, "1,"}, {true, 0, "1"}, {false, LPARAM(1) << 22, "1"}};
  for (const Case& c : cases) {
    TZavSpinEdit* spin = NewSpin(sptFloat);
    spin->SetExcelStyleDecimalSeparator(c.excelStyle);
    spin->SetText("1");
    spin->SetSelStart(1);
    SendMessageA(spin->Handle(), WM_CHAR, '.', c.keyData);
    EXPECT_EQ(spin->Text(), c.text) << c.excelStyle << " " << c.keyData;
  }
}

TEST_F(ZavSpinEditTest, TheArrowButtonsLieByTheDirection) {
  struct Case {
    TSpinDirection direction;
    Integer width;                          // asked of the spin button
    TRect up, down;                         // left, top, width, height as (Left, Top, Right, Bottom)
    Integer takenWidth;
  };
  // Upright, the width is at least 15 and each arrow gets half the height, the lower one starting
  // a row early: height 20 gives 0 to 10 and 9 to 20. Sideways, the width is at least 20 and the
  // up arrow stands on the right, starting one pixel past the half: width 30 gives 0 to 15 and 16
  // to 31, so it ends one pixel beyond the spin button.
  const Case cases[] = {
      {spVertical, 15, {0, 0, 15, 10}, {0, 9, 15, 20}, 15},
      {spVertical, 10, {0, 0, 15, 10}, {0, 9, 15, 20}, 15},
      {spHorizontal, 30, {16, 0, 31, 20}, {0, 0, 15, 20}, 30},
      {spHorizontal, 12, {11, 0, 21, 20}, {0, 0, 10, 20}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.width));
    TZavSpinEdit* spin = NewSpin();
    TZavSpinButton* button = spin->Button();
    // Changing the direction alone already sets the width to the minimum for that direction,
    // before any bounds are asked for.
    spin->SetDirection(c.direction);
    EXPECT_EQ(button->Width(), c.direction == spHorizontal ? 20 : 15);
    button->SetBounds(0, 0, c.width, 20);
    EXPECT_EQ(button->Width(), c.takenWidth);
    EXPECT_EQ(BoundsOf(button->UpButton()), c.up);
    EXPECT_EQ(BoundsOf(button->DownButton()), c.down);
  }
}

// Read from a form image, a spin button keeps its streamed size while loading and is laid out once
// loading ends (the width raised to 15); a window sized from outside is laid out as well.
TEST_F(ZavSpinEditTest, TheSpinButtonLaysOutAfterLoadingAndWhenItsWindowIsSized) {
  // The reader creates components by class name, so the class must be registered while the image
  // is read. It can be removed directly afterwards because the objects then exist.
  RegisterClasses({TZavSpinButton::StaticClass()});
  TForm* form = ReadForm(
      "object SpinButtonForm: TForm\n  object SpinButton1: TZavSpinButton\n    Left = 5\n    Top = 5\n"
      "    Width = 8\n    Height = 30\n  end\nend\n");
  UnRegisterClasses({TZavSpinButton::StaticClass()});
  auto* button = dynamic_cast<TZavSpinButton*>(form->FindComponent("SpinButton1"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(BoundsOf(button), (TRect{5, 5, 20, 35}));
  EXPECT_EQ(BoundsOf(button->UpButton()), (TRect{0, 0, 15, 15}));
  EXPECT_EQ(BoundsOf(button->DownButton()), (TRect{0, 14, 15, 30}));

  // This sizes the window without going through the control's own SetBounds. The width 8 is again
  // raised to 15, and the new height 40 splits into 0 to 20 and 19 to 40, so both the bounds and
  // the arrows must follow the window message.
  EXPECT_TRUE(SetWindowPos(button->Handle(), nullptr, 5, 5, 8, 40, SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(BoundsOf(button), (TRect{5, 5, 20, 45}));
  EXPECT_EQ(BoundsOf(button->UpButton()), (TRect{0, 0, 15, 20}));
  EXPECT_EQ(BoundsOf(button->DownButton()), (TRect{0, 19, 15, 40}));
}

// A date or time edit written to a form image and read back shows its value once loaded, limited
// by its bounds (a date set before a lower maximum is written as it stands).
TEST_F(ZavSpinEditTest, ADateOrTimeEditReadFromAFormShowsItsValue) {
  FormatSettings.ShortDateFormat = "dd/mm/yyyy";
  struct Case {
    TZavSpinType type;
    TDateTime value;
    const char* text;
  };
  const Case cases[] = {
      {sptDate, EncodeDate(2025, 3, 9), "09/03/2025"},
      {sptDate, EncodeDate(2031, 1, 1), "31/12/2030"},
      {sptTime, EncodeTime(7, 8, 9, 0), "07:08:09"},
  };
  RegisterClasses({TZavSpinEdit::StaticClass()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TZavSpinEdit* spin = NewSpin(c.type);
    spin->SetName("Spin1");
    if (c.type == sptDate)
      spin->SetDateValue(c.value);
    else
      spin->SetTimeValue(c.value);
    // The maximum has to come after the value: set first, it could limit 1 January 2031 before the
    // image is written, and the case would no longer test the limit applied after loading.
    spin->SetMaxDateValue(EncodeDate(2030, 12, 31));
    std::string image = uitest::FormImageText(spin->Owner());
    // The written form still exists, so the copy gets a name of its own. Only the first occurrence
    // is replaced, which is the name in the form's own heading line.
    image.replace(image.find(spin->Owner()->Name()), spin->Owner()->Name().size(), "ReadSpinForm" + std::to_string(++forms_));
    auto* read = dynamic_cast<TZavSpinEdit*>(ReadForm(image)->FindComponent("Spin1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Text(), c.text);
  }
  UnRegisterClasses({TZavSpinEdit::StaticClass()});
}

// Setting no down glyph after a two-glyph bitmap gives the down button its own arrow again.
TEST_F(ZavSpinEditTest, NoGlyphGivesAnArrowButtonItsOwnArrowAgain) {
  // WM_PAINT with a device context in its first parameter draws the arrow into a canvas in memory.
  // Comparing the pixels, row by row, tells whether the look changed without depending on what the
  // screen shows.
  const auto painted = [](TProTimerSpeedButton* Arrow) {
    TestCanvas canvas(Arrow->Width(), Arrow->Height());
    Arrow->Perform(WM_PAINT, WPARAM(canvas.dc()), 0);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) pixels.push_back(canvas.At(x, y));
    return pixels;
  };
  TZavSpinButton* button = NewSpin()->Button();
  const std::vector<COLORREF> own = painted(button->DownButton());
  TBitmap pair;   // two glyphs of 8 x 8, each a filled red square
  pair.SetSize(16, 8);
  pair.Canvas()->Brush()->SetColor(clRed);
  pair.Canvas()->FillRect(TRect{0, 0, 16, 8});
  // The bitmap is twice as wide as it is high, and from 16 x 8 the button is expected to take two
  // glyphs without being told the number.
  button->SetDownGlyph(&pair);
  EXPECT_EQ(button->DownNumGlyphs(), 2);
  EXPECT_NE(painted(button->DownButton()), own);
  // Removing the glyph must also bring the count back to 1; otherwise the button's own arrow would
  // be cut up as if it held two images.
  button->SetDownGlyph(nullptr);
  EXPECT_EQ(button->DownNumGlyphs(), 1);
  EXPECT_EQ(painted(button->DownButton()), own);
}

TEST_F(ZavSpinEditTest, TheSpinButtonsKeysClickAndMoveTheFocusMark) {
  TZavSpinEdit* spin = NewSpin();
  TZavSpinButton* button = spin->Button();
  std::vector<std::string> clicks;
  button->OnUpClick = [&clicks](TObject*) { clicks.push_back("up"); };
  button->OnDownClick = [&clicks](TObject*) { clicks.push_back("down"); };
  button->SetTabStop(true);
  EXPECT_EQ(button->FocusedButton(), button->UpButton());
  button->SetFocus();
  driver_->Settle();
  ASSERT_EQ(driver_->FocusedControl(), button);
  EXPECT_TRUE(button->UpButton()->FocusRectShown());
  // Space clicks the marked arrow and leaves the mark; an arrow key moves the mark and clicks as
  // well. Space, Down, Space, Up thus give up, down, down, up.
  driver_->PressKey(VK_SPACE);
  driver_->PressKey(VK_DOWN);
  EXPECT_EQ(button->FocusedButton(), button->DownButton());
  EXPECT_TRUE(button->DownButton()->FocusRectShown());
  EXPECT_FALSE(button->UpButton()->FocusRectShown());
  driver_->PressKey(VK_SPACE);
  driver_->PressKey(VK_UP);
  EXPECT_EQ(clicks, (std::vector<std::string>{"up", "down", "down", "up"}));
  // With this answer the dialog handling leaves the arrow keys to the spin button instead of using
  // them to move between controls.
  EXPECT_EQ(SendMessageA(button->Handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
  spin->SetFocus();
  driver_->Settle();
  EXPECT_FALSE(button->UpButton()->FocusRectShown());
}

TEST_F(ZavSpinEditTest, APressOnAnArrowGivesTheFocusToTheFocusControlOrTheSpinButton) {
  TZavSpinEdit* spin = NewSpin();
  TZavSpinButton* button = spin->Button();
  auto* other = new TZavSpinEdit(spin->Owner());
  other->SetParent(spin->Parent());
  other->SetTop(60);
  EXPECT_EQ(button->FocusControl(), spin);
  // The focus starts on the other edit, so that the press has to move it for the next expectation
  // to hold.
  other->SetFocus();
  driver_->Click(button->DownButton());
  EXPECT_EQ(driver_->FocusedControl(), spin);
  EXPECT_EQ(button->FocusedButton(), button->UpButton()) << "not a tab stop: the mark stays";

  // With no focus control and a tab stop, the spin button takes the focus itself, and the mark
  // then moves to the pressed arrow.
  button->SetFocusControl(nullptr);
  button->SetTabStop(true);
  other->SetFocus();
  driver_->Click(button->DownButton());
  EXPECT_EQ(driver_->FocusedControl(), button);
  EXPECT_EQ(button->FocusedButton(), button->DownButton());
  EXPECT_TRUE(button->DownButton()->FocusRectShown());

  // Deleting the focus control must clear the reference to it; a pointer left behind would be used
  // at the next press.
  button->SetFocusControl(other);
  delete other;
  EXPECT_EQ(button->FocusControl(), nullptr);
}

// An arrow button painted alone onto a white canvas: where its black pixels' mass lies against the
// middle of their extent (negative: the arrow's base is on the left, so it points right).
double ArrowLean(TProTimerSpeedButton* Arrow) {
  TestCanvas canvas(Arrow->Width(), Arrow->Height());
  Arrow->Perform(WM_PAINT, WPARAM(canvas.dc()), 0);
  // No column is -1, so a negative first means no black pixel yet. Columns are scanned from left
  // to right, so the first hit gives the left end of the arrow and the latest hit its right end.
  double sum = 0, count = 0, first = -1, last = -1;
  for (Integer x = 0; x < Arrow->Width(); ++x)
    for (Integer y = 0; y < Arrow->Height(); ++y)
      if (canvas.At(x, y) == 0) {
        sum += x;
        ++count;
        if (first < 0) first = x;
        last = x;
      }
  // For columns 4, 5 and 6 with 5, 3 and 1 black pixels, the mean is 41 / 9, about 4.56, against a
  // middle of 5: about -0.44, so the base is on the left. An arrow without black pixels gives 0,
  // which fails both the less-than and the greater-than check.
  return count == 0 ? 0 : sum / count - (first + last) / 2;
}

// The pixels along the top of the focus rectangle's place, 2 pixels in.
std::vector<COLORREF> FocusEdge(TProTimerSpeedButton* Arrow) {
  TestCanvas canvas(Arrow->Width(), Arrow->Height());
  Arrow->Perform(WM_PAINT, WPARAM(canvas.dc()), 0);
  std::vector<COLORREF> edge;
  for (Integer x = 2; x < Arrow->Width() - 2; ++x) edge.push_back(canvas.At(x, 2));
  return edge;
}

TEST_F(ZavSpinEditTest, SidewaysArrowsPointOutwardsAndTheFocusedOneShowsItsFocusRectangle) {
  TZavSpinEdit* spin = NewSpin();
  TZavSpinButton* button = spin->Button();
  spin->SetDirection(spHorizontal);
  button->SetBounds(button->Left(), button->Top(), 30, 20);
  EXPECT_LT(ArrowLean(button->UpButton()), 0) << "the up button points right";
  EXPECT_GT(ArrowLean(button->DownButton()), 0) << "the down button points left";

  TProTimerSpeedButton* up = button->UpButton();
  const std::vector<COLORREF> plain = FocusEdge(up);
  // Set directly, without giving the button the focus, so the focus rectangle is the only thing
  // that differs between the two paintings.
  up->SetFocusRectShown(true);
  const std::vector<COLORREF> focused = FocusEdge(up);
  Integer changed = 0;
  for (size_t i = 0; i < plain.size(); ++i) changed += plain[i] != focused[i] ? 1 : 0;
  // The rounding up covers an odd length, where the dotted line both starts and ends on an
  // inverted pixel: a button 15 wide has an edge of 11 pixels, of which 6 change.
  EXPECT_EQ(changed, Integer((plain.size() + 1) / 2)) << "every other pixel of the edge inverted";
}

TEST_F(ZavSpinEditTest, WithVisualStylesEachArrowIsTheSpinPartOfItsDirection) {
  struct UnloadAtEnd {
    ~UnloadAtEnd() { VerUZED::UnloadThemeApi(); }
  };
  themetest::TRecordingThemeProvider provider;
  themetest::ScopedThemeProvider scope(provider);
  // Declared last and so destroyed first: the theme functions are unloaded while the recording
  // provider is still in place, also when an expectation ends the test early.
  UnloadAtEnd unload;
  VerUZED::LoadThemeApi();
  for (TSpinDirection direction : {spVertical, spHorizontal}) {
    SCOPED_TRACE(std::to_string(direction));
    TZavSpinEdit* spin = NewSpin();
    spin->SetDirection(direction);
    spin->SetIsWinXP(true);
    driver_->MoveMouseTo(spin, TPoint{1, 1});   // away from the arrows, wherever an earlier test left it
    // Creating the edit and switching its style may already have drawn something; clearing here
    // leaves only the calls of the one repaint below.
    provider.log.clear();
    spin->Button()->Repaint();
    std::vector<std::string> drawn;
    for (const std::string& line : provider.log)
      if (line.rfind("call DrawThemeBackground", 0) == 0 || line.rfind("call OpenThemeData", 0) == 0)
        drawn.push_back(line);
    const bool sideways = direction == spHorizontal;
    // The order counts as well as the numbers: the up arrow is drawn before the down arrow, each
    // after opening the spin theme. The first number changes from 1 and 2 to 3 and 4 when the
    // arrows lie sideways.
    EXPECT_EQ(drawn, (std::vector<std::string>{"call OpenThemeData spin", sideways ? "call DrawThemeBackground 3 1"
                                                                                     : "call DrawThemeBackground 1 1",
                                               "call OpenThemeData spin", sideways ? "call DrawThemeBackground 4 1"
                                                                                     : "call DrawThemeBackground 2 1"}));
  }
}

// The text keeps clear of the spin button, which stands inside the edit's right edge: within the
// 3D border 5 pixels in with a border and 1 without, flush right from the top pixel without Ctl3D.
TEST_F(ZavSpinEditTest, TheTextAndTheSpinButtonShareTheEditByItsBorder) {
  struct Case {
    TBorderStyle border;
    bool ctl3D;
    TRect format;   // of an 80 x 30 edit
    TRect button;   // in the edit's client area
  };
  // The 3D border takes 2 pixels on each side, so the 80 x 30 edit has a client area of 76 x 26.
  // Its text ends at 76 - 15 - 2 = 59, just left of the button, which covers 60 to 75. Without a
  // border the text ends at 62 and the button starts at 64. The bottom of the text lies one pixel
  // below the client area in each case.
  const Case cases[] = {
      {bsSingle, true, {0, 0, 76 - 15 - 2, 26 + 1}, {80 - 15 - 5, 0, 80 - 5, 30 - 5}},
      {bsNone, true, {1, 1, 80 - 15 - 3, 30 + 1}, {80 - 15 - 1, 0, 80 - 1, 30 - 1}},
      {bsSingle, false, {0, 0, 76 - 15 - 2, 26 + 1}, {80 - 15, 1, 80, 30 - 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.border) + " " + std::to_string(c.ctl3D));
    TZavSpinEdit* spin = NewSpin();
    spin->SetBorderStyle(c.border);
    spin->SetCtl3D(c.ctl3D);
    spin->SetBounds(10, 10, 80, 30);
    driver_->Settle();
    // An edit window accepts a formatting rectangle only when it is multiline, so without this
    // style the text would run under the button.
    EXPECT_NE(Style(spin) & ES_MULTILINE, 0u);
    EXPECT_EQ(FormatRect(spin), c.format);
    EXPECT_EQ(BoundsOf(spin->Button()), c.button);
  }
}

// Below the font's minimum (its text height, a quarter of the smaller of it and the screen font's,
// 2 pixels, and 4 border heights with a border) the edit takes the minimum.
TEST_F(ZavSpinEditTest, TheHeightNeverGoesBelowTheFontsMinimum) {
  TZavSpinEdit* spin = NewSpin();
  spin->Font()->SetHeight(-20);
  spin->SetBounds(10, 10, 80, 5);
  driver_->Settle();
  const Integer bordered = spin->Height();
  spin->SetBorderStyle(bsNone);
  spin->SetHeight(5);
  driver_->Settle();
  const Integer borderless = spin->Height();
  // Both heights come from the same font, so the text part cancels out and the difference is the
  // four border heights, one pixel each.
  EXPECT_EQ(bordered - borderless, 4);
  EXPECT_GT(borderless, 20 + 2);
  spin->SetHeight(60);
  EXPECT_EQ(spin->Height(), 60);
}

TEST_F(ZavSpinEditTest, ReturnIsTabMovesOnAsTabDoes) {
  for (bool returnIsTab : {false, true}) {
    SCOPED_TRACE(returnIsTab);
    TZavSpinEdit* spin = NewSpin();
    // Created after the first edit on the same parent, so it is the next one in the tab order.
    auto* next = new TZavSpinEdit(spin->Owner());
    next->SetParent(spin->Parent());
    next->SetTop(40);
    spin->SetReturnIsTab(returnIsTab);
    spin->SetFocus();
    driver_->PressKey(VK_RETURN);
    EXPECT_EQ(driver_->FocusedControl(), returnIsTab ? next : spin);
  }
}

TEST_F(ZavSpinEditTest, SpinFlatSpinTransparentAndEditAlignReachTheArrowsAndTheWindow) {
  TZavSpinEdit* spin = NewSpin();
  spin->SetSpinFlat(true);
  spin->SetSpinTransparent(true);
  for (TProTimerSpeedButton* arrow : {spin->Button()->UpButton(), spin->Button()->DownButton()}) {
    EXPECT_TRUE(arrow->Flat());
    EXPECT_TRUE(arrow->Transparent());
  }
  // ES_LEFT is zero, so the left case passes only if both other bits are gone. Coming last, it has
  // to clear the centre bit left by the case before it.
  const std::pair<TEditAlign, DWORD> aligns[] = {{eaRight, ES_RIGHT}, {eaCenter, ES_CENTER}, {eaLeft, ES_LEFT}};
  spin->SetText("42");
  for (const auto& [align, style] : aligns) {
    spin->SetEditAlign(align);
    EXPECT_EQ(Style(spin) & (ES_RIGHT | ES_CENTER), style) << align;
    EXPECT_EQ(spin->Text(), "42");
  }
}

// With the editor disabled Delete, cut and paste change nothing; cut and paste also not while
// read-only.
TEST_F(ZavSpinEditTest, DeleteCutAndPasteNeedTheEditor) {
  struct Case {
    bool editorEnabled, readOnly;
    UINT action;   // WM_KEYDOWN stands for Delete
    const char* text;
  };
  // The first digit of "123" is selected: deleting or cutting it leaves "23", and pasting "9" over
  // it gives "923". A refused action leaves all three digits.
  const Case cases[] = {
      {true, false, WM_KEYDOWN, "23"}, {false, false, WM_KEYDOWN, "123"},
      {true, false, WM_CUT, "23"},     {false, false, WM_CUT, "123"},  {true, true, WM_CUT, "123"},
      {true, false, WM_PASTE, "923"},  {false, false, WM_PASTE, "123"}, {true, true, WM_PASTE, "123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.action) + " " + std::to_string(c.editorEnabled) + std::to_string(c.readOnly));
    TZavSpinEdit* spin = NewSpin();
    // Keeps 123 and 923 within the bounds, so that only the editor and read-only settings decide
    // the result.
    spin->SetMaxValue(1000);
    spin->SetText("123");
    spin->SetEditorEnabled(c.editorEnabled);
    spin->SetReadOnly(c.readOnly);
    spin->SetFocus();
    spin->SetSelStart(0);
    spin->SetSelLength(1);
    // Filled again for each case, because a cut that succeeds replaces the clipboard's text.
    ASSERT_TRUE(SetClipboardText(spin->Handle(), "9"));
    if (c.action == WM_KEYDOWN)
      driver_->PressKey(VK_DELETE);
    else
      SendMessageA(spin->Handle(), c.action, 0, 0);
    EXPECT_EQ(spin->Text(), c.text);
  }
}

// Entering selects the whole text with AutoSelect unless the left button is down, and with the
// editor disabled even then.
TEST_F(ZavSpinEditTest, EnteringSelectsTheTextUnlessByAPressWithTheEditorOn) {
  struct Case {
    bool editorEnabled, pressed, autoSelect;
    Integer selected;
  };
  const Case cases[] = {
      {true, false, true, 3}, {true, true, true, 0}, {false, true, true, 3}, {false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.editorEnabled) + std::to_string(c.pressed) + std::to_string(c.autoSelect));
    TZavSpinEdit* spin = NewSpin();
    spin->SetText("123");
    // Placing the caret also drops any selection, so a selected length of 0 at the end means that
    // entering selected nothing.
    spin->SetSelStart(0);
    spin->SetEditorEnabled(c.editorEnabled);
    spin->SetAutoSelect(c.autoSelect);
    // Sets the state a pressed left button leaves on the control, without a real press, which
    // would move the caret and the focus as well.
    if (c.pressed) spin->SetControlState(spin->ControlState() + TControlState{csLButtonDown});
    spin->Perform(CM_ENTER, 0, 0);
    EXPECT_EQ(spin->SelLength(), c.selected);
  }
}

}   // namespace
}   // namespace gridtest
