// The check box: the user's and the program's changes of state with their clicks, the values and
// the settings from a form image, the glyph strip's cells, and the box and caption as painted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "controls/edit_controls/check_box/kx_check_box.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/ui/actions/action_list.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/ui/forms/form.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/controls/edit_controls/edit_controls_test_support.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Drives check boxes on one form by simulated mouse and keys, by direct calls and by form images
// read from text, then compares state, edit value, clicks and painted pixels. Boxes made by the
// fixture report to one shared click counter, which the test over several boxes zeroes for each.
// The painting tests set a state or style, let the driver settle and then take a Picture, since
// the picture holds what was painted by that moment.
class CheckBoxTest : public UiTest {
 protected:
  CheckBoxTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(0, 0, 400, 300);
  }

  // OnClick is attached after the other settings, so they cannot be counted as clicks. Without a
  // Top each box lands in the same place, so tests that make one per case delete it first.
  TkxCheckBox* NewCheckBox(const std::string& Caption, Integer Top = 8) {
    auto* box = new TkxCheckBox(form_);
    box->SetParent(form_);
    box->SetBounds(8, Top, 150, 21);
    box->SetCaption(Caption);
    box->OnClick = [this](TObject*) { ++clicks_; };
    driver_->Settle();
    return box;
  }

  // The message goes straight to the box's window. Sending down and up separately lets a test look
  // at the box while the key is still held.
  void SendKey(TkxCheckBox* Box, UINT Msg) {
    SendMessageA(Box->WindowHandle(), Msg, VK_SPACE, 0);
    driver_->Settle();
  }

  TForm* form_;
  int clicks_ = 0;
  TempFolder folder_;
};

// Each case performs its action twice on a fresh box. With AllowGrayed the cycle runs unchecked,
// grayed, checked, so two clicks end on checked and not back at unchecked. Read-only stops the
// mouse and the space bar but not SetChecked, which still changes the state and counts 2 clicks.
TEST_F(CheckBoxTest, UserAndProgramChangesGiveTheStatesAndOneClickEach) {
  using Action = std::function<void(TkxCheckBox*)>;
  const Action click = [this](TkxCheckBox* b) { driver_->Click(b); };
  const Action space = [this](TkxCheckBox* b) {
    b->SetFocus();
    SendKey(b, WM_KEYDOWN);
    SendKey(b, WM_KEYUP);
  };
  // The focus is put on the form first, so the box has to be found through the & in its caption,
  // not through being focused.
  const Action accelerator = [this](TkxCheckBox*) {
    form_->SetFocus();
    driver_->PressKey('A', {ssAlt});
  };
  const Action dragOut = [this](TkxCheckBox* b) {
    driver_->PressMouse(b, {5, 5});
    driver_->MoveMouseTo(b, {5, 60});
    driver_->ReleaseMouse();
  };
  // The box is 21 pixels high, so y = 60 lies outside it. The pointer is back inside at release,
  // yet the table expects no change: leaving gives the press up and returning does not revive it.
  const Action dragOutAndBack = [this](TkxCheckBox* b) {
    driver_->PressMouse(b, {5, 5});
    driver_->MoveMouseTo(b, {5, 60});
    driver_->MoveMouseTo(b, {6, 6});
    driver_->ReleaseMouse();
  };
  const Action fromCode = [](TkxCheckBox* b) { b->SetChecked(!b->Checked()); };
  const struct {
    const char* name;
    Action action;
    bool allowGrayed, readOnly;
    TkxCheckBoxState first, second;   // after once and after twice
    int clicks;                       // after twice
  } cases[] = {
      {"click", click, false, false, cbsChecked, cbsUnchecked, 2},
      {"click grayed", click, true, false, cbsGrayed, cbsChecked, 2},
      {"space", space, false, false, cbsChecked, cbsUnchecked, 2},
      {"space grayed", space, true, false, cbsGrayed, cbsChecked, 2},
      {"accelerator", accelerator, false, false, cbsChecked, cbsUnchecked, 2},
      {"read-only click", click, false, true, cbsUnchecked, cbsUnchecked, 0},
      {"read-only space", space, false, true, cbsUnchecked, cbsUnchecked, 0},
      {"read-only code", fromCode, false, true, cbsChecked, cbsUnchecked, 2},
      {"drag out", dragOut, false, false, cbsUnchecked, cbsUnchecked, 0},
      {"drag out and back", dragOutAndBack, false, false, cbsUnchecked, cbsUnchecked, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TkxCheckBox* box = NewCheckBox("&Auto");
    box->Properties()->SetAllowGrayed(c.allowGrayed);
    box->Properties()->SetReadOnly(c.readOnly);
    clicks_ = 0;
    c.action(box);
    EXPECT_EQ(box->State(), c.first);
    c.action(box);
    EXPECT_EQ(box->State(), c.second);
    EXPECT_EQ(clicks_, c.clicks);
    // A leftover box would share its place and the Alt+A accelerator with the next case's box, and
    // the input could reach the wrong one.
    delete box;
  }
}

// The toggle belongs to the key's release: between down and up the glyph changes but the state
// does not.
TEST_F(CheckBoxTest, SpaceShowsThePressedGlyphWhileHeldAndTogglesOnRelease) {
  TkxCheckBox* box = NewCheckBox("Auto");
  box->SetFocus();
  SendKey(box, WM_KEYDOWN);
  EXPECT_EQ(box->GlyphState(), cgsPressed);
  EXPECT_EQ(box->State(), cbsUnchecked);
  SendKey(box, WM_KEYUP);
  EXPECT_EQ(box->State(), cbsChecked);
  EXPECT_NE(box->GlyphState(), cgsPressed);
}

TEST_F(CheckBoxTest, CheckedOfAGrayedBoxReadsFalseAndFalseUnchecks) {
  TkxCheckBox* box = NewCheckBox("Auto");
  box->SetState(cbsGrayed);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks_, 1);
  // Checked already reads false here, so a setter that compared against Checked would return early
  // and leave the box grayed. Going from grayed to unchecked is a change and gives the second
  // click.
  box->SetChecked(false);
  EXPECT_EQ(box->State(), cbsUnchecked);
  EXPECT_EQ(clicks_, 2);
  box->CycleState();   // grayed by the program goes to checked on the next toggle
  box->SetState(cbsGrayed);
  box->CycleState();
  EXPECT_EQ(box->State(), cbsChecked);
}

// A value equal to neither the checked nor the unchecked one counts as grayed, so 7 is grayed
// under the defaults and, once the values are Y and N, so is true.
TEST_F(CheckBoxTest, TheThreeValuesMapTheEditValueAndRefuseCollisions) {
  TkxCheckBox* box = NewCheckBox("Auto");
  TkxCheckBoxProperties* properties = box->Properties();
  EXPECT_TRUE(properties->ValueChecked().AsBoolean());
  EXPECT_TRUE(properties->ValueGrayed().IsNull());
  EXPECT_EQ(properties->EditValueToState(Variant(7)), cbsGrayed);
  // Null is the grayed value and the next call offers the unchecked one. Either would make one
  // edit value stand for two states, so true stays in place.
  properties->SetValueChecked(Null());
  properties->SetValueChecked(properties->ValueUnchecked());
  EXPECT_TRUE(VarSameTypeAndValue(properties->ValueChecked(), Variant(true)));
  properties->SetValueChecked(Variant("Y"));
  properties->SetValueUnchecked(Variant("N"));
  EXPECT_EQ(properties->EditValueToState(Variant("Y")), cbsChecked);
  EXPECT_EQ(properties->EditValueToState(Variant("N")), cbsUnchecked);
  EXPECT_EQ(properties->EditValueToState(Variant(true)), cbsGrayed);
  box->SetChecked(true);
  EXPECT_EQ(box->GetEditValue().AsString(), "Y");
  std::string text;
  // The display text names the state that the value maps to, not the value itself: N is unchecked
  // and so reads False.
  properties->FormatDisplayText(Variant("N"), false, false, text);
  EXPECT_EQ(text, "False");
}

// Box1 must end with Y, so its state has to become an edit value through the streamed
// ValueChecked, not the default true. Box2 has no State line and still has to hold its own
// unchecked value, 0.
TEST_F(CheckBoxTest, AFormImageAppliesItsValuesAndStateAtLoaded) {
  RegisterClass(TkxCheckBox::StaticClass());
  TForm* form = ReadForm(
      "object Form1: TForm\n"
      "  object Box1: TkxCheckBox\n"
      "    Caption = 'Auto'\n"
      "    Properties.ValueChecked = 'Y'\n"
      "    Properties.ValueUnchecked = 'N'\n"
      "    State = cbsChecked\n"
      "    TabOrder = 0\n"
      "  end\n"
      "  object Box2: TkxCheckBox\n"
      "    Properties.ValueChecked = 1\n"
      "    Properties.ValueUnchecked = 0\n"
      "    TabOrder = 1\n"
      "  end\n"
      "end\n");
  auto* box1 = dynamic_cast<TkxCheckBox*>(form->FindComponent("Box1"));
  auto* box2 = dynamic_cast<TkxCheckBox*>(form->FindComponent("Box2"));
  ASSERT_NE(box1, nullptr);
  ASSERT_NE(box2, nullptr);
  EXPECT_EQ(box1->State(), cbsChecked);
  EXPECT_EQ(box1->GetEditValue().AsString(), "Y");
  EXPECT_EQ(box2->State(), cbsUnchecked);
  EXPECT_EQ(box2->GetEditValue().AsInteger(), 0);
}

// Both boxes name the action before the image defines it, so the link can be completed only later.
// Box1's explicit cbsUnchecked must survive that although the action is checked; Box2 has no state
// of its own to keep.
TEST_F(CheckBoxTest, AStreamedStateBeatsALinkedActionAndTheActionDrivesTheBoxWithoutClicks) {
  RegisterClass(TkxCheckBox::StaticClass());
  TForm* form = ReadForm(
      "object Form1: TForm\n"
      "  object Box1: TkxCheckBox\n"
      "    Action = Auto\n"
      "    State = cbsUnchecked\n"
      "  end\n"
      "  object Box2: TkxCheckBox\n"
      "    Action = Auto\n"
      "  end\n"
      "  object List: TActionList\n"
      "    object Auto: TAction\n"
      "      Caption = 'Auto'\n"
      "      Checked = True\n"
      "    end\n"
      "  end\n"
      "end\n");
  auto* box1 = dynamic_cast<TkxCheckBox*>(form->FindComponent("Box1"));
  auto* box2 = dynamic_cast<TkxCheckBox*>(form->FindComponent("Box2"));
  auto* action = dynamic_cast<TAction*>(form->FindComponent("Auto"));
  ASSERT_TRUE(box1 && box2 && action);
  EXPECT_EQ(box1->State(), cbsUnchecked);   // the streamed state
  EXPECT_EQ(box2->State(), cbsChecked);     // the action's
  int clicks = 0;
  box2->OnClick = [&clicks](TObject*) { ++clicks; };
  action->SetChecked(false);
  EXPECT_EQ(box2->State(), cbsUnchecked);
  EXPECT_EQ(clicks, 0);
}

// In a full strip of 6 the index is 0 unchecked, 1 checked, 2 grayed, plus 3 when pressed: checked
// and pressed gives 1 + 3 = 4. A shorter strip falls back to a glyph it has: with 4, index 4 is
// out of range and the unpressed 1 is used; with 2, grayed becomes 0.
TEST_F(CheckBoxTest, GlyphIndexStaysInsideTheStrip) {
  const struct {
    Integer count;
    TkxCheckBoxState state;
    TkxCheckGlyphState glyph;
    Integer index;
  } cases[] = {
      {6, cbsUnchecked, cgsNormal, 0}, {6, cbsGrayed, cgsNormal, 2}, {6, cbsChecked, cgsPressed, 4},
      {6, cbsGrayed, cgsPressed, 5},   {4, cbsChecked, cgsPressed, 1}, {4, cbsUnchecked, cgsPressed, 3},
      {2, cbsChecked, cgsNormal, 1},   {2, cbsGrayed, cgsNormal, 0},  {2, cbsChecked, cgsPressed, 1},
      {1, cbsChecked, cgsNormal, 0},   {1, cbsGrayed, cgsPressed, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.state) + " " + std::to_string(c.glyph));
    const Integer index = GetCheckGlyphIndex(c.state, c.glyph, true, c.count);
    EXPECT_EQ(index, c.index);
    EXPECT_LT(index, c.count);
  }
}

// The pixels of Color inside the box, two pixels in from its frame.
int CountInCheckBox(const Picture& P, const TRect& Box, COLORREF Color) {
  int count = 0;
  // The margin keeps a dark frame from being counted as a mark. A box 13 pixels high is read from
  // row 3 to row 9, which is 7 rows.
  for (Integer y = Box.Top + 3; y < Box.Bottom - 3; ++y)
    for (Integer x = Box.Left + 3; x < Box.Right - 3; ++x)
      if (P.At(x, y) == Color) ++count;
  return count;
}

TEST_F(CheckBoxTest, TheMarkShowsForTheCheckedStatesInEveryLook) {
  const COLORREF black = RGB(0, 0, 0);
  for (const int look : {int(ebs3D), int(ebsFlat), int(ebsUltraFlat), int(ebsOffice11), -1}) {
    SCOPED_TRACE(look);
    // Declared outside the branch so that it lasts for the whole pass: the box is deleted before
    // the style goes.
    std::unique_ptr<BuiltInStyle> style;
    TkxCheckBox* box = NewCheckBox("Auto");
    if (look < 0) {
      style = std::make_unique<BuiltInStyle>();
      box->GetStyle()->LookAndFeel()->SetNativeStyle(true);
    } else {
      box->GetStyle()->SetBorderStyle(TkxEditBorderStyle(look));
    }
    // The second unchecked pass shows that the mark is wiped again, not just absent at first.
    for (const TkxCheckBoxState state : {cbsUnchecked, cbsChecked, cbsUnchecked}) {
      box->SetState(state);
      driver_->Settle();
      Picture picture(*driver_, box, folder_);
      const TRect r = box->GetCheckBoxViewInfo()->CheckBoxRect;
      if (state == cbsChecked) EXPECT_GT(CountInCheckBox(picture, r, black), 5) << state;
      else EXPECT_EQ(CountInCheckBox(picture, r, black), 0) << state;
    }
    delete box;
  }
}

TEST_F(CheckBoxTest, AGrayedValueShowsByItsNullStyle) {
  TkxCheckBox* box = NewCheckBox("Auto");
  box->GetStyle()->SetBorderStyle(ebsUltraFlat);
  box->SetState(cbsGrayed);
  driver_->MoveMouseTo(form_, {390, 250});   // a hot box would show the hot face
  const COLORREF shadow = ColorToRGB(clBtnShadow), face = ColorToRGB(clBtnFace), window = ColorToRGB(clWindow);
  const struct {
    TkxCheckBoxNullValueShowingStyle style;
    COLORREF fill;   // the middle's colour
    bool mark;       // a mark in the button shadow colour
  } cases[] = {{nssUnchecked, window, false}, {nssInactive, face, false}, {nssGrayedChecked, window, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    box->Properties()->SetNullStyle(c.style);
    driver_->Settle();
    Picture picture(*driver_, box, folder_);
    const TRect r = box->GetCheckBoxViewInfo()->CheckBoxRect;
    EXPECT_EQ(picture.At(r.Left + 3, r.Top + 3), c.fill);
    EXPECT_EQ(CountInCheckBox(picture, r, shadow) > 5, c.mark);
    EXPECT_EQ(CountInCheckBox(picture, r, RGB(0, 0, 0)), 0);
  }
}

TEST_F(CheckBoxTest, TheCaptionLiesBesideTheBoxAndTheFocusFramesIt) {
  TkxCheckBox* box = NewCheckBox("Auto");
  const COLORREF background = ColorToRGB(form_->Color());
  // Whatever differs from the form's colour outside the box's columns counts as ink. The rectangle
  // is read anew on each call because the alignment moves the box. A focus frame would count too,
  // so the focus is set after both uses.
  const auto captionInk = [&](Picture& P) {
    const TRect r = box->GetCheckBoxViewInfo()->CheckBoxRect;
    Ink ink;
    for (Integer y = 0; y < P.Height(); ++y)
      for (Integer x = 0; x < P.Width(); ++x)
        if ((x < r.Left - 1 || x > r.Right) && P.At(x, y) != background) ink.insert({x, y});
    return ink;
  };
  box->Properties()->Alignment()->SetHorz(taRightJustify);
  driver_->Settle();
  Picture right(*driver_, box, folder_);
  const Ink rightInk = captionInk(right);
  ASSERT_FALSE(rightInk.empty());
  EXPECT_LT(BoxOf(rightInk).Right, box->GetCheckBoxViewInfo()->CheckBoxRect.Left);
  box->Properties()->Alignment()->SetHorz(taCenter);
  driver_->Settle();
  Picture center(*driver_, box, folder_);
  EXPECT_TRUE(captionInk(center).empty());

  box->Properties()->Alignment()->SetHorz(taLeftJustify);
  box->SetFocus();
  driver_->Settle();
  const TRect focus = box->GetCheckBoxViewInfo()->FocusRect;
  ASSERT_FALSE(IsRectEmpty(&focus));
  EXPECT_GT(focus.Left, box->GetCheckBoxViewInfo()->CheckBoxRect.Right);
  Picture focused(*driver_, box, folder_);
  int dots = 0;
  for (Integer x = focus.Left; x < focus.Right; ++x)
    if (focused.At(x, focus.Top) != background) ++dots;
  // A dotted line colours about every other pixel. Asking for a third leaves slack: a frame 30
  // pixels wide needs more than 10.
  EXPECT_GT(dots, (focus.Right - focus.Left) / 3);
}

}  // namespace
}  // namespace uitest
