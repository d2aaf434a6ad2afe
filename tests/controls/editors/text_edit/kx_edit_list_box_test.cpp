// The edit list box over a test lookup of 1,000 items: placeholders read through GetItem, the
// item count, hot track, the wheel's line scrolls, the item-selected handler, the focused look
// after showing, where the text starts, the row height and the focus rectangle by editing style,
// also as drawn in a shown popup.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/text_edit/kx_edit_list_box.h"
#include "controls/editors/text_edit/kx_text_edit_properties.h"
#include "controls/foundation/container/kx_custom_popup_window.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/controls/bidi.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/form.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "tests/controls/editors/text_edit/styled_text_properties.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// A list over a lookup of "item 0" .. "item 999"; it logs the items asked for, the WM_VSCROLL codes
// it receives and the states of the items it draws.
class TLookupList : public TkxCustomEditListBox {
 public:
  using TkxCustomEditListBox::TkxCustomEditListBox;
  // Each request is logged in order, repeats included, so a test can tell which rows a repaint
  // asked for and whether one was asked for twice.
  void GetItem(Integer AIndex, std::string& Text) override {
    asked.push_back(AIndex);
    Text = "item " + std::to_string(AIndex);
  }
  // The code is logged before the inherited handling and taken from the whole WParam, so it equals
  // a bare SB_ code when the high word, the thumb position, is zero.
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_VSCROLL) scrolls.push_back(Integer(Message.WParam));
    TkxCustomEditListBox::WndProc(Message);
  }
  // The inherited drawing still runs, so pixel checks see the real row while focusedDrawn tells
  // which rows were drawn with the focused state.
  bool CustomDrawItem(Integer AIndex, const TRect& Rect, TOwnerDrawState State) override {
    if (State.Contains(odFocused)) focusedDrawn.push_back(AIndex);
    return TkxCustomEditListBox::CustomDrawItem(AIndex, Rect, State);
  }
  std::vector<Integer> asked, scrolls, focusedDrawn;
};

// A standalone editor (the false) with the standard text properties, which the focus-rectangle
// test switches from free text to no typing.
class TTextEditor : public TkxCustomEdit {
 public:
  explicit TTextEditor(TComponent* AOwner) : TkxCustomEdit(AOwner, false, &TkxCustomTextEditProperties::Create) {}
};

using edittest::gStyle;

// An editor of the editing style the test chose.
class TStyledEditor : public TkxCustomEdit {
 public:
  explicit TStyledEditor(TComponent* AOwner) : TkxCustomEdit(AOwner, false, &edittest::TStyledProperties::Create) {}
};

// Puts an edit and the list side by side on one form. The edit takes the focus, so whatever
// focused look the list shows does not come from the keyboard focus.
class EditListBoxTest : public uitest::UiTest {
 protected:
  EditListBoxTest() {
    form_ = NewForm("Host");
    form_->SetClientWidth(300);
    form_->SetClientHeight(240);
    other_ = new TEdit(form_);
    other_->SetParent(form_);
    other_->SetBounds(160, 10, 100, 21);
    list_ = new TLookupList(form_);
    list_->SetStyle(lbOwnerDrawVariable);
    list_->SetBounds(10, 10, 120, 200);
    list_->SetParent(form_);
    list_->SetItemCount(1000);
    // The index is read while the event runs, so selected_ holds what a handler would see at that
    // moment, one entry for each event.
    list_->OnItemSelected = [this](TObject*) { selected_.push_back(list_->ItemIndex()); };
    other_->SetFocus();
    driver_->Settle();
  }
  // The edit and the list were created with the form as their owner, so freeing it frees them too.
  ~EditListBoxTest() override { delete form_; }

  TForm* form_ = nullptr;
  TEdit* other_ = nullptr;
  TLookupList* list_ = nullptr;
  std::vector<Integer> selected_;
};

TEST_F(EditListBoxTest, ItemsArePlaceholdersDrawnFromTheLookupAndTheCountFollows) {
  EXPECT_EQ(list_->Items()->Count(), 1000);
  EXPECT_EQ(list_->Items()->Strings(500), "");
  // Requests from the painting done while the fixture settled are dropped, leaving those of the
  // one repaint below.
  list_->asked.clear();
  list_->Repaint();
  driver_->Settle();
  const Integer height = list_->GetItemHeight(-1);
  // Rounds up so that a partly visible last row counts: with a client height of 200 and rows of
  // 13, (200 + 12) / 13 gives 16, that is 15 full rows and a cut one.
  const Integer rows = (list_->ClientHeight() + height - 1) / height;
  std::vector<Integer> shown;
  for (Integer i = 0; i < rows; ++i) shown.push_back(i);
  EXPECT_EQ(list_->asked, shown) << "only the rows in view are asked for";
  // The count shrinks, grows past the first size and drops to zero, each time without rebuilding
  // the list.
  for (const Integer count : {10, 1200, 0}) {
    list_->SetItemCount(count);
    EXPECT_EQ(list_->Items()->Count(), count);
  }
}

// The inset is measured as a difference between two drawings, because a glyph has blank columns of
// its own and the first inked column alone would not give it.
TEST_F(EditListBoxTest, RowsAreAsHighAsWgAndTextStartsTwoPixelsInFromTheReadingSide) {
  TkxScreenCanvas canvas;
  canvas.SetFont(list_->Font());
  const Integer height = canvas.GetTextHeight("Wg");
  EXPECT_EQ(list_->ItemRect(1).Top, height);
  EXPECT_EQ(list_->GetHeight(8), 8 * height);
  EXPECT_EQ(list_->GetItemWidth(3), canvas.GetTextWidth("item 3"));
  // A single item leaves row 0 as the one row with text, the same "item 0" that the reference
  // bitmap shows.
  list_->SetItemCount(1);
  const TRect r = list_->ItemRect(0);
  // The first column holding ink, counted from the left or the right of a row of the list's width.
  const auto inkColumn = [&](const auto& pixel, bool fromRight) {
    // Columns are the outer loop, so the first hit is the outermost inked column on the chosen
    // side. The answer is a distance from that side, or -1 for a row without ink.
    for (Integer step = 0; step < r.Right - r.Left; ++step) {
      const Integer x = fromRight ? r.Right - 1 - step : r.Left + step;
      for (Integer y = r.Top; y < r.Bottom; ++y)
        if (pixel(x, y) != ColorToRGB(clWindow)) return step;
    }
    return Integer(-1);
  };
  // "item 0" drawn flush on a bitmap tells the glyphs' own blank columns.
  TBitmap reference;
  // Sized to the row's right and bottom edges, so the row's own coordinates can be used unchanged
  // on the bitmap.
  reference.SetSize(r.Right, r.Bottom);
  const auto referenceInk = [&](UINT align, bool fromRight) {
    reference.Canvas()->Brush()->SetColor(clWindow);
    reference.Canvas()->FillRect(r);
    reference.Canvas()->Font()->Assign(list_->Font());
    // DrawTextA goes straight to the device context, past the canvas, so the font and brush must
    // be selected into the handle beforehand.
    reference.Canvas()->RequiredState({csHandleValid, csFontValid, csBrushValid});
    TRect text = r;
    DrawTextA(reference.Canvas()->Handle(), "item 0", 6, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
    return inkColumn([&](Integer x, Integer y) { return GetPixel(reference.Canvas()->Handle(), x, y); }, fromRight);
  };
  const auto listInk = [&](bool fromRight) {
    list_->Repaint();
    driver_->Settle();
    return inkColumn([&](Integer x, Integer y) { return driver_->Pixel(list_, x, y); }, fromRight);
  };
  // If the flush text has its first ink in column 1, the list's must be in column 3.
  EXPECT_EQ(listInk(false), referenceInk(DT_LEFT, false) + 2);
  // This setting lies outside the list and its form, so it has to be put back at the end or later
  // tests would inherit it.
  SetSysLocaleMiddleEast(true);
  list_->SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(listInk(true), referenceInk(DT_RIGHT, true) + 2);
  SetSysLocaleMiddleEast(false);
}

TEST_F(EditListBoxTest, HotTrackTheWheelAndSelectionReachTheirHandlers) {
  const Integer row = list_->GetItemHeight(-1);
  const struct {
    const char* what;
    bool hotTrack;
    bool capture;
    Integer expected;
  } moves[] = {{"hot track", true, false, 3}, {"off", false, false, -1}, {"capturing", true, true, -1}};
  for (const auto& m : moves) {
    SCOPED_TRACE(m.what);
    // Starts each case without a selection, so an expected -1 means that the mouse move changed
    // nothing.
    list_->SetItemIndex(-1);
    list_->SetHotTrack(m.hotTrack);
    if (m.capture) SetCapture(list_->Handle());
    // Two pixels below the top of row 3, counted from 0: with rows of 13 the point is at 41,
    // inside 39 to 51.
    list_->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(10, 3 * row + 2));
    if (m.capture) ReleaseCapture();
    EXPECT_EQ(list_->ItemIndex(), m.expected);
  }

  // With the top at 0, the top index after the wheel message equals the number of lines scrolled.
  list_->SetTopIndex(0);
  SendMessageA(list_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  // The log was not cleared before, so this also shows that no scroll message came earlier in the
  // test.
  EXPECT_EQ(list_->scrolls, std::vector<Integer>(size_t(user::WheelScrollLines(-WHEEL_DELTA)), SB_LINEDOWN));
  EXPECT_EQ(list_->TopIndex(), user::WheelScrollLines(-WHEEL_DELTA));

  selected_.clear();
  list_->SetItemIndex(5);
  // Which item lies under this point depends on how far the wheel scrolled the list, so the
  // click's entry is compared with ItemIndex and not with a fixed number.
  driver_->ClickAt(list_, TPoint{10, 2 * row + 2});
  EXPECT_THAT(selected_, testing::ElementsAre(5, testing::_)) << "the code's change, then the click's";
  EXPECT_EQ(selected_.back(), list_->ItemIndex());
}

TEST_F(EditListBoxTest, AfterShowingTheSelectionLooksFocusedWhileTheFocusStays) {
  list_->SetItemIndex(2);
  // Clears the log, forces one full repaint and answers the rows drawn focused in it, so each call
  // describes the present look alone.
  const auto focusedRows = [&] {
    list_->focusedDrawn.clear();
    list_->Repaint();
    driver_->Settle();
    return list_->focusedDrawn;
  };
  EXPECT_EQ(focusedRows(), std::vector<Integer>{2}) << "shown when placed on the form";
  // Sent by hand, since the list never held the focus: the message changes the list's look and
  // leaves the real focus where it is.
  SendMessageA(list_->Handle(), WM_KILLFOCUS, WPARAM(other_->Handle()), 0);
  EXPECT_TRUE(focusedRows().empty());
  list_->Perform(CM_SHOWINGCHANGED, 0, 0);
  EXPECT_EQ(focusedRows(), std::vector<Integer>{2});
  EXPECT_EQ(GetFocus(), other_->Handle());
}

// The same list class answers differently by where it sits: on a plain form it has no editor to
// ask, while inside a popup it finds the editor the popup was created for.
TEST_F(EditListBoxTest, TheFocusRectangleShowsForEditorsThatAllowNoFreeTyping) {
  EXPECT_FALSE(list_->ShowsFocusRect()) << "outside a popup";
  auto* editor = new TTextEditor(form_);
  editor->SetParent(form_);
  auto* popup = new TkxCustomPopupWindow(editor);
  auto* list = new TLookupList(popup);
  list->SetParent(popup);
  EXPECT_EQ(list->GetEdit(), editor);
  auto* properties = dynamic_cast<TkxCustomTextEditProperties*>(editor->GetActiveProperties());
  ASSERT_NE(properties, nullptr);
  EXPECT_FALSE(list->ShowsFocusRect()) << "free text";
  // Changes the existing properties in place, so the second answer shows that the list asks the
  // editor anew and keeps no earlier result.
  properties->SetHideCursor(true);
  EXPECT_TRUE(list->ShowsFocusRect()) << "no typing";
  // The list is owned by the popup and goes with it; the editor stays with the form.
  delete popup;
}

// The list in a shown popup of an editor of each style, with item 1 selected and drawn focused:
// the focus rectangle's dotted frame crosses the highlight along the row's top edge only where
// the editor allows no free typing.
TEST_F(EditListBoxTest, TheFocusRectangleIsDrawnOnlyForListOnlyAndNoTypingEditors) {
  const struct {
    TkxTextEntryStyle style;
    bool focusRect;
  } cases[] = {{tesFreeText, false}, {tesListAssisted, false}, {tesListOnly, true}, {tesNoTyping, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    // Set before the editor is created, so that the editor and its popup list live wholly under
    // this style.
    gStyle = c.style;
    auto* editor = new TStyledEditor(form_);
    editor->SetParent(form_);
    auto* popup = new TkxCustomPopupWindow(editor);
    popup->SetBounds(20, 20, 120, 100);
    auto* list = new TLookupList(popup);
    list->SetStyle(lbOwnerDrawVariable);
    list->SetBounds(0, 0, 120, 100);
    list->SetParent(popup);
    list->SetItemCount(5);
    list->SetItemIndex(1);
    ShowWindow(popup->Handle(), SW_SHOWNOACTIVATE);
    // Stands in for a real focus change, so that item 1 is drawn focused although the popup was
    // shown without being activated.
    SendMessageA(list->Handle(), WM_SETFOCUS, WPARAM(editor->Handle()), 0);
    list->Repaint();
    driver_->Settle();
    EXPECT_EQ(list->ShowsFocusRect(), c.focusRect);
    const TRect r = list->ItemRect(1);
    // Taken near the right end, past the short text, to prove that the row is highlighted. Without
    // that, the count below would find foreign pixels in any row.
    EXPECT_EQ(driver_->Pixel(list, r.Right - 10, (r.Top + r.Bottom) / 2), ColorToRGB(clHighlight));
    // A dotted frame changes some of the edge's pixels and leaves others, so one differing pixel
    // among the first eight is enough, whatever the phase of the dots.
    Integer dotted = 0;
    for (Integer x = r.Left; x < r.Left + 8; ++x)
      if (driver_->Pixel(list, x, r.Top) != ColorToRGB(clHighlight)) ++dotted;
    EXPECT_EQ(dotted > 0, c.focusRect);
    delete popup;
    delete editor;
  }
  // The style is shared by the whole test program, so it goes back to free text for the tests that
  // follow.
  gStyle = tesFreeText;
}

}  // namespace
