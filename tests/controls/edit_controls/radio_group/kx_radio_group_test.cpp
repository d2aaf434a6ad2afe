// The button-group base and the radio group: columns and rows, the split of the height, the arrow
// keys, the buttons following the items, the item index and the values, a read-only group, Tab,
// an exception raised by a click, the group drawn from its view info (cells, states, theme states,
// glyphs and captions, content size), and what the buttons pass to their group (clicks a host
// simulates, dialog codes, focus changes, drags, the accelerator, the look of the style, the
// messages and actions the group's handling sees first or last).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/editors/framework/kx_edit_data_binding.h"
#include "controls/editors/framework/kx_edit_styles.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/edit_controls/radio_group/kx_radio_group.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/ui/forms/application.h"
#include "platform/classes/components/basic_action.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/menus/menu_item.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/controls/edit_controls/edit_controls_test_support.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Needs no form: the column and row counts come from bare properties objects, the rectangles from
// a free function that is given counts and margins directly.
TEST(ButtonGroupLayout, ColumnsRowsAndTheSplitOfTheHeight) {
  TkxCustomButtonGroupProperties base(nullptr);
  for (int i = 0; i < 5; ++i) base.Items()->Add()->SetCaption("I");
  // 5 items in 3 columns need 2 rows, as 5 / 3 is rounded up.
  base.SetColumns(3);
  EXPECT_EQ(base.GetColumnCount(), 3);
  EXPECT_EQ(base.GetRowCount(), 2);
  const TkxButtonGroupLayout five = CalculateButtonGroupLayout(5, 3, {0, 0, 300, 100}, {}, 0, 0, 0);
  std::vector<int> perColumn(3);
  // X is the column of a cell. Counting the cells by column shows that the short column is the
  // last one: 2, 2 and 1.
  for (const TPoint cell : five.Cells) ++perColumn[std::size_t(cell.X)];
  EXPECT_EQ(perColumn, (std::vector<int>{2, 2, 1}));
  base.Items()->Delete(4);
  EXPECT_EQ(base.GetColumnCount(), 2);   // 4 items spread evenly: 2 columns of 2

  TkxCustomRadioGroupProperties radio(nullptr);
  for (int i = 0; i < 3; ++i) radio.Items()->Add();
  // More columns than items: the count is cut to the 3 items, which leaves a single row.
  radio.SetColumns(5);
  EXPECT_EQ(radio.GetColumnCount(), 3);
  EXPECT_EQ(radio.GetRowCount(), 1);

  // 3 rows in a free height of 50: rows of 16, the 2 pixels left split 1 above and 1 below; of
  // 52, the 1 left goes below.
  EXPECT_EQ(CalculateButtonGroupLayout(3, 1, {0, 0, 100, 60}, {0, 10, 0, 0}, 6, -6, 0).Bounds[0],
            (TRect{6, 11, 100, 27}));
  // 62 less the 10 on top leaves 52: three rows of 17 take 51, so the first starts at 10 and the
  // last ends at 10 + 51 = 61.
  const TkxButtonGroupLayout odd = CalculateButtonGroupLayout(3, 1, {0, 0, 100, 62}, {0, 10, 0, 0}, 0, 0, 0);
  EXPECT_EQ(odd.Bounds[0].Top, 10);
  EXPECT_EQ(odd.Bounds[2].Bottom, 61);
}

// In place, the look's kind alone decides, so lfStandard gives bts3D even with a flat border.
// Standalone, an ultra-flat or Office 11 border in the style wins over the border drawn:
// ebsUltraFlat drawn as ebs3D still gives btsUltraFlat. The other standalone rows depend on the
// kind, lfFlat giving bts3D and lfStandard btsFlat.
TEST(ButtonGroupLayout, TheButtonsTakeTheLookOfTheFrameOrOfTheHost) {
  const struct {
    bool inplace;
    TkxLookAndFeelKind kind;
    TkxEditBorderStyle styleBorder, drawnBorder;
    TkxEditButtonStyle expected;
  } cases[] = {
      {true, lfFlat, ebs3D, ebs3D, btsFlat},          {true, lfStandard, ebsFlat, ebsFlat, bts3D},
      {true, lfUltraFlat, ebs3D, ebs3D, btsUltraFlat}, {true, lfOffice11, ebs3D, ebs3D, btsOffice11},
      {false, lfFlat, ebsUltraFlat, ebs3D, btsUltraFlat}, {false, lfFlat, ebsOffice11, ebsNone, btsOffice11},
      {false, lfFlat, ebsNone, ebsNone, bts3D},       {false, lfFlat, ebs3D, ebs3D, bts3D},
      {false, lfStandard, ebsSingle, ebsSingle, btsFlat}, {false, lfStandard, ebs3D, ebsThick, btsFlat},
      {false, lfStandard, ebsFlat, ebsFlat, btsFlat},
  };
  for (const auto& c : cases) {
    // Puts the inputs into a failure's message, since the expectation is the same line for every
    // row.
    SCOPED_TRACE(std::to_string(c.inplace) + " " + std::to_string(c.kind) + " " + std::to_string(c.styleBorder) +
                 " " + std::to_string(c.drawnBorder));
    EXPECT_EQ(ButtonGroupButtonStyle(c.inplace, c.kind, c.styleBorder, c.drawnBorder), c.expected);
  }
}

// A radio group drawn by its view data and view info alone, as a host draws one in a cell.
class RadioGroupViewTest : public UiTest {
 protected:
  RadioGroupViewTest() {
    InitializeUnits(EditControlsUnits());
    for (const char* caption : {"Alpha", "Beta", "Gamma"}) properties_.Items()->Add()->SetCaption(caption);
    bitmap_.SetPixelFormat(pf32bit);
    bitmap_.SetSize(kWidth, kHeight);
  }

  // A fresh layout over the bitmap for the edit value, the mouse at P with Shift held (Button the
  // pressed mouse button of a mouse event, 0 for none).
  void Lay(const Variant& AValue, TPoint P = {-1, -1}, TShiftState Shift = {}, Integer Button = 0,
           bool Enabled = true) {
    // The view data is replaced at each call while info_ stays, so the hot and pressed buttons of
    // one layout are still known to the next. Tests of mouse states rely on that.
    data_ = properties_.CreateViewData(&style_, true);
    data_->Enabled = Enabled;
    // The last argument is true only when a button is given. A layout with ssLeft in Shift but
    // Button 0 is therefore a move with the button held, not a new press.
    data_->Calculate(bitmap_.Canvas(), TRect{0, 0, kWidth, kHeight}, P, Button, Shift, info_, Button != 0);
    data_->EditValueToDrawValue(bitmap_.Canvas(), AValue, info_);
  }
  // Fills the bitmap with white first, so the dark pixels counted afterwards come from this
  // drawing and not from an earlier one.
  void Paint() {
    bitmap_.Canvas()->Brush()->SetColor(clWhite);
    bitmap_.Canvas()->FillRect(TRect{0, 0, kWidth, kHeight});
    TkxCanvas canvas(bitmap_.Canvas());
    info_.PaintTo(canvas);
  }
  // Reads the bounds of the last layout, so Lay must have run before. The layout starts at (0, 0)
  // of the bitmap, so the point can be passed back to Lay as a mouse position.
  TPoint CentreOf(Integer AIndex) const {
    const TRect& r = info_.Button(AIndex).Bounds;
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // The dark pixels inside R (glyph outlines and dots, caption letters).
  int DarkPixels(const TRect& R) {
    // The right and bottom edges are left out, as usual for a TRect, so rectangles side by side
    // never count a pixel twice.
    int count = 0;
    for (Integer y = R.Top; y < R.Bottom; ++y)
      for (Integer x = R.Left; x < R.Right; ++x) {
        const COLORREF c = ColorToRGB(bitmap_.Canvas()->Pixels(x, y));
        // Dark means that the three channels average below 96: a grey of 95 sums to 285 and
        // counts, a grey of 96 reaches 288 and does not.
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96) ++count;
      }
    return count;
  }

  static constexpr Integer kWidth = 160, kHeight = 66;
  TkxRadioGroupProperties properties_{nullptr};
  TkxEditStyle style_{nullptr, kxStyleNormal, nullptr, false};
  TkxCustomRadioGroupViewInfo info_;
  std::unique_ptr<TkxCustomEditViewData> data_;
  TBitmap bitmap_;
};

TEST_F(RadioGroupViewTest, TheCheckedItemsGlyphShowsItsDotAndEveryCaptionItsText) {
  Lay(Variant("Beta"));
  ASSERT_EQ(info_.ButtonCount(), 3);
  // The items have captions but no values of their own, so "Beta" is matched by caption and gives
  // index 1.
  EXPECT_EQ(info_.CheckedIndex, 1);
  const TSize glyph = info_.GetGlyphSize();
  // The glyph has to be large enough to leave a middle once a third is cut from each side.
  ASSERT_GT(glyph.cx, 6);
  Paint();
  std::vector<int> dots;
  for (Integer i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TkxGroupBoxButtonViewInfo& button = info_.GroupButton(i);
    EXPECT_EQ(button.Column, 0);
    EXPECT_EQ(button.Row, i);
    EXPECT_EQ(button.GlyphRect.Left, button.Bounds.Left);   // the glyph left of the caption
    TRect middle = button.GlyphRect;
    // Negative amounts shrink the rectangle. A glyph 13 wide loses 4 on each side, leaving the 5
    // in the middle, where the dot is and the outline is not.
    InflateRect(&middle, -glyph.cx / 3, -glyph.cy / 3);
    dots.push_back(DarkPixels(middle));
    // From the glyph's right edge to the button's right edge, so only the caption's letters can be
    // counted.
    EXPECT_GT(DarkPixels(TRect{button.GlyphRect.Right, button.Bounds.Top, button.Bounds.Right, button.Bounds.Bottom}),
              10);
  }
  EXPECT_GT(dots[1], 3);
  EXPECT_EQ(dots[0], 0);
  EXPECT_EQ(dots[2], 0);

  Lay(Variant("Delta"));   // no item: nothing checked
  Paint();
  EXPECT_EQ(info_.CheckedIndex, -1);
  // Button 1 is the one to look at: it was checked in the layout before, and info_ is the same
  // object, so a check left over would show here.
  TRect middle = info_.GroupButton(1).GlyphRect;
  InflateRect(&middle, -glyph.cx / 3, -glyph.cy / 3);
  EXPECT_EQ(DarkPixels(middle), 0);
}

TEST_F(RadioGroupViewTest, ButtonStatesFollowTheMouse) {
  // A first layout with the mouse outside gives the buttons their bounds, which CentreOf reads,
  // and a neutral state to start from.
  Lay(Variant(), TPoint{-1, -1});
  const TPoint over = CentreOf(2);
  // The second and the fourth row have the same input but different results. In the second no
  // press has been seen, so the button stays normal; in the fourth the press of the third row is
  // remembered in info_, so it stays pressed.
  const struct {
    const char* name;
    TShiftState shift;
    Integer button;
    bool enabled;
    TkxEditButtonState state;   // of button 2
  } cases[] = {
      // In order: each layout starts from the states of the one before.
      {"hovered", {}, 0, true, ebsSelected},
      {"moved over with the button held", {ssLeft}, 0, true, ebsNormal},
      {"pressed", {ssLeft}, 1, true, ebsPressed},
      {"still held", {ssLeft}, 0, true, ebsPressed},
      {"disabled", {}, 0, false, ebsDisabled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lay(Variant(), over, c.shift, c.button, c.enabled);
    EXPECT_EQ(info_.Button(2).Data.State, c.state);
    EXPECT_EQ(info_.Button(0).Data.State, c.enabled ? ebsNormal : ebsDisabled);
    // A button is never both hot and pressed here: only the hovered row has a hot button, and only
    // the press and the hold after it have a pressed one.
    EXPECT_EQ(info_.HotButton, c.state == ebsSelected ? 2 : -1);
    EXPECT_EQ(info_.PressedButton, c.state == ebsPressed ? 2 : -1);
  }
}

TEST_F(RadioGroupViewTest, NativeButtonsTakeTheRadioPartsStates) {
  // Lives to the end of the test, so that every layout and the painting happen with it in place.
  const BuiltInStyle theme;
  style_.LookAndFeel()->SetNativeStyle(true);
  Lay(Variant("Beta"));
  // CentreOf is evaluated before Lay starts, so it uses the bounds of the layout above.
  Lay(Variant("Beta"), CentreOf(2));   // button 2 hot, button 1 checked
  // The part is the same for the group's buttons, while the state carries both the mouse and the
  // check. In the values expected here a checked button's state is 4 above the unchecked one: 1
  // and 5 at rest, 4 and 8 when disabled.
  EXPECT_EQ(info_.Button(0).Data.NativePart, 2);
  EXPECT_EQ(info_.Button(0).Data.NativeState, 1);
  EXPECT_EQ(info_.Button(1).Data.NativeState, 5);
  EXPECT_EQ(info_.Button(2).Data.NativeState, 2);
  // Button 2 is now the checked one as well as the one pressed, so its state combines both.
  Lay(Variant("Gamma"), CentreOf(2), {ssLeft}, 1);
  EXPECT_EQ(info_.Button(2).Data.NativeState, 7);
  Lay(Variant("Gamma"), {-1, -1}, {}, 0, false);
  EXPECT_EQ(info_.Button(0).Data.NativeState, 4);
  EXPECT_EQ(info_.Button(2).Data.NativeState, 8);
  // Enabled again and with the mouse away, so that the glyphs painted next differ by the check
  // alone.
  Lay(Variant("Gamma"));
  Paint();
  const auto middleOf = [&](Integer AIndex) {
    TRect middle = info_.GroupButton(AIndex).GlyphRect;
    InflateRect(&middle, -info_.GetGlyphSize().cx / 3, -info_.GetGlyphSize().cy / 3);
    return middle;
  };
  // The checked glyph is compared with an unchecked one, not with zero, so the test does not
  // depend on how dark the theme draws an empty glyph.
  EXPECT_GT(DarkPixels(middleOf(2)), DarkPixels(middleOf(0)));   // the theme's checked part
}

TEST_F(RadioGroupViewTest, TheContentSizeGrowsWithColumnsAcrossAndWithWrappedCaptionsDown) {
  data_ = properties_.CreateViewData(&style_, true);
  const TSize one = data_->GetContentSize(bitmap_.Canvas(), Variant(), TkxEditSizeProperties{});
  properties_.SetColumns(3);
  // View data is made again after each change of the properties, so that each size is measured
  // with the new settings.
  data_ = properties_.CreateViewData(&style_, true);
  const TSize three = data_->GetContentSize(bitmap_.Canvas(), Variant(), TkxEditSizeProperties{});
  EXPECT_GT(three.cx, 2 * one.cx);
  // One column stacks three rows and three columns need one, so the height divides exactly: rows
  // of 20 would give 60 and 20. Any fixed height added around the rows would break the equality.
  EXPECT_EQ(three.cy * 3, one.cy);

  properties_.SetColumns(1);
  properties_.Items()->Items(0)->SetCaption("a caption of several words that cannot fit");
  TkxEditSizeProperties narrow;
  // With the width fixed at 80 both sizes must report 80, so the long caption can only show its
  // need for room in the height, and only when it may wrap.
  narrow.Width = 80;
  data_ = properties_.CreateViewData(&style_, true);
  const TSize single = data_->GetContentSize(bitmap_.Canvas(), Variant(), narrow);
  properties_.SetWordWrap(true);
  data_ = properties_.CreateViewData(&style_, true);
  const TSize wrapped = data_->GetContentSize(bitmap_.Canvas(), Variant(), narrow);
  EXPECT_EQ(single.cx, 80);
  EXPECT_EQ(wrapped.cx, 80);
  EXPECT_GT(wrapped.cy, single.cy);
}

// The fixture for real groups, with a window for each button, on a form; the tests above draw a
// group without any.
class RadioGroupTest : public UiTest {
 protected:
  RadioGroupTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(0, 0, 500, 300);
  }
  // Application outlives the test, and the exception test gives it a handler that refers to a
  // local vector. Clearing it here also covers a test that ends early.
  ~RadioGroupTest() override { Application->OnException = nullptr; }

  // Settles before returning, so callers can use the buttons and their places at once. Every group
  // gets the same bounds, so a second one on the form lies over the first.
  TkxRadioGroup* NewGroup(std::initializer_list<const char*> Captions, Integer Columns = 1) {
    auto* group = new TkxRadioGroup(form_);
    group->SetParent(form_);
    group->SetBounds(8, 40, 300, 150);
    for (const char* caption : Captions) group->Properties()->Items()->Add()->SetCaption(caption);
    group->Properties()->SetColumns(Columns);
    driver_->Settle();
    return group;
  }

  TForm* form_;
  TempFolder folder_;
};

// The group's own arrow keys (a host's in-place group gets them; a form's dialog keys move the
// focus between a standalone group's buttons its own way).
TEST_F(RadioGroupTest, ArrowKeysStopAtTheEndsOfAPartialColumn) {
  TkxRadioGroup* group = NewGroup({"A", "B", "C", "D", "E"}, 3);   // columns A B | C D | E
  // Sends the key straight to the button's window, past the form's dialog keys, and returns the
  // index that has the focus afterwards. Setting the focus first makes each call independent of
  // the one before.
  const auto pressFrom = [&](Integer From, Word Key) {
    group->RadioButton(From)->SetFocus();
    SendMessageA(group->RadioButton(From)->WindowHandle(), WM_KEYDOWN, Key, 0);
    driver_->Settle();
    return group->FocusedButtonIndex();
  };
  EXPECT_EQ(pressFrom(4, VK_DOWN), 4);
  EXPECT_EQ(pressFrom(4, VK_RIGHT), 4);
  // E is at the top of the third column, so Left leads to the top of the second, which is C at
  // index 2.
  EXPECT_EQ(pressFrom(4, VK_LEFT), 2);
  // B is the last of its column: Down stays there and does not run on to C at the top of the next.
  EXPECT_EQ(pressFrom(1, VK_DOWN), 1);
  EXPECT_EQ(pressFrom(1, VK_UP), 0);
  EXPECT_EQ(pressFrom(3, VK_RIGHT), 3);   // no item to the right of D
}

TEST_F(RadioGroupTest, TheButtonsFollowTheItems) {
  TkxRadioGroup* group = NewGroup({"A", "B", "C"});
  // The pointers are kept to show that the remaining buttons are the same objects after a change
  // of the items, not new ones with the same captions.
  TWinControl* first = group->Buttons(0);
  TWinControl* third = group->Buttons(2);
  group->Properties()->Items()->Delete(1);
  ASSERT_EQ(group->ButtonCount(), 2);
  EXPECT_EQ(group->Buttons(0), first);
  // With B gone, the button of C moves from index 2 to 1 and so still stands for its own item.
  EXPECT_EQ(group->Buttons(1), third);
  group->Properties()->Items()->Add()->SetCaption("D");
  ASSERT_EQ(group->ButtonCount(), 3);
  EXPECT_EQ(group->Buttons(1), third);
  EXPECT_EQ(group->RadioButton(2)->Caption(), "D");
}

// Flipping the form mirrors the group itself but not its buttons, which the group places.
TEST_F(RadioGroupTest, FlippingTheFormMovesTheGroupButNotItsButtons) {
  TkxRadioGroup* group = NewGroup({"A", "B"});
  const Integer buttonLeft = group->Buttons(0)->Left();
  form_->FlipChildren(true);
  // The distance of 8 from the left edge becomes a distance of 8 from the right: in a client area
  // 484 wide the group's left would be 484 - 8 - 300 = 176.
  EXPECT_EQ(group->Left(), form_->ClientWidth() - 8 - 300);
  EXPECT_EQ(group->Buttons(0)->Left(), buttonLeft);
}

TEST_F(RadioGroupTest, ItemIndexIsClampedAndNullValuedItemsMatchByCaption) {
  TkxRadioGroup* group = NewGroup({"Jan", "Feb", "Mar"});
  // Past the end the index is cut to the last item, here 2; below zero any value becomes -1, which
  // means nothing checked and a null edit value.
  group->SetItemIndex(5);
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_TRUE(group->RadioButton(2)->Checked());
  EXPECT_EQ(group->GetEditValue().AsString(), "Mar");
  group->SetItemIndex(-7);
  EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_TRUE(group->GetEditValue().IsNull());
  for (Integer i = 0; i < 3; ++i) EXPECT_FALSE(group->RadioButton(i)->Checked());
  group->AssignEditValue(Variant("Feb"));
  EXPECT_EQ(group->ItemIndex(), 1);
  // Once an item has a value it is matched by that value: 10 finds item 0, though its caption is
  // still "Jan".
  group->Properties()->RadioItem(0)->SetValue(Variant(10));
  group->AssignEditValue(Variant(10));
  EXPECT_EQ(group->ItemIndex(), 0);
  std::string text;
  // 99 is neither a value nor a caption of any item, so there is no text to show for it.
  group->Properties()->FormatDisplayText(Variant(99), false, false, text);
  EXPECT_EQ(text, "");
}

TEST_F(RadioGroupTest, AnItemIndexKeptDuringAnUpdateIsAppliedAtItsEndAndAtDesignTimeAtOnce) {
  TkxRadioGroup* group = NewGroup({"A", "B", "C"});
  // Between Updating and Updated the index is only stored: ItemIndex already returns it, but no
  // button is checked until the update ends.
  group->Updating();
  group->SetItemIndex(1);
  EXPECT_FALSE(group->RadioButton(1)->Checked());
  EXPECT_EQ(group->ItemIndex(), 1) << "kept";
  group->Updated();
  EXPECT_TRUE(group->RadioButton(1)->Checked());
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(group->GetEditValue().AsString(), "B");

  TkxRadioGroup* designed = NewGroup({"X", "Y"});
  designed->SetDesigning(true);
  // No update is open, so the index is cut to the last of the two items and applied to the buttons
  // at once.
  designed->SetItemIndex(5);
  EXPECT_TRUE(designed->RadioButton(1)->Checked());
  EXPECT_EQ(designed->ItemIndex(), 1);
  designed->Properties()->Items()->Items(0)->SetCaption("Z");
  EXPECT_EQ(designed->RadioButton(0)->Caption(), "Z") << "the buttons follow their items at design time too";
  designed->SetDesigning(false);
}

// Streamed on its own, a group writes its items, never its buttons: read back, it has one button
// per item.
TEST_F(RadioGroupTest, AStreamedGroupKeepsItsItemsButNotItsButtons) {
  TkxRadioGroup* group = NewGroup({"A", "B", "C"});
  group->SetItemIndex(2);
  TMemoryStream stream;
  stream.WriteComponent(group);
  // The length is passed because the stream is binary and may hold zero bytes, at which a plain C
  // string would end.
  const std::string bytes(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
  EXPECT_EQ(bytes.find("TkxCustomRadioGroupButton"), std::string::npos);
  // Writing left the position at the end, so it goes back to the start before reading.
  stream.SetPosition(0);
  auto* copy = new TkxRadioGroup(form_);
  copy->SetParent(form_);
  stream.ReadComponent(copy);
  driver_->Settle();
  EXPECT_EQ(copy->ButtonCount(), 3);
  // The checked item comes back as well, so the index must be applied to buttons that are
  // themselves made from the items read.
  EXPECT_EQ(copy->ItemIndex(), 2);
}

TEST_F(RadioGroupTest, AReadOnlyGroupIgnoresClicksAndTabSkipsAGroupWithNothingChecked) {
  TkxRadioGroup* group = NewGroup({"A", "B"});
  auto* before = new TEdit(form_);
  before->SetParent(form_);
  before->SetBounds(8, 8, 100, 21);
  // The group was created first, so the edit is moved ahead of it in the tab order. The second
  // edit, created last, comes after, which puts the group between the two.
  before->SetTabOrder(0);
  auto* after = new TEdit(form_);
  after->SetParent(form_);
  after->SetBounds(8, 200, 100, 21);
  driver_->Settle();
  before->SetFocus();
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->FocusedControl(), after);

  group->Properties()->SetReadOnly(true);
  driver_->Click(group->Buttons(1));
  EXPECT_EQ(group->ItemIndex(), -1);
  group->Properties()->SetReadOnly(false);
  // The same click as before, now with read-only off: that it works shows the earlier one was
  // refused and did not simply miss the button.
  driver_->Click(group->Buttons(1));
  EXPECT_EQ(group->ItemIndex(), 1);
  before->SetFocus();
  driver_->PressKey(VK_TAB);
  // With an item checked the group is no longer skipped, and Tab goes to the checked button, not
  // to the first.
  EXPECT_EQ(driver_->FocusedControl(), group->Buttons(1));
}

TEST_F(RadioGroupTest, AnExceptionRaisedByAClickReachesTheApplicationsHandler) {
  TkxRadioGroup* group = NewGroup({"A", "B"});
  std::vector<std::string> reported;
  Application->OnException = [&reported](TObject*, Exception* E) { reported.push_back(E->Message()); };
  // The exception leaves the handler in the middle of a mouse click; the test expects it to be
  // reported once and not to escape from driver_->Click.
  group->OnClick = [](TObject*) { throw Exception("refused"); };
  driver_->Click(group->Buttons(0));
  EXPECT_EQ(reported, std::vector<std::string>{"refused"});
}

TEST_F(RadioGroupTest, AHostsSimulatedClickChecksTheButtonUnderIt) {
  TkxRadioGroup* group = NewGroup({"A", "B", "C"});
  const TRect bounds = group->Buttons(2)->BoundsRect();
  // Button bounds are relative to the group, while the simulated click takes a point in the
  // group's parent, so the group's own left and top are added.
  const TPoint inParent{group->Left() + (bounds.Left + bounds.Right) / 2, group->Top() + (bounds.Top + bounds.Bottom) / 2};
  std::unique_ptr<TkxCustomEditData> data;
  // A click takes two calls at the same point: the press with ssLeft in the shift state, then the
  // release without it.
  group->SimulateMouseClick(TShiftState{ssLeft}, inParent.X, inParent.Y, data);
  group->SimulateMouseClick(TShiftState{}, inParent.X, inParent.Y, data);
  driver_->Settle();
  EXPECT_EQ(group->ItemIndex(), 2);
  group->SimulateMouseClick(TShiftState{ssLeft}, group->Left() + 2, group->Top() + 2, data);   // on the frame
  group->SimulateMouseClick(TShiftState{}, group->Left() + 2, group->Top() + 2, data);
  driver_->Settle();
  EXPECT_EQ(group->ItemIndex(), 2);
}

TEST_F(RadioGroupTest, PreparingForAClickFocusesTheCheckedButton) {
  TkxRadioGroup* group = NewGroup({"A", "B", "C"});
  group->SetItemIndex(1);
  std::unique_ptr<TkxCustomEditData> data;
  group->PrepareForClick(data);
  driver_->Settle();
  EXPECT_EQ(driver_->FocusedControl(), group->Buttons(1));
  // With nothing checked the first button takes the focus, although Tab would pass over such a
  // group.
  TkxRadioGroup* empty = NewGroup({"X", "Y"});
  empty->PrepareForClick(data);
  driver_->Settle();
  EXPECT_EQ(driver_->FocusedControl(), empty->Buttons(0));
}

TEST_F(RadioGroupTest, ButtonsAskTheirGroupForDialogCodesAndReportFocusChanges) {
  TkxRadioGroup* group = NewGroup({"A", "B"});
  auto* inplace = new TkxCustomRadioGroup(form_, true);
  inplace->SetParent(form_);
  inplace->SetBounds(320, 40, 150, 60);
  inplace->ActiveProperties()->Items()->Add()->SetCaption("I");
  driver_->Settle();
  const LRESULT standalone = SendMessageA(group->Buttons(0)->WindowHandle(), WM_GETDLGCODE, 0, 0);
  // A standalone group leaves arrows and Tab to the form. The in-place one asks for both, so that
  // its own key handling and its host get them.
  EXPECT_EQ(standalone & (DLGC_WANTARROWS | DLGC_WANTTAB), 0);
  const LRESULT hosted = SendMessageA(inplace->Buttons(0)->WindowHandle(), WM_GETDLGCODE, 0, 0);
  EXPECT_EQ(hosted & (DLGC_WANTARROWS | DLGC_WANTTAB), DLGC_WANTARROWS | DLGC_WANTTAB);

  int changes = 0;
  group->OnFocusChanged = [&changes](TObject*) { ++changes; };
  group->SetItemIndex(0);
  group->RadioButton(0)->SetFocus();
  driver_->Settle();
  // Entering may report more than one change, so the count is stored and later steps are compared
  // with it instead of a fixed number.
  const int entering = changes;
  EXPECT_GT(entering, 0);
  EXPECT_TRUE(group->Focused());
  // The focus is on one of the group's buttons: Focused counts that as the group's own, while
  // IsContainerFocused does not.
  EXPECT_FALSE(group->IsContainerFocused());
  group->RadioButton(1)->SetFocus();   // from button to button: the group keeps the focus
  driver_->Settle();
  EXPECT_EQ(changes, entering);
  auto* elsewhere = new TEdit(form_);
  elsewhere->SetParent(form_);
  elsewhere->SetBounds(8, 200, 100, 21);
  elsewhere->SetFocus();
  driver_->Settle();
  EXPECT_GT(changes, entering);
  EXPECT_FALSE(group->Focused());
}

TEST_F(RadioGroupTest, TheButtonsMouseAndKeyEventsAreTheGroupsInItsCoordinates) {
  TkxRadioGroup* group = NewGroup({"A", "B"});
  std::vector<TPoint> presses;
  std::string typed;
  group->OnMouseDown = [&presses](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
    presses.push_back(TPoint{X, Y});
  };
  group->OnKeyPress = [&typed](TObject*, char& Key) { typed += Key; };
  TWinControl* button = group->Buttons(1);
  driver_->Click(button);
  ASSERT_EQ(presses.size(), 1u);
  const TRect inGroup = button->BoundsRect();
  // The second button lies a row further down, so a point left in the button's own coordinates
  // could fall outside this rectangle.
  EXPECT_TRUE(PtInRect(&inGroup, presses[0])) << presses[0].X << "," << presses[0].Y;
  button->SetFocus();
  SendMessageA(button->WindowHandle(), WM_CHAR, 'x', 0);
  driver_->Settle();
  EXPECT_EQ(typed, "x");
}

TEST_F(RadioGroupTest, TheButtonsFollowTheGroupsDragTheAcceleratorAndTheStylesLook) {
  TkxRadioGroup* group = NewGroup({"A", "B"});
  group->SetDragMode(dmAutomatic);
  group->ApplyDragKind(dkDock);
  for (Integer i = 0; i < 2; ++i) {
    EXPECT_EQ(group->Buttons(i)->DragMode(), dmAutomatic);
    EXPECT_EQ(group->Buttons(i)->DragKind(), dkDock);
  }
  driver_->Click(group->Buttons(1));   // the press starts the group's drag instead of checking
  EXPECT_EQ(group->ItemIndex(), -1);
  // Back to manual, so that the steps that follow are not taken for the start of a drag.
  group->SetDragMode(dmManual);

  group->SetCaption("&Pick");
  driver_->Settle();
  // 1 means the character was taken: a small p matches the P marked in "&Pick". The q further down
  // matches nothing and gives 0.
  EXPECT_EQ(group->Perform(CM_DIALOGCHAR, 'p', 0), 1);
  driver_->Settle();
  // The dragged press left nothing checked, so the accelerator focuses the first button.
  EXPECT_EQ(driver_->FocusedControl(), group->Buttons(0));
  EXPECT_EQ(group->Perform(CM_DIALOGCHAR, 'q', 0), 0);

  const struct {
    TkxEditBorderStyle border;
    TkxLookAndFeelKind kind;
  } looks[] = {{ebsUltraFlat, lfUltraFlat}, {ebsOffice11, lfOffice11}, {ebsSingle, lfFlat}, {ebs3D, lfStandard}};
  // The border is changed on the group's style only; both buttons must take the matching kind each
  // time, not just when they are created.
  for (const auto& look : looks) {
    SCOPED_TRACE(look.border);
    group->GetStyle()->SetBorderStyle(look.border);
    driver_->Settle();
    EXPECT_EQ(group->RadioButton(0)->LookAndFeel()->Kind(), look.kind);
    EXPECT_EQ(group->RadioButton(1)->LookAndFeel()->Kind(), look.kind);
  }
}

// A host's background for an in-place group shows under its buttons too, in the group's
// coordinates: the host paints the group's left half lime and its right half aqua.
TEST_F(RadioGroupTest, AnInPlaceGroupsButtonsShowTheBackgroundItsHostGives) {
  auto* inplace = new TkxCustomRadioGroup(form_, true);
  inplace->SetParent(form_);
  inplace->SetBounds(20, 40, 150, 40);
  inplace->ActiveProperties()->Items()->Add()->SetCaption("I");
  constexpr Integer kSplit = 75;
  TkxEditCustomBackgroundEvent halves;
  // The event can come without a canvas. Handled is set before that test, so the answer is the
  // same whether or not there is something to paint on.
  halves = [](TObject*, TkxCanvas* Canvas, bool& Handled) {
    Handled = true;
    if (Canvas == nullptr) return;
    Canvas->FillSolidRect(TRect{0, 0, kSplit, 40}, clLime);
    Canvas->FillSolidRect(TRect{kSplit, 0, 150, 40}, clAqua);
  };
  inplace->GetViewInfo()->SetCustomBackgroundHandler(std::move(halves));
  inplace->RadioButton(0)->Invalidate();
  driver_->Settle();
  TkxCustomRadioGroupButton* button = inplace->RadioButton(0);
  // The button must reach past the split, or the pixels read below would not lie on both sides of
  // it.
  ASSERT_GT(button->Width(), kSplit);
  const Picture picture(*driver_, button, folder_);
  const int y = button->Height() / 2;
  // The picture starts at the button's left edge, so the button's Left is taken off the group's x.
  // With a Left of 5 the last lime column, 74, is read at 69 and the first aqua one, 75, at 70.
  EXPECT_EQ(picture.At(kSplit - 1 - button->Left(), y), RGB(0, 255, 0));
  EXPECT_EQ(picture.At(kSplit - button->Left(), y), RGB(0, 255, 255));
  EXPECT_EQ(picture.At(button->Width() - 2, y), RGB(0, 255, 255));
}

// A binding to a source of the test's own: it takes every action it is asked, logging each in its
// group's log.
class TActionTakingBinding : public TkxEditDataBinding {
 public:
  using TkxEditDataBinding::TkxEditDataBinding;
  // Passed by address to the group's constructor, which makes its binding through it.
  static TkxEditDataBinding* Create(TkxCustomEdit* AEdit) { return new TActionTakingBinding(AEdit); }
  bool ExecuteEditAction(TBasicAction*) override { return Asked("binding executes"); }
  bool UpdateEditAction(TBasicAction*) override { return Asked("binding updates"); }

 private:
  // Defined below TBoundRadioGroup, because it needs that class complete to reach its log.
  bool Asked(const char* what);
};

class TBoundRadioGroup : public TkxCustomRadioGroup {
 public:
  // The base is built before log exists, so a binding made there must not write to the log until
  // construction is over.
  explicit TBoundRadioGroup(TComponent* AOwner)
      : TkxCustomRadioGroup(AOwner, false, &TkxRadioGroupProperties::Create, &TActionTakingBinding::Create) {}
  std::vector<std::string> log;
};

bool TActionTakingBinding::Asked(const char* what) {
  // The cast holds only while this binding is used with TBoundRadioGroup, the one class here that
  // passes its Create.
  static_cast<TBoundRadioGroup*>(Edit())->log.push_back(what);
  return true;
}

// An action that works on one target it accepts, logging it there.
class TButtonTargetAction : public TBasicAction {
 public:
  explicit TButtonTargetAction(TComponent* AOwner) : TBasicAction(AOwner) {}
  // With Accepted left null the action turns down every real target, which is how the test makes
  // the button pass it on.
  bool HandlesTarget(TObject* Target) override { return Target == Accepted; }
  void ExecuteTarget(TObject*) override { Log->push_back("button executes"); }
  void UpdateTarget(TObject*) override { Log->push_back("button updates"); }
  TObject* Accepted = nullptr;
  // Used without a null test, so it has to be set before the action is executed or updated.
  std::vector<std::string>* Log = nullptr;
};

TEST_F(RadioGroupTest, TheGroupSeesTheButtonsMessagesFirstAndTakesTheActionsTheyLeave) {
  auto* group = new TBoundRadioGroup(form_);
  group->SetParent(form_);
  group->SetBounds(8, 40, 300, 150);
  for (const char* caption : {"A", "B"}) group->ActiveProperties()->Items()->Add()->SetCaption(caption);
  driver_->Settle();
  TkxCustomRadioGroupButton* button = group->RadioButton(1);

  // Actions: the button's own first, what it does not take the group's binding.
  TButtonTargetAction action(nullptr);
  action.Log = &group->log;
  // Accepted is still null, so the button does not take the action and it goes on to the group's
  // binding, whose answer of true is returned.
  EXPECT_TRUE(button->ExecuteAction(&action));
  EXPECT_TRUE(button->UpdateAction(&action));
  action.Accepted = button;
  EXPECT_TRUE(button->ExecuteAction(&action));
  EXPECT_TRUE(button->UpdateAction(&action));
  // Four calls leave four entries: once the button takes an action, the binding is not asked as
  // well.
  EXPECT_EQ(group->log,
            (std::vector<std::string>{"binding executes", "binding updates", "button executes", "button updates"}));

  // The shortcut of the group's popup menu pressed on a button runs its item, not the group's keys.
  auto* menu = new TPopupMenu(form_);
  auto* item = new TMenuItem(form_);
  int clicks = 0, groupKeys = 0, popups = 0;
  item->SetShortCut(TShortCut('K' | scCtrl));
  item->OnClick = [&clicks](TObject*) { ++clicks; };
  menu->Items()->Add(item);
  group->SetPopupMenu(menu);
  // Counts K alone, since pressing Ctrl is a key press of its own and could reach this handler
  // too.
  group->OnKeyDown = [&groupKeys](TObject*, Word& Key, TShiftState) { groupKeys += Key == 'K'; };
  button->SetFocus();
  driver_->PressKey('K', TShiftState{ssCtrl});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(groupKeys, 0);

  // The context menu asked on a button is the group's, asked once.
  group->OnContextPopup = [&popups](TObject*, TPoint, bool& Handled) {
    ++popups;
    Handled = true;
  };
  // An LPARAM of -1 is how Windows marks a context menu asked for by keyboard, with no mouse
  // position. Since the handler sets Handled, the result is not 0 and the menu itself does not
  // open.
  EXPECT_NE(SendMessageA(button->WindowHandle(), WM_CONTEXTMENU, WPARAM(button->WindowHandle()), LPARAM(-1)), 0);
  EXPECT_EQ(popups, 1);
}

}  // namespace
}  // namespace uitest
