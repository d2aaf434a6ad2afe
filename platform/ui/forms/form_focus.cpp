// TCustomForm: activation and the focused control, dialog keys, modal showing and closing.
#include "platform/ui/forms/form.h"

#include <optional>
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/forms/task_windows.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/program_end_requests.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_pos.h"
#include "platform/os/system/thread.h"
#include "platform/user/windows/window_tree.h"

namespace {

// Counts focus changes, so that a focus message whose handler moved the focus elsewhere can be
// recognised: the change it was part of is then abandoned.
Integer focusCount = 0;

}  // namespace

void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ACTIVATE: return WMActivate(Message);
    case WM_CLOSE: return WMClose(Message);
    case WM_PAINT: return WMPaint(Message);
    case WM_SYSCOMMAND: return WMSysCommand(Message);
    case WM_QUERYENDSESSION: Message.Result = CloseQuery() ? 1 : 0; return;
    case CM_SHOWINGCHANGED: return CMShowingChanged(Message);
    case CM_ACTIVATE:
      if (ComponentState().Contains(csReading)) {
        formState_.Include(fsActivated);
        return;
      }
      Activate();
      KeepKeysOnAControl();
      return;
    case CM_DEACTIVATE:
      if (!ComponentState().Contains(csReading)) Deactivate();
      else formState_.Exclude(fsActivated);
      return;
    case CM_DIALOGKEY: return CMDialogKey(Message);
    case CM_RELEASE: FreeObject(this); return;
    case CM_APPSYSCOMMAND: return CMAppSysCommand(Message);
    case WM_GETMINMAXINFO:
      inherited::Dispatch(Message);
      if (formStyle_ == fsMDIChild) MDIChildMinMaxInfo(Message);
      return;
    default: return inherited::Dispatch(Message);
  }
}

void TCustomForm::Activate() { OnActivate(this); }

void TCustomForm::Deactivate() { OnDeactivate(this); }

void TCustomForm::WMActivate(TMessage& Message) {
  if (formStyle_ != fsMDIForm || ComponentState().Contains(csDesigning))
    SetActive(LOWORD(Message.WParam) != WA_INACTIVE);
}

// The activation's own handlers (a dialog that sets itself up as it is activated) may have
// disabled or hidden the control that was to have the keys, which left them on the form: the first
// control that can take them now gets them, so a reader hears a control, not only the window.
void TCustomForm::KeepKeysOnAControl() {
  if (!active_ || activeControl_ != nullptr || ComponentState().Contains(csDesigning)) return;
  const HWND focus = GetFocus();
  if (focus != nullptr && focus != WindowHandle()) return;
  activeControl_ = FindNextControl(nullptr, true, true, false);
  if (activeControl_ != nullptr) SetWindowFocus();
}

void TCustomForm::SetActive(bool Value) {
  active_ = Value;
  if (!Value) return;
  if (activeControl_ == nullptr && !ComponentState().Contains(csDesigning))
    activeControl_ = FindNextControl(nullptr, true, true, false);
  SetWindowFocus();
}

// The active control (or the form) takes the focus; a control that got it hears CM_UIACTIVATE.
void TCustomForm::SetWindowFocus() {
  TWinControl* target = activeControl_ != nullptr ? activeControl_ : this;
  const HWND window = target->Handle();
  ::SetFocus(window);
  // A focus handler may have freed the control, which the form then forgot: it is not touched.
  if (target != this && target != activeControl_) return;
  if (GetFocus() == window) target->Perform(CM_UIACTIVATE, 0, 0);
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (activeControl_ == Control) return;
  const bool valid = Control == nullptr || (Control != this && GetParentForm(Control) == this &&
                                            (ComponentState().Contains(csLoading) || Control->CanFocus()));
  if (!valid) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  activeControl_ = Control;
  if (ComponentState().Contains(csLoading)) return;
  if (active_) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  const bool wasActive = active_;
  SetActiveControl(Control);
  if (!wasActive) SetFocus();
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
  if (Removing && Control->ContainsControl(focusedControl_)) focusedControl_ = Control->Parent();
  if (Control->ContainsControl(activeControl_)) SetActiveControl(nullptr);
}

void TCustomForm::SetFocus() {
  if (active_) return;
  if (!(Visible() && Enabled())) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  SetWindowFocus();
}

bool TCustomForm::CanFocus() { return Visible() && Enabled(); }

bool TCustomForm::SendFocusMessage(HWND Window, UINT Msg) {
  const Integer count = focusCount;
  SendMessageA(Window, Msg, 0, 0);
  return focusCount == count;
}

// Called when one of the form's windows receives the focus: updates the screen's active form and
// control and tells the controls left and entered.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  ++focusCount;
  activeControl_ = Control != this ? Control : nullptr;
  if (Screen != nullptr) Screen->SetFocusedForm(this, Control);
  if (Control->ControlState().Contains(csFocusing)) return false;
  Control->SetControlState(Control->ControlState() + TControlState{csFocusing});
  const bool done = MoveFocusTo(Control);
  Control->SetControlState(Control->ControlState() - TControlState{csFocusing});
  if (done && Screen != nullptr) Screen->UpdateLastActive();
  return done;
}

bool TCustomForm::MoveFocusTo(TWinControl* Control) {
  if (Screen != nullptr && Screen->FocusedForm() != this) {
    if (TCustomForm* previous = Screen->FocusedForm()) {
      Screen->SetFocusedFormOnly(nullptr);
      if (!SendFocusMessage(previous->Handle(), CM_DEACTIVATE)) return false;
    }
    Screen->SetFocusedFormOnly(this);
    if (!SendFocusMessage(Handle(), CM_ACTIVATE)) return false;
  }
  if (focusedControl_ == nullptr) focusedControl_ = this;
  if (focusedControl_ == Control) return true;
  // CM_EXIT goes straight to the control's window procedure, so that an exception its handler
  // raises (a validation error) reaches here: the focus change then stops and the focus goes back
  // to the control that refused to be left, without a second CM_ENTER, before the error is
  // reported.  A handler that itself moved the focus has already ended the change.
  const auto sendExit = [this](TWinControl* Left) {
    const Integer count = focusCount;
    try {
      Left->Perform(CM_EXIT, 0, 0);
    } catch (...) {
      // A control that can no longer take the focus back does not hold the change up.
      const bool keep = focusCount == count && Left->CanFocus() && Left->HandleAllocated();
      if (keep) {
        focusedControl_ = Left;
        activeControl_ = Left;
        ++focusCount;
        ::SetFocus(Left->Handle());
      }
      if (Application == nullptr) throw;
      Application->HandleException(Left);
      return focusCount == count;
    }
    return focusCount == count;
  };
  while (focusedControl_ != nullptr && !focusedControl_->ContainsControl(Control)) {
    TWinControl* left = focusedControl_;
    focusedControl_ = left->Parent();
    if (!sendExit(left)) return false;
  }
  while (focusedControl_ != Control) {
    TWinControl* step = Control;
    while (step->Parent() != focusedControl_) step = step->Parent();
    focusedControl_ = step;
    if (!SendFocusMessage(step->Handle(), CM_ENTER)) return false;
  }
  Perform(CM_FOCUSCHANGED, 0, LPARAM(Control));
  return true;
}

void TCustomForm::SendCancelMode(TControl* Sender) {
  if (active_ && activeControl_ != nullptr) activeControl_->Perform(CM_CANCELMODE, 0, LPARAM(Sender));
}

// --- keys ---

void TCustomForm::CMDialogKey(TMessage& Message) {
  if (GetKeyState(VK_MENU) >= 0) {
    switch (MessageCharCode(Message)) {
      case VK_TAB:
        if (GetKeyState(VK_CONTROL) >= 0) {
          SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
          Message.Result = 1;
          return;
        }
        break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        if (activeControl_ != nullptr && activeControl_->Parent() != nullptr) {
          const Word key = MessageCharCode(Message);
          activeControl_->Parent()->SelectNext(activeControl_, key == VK_RIGHT || key == VK_DOWN, false);
          Message.Result = 1;
        }
        return;
    }
  }
  inherited::Dispatch(Message);
}

// Alt+letter menu keys of an owned form go to the application's main window first.
void TCustomForm::CMAppSysCommand(TMessage& Message) {
  Message.Result = 0;
  if (!ComponentState().Contains(csDesigning) && formStyle_ != fsMDIChild && menu_ != nullptr) return;
  const auto* command = reinterpret_cast<const TMessage*>(Message.LParam);
  SendCancelMode(nullptr);
  if (Application != nullptr &&
      Application->SendAppMessage(CM_APPSYSCOMMAND, command->WParam, command->LParam) != 0)
    Message.Result = 1;
}

void TCustomForm::WMSysCommand(TMessage& Message) {
  if ((Message.WParam & 0xFFF0) == SC_MINIMIZE && Application != nullptr && Application->MainForm() == this) {
    Application->Minimize();
    return;
  }
  inherited::Dispatch(Message);
}

// --- closing ---

void TCustomForm::WMClose(TMessage&) {
  if (Application != nullptr && Application->CloseModalFormOver(this)) return;
  Close();
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action) { OnClose(this, Action); }

void TCustomForm::Close() {
  if (formState_.Contains(fsModal)) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = formStyle_ == fsMDIChild ? (borderIcons_.Contains(biMinimize) ? caMinimize : caNone) : caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
  else if (action == caHide) Hide();
  else if (action == caMinimize) SetWindowState(wsMinimized);
  else Release();
}

void TCustomForm::CloseModal() {
  try {
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      DoClose(action);
    }
    if (action == caNone) modalResult_ = mrNone;
    else if (action == caFree) Release();
  } catch (...) {
    modalResult_ = mrNone;
    if (Application == nullptr) throw;
    Application->HandleException(this);
  }
}

void TCustomForm::Release() { PostMessageA(Handle(), CM_RELEASE, 0, 0); }

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || formState_.Contains(fsModal) || formStyle_ == fsMDIChild)
    throw EInvalidOperation("Cannot make a visible window modal");
  if (HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  if (Application != nullptr) Application->ModalStarted(this);
  formState_.Include(fsModal);
  HWND activeWindow = GetActiveWindow();
  if (Screen != nullptr) Screen->SaveFocusedForm(this);
  const TCursor savedCursor = Screen != nullptr ? Screen->Cursor() : crDefault;
  if (Screen != nullptr) Screen->SetCursor(crDefault);
  const Integer savedCursorCount = Screen != nullptr ? Screen->CursorCount() : 0;
  // Input for the other windows (a second click queued behind the one that opened the form) is
  // refused while the loop runs.
  std::optional<TTaskWindowsDisabled> others(std::in_place, Handle());
  auto restore = [&] {
    if (Screen != nullptr) {
      Screen->SetCursor(Screen->CursorCount() == savedCursorCount ? savedCursor : crDefault);
      Screen->RestoreFocusedForm();
    }
    others.reset();
    if (activeWindow != nullptr && IsWindow(activeWindow)) SetActiveWindow(activeWindow);
    formState_.Exclude(fsModal);
    if (Application != nullptr) Application->ModalFinished(this);
    // Freed while the loop ran: it goes once the caller has read what it needs.
    if (freeAfterModal_) Release();
  };
  const ScopeExit restoreAtEnd([&] { restore(); });
  // An exception hides the form before the rest is restored; a normal end hides it itself.
  ScopeExit hideOnError([&] {
    if (WindowHandle() != nullptr) Hide();
  });
  // Requests to end the program close this form first (application.h), also before Run.
  const user::ProgramEndRequests endRequests(Application->Handle());
  Show();
  SendMessageA(Handle(), CM_ACTIVATE, 0, 0);
  // A request to end the program that closed this form while it was being shown (a dialog that
  // its OnShow ran took the request) stands: the form closes before its loop waits for anything.
  modalResult_ = Application->IsClosedForEnd(this) ? mrCancel : mrNone;
  if (modalResult_ != mrNone) CloseModal();
  while (modalResult_ == mrNone) {
    Application->HandleMessage();
    if (Application->Terminated() || freeAfterModal_) modalResult_ = mrCancel;
    else if (modalResult_ != mrNone) CloseModal();
  }
  const TModalResult result = modalResult_;
  SendMessageA(Handle(), CM_DEACTIVATE, 0, 0);
  if (GetActiveWindow() != Handle()) activeWindow = nullptr;
  hideOnError.Dismiss();
  Hide();
  return result;
}

bool TCustomForm::DefersFree() {
  if (formState_.Contains(fsModal)) {
    freeAfterModal_ = true;
    modalResult_ = mrCancel;
    return true;
  }
  if (ComponentState().Contains(csDestroying) || !HandlerRunsWithin(this)) return false;
  Release();
  return true;
}

