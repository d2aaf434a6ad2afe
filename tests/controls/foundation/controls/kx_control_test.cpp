// TkxControl driven through the window layer's injected input: dialog codes, focus on click
// (also with controls that move or free themselves), context menus and their shortcuts, the
// internal drag-and-drop operation, drag detection and the standard drag, and child components.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/controls/kx_control.h"
#include "controls/foundation/controls/kx_control_child_component.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "controls/foundation/controls/kx_drag_and_drop.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_painter_resources.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/host/mouse.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/painting/image_list_drag.h"
#include "platform/user/input/input_events.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/controls/foundation/foundation_test_support.h"
#include "tests/controls/support/recording_popup_menu.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

using foundationtest::Later;
using foundationtest::ScopedUnits;
using Lines = std::vector<std::string>;

// Tests a control by injecting mouse and key input or sending it messages, then reading back what
// its overridden hooks wrote down. The fixture builds one form with two test controls, and each
// control owns a log that its popup hook and its drag object append to. Tests flip a control's
// public switches first, then inject input, settle the driver so queued messages are handled, and
// compare the emptied log with the expected lines. Derived fixtures add the set-up for the
// internal drag operation and for the standard drag, whose detection runs a loop of its own and so
// needs its further input queued in advance.
std::string At(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

// A drag-and-drop object that writes down what the control asks of it.
class RecordingDragObject : public TkxDragAndDropObject {
 public:
  // The log is held by reference and belongs to the control, so the lines remain readable after
  // the operation is over, but the object must not write to them once the control is gone.
  RecordingDragObject(TkxControl* control, Lines& log, bool immediate)
      : TkxDragAndDropObject(control), log_(log), immediate_(immediate) {}
  // True makes the operation begin at the press itself, without waiting for the cursor to pass the
  // threshold.
  bool GetImmediateStart() override { return immediate_; }
  void BeginDragAndDrop() override {
    log_.push_back("begin at " + At(CurMousePos()));
    TkxDragAndDropObject::BeginDragAndDrop();
  }
  // The point is logged before the base class runs, so the line is there whatever the base decides
  // about Accepted.
  void DragAndDrop(TPoint P, bool& Accepted) override {
    log_.push_back("move " + At(P));
    TkxDragAndDropObject::DragAndDrop(P, Accepted);
  }
  // With finishInsideEnd set this re-enters the control's finish call with the opposite answer. If
  // the control ran the end a second time, the log would gain a contradicting line, such as "end
  // refused" after "end accepted".
  void EndDragAndDrop(bool Accepted) override {
    log_.push_back(Accepted ? "end accepted" : "end refused");
    if (finishInsideEnd) Control()->FinishDragAndDrop(!Accepted);
  }
  bool finishInsideEnd = false;

 private:
  Lines& log_;
  bool immediate_;
};

// A drag image list of a descendant's own class.
class OwnDragImageList : public TkxDragImageList {
 public:
  using TkxDragImageList::TkxDragImageList;
  // The address of this function serves as the list class, so its signature has to match what
  // GetDragImageListClass returns. The list gets no owner, which leaves freeing it to whoever
  // asked for it.
  static TkxDragImageList* Create() { return new OwnDragImageList(nullptr); }
};

// A control whose hooks are switches and recorders.
class TestControl : public TkxControl {
 public:
  // The factory is installed for every TestControl, and that is what makes the downcast in
  // MakeRecordingObject valid.
  explicit TestControl(TComponent* AOwner) : TkxControl(AOwner) { SetDragAndDropObjectClass(&MakeRecordingObject); }

  bool StartDragAndDrop(TPoint) override { return startsDragAndDrop; }
  // The point arrives in screen coordinates and is logged in client coordinates, so expectations
  // don't depend on where the form stands. Returning true without calling the base reports the
  // request as handled and opens no real menu.
  bool DoShowPopupMenu(TComponent* Menu, Integer X, Integer Y) override {
    log.push_back("popup at " + At(ScreenToClient(TPoint{X, Y})) + (Menu != nullptr ? " with menu" : ""));
    return true;
  }
  bool AllowsStandardDrag(TDragObject*) override { return allowsStandardDrag; }
  // The size doubles as the switch: the default of 0 by 0 means no drag images, and a positive
  // width turns them on.
  bool ShowsDragImages() override { return dragImageSize.cx > 0; }
  TSize GetDragImageSize() override { return dragImageSize; }
  TkxDragImageListClass GetDragImageListClass() override {
    return ownDragImageList ? &OwnDragImageList::Create : TkxControl::GetDragImageListClass();
  }
  void DrawDragImage(TkxCanvas& Canvas, const TRect& R) override {
    Canvas.Canvas()->Brush()->SetColor(clRed);
    Canvas.Canvas()->FillRect(R);
  }
  // The hook runs before the inherited painting, so it sees the state that holds while a paint is
  // under way.
  void Paint() override {
    if (onPaint) onPaint();
    TkxControl::Paint();
  }
  // The shift is relative and applies at each entry, so a second focus change would move the
  // control by dx again.
  void MoveByOnEnter(Integer dx) {
    OnEnter = [this, dx](TObject*) { SetLeft(Left() + dx); };
  }
  using TkxControl::MouseDown;

  // The switches are copied into the object when it is created, so a test has to set
  // immediateStart and finishInsideEnd before the press that starts the operation.
  static TkxDragAndDropObject* MakeRecordingObject(TkxControl* Control) {
    auto* self = static_cast<TestControl*>(Control);
    auto* object = new RecordingDragObject(self, self->log, self->immediateStart);
    object->finishInsideEnd = self->finishInsideEnd;
    return object;
  }

  Lines log;
  bool startsDragAndDrop = false;
  bool immediateStart = false;
  bool finishInsideEnd = false;
  bool allowsStandardDrag = true;
  TSize dragImageSize{0, 0};
  bool ownDragImageList = false;
  std::function<void()> onPaint;
};

// Fixture with two controls side by side on one form. Each is 100 by 80, with a gap from x = 120
// to 150, and the strip below y = 100 is left free for controls that single tests add.
class KxControlTest : public uitest::UiTest {
 protected:
  KxControlTest() {
    form_ = NewForm("Host");
    form_->SetClientWidth(300);
    form_->SetClientHeight(200);
    control_ = Add("Control", TRect{20, 20, 120, 100});
    other_ = Add("Other", TRect{150, 20, 250, 100});
    driver_->Settle();
  }
  // The form owns the control whatever its parent is, so tests don't delete what they get from
  // here unless freeing it is the point.
  TestControl* Add(const std::string& name, const TRect& bounds, TWinControl* parent = nullptr) {
    auto* control = new TestControl(form_);
    control->SetName(name);
    control->SetBoundsRect(bounds);
    control->SetParent(parent != nullptr ? parent : form_);
    return control;
  }
  // Injected mouse positions are screen coordinates, while tests think in the control's client
  // area. The conversion uses the control's position at the time of the call.
  void MoveTo(TControl* control, TPoint p) {
    const TPoint s = control->ClientToScreen(p);
    user::InjectMouseMove(s.X, s.Y);
  }
  // The button acts at the current cursor position, so a MoveTo has to come first.
  void Button(bool down, user::MouseButton button = user::MouseButton::Left) { user::InjectMouseButton(button, down); }
  // Reading also empties the log, so each later check sees just the lines added since the last
  // one.
  Lines Take(TestControl* control) { return std::exchange(control->log, {}); }

  // Members are constructed before the constructor body runs, so the units are in scope before the
  // form and its controls are created.
  ScopedUnits units_{kdUxTheme::kdUxThemeUnit, kdThemeManagerUnit,        kdOffice11Unit,
                     kxLookAndFeelsUnit,       kxLookAndFeelPaintersUnit, kxControlsUnit};
  TForm* form_ = nullptr;
  TestControl* control_ = nullptr;
  TestControl* other_ = nullptr;
};

// --- Dialog codes and focus on click ---

TEST_F(KxControlTest, GetDlgCodeAnswersTheDialogKeysWithTabOnlyWhileCtrlIsUp) {
  // The first two rows differ in Ctrl alone: the arrows stay wanted and Tab drops out. The last
  // row checks that an empty set answers 0 rather than some default.
  const struct {
    TkxDialogKeys keys;
    bool ctrl;
    LRESULT code;
  } cases[] = {{{dkArrows, dkTab}, false, DLGC_WANTARROWS | DLGC_WANTTAB},
               {{dkArrows, dkTab}, true, DLGC_WANTARROWS},
               {{dkAll, dkChars}, false, DLGC_WANTALLKEYS | DLGC_WANTCHARS},
               {{}, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    control_->SetDialogKeys(c.keys);
    if (c.ctrl) user::InjectKey(VK_CONTROL, true);
    EXPECT_EQ(control_->Perform(WM_GETDLGCODE, 0, 0), c.code);
    // Ctrl is released and the release settled inside the loop, otherwise the next row would start
    // with the key still down.
    if (c.ctrl) user::InjectKey(VK_CONTROL, false);
    driver_->Settle();
  }
}

TEST_F(KxControlTest, AClickFocusesButADoubleClickDoesNot) {
  std::vector<std::string> presses;
  control_->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, Integer, Integer) {
    presses.push_back(shift.Contains(ssDouble) ? "double" : "single");
  };
  other_->SetFocus();
  // The double-click message is sent alone, with no single press before it, because a real double
  // click would already have focused the control with its first press.
  control_->Perform(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(driver_->FocusedControl(), other_);
  driver_->ClickAt(control_, TPoint{10, 10});
  EXPECT_EQ(driver_->FocusedControl(), control_);
  // Both presses reach OnMouseDown, so a double click withholds the focus change and not the
  // event.
  EXPECT_EQ(presses, (Lines{"double", "single"}));
}

TEST_F(KxControlTest, AControlMovedByItsOnEnterGetsThePressInItsNewCoordinates) {
  TPoint seen{};
  control_->MoveByOnEnter(7);
  control_->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) { seen = TPoint{X, Y}; };
  // The focus has to start elsewhere, or the click would not enter the control and OnEnter would
  // not move it.
  other_->SetFocus();
  driver_->ClickAt(control_, TPoint{30, 40});
  // The control started at 20 and moved by 7. The press was at client x = 30, so in the moved
  // control it is at 30 - 7 = 23, which also shows that the focus change comes before OnMouseDown.
  EXPECT_EQ(control_->Left(), 27);
  EXPECT_EQ(seen, (TPoint{23, 40})) << "the same screen point, 7 pixels further left in the moved control";
}

TEST_F(KxControlTest, AControlFreedByItsOwnHandlersEndsTheClickCleanly) {
  // Round 0 frees the control from its mouse handler and round 1 from its focus handler, two
  // different points of the same click at which the code on the stack loses its control.
  for (int handler = 0; handler < 2; ++handler) {
    SCOPED_TRACE(handler);
    TestControl* doomed = Add("Doomed", TRect{20, 120, 120, 180});
    // Moving the focus away first guarantees that the click brings a focus change, which round 1
    // depends on.
    other_->SetFocus();
    driver_->Settle();
    auto free = [doomed](TObject*) { delete doomed; };
    if (handler == 0)
      doomed->OnMouseDown = [free](TObject* s, TMouseButton, TShiftState, Integer, Integer) { free(s); };
    else doomed->OnFocusChanged = uitest::NotifyEvent(free);
    driver_->ClickAt(doomed, TPoint{10, 10});
    EXPECT_EQ(driver_->Find("Doomed"), nullptr);
  }
}

// --- Context menus ---

TEST_F(KxControlTest, ARightClickOnTheBorderGoesToThePlatformNotToDoContextPopup) {
  class Bordered : public TestControl {
   public:
    using TestControl::TestControl;
    // The border lies outside the client area, which gives the control points that belong to its
    // window but have negative client coordinates.
    void CreateParams(TCreateParams& Params) override {
      TestControl::CreateParams(Params);
      Params.Style |= WS_BORDER;
    }
  };
  auto* bordered = new Bordered(form_);
  bordered->SetBounds(20, 120, 100, 60);
  bordered->SetParent(form_);
  Lines formPopups;
  form_->OnContextPopup = [&](TObject*, TPoint p, bool&) { formPopups.push_back(At(p)); };
  // One pixel left of the client area, so on the border. The message below carries screen
  // coordinates, hence the conversion.
  const TPoint border = bordered->ClientToScreen(TPoint{-1, 5});
  bordered->Perform(WM_CONTEXTMENU, WPARAM(bordered->Handle()), MAKELPARAM(border.X, border.Y));
  EXPECT_EQ(Take(bordered), Lines{});
  ASSERT_FALSE(formPopups.empty()) << "the request went on to the parent";
  // The parent gets the same screen point expressed in its own client coordinates.
  EXPECT_EQ(formPopups[0], At(form_->ScreenToClient(border)));

  // The counterpart: a point within the client area does reach the control's own popup hook, and
  // the log has no menu because none was assigned.
  const TPoint inside = bordered->ClientToScreen(TPoint{5, 6});
  bordered->Perform(WM_CONTEXTMENU, WPARAM(bordered->Handle()), MAKELPARAM(inside.X, inside.Y));
  EXPECT_EQ(Take(bordered), (Lines{"popup at 5,6"}));
}

TEST_F(KxControlTest, ShiftF10PopsTheMenuAtTheClientOrigin) {
  auto* menu = new TPopupMenu(form_);
  control_->SetPopupMenu(menu);
  control_->SetFocus();
  // A keyboard request has no mouse position, so the expected point is the client origin and not
  // wherever the cursor happens to be.
  driver_->PressKey(VK_F10, TShiftState{ssShift});
  EXPECT_EQ(Take(control_), (Lines{"popup at 0,0 with menu"}));
  control_->SetPopupMenu(form_);  // not a popup menu: none
  EXPECT_EQ(control_->PopupMenu(), nullptr);
}

// A component with the library's popup-menu interface is kept as the popup menu and takes its
// shortcuts; any other component is taken as none, and a freed one leaves the control.
TEST_F(KxControlTest, APopupMenuOfTheLibrarysInterfaceIsKeptAndTakesItsShortcuts) {
  auto* popup = new TRecordingPopupMenu(form_);
  control_->SetPopupMenu(popup);
  ASSERT_EQ(control_->GetPopupMenu(), popup);
  // A result of 1 means the key was claimed as a shortcut of the popup and goes no further; 0
  // leaves it to normal handling.
  EXPECT_EQ(control_->Perform(CN_KEYDOWN, 'P', 0), 1);
  EXPECT_EQ(control_->Perform(CN_KEYDOWN, 'Q', 0), 0);
  control_->SetPopupMenu(form_);
  EXPECT_EQ(control_->PopupMenu(), nullptr);
  // The popup is assigned again so that the null below comes from its being freed and not from the
  // replacement just before.
  control_->SetPopupMenu(popup);
  delete popup;
  EXPECT_EQ(control_->PopupMenu(), nullptr);
}

TEST_F(KxControlTest, AFocusedChildClaimsAShortcutOfItsParentsPopupMenu) {
  auto* menu = new TPopupMenu(form_);
  int clicks = 0;
  auto* item = new TMenuItem(form_);
  item->SetCaption("Refresh");
  item->SetShortCut(TShortCut('R' | scCtrl));
  item->OnClick = [&](TObject*) { ++clicks; };
  menu->Items()->Add(item);
  control_->SetPopupMenu(menu);
  // The child has no popup menu of its own, so the shortcut can be found only by going up to its
  // parent.
  TestControl* child = Add("Child", TRect{10, 10, 50, 50}, control_);
  int childKeys = 0;
  // Counts R alone, so the key-down of Ctrl itself does not disturb the expected 0.
  child->OnKeyDown = [&](TObject*, Word& key, TShiftState) { childKeys += key == 'R'; };
  child->SetFocus();
  driver_->PressKey('R', TShiftState{ssCtrl});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(childKeys, 0);
  // Same shortcut, now as a bare CN_KEYDOWN, to see the result value. Ctrl must be down and
  // settled first, because the message carries only the letter.
  user::InjectKey(VK_CONTROL, true);
  driver_->Settle();
  EXPECT_EQ(child->Perform(CN_KEYDOWN, 'R', 0), 1);
  user::InjectKey(VK_CONTROL, false);
  driver_->Settle();
  EXPECT_EQ(clicks, 2);
}

// --- The internal drag-and-drop operation ---

class DragAndDropTest : public KxControlTest {
 protected:
  // The hourglass stands for a cursor set before the drag. Ending a drag has to bring back exactly
  // this one, which a test starting from the default cursor could not tell from a plain reset.
  DragAndDropTest() {
    control_->startsDragAndDrop = true;
    Screen->SetCursor(crHourGlass);
  }
  // Screen is shared beyond this fixture, so the cursor is put back for the tests that follow.
  ~DragAndDropTest() override { Screen->SetCursor(crDefault); }
  void Press(TPoint p) {
    clock_.Advance(1000);  // not a double click with the press before
    MoveTo(control_, p);
    Button(true);
    driver_->Settle();
  }
  // Idle means all three traces of an operation are gone: its state, its cursor and the mouse
  // capture.
  void ExpectIdle() {
    EXPECT_EQ(control_->DragAndDropState(), ddsNone);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    EXPECT_EQ(GetCapture(), nullptr);
  }
};

TEST_F(DragAndDropTest, AMovePastTheThresholdBeginsAndTheReleaseEndsAccepted) {
  Press(TPoint{10, 10});
  EXPECT_EQ(control_->DragAndDropState(), ddsStarting);
  // 4 pixels away on both axes, so neither axis reaches 5. The next move is 5 away on x alone, and
  // that is enough.
  MoveTo(control_, TPoint{14, 14});
  driver_->Settle();
  EXPECT_EQ(Take(control_), Lines{}) << "within the threshold of 5";
  MoveTo(control_, TPoint{15, 10});
  driver_->Settle();
  EXPECT_EQ(control_->DragAndDropState(), ddsInProcess);
  EXPECT_EQ(GetCapture(), control_->Handle());
  MoveTo(control_, TPoint{40, 30});
  driver_->Settle();
  EXPECT_EQ(Screen->Cursor(), crNoDrop) << "the object's cursor for a refused point";
  Button(false);
  driver_->Settle();
  // The operation begins at the point that crossed the threshold, 15,10, and not at the press. The
  // release reports accepted although the last point showed the refusing cursor: the flag tells a
  // completed operation from a cancelled one.
  EXPECT_EQ(Take(control_), (Lines{"begin at 15,10", "move 15,10", "move 40,30", "end accepted"}));
  ExpectIdle();
}

TEST_F(DragAndDropTest, EscapeCancelModeAndARightPressEndItRefused) {
  // Each entry cancels a running operation in a different way. The order matters, since the loop
  // below expects an extra log line for index 3.
  const std::function<void()> enders[] = {[&] { control_->Perform(WM_KEYDOWN, VK_ESCAPE, 0); },
                                          [&] { control_->Perform(CN_KEYDOWN, VK_ESCAPE, 0); },
                                          [&] { control_->Perform(WM_CANCELMODE, 0, 0); },
                                          [&] {
                                            Button(true, user::MouseButton::Right);
                                            Button(false, user::MouseButton::Right);
                                          }};
  for (size_t i = 0; i < std::size(enders); ++i) {
    SCOPED_TRACE(i);
    Press(TPoint{10, 10});
    MoveTo(control_, TPoint{30, 10});
    driver_->Settle();
    enders[i]();
    driver_->Settle();
    Lines expected{"begin at 30,10", "move 30,10", "end refused"};
    if (i == 3) expected.push_back("popup at 30,10");  // the right click asks for the context menu too
    EXPECT_EQ(Take(control_), expected);
    ExpectIdle();
    // The left button is still down after the cancel. Its release must not end the operation a
    // second time, so the log has to stay empty.
    Button(false);
    driver_->Settle();
    EXPECT_EQ(Take(control_), Lines{});
  }
}

TEST_F(DragAndDropTest, AnImmediateStartBeginsAtThePressAndAFinishFromTheEndDoesNothing) {
  control_->immediateStart = true;
  control_->finishInsideEnd = true;
  Press(TPoint{10, 10});
  EXPECT_EQ(control_->DragAndDropState(), ddsInProcess);
  Button(false);
  driver_->Settle();
  // There is no move line because the cursor stayed put, and a single end line because the finish
  // called from inside the end found nothing left to finish.
  EXPECT_EQ(Take(control_), (Lines{"begin at 10,10", "end accepted"}));
  ExpectIdle();
}

// --- Drag detection and the standard drag ---

class StandardDragTest : public KxControlTest {
 protected:
  // Other accepts whatever is dragged over it, so a drag that reaches it shows an accepting
  // cursor.
  StandardDragTest() {
    control_->SetDragMode(dmAutomatic);
    other_->OnDragOver = [](TObject*, TObject*, Integer, Integer, TDragState, bool& Accept) { Accept = true; };
  }
  // A press at (50, 40) of the control, then the steps run inside the detection loop.
  Integer Detect(const std::function<void()>& steps) {
    // -1 is none of the expected answers, so a handler that did not run can't pass for a result.
    Integer result = -1;
    // The steps are queued before the press because DetectDragStart doesn't return to the test
    // until it has an answer; input injected after the press would come too late.
    Later later(steps);
    control_->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) {
      result = control_->DetectDragStart(control_->Handle());
    };
    clock_.Advance(1000);
    MoveTo(control_, TPoint{50, 40});
    // Manual mode keeps the press from starting an automatic drag, so the detection called in the
    // handler is the one being measured.
    control_->SetDragMode(dmManual);
    Button(true);
    driver_->Settle();
    // The handler refers to this call's local result, so it has to be removed before the function
    // returns.
    control_->OnMouseDown = nullptr;
    Button(false);
    driver_->Settle();
    control_->SetDragMode(dmAutomatic);
    return result;
  }
};

TEST_F(StandardDragTest, DetectionAnswersByTheThresholdSquareRelease_AndEscape) {
  const Integer t = Mouse.DragThreshold();
  // Answer 1 means the cursor left the square, 2 that Escape ended the wait. The square includes
  // its left and top edges but not its right and bottom ones: 50 - t is still inside and needs
  // Escape, 50 - t - 1 is out, and 50 + t is already out.
  const struct {
    TPoint to;
    Integer result;
  } moves[] = {{{50 + t, 40}, 1},     {{50, 40 + t}, 1}, {{50 - t, 40}, 2},
               {{50 - t - 1, 40}, 1}, {{50, 40 - t}, 2}, {{50, 40 - t - 1}, 1}};
  for (const auto& m : moves) {
    SCOPED_TRACE(At(m.to));
    // An unmoved end is cancelled by Escape after the move.
    EXPECT_EQ(Detect([&] {
                MoveTo(control_, m.to);
                user::InjectKey(VK_ESCAPE, true);
                user::InjectKey(VK_ESCAPE, false);
              }),
              m.result);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  // Answer 0 is a release within the square, here after a move of 2 and 1 pixels.
  EXPECT_EQ(Detect([&] {
              MoveTo(control_, TPoint{52, 41});
              Button(false);
            }),
            0);
}

TEST_F(StandardDragTest, AnAutomaticDragShowsTheCopyCursorWhileCtrlIsHeldOverAnAcceptingTarget) {
  MoveTo(control_, TPoint{50, 40});
  user::InjectKey(VK_CONTROL, true);
  // Queued before the press, since the automatic drag waits for this move while the press is still
  // being handled.
  Later later([&] { MoveTo(other_, TPoint{30, 30}); });
  Button(true);
  driver_->Settle();
  ASSERT_TRUE(control_->Dragging());
  EXPECT_EQ(GetCursor(), Screen->Cursors(crKxDragCopy));
  user::InjectKey(VK_CONTROL, false);
  // One pixel further on the same target, so the cursor is judged again with Ctrl up and returns
  // to the control's ordinary drag cursor.
  MoveTo(other_, TPoint{31, 30});
  driver_->Settle();
  EXPECT_EQ(GetCursor(), Screen->Cursors(control_->DragCursor()));
  Button(false);
  driver_->Settle();
  EXPECT_FALSE(control_->Dragging());
}

TEST_F(StandardDragTest, AllowsStandardDragFalseStartsNoDrag) {
  control_->allowsStandardDrag = false;
  MoveTo(control_, TPoint{50, 40});
  // The same move that starts a drag in the test above, so the refusal by the hook is the only
  // difference.
  Later later([&] { MoveTo(other_, TPoint{30, 30}); });
  Button(true);
  driver_->Settle();
  EXPECT_FALSE(control_->Dragging());
  EXPECT_EQ(DragControl(), nullptr);
  Button(false);
  driver_->Settle();
}

TEST_F(StandardDragTest, ShowsDragImagesGivesAOneImageList) {
  EXPECT_EQ(control_->GetDragImages(), nullptr);
  control_->dragImageSize = TSize{16, 16};
  TDragImageList* images = control_->GetDragImages();
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(images->Count(), 1);
  EXPECT_EQ(images->Width(), 16);
  EXPECT_EQ(images->Height(), 16);
  // Without an owner the list is not tied to the life of a component.
  EXPECT_EQ(images->Owner(), nullptr);
  EXPECT_EQ(dynamic_cast<OwnDragImageList*>(images), nullptr);
}

// A descendant that names its own list class gets its drag images in a list of that class.
TEST_F(StandardDragTest, TheDragImagesAreOfTheDescendantsListClass) {
  control_->dragImageSize = TSize{16, 16};
  control_->ownDragImageList = true;
  TDragImageList* images = control_->GetDragImages();
  ASSERT_NE(dynamic_cast<OwnDragImageList*>(images), nullptr);
  EXPECT_EQ(images->Count(), 1);
}

// A paint under the image of the drag going on would paint over it or leave it behind: the control
// hides the current drag object's image while it paints and shows it again afterwards.
TEST_F(StandardDragTest, ThePaintOfAControlHidesTheCurrentDragImageMeanwhile) {
  control_->dragImageSize = TSize{16, 16};
  TDragImageList* images = control_->GetDragImages();
  ASSERT_NE(images, nullptr);
  // The image is shown directly, without a mouse drag, so that its window can be watched while the
  // control paints.
  ASSERT_TRUE(images->BeginDrag(GetDesktopWindow(), 10, 10));
  const HWND image = user::DragImageWindow();
  ASSERT_TRUE(IsWindowVisible(image));
  TkxDragControlObject* dragObject = new TkxDragControlObject(control_);
  // The drag object is made current by hand; the control finds it there when it paints.
  SetCurrentDragObject(dragObject);
  std::vector<bool> shownWhilePainting;
  control_->onPaint = [&] { shownWhilePainting.push_back(IsWindowVisible(image) != FALSE); };
  control_->Invalidate();
  // Update paints at once, so the recorder has its entry before the next line is checked.
  control_->Update();
  EXPECT_EQ(shownWhilePainting, std::vector<bool>{false});
  EXPECT_TRUE(IsWindowVisible(image));
  // The image stays on screen but no object is current, so the second paint leaves it visible and
  // records true.
  SetCurrentDragObject(nullptr);
  control_->Invalidate();
  control_->Update();   // no drag object: nothing to hide
  EXPECT_EQ(shownWhilePainting, (std::vector<bool>{false, true}));
  images->EndDrag();
  // The test created the object and frees it, after it has stopped being the current one.
  delete dragObject;
}

// --- Child components ---

TEST_F(KxControlTest, AChildComponentIsAttachedByItsParentAndDetachesWhenFreed) {
  auto* child = new TkxControlChildComponent(control_, true);
  // With true the component is owned by the control's owner, the form, and not by the control
  // itself. With false, as at the end of this test, it has no owner.
  EXPECT_EQ(child->Owner(), form_);
  EXPECT_EQ(child->GetParentComponent(), control_);
  EXPECT_TRUE(child->HasParent());
  child->SetParentComponent(other_);
  EXPECT_EQ(child->Control(), other_);
  // Detaching breaks the link to the control but doesn't free the component, so the test still has
  // to delete it.
  other_->DetachChildComponent(child);
  EXPECT_FALSE(child->HasParent());
  delete child;

  TkxControlChildComponent unowned(control_, false);
  EXPECT_EQ(unowned.Owner(), nullptr);
}

}  // namespace
