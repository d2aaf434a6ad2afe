/*
 * Extends TCustomControl with its own message handling, focus rules, popup menus and two kinds of
 * dragging. WndProc runs a message through the base, which reaches Dispatch, and AfterWndProc then
 * does the follow-up work. The control's own drag moves dragAndDropState_ from ddsNone to
 * ddsInProcess, by way of ddsStarting unless the start is immediate, driven by MouseDown and
 * MouseMove and closed by FinishDragAndDrop; the platform's standard drag starts from AfterWndProc
 * instead. Handlers may delete the control in mid-call, so several methods hold a
 * TkxScopedObjectLink and test Alive before touching members again.
 */
#include "controls/foundation/controls/kx_control.h"

#include <utility>

#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/controls/kx_control_child_component.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_drag_and_drop.h"
#include "controls/foundation/controls/kx_size_grip.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_styles.h"

PR_IMPLEMENT_CLASS(TkxControl)

namespace {

// A control paints under the image of the drag going on: the current drag object's image is
// hidden meanwhile.  Answers the drag object whose image was hidden.
TDragObject* HideDragImageForPaint() {
  TDragObject* dragObject = GetCurrentDragObject();
  if (dragObject != nullptr) dragObject->HideDragImage();
  return dragObject;
}

// Shows the image again, unless the painting ended that drag object's part.
void ShowDragImageAfterPaint(TDragObject* Hidden) {
  if (Hidden != nullptr && GetCurrentDragObject() == Hidden) Hidden->ShowDragImage();
}

}  // namespace

TkxControl::TkxControl(TComponent* AOwner) : TCustomControl(AOwner) {
  kxCanvas_ = std::make_unique<TkxCanvas>(Canvas());
  defaultCursor_ = Cursor();
  lookAndFeel_ = std::make_unique<TkxLookAndFeel>(this);
  lookAndFeel_->OnChanged = [this](TkxLookAndFeel* Sender, TkxLookAndFeelValues Values) {
    HandleLookAndFeelChange(Sender, Values);
  };
  SetTabStop(MayFocus());
  SetParentBackground(true);
}

TkxControl::~TkxControl() {
  // A drag under way is ended while the members it may call on still exist. The links are cleared
  // last, so a TkxScopedObjectLink further up the call stack finds the control gone.
  EndDrag(false);
  DestroyScrollBars();
  dragAndDropObject_.reset();
  kxCanvas_.reset();
  lookAndFeel_.reset();
  ClearObjectLinksTo(this);
}

// --- Properties ---

void TkxControl::SetLookAndFeel(TkxLookAndFeel* Value) { lookAndFeel_->Assign(Value); }

void TkxControl::SetPopupMenu(TComponent* Value) {
  // A component that is not a kx popup menu counts as null, so passing one removes the current
  // menu.
  TComponent* menu = IsKxPopupMenu(Value) ? Value : nullptr;
  TComponent* old = PopupMenu();
  if (menu == old) return;
  if (old != nullptr) old->RemoveFreeNotification(this);
  TControl::SetPopupMenu(menu);
}

TComponent* TkxControl::GetPopupMenu() { return IsKxPopupMenu(PopupMenu()) ? PopupMenu() : nullptr; }

void TkxControl::InvalidateRect(const TRect& R, bool Erase) {
  if (HandleAllocated()) ::InvalidateRect(WindowHandle(), &R, Erase ? TRUE : FALSE);
}

TkxLookAndFeelPainterClass TkxControl::GetPainter() { return GetLookAndFeel()->GetPainterClass(); }

// --- Answers of the base ---

bool TkxControl::DoShowPopupMenu(TComponent* Menu, Integer X, Integer Y) { return ShowPopupMenuAt(this, Menu, X, Y); }

bool TkxControl::CanFocusOnClick() { return !IsDesigning() && focusOnClick_ && MayFocus() && CanFocus(); }

TRect TkxControl::GetControlBounds() {
  if (HandleAllocated()) return ClientRect();
  return TRect{0, 0, Width(), Height()};
}

bool TkxControl::IsDragCopy() { return IsCtrlKeyDown(); }

bool TkxControl::CanFocusWithForm() {
  if (!CanFocus()) return false;
  TCustomForm* form = GetParentForm(this);
  return form == nullptr || (form->CanFocus() && form->Enabled() && form->Visible());
}

bool TkxControl::CanStartMouseAction(Integer X, Integer Y) {
  // Under automatic dragging a mouse action may start only while the pointer is near the press
  // point; farther out, the movement belongs to the drag.
  return DragMode() == dmManual || IsPointInDragThreshold(mouseDownPos_, X, Y);
}

void TkxControl::AttachChildComponent(TkxControlChildComponent* Child) { Child->SetControl(this); }

void TkxControl::DetachChildComponent(TkxControlChildComponent* Child) { Child->SetControl(nullptr); }

bool TkxControl::GetDesignHitTest(Integer, Integer, TShiftState) {
  return dragAndDropState_ != ddsNone || buttonPressed_;
}

TkxDragControlObjectClass TkxControl::GetDragControlObjectClass() { return &TkxDragControlObject::Create; }

TkxDragAndDropObjectClass TkxControl::GetDragObjectClass() {
  return dragAndDropObjectClass_ != nullptr ? dragAndDropObjectClass_ : &TkxDragAndDropObject::Create;
}

// --- Window procedure ---

void TkxControl::WndProc(TMessage& Message) {
  const TkxScopedObjectLink link(this);
  const bool leftPress = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK;
  // A left press that BypassLeftButton has handled skips the base WndProc, yet still reaches
  // AfterWndProc, where WM_LBUTTONDOWN can start the drag detection.
  if (!(leftPress && !Dragging() && BypassLeftButton(Message))) TCustomControl::WndProc(Message);
  if (link.Alive()) AfterWndProc(Message);
}

// A control that drags automatically (or a designer's hit) takes the left press itself: the
// platform would otherwise begin the standard drag at once, before the detection loop.
bool TkxControl::BypassLeftButton(TMessage& Message) {
  const TPoint p = MessagePos(Message);
  const bool bypass = IsDesigning() ? GetDesignHitTest(p.X, p.Y, TShiftState{ssLeft}) : DragMode() == dmAutomatic;
  if (!bypass) return false;
  if (IsControlMouseMsg(Message)) return true;
  const TkxScopedObjectLink link(this);
  TControlState state = ControlState();
  // Dispatch is called directly, past the base WndProc, so csLButtonDown is set by hand around it.
  state.Include(csLButtonDown);
  SetControlState(state);
  Dispatch(Message);
  // The answer stays true for a deleted control, so WndProc does not pass the message on to it.
  if (!link.Alive()) return true;
  // Read again, because the handlers may have changed other flags meanwhile; writing the old copy
  // back would undo them.
  state = ControlState();
  state.Exclude(csLButtonDown);
  SetControlState(state);
  return true;
}

TPoint TkxControl::MessageMousePos(const TMessage& Message) {
  // Mouse messages carry 16-bit coordinates: x 40000 would arrive as -25536. On a control this
  // large the position comes from the cursor instead, which may have moved since the message was
  // sent.
  if (HandleAllocated() && (Width() > 32768 || Height() > 32768)) return ScreenToClient(GetCursorPosSafe());
  return MessagePos(Message);
}

void TkxControl::AfterWndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: DoFocusChanged(); break;
    case WM_PAINT:
      if (ParentBackground() != lastParentBackground_) {
        lastParentBackground_ = ParentBackground();
        ParentBackgroundChanged();
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      static constexpr TMouseButton kButtons[] = {mbLeft, mbRight, mbMiddle};
      const TPoint p = MessageMousePos(Message);
      // The three messages lie 3 apart, with the up and double-click messages between, so the
      // differences 0, 3 and 6 give the indices 0, 1 and 2.
      BeginMouseDownAction(kButtons[(Message.Msg - WM_LBUTTONDOWN) / 3], p.X, p.Y);
      break;
    }
    default: break;
  }
}

void TkxControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CANCELMODE: {
      const TkxScopedObjectLink link(this);
      TCustomControl::Dispatch(Message);
      if (!link.Alive()) return;
      FinishDragAndDrop(false);
      // FinishDragAndDrop holds finishing_, which keeps SetDragAndDropState from calling
      // CancelMouseOperations, so it is called here as well.
      CancelMouseOperations();
      return;
    }
    case WM_CONTEXTMENU: return WMContextMenu(Message);
    case WM_ERASEBKGND:
      if (ErasesBackground()) return TCustomControl::Dispatch(Message);
      Message.Result = 1;
      return;
    case WM_GETDLGCODE: return WMGetDlgCode(Message);
    case WM_NCCALCSIZE:
      TCustomControl::Dispatch(Message);
      // Posted rather than sent, so the scroll bars are updated after the frame calculation has
      // returned.
      PostMessageA(WindowHandle(), KXM_SCROLLBARMETRICSCHANGED, 0, 0);
      return;
    case WM_SETCURSOR: return WMSetCursor(Message);
    case KXM_SCROLLBARMETRICSCHANGED: return ScrollBarMetricsChanged();
    case CM_COLORCHANGED: HandleColorChange(); return TCustomControl::Dispatch(Message);
    case CM_CURSORCHANGED: HandleCursorChange(); return TCustomControl::Dispatch(Message);
    case CM_DESIGNHITTEST:
      TCustomControl::Dispatch(Message);
      // A yes from the base stands; the control's own test is asked only after a no.
      if (Message.Result == 0) {
        const TPoint p = MessagePos(Message);
        Message.Result = GetDesignHitTest(p.X, p.Y, KeysToShiftState(MessageKeys(Message))) ? 1 : 0;
      }
      return;
    case CM_FONTCHANGED:
      TCustomControl::Dispatch(Message);
      NotifyFontChanged();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      TCustomControl::Dispatch(Message);
      auto* control = Message.LParam != 0 ? reinterpret_cast<TControl*>(Message.LParam) : this;
      if (Message.Msg == CM_MOUSEENTER) DoMouseEnter(control);
      else DoMouseLeave(control);
      return;
    }
    case CM_TEXTCHANGED:
      TCustomControl::Dispatch(Message);
      DoTextChanged();
      return;
    case CM_VISIBLECHANGED:
      TCustomControl::Dispatch(Message);
      HandleVisibleChange();
      return;
    case CN_KEYDOWN: return CNKeyDown(Message);
    case CN_SYSKEYDOWN:
      if (IsPopupMenuShortCutOf(this, Message)) {
        Message.Result = 1;
        return;
      }
      return TCustomControl::Dispatch(Message);
    case WM_PAINT: {
      TDragObject* hidden = HideDragImageForPaint();
      TCustomControl::Dispatch(Message);
      ShowDragImageAfterPaint(hidden);
      return;
    }
    default: return TCustomControl::Dispatch(Message);
  }
}

void TkxControl::WMContextMenu(TMessage& Message) {
  if (Message.Result != 0) return;
  if (IsDesigning()) return TCustomControl::Dispatch(Message);
  TPoint p = MessagePos(Message);
  // (-1, -1) marks a menu asked for from the keyboard and is passed on unconverted. A real point
  // outside the client area, such as on the frame, goes to default handling.
  if (p.X != -1 || p.Y != -1) {
    p = ScreenToClient(p);
    const TRect client = ClientRect();
    if (!PtInRect(&client, p)) return DefaultHandler(Message);
  }
  bool handled = false;
  DoContextPopup(p, handled);
  Message.Result = handled ? 1 : 0;
  if (!handled) DefaultHandler(Message);
}

void TkxControl::WMGetDlgCode(TMessage& Message) {
  LRESULT code = 0;
  if (dialogKeys_.Contains(dkAll)) code |= DLGC_WANTALLKEYS;
  if (dialogKeys_.Contains(dkArrows)) code |= DLGC_WANTARROWS;
  if (dialogKeys_.Contains(dkChars)) code |= DLGC_WANTCHARS;
  // The high bit of GetAsyncKeyState makes it negative while Ctrl is down, so the control claims
  // Tab but leaves Ctrl+Tab to others.
  if (dialogKeys_.Contains(dkTab) && GetAsyncKeyState(VK_CONTROL) >= 0) code |= DLGC_WANTTAB;
  Message.Result = code;
}

void TkxControl::WMSetCursor(TMessage& Message) {
  const TPoint p = ScreenToClient(GetCursorPosSafe());
  if (IsDesigning() && dragAndDropState_ == ddsNone && GetDesignHitTest(p.X, p.Y, TShiftState{ssLeft})) {
    ::SetCursor(Screen->Cursors(GetCursor(p.X, p.Y)));
    Message.Result = 1;
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TkxControl::CNKeyDown(TMessage& Message) {
  if (IsPopupMenuShortCutOf(this, Message)) {
    Message.Result = 1;
    return;
  }
  // During the control's own drag, keys are swallowed. Escape is sent on as WM_KEYDOWN so that
  // KeyDown can cancel the drag; the other keys stop here.
  if (dragAndDropState_ == ddsNone) return TCustomControl::Dispatch(Message);
  if (Message.WParam == VK_ESCAPE) SendMessageA(WindowHandle(), WM_KEYDOWN, VK_ESCAPE, 0);
  Message.Result = 1;
}

bool TkxControl::IsPopupMenuShortCutOf(TControl* Control, TMessage& Message) {
  if (Control->ComponentState().Contains(csDesigning)) return false;
  // Parents are searched too, so a shortcut in the menu of a container works while a child has the
  // focus.
  for (TControl* c = Control; c != nullptr; c = c->Parent()) {
    auto* kx = dynamic_cast<TkxControl*>(c);
    if (kx != nullptr && IsPopupMenuShortCut(kx->GetPopupMenu(), Message)) return true;
  }
  return false;
}

// --- Other overrides ---

void TkxControl::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN;
  if (ShowsDragImages()) {
    // Asked here rather than in the constructor, where a descendant's answer is not reachable.
    TControlStyle style = ControlStyle();
    style.Include(csDisplayDragImage);
    SetControlStyle(style);
  }
}

void TkxControl::DestroyWindowHandle() {
  TCustomControl::DestroyWindowHandle();
  TControlState state = ControlState();
  // A press under way can no longer end with a button release at the destroyed window, so
  // csClicked is cleared here.
  state.Exclude(csClicked);
  SetControlState(state);
}

void TkxControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  TCustomControl::DoContextPopup(MousePos, Handled);
  if (Handled) return;
  const TPoint screen = ContextPopupScreenPoint(this, MousePos);
  Handled = DoShowPopupMenu(GetPopupMenu(), screen.X, screen.Y);
}

void TkxControl::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) FinishDragAndDrop(false);
  TCustomControl::KeyDown(Key, Shift);
}

void TkxControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  mouseDownPos_ = TPoint{X, Y};
  const TkxScopedObjectLink link(this);
  // The lambda lets its early returns still reach the buttonPressed_ line below.
  [&] {
    if (CanFocusOnClickAt(X, Y) && !Shift.Contains(ssDouble)) {
      // Taking the focus can move the control, for instance when a parent scrolls it into view. If
      // Left goes from 10 to 4, X grows by 6 and still names the same screen point.
      const TRect before = BoundsRect();
      SetFocus();
      if (!link.Alive()) return;
      TCustomForm* form = GetParentForm(this);
      if (form != nullptr && form->ActiveControl() == this && !IsFocused()) ::SetFocus(Handle());
      if (!IsFocused() && !AllowsMouseDownWithoutFocus()) {
        // The focus was refused: the press is dropped, and with the capture gone neither
        // buttonPressed_ nor the standard drag follows.
        ReleaseCapture();
        return;
      }
      X += before.Left - Left();
      Y += before.Top - Top();
    }
    StartDragAndDropAt(Button, Shift, X, Y);
    if (!link.Alive()) return;
    BeforeMouseDown(Button, Shift, X, Y);
    if (!link.Alive()) return;
    TCustomControl::MouseDown(Button, Shift, X, Y);
  }();
  if (link.Alive() && HandleAllocated() && GetCapture() == WindowHandle()) buttonPressed_ = true;
}

void TkxControl::StartDragAndDropAt(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && !Shift.Contains(ssDouble) && StartDragAndDrop(TPoint{X, Y})) {
    // Without an immediate start the drag waits in ddsStarting until MouseMove leaves the
    // threshold.
    if (GetDragAndDropObject()->GetImmediateStart()) BeginDragAndDrop();
    else SetDragAndDropState(ddsStarting);
    return;
  }
  // A press that starts no drag ends one still going on, as a right click in the middle of a drag
  // does.
  FinishDragAndDrop(false);
}

void TkxControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  const TCursor keep = defaultCursor_;
  SetCursor(GetCursor(X, Y));
  // SetCursor can set off HandleCursorChange through CM_CURSORCHANGED; restoring the field keeps a
  // passing hover cursor from becoming the default.
  defaultCursor_ = keep;
  const TkxScopedObjectLink link(this);
  TCustomControl::MouseMove(Shift, X, Y);
  if (!link.Alive()) return;
  // Both tests run in turn, so the move that crosses the threshold is also the first one handed to
  // DragAndDrop.
  if (dragAndDropState_ == ddsStarting && !IsPointInDragThreshold(mouseDownPos_, X, Y)) BeginDragAndDrop();
  if (dragAndDropState_ == ddsInProcess) {
    bool accepted = false;
    DragAndDrop(TPoint{X, Y}, accepted);
  }
}

void TkxControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  buttonPressed_ = false;
  const TkxScopedObjectLink link(this);
  AfterMouseUp();
  if (link.Alive()) TCustomControl::MouseUp(Button, Shift, X, Y);
}

// --- Drag and drop ---

TkxDragAndDropObject* TkxControl::GetDragAndDropObject() {
  if (dragAndDropObject_ == nullptr) dragAndDropObject_.reset(GetDragObjectClass()(this));
  return dragAndDropObject_.get();
}

void TkxControl::SetDragAndDropState(TkxDragAndDropState Value) {
  if (dragAndDropState_ == Value) return;
  dragAndDropState_ = Value;
  if (Value == ddsNone && !finishing_) CancelMouseOperations();
}

void TkxControl::BeginDragAndDrop() {
  GetDragAndDropObject()->Init();
  SetMouseCapture(true);
  savedScreenCursor_ = Screen->Cursor();
  SetDragAndDropState(ddsInProcess);
}

void TkxControl::DragAndDrop(TPoint P, bool& Accepted) { GetDragAndDropObject()->DoDragAndDrop(P, Accepted); }

void TkxControl::EndDragAndDrop(bool Accepted) {
  // The state falls to ddsNone first, so code run by the calls below sees no drag going on. The
  // drag object still exists for DoEndDragAndDrop; FinishDragAndDrop frees it afterwards.
  SetDragAndDropState(ddsNone);
  Screen->SetCursor(savedScreenCursor_);
  SetMouseCapture(false);
  GetDragAndDropObject()->DoEndDragAndDrop(Accepted);
}

void TkxControl::FinishDragAndDrop(bool Accepted) {
  // Ending a drag can lead back here, for example through WM_CANCELMODE; the nested call must not
  // end it twice or free the object in use.
  if (finishing_) return;
  const ScopedValue<bool> finishing(finishing_, true);
  if (dragAndDropState_ == ddsInProcess) EndDragAndDrop(Accepted);
  else SetDragAndDropState(ddsNone);
  // Freed here so that the next drag gets a new object from GetDragAndDropObject.
  dragAndDropObject_.reset();
}

// --- Standard drag ---

void TkxControl::BeginMouseDownAction(TMouseButton Button, Integer X, Integer Y) {
  if (DragMode() == dmAutomatic && Button == mbLeft && HandleAllocated() && GetCapture() == WindowHandle() &&
      (!IsDesigning() || AllowsDesignDrag(X, Y, TShiftState{})) && CanBeginDrag(X, Y)) {
    const TkxScopedObjectLink link(this);
    const Integer detected = DetectDragStart(WindowHandle());
    // The control may be gone by the time the detection returns, so the link is tested before the
    // answer is used; 1 is the answer that begins the drag.
    if (link.Alive() && detected == 1) BeginDrag(true, -1);
  }
  // A middle press never entered the block above, so the control is still alive here.
  if (Button == mbMiddle) StartPanning();
}

void TkxControl::DoStartDrag(TDragObject*& DragObject) {
  Update();
  TCustomControl::DoStartDrag(DragObject);
  if (DragObject == nullptr) {
    if (const TkxDragControlObjectClass make = GetDragControlObjectClass()) DragObject = make(this);
  }
  if (!AllowsStandardDrag(DragObject)) {
    // On refusal the caller's reference becomes null before the object is freed, so it cannot be
    // left pointing at it.
    FreeObject(std::exchange(DragObject, nullptr));
    CancelDrag();
  }
}

void TkxControl::DoEndDrag(TObject* Target, Integer X, Integer Y) {
  TCustomControl::DoEndDrag(Target, X, Y);
  // Dropped so that the next drag draws its image anew.
  dragImages_.reset();
}

void TkxControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  // Leaving the control clears the current drag object, so later paints here do not hide an image
  // that is elsewhere.
  if (auto* object = dynamic_cast<TDragObject*>(Source)) SetCurrentDragObject(State == dsDragLeave ? nullptr : object);
  TCustomControl::DragOver(Source, X, Y, State, Accept);
}

TDragImageList* TkxControl::GetDragImages() {
  if (!ShowsDragImages()) return nullptr;
  if (dragImages_ == nullptr) {
    dragImages_.reset(GetDragImageListClass()());
    FillDragImageList(dragImages_.get());
  }
  return dragImages_->Count() > 0 ? dragImages_.get() : nullptr;
}

TkxDragImageListClass TkxControl::GetDragImageListClass() { return &TkxDragImageList::Create; }

void TkxControl::FillDragImageList(TCustomImageList* List) {
  const TSize size = GetDragImageSize();
  List->SetSize(size.cx, size.cy);
  // A zero size leaves the list empty, which GetDragImages turns into null.
  if (size.cx == 0 || size.cy == 0) return;
  TBitmap bitmap;
  bitmap.SetWidth(size.cx);
  bitmap.SetHeight(size.cy);
  TkxCanvas canvas(bitmap.Canvas());
  DrawDragImage(canvas, TRect{0, 0, size.cx, size.cy});
  // Pixels in the bitmap's transparent colour become the masked part of the drag image.
  List->AddMasked(&bitmap, bitmap.TransparentColor());
}
