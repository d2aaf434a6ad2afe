/*
 * Plays a script's steps from the application's idle handler, one per call, so each step meets a
 * program that has handled its pending messages. Steps look up controls or places, check that a
 * person could reach them and act mostly through the test driver's queued input. Meanwhile a modal
 * observer and two message hooks follow the open forms and the buttons pressed, and write shown
 * forms and answered boxes to the transcript. A failed step, a script that runs out and an expired
 * time limit all end in Fail, which reports once. Start installs all this and Stop, reached
 * through Finish or the destructor, removes it.
 */
#include "platform/ui/scripts/script_player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/thread.h"
#include "platform/os/system/watchdog.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/grid/custom_grid.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/dialogs/message_form_base.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/ui/scripts/scripted_box.h"
#include "platform/ui/scripts/test_driver.h"
#include "platform/ui/scripts/ui_transcript.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/timers.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_styles.h"

namespace {

// The player whose hooks are installed.
TScriptPlayer* activePlayer = nullptr;

constexpr UINT_PTR kAwaitTimer = 1;
// How often a loop held by an await step looks for the file (milliseconds of the platform clock).
constexpr UINT kAwaitLookMs = 20;
// A timer falling due within this many milliseconds runs before the next step; the pauses for
// timers hold one step up this long at most.
constexpr UInt64 kDueTimerMs = 50;
constexpr UInt64 kDueTimerLimitMs = 250;

// A step that cannot run; its message is the FAIL line's reason.
PR_DECLARE_EXCEPTION(EStepFailed, Exception);

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool IsBox(TCustomForm* form) {
  return dynamic_cast<TMessageFormBase*>(form) != nullptr || dynamic_cast<TScriptedBox*>(form) != nullptr;
}

// Call this only for a form that IsBox accepts, since the second cast is used without a test.
std::string BoxText(TCustomForm* form) {
  if (auto* box = dynamic_cast<TMessageFormBase*>(form)) return box->Text();
  return dynamic_cast<TScriptedBox*>(form)->BoxText();
}

std::string FormName(const TCustomForm* form) { return form->Name().empty() ? form->ClassName() : form->Name(); }

// A control counts as shown only if every parent up to the form is visible too; IsEnabled walks
// the same way.
bool IsShown(const TControl* control) {
  for (; control != nullptr; control = control->Parent())
    if (!control->Visible()) return false;
  return true;
}

bool IsEnabled(const TControl* control) {
  for (; control != nullptr; control = control->Parent())
    if (!control->Enabled()) return false;
  return true;
}

// The buttons a person can press on a form (the form owns every control of its image).
std::vector<TButton*> PressableButtons(TCustomForm* form) {
  std::vector<TButton*> buttons;
  for (Integer i = 0; i < form->ComponentCount(); ++i)
    if (auto* button = dynamic_cast<TButton*>(form->Components(i));
        button != nullptr && IsShown(button) && IsEnabled(button))
      buttons.push_back(button);
  return buttons;
}

std::string AnswerOf(const TButton* button) { return StripHotkey(button->Caption()); }

// Milliseconds as seconds: "120", "0.25".
std::string SecondsText(UInt64 ms) {
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    // Adding 1000 keeps the leading zeros: 50 ms becomes "1050", then "050", and without its
    // trailing zero the result is "0.05".
    text += '.' + std::to_string(1000 + ms % 1000).substr(1);
    while (text.back() == '0') text.pop_back();
  }
  return text;
}

// The edit a control is, or the first edit inside it: a control that wraps an edit (a drop-down
// field, an editor with buttons) takes its text there.
TCustomEdit* EditOf(TControl* Control) {
  if (auto* edit = dynamic_cast<TCustomEdit*>(Control)) return edit;
  auto* parent = dynamic_cast<TWinControl*>(Control);
  // The search goes depth first in child order. A control that is no window has no children, so
  // the loop does not run for it.
  for (Integer i = 0; parent != nullptr && i < parent->ControlCount(); ++i)
    if (TCustomEdit* edit = EditOf(parent->Controls(i))) return edit;
  return nullptr;
}

}  // namespace

TScriptPlayer::TScriptPlayer(TUiScript Script, TUiTranscript& Transcript, UInt64 TimeLimitMs)
    : steps_(Script.Steps()), transcript_(Transcript), timeLimitMs_(TimeLimitMs) {
  // The default handler ends the process on the spot, because the loop that is stuck may never
  // return. _Exit runs no destructors, so the C streams are flushed first.
  OnFailed = [] {
    std::fflush(nullptr);
    std::_Exit(3);
  };
}

TScriptPlayer::~TScriptPlayer() {
  // Stop still needs the window to kill its timer, so the window is freed after it.
  Stop();
  if (window_ != nullptr) DeallocateHWnd(window_);
}

void TScriptPlayer::Start() {
  // The hooks are static functions that reach the player through activePlayer, so only one can
  // play at a time. Throwing before playing_ is set keeps this player's Stop from undoing the
  // other's setup.
  if (activePlayer != nullptr) throw EInvalidOperation("Another script player is playing");
  activePlayer = this;
  playing_ = true;
  TWndMethod method;
  method = [this](TMessage& m) {
    // The await timer only wakes the loop; its idle step looks for the file.
    if (m.Msg != WM_TIMER) m.Result = DefWindowProcA(window_, m.Msg, m.WParam, m.LParam);
  };
  // The window outlives Stop and is reused by a later Start.
  if (window_ == nullptr) window_ = AllocateHWnd(method);
  driver_ = std::make_unique<TTestDriver>();
  driver_->SetQueuedInput(true);
  previousIdle_ = Application->OnIdle;
  // The earlier handler runs first and the player second, so the player has the last word on Done.
  Application->OnIdle = [this](TObject* Sender, bool& Done) {
    previousIdle_(Sender, Done);
    Idle(Done);
  };
  Application->AddModalObserver(this);
  // Both hooks cover this thread only, the one whose message loops the script plays in.
  getMessageHook_ = SetWindowsHookExA(WH_GETMESSAGE, &GetMessageHook, nullptr, GetCurrentThreadId());
  callWndProcHook_ = SetWindowsHookExA(WH_CALLWNDPROC, &CallWndProcHook, nullptr, GetCurrentThreadId());
  watchdog_ = std::make_unique<TWatchdog>(CurrentClock(), timeLimitMs_, [this] { WatchdogExpired(); });
}

Integer TScriptPlayer::Finish(Integer ProgramExitCode) {
  Stop();
  // Fail has already written exit code 3, so no second exit line is added. This is reached only
  // when OnFailed was replaced by a handler that returns.
  if (failed_) return 3;
  transcript_.Exit(ProgramExitCode);
  return ProgramExitCode;
}

void TScriptPlayer::Stop() {
  // Makes a second call harmless, as when the destructor follows Finish.
  if (!playing_) return;
  playing_ = false;
  watchdog_->Stop();
  // The application object may already be gone when the player is destroyed late.
  if (Application != nullptr) {
    Application->OnIdle = previousIdle_;
    Application->RemoveModalObserver(this);
  }
  UnhookWindowsHookEx(getMessageHook_);
  UnhookWindowsHookEx(callWndProcHook_);
  KillTimer(window_, kAwaitTimer);
  driver_.reset();
  activePlayer = nullptr;
}

// --- playing ---

void TScriptPlayer::Idle(bool& Done) {
  if (!playing_ || failed_) return;
  // While the file is missing, Done is left alone so that the loop can sleep; the await timer's
  // message wakes it for the next look. With the error argument, a failed lookup counts as not
  // there yet instead of throwing.
  if (awaiting_) {
    std::error_code error;
    if (!std::filesystem::exists(*awaiting_, error)) return;
    awaiting_.reset();
    KillTimer(window_, kAwaitTimer);
  }
  // A false Done asks the loop to come round again at once, which lets it deliver the timer that
  // just fell due.
  if (AwaitDueTimer()) {
    Done = false;
    return;
  }
  // A loop that is idle with no steps left would wait forever, so the script itself has to bring
  // the program to its end.
  if (next_ == steps_.size()) {
    Fail(line_, "no step is left while " + WaitingLoop() + " waits for input");
    return;
  }
  // Each step gets a fresh allowance of pauses for timers.
  pausedSince_.reset();
  // next_ and line_ move on before the step runs, because a step can open a modal loop whose idle
  // calls come back here before RunStep returns; they must find the following step.
  const TUiStep& step = steps_[next_++];
  line_ = step.Line;
  try {
    RunStep(step);
  } catch (const EStepFailed& e) {
    Fail(step.Line, e.Message());
    return;
  }
  Done = false;
}

bool TScriptPlayer::AwaitDueTimer() {
  if (!RealClockInstalled()) return false;   // a test's clock: its timers come due when it says
  const std::optional<UInt64> due = user::MillisecondsToNextTimer();
  // With no timer pending, or one more than 50 ms away, the step runs now.
  if (!due || *due > kDueTimerMs) return false;
  Clock& clock = CurrentClock();
  if (!pausedSince_) pausedSince_ = clock.TickCount();
  // Without this limit a timer repeating every 20 ms would hold the step up forever; once 250 ms
  // have passed since the first pause, the step goes ahead.
  if (clock.TickCount() - *pausedSince_ >= kDueTimerLimitMs) return false;
  clock.Sleep(*due);
  return true;
}

void TScriptPlayer::RunStep(const TUiStep& Step) {
  switch (Step.Kind) {
    case TUiStepKind::Select: SelectRow(Step); break;
    case TUiStepKind::Click:
    case TUiStepKind::DoubleClick: ClickControl(Step); break;
    case TUiStepKind::Key: PressKeys(Step); break;
    case TUiStepKind::Menu: ChooseFromMenu(Step); break;
    case TUiStepKind::Type: driver_->Type(Step.Text); break;
    case TUiStepKind::Set: SetText(Step); break;
    case TUiStepKind::File: ChooseFile(Step); break;
    case TUiStepKind::Answer: AnswerBox(Step); break;
    case TUiStepKind::Signal: Signal(Step); break;
    case TUiStepKind::Shot: Shoot(Step); break;
    case TUiStepKind::Await:
      // Nothing waits here: the step only records the path, and Idle holds back later steps until
      // the file exists.
      awaiting_ = Step.Path;
      SetTimer(window_, kAwaitTimer, kAwaitLookMs, nullptr);
      break;
  }
}

void TScriptPlayer::SelectRow(const TUiStep& Step) {
  auto* grid = dynamic_cast<TCustomGrid*>(ShownControl(Step.Name));
  if (grid == nullptr) throw EStepFailed(Quoted(Step.Name) + " is not a grid");
  // Fixed rows are headings and cannot be selected: with 1 fixed row of 10, rows 1 to 9 are
  // accepted.
  if (Step.Row < grid->FixedRows() || Step.Row >= grid->RowCount())
    throw EStepFailed("row " + std::to_string(Step.Row) + " of " + Quoted(Step.Name) + " cannot be selected (rows " +
                      std::to_string(grid->FixedRows()) + " to " + std::to_string(grid->RowCount() - 1) + ")");
  if (grid->CanFocus()) grid->SetFocus();
  grid->SetRow(Step.Row);
}

// The right button on the control, the keys queued behind it: the menu loop the click opens takes
// them as a person's keys.
void TScriptPlayer::ChooseFromMenu(const TUiStep& Step) {
  TControl* control = ShownControl(Step.Name);
  std::vector<Word> keys;
  for (const TUiKeyStroke& key : Step.Keys) keys.push_back(key.Key);
  driver_->ChooseFromPopupMenu(control, keys);
}

void TScriptPlayer::PressKeys(const TUiStep& Step) {
  for (const TUiKeyStroke& key : Step.Keys) {
    TShiftState shift;
    if (key.Shift) shift.Include(ssShift);
    if (key.Ctrl) shift.Include(ssCtrl);
    if (key.Alt) shift.Include(ssAlt);
    driver_->PressKey(key.Key, shift);
  }
}

// A double click queues both clicks at once: the loop that takes the first may still be running
// when the second comes, as with a person's quick hand.
void TScriptPlayer::ClickControl(const TUiStep& Step) {
  const bool twice = Step.Kind == TUiStepKind::DoubleClick;
  // ShownPlace answers nothing when a control has the name, so a control wins over a place with
  // the same name.
  if (const std::optional<TScriptPlace> place = ShownPlace(Step.Name))
    return twice ? driver_->DoubleClick(*place) : driver_->Click(*place);
  TControl* control = ShownControl(Step.Name);
  if (twice) driver_->DoubleClick(control);
  else driver_->Click(control);
}

void TScriptPlayer::SetText(const TUiStep& Step) {
  // A place edits in a loop of its own, which takes no further steps: Enter ends it within this one.
  if (const std::optional<TScriptPlace> place = ShownPlace(Step.Name)) return driver_->EnterInPlace(*place, Step.Text);
  TCustomEdit* edit = EditOf(ShownControl(Step.Name));
  if (edit == nullptr) throw EStepFailed(Quoted(Step.Name) + " is not an edit control");
  if (!edit->CanFocus()) throw EStepFailed(Quoted(Step.Name) + " cannot take the focus");
  edit->SetFocus();
  // Selecting everything makes the typed text replace the old. An empty text types nothing, so
  // Delete has to clear the selection.
  edit->SelectAll();
  if (Step.Text.empty()) driver_->PressKey(VK_DELETE);
  else driver_->Type(Step.Text);
}

void TScriptPlayer::ChooseFile(const TUiStep& Step) {
  TCustomForm* dialog = InnermostModal();
  // A file dialog is recognised by its FileNameEdit component, not by its class.
  if (dialog == nullptr || dialog->FindComponent("FileNameEdit") == nullptr)
    throw EStepFailed("no file dialog is open");
  // An empty path means cancelling: the Cancel button if the dialog has one, else Escape.
  if (!Step.Path.empty()) {
    driver_->EnterFileName(*dialog, Utf8ToCp874(Step.Path));
  } else if (auto* cancel = dynamic_cast<TButton*>(dialog->FindComponent("CancelButton"))) {
    driver_->Click(cancel);
  } else {
    driver_->PressKey(VK_ESCAPE);
  }
}

void TScriptPlayer::AnswerBox(const TUiStep& Step) {
  TCustomForm* box = InnermostModal();
  if (box == nullptr || !IsBox(box)) throw EStepFailed("no box is open");
  // Hidden and disabled buttons are passed over. Hotkey marks and letter case do not matter, so
  // "yes" finds "&Yes".
  for (TButton* button : PressableButtons(box))
    if (SameText(AnswerOf(button), StripHotkey(Step.Name))) return driver_->Click(button);
  throw EStepFailed("the box " + Quoted(box->Caption()) + " has no button " + Quoted(Step.Name));
}

void TScriptPlayer::Signal(const TUiStep& Step) {
  // Opening for append creates a missing file and leaves the contents of an existing one alone.
  std::ofstream file(Step.Path, std::ios::binary | std::ios::app);
  if (!file) throw EStepFailed("the file " + Utf8ToCp874(Step.Path) + " cannot be created");
}

void TScriptPlayer::Shoot(const TUiStep& Step) {
  TCustomForm* form = InnermostModal();
  // With no modal form open, the first visible form in the screen's order is taken.
  for (Integer i = 0; form == nullptr && i < Screen->CustomFormCount(); ++i)
    if (Screen->CustomForms(i)->Visible()) form = Screen->CustomForms(i);
  if (form == nullptr) throw EStepFailed("no form is shown");
  if (!driver_->SavePng(form, Step.Path)) throw EStepFailed("the file " + Utf8ToCp874(Step.Path) + " cannot be written");
}

TControl* TScriptPlayer::ShownControl(const std::string& Name) const {
  TControl* control = driver_->Find(Name);
  if (control == nullptr) throw EStepFailed("no control named " + Quoted(Name) + " is on a form");
  // The two true values stand for a place's own flags; a control's state is read from the control
  // itself.
  CheckReachable(Name, control, true, true);
  return control;
}

std::optional<TScriptPlace> TScriptPlayer::ShownPlace(const std::string& Name) const {
  if (driver_->Find(Name) != nullptr) return std::nullopt;
  std::optional<TScriptPlace> place = driver_->FindPlace(Name);
  // A place must be visible and enabled itself, and so must its host with all the host's parents.
  if (place) CheckReachable(Name, place->Host, place->Visible, place->Enabled);
  return place;
}

void TScriptPlayer::CheckReachable(const std::string& Name, TControl* Control, bool Visible, bool Enabled) const {
  if (!Visible || !IsShown(Control)) throw EStepFailed(Quoted(Name) + " is not shown");
  if (!Enabled || !IsEnabled(Control)) throw EStepFailed(Quoted(Name) + " is disabled");
  // A modal form keeps input from the other forms, so a target elsewhere is refused as a person's
  // click would be.
  TCustomForm* modal = InnermostModal();
  if (modal != nullptr && GetParentForm(Control) != modal)
    throw EStepFailed(Quoted(Name) + " is not on " + Quoted(FormName(modal)) + ", which waits for input");
}

TCustomForm* TScriptPlayer::InnermostModal() const { return modalForms_.empty() ? nullptr : modalForms_.back(); }

std::string TScriptPlayer::WaitingLoop() const {
  TCustomForm* modal = InnermostModal();
  if (modal == nullptr) return "the main loop";
  return "the form " + FormName(modal) + " (" + Quoted(modal->Caption()) + ")";
}

// --- failing ---

void TScriptPlayer::Fail(Integer Line, const std::string& Reason) {
  // A step and the watchdog may both fail; the atomic exchange lets only the first write its
  // reason and the exit code.
  if (failed_.exchange(true)) return;
  transcript_.Fail(Line, Reason);
  transcript_.Exit(3);
  if (OnFailed) OnFailed();
}

void TScriptPlayer::WatchdogExpired() {
  // line_ is the line of the step begun last, which is where the script got stuck.
  Fail(line_, "the script did not end within " + SecondsText(timeLimitMs_) + " s");
}

// --- watching ---

void TScriptPlayer::ModalStarted(TCustomForm* Form) {
  // Modal forms nest, so the list works as a stack with the form that takes input at its back.
  modalForms_.push_back(Form);
  if (IsBox(Form)) openBoxes_.push_back({Form, {}});
}

void TScriptPlayer::ModalFinished(TCustomForm* Form) {
  if (!openBoxes_.empty() && openBoxes_.back().Form == Form) {
    std::string answer = openBoxes_.back().Answer;
    // No input was noted, so the answer is taken from the button whose modal result equals the
    // form's. If none matches, it stays empty.
    if (answer.empty())
      for (TButton* button : PressableButtons(Form))
        if (button->ModalResult() != mrNone && button->ModalResult() == Form->ModalResult()) answer = AnswerOf(button);
    // The box is written when it closes, since its answer is not known earlier.
    if (!failed_) transcript_.Box(Form->Caption(), BoxText(Form), answer);
    openBoxes_.pop_back();
  }
  std::erase(modalForms_, Form);
}

// Remembers which button of the box in front the input about to be handled presses.
void TScriptPlayer::NoteInput(const MSG& Msg) {
  // If another modal form has opened over the box, the input is not meant for the box.
  if (openBoxes_.empty() || openBoxes_.back().Form != InnermostModal()) return;
  TCustomForm* box = openBoxes_.back().Form;
  TWinControl* target = FindControl(Msg.hwnd);
  if (target == nullptr || GetParentForm(target) != box) return;
  // Despite its name, for a mouse message this is the button under the click; it is null when the
  // message goes to another kind of control.
  auto* focusedButton = dynamic_cast<TButton*>(target);
  const TButton* pressed = nullptr;
  switch (Msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (Msg.wParam == VK_ESCAPE) {
        openBoxes_.back().Answer = "Escape";
        return;
      }
      if (Msg.wParam == VK_SPACE) pressed = focusedButton;
      if (Msg.wParam == VK_RETURN) {
        // Enter presses the button that has the focus; only when the target is no button does the
        // first default button count.
        pressed = focusedButton;
        for (TButton* button : PressableButtons(box))
          if (pressed == nullptr && button->Default()) pressed = button;
      }
      break;
    case WM_CHAR:
    case WM_SYSCHAR:
      // A character presses the first button whose caption has it as hotkey, compared in upper
      // case.
      for (TButton* button : PressableButtons(box))
        if (pressed == nullptr && IsAccel(Word(std::toupper(int(Msg.wParam & 0xFF))), button->Caption()))
          pressed = button;
      break;
    case WM_LBUTTONDOWN:
      pressed = focusedButton;
      break;
    default:
      break;
  }
  // Input that presses nothing keeps the earlier note; a later press replaces it, so the last one
  // before closing is the answer.
  if (pressed != nullptr) openBoxes_.back().Answer = AnswerOf(pressed);
}

void TScriptPlayer::NoteShowing(HWND Window, bool Shown) {
  auto* form = dynamic_cast<TCustomForm*>(FindControl(Window));
  // Forms embedded in a parent are not reported, and boxes get a transcript entry of their own in
  // ModalFinished.
  if (form == nullptr || form->Parent() != nullptr || IsBox(form) || failed_) return;
  if (Shown) transcript_.Show(FormName(form), form->Caption());
  else transcript_.Hide(FormName(form));
}

LRESULT TScriptPlayer::GetMessageHook(int Code, WPARAM WParam, LPARAM LParam) {
  // A message that is only peeked at stays in the queue and comes by again, so it is noted only
  // when removed.
  if (Code == HC_ACTION && WParam == PM_REMOVE && activePlayer != nullptr)
    activePlayer->NoteInput(*reinterpret_cast<const MSG*>(LParam));
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

LRESULT TScriptPlayer::CallWndProcHook(int Code, WPARAM WParam, LPARAM LParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(LParam);
  if (Code == HC_ACTION && activePlayer != nullptr && call->message == WM_WINDOWPOSCHANGED) {
    // This message also follows plain moves and resizes; only the show and hide flags matter here.
    const UINT flags = reinterpret_cast<const WINDOWPOS*>(call->lParam)->flags;
    if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) activePlayer->NoteShowing(call->hwnd, (flags & SWP_SHOWWINDOW) != 0);
  }
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}
