// The label as a control: auto size (an empty caption, turned text, whole turns, raised letters),
// the caption and the edit value following each other, the focus it never takes, its accelerator
// and focus control, an angle beyond any turn, and the unit's registrations.
#include <gtest/gtest.h>

#include <string>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/label/kx_label.h"
#include "controls/edit_controls/label/kx_label_view_info.h"
#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/editors/text_edit/kx_text_edit_properties.h"
#include "controls/foundation/classes/kx_registered_classes.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/form.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/controls/edit_controls/edit_controls_test_support.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// The tests put labels and plain edits on one form and check what the user would notice: size,
// caption, focus and painted pixels. NewLabel settles the driver before it returns, so a label's
// size can be read at once; after a later change to its font, angle or style a test settles again
// before it measures. Expected sizes come from a second, plain label in the same font and not from
// fixed numbers, so they do not depend on the font's metrics. The last test takes the unit's
// registrations away and must put them back.
class LabelTest : public UiTest {
 protected:
  LabelTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(0, 0, 600, 400);
    form_->Font()->SetName("Tahoma");
    form_->Font()->SetHeight(-15);   // the main form's font: 11 points
  }

  // The position is set but no width or height, since auto size derives both from the caption.
  TkxLabel* NewLabel(const std::string& Caption, Integer Left = 8, Integer Top = 8) {
    auto* label = new TkxLabel(form_);
    label->SetParent(form_);
    label->SetLeft(Left);
    label->SetTop(Top);
    label->SetCaption(Caption);
    driver_->Settle();
    return label;
  }

  // This does not settle the driver, so a test that needs the edit on screen settles after making
  // it.
  TEdit* NewEdit(Integer Top) {
    auto* edit = new TEdit(form_);
    edit->SetParent(form_);
    edit->SetBounds(200, Top, 100, 21);
    return edit;
  }

  TForm* form_;
  TempFolder folder_;
};

TEST_F(LabelTest, AutoSizeMeasuresTheTurnedTextWithItsStylesPixels) {
  TkxLabel* word = NewLabel("Payroll");
  TkxLabel* empty = NewLabel("", 8, 40);
  TkxLabel* blank = NewLabel(" ", 8, 70);
  EXPECT_EQ(empty->Height(), word->Height());   // one line, as a blank
  EXPECT_EQ(empty->Width(), blank->Width());
  EXPECT_GT(word->Width(), word->Height());

  // Each row gives the expected difference from a plain label. Raised and lowered text needs one
  // pixel more each way at font height -15, which is 11 points, and two at -16, which is 12. A
  // quarter turn swaps width and height.
  const struct {
    Integer angle;
    TkxLabelStyle style;
    Integer fontHeight;
    Integer dx, dy;   // against "Payroll" at Angle 0, plain, in the same font
    bool swapped;
  } cases[] = {
      {90, kxlsNormal, -15, 0, 0, true},   {270, kxlsNormal, -15, 0, 0, true},   {360, kxlsNormal, -15, 0, 0, false},
      {-360, kxlsNormal, -15, 0, 0, false}, {0, kxlsRaised, -15, 1, 1, false}, {0, kxlsLowered, -15, 1, 1, false},
      {0, kxlsRaised, -16, 2, 2, false},   {0, kxlsOutLine, -16, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " " + std::to_string(c.style) + " " + std::to_string(c.fontHeight));
    TkxLabel* plain = NewLabel("Payroll", 300, 8);
    TkxLabel* label = NewLabel("Payroll", 300, 100);
    // Both labels get the row's font, so the angle and the style are all that tells them apart.
    for (TkxLabel* l : {plain, label}) l->Font()->SetHeight(c.fontHeight);
    label->Properties()->SetAngle(c.angle);
    label->Properties()->SetLabelStyle(c.style);
    driver_->Settle();
    const Integer w = c.swapped ? plain->Height() : plain->Width(), h = c.swapped ? plain->Width() : plain->Height();
    // Turned text may differ by one pixel from the swapped size; text that is not turned must
    // match exactly.
    EXPECT_NEAR(label->Width(), w + c.dx, c.swapped ? 1 : 0);
    EXPECT_NEAR(label->Height(), h + c.dy, c.swapped ? 1 : 0);
    // The angle as set decides, not the normalised one: 360 measures like 0 and still has no base
    // line.
    EXPECT_EQ(label->HasBaseLine(), c.angle == 0);
    delete plain;
    delete label;
  }
}

TEST_F(LabelTest, AWrappingLabelKeepsItsWidthAndGrowsDown) {
  TkxLabel* label = NewLabel("Payroll import of the employees");
  // The height of one line is taken before wrapping is turned on, as the measure for the wrapped
  // label.
  const Integer oneLine = label->Height();
  label->Properties()->SetWordWrap(true);
  // With wrapping on, the width is the caller's to choose and auto size changes the height alone.
  // At 60 pixels the caption needs at least three lines.
  label->SetWidth(60);
  driver_->Settle();
  EXPECT_EQ(label->Width(), 60);
  EXPECT_GE(label->Height(), 3 * oneLine);
}

TEST_F(LabelTest, TheCaptionAndTheEditValueFollowEachOtherOnce) {
  TkxLabel* label = NewLabel("");
  int changes = 0;
  // The counter shows that the caption and the value do not set each other off in turn: each real
  // change must raise the event once, from whichever side it comes.
  label->Properties()->OnEditValueChanged = [&](TObject*) { ++changes; };
  label->SetCaption("abc");
  EXPECT_EQ(VarToStr(label->GetEditValue()), "abc");
  EXPECT_EQ(changes, 1);
  label->AssignEditValue(Variant(std::string("xyz")));
  EXPECT_EQ(label->Caption(), "xyz");
  EXPECT_EQ(label->GetLabelViewInfo()->Text, "xyz");
  EXPECT_EQ(changes, 2);
  // Setting the value it already has raises no event, so the counter stays at 2.
  label->AssignEditValue(Variant(std::string("xyz")));
  EXPECT_EQ(changes, 2);
  // A value that is not a string is shown as its text, so the integer 5 gives the caption "5".
  label->AssignEditValue(Variant(Integer(5)));
  EXPECT_EQ(label->Caption(), "5");
  EXPECT_EQ(VarToStr(label->GetEditValue()), "5");
}

TEST_F(LabelTest, AStandaloneLabelNeverTakesTheFocusAndItsAcceleratorFocusesTheFocusControl) {
  TkxLabel* label = NewLabel("&File");
  TEdit* first = NewEdit(8);
  TEdit* target = NewEdit(40);
  label->SetFocusControl(target);
  // A label cannot be its own focus control; the call leaves the earlier target in place.
  label->SetFocusControl(label);   // ignored
  EXPECT_EQ(label->FocusControl(), target);
  first->SetFocus();
  driver_->Settle();
  EXPECT_FALSE(label->CanFocus());
  driver_->Click(label);
  EXPECT_EQ(driver_->FocusedControl(), first);
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->FocusedControl(), target);   // the label is passed over
  // Tab has just moved the focus to the target, so it goes back to the first edit. Otherwise the
  // accelerator would have nothing visible to do.
  first->SetFocus();
  driver_->PressKey('F', TShiftState{ssAlt});
  EXPECT_EQ(driver_->FocusedControl(), target);
  // Without ShowAccelChar the "&" is a letter like any other.
  first->SetFocus();
  label->Properties()->SetShowAccelChar(false);
  driver_->PressKey('F', TShiftState{ssAlt});
  EXPECT_EQ(driver_->FocusedControl(), first);
  label->Properties()->SetShowAccelChar(true);
  // The label still refers to the target when it is deleted and must drop the reference. The
  // accelerator then has nowhere to send the focus, which stays on the first edit.
  delete target;
  EXPECT_EQ(label->FocusControl(), nullptr);
  driver_->PressKey('F', TShiftState{ssAlt});
  EXPECT_EQ(driver_->FocusedControl(), first);
}

TEST_F(LabelTest, AnAngleBeyondAnyTurnDrawsAndMeasuresAsItsNormalisedAngle) {
  TkxLabel* huge = NewLabel("Payroll", 8, 8);
  TkxLabel* normal = NewLabel("Payroll", 200, 8);
  // 2000000000 is 5555555 whole turns and 200 degrees, so both labels must come out alike.
  huge->Properties()->SetAngle(2000000000);
  normal->Properties()->SetAngle(200);
  driver_->Settle();
  EXPECT_EQ(huge->Width(), normal->Width());
  EXPECT_EQ(huge->Height(), normal->Height());
  // The background pixels are compared by their position in each label's own picture, so the
  // different Left values do not matter.
  const Ink background = Picture(*driver_, normal, folder_).PixelsOf(ColorToRGB(clBtnFace));
  EXPECT_EQ(Picture(*driver_, huge, folder_).PixelsOf(ColorToRGB(clBtnFace)), background);
  // This rules out two blank pictures, which would also be equal: some pixels must differ from the
  // background.
  EXPECT_LT(background.size(), std::size_t(normal->Width() * normal->Height()));
}

TEST_F(LabelTest, TheUnitRegistersThePropertiesAndTheFilterHelperAndItsEndRemovesThem) {
  TkxRegisteredClasses& registry = GetEditPropertiesRegistry();
  const Integer index = registry.IndexOfClass(ClassOf<TkxLabelProperties>());
  ASSERT_NE(index, -1);
  EXPECT_EQ(registry.GetEntryText(index), "Label|Represents a Label");
  // The label has no filter helper of its own and is registered with the one for text edits.
  EXPECT_EQ(GetFilterEditsController()->FindHelper(ClassOf<TkxLabelProperties>()), ClassOf<TkxFilterTextEditHelper>());
  EXPECT_EQ(TkxLabelProperties(nullptr).GetEditClass(), ClassOf<TkxLabel>());
  // Finalizing the unit by hand shows that its end removes both entries, the properties class and
  // the filter helper.
  kxLabelUnit.finalize();
  EXPECT_EQ(registry.IndexOfClass(ClassOf<TkxLabelProperties>()), -1);
  EXPECT_EQ(GetFilterEditsController()->FindHelper(ClassOf<TkxLabelProperties>()), nullptr);
  // The registry and the filter controller are shared by the whole process, so the entries are put
  // back for the tests that follow. A failed EXPECT above does not skip this line, as a failed
  // ASSERT would.
  kxLabelUnit.initialize();
}

}  // namespace
}  // namespace uitest
