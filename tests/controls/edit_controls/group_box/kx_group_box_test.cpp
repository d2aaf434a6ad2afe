// The group box: where the caption lies for each of the thirteen places (with and without a
// shadow), the gap it leaves in the frame, the children's area, a turned side caption, and the
// focus it never takes itself while its accelerator reaches its first child.
#include <gtest/gtest.h>

#include <string>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/group_box/kx_group_box.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/controls/edit_controls/edit_controls_test_support.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Checks the caption geometry first as a plain function of box size, shadow width and text size,
// then on real boxes laid out on a form. The later tests share a fixture that brings up the units
// and a form and hands out a settled box. They read the caption and border rectangles from the
// box's view info and compare them with painted pixels or a child's bounds. After a property
// change the driver settles before these are read, or they could still describe the earlier
// layout.
TEST(GroupBoxCaption, EachAlignmentPlacesTheCaptionRectangle) {
  // A 200 x 100 box, a caption 40 wide and 16 high; s = 3 with a shadow.
  const struct {
    // Captions along the top keep 8 pixels from the corner or are centred: alTopRight starts at
    // 200 - 8 - 40 = 152, alTopCenter at (200 - 40) / 2 = 80. A shadow of 3 comes off the width
    // first, giving 149 and 157 / 2 = 78. On the sides the text's 40 runs down the box, so
    // alLeftCenter starts at (100 - 40) / 2 = 30; with the shadow 57 rows are spare, 29 above the
    // caption and 28 below. Bottom captions keep their rows with a shadow, right captions their
    // whole rectangle.
    TkxCaptionAlignment alignment;
    TRect plain, shadowed;
  } cases[] = {
      {alTopLeft, {8, 0, 48, 16}, {8, 0, 48, 16}},
      {alTopCenter, {80, 0, 120, 16}, {78, 0, 118, 16}},
      {alTopRight, {152, 0, 192, 16}, {149, 0, 189, 16}},
      {alBottomLeft, {8, 82, 48, 98}, {8, 82, 48, 98}},
      {alBottomCenter, {80, 82, 120, 98}, {78, 82, 118, 98}},
      {alBottomRight, {152, 82, 192, 98}, {149, 82, 189, 98}},
      {alLeftTop, {-1, 8, 15, 48}, {-1, 8, 15, 48}},
      {alLeftCenter, {-1, 30, 15, 70}, {-1, 29, 15, 69}},
      {alLeftBottom, {-1, 52, 15, 92}, {-1, 49, 15, 89}},
      {alRightTop, {185, 8, 201, 48}, {185, 8, 201, 48}},
      {alRightCenter, {185, 30, 201, 70}, {185, 30, 201, 70}},
      {alRightBottom, {185, 52, 201, 92}, {185, 52, 201, 92}},
      {alCenterCenter, {80, 42, 120, 58}, {78, 40, 118, 56}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.alignment));
    EXPECT_EQ(CalculateGroupBoxCaptionRect(c.alignment, 200, 100, 0, 40, 16), c.plain);
    EXPECT_EQ(CalculateGroupBoxCaptionRect(c.alignment, 200, 100, 3, 40, 16), c.shadowed);
  }
  // A turned caption is drawn without accelerator marks, so a single & goes and && becomes one &;
  // a horizontal one keeps its marks.
  EXPECT_EQ(GroupBoxCaptionDrawText("&File && more", alLeftTop), "File & more");
  EXPECT_EQ(GroupBoxCaptionDrawText("&File", alTopLeft), "&File");
}

class GroupBoxTest : public UiTest {
 protected:
  GroupBoxTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(0, 0, 400, 300);
    form_->SetColor(clWhite);
  }

  TkxGroupBox* NewGroupBox(const std::string& Caption) {
    auto* group = new TkxGroupBox(form_);
    group->SetParent(form_);
    group->SetBounds(10, 10, 200, 120);
    group->SetCaption(Caption);
    group->GetStyle()->SetBorderStyle(ebs3D);
    driver_->Settle();
    return group;
  }

  TForm* form_;
  TempFolder folder_;
};

TEST_F(GroupBoxTest, TheCaptionLeavesAGapInTheFrameAndAnEmptyOneLeavesItWhole) {
  TkxGroupBox* group = NewGroupBox("Payroll files");
  const TRect caption = group->GetGroupBoxViewInfo()->CaptionRect;
  ASSERT_FALSE(IsRectEmpty(&caption));
  const TRect frame = group->GetGroupBoxViewInfo()->BorderRect;
  const Integer frameTop = frame.Top - 2;   // the etched line lies in the border's two pixels
  Picture withCaption(*driver_, group, folder_);
  const COLORREF face = withCaption.At(100, 60);
  Integer gap = 0;
  // One face-coloured pixel in either frame row counts the column as open. Letters may cover some
  // columns, so the test asks for at least one and not for the full caption width.
  for (Integer x = caption.Left; x < caption.Right; ++x)
    if (withCaption.At(x, frameTop) == face || withCaption.At(x, frameTop + 1) == face) ++gap;
  EXPECT_GT(gap, 0);   // the line is broken where the caption lies
  EXPECT_NE(withCaption.At(caption.Right + 20, frameTop), face);

  group->SetCaption("");
  driver_->Settle();
  EXPECT_TRUE(IsRectEmpty(&group->GetGroupBoxViewInfo()->CaptionRect));
  Picture without(*driver_, group, folder_);
  // The row found with the caption is used again: the line has to run unbroken at the same height,
  // apart from four pixels at each end.
  for (Integer x = 4; x < group->Width() - 4; ++x) ASSERT_NE(without.At(x, frameTop), face) << x;
}

TEST_F(GroupBoxTest, ChildrenStayInsideTheFrameBelowTheCaption) {
  TkxGroupBox* group = NewGroupBox("Group");
  auto* filling = new TPanel(form_);
  filling->SetParent(group);
  filling->SetAlign(alClient);
  driver_->Settle();
  const TRect caption = group->GetGroupBoxViewInfo()->CaptionRect;
  const Integer h = caption.Bottom - caption.Top;
  EXPECT_EQ(filling->Top(), h + 3);
  EXPECT_EQ(filling->Left(), 2);
  EXPECT_EQ(filling->Left() + filling->Width(), group->Width() - 2);
  group->SetAlignment(alLeftCenter);
  driver_->Settle();
  // h was measured on the upright caption; turned, that height becomes the width the caption takes
  // from the left, and the top falls back to the 2-pixel border.
  EXPECT_EQ(filling->Left(), h + 3);
  EXPECT_EQ(filling->Top(), 2);
}

TEST_F(GroupBoxTest, ALeftCaptionReadsUpward) {
  TkxGroupBox* group = NewGroupBox("W.");
  group->Font()->SetSize(14);
  group->SetAlignment(alLeftCenter);
  driver_->Settle();
  const TRect caption = group->GetGroupBoxViewInfo()->CaptionRect;
  Picture picture(*driver_, group, folder_);
  Ink ink;
  const COLORREF face = picture.At(100, 60);
  for (Integer y = std::max<Integer>(caption.Top, 0); y < caption.Bottom; ++y)
    for (Integer x = std::max<Integer>(caption.Left, 0); x < caption.Right; ++x)
      if (picture.At(x, y) != face && picture.At(x, y) != picture.At(caption.Right + 5, 2)) ink.insert({x, y});
  const TRect box = BoxOf(ink);
  ASSERT_FALSE(ink.empty());
  EXPECT_GT(box.Bottom - box.Top, box.Right - box.Left);   // the ink's box is tall
  const Integer middle = (box.Top + box.Bottom) / 2;
  Integer lower = 0, upper = 0;
  // The W has far more ink than the dot, so the half with more pixels is the half that holds the
  // W.
  for (const auto& [x, y] : ink) (y >= middle ? lower : upper) += 1;
  EXPECT_GT(lower, upper);   // the W, the first letter, lies lowest
}

TEST_F(GroupBoxTest, TabSkipsTheBoxAndItsAcceleratorFocusesTheFirstChild) {
  TkxGroupBox* group = NewGroupBox("&Group");
  EXPECT_FALSE(group->TabStop());
  auto* before = new TEdit(form_);
  before->SetParent(form_);
  before->SetBounds(250, 10, 100, 21);
  before->SetTabOrder(0);
  auto* inside = new TEdit(form_);
  inside->SetParent(group);
  inside->SetBounds(10, 30, 100, 21);
  driver_->Settle();
  before->SetFocus();
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->FocusedControl(), inside);
  // Focus goes back outside the box first; otherwise the next check would pass without the
  // accelerator doing anything.
  before->SetFocus();
  driver_->PressKey('G', {ssAlt});
  EXPECT_EQ(driver_->FocusedControl(), inside);
}

}  // namespace
}  // namespace uitest
