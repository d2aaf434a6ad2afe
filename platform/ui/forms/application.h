// TApplication: the program's message loop, its hidden window, the main form, exception
// reporting and hints.
//
// The loop: HandleMessage takes one message in its window's form (user::PeekWindowMessage);
// OnMessage may handle it; then hint messages, key messages offered to controls as CN_ messages
// (IsKeyMsg) and the rest are translated and dispatched in that form.  With nothing waiting it is
// idle (mouse enter/leave, hints, OnIdle) and waits for a message.  Terminate posts WM_QUIT, so the
// loop ends at its next turn; Run shows the main form and loops until then.  A program that ran
// has its forms freed at its end (FinalizeUnits) before any unit shuts down.  While Run loops,
// SIGTERM, SIGINT, SIGHUP and the display's quit request post WM_CLOSE to the hidden window
// (user/program_end_requests.h), which closes the main form in order (OnCloseQuery, OnClose); close
// requests that arrive while the main form is closing are dropped, so a second signal cannot cut
// the first one's close short.  Modal loops watch the same requests (also before Run, while the
// main form is being created): a request while a modal form runs closes that form as its close
// box does, and once its loop has ended the request is made again for the loop beneath, so the
// program then ends as when its main form is closed.
//
// The hidden application window (class "TApplication") owns every form and popup; its procedure
// offers each message to the hooks installed with HookMainWindow (a hook that answers true ends
// the message), then handles CM_APPKEYDOWN (shortcuts of the main form) and CM_APPSYSCOMMAND
// (system commands relayed from owned forms).
//
// Errors: an exception escaping a window procedure or the loop reaches HandleException, which
// calls OnException or shows the message in an error box captioned with Title (MB_ICONSTOP);
// EAbort is silent.  The loop goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/component.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_types.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/forms/modal_observer.h"

class TControl;
class TCustomForm;
class THintWindow;

using TMessageEvent = Event<void(MSG& Msg, bool& Handled)>;
using TExceptionEvent = Event<void(TObject* Sender, Exception* E)>;
// Help commands: HELP_CONTEXT shows the topic of a context number, HELP_CONTEXTPOPUP shows it in a
// pop-up window (a form with the help border icon).  The handler answers whether help was shown.
inline constexpr Word HELP_CONTEXT = 1, HELP_CONTEXTPOPUP = 8;
using THelpEvent = Event<bool(Word Command, std::intptr_t Data, bool& CallHelp)>;
using TIdleEvent = Event<void(TObject* Sender, bool& Done)>;
using TWindowHook = Event<bool(TMessage& Message)>;

// What a control's hint shows, filled in before CM_HINTSHOW lets the control change it.
struct THintInfo {
  TControl* HintControl = nullptr;
  TPoint HintPos;             // screen position of the hint window
  Integer HintMaxWidth = 0;
  TColor HintColor = 0;
  TRect CursorRect;           // the hint hides when the mouse leaves this (client coordinates)
  TPoint CursorPos;           // client coordinates
  Integer ReshowTimeout = 0;
  Integer HideTimeout = 0;
  std::string HintStr;
};

// How often long work that takes no messages looks at the display (TApplication::WorkEndAsked):
// milliseconds, short beside what a person waits for, long beside a look's cost.
inline constexpr UInt64 kWorkDisplayLookMs = 50;

class TApplication : public TComponent {
  PR_CLASS(TApplication, TComponent)

 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Runs InitProc when set, then chooses the display from PR_DISPLAY (docs/platform-user-sdl.md)
  // unless one is installed already; raises Exception, saying why, when PR_DISPLAY names a display that cannot be used.
  void Initialize();
  // Creates a form of class T owned by the application, reads its form image and runs OnCreate;
  // the first form created becomes the main form.
  template <class T>
  T* CreateForm() {
    return static_cast<T*>(CreateFormOfClass(T::StaticClass()));
  }
  TCustomForm* CreateFormOfClass(TClass FormClass);
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Lets the loop run again after Terminate ended it (test programs that run it more than once).
  void ClearTerminated() { terminated_ = false; }
  // Whether the program is ending on a request from outside (a termination signal, the display's
  // quit): from the request until the form it closed (the innermost modal form, else the main form)
  // has ended its loop or its close.  The handlers that close runs may then leave out what would
  // wait for a person (a box no one may be there to answer).
  // A request that no loop has taken yet (it came while work ran that runs none, an import) counts
  // from its arrival: such work asks this to stop early.
  bool EndingOnRequest() const { return closedForEnd_ != nullptr || closingMainForm_ || EndRequestWaiting(); }
  // For long work on the interface thread that takes no messages (an import), asked between its
  // steps: whether it is to stop because the program is to end.  True while EndingOnRequest is,
  // and when a close of the main form's window waits, asked by the display (its window manager's
  // close) or posted: that close is then made a request to end the program, so that what follows
  // goes as for a termination signal (EndingOnRequest; the main form closes when the work is
  // done).  The display is looked at for it at most once in kWorkDisplayLookMs of the platform
  // clock: its events wait as input for the next loop, and its windows' exposures are drawn.
  bool WorkEndAsked();
  // Whether Form is the modal form a request to end the program closed, its loop not ended yet.
  bool IsClosedForEnd(const TCustomForm* Form) const { return Form != nullptr && closedForEnd_ == Form; }
  // A close asked of a form that a modal form disables (WM_CLOSE: a request to end the program
  // posted to it before the dialog's loop began, and taken in that loop) is not made under the
  // dialog, whose handlers would run on the form freed: the innermost modal form closes as by its
  // close box, and once its loop has ended the close is asked of Form again (a dialog beneath goes
  // the same way).  False, with nothing done, where no modal form disables Form.
  bool CloseModalFormOver(TCustomForm* Form);
  void ProcessMessages();
  void HandleMessage();
  // One turn with the idle step but without waiting: for test drivers (true when a message was
  // handled).
  bool ProcessMessage();
  // One idle step (mouse enter and leave, hints, action updates, OnIdle), as a loop runs it when
  // no message is left: true when the idle handlers are done and the loop may wait.  Modal loops
  // of other libraries call it so that idle work and scripts run inside them too.
  bool Idle();
  void Minimize();
  void Restore();

  HWND Handle() const { return handle_; }
  TCustomForm* MainForm() const { return mainForm_; }
  void SetMainForm(TCustomForm* Form) { mainForm_ = Form; }
  const std::string& Title() const;
  void SetTitle(const std::string& Value);
  // Whether components that keep values made from FormatSettings reload it (GetFormatSettings)
  // when the regional settings change ("intl").  Default true.
  bool UpdateFormatSettings() const { return updateFormatSettings_; }
  void SetUpdateFormatSettings(bool Value) { updateFormatSettings_ = Value; }
  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool Value) { showMainForm_ = Value; }
  bool Active() const { return active_; }

  // Errors.
  void HandleException(TObject* Sender);
  void ShowException(const Exception& E);
  Integer MessageBox(const std::string& Text, const std::string& Caption, Integer Flags);

  // Window hooks of the hidden window.
  void HookMainWindow(const TWindowHook& Hook);
  void UnhookMainWindow(const TWindowHook& Hook);
  LRESULT SendAppMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
  bool IsShortCut(TMessage& Message);

  // Modal forms tell the application when they start and end.
  void ModalStarted(TCustomForm* Form);
  // How many modal loops run now, one inside the other (0 in the main loop).
  Integer ModalLevel() const { return modalLevel_; }
  void ModalFinished(TCustomForm* Form);
  void AddModalObserver(TModalObserver* Observer);
  void RemoveModalObserver(TModalObserver* Observer);

  // Hints.
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool Value);
  // Whether hints built from a command's caption name its shortcut too: "Open (Ctrl+O)".
  bool HintShortCuts() const { return hintShortCuts_; }
  void SetHintShortCuts(bool Value) { hintShortCuts_ = Value; }
  Integer HintPause() const { return hintPause_; }
  void SetHintPause(Integer Value) { hintPause_ = Value; }
  Integer HintShortPause() const { return hintShortPause_; }
  void SetHintShortPause(Integer Value) { hintShortPause_ = Value; }
  Integer HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(Integer Value) { hintHidePause_ = Value; }
  TColor HintColor() const { return hintColor_; }
  void SetHintColor(TColor Value) { hintColor_ = Value; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& Value);
  void ActivateHint(TPoint CursorPos);
  void CancelHint();
  void HideHint();
  THintWindow* HintWindow() const { return hintWindow_.get(); }
  void HintMouseMessage(TControl* Control, TMessage& Message);
  // The control under the mouse at the last idle step.
  TControl* MouseControl() const { return mouseControl_; }
  void ControlDestroyed(TControl* Control);

  // The class library has no help viewer: help is shown only by OnHelp, and the answer is what it
  // answered (false without a handler).  CallHelp, left set, would ask for the viewer there is not.
  bool HelpCommand(Word Command, std::intptr_t Data);
  bool HelpContext(Integer Context) { return HelpCommand(HELP_CONTEXT, Context); }

  TMessageEvent OnMessage;
  TExceptionEvent OnException;
  THelpEvent OnHelp;
  TIdleEvent OnIdle;
  TNotifyEvent OnHint;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnModalBegin;
  TNotifyEvent OnModalEnd;
  Event<void(TMessage& Msg, bool& Handled)> OnShortCut;
  Event<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)> OnShowHint;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void WndProc(TMessage& Message);
  // The idle step; true when nothing asked for more work (the loop may then wait).
  bool IdleStep();
  bool IsKeyMsg(MSG& Msg);
  bool IsHintMsg(const MSG& Msg);
  void CloseMainForm();
  void CloseModalForm();
  TControl* DoMouseIdle();
  // Lets the actions of every visible, enabled form update themselves (TCustomForm::UpdateActions).
  void DoActionIdle();
  void HintTimerExpired();
  void StartHintTimer(UINT Milliseconds, Integer Mode);
  void StopHintTimer();
  void CreateHandle();

  HWND handle_ = nullptr;
  TCustomForm* mainForm_ = nullptr;
  mutable std::string title_;
  bool terminated_ = false;
  bool running_ = false;
  bool closingMainForm_ = false;
  bool showMainForm_ = true;
  bool updateFormatSettings_ = true;
  bool active_ = true;
  std::vector<TWindowHook> windowHooks_;
  std::vector<TModalObserver*> modalObservers_;
  Integer modalLevel_ = 0;
  std::vector<TCustomForm*> modalForms_;   // the running modal forms, innermost last
  // A request to end the program posted to the hidden window and not taken yet.
  bool EndRequestWaiting() const;
  // A close of the main form's window waiting in the queue, taken and made a request to end the
  // program; the display looked at first when kWorkDisplayLookMs have passed since the last look.
  bool TakeMainFormCloseRequest();
  void DropEndRequests();

  TCustomForm* closedForEnd_ = nullptr;    // the modal form a request to end the program closed
  HWND closeAfterModal_ = nullptr;         // the form that closed it for its own close (CloseModalFormOver)
  UInt64 displayLookedAt_ = 0;             // tick of WorkEndAsked's last look at the display
  TControl* mouseControl_ = nullptr;
  // Hints.
  bool showHint_ = true;
  bool hintShortCuts_ = true;
  Integer hintPause_ = 500;
  Integer hintShortPause_ = 50;
  Integer hintHidePause_ = 2500;
  TColor hintColor_;
  std::string hint_;
  std::unique_ptr<THintWindow, TObjectDeleter> hintWindow_;
  TControl* hintControl_ = nullptr;
  // The control whose hint a key or a click ended: it shows no hint again until the mouse has been
  // on another control (so that a mouse-up or a popup menu opened by the click does not bring the
  // hint back over what the click opened).
  TControl* hintDismissed_ = nullptr;
  TRect hintCursorRect_;
  bool hintActive_ = false;
  Integer hintTimerMode_ = 0;   // 0: none, 1: show after the pause, 2: hide
};

// The program's application and screen (the class library's globals), made by FormsUnit's
// initialisation and freed by its finalisation (platform/ui/startup/forms_unit.cpp).
extern TApplication* Application;
extern const Unit FormsUnit;
// The box TApplication::MessageBox shows, with MessageBoxA's parameters and answer: the forms unit
// installs the dialogs' message box (platform/ui/dialogs/message_box.h); without one MessageBox
// shows nothing and answers 0.
using TMessageBoxProc = int (*)(HWND Owner, const char* Text, const char* Caption, UINT Type);
void SetApplicationMessageBox(TMessageBoxProc Box);
// The program's start-up procedure, run by TApplication::Initialize.  A unit that sets up
// something with the application (COM) saves the procedure it finds, puts its own in its place
// and calls the saved one first.
extern void (*InitProc)();
