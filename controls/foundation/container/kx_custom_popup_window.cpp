/*
 * Drives a drop-down window from showing to closing. ShowPopup sizes and places the window, lists
 * it, fires the show events, picks the focus and, for a focus-capturing popup, stays in
 * RunModalLoop until the popup is hidden or freed or the application terminates. The modal result,
 * Deactivate and the close message all end in ClosePopup, whose hiding of the window also ends the
 * loop. Event handlers can destroy the object, so a scoped link is tested after calls that may run
 * them, before members are touched again. CreateParams reads focusCapture_ and stayOnTop_, so a
 * change to either recreates the window.
 */
#include "controls/foundation/container/kx_custom_popup_window.h"

#include <algorithm>

#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "controls/foundation/controls/kx_message_window.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

PR_IMPLEMENT_CLASS(TkxCustomPopupWindow)

namespace {

// Undoes a count raised for one scope, also when a handler throws.
class ActivationLock {
 public:
  ActivationLock() { LockActivationMessages(true); }
  ~ActivationLock() { LockActivationMessages(false); }
  ActivationLock(const ActivationLock&) = delete;
  ActivationLock& operator=(const ActivationLock&) = delete;
};

bool HasTopmostStyle(TWinControl* Control) {
  return (GetWindowLongA(Control->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

bool IsModalLoopSystemKey(WPARAM Key) { return Key == VK_RETURN || Key == VK_MENU || Key == VK_SPACE; }

// A WM_SYSKEYDOWN for Alt, Alt+Enter or Alt+Space waiting in the queue is taken out, so the loop
// never hands it to the owner form's system menu.
void RemoveQueuedSystemKeys() {
  MSG message{};
  // The key is looked at first and removed in a second call, because the message filter cannot
  // select by wParam. The first other system key ends the loop and stays queued for normal
  // handling.
  while (PeekMessageA(&message, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE) &&
         IsModalLoopSystemKey(message.wParam))
    PeekMessageA(&message, message.hwnd, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_REMOVE);
}

}  // namespace

TkxCustomPopupWindow::TkxCustomPopupWindow(TWinControl* AOwnerControl) : TkxPopupWindow(nullptr) {
  SetFormStyle(fsNormal);
  SetVisible(false);
  popupStyle_.reset(GetContainerStyleClass()(this, kxStyleNormal, nullptr, false));
  popupStyle_->OnChange = [this](TObject* Sender) { OwnStyleChanged(Sender); };
  popupViewInfo_.reset(GetViewInfoClass()());
  // A plain pointer that this class does not own; the methods that use it test it for null first.
  attachedControl_ = AOwnerControl;
  SetKeyPreview(true);
}

TkxCustomPopupWindow::~TkxCustomPopupWindow() {
  // Links are cleared first, so a ShowPopup, ClosePopup or modal loop still on the stack finds
  // self.Alive() false and leaves without touching members.
  ClearObjectLinksTo(this);
  RemoveVisiblePopup(this);
  popupViewInfo_.reset();
  // The handler captures this, so it is detached before the style goes; a change raised during the
  // style's teardown would otherwise reach StyleChanged on a half-destroyed popup.
  popupStyle_->OnChange = nullptr;
  popupStyle_.reset();
}

void TkxCustomPopupWindow::RecreateViewInfo() {
  popupViewInfo_.reset();
  popupViewInfo_.reset(GetViewInfoClass()());
}

void TkxCustomPopupWindow::DoClosed() { OnAfterClose(this); }
void TkxCustomPopupWindow::DoClosing() { OnBeforeClose(this); }
void TkxCustomPopupWindow::DoShown() { OnAfterShow(this); }
void TkxCustomPopupWindow::DoShowing() { OnBeforeShow(this); }

bool TkxCustomPopupWindow::IsNavigationKey(Word Key) { return (Key >= VK_PRIOR && Key <= VK_DOWN) || Key == VK_F4; }

void TkxCustomPopupWindow::CloseByModalResult() { ClosePopup(); }

bool TkxCustomPopupWindow::SwallowsOutsideClick(HWND, UINT, TPoint, TShiftState) { return false; }

// Cuts the part that sticks out instead of moving the whole popup, so the opposite edge keeps its
// place. With a work area starting at 0, P.X = -30 and a width of 200 give w = 170 and P.X = 0:
// the right edge is at 170 before and after.
void TkxCustomPopupWindow::AdjustToWorkArea(TPoint& P) {
  if (!CanAdjustToWorkArea()) return;
  Integer w = Width(), h = Height();
  const TRect wa = GetWorkAreaAtPoint(P);
  if (P.X < wa.Left) {
    w -= wa.Left - P.X;
    P.X = wa.Left;
  }
  if (P.Y < wa.Top) {
    h -= wa.Top - P.Y;
    P.Y = wa.Top;
  }
  // P.Y is already inside the top edge here, so the difference is the room left below it. With P.Y
  // = 900, a work area bottom of 1040 and h = 200, the height becomes 140.
  h = std::min(h, wa.Bottom - P.Y);
  SetWidth(std::min(w, wa.Right - P.X));
  // If 120 is asked for and a constraint keeps 150, a popup at the top edge gets P.Y lowered by
  // 30, so it overlaps the work area's top and not the owner below.
  SetHeight(h);
  // A size constraint kept a different height: a popup cut at the top keeps its bottom edge.
  if (Height() != h && P.Y == wa.Top) P.Y += h - Height();
}

// --- Showing and closing ---

void TkxCustomPopupWindow::ShowPopup(TWinControl* AFocusControl) {
  // An already listed popup returns here, so a nested call from a handler cannot start a second
  // showing or a second modal loop.
  if (GetVisiblePopupList() == nullptr || IsVisiblePopupWindow(this) || !IsOwnerWindowVisible()) return;
  TakeOwnerFont();
  FitSizeToControls();
  // The font and the size must be settled before this, since the fitted size is what gets placed
  // and cut to the work area.
  TPoint p = ComputePopupPosition();
  AdjustToWorkArea(p);
  const TkxScopedObjectLink self(this);
  {
    // The scope ends before DoShown and the modal loop, so neither runs as part of the showing.
    const TkxPopupShowingScope showing;
    // Listed before the first event, so a handler that calls ClosePopup finds the popup listed and
    // the call takes effect.
    AddVisiblePopup(this);
    DoShowing();
    if (!self.Alive()) return;
    SetBounds(p.X, p.Y, Width(), Height());
    Show();
    if (!self.Alive()) return;
    // Set a second time so that the computed position wins over a move made while the window was
    // being shown. Width and Height are read again, which keeps a size changed meanwhile.
    SetBounds(p.X, p.Y, Width(), Height());
    // Remembered beyond this call: KXM_SHOWPOPUP and ChangeWindowSetting show the popup again with
    // the same control.
    popupFocusControl_ = ChooseFocusControl(AFocusControl);
    if (popupFocusControl_ != nullptr) popupFocusControl_->SetFocus();
    else SetFocus();
    if (!self.Alive()) return;
    // Changes the stacking order alone; the flags keep position, size and activation as the steps
    // above left them.
    SetWindowPos(Handle(), InsertAfterWindow(), 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
  // A result left from an earlier showing would make RunModalLoop close the popup on its first
  // pass.
  SetModalResult(mrNone);
  DoShown();
  // With the loop, ShowPopup returns to its caller after the popup has closed, not once it is
  // visible.
  if (self.Alive() && focusCapture_ && RunsModalLoop) RunModalLoop();
}

// Without focus capture the given control is used as it is, null included, and ShowPopup then
// focuses the popup itself. With capture, a control that cannot take the focus or is no tab stop
// gives way to the popup's first tab stop, and failing that to the popup.
TWinControl* TkxCustomPopupWindow::ChooseFocusControl(TWinControl* AFocusControl) {
  if (!focusCapture_) return AFocusControl;
  if (AFocusControl == nullptr) return this;
  if (AFocusControl->CanFocus() && AFocusControl->TabStop()) return AFocusControl;
  if (TWinControl* first = FindNextControl(nullptr, true, true, false)) return first;
  return this;
}

// A popup whose form is topmost must be topmost too, or it would open behind that form. HWND_TOP
// is enough for a focus-capturing popup over a normal form.
HWND TkxCustomPopupWindow::InsertAfterWindow() {
  TCustomForm* form = attachedControl_ != nullptr ? GetParentForm(attachedControl_) : nullptr;
  if (form == nullptr || HasTopmostStyle(form) || !focusCapture_) return HWND_TOPMOST;
  return HWND_TOP;
}

bool TkxCustomPopupWindow::RunModalLoop() {
  const TkxScopedObjectLink self(this);
  while (self.Alive() && Visible() && !Application->Terminated()) {
    RemoveQueuedSystemKeys();
    if (ModalResult() != mrNone) {
      if (CloseQuery()) CloseByModalResult();
      else SetModalResult(mrNone);
      if (!self.Alive()) break;
    }
    Application->HandleMessage();
  }
  return self.Alive();
}

void TkxCustomPopupWindow::ClosePopup() {
  if (!IsVisiblePopupWindow(this)) return;
  const TkxScopedObjectLink self(this);
  const ActivationLock lock;
  // Unlisted before the events and the hide, so a nested ClosePopup, from a handler or through
  // Deactivate, returns at its first line and the events do not fire twice.
  RemoveVisiblePopup(this);
  DoClosing();
  if (!self.Alive()) return;
  ShowWindow(WindowHandle(), SW_HIDE);
  // The native window is already hidden; this brings the control's own Visible state in line,
  // which RunModalLoop tests.
  Hide();
  if (!self.Alive()) return;
  DoClosed();
  if (!self.Alive()) return;
  // A mouse capture left inside the hidden popup would keep mouse input away from other windows.
  if (HandleAllocated() && ControlOwnsWindow(this, GetCapture(), true)) SetCaptureControl(nullptr);
}

void TkxCustomPopupWindow::CloseFromMessage() {
  const TkxScopedObjectLink self(this);
  // Hiding the window can deactivate it, and Deactivate returns at once while this count is not
  // zero.
  LockDeactivation(true);
  {
    // The count is a member, so it is lowered only while the popup still exists.
    const ScopeExit unlock([&] {
      if (self.Alive()) LockDeactivation(false);
    });
    ClosePopup();
  }
  if (!self.Alive()) return;
  if (attachedControl_ != nullptr && attachedControl_->HandleAllocated())
    SendMessageA(attachedControl_->WindowHandle(), WM_SETFOCUS, 0, 0);
}

TRect TkxCustomPopupWindow::GetOwnerScreenBounds() {
  if (attachedControl_ != nullptr && attachedControl_->HandleAllocated() &&
      HasChildWindowStyle(attachedControl_->WindowHandle()))
    return inherited::GetOwnerScreenBounds();
  return OwnerRect;
}

void TkxCustomPopupWindow::ChangeWindowSetting(bool& Setting, bool Value) {
  if (Setting == Value) return;
  Setting = Value;
  if (!IsVisiblePopupWindow(this)) return RecreateWndIfAllocated();
  // Closed before the window goes, so that destroying it does not close the form through the hooks.
  const TkxScopedObjectLink self(this);
  ClosePopup();
  if (!self.Alive()) return;
  RecreateWndIfAllocated();
  // For a focus-capturing popup this can enter the modal loop, so the property setter may return
  // only after the popup has closed.
  ShowPopup(popupFocusControl_);
}

void TkxCustomPopupWindow::SetFocusCapture(bool Value) { ChangeWindowSetting(focusCapture_, Value); }

void TkxCustomPopupWindow::SetStayOnTop(bool Value) { ChangeWindowSetting(stayOnTop_, Value); }

bool TkxCustomPopupWindow::IsOwnerWindowVisible() {
  return attachedControl_ != nullptr && attachedControl_->HandleAllocated() &&
         IsWindowVisible(attachedControl_->WindowHandle());
}

// --- Focus, keys and painting ---

bool TkxCustomPopupWindow::Focused() const {
  auto* self = const_cast<TkxCustomPopupWindow*>(this);
  return IsVisiblePopupWindow(this) && focusCapture_ && ControlOwnsWindow(self, GetFocus(), true);
}

// The owner's form is asked second, so its shortcuts keep working while the popup has the focus.
bool TkxCustomPopupWindow::IsShortCut(TMessage& Message) {
  if (inherited::IsShortCut(Message)) return true;
  TCustomForm* form = attachedControl_ != nullptr ? GetParentForm(attachedControl_) : nullptr;
  return form != nullptr && form->IsShortCut(Message);
}

bool TkxCustomPopupWindow::SetFocusedControl(TWinControl* Control) {
  const ActivationLock lock;
  return inherited::SetFocusedControl(Control);
}

void TkxCustomPopupWindow::AdjustClientRect(TRect& Rect) { Rect = popupViewInfo_->ClientRect; }

void TkxCustomPopupWindow::Paint() { popupViewInfo_->PaintTo(*PaintCanvas()); }

void TkxCustomPopupWindow::KeyDown(Word& Key, TShiftState Shift) {
  // While the popup's own window holds the mouse capture, Escape cancels just that capture. Key is
  // zeroed so the same press does nothing further; a second Escape reaches the inherited handling.
  if (Key == VK_ESCAPE && IsVisiblePopupWindow(this) && HandleAllocated() && GetCapture() == WindowHandle()) {
    SetCaptureControl(nullptr);
    Key = 0;
    return;
  }
  inherited::KeyDown(Key, Shift);
}

// Closes the listed popups, the last first, up to one that is the active window; a popup shown
// from this one keeps it open by being active.
void TkxCustomPopupWindow::Deactivate() {
  if (IsDeactivationLocked()) return;
  const TkxScopedObjectLink self(this);
  bool activeFound = false;
  ScanVisiblePopupsBackward([&activeFound](TkxCustomPopupWindow* popup) {
    const HWND window = popup->WindowHandle();
    if (window != nullptr && GetActiveWindow() == window) {
      activeFound = true;
      return TkxPopupScanStep::Stop;
    }
    // IsWindowEnabled is false for a null handle too, so a listed popup without a window is passed
    // over, as is a disabled or locked one.
    if (!IsWindowEnabled(window) || popup->IsDeactivationLocked()) return TkxPopupScanStep::Next;
    popup->ClosePopup();
    return TkxPopupScanStep::Closed;
  });
  // Covers this popup when the scan passed over it; if the scan closed it already, ClosePopup
  // finds it unlisted and does nothing.
  if (!activeFound && self.Alive() && !IsVisiblePopupListEmpty()) ClosePopup();
}

// --- The window ---

void TkxCustomPopupWindow::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  TCustomForm* form = attachedControl_ != nullptr ? GetParentForm(attachedControl_) : nullptr;
  if (focusCapture_) {
    // For a WS_POPUP window this handle names the owner, which keeps the popup above the form and
    // hides it when the form is minimized.
    if (form != nullptr) Params.WndParent = form->Handle();
    Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP;
    if (stayOnTop_ && (form == nullptr || HasTopmostStyle(form))) Params.ExStyle |= WS_EX_TOPMOST;
  } else {
    // The inherited style is replaced, not extended, so a caption or border bit cannot survive in
    // this mode.
    Params.Style = WS_CHILD;
    Params.ExStyle |= WS_EX_TOOLWINDOW;
    // Windows refuses to create a WS_CHILD window without a parent, so the library's message
    // window serves until CreateWnd moves the popup to the desktop.
    if (Params.WndParent == nullptr)
      if (TkxMessageWindow* window = GetLibraryMessageWindow()) Params.WndParent = window->Handle();
  }
  Params.Style |= WS_CLIPCHILDREN;
}

// Without FocusCapture the window floats as a child-styled window of the desktop, which never
// becomes active.
void TkxCustomPopupWindow::CreateWnd() {
  inherited::CreateWnd();
  if (!focusCapture_) ::SetParent(WindowHandle(), nullptr);
}

// The hooks see the creation messages with the popup listed.
void TkxCustomPopupWindow::CreateHandle() {
  const bool listed = IsVisiblePopupWindow(this);
  // Only an entry added here is taken out again; a popup listed by ShowPopup stays listed when its
  // handle is created during the showing.
  const bool added = !listed && AddVisiblePopup(this);
  const ScopeExit unlist([&] {
    if (added) RemoveVisiblePopup(this);
  });
  inherited::CreateHandle();
}

// A focus-capturing popup that hid while its owner's form kept the focus gives the focus back to
// the owner control.
void TkxCustomPopupWindow::VisibilityChanged() {
  if (!focusCapture_ || attachedControl_ == nullptr || !HandleAllocated() || IsWindowVisible(WindowHandle())) return;
  TCustomForm* form = GetParentForm(attachedControl_);
  if (form == nullptr || !form->HandleAllocated() || GetFocus() != form->WindowHandle()) return;
  if (attachedControl_->CanFocus() && !form->ComponentState().Contains(csDesigning)) attachedControl_->SetFocus();
}

void TkxCustomPopupWindow::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ACTIVATEAPP: Message.Result = 0; return;
    case WM_ERASEBKGND:
      if (ErasesBackground()) return inherited::Dispatch(Message);
      // A nonzero result tells Windows the background is done, which avoids a flash before Paint
      // fills the window.
      Message.Result = 1;
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      inherited::Dispatch(Message);
      auto* control = reinterpret_cast<TControl*>(Message.LParam);
      // A null LParam means the mouse entered or left the popup itself; otherwise it names the
      // child control concerned.
      if (control == nullptr) control = this;
      if (Message.Msg == CM_MOUSEENTER) DoMouseEnter(control);
      else DoMouseLeave(control);
      return;
    }
    case KXM_CLOSEPOPUP: return CloseFromMessage();
    case KXM_SHOWPOPUP: return ShowPopup(popupFocusControl_);
    default: return inherited::Dispatch(Message);
  }
}
