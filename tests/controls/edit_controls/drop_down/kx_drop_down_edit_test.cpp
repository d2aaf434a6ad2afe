// The drop-down editor base: its properties' rules, the keys and what each close commits, the order
// of the events of one opening, the show request (queued once, cancelled by leaving, finishing in
// place and destruction), the close button, the drop-down button of an open popup, typing and
// pasting, and handlers that raise or free the editor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/edit_controls/drop_down/kx_drop_down_edit.h"
#include "tests/controls/edit_controls/drop_down_test_support.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/popup_window/kx_edit_popup_window.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "platform/core/runtime/units.h"
#include "platform/shims/libraries/input_method.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/drag_object.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/input_events.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Drives a drop-down editor with keys, mouse and direct calls and checks when its popup opens, how
// it closes and in what order its events arrive. Each test starts with a form holding a focused
// drop-down editor and a plain edit to move the focus to. The panel editors write their events to
// one shared log, which the tests empty before a step and compare after it. SetPopupOpen only
// queues a show message, so a test that uses it must let the driver settle before the popup can be
// visible. The later fixture adds a second editor whose popup holds a lookup list.
class DropDownTest : public UiTest {
 protected:
  DropDownTest() {
    // A fixed work area of 1024 by 768, so the room a popup has does not depend on the machine;
    // the destructor resets the metrics for the tests that follow.
    user::SetWorkArea(TRect{0, 0, 1024, 768});
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(100, 100, 400, 300);
    other_ = new TEdit(form_);
    other_->SetParent(form_);
    other_->SetBounds(8, 100, 100, 21);
    edit_ = NewEdit();
    driver_->Settle();
    edit_->SetFocus();
    driver_->Settle();
    // Whatever creating and focusing the editor logged is dropped, so a test's first Take holds
    // only what the test itself caused.
    log_.clear();
  }
  // The forms are deleted in the destructor's body, while log_ still exists, because an editor
  // going down with a request queued still logs its closing steps. The loop goes through Screen
  // and not form_, since a test may already have freed the form.
  ~DropDownTest() override {
    while (Screen->CustomFormCount() > 0) delete Screen->CustomForms(0);
    user::ResetSystemMetrics();
  }

  PanelDropDown* NewEdit() {
    auto* edit = new PanelDropDown(form_, log_);
    edit->SetParent(form_);
    edit->SetBounds(8, 8, 150, 21);
    return edit;
  }
  bool Open() const { return edit_->IsPopupVisible(); }
  // Reads and empties the log in one step, so two calls in a row split the events into what came
  // before and after the action between them.
  Lines Take() { return std::exchange(log_, {}); }

  Lines log_;
  TForm* form_ = nullptr;
  TEdit* other_ = nullptr;
  PanelDropDown* edit_ = nullptr;
};

// The popup reads as its editor does: the editor's BiDi mode when made, and each change after.
TEST_F(DropDownTest, ThePopupTakesTheEditorsBiDiModeAndFollowsItsChange) {
  // The popup is not opened in this test: its window is there while closed, and a change of the
  // editor's mode has to reach it then, not at the next opening.
  ASSERT_NE(edit_->PopupWindow(), nullptr);
  EXPECT_EQ(edit_->PopupWindow()->BiDiMode(), edit_->BiDiMode());
  for (const TBiDiMode mode : {bdRightToLeft, bdRightToLeftNoAlign, bdLeftToRight}) {
    edit_->SetBiDiMode(mode);
    EXPECT_EQ(edit_->PopupWindow()->BiDiMode(), mode);
  }
}

// A faded or see-through form lends its look to the popup its editor opens.
TEST_F(DropDownTest, ThePopupTakesTheFormsLayeredLook) {
  // The form's look is set after the editor was made and before the popup opens, so a look read
  // once at the editor's creation would fail here.
  form_->SetAlphaBlend(true);
  form_->SetAlphaBlendValue(180);
  form_->SetTransparentColor(true);
  form_->SetTransparentColorValue(clLime);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  TkxCustomEditPopupWindow* window = edit_->PopupWindow();
  EXPECT_TRUE(window->AlphaBlend());
  EXPECT_EQ(window->AlphaBlendValue(), 180);
  EXPECT_TRUE(window->TransparentColor());
  EXPECT_EQ(window->TransparentColorValue(), clLime);
}

TEST_F(DropDownTest, ThePropertiesClampThePopupSizeAndMapTheAlignment) {
  TkxCustomDropDownEditProperties* p = edit_->Properties();
  ASSERT_EQ(p->Buttons()->Count(), 1);
  EXPECT_EQ(p->Buttons()->Items(0)->Kind(), bkDown);
  p->SetPopupMinWidth(100);
  p->SetPopupWidth(50);
  EXPECT_EQ(p->PopupWidth(), 100);
  // Zero is exempt from the minimum: with a minimum of 100, a width of 50 becomes 100 but 0 stays
  // 0.
  p->SetPopupWidth(0);
  EXPECT_EQ(p->PopupWidth(), 0);
  p->SetPopupWidth(150);
  // A negative minimum is held as 0, and lowering the minimum leaves the width of 150 alone. Only
  // raising it above the width moves the width, as 30 becoming 60 shows next.
  p->SetPopupMinWidth(-5);
  EXPECT_EQ(p->PopupMinWidth(), 0);
  EXPECT_EQ(p->PopupWidth(), 150);
  p->SetPopupWidth(30);
  p->SetPopupMinWidth(60);
  EXPECT_EQ(p->PopupWidth(), 60);   // raised with its new minimum
  p->SetPopupMinHeight(80);
  p->SetPopupHeight(10);
  EXPECT_EQ(p->PopupHeight(), 80);
  for (const TAlignment a : {taCenter, taRightJustify, taLeftJustify}) {
    p->SetPopupAlignment(a);
    EXPECT_EQ(p->PopupAlignment(), a);
  }
  p->SetPopupAlignment(taRightJustify);
  // The alignment can be read in two forms, and setting the one must show in the other:
  // taRightJustify reads as pahRight.
  EXPECT_EQ(p->PopupAlignX(), pahRight);
}

TEST_F(DropDownTest, TheGlyphMakesTheArrowButtonAGlyphButtonAndAssignCopiesThePopupSettings) {
  TkxCustomDropDownEditProperties* p = edit_->Properties();
  TBitmap glyph;
  glyph.SetSize(8, 8);
  p->SetButtonGlyph(&glyph);
  EXPECT_EQ(p->Buttons()->Items(0)->Kind(), bkGlyph);
  p->SetButtonGlyph(nullptr);
  EXPECT_EQ(p->Buttons()->Items(0)->Kind(), bkDown);
  p->Buttons()->Add()->SetKind(bkEllipsis);
  p->SetButtonGlyph(&glyph);
  // Moving the arrow index takes the glyph along. Button 1, an ellipsis until now, becomes the
  // glyph button, and button 0 goes back to bkDown with no glyph left to store.
  p->SetArrowButtonIndex(1);
  EXPECT_EQ(p->ArrowButtonIndex(), 1);
  EXPECT_EQ(p->Buttons()->Items(1)->Kind(), bkGlyph);
  EXPECT_EQ(p->Buttons()->Items(0)->Kind(), bkDown);
  EXPECT_FALSE(p->Buttons()->Items(0)->GlyphStored());

  // The copy is made without an owner and starts from its own defaults, so the values expected
  // below have to come through Assign. The event handler is checked too, not just the plain
  // settings.
  PanelProperties copy(nullptr);
  p->SetPopupSizeable(true);
  p->SetPopupMinHeight(90);
  p->SetPostPopupValueOnTab(true);
  p->SetPopupAlignment(taCenter);
  copy.Assign(p);
  EXPECT_TRUE(copy.PopupSizeable());
  EXPECT_EQ(copy.PopupMinHeight(), 90);
  EXPECT_TRUE(copy.PostPopupValueOnTab());
  EXPECT_EQ(copy.PopupAlignment(), taCenter);
  EXPECT_TRUE(bool(copy.OnInitPopup));
}

TEST_F(DropDownTest, KeysCloseWithTheirReasonsAndTheEventsComeInOrder) {
  const struct {
    Word key;
    TShiftState shift;
    bool refuseEditing;
    Lines closing;
  } cases[] = {
      // First, while no editing has begun: Enter refused by OnEditing cancels.
      {VK_RETURN, {}, true, {"Closed", "ClosePopup 3", "CloseUp"}},
      {VK_F4, {}, false, {"Closed", "ClosePopup 2", "CloseUp"}},
      {VK_UP, {ssAlt}, false, {"Closed", "ClosePopup 2", "CloseUp"}},
      {VK_DOWN, {ssAlt}, false, {"Closed", "ClosePopup 2", "CloseUp"}},
      {VK_ESCAPE, {}, false, {"Closed", "ClosePopup 3", "CloseUp"}},
      {VK_RETURN, {}, false, {"Closed", "ClosePopup 4", "CloseUp"}},
  };
  for (const auto& c : cases) {
    // The handler refers to an element of cases, which outlives the loop, so it is still valid for
    // the Alt+Down press after the last round.
    edit_->OnEditing = [&c](TObject*, bool& CanEdit) { CanEdit = !c.refuseEditing; };
    driver_->PressKey(VK_F4);
    ASSERT_TRUE(Open()) << c.key;
    EXPECT_EQ(Take(), (Lines{"InitPopup", "Popup"}));
    driver_->PressKey(c.key, c.shift);
    EXPECT_FALSE(Open()) << c.key;
    EXPECT_EQ(Take(), c.closing) << c.key;
    // The expected reason is cut from the second closing line: "ClosePopup " is 11 characters, so
    // "ClosePopup 3" leaves "3". A new case must therefore keep its ClosePopup line at index 1.
    EXPECT_EQ(edit_->CloseReason(), Byte(std::stoi(c.closing[1].substr(11))));
  }
  // Alt+Down opens it as well.
  driver_->PressKey(VK_DOWN, {ssAlt});
  EXPECT_TRUE(Open());
}

TEST_F(DropDownTest, TabWithPostPopupValueOnTabClosesWithReasonOne) {
  edit_->Properties()->SetPostPopupValueOnTab(true);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  Take();
  driver_->PressKey(VK_TAB);
  EXPECT_FALSE(Open());
  EXPECT_EQ(edit_->CloseReason(), 1);
}

TEST_F(DropDownTest, ARaisingInitPopupLeavesItClosedAndTheNextRequestOpensIt) {
  bool raise = true;
  edit_->Properties()->OnInitPopup = NotifyEvent([&raise](TObject*) {
    if (raise) throw Exception("init failed");
  });
  // OnInitPopup runs inside SetPopupOpen, not when the queued message arrives, so the exception
  // reaches the caller directly. Settling afterwards shows that no show message was left behind,
  // and PopupPrepared must be false again or the next request would count the popup as ready.
  EXPECT_THROW(edit_->SetPopupOpen(true), Exception);
  driver_->Settle();
  EXPECT_FALSE(Open());
  EXPECT_FALSE(edit_->PopupPrepared());
  raise = false;
  driver_->PressKey(VK_F4);
  EXPECT_TRUE(Open());
}

TEST_F(DropDownTest, TwoRequestsBeforeTheQueueRunsPostOneShowMessage) {
  edit_->SetPopupOpen(true);
  edit_->SetPopupOpen(true);
  EXPECT_TRUE(edit_->IsShowRequestQueued());
  // The messages are taken out of the queue and counted, so the popup is not shown here. The
  // single InitPopup in the log shows that the second request did not repeat the preparation
  // either.
  Integer shows = 0;
  MSG message{};
  while (PeekMessageA(&message, edit_->PopupWindow()->WindowHandle(), KXM_SHOWPOPUP, KXM_SHOWPOPUP, PM_REMOVE)) ++shows;
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(Take(), Lines{"InitPopup"});
}

TEST_F(DropDownTest, ACancelledRequestRunsTheClosedStepsAtOnce) {
  // Leaving the editor, finishing in place and destroying it with a request queued.
  edit_->SetPopupOpen(true);
  // Losing the focus cancels the request. The log has no "Popup" line because the popup was never
  // shown, yet the closing events still come, so a handler that set something up in OnInitPopup
  // gets its matching OnCloseUp.
  other_->SetFocus();
  driver_->Settle();
  EXPECT_FALSE(Open());
  EXPECT_FALSE(edit_->IsShowRequestQueued());
  EXPECT_EQ(Take(), (Lines{"InitPopup", "Closed", "ClosePopup 0", "CloseUp"}));
  EXPECT_FALSE(edit_->PopupPrepared());

  edit_->SetPopupOpen(true);
  // There is no Settle between this call and the check: the closing steps must have run by the
  // time FinishInplace returns.
  edit_->FinishInplace();
  EXPECT_EQ(Take(), (Lines{"InitPopup", "Closed", "ClosePopup 0", "CloseUp"}));

  edit_->SetPopupOpen(true);
  // The editor's destruction has to run the closing steps as well. edit_ is not used after this,
  // and the Settle at the end runs the queue once more, when a show message left over would find
  // its editor gone.
  FreeObject(edit_);
  EXPECT_EQ(Take(), (Lines{"InitPopup", "Closed", "ClosePopup 0", "CloseUp"}));
  driver_->Settle();
}

TEST_F(DropDownTest, AShowRequestForAHiddenEditorEndsAsACancelledOne) {
  edit_->SetPopupOpen(true);
  // Hiding comes between the request and its message. The log is read only after Settle, so the
  // test fixes which steps run and with which reason, not whether they run at the hide or when the
  // queue is worked off.
  edit_->Hide();
  driver_->Settle();
  EXPECT_FALSE(Open());
  EXPECT_FALSE(edit_->PopupPrepared());
  EXPECT_EQ(Take(), (Lines{"InitPopup", "Closed", "ClosePopup 0", "CloseUp"}));
}

TEST_F(DropDownTest, ImmediateDropDownOpensOnAPrintableCharacterAndAChangingPaste) {
  // Enter is a key but not a printable character, so it must not open the popup even though
  // immediate drop-down is in effect.
  driver_->PressKey(VK_RETURN);
  EXPECT_FALSE(Open());
  driver_->Type("a");
  EXPECT_TRUE(Open());
  edit_->HidePopup(0);
  edit_->Properties()->SetImmediateDropDown(false);
  driver_->Type("b");
  EXPECT_FALSE(Open());
  edit_->Properties()->SetImmediateDropDown(true);
  SetClipboardText(nullptr, "pasted");
  // The paste only requests the popup, so the driver has to settle before it shows. Immediate
  // drop-down was switched on again above; with it off, a typed "b" left the popup closed.
  edit_->PasteFromClipboard();
  driver_->Settle();
  EXPECT_TRUE(Open());
}

TEST_F(DropDownTest, TypedCharactersReachAFocusTakingPopupsControl) {
  edit_->Settings()->takesFocus = true;
  // With the modal loop off, control returns to the test while the popup is open, so more
  // characters can be typed into it.
  edit_->PopupWindow()->RunsModalLoop = false;
  driver_->Type("x");
  EXPECT_TRUE(Open());
  // The character that opened the popup is handed on to the popup's control, not lost. The next
  // two are added behind it, giving "xyz", so the "x" must not be left selected there.
  EXPECT_EQ(edit_->inner->Text(), "x");
  driver_->Type("yz");
  EXPECT_EQ(edit_->inner->Text(), "xyz");
}

TEST_F(DropDownTest, TheDropDownButtonOfAnOpenPopupClosesItWithoutReopening) {
  // A point on the button at the right edge: for an editor of 150 by 21 it is 144, 10.
  const TPoint button{edit_->Width() - 6, edit_->Height() / 2};
  // Clicks a second apart, so that none is a double click.
  const auto click = [&] {
    clock_.Advance(1000);
    driver_->ClickAt(edit_, button);
  };
  click();
  ASSERT_TRUE(Open());
  // The press lands outside the popup and on the button that opens it, so one click could both
  // close the popup and open it again. It must count as a single toggle; the third click shows
  // that the button still opens afterwards.
  click();
  EXPECT_FALSE(Open());
  click();
  EXPECT_TRUE(Open());
}

TEST_F(DropDownTest, TheCloseButtonClosesWithReasonZeroUnlessTheQueryRefuses) {
  edit_->GetCurrentStyle();
  edit_->Properties()->SetPopupSysPanelStyle(true);
  bool allow = false;
  edit_->Properties()->OnCloseQuery = [&allow](TObject*, bool& CanClose) { CanClose = allow; };
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  TkxCustomEditPopupWindow* window = edit_->PopupWindow();
  const TRect close = window->ViewInfo()->CloseButtonRect;
  ASSERT_FALSE(IsRectEmpty(&close));
  const TPoint at{(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2};
  // Drops the opening events, so the comparison at the end sees the closing alone. The refused
  // click in between must add nothing to the log.
  Take();
  driver_->ClickAt(window, at);
  EXPECT_TRUE(Open());
  // After a refusal the button is hot, not pressed: the mouse is up but still over it, so the same
  // point can be clicked again once the query allows closing.
  EXPECT_EQ(window->ViewInfo()->CloseButtonState, kxbsHot);
  allow = true;
  driver_->ClickAt(window, at);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Take(), (Lines{"Closed", "ClosePopup 0", "CloseUp"}));
}

// A dock drag of the editor closes its popup (reason 0) before OnStartDock; the editor then docks.
TEST_F(DropDownTest, ADockDragClosesThePopupBeforeOnStartDockAndTheEditorDocks) {
  auto* site = new TPanel(form_);
  site->SetParent(form_);
  site->SetBounds(200, 8, 150, 100);
  site->SetDockSite(true);
  edit_->SetDragKind(dkDock);
  // The handler logs whether the popup was still open, so the order is checked twice: by the place
  // of "StartDock" in the log and by its wording.
  edit_->OnStartDock = [this](TObject*, TDragDockObject*&) { log_.push_back(Open() ? "StartDock open" : "StartDock"); };
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  Take();
  edit_->BeginDrag(true);
  EXPECT_EQ(Take(), (Lines{"Closed", "ClosePopup 0", "CloseUp", "StartDock"}));
  driver_->MoveMouseTo(site, TPoint{20, 20});
  driver_->ReleaseMouse();
  EXPECT_EQ(edit_->HostDockSite(), site);
}

// The properties' input mode reaches the inner edit, whose window takes it when focused.
TEST_F(DropDownTest, ThePropertiesInputModeTakesEffectInTheFocusedInnerEdit) {
  // The focus is moved away first, so that the mode is set on an unfocused editor and has to take
  // effect when the focus arrives. The later change to imOpen is made with the focus in place and
  // must work at once.
  other_->SetFocus();
  edit_->Properties()->SetImeMode(imDisable);
  edit_->SetFocus();
  TWinControl* inner = edit_->InnerEdit()->GetInnerControlOwnControl();
  ASSERT_EQ(GetFocus(), inner->Handle());
  EXPECT_EQ(ImmGetContext(inner->Handle()), nullptr) << "no composition reaches it";
  EXPECT_FALSE(ime::TextInputOpen());
  edit_->Properties()->SetImeMode(imOpen);
  EXPECT_NE(ImmGetContext(inner->Handle()), nullptr);
  EXPECT_TRUE(ime::TextInputOpen());
}

// --- The lookup list in the popup ---

class ListDropDownTest : public DropDownTest {
 protected:
  // The base constructor has already made and focused edit_, so this form holds two drop-down
  // editors. The list editor lies below the first one and takes the focus from it; it is not given
  // log_, so its tests look at text and list state instead.
  ListDropDownTest() {
    list_ = new ListDropDown(form_);
    list_->SetParent(form_);
    list_->SetBounds(8, 40, 150, 21);
    for (const char* item : {"one", "two", "three"}) list_->Properties()->LookupItems()->Add(item);
    driver_->Settle();
    list_->SetFocus();
    driver_->Settle();
  }
  ListDropDown* list_ = nullptr;
};

TEST_F(ListDropDownTest, TogglingAndAcceptingCommitTheListSelectionAndCancellingDropsIt) {
  const struct {
    Word key;
    Integer item;
    std::string text;
  } cases[] = {{VK_ESCAPE, 1, ""}, {VK_F4, 1, "two"}, {VK_RETURN, 2, "three"}};
  for (const auto& c : cases) {
    // Clears what the round before committed, so a text left over cannot pass for this round's
    // result.
    list_->SetText("");
    driver_->PressKey(VK_F4);
    ASSERT_TRUE(list_->IsPopupVisible());
    ASSERT_NE(list_->List(), nullptr);
    EXPECT_EQ(list_->List()->Parent(), list_->PopupWindow());
    // Selecting by code moves only the list. Whether the text follows is decided by the closing
    // key: Escape drops item 1 and leaves the text empty, F4 commits it as "two", and Enter
    // commits item 2 as "three".
    list_->List()->SetItemIndex(c.item);
    driver_->PressKey(c.key);
    EXPECT_FALSE(list_->IsPopupVisible());
    EXPECT_EQ(list_->Text(), c.text) << c.key;
  }
}

TEST_F(ListDropDownTest, TheListFillsTheContentAreaAndTheWheelScrollsIt) {
  // With the three items of the fixture this makes 43, more than the popup shows at once, so the
  // wheel has something to scroll.
  for (Integer i = 0; i < 40; ++i) list_->Properties()->LookupItems()->Add("item " + std::to_string(i));
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(list_->IsPopupVisible());
  const TRect client = list_->PopupWindow()->ViewInfo()->ClientRect;
  EXPECT_EQ(list_->List()->BoundsRect(), client);
  EXPECT_EQ(list_->List()->TopIndex(), 0);
  user::InjectMouseWheel(-120);
  driver_->Settle();
  EXPECT_GT(list_->List()->TopIndex(), 0);
  EXPECT_TRUE(list_->IsPopupVisible());
  EXPECT_EQ(list_->Text(), "");   // the wheel scrolls the open list; it does not move the value
}

TEST_F(ListDropDownTest, APasteThatChangesTheTextOpensThePopupAndSyncsTheList) {
  SetClipboardText(nullptr, "two");
  list_->PasteFromClipboard();
  driver_->Settle();
  ASSERT_TRUE(list_->IsPopupVisible());
  Variant key;
  list_->GetLookupDataInterface()->GetCurrentKey(key);
  // Keys are item positions from 0, so "two" is 1: the pasted text has moved the list's current
  // item along with it.
  EXPECT_EQ(key.AsInteger(), 1);
  EXPECT_TRUE(list_->FindSelection());   // free text: the caret at the end of a whole item
}

TEST_F(ListDropDownTest, AResizeOffersTheContentSizeToTheLookupWhichMayRefuseIt) {
  list_->Properties()->SetPopupSizeable(true);
  list_->Properties()->SetPopupSysPanelStyle(true);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(list_->IsPopupVisible());
  TkxCustomEditPopupWindow* window = list_->PopupWindow();
  const TRect before = window->BoundsRect();
  const TRect grip = window->ViewInfo()->GripHitRect;
  const TRect e = window->ViewInfo()->GetClientExtent();
  driver_->PressMouse(window, TPoint{grip.Left + 2, grip.Top + 2});
  driver_->MoveMouseTo(window, TPoint{grip.Left + 32, grip.Top + 12});
  ASSERT_FALSE(list_->Lookup()->offered.empty());
  const TSize offered = list_->Lookup()->offered.back();
  // The grip is pressed 2 pixels inside its corner and dragged to 32 and 12, a move of 30 and 10.
  // The lookup is offered the content size, so the window's frame is taken off: a window 150 wide
  // with 1 pixel on each side would offer 150 + 30 - 2 = 178.
  EXPECT_EQ(offered.cx, before.Right - before.Left + 30 - e.Left - e.Right);
  EXPECT_EQ(offered.cy, before.Bottom - before.Top + 10 - e.Top - e.Bottom);
  EXPECT_EQ(list_->Lookup()->maxSize.cx, window->GetMaxContentSize().cx);
  driver_->ReleaseMouse();
  EXPECT_EQ(window->Width(), before.Right - before.Left + 30);
  list_->Lookup()->refuseResize = true;
  // The grip's rectangle is read again because it moved with the window's corner in the first
  // drag. This drag goes 40 pixels to the right, but the refusal must keep the width the first one
  // reached.
  driver_->PressMouse(window, TPoint{window->ViewInfo()->GripHitRect.Left + 2, window->ViewInfo()->GripHitRect.Top + 2});
  driver_->MoveMouseTo(window, TPoint{window->ViewInfo()->GripHitRect.Left + 42, window->ViewInfo()->GripHitRect.Top + 2});
  driver_->ReleaseMouse();
  EXPECT_EQ(window->Width(), before.Right - before.Left + 30);
}

TEST_F(DropDownTest, KeepArrowPressedShowsTheArrowPressedWhileOpenAndNoHintShows) {
  edit_->Properties()->SetKeepArrowPressed(true);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  edit_->RefreshState();
  EXPECT_EQ(edit_->GetViewInfo()->Button(0).Data.State, ebsPressed);
  // A nonzero answer to CM_HINTSHOW suppresses the hint. The editor and its inner edit are
  // separate windows and either can be under the mouse, so both are asked.
  EXPECT_NE(SendMessageA(edit_->Handle(), CM_HINTSHOW, 0, 0), 0);
  EXPECT_NE(SendMessageA(edit_->InnerEdit()->GetInnerControlOwnControl()->Handle(), CM_HINTSHOW, 0, 0), 0);
  EXPECT_TRUE(edit_->Focused());
  driver_->PressKey(VK_F4);
  edit_->RefreshState();
  EXPECT_EQ(edit_->GetViewInfo()->Button(0).Data.State, ebsNormal);
  EXPECT_EQ(SendMessageA(edit_->Handle(), CM_HINTSHOW, 0, 0), 0);
}

TEST_F(DropDownTest, InPlaceActivationOpensWithImmediatePopupAndTheEditDataKeepsThePopupSize) {
  auto* inplace = new PanelDropDown(form_, log_, true);
  inplace->SetParent(form_);
  inplace->SetBounds(8, 60, 150, 21);
  inplace->Properties()->SetImmediatePopup(true);
  // Automatic sizing is switched off so that the popup takes the 180 set below.
  inplace->Properties()->SetPopupAutoSize(false);
  inplace->Properties()->SetPopupSizeable(true);
  inplace->Properties()->SetPopupWidth(180);
  driver_->Settle();
  std::unique_ptr<TkxCustomEditData> data;
  inplace->PrepareForClick(data);
  driver_->Settle();
  // PrepareForClick fills the data, which has to be the drop-down kind to carry a popup size. The
  // pointer stays valid for the rest of the test because data owns the object.
  auto* sizes = dynamic_cast<TkxCustomDropDownEditData*>(data.get());
  ASSERT_NE(sizes, nullptr);
  EXPECT_EQ(sizes->PopupWidth, 180);
  ASSERT_TRUE(inplace->IsPopupVisible());
  EXPECT_EQ(inplace->PopupWindow()->Width(), 180);
  // While it is open, keys with Alt or Ctrl and control keys stay with the editor.
  EXPECT_TRUE(inplace->KeepsKeyFromParent(VK_DOWN, {ssAlt}));
  EXPECT_TRUE(inplace->KeepsKeyFromParent(VK_RETURN, {}));
  EXPECT_FALSE(inplace->KeepsKeyFromParent('A', {}));
  // These two calls stand for a user dragging the popup's edge. The new width alone is not enough:
  // the mark tells finishing that the size was chosen by hand and is to be kept.
  inplace->PopupWindow()->SetWidth(210);
  inplace->MarkPopupResizedByUser();
  inplace->FinishInplace();
  EXPECT_FALSE(inplace->IsPopupVisible());
  EXPECT_FALSE(inplace->KeepsKeyFromParent(VK_DOWN, {ssAlt}));
  // The size the user chose stays with the host's data, not with the properties.
  EXPECT_TRUE(sizes->PopupSizeChanged);
  EXPECT_EQ(sizes->PopupWidth, 210);
  EXPECT_EQ(inplace->Properties()->PopupWidth(), 180);
  // A character that activates a focus-taking editor goes to its popup instead of its text.
  inplace->Settings()->takesFocus = true;
  // A printable character is held back from the text because the popup's control takes it; Enter
  // is a control character and is still forwarded.
  EXPECT_FALSE(inplace->ForwardsActivationChar('x'));
  EXPECT_TRUE(inplace->ForwardsActivationChar('\r'));
}

// --- Handlers that raise or free the editor ---

TEST_F(DropDownTest, AValueFailingValidationOnCloseLeavesTheChangeEventsWorking) {
  Integer changes = 0;
  bool invalid = true;
  edit_->Properties()->SetImmediatePost(true);
  edit_->Properties()->SetValidateOnEnter(true);
  edit_->Properties()->OnChange = NotifyEvent([&changes](TObject*) { ++changes; });
  edit_->Properties()->OnValidate = [&invalid](TObject*, Variant&, std::string& ErrorText, bool& Error) {
    Error = invalid;
    ErrorText = "bad";
  };
  edit_->Properties()->SetImmediateDropDown(false);
  // Changes the text so that closing has a value to validate and post. Immediate drop-down is off,
  // so the typing itself opens nothing.
  driver_->Type("a");
  edit_->SetPopupOpen(true);
  driver_->Settle();
  ASSERT_TRUE(Open());
  // The commit during the close fails and the error leaves through HidePopup. The lock on the
  // change events must be released on that way out too, or typing would no longer raise OnChange;
  // the single change counted for "b" proves that it does.
  EXPECT_THROW(edit_->HidePopup(2), EkxEditValidationError);
  EXPECT_FALSE(edit_->AreChangeEventsLocked());
  changes = 0;
  driver_->Type("b");
  EXPECT_EQ(changes, 1);
  invalid = false;
  edit_->HidePopup(2);
  EXPECT_FALSE(Open());
}

TEST_F(DropDownTest, APostAfterCloseThatFailsLeavesTheChangeEventsWorking) {
  edit_->Settings()->postsAfterClose = true;
  edit_->Properties()->SetImmediatePost(true);
  edit_->Properties()->SetImmediateDropDown(false);
  edit_->Properties()->OnValidate = [](TObject*, Variant&, std::string& ErrorText, bool& Error) {
    Error = true;
    ErrorText = "bad";
  };
  driver_->Type("a");
  edit_->SetPopupOpen(true);
  driver_->Settle();
  ASSERT_TRUE(Open());
  // Here the value is posted after the popup has closed, so the error still reaches the caller but
  // the popup is already gone, and the lock must be released all the same.
  EXPECT_THROW(edit_->HidePopup(0), EkxEditValidationError);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(edit_->AreChangeEventsLocked());
}

TEST_F(DropDownTest, HandlersThatFreeTheEditorEndTheStepsAfterThem) {
  // OnCloseUp frees the editor: on a toggle, by the close button, and by a request cancelled on exit.
  const auto freeOnCloseUp = [this](PanelDropDown* Edit) {
    // The name lets the test ask the form whether the editor still exists without touching a
    // pointer that may be dead. It can be reused for the next editor because the one before has
    // been freed.
    Edit->SetName("Freed");
    Edit->Properties()->OnCloseUp = NotifyEvent([Edit](TObject*) { FreeObject(Edit); });
  };
  freeOnCloseUp(edit_);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  // The editor is destroyed while its own HidePopup is still running, so the steps after OnCloseUp
  // must not touch it.
  edit_->HidePopup(2);
  EXPECT_EQ(form_->FindComponent("Freed"), nullptr);

  PanelDropDown* second = NewEdit();
  second->Properties()->SetPopupSysPanelStyle(true);
  freeOnCloseUp(second);
  second->SetFocus();
  driver_->Settle();
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(second->IsPopupVisible());
  TkxCustomEditPopupWindow* window = second->PopupWindow();
  const TRect close = window->ViewInfo()->CloseButtonRect;
  // The same free, now from inside the popup window's handling of a mouse click, which has more
  // callers to return through than a direct HidePopup.
  driver_->ClickAt(window, TPoint{(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2});
  EXPECT_EQ(form_->FindComponent("Freed"), nullptr);

  PanelDropDown* third = NewEdit();
  freeOnCloseUp(third);
  third->SetFocus();
  driver_->Settle();
  third->SetPopupOpen(true);
  // The popup is never shown here: leaving the editor cancels the request, and OnCloseUp frees the
  // editor in the middle of the focus change.
  other_->SetFocus();
  driver_->Settle();
  EXPECT_EQ(form_->FindComponent("Freed"), nullptr);
}

TEST_F(DropDownTest, AHandlerThatFreesTheFormEndsTheClose) {
  // The handler goes with the form: it touches nothing of its own after the free.
  edit_->Properties()->OnCloseUp = NotifyEvent([this](TObject*) { FreeObject(std::exchange(form_, nullptr)); });
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  edit_->HidePopup(3);
  EXPECT_EQ(form_, nullptr);
}

}  // namespace
}  // namespace uitest
