// TApplication: creation, the message loop, the hidden window and its hooks, errors and modal
// book-keeping.  Hints are in application_hints.cpp.
#include "platform/ui/forms/application.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/components/tthread.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/module_name.h"
#include "platform/ui/controls/control_binding.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/hint_window.h"
#include "platform/ui/controls/hints.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/system/backend.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/system/display_choice.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_box_flags.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/program_end_requests.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

PR_IMPLEMENT_CLASS(TApplication)

TApplication* Application = nullptr;

namespace {

constexpr char kApplicationClass[] = "TApplication";
// The error box's text for something thrown that carries no message of its own.
constexpr char kUnknownExceptionText[] = "Unknown exception";

// A worker's method for the interface thread, sent to the hidden window; a failure comes back in
// it.
constexpr UINT kSynchronizeMessage = WM_APP + 0x3F00;
struct TSynchronizeCall {
  const TThreadMethod* Method;
  std::exception_ptr Failure;
};

// TThread::Synchronize from a worker: the hidden window runs the method when the interface thread
// next takes messages (its loop, ProcessMessages, a modal loop, a wait that pumps them); the worker
// waits for that, and an exception of the method is raised again on the worker.
void SynchronizeThroughApplication(const TThreadMethod& Method) {
  const HWND window = Application != nullptr ? Application->Handle() : nullptr;
  if (window == nullptr) {
    Method();
    return;
  }
  TSynchronizeCall call{&Method, nullptr};
  SendMessageA(window, kSynchronizeMessage, 0, reinterpret_cast<LPARAM>(&call));
  if (call.Failure) std::rethrow_exception(call.Failure);
}

// The box MessageBox shows (SetApplicationMessageBox).
TMessageBoxProc gMessageBox = nullptr;

}  // namespace

void SetApplicationMessageBox(TMessageBoxProc Box) { gMessageBox = Box; }

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner), hintColor_(clInfoBk) {
  title_ = ChangeFileExt(ExtractFileName(ModuleFileName()), "");
  CreateHandle();
  SetSynchronizeProc(&SynchronizeThroughApplication);
  SetServeSynchronizeProc(&user::ProcessSentMessages);
}

TApplication::~TApplication() {
  SetSynchronizeProc(nullptr);
  SetServeSynchronizeProc(nullptr);
  Destroying();
  CancelHint();
  hintWindow_.reset();
  DestroyComponents();
  if (handle_ != nullptr) {
    auto instance = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(handle_, GWLP_WNDPROC));
    DestroyWindow(handle_);
    FreeObjectInstance(instance);
  }
}

void TApplication::CreateHandle() {
  user::EnsureClassRegistered(user::ClassRecord(kApplicationClass, &DefWindowProcA));
  handle_ = CreateWindowExA(0, kApplicationClass, title_.c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                            nullptr, nullptr, nullptr, nullptr);
  TWndMethod method;
  method = [this](TMessage& m) { WndProc(m); };
  SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MakeObjectInstance(method)));
}

void (*InitProc)() = nullptr;

void TApplication::Initialize() {
  if (InitProc != nullptr) InitProc();
  if (user::BackendInstalled()) return;
  const user::DisplayChoice choice = user::InstallDisplayBackend();
  if (!choice.backend.empty()) return;
  // A display asked for (by PR_DISPLAY, else by DISPLAY or WAYLAND_DISPLAY) and not available is an
  // error the user must see, not a program running unseen in memory.
  const char* named = std::getenv("PR_DISPLAY");
  const std::string asked = named != nullptr && *named != '\0' ? "PR_DISPLAY=" + std::string(named) : "the environment";
  throw Exception("The display asked for by " + asked + " cannot be used: " + choice.note);
}

bool TApplication::HelpCommand(Word Command, std::intptr_t Data) {
  if (!OnHelp) return false;
  bool callHelp = true;
  return OnHelp(Command, Data, callHelp);
}

TCustomForm* TApplication::CreateFormOfClass(TClass FormClass) {
  auto* form = CreateInstance<TCustomForm>(FormClass, this);
  if (mainForm_ == nullptr) {
    form->HandleNeeded();
    mainForm_ = form;
  }
  return form;
}

const std::string& TApplication::Title() const {
  if (handle_ != nullptr) {
    std::string text(std::size_t(GetWindowTextLengthA(handle_)), '\0');
    GetWindowTextA(handle_, text.data(), Integer(text.size()) + 1);
    title_ = text;
  }
  return title_;
}

void TApplication::SetTitle(const std::string& Value) {
  title_ = Value;
  if (handle_ != nullptr) SetWindowTextA(handle_, Value.c_str());
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == mainForm_) mainForm_ = nullptr;
}

// --- the loop ---

namespace {

// The program's end frees the application's forms before any unit shuts down (units.h, exit
// procedures): their controls then end what they hold in the units they stand on (the control
// library's timers and mouse tracking) while those still stand.
void DoneApplication() {
  if (Application == nullptr) return;
  Application->CancelHint();
  Application->DestroyComponents();
}

}  // namespace

void TApplication::Run() {
  AddExitProc(&DoneApplication);
  const user::ProgramEndRequests endRequests(handle_);
  running_ = true;
  const ScopeExit atEnd([&] { running_ = false; });
  if (mainForm_ != nullptr) {
    if (showMainForm_) mainForm_->SetVisible(true);
    do {
      try {
        HandleMessage();
      } catch (...) {
        HandleException(this);
      }
    } while (!terminated_);
  }
}

// The loop ends at its next turn; a request to end the program that still waits has nothing left
// to close.
void TApplication::Terminate() {
  DropEndRequests();
  PostQuitMessage(0);
}

bool TApplication::ProcessMessage() {
  // Each message comes in its window's form, so that a typed character code page 874 lacks reaches
  // a wide window whole.
  std::optional<user::WindowMessage> taken = user::PeekWindowMessage(PM_REMOVE);
  if (!taken) return false;
  MSG& msg = taken->msg;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  bool handled = false;
  OnMessage(msg, handled);
  if (!IsHintMsg(msg) && !handled && !IsKeyMsg(msg)) user::TranslateAndDispatch(*taken);
  return true;
}

void TApplication::HandleMessage() {
  if (ProcessMessage()) return;
  if (IdleStep()) WaitMessage();
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

bool TApplication::Idle() { return IdleStep(); }

bool TApplication::IdleStep() {
  TControl* control = DoMouseIdle();
  if (showHint_ && mouseControl_ == nullptr) CancelHint();
  SetHint(GetLongHint(GetHint(control)));
  DoActionIdle();
  bool done = true;
  try {
    OnIdle(this, done);
  } catch (...) {
    HandleException(this);
  }
  return done;
}

// Key messages go to the nearest control's window as CN_ messages first; a nonzero answer means
// the control (or its form, as a dialog key) handled them.
bool TApplication::IsKeyMsg(MSG& Msg) {
  if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST) return false;
  HWND target = GetCapture();
  if (target == nullptr) {
    target = Msg.hwnd;
    while (target != nullptr && FindControl(target) == nullptr) target = GetParent(target);
    if (target == nullptr) target = Msg.hwnd;
  }
  return SendMessageA(target, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

TControl* TApplication::DoMouseIdle() {
  TPoint p{};
  GetCursorPos(&p);
  TControl* result = FindDragTarget(p, true);
  if (result != nullptr && result->ComponentState().Contains(csDesigning)) result = nullptr;
  TControl* capture = GetCaptureControl();
  if (mouseControl_ != result) {
    auto notify = [capture](TControl* c) { return (c != nullptr && capture == nullptr) || (capture != nullptr && c == capture); };
    if (notify(mouseControl_)) mouseControl_->Perform(CM_MOUSELEAVE, 0, 0);
    mouseControl_ = result;
    if (notify(mouseControl_)) mouseControl_->Perform(CM_MOUSEENTER, 0, 0);
  }
  return result;
}

void TApplication::DoActionIdle() {
  for (Integer i = 0; Screen != nullptr && i < Screen->CustomFormCount(); ++i) {
    TCustomForm* form = Screen->CustomForms(i);
    if (form->WindowHandle() != nullptr && IsWindowVisible(form->Handle()) && IsWindowEnabled(form->Handle()))
      form->UpdateActions();
  }
}

void TApplication::ControlDestroyed(TControl* Control) {
  if (mainForm_ == Control) mainForm_ = nullptr;
  if (mouseControl_ == Control) mouseControl_ = nullptr;
  if (hintControl_ == Control) hintControl_ = nullptr;
  if (hintDismissed_ == Control) hintDismissed_ = nullptr;
}

void TApplication::Minimize() {
  if (mainForm_ != nullptr && mainForm_->WindowHandle() != nullptr) ShowWindow(mainForm_->Handle(), SW_MINIMIZE);
}

void TApplication::Restore() {
  if (mainForm_ != nullptr && mainForm_->WindowHandle() != nullptr) ShowWindow(mainForm_->Handle(), SW_RESTORE);
}

// --- the hidden window ---

void TApplication::WndProc(TMessage& Message) {
  try {
    Message.Result = 0;
    for (const TWindowHook& hook : std::vector<TWindowHook>(windowHooks_))
      if (hook(Message)) return;
    switch (Message.Msg) {
      case WM_CLOSE:
        if (!modalForms_.empty()) CloseModalForm();
        else if (mainForm_ != nullptr && !closingMainForm_) CloseMainForm();
        return;
      case WM_ENDSESSION:
        if (Message.WParam != 0) terminated_ = true;
        return;
      case WM_TIMER:
        HintTimerExpired();
        return;
      case CM_APPKEYDOWN:
        if (IsShortCut(Message)) Message.Result = 1;
        return;
      case CM_APPSYSCOMMAND:
        if (mainForm_ != nullptr && mainForm_->WindowHandle() != nullptr && IsWindowEnabled(mainForm_->Handle()) &&
            IsWindowVisible(mainForm_->Handle())) {
          HWND saved = GetFocus();
          ::SetFocus(mainForm_->Handle());
          mainForm_->Perform(WM_SYSCOMMAND, Message.WParam, Message.LParam);
          ::SetFocus(saved);
          Message.Result = 1;
        }
        return;
      case kSynchronizeMessage: {
        auto* call = reinterpret_cast<TSynchronizeCall*>(Message.LParam);
        try {
          (*call->Method)();
        } catch (...) {
          call->Failure = std::current_exception();
        }
        return;
      }
      case CM_WINDOWHOOK: {
        const auto* hook = reinterpret_cast<const TWindowHook*>(Message.LParam);
        if (Message.WParam == 0) HookMainWindow(*hook);
        else UnhookMainWindow(*hook);
        return;
      }
      default:
        Message.Result = DefWindowProcA(handle_, Message.Msg, Message.WParam, Message.LParam);
    }
  } catch (...) {
    HandleException(this);
  }
}

// One close of the main form per request: requests that arrive while it closes (a second signal)
// are dropped, whether they reach a loop run by the close handlers or wait for the main loop.
void TApplication::CloseMainForm() {
  closingMainForm_ = true;
  {
    const ScopeExit atEnd([&] { closingMainForm_ = false; });
    mainForm_->Close();
  }
  DropEndRequests();
}

bool TApplication::EndRequestWaiting() const { return user::EndRequestWaiting(handle_); }

bool TApplication::WorkEndAsked() { return EndingOnRequest() || TakeMainFormCloseRequest(); }

bool TApplication::TakeMainFormCloseRequest() {
  if (const UInt64 now = GetTickCount64(); now - displayLookedAt_ >= kWorkDisplayLookMs) {
    displayLookedAt_ = now;
    user::CurrentBackend().PumpEvents(std::nullopt);
  }
  if (mainForm_ == nullptr || mainForm_->WindowHandle() == nullptr || handle_ == nullptr ||
      !user::TakeCloseRequest(mainForm_->Handle()))
    return false;
  PostMessageA(handle_, WM_CLOSE, 0, 0);
  return true;
}

void TApplication::DropEndRequests() {
  MSG request{};
  while (handle_ != nullptr && PeekMessageA(&request, handle_, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
  }
}

// A request to end the program while a modal form runs: the form closes as by its close box; when
// its loop has ended (ModalFinished) the request goes on to the loop beneath.
void TApplication::CloseModalForm() {
  closedForEnd_ = modalForms_.back();
  SendMessageA(closedForEnd_->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool TApplication::CloseModalFormOver(TCustomForm* Form) {
  if (modalForms_.empty() || modalForms_.back() == Form || Form->WindowHandle() == nullptr ||
      IsWindowEnabled(Form->Handle()))
    return false;
  // A second close while the dialog closes for the first is the same request.
  if (closedForEnd_ == modalForms_.back()) return true;
  closeAfterModal_ = Form->Handle();
  CloseModalForm();
  return true;
}

void TApplication::HookMainWindow(const TWindowHook& Hook) { windowHooks_.push_back(Hook); }

void TApplication::UnhookMainWindow(const TWindowHook& Hook) {
  auto it = std::find_if(windowHooks_.begin(), windowHooks_.end(),
                         [&](const TWindowHook& h) { return h.SameHandler(Hook); });
  if (it != windowHooks_.end()) windowHooks_.erase(it);
}

LRESULT TApplication::SendAppMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return handle_ != nullptr ? SendMessageA(handle_, Msg, WParam, LParam) : 0;
}

bool TApplication::IsShortCut(TMessage& Message) {
  bool handled = false;
  OnShortCut(Message, handled);
  if (handled) return true;
  return mainForm_ != nullptr && mainForm_->WindowHandle() != nullptr && IsWindowEnabled(mainForm_->Handle()) &&
         mainForm_->IsShortCut(Message);
}

// --- errors ---

void TApplication::HandleException(TObject* Sender) {
  if (HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
  // What is not one of the class library's exceptions is reported as one, so that nothing thrown
  // by a handler gets past the loop.
  const auto report = [&](Exception& e) {
    if (OnException) OnException(Sender, &e);
    else ShowException(e);
  };
  try {
    throw;
  } catch (const EAbort&) {
  } catch (Exception& e) {
    report(e);
  } catch (const std::exception& e) {
    Exception wrapped(e.what());
    report(wrapped);
  } catch (...) {
    Exception unknown(kUnknownExceptionText);
    report(unknown);
  }
}

void TApplication::ShowException(const Exception& E) {
  std::string text = E.Message();
  if (!text.empty() && Byte(text.back()) > Byte('.')) text += '.';
  MessageBox(text, Title(), MB_OK | MB_ICONSTOP);
}

Integer TApplication::MessageBox(const std::string& Text, const std::string& Caption, Integer Flags) {
  HWND active = GetActiveWindow();
  const Integer result =
      gMessageBox != nullptr ? gMessageBox(active, Text.c_str(), Caption.c_str(), UINT(Flags)) : 0;
  if (active != nullptr && IsWindow(active)) SetActiveWindow(active);
  return result;
}

// --- modal forms ---

void TApplication::ModalStarted(TCustomForm* Form) {
  modalForms_.push_back(Form);
  if (++modalLevel_ == 1) OnModalBegin(this);
  for (TModalObserver* o : std::vector<TModalObserver*>(modalObservers_)) o->ModalStarted(Form);
}

void TApplication::ModalFinished(TCustomForm* Form) {
  for (TModalObserver* o : std::vector<TModalObserver*>(modalObservers_)) o->ModalFinished(Form);
  std::erase(modalForms_, Form);
  if (--modalLevel_ == 0) OnModalEnd(this);
  // The form's own request scope has ended: the request goes to the loop beneath, whichever window
  // that loop closes (a program without a main loop closes its own window, rtm its preview).
  if (Form == closedForEnd_) {
    closedForEnd_ = nullptr;
    // One close for the form, however many were asked meanwhile (another may wait still).
    if (const HWND form = std::exchange(closeAfterModal_, nullptr)) {
      if (!user::EndRequestWaiting(form)) PostMessageA(form, WM_CLOSE, 0, 0);
    }
    else if (handle_ != nullptr) user::PassEndRequestOn(handle_);
  }
}

void TApplication::AddModalObserver(TModalObserver* Observer) { modalObservers_.push_back(Observer); }

void TApplication::RemoveModalObserver(TModalObserver* Observer) { std::erase(modalObservers_, Observer); }
