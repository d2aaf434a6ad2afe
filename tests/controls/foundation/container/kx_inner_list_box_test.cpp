// The inner list box: typed-text search on the fake clock, the relays to a recording host, the
// painter-drawn scroll bars over the native ones (values, placement, the corner's colour, the
// position read back at the last page), the drag started on the host and owner drawing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/container/kx_container.h"
#include "controls/foundation/container/kx_inner_list_box.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "controls/foundation/controls/kx_scroll_bar.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_painter.h"
#include "controls/foundation/looks/kx_painter_resources.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/menus/menu.h"
#include "platform/user/input/input_events.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/standard_controls/list_box_window.h"
#include "tests/controls/foundation/foundation_test_support.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

using foundationtest::ScopedUnits;
using Lines = std::vector<std::string>;
using testing::Contains;
using testing::Not;

// A painter whose corner colour no standard painter answers.
class GripPainter : public TkxCustomLookAndFeelPainter {
 public:
  TColor GetSizeGripAreaColor() const override { return clRed; }
};
// GetPainter hands out this object's address, so it sits at namespace scope, where it outlives the
// hosts the tests create.
const GripPainter kGripPainter;

// A host that logs what reaches it; it clears clearKey in KeyDown and answers the wheel with
// wheelHandled.
class RecordingHost : public TkxContainer {
 public:
  using TkxContainer::TkxContainer;
  TkxLookAndFeelPainterClass GetPainter() override { return &kGripPainter; }
  void KeyDown(Word& Key, TShiftState) override {
    log.push_back("KeyDown " + std::to_string(Key));
    // Key is a reference, so zeroing it tells the caller that the host used the key up. With
    // clearKey left at 0 no real key is touched.
    if (Key == clearKey) Key = 0;
  }
  void KeyPress(char& Key) override { log.push_back("KeyPress " + std::to_string(int(Key))); }
  void MouseDown(TMouseButton, TShiftState, Integer X, Integer Y) override {
    // The suffix records InnerMouseDown() while the call is running; the flag is down again once
    // the click is over, so it has to be read here.
    log.push_back("MouseDown " + std::to_string(X) + "," + std::to_string(Y) + (InnerMouseDown() ? " inner" : ""));
  }
  bool DoMouseWheel(TShiftState, Integer, TPoint) override {
    log.push_back("wheel");
    return wheelHandled;
  }
  void DoFocusChanged() override { log.push_back("focus changed"); }
  void DoStartDrag(TDragObject*&) override { log.push_back("drag"); }

  Lines log;
  Word clearKey = 0;
  bool wheelHandled = false;
};

// Both names begin with the bytes ca c1 and part at the third, so two typed bytes still mean item
// 3 and the third byte decides between items 3 and 4.
const char kSomchai[] = "\xca\xc1\xaa\xd2\xc2";       // "สมชาย"
const char kSomying[] = "\xca\xc1\xcb\xad\xd4\xa7";   // "สมหญิง"

// Sets up a form with a hosted list of five items, plus helpers that build unhosted lists and read
// native and painter-drawn bars in comparable form. The form is the owner of the host and of the
// lists NewList makes, so deleting it in the destructor frees them too.
class InnerListBoxTest : public uitest::UiTest {
 protected:
  InnerListBoxTest() {
    form_ = NewForm("Host");
    form_->SetClientWidth(320);
    form_->SetClientHeight(260);
    host_ = new RecordingHost(form_);
    host_->SetName("Box");
    host_->SetBounds(10, 20, 160, 120);
    host_->SetParent(form_);
    list_ = NewList(host_);
    // The link is made from both ends: the list learns its host and the host its inner control.
    // The drag test later cuts the list's end alone.
    list_->SetHostContainer(host_);
    host_->SetInnerControl(list_);
    // The tests rely on these indices, 0 to 4. "Apple" and "apricot" differ in case so that a
    // prefix typed in lower case has to match both.
    for (const char* s : {"Apple", "apricot", "banana", kSomchai, kSomying}) list_->Items()->Add(s);
    list_->OnClick = [this](TObject*) { ++clicks_; };
    driver_->Settle();
  }
  ~InnerListBoxTest() override { delete form_; }

  TkxCustomInnerListBox* NewList(TWinControl* parent) {
    auto* list = new TkxCustomInnerListBox(form_);
    list->SetParent(parent);
    return list;
  }
  // A list of Count items straight on the form, in a rectangle of 5 rows and a half.
  TkxCustomInnerListBox* FormList(Integer Count) {
    TkxCustomInnerListBox* list = NewList(form_);
    // Multiplying first keeps the half row: an ItemHeight of 16 gives 176 / 2 = 88, while 16 * (11
    // / 2) would give 80.
    list->SetBounds(180, 20, 120, list->ItemHeight() * 11 / 2);
    for (Integer i = 0; i < Count; ++i) list->Items()->Add("item " + std::to_string(i));
    driver_->Settle();
    return list;
  }
  // Returns minimum, maximum, page and position in the same order as Emulated, so the two vectors
  // compare directly; index 2 is the page size.
  static std::vector<Integer> Native(TWinControl* list) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(list->Handle(), SB_VERT, &info);
    return {info.nMin, info.nMax, Integer(info.nPage), info.nPos};
  }
  static std::vector<Integer> Emulated(TkxScrollBar* bar) {
    return {bar->Min(), bar->Max(), bar->PageSize(), bar->Position()};
  }
  // The native bar's rectangle in the parent's client coordinates.
  static TRect NativeRect(TWinControl* list, LONG object) {
    SCROLLBARINFO info{};
    QueryScrollBarInfo(list->Handle(), object, info);
    // Mapping from screen to client only shifts the rectangle, so one corner is converted and the
    // size added back. A bar from 400 to 417 on the screen whose left edge maps to 283 ends at 283
    // + 417 - 400 = 300.
    TPoint topLeft{info.rcScrollBar.Left, info.rcScrollBar.Top};
    ScreenToClient(list->Parent()->Handle(), &topLeft);
    return TRect{topLeft.X, topLeft.Y, topLeft.X + info.rcScrollBar.Right - info.rcScrollBar.Left,
                 topLeft.Y + info.rcScrollBar.Bottom - info.rcScrollBar.Top};
  }

  // As a member, this is constructed before the constructor body creates the form and destroyed
  // after the destructor body deletes it, so the units stay in scope for the whole life of the
  // controls.
  ScopedUnits units_{kdUxTheme::kdUxThemeUnit, kdThemeManagerUnit,        kdOffice11Unit, kxLookAndFeelsUnit,
                     kxLookAndFeelPaintersUnit, kxControlsUnit, kxContainerUnit};
  TForm* form_ = nullptr;
  RecordingHost* host_ = nullptr;
  TkxCustomInnerListBox* list_ = nullptr;
  Integer clicks_ = 0;
};

TEST_F(InnerListBoxTest, TypedKeysWithinTheDelaySelectByPrefixOnTheFakeClock) {
  // The rows are one continuous sequence: typed text, selection and clicks_ carry over, so a row
  // can't be moved or dropped alone. A gap of 499 ms extends the text and 500 ms starts a new one.
  // A search that finds an item counts as a click even if the selection stays put: "a" and "ap"
  // both give item 0, yet clicks go from 1 to 2. The miss on 'z' and the Escape after it leave the
  // count at 8.
  const struct {
    UInt64 gap;   // milliseconds since the key before
    char key;
    const char* text;
    Integer itemIndex;
    bool passed;   // the key left for the native list
    Integer clicks;
  } steps[] = {
      {0, 'a', "a", 0, false, 1},
      {499, 'p', "ap", 0, false, 2},   // "Apple" before "apricot"
      {499, 'r', "apr", 1, false, 3},
      {500, 'b', "b", 2, false, 4},    // a new text
      {500, kSomchai[0], "\xca", 3, false, 5},
      {10, kSomchai[1], "\xca\xc1", 3, false, 6},
      {10, kSomying[2], "\xca\xc1\xcb", 4, false, 7},
      {10, '\b', "\xca\xc1", 3, true, 8},   // Backspace drops one byte and passes
      {10, 'z', "\xca\xc1z", 3, false, 8},  // nothing found: consumed all the same
      {10, '\x1b', "\xca\xc1z\x1b", 3, true, 8},
      {600, '\b', "", 0, true, 9},          // after the delay the text starts empty: item 0
  };
  for (const auto& step : steps) {
    // Going through Byte prints the Thai bytes as positive numbers: ca shows as 202, not as -54
    // where char is signed.
    SCOPED_TRACE(testing::Message() << "key " << int(Byte(step.key)) << " after " << step.gap << " ms");
    clock_.Advance(step.gap);
    // ProcessAutoCompleteKey takes the key by reference and zeroes it when it consumes it, so it
    // gets a copy and the row keeps the value to compare with.
    char key = step.key;
    list_->ProcessAutoCompleteKey(key);
    EXPECT_EQ(list_->TypedText(), step.text);
    EXPECT_EQ(list_->ItemIndex(), step.itemIndex);
    EXPECT_EQ(key, step.passed ? step.key : '\0');
    EXPECT_EQ(clicks_, step.clicks);
  }
}

TEST_F(InnerListBoxTest, AFoundItemIsTheOnlySelectedOneAndSwitchedOffKeysReachTheNativeList) {
  list_->SetMultiSelect(true);
  list_->SetSelected(2, true);
  list_->SetSelected(4, true);
  char key = 'a';
  // Items 2 and 4 are selected beforehand, so a count of 1 proves that the search cleared them
  // rather than adding item 0 to them.
  list_->ProcessAutoCompleteKey(key);
  EXPECT_EQ(list_->SelCount(), 1);
  EXPECT_TRUE(list_->Selected(0));
  list_->SetMultiSelect(false);

  // Typed through the keyboard: the native list searches one character at a time.
  for (const bool autoComplete : {true, false}) {
    SCOPED_TRACE(autoComplete);
    list_->SetAutoComplete(autoComplete);
    list_->SetItemIndex(-1);
    list_->SetFocus();
    // Lets the text typed before run out. Without it the 'a' from above would still count and the
    // first pass would search for "aapr", which matches nothing.
    clock_.Advance(1000);
    driver_->Type("apr");
    // With the search on, "apr" leads to "apricot", item 1. With it off, 'a' moves from no
    // selection to item 0, and 'p' and 'r' start no item's text, so the selection stays there.
    EXPECT_EQ(list_->ItemIndex(), autoComplete ? 1 : 0);
  }
}

TEST_F(InnerListBoxTest, KeysMouseWheelAndPopupGoToTheHostFirst) {
  Lines own;
  list_->OnKeyPress = [&](TObject*, char& Key) { own.push_back("OnKeyPress " + std::to_string(int(Key))); };
  list_->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { own.push_back("OnKeyDown " + std::to_string(Key)); };
  // Each row sends one message and lists what the host logs and what the list's own handlers see;
  // an empty own list beside a filled host list means that the key stopped at the host.
  const struct {
    UINT message;
    WPARAM key;
    Lines host;
    Lines own;
  } cases[] = {
      {WM_CHAR, '\t', {}, {}},                                  // Tab reaches nobody
      {WM_CHAR, '\r', {"KeyPress 13"}, {}},                     // Enter: the host only
      {WM_CHAR, 'x', {"KeyPress 120"}, {"OnKeyPress 120"}},
      {WM_KEYDOWN, VK_F5, {"KeyDown 116"}, {}},                 // cleared by the host
      {WM_KEYDOWN, VK_F6, {"KeyDown 117"}, {"OnKeyDown 117"}},
  };
  host_->clearKey = VK_F5;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.message << " " << c.key);
    host_->log.clear();
    own.clear();
    SendMessageA(list_->Handle(), c.message, c.key, 0);
    EXPECT_EQ(host_->log, c.host);
    EXPECT_EQ(own, c.own);
  }

  host_->log.clear();
  driver_->ClickAt(list_, TPoint{5, 7});
  // The host gets the point in its own coordinates, so the list's offset is added: with the list
  // at 2,2 a click at 5,7 is logged as 7,9. Contains is used because the click may log other
  // things as well, such as a focus change.
  EXPECT_THAT(host_->log, Contains("MouseDown " + std::to_string(5 + list_->Left()) + "," +
                                   std::to_string(7 + list_->Top()) + " inner"));
  EXPECT_FALSE(host_->InnerMouseDown());

  // The five original items leave too little to scroll; these make room for a wheel notch to move
  // the top row.
  for (Integer i = 0; i < 20; ++i) list_->Items()->Add("more " + std::to_string(i));
  for (const bool handled : {true, false}) {
    SCOPED_TRACE(handled);
    host_->wheelHandled = handled;
    host_->log.clear();
    // Puts both passes at the same start, so the top index afterwards shows this notch alone: 0
    // when the host handled it, 3 when the list scrolled by itself.
    list_->SetTopIndex(0);
    SendMessageA(list_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    ASSERT_FALSE(host_->log.empty());
    EXPECT_EQ(host_->log.front(), "wheel");
    EXPECT_EQ(list_->TopIndex(), handled ? 0 : 3);
  }

  auto* hostMenu = new TPopupMenu(form_);
  auto* ownMenu = new TPopupMenu(form_);
  list_->SetPopupMenu(ownMenu);
  EXPECT_EQ(list_->GetPopupMenu(), ownMenu);
  host_->SetPopupMenu(hostMenu);
  // The host's menu wins as soon as it has one; until then the list's own menu is the answer, as
  // checked just before.
  EXPECT_EQ(list_->GetPopupMenu(), hostMenu);
}

TEST_F(InnerListBoxTest, FocusChangesReachTheHostUnlessTheFocusComesFromItAndDialogCodesWantCharsAndTab) {
  HWND other = form_->Handle();
  // The wParam names the other window in the change: the one losing the focus for WM_SETFOCUS, but
  // the one receiving it for WM_KILLFOCUS.
  const struct {
    UINT message;
    HWND from;
    bool reported;
  } cases[] = {
      {WM_SETFOCUS, other, true},
      {WM_SETFOCUS, host_->Handle(), false},   // the host handing its focus on
      {WM_KILLFOCUS, other, true},
  };
  for (const auto& c : cases) {
    host_->log.clear();
    SendMessageA(list_->Handle(), c.message, WPARAM(c.from), 0);
    EXPECT_EQ(host_->log == Lines{"focus changed"}, c.reported) << c.message;
  }

  const LRESULT native = DLGC_WANTARROWS | DLGC_WANTCHARS;
  EXPECT_EQ(list_->Perform(WM_GETDLGCODE, 0, 0), native | DLGC_WANTTAB);
  // Holding Ctrl takes DLGC_WANTTAB out of the answer. It is released again before the unhosted
  // check, which would otherwise pass because of Ctrl and prove nothing about the missing host.
  user::InjectKey(VK_CONTROL, true);
  driver_->Settle();
  EXPECT_EQ(list_->Perform(WM_GETDLGCODE, 0, 0), native);
  user::InjectKey(VK_CONTROL, false);
  driver_->Settle();
  TkxCustomInnerListBox* unhosted = FormList(3);
  EXPECT_EQ(unhosted->Perform(WM_GETDLGCODE, 0, 0), native);
}

TEST_F(InnerListBoxTest, ThePainterDrawnBarCoversTheNativeOneAndMovesWithTheList) {
  TkxCustomInnerListBox* list = FormList(20);
  TkxScrollBar* bar = list->VScrollBar();
  ASSERT_TRUE(bar->Visible());
  // The bar is a sibling of the list, not its child, which is why NativeRect converts to the
  // parent's coordinates before the bounds are compared.
  EXPECT_EQ(bar->Parent(), form_);
  EXPECT_EQ(bar->BoundsRect(), NativeRect(list, OBJID_VSCROLL));
  EXPECT_EQ(Emulated(bar), Native(list));
  EXPECT_FALSE(list->HScrollBar()->Visible());
  // Probes of the form's surface: the thumb at the top of the track, the page area below it.
  const TRect thumb = bar->ViewInfo()->ThumbRect();
  const TRect after = bar->ViewInfo()->PageAfterRect();
  // The view info's rectangles are relative to the bar, so its Left and Top are added to reach
  // form coordinates. The 3 pixel inset keeps the probes off the edges.
  EXPECT_NE(driver_->Pixel(form_, bar->Left() + thumb.Left + 3, bar->Top() + thumb.Top + 3),
            driver_->Pixel(form_, bar->Left() + after.Left + 3, bar->Top() + after.Bottom - 3));

  const Integer rows = Native(list)[2];
  const Integer last = 20 - rows;   // the top of the last full page
  // The steps build on each other. With a page of 5, last is 15. If two line-downs there pushed
  // the bar on to 17, the next line-up would give 16 and the list would not move; the expected 14
  // shows that the bar was set back to the list's real position.
  const struct {
    const char* what;
    TScrollCode code;
    Integer dragTo;   // the thumb's position for scTrack
    Integer top;
  } steps[] = {
      {"page down", scPageDown, 0, rows},
      {"thumb drag", scTrack, 7, 7},
      {"to the bottom", scBottom, 0, last},
      {"line down at the last page", scLineDown, 0, last},
      {"another", scLineDown, 0, last},
      {"line up", scLineUp, 0, last - 1},   // moves at once: the bar stayed with the list
      {"to the top", scTop, 0, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // ApplyScrollCode receives just the code, so the target of a drag has to be in the bar's
    // Position beforehand.
    if (step.code == scTrack) bar->SetPosition(step.dragTo);
    bar->ApplyScrollCode(step.code);
    EXPECT_EQ(list->TopIndex(), step.top);
    EXPECT_EQ(bar->Position(), step.top);
    EXPECT_EQ(Emulated(bar), Native(list));
  }
}

TEST_F(InnerListBoxTest, BarsWaitForRedrawAndFollowTheNativeBarsState) {
  TkxCustomInnerListBox* list = FormList(4);
  TkxScrollBar* bar = list->VScrollBar();
  EXPECT_FALSE(bar->Visible()) << "the items fit";
  list->Items()->BeginUpdate();
  for (Integer i = 0; i < 16; ++i) list->Items()->Add("more");
  EXPECT_FALSE(bar->Visible());
  list->Items()->EndUpdate();
  ASSERT_TRUE(bar->Visible());
  EXPECT_EQ(Emulated(bar), Native(list));
  SendMessageA(list->Handle(), WM_SETREDRAW, FALSE, 0);
  list->Items()->Add("one more");
  // The maximum is the last item's index: 20 items give 19. The 21st, added while redraw is off,
  // shows up as 20 once redraw is on again.
  EXPECT_EQ(bar->Max(), 19);
  SendMessageA(list->Handle(), WM_SETREDRAW, TRUE, 0);
  EXPECT_EQ(bar->Max(), 20);

  list->SetEnabled(false);
  list->UpdateScrollBars();
  EXPECT_FALSE(bar->Enabled()) << "a disabled list's bar";
  list->SetEnabled(true);
  list->UpdateScrollBars();
  EXPECT_TRUE(bar->Enabled());
  ShowScrollBar(list->Handle(), SB_VERT, FALSE);
  list->UpdateScrollBars();
  EXPECT_FALSE(bar->Visible()) << "a hidden native bar";
  // A hidden bar gives up its rectangle as well, so no stale bounds remain over the list.
  EXPECT_EQ(bar->BoundsRect(), TRect{});
}

TEST_F(InnerListBoxTest, TheCornerBetweenBothBarsTakesTheHostPaintersColour) {
  // Brings up both bars: 30 items overflow the height, and a range of 0 to 300 with a page of 50
  // plus a matching horizontal extent give the horizontal bar something to scroll.
  const auto showBoth = [&](TkxCustomInnerListBox* list) {
    for (Integer i = 0; i < 30; ++i) list->Items()->Add("wide " + std::to_string(i));
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 300, 50, 0, 0};
    ShowScrollBar(list->Handle(), SB_HORZ, TRUE);
    SetScrollInfo(list->Handle(), SB_HORZ, &info, TRUE);
    SendMessageA(list->Handle(), LB_SETHORIZONTALEXTENT, 300, 0);
    driver_->Settle();
  };
  const struct {
    const char* what;
    bool hosted;
    COLORREF corner;
  } cases[] = {{"hosted", true, ColorToRGB(clRed)}, {"unhosted", false, ColorToRGB(clBtnFace)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TkxCustomInnerListBox* list = c.hosted ? list_ : FormList(0);
    showBoth(list);
    ASSERT_TRUE(list->HScrollBar()->Visible());
    ASSERT_TRUE(list->VScrollBar()->Visible());
    EXPECT_EQ(list->HScrollBar()->BoundsRect(), NativeRect(list, OBJID_HSCROLL));
    const TRect grip = list->GetSizeGripRect();
    ASSERT_FALSE(IsRectEmpty(&grip));
    EXPECT_EQ(grip.Width(), list->VScrollBar()->Width());
    EXPECT_EQ(grip.Height(), list->HScrollBar()->Height());
    // A wParam of 1 in place of a region handle asks for the whole frame, corner included.
    list->Perform(WM_NCPAINT, 1, 0);
    EXPECT_EQ(user::WindowPixel(list->Handle(), grip.Left + 2, grip.Top + 2), c.corner);

    // WM_PRINT with PRF_NONCLIENT paints the corner on the DC it is given.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC because a fresh memory DC holds a monochrome bitmap, and one
    // compatible with that could not show the corner's colour.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, list->Width(), list->Height());
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(list->Handle(), WM_PRINT, WPARAM(dc), PRF_NONCLIENT | PRF_CLIENT);
    EXPECT_EQ(GetPixel(dc, grip.Left + 2, grip.Top + 2), c.corner);
    // The bitmap has to be out of the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}

TEST_F(InnerListBoxTest, APressOnASelectedItemOfAMultiSelectListStartsTheHostsDragAndKeepsTheSelection) {
  list_->SetMultiSelect(true);
  list_->SetDragMode(dmAutomatic);
  // Each row starts with items 1 and 2 selected and the anchor on 4. Ctrl on item 3 adds it,
  // giving 01110; Shift on item 1 selects from the anchor back to it, giving 01111. Neither drags,
  // while Ctrl on an item already selected does and leaves 01100.
  const struct {
    const char* what;
    bool hosted;
    TShiftState shift;
    Integer item;
    bool drag;
    const char* selection;
  } cases[] = {
      {"selected item", true, {}, 1, true, "01100"},
      {"unselected item", true, {}, 3, true, "00010"},
      {"with Ctrl on a selected item", true, {ssCtrl}, 1, true, "01100"},
      {"with Ctrl", true, {ssCtrl}, 3, false, "01110"},
      {"with Shift", true, {ssShift}, 1, false, "01111"},
      {"unhosted", false, {}, 1, false, "01100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    list_->SetHostContainer(c.hosted ? host_ : nullptr);
    list_->ClearSelection();
    list_->SetSelected(1, true);
    list_->SetSelected(2, true);
    // Clicks move the anchor, so it is set anew for each row; the Shift row depends on it.
    SendMessageA(list_->Handle(), LB_SETANCHORINDEX, 4, 0);
    host_->log.clear();
    const TRect r = list_->ItemRect(c.item);
    driver_->ClickAt(list_, TPoint{r.Left + 3, r.Top + 2}, c.shift);
    if (c.drag)
      EXPECT_THAT(host_->log, Contains("drag"));
    else
      EXPECT_THAT(host_->log, Not(Contains("drag")));
    host_->EndDrag(false);
    list_->EndDrag(false);   // unhosted, the list drags itself
    std::string selection;
    for (Integer i = 0; i < list_->Items()->Count(); ++i) selection += list_->Selected(i) ? '1' : '0';
    EXPECT_EQ(selection, c.selection);
    EXPECT_EQ(list_->DragMode(), dmAutomatic);
  }
}

TEST_F(InnerListBoxTest, SelectedItemsDrawInHighlightColoursWithAFocusRectOnlyWhereShown) {
  TkxCustomInnerListBox* list = FormList(5);
  list->SetStyle(lbOwnerDrawFixed);
  list->SetItemIndex(1);
  SendMessageA(list->Handle(), WM_SETFOCUS, WPARAM(form_->Handle()), 0);
  const TRect r = list->ItemRect(1);
  // The pass without a handler must come first, as the handler set in the second stays on the
  // list.
  for (const bool ownDrawing : {false, true}) {
    SCOPED_TRACE(ownDrawing);
    // The handler sets no brush of its own, so the highlight found below shows that the list
    // prepared the canvas colours before calling it.
    if (ownDrawing)
      list->OnDrawItem = [&](TWinControl*, Integer, TRect Rect, TOwnerDrawState) { list->Canvas()->FillRect(Rect); };
    list->Repaint();
    driver_->Settle();
    EXPECT_EQ(driver_->Pixel(list, r.Right - 30, (r.Top + r.Bottom) / 2), ColorToRGB(clHighlight));
    // The focus rectangle's dotted frame crosses the highlight along the row's top edge.
    Integer dotted = 0;
    // The frame is dotted, so one probe could fall into a gap; eight neighbouring pixels are sure
    // to meet a dot if the frame is there.
    for (Integer x = r.Left; x < r.Left + 8; ++x)
      if (driver_->Pixel(list, x, r.Top) != ColorToRGB(clHighlight)) ++dotted;
    // The list draws the focus rectangle with its default drawing and leaves it out when
    // OnDrawItem does the work.
    EXPECT_EQ(dotted > 0, !ownDrawing);
  }
}

}  // namespace
