// The application: errors in handlers reach the error box and the loop goes on; message boxes
// answered from a script; ending the loop; window hooks and utility windows; the form the loop
// takes messages in; hint timing; the choice of display.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/components/tthread.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/thread.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/forms/hint_window.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/system/backend.h"
#include "platform/user/backend/headless/headless_backend.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/edit/edit_window.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

TButton* AddButton(TForm* form, const char* name, Integer y) {
  auto* button = new TButton(form);
  button->SetName(name);
  button->SetParent(form);
  button->SetTop(y);
  return button;
}

class ApplicationTest : public UiTest {
 protected:
  ~ApplicationTest() override {
    Application->ClearTerminated();
    Application->SetTitle(savedTitle_);
  }
  std::string savedTitle_ = Application->Title();
};

// A worker whose methods run on the interface thread: it records where each ran, and its second
// method fails.
class TSynchronizingWorker : public TThread {
 public:
  TSynchronizingWorker() : TThread(true) {}
  ~TSynchronizingWorker() override { WaitFor(); }
  TThreadID firstRanOn = 0;
  std::string failure;

 protected:
  void Execute() override {
    Synchronize([this] { firstRanOn = GetCurrentThreadId(); });
    try {
      Synchronize([] { throw std::runtime_error("refused"); });
    } catch (const std::runtime_error& e) {
      failure = e.what();
    }
  }
};

TEST_F(ApplicationTest, AWorkersSynchronizedMethodsRunOnTheInterfaceThreadAsItTakesMessages) {
  std::unique_ptr<TSynchronizingWorker, TObjectDeleter> worker(NewObject<TSynchronizingWorker>());
  TThreadID endedOn = 0;
  worker->OnTerminate = [&](TObject*) { endedOn = GetCurrentThreadId(); };
  worker->Start();
  // The worker waits in each call until this thread takes its messages (a send handled inside a
  // wait for messages does not end the wait: hence no HandleMessage here).  The bound only ends a
  // wait for an end that never comes; a loaded machine may take long to run the worker.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (endedOn == 0 && std::chrono::steady_clock::now() < limit) Application->ProcessMessages();
  ASSERT_NE(endedOn, TThreadID(0)) << "the worker's OnTerminate did not run within 60 s of its start";
  worker->WaitFor();
  EXPECT_EQ(worker->firstRanOn, GetCurrentThreadId());
  EXPECT_EQ(endedOn, GetCurrentThreadId());
  EXPECT_EQ(worker->failure, "refused");
  EXPECT_FALSE(worker->FatalException());

  // Waiting for a worker that synchronizes serves its calls meanwhile.
  worker.reset(NewObject<TSynchronizingWorker>());
  worker->Start();
  worker->WaitFor();
  EXPECT_EQ(worker->firstRanOn, GetCurrentThreadId());
}

// Whatever a handler throws, the error box shows it and the loop goes on to the next click.
TEST_F(ApplicationTest, AnExceptionInAHandlerShowsTheErrorBoxAndTheLoopGoesOn) {
  struct Case {
    std::function<void()> raise;
    const char* text;
  };
  const Case cases[] = {
      {[] { throw EConvertError("'12x' is not a valid integer value"); }, "'12x' is not a valid integer value."},
      {[] { throw std::runtime_error("disk full"); }, "disk full."},
      {[] { throw 42; }, "Unknown exception."},
  };
  Application->SetTitle("Payroll Import");
  TForm* form = NewForm("Main");
  Application->SetMainForm(form);
  TButton* bad = AddButton(form, "Bad", 10);
  TButton* quit = AddButton(form, "Quit", 50);
  quit->OnClick = [](TObject*) { Application->Terminate(); };
  driver_->Settle();
  const auto click = [](TButton* button) { user::Click(button->Handle(), button->Width() / 2, button->Height() / 2); };
  // The form takes no input while the error box shows (it is disabled under it): the second click
  // is made once the box has gone.
  Application->OnModalEnd = [&](TObject*) { click(quit); };
  const ScopeExit noMoreClicks([] { Application->OnModalEnd = nullptr; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bad->OnClick = [&](TObject*) { c.raise(); };
    driver_->AnswerNextMessageBox(IDOK);
    // The loop takes the first click, survives its error, then takes the second.
    click(bad);
    Application->ClearTerminated();
    Application->Run();
    ASSERT_FALSE(driver_->Transcript().empty());
    const TMessageBoxRecord& box = driver_->Transcript().back();
    EXPECT_EQ(box.Caption, "Payroll Import");
    EXPECT_EQ(box.Text, c.text);
    EXPECT_EQ(box.Type, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(box.Answer, IDOK);
  }
  EXPECT_EQ(driver_->Transcript().size(), std::size(cases));
  EXPECT_TRUE(driver_->Problems().empty());
}

TEST_F(ApplicationTest, AbortIsSilentAndOnExceptionReplacesTheBox) {
  TForm* form = NewForm("Main");
  TButton* button = AddButton(form, "Button", 10);
  std::string seen;
  button->OnClick = [](TObject*) { Abort(); };
  driver_->Click(button);
  EXPECT_TRUE(driver_->Transcript().empty());
  Application->OnException = [&](TObject* sender, Exception* e) {
    seen = dynamic_cast<TComponent*>(sender)->Name() + ": " + e->Message();
  };
  button->OnClick = [](TObject*) { throw EInvalidOperation("Cannot focus"); };
  driver_->Click(button);
  Application->OnException = nullptr;
  // The click reaches the button as a notification its form reflects: the form reports it.
  EXPECT_EQ(seen, "Main: Cannot focus");
  EXPECT_TRUE(driver_->Transcript().empty());
}

TEST_F(ApplicationTest, MessageBoxesAreAnsweredFromTheScriptAndKeptInTheTranscript) {
  const struct {
    UINT type;
    int answer;
  } cases[] = {{MB_YESNO | MB_ICONQUESTION, IDNO},
               {MB_YESNOCANCEL, IDCANCEL},
               {MB_OKCANCEL | MB_DEFBUTTON2, IDOK},
               {MB_ABORTRETRYIGNORE | MB_ICONWARNING, IDIGNORE},
               {MB_RETRYCANCEL, IDRETRY}};
  for (const auto& c : cases) driver_->AnswerNextMessageBox(c.answer);
  for (const auto& c : cases) EXPECT_EQ(Application->MessageBox("Delete the company?", "Companies", Integer(c.type)), c.answer);
  ASSERT_EQ(driver_->Transcript().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(driver_->Transcript()[i].Text, "Delete the company?");
    EXPECT_EQ(driver_->Transcript()[i].Caption, "Companies");
    EXPECT_EQ(driver_->Transcript()[i].Type, cases[i].type);
    EXPECT_EQ(driver_->Transcript()[i].Answer, cases[i].answer);
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

TEST_F(ApplicationTest, AnUnscriptedBoxIsClosedAndReported) {
  EXPECT_EQ(Application->MessageBox("Saved.", "Companies", MB_OK), IDOK);
  EXPECT_EQ(Application->MessageBox("Really?", "Companies", MB_YESNO), IDCANCEL);
  driver_->AnswerNextMessageBox(IDYES);
  EXPECT_EQ(Application->MessageBox("Continue?", "Companies", MB_OKCANCEL), IDCANCEL);
  const std::vector<std::string> expected = {
      "No script answered the modal form \"Companies\"; it was cancelled",
      "No script answered the modal form \"Companies\"; it was cancelled",
      "The modal form \"Companies\" has no answer 6",
      "The modal form \"Companies\" was left open; it was cancelled"};
  EXPECT_EQ(driver_->Problems(), expected);
  EXPECT_EQ(driver_->Transcript().size(), 3u);
}

TEST_F(ApplicationTest, TerminateEndsTheLoopAtItsNextTurn) {
  TForm* form = NewForm("Main");
  Application->SetMainForm(form);
  std::vector<WPARAM> handled;
  Application->OnMessage = [&](MSG& msg, bool& handledHere) {
    if (msg.message != WM_USER + 1) return;
    handled.push_back(msg.wParam);
    if (msg.wParam == 1) Application->Terminate();
    handledHere = true;
  };
  for (WPARAM i : {1, 2}) PostMessageA(form->Handle(), WM_USER + 1, i, 0);
  Application->Run();
  Application->OnMessage = nullptr;
  // Terminate ends the loop at its next turn: the message already waiting is still handled.
  EXPECT_EQ(handled, (std::vector<WPARAM>{1, 2}));
  EXPECT_TRUE(Application->Terminated());
}

// Long work that takes no messages asks WorkEndAsked between its steps: true for a request to end
// the program that waits (WM_CLOSE posted to the application's window, as a termination signal's
// handler posts it), and for a close of the main form's window that waits (the display's
// WM_SYSCOMMAND SC_CLOSE, or a WM_CLOSE posted to it), which it takes and makes such a request;
// other commands to the main form and closes of other windows wait for the loop.  The display is
// looked at, its events turned into input, at most once in kWorkDisplayLookMs of the clock, and a
// close it brings is seen at that look.
TEST_F(ApplicationTest, WorkIsAskedToStopByARequestToEndOrByTheMainFormsClose) {
  struct LookedAtDisplay final : user::Backend {
    const char* Name() const override { return "looked at"; }
    bool PumpEvents(std::optional<DWORD>) override {
      ++looks;
      if (closing != nullptr) user::CloseFromDisplay(std::exchange(closing, nullptr));
      return false;
    }
    int looks = 0;
    HWND closing = nullptr;   // the window the display closes at its next look
  };
  auto own = std::make_unique<LookedAtDisplay>();
  LookedAtDisplay& display = *own;
  std::unique_ptr<user::Backend> previous = user::SetBackend(std::move(own));
  const ScopeExit restore([&] {
    Application->SetMainForm(nullptr);
    user::SetBackend(std::move(previous));
  });
  FakeClock clock(46000.0, 1000);
  const ScopedClock installed(clock);
  TForm* main = NewForm("Main");
  TForm* other = NewForm("Other");
  Application->SetMainForm(main);
  const HWND application = Application->Handle();
  const struct {
    const char* what;
    HWND window;   // nullptr: nothing posted
    UINT message;
    WPARAM command;
    bool asked;
  } cases[] = {
      {"nothing", nullptr, 0, 0, false},
      {"a request to end the program", application, WM_CLOSE, 0, true},
      {"the display's close of the main form", main->Handle(), WM_SYSCOMMAND, SC_CLOSE, true},
      {"a close posted to the main form", main->Handle(), WM_CLOSE, 0, true},
      {"the main form minimised", main->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, false},
      {"another form closed", other->Handle(), WM_SYSCOMMAND, SC_CLOSE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.window != nullptr) PostMessageA(c.window, c.message, c.command, 0);
    EXPECT_EQ(Application->WorkEndAsked(), c.asked);
    EXPECT_EQ(Application->EndingOnRequest(), c.asked) << "a close of the main form is made a request";
    MSG waiting{};
    EXPECT_EQ(PeekMessageA(&waiting, c.window, c.message, c.message, PM_REMOVE) != FALSE,
              (c.window != nullptr && !c.asked) || c.window == application)
        << "what is not asked of the work waits for the loop";
    while (PeekMessageA(&waiting, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  const int looks = display.looks;
  clock.Advance(kWorkDisplayLookMs - 1);
  display.closing = main->Handle();
  EXPECT_FALSE(Application->WorkEndAsked()) << "the display is not looked at again so soon";
  EXPECT_EQ(display.looks, looks);
  clock.Advance(1);
  EXPECT_TRUE(Application->WorkEndAsked()) << "the close the display brings at its look";
  EXPECT_EQ(display.looks, looks + 1);
  MSG waiting{};
  while (PeekMessageA(&waiting, nullptr, 0, 0, PM_REMOVE)) {
  }
}

// Hooks are methods of objects, as the application compares them to unhook.
class THookRecorder : public TObject {
 public:
  std::vector<UINT> seen;
  bool Hook(TMessage& m) {
    seen.push_back(m.Msg);
    if (m.Msg != WM_USER + 7) return false;
    m.Result = 9;
    return true;
  }
  void Utility(TMessage& m) {
    seen.push_back(m.Msg);
    m.Result = LRESULT(m.WParam) * 2;
  }
};

TEST_F(ApplicationTest, HooksOfTheApplicationWindowAndUtilityWindowsSeeTheirMessages) {
  THookRecorder first, second;
  TWindowHook hook1, hook2;
  hook1.Bind(&first, &THookRecorder::Hook);
  hook2.Bind(&second, &THookRecorder::Hook);
  Application->HookMainWindow(hook1);
  Application->HookMainWindow(hook2);
  EXPECT_EQ(SendMessageA(Application->Handle(), WM_USER + 7, 0, 0), 9);   // the first hook ends it
  SendMessageA(Application->Handle(), WM_USER + 8, 0, 0);
  Application->UnhookMainWindow(hook1);
  SendMessageA(Application->Handle(), WM_USER + 7, 0, 0);
  Application->UnhookMainWindow(hook2);
  SendMessageA(Application->Handle(), WM_USER + 7, 0, 0);
  EXPECT_EQ(first.seen, (std::vector<UINT>{WM_USER + 7, WM_USER + 8}));
  EXPECT_EQ(second.seen, (std::vector<UINT>{WM_USER + 8, WM_USER + 7}));

  THookRecorder owner;
  TWndMethod method;
  method.Bind(&owner, &THookRecorder::Utility);
  HWND window = AllocateHWnd(method);
  ASSERT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(SendMessageA(window, WM_USER + 3, 21, 0), 42);
  DeallocateHWnd(window);
  EXPECT_FALSE(IsWindow(window));
  // The method hears the window's destruction too.
  ASSERT_GE(owner.seen.size(), 2u);
  EXPECT_EQ(owner.seen.front(), UINT(WM_USER + 3));
  EXPECT_EQ(owner.seen.back(), UINT(WM_NCDESTROY));
}

// Far more instances than one window needs, across the pool's chunks: each is a procedure of its
// own that calls its own method, and a freed one is handed out again for the next method.
TEST_F(ApplicationTest, ObjectInstancesEachCallTheirOwnMethod) {
  constexpr int kInstances = 200;
  std::vector<WNDPROC> procs;
  for (int i = 0; i < kInstances; ++i) {
    TWndMethod method;
    method = [i](TMessage& m) { m.Result = LRESULT(i) * 100 + LRESULT(m.WParam); };
    procs.push_back(MakeObjectInstance(method));
  }
  for (int i = 0; i < kInstances; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(procs[std::size_t(i)](nullptr, WM_USER, 7, 0), LRESULT(i) * 100 + 7);
    EXPECT_EQ(std::count(procs.begin(), procs.end(), procs[std::size_t(i)]), 1);
  }
  FreeObjectInstance(procs[130]);
  TWndMethod replacement;
  replacement = [](TMessage& m) { m.Result = -1; };
  EXPECT_EQ(MakeObjectInstance(replacement), procs[130]);
  EXPECT_EQ(procs[130](nullptr, WM_USER, 7, 0), -1);
  EXPECT_EQ(procs[129](nullptr, WM_USER, 7, 0), 12907);
  for (WNDPROC proc : procs) FreeObjectInstance(proc);
}

TEST_F(ApplicationTest, UnhookingRemovesExactlyTheHookGiven) {
  std::vector<std::string> seen;
  TWindowHook a, b;
  a = [&](TMessage& m) { seen.push_back("a" + std::to_string(m.Msg - WM_USER)); return false; };
  b = [&](TMessage& m) { seen.push_back("b" + std::to_string(m.Msg - WM_USER)); return false; };
  Application->HookMainWindow(a);
  Application->HookMainWindow(b);
  TWindowHook stranger;
  stranger = [](TMessage&) { return false; };
  Application->UnhookMainWindow(stranger);
  SendMessageA(Application->Handle(), WM_USER + 1, 0, 0);
  const TWindowHook copyOfB = b;
  Application->UnhookMainWindow(copyOfB);
  SendMessageA(Application->Handle(), WM_USER + 2, 0, 0);
  Application->UnhookMainWindow(a);
  SendMessageA(Application->Handle(), WM_USER + 3, 0, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2"}));
}

// A key pressed on a form that is not the main form, offered in turn to that form's shortcuts, the
// application's OnShortCut (CM_APPKEYDOWN) and the main form's shortcuts, then to the control.
TEST_F(ApplicationTest, ShortcutKeysReachTheApplicationAndTheMainFormInTurn) {
  TForm* main = NewForm("Main");
  TForm* other = NewForm("Other");
  auto* button = new TButton(other);
  button->SetParent(other);
  std::vector<std::string> seen;
  std::string taker;
  auto offer = [&](const std::string& who, const TMessage& m, bool& handled) {
    if (m.WParam != 'K') return;   // Ctrl itself goes the same way
    seen.push_back(who);
    handled = who == taker;
  };
  other->OnShortCut = [&](TMessage& m, bool& handled) { offer("Other", m, handled); };
  Application->OnShortCut = [&](TMessage& m, bool& handled) { offer("Application", m, handled); };
  main->OnShortCut = [&](TMessage& m, bool& handled) { offer("Main", m, handled); };
  button->OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
    if (Key == 'K') seen.push_back("Button");
  };
  Application->SetMainForm(main);
  const struct {
    const char* taker;
    std::vector<std::string> seen;
  } cases[] = {
      {"Other", {"Other"}},
      {"Application", {"Other", "Application"}},
      {"Main", {"Other", "Application", "Main"}},
      {"", {"Other", "Application", "Main", "Button"}},
  };
  for (const auto& c : cases) {
    taker = c.taker;
    seen.clear();
    other->Show();
    button->SetFocus();
    driver_->PressKey('K', {ssCtrl});
    EXPECT_EQ(seen, c.seen) << "taken by " << c.taker;
  }
  Application->OnShortCut = nullptr;
  Application->SetMainForm(nullptr);
}

std::vector<WPARAM> charsHooked;
LRESULT NoteHookedChar(int code, WPARAM wParam, LPARAM lParam) {
  const auto* m = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && m->message == WM_CHAR) charsHooked.push_back(m->wParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The loop takes each message once, in its window's form: a get-message hook sees each typed
// character once, a wide edit keeps characters above U+00FF (a surrogate pair too), an 8-bit edit
// gets '?' for them.
TEST_F(ApplicationTest, TheLoopTakesEachMessageOnceInTheFormItsWindowTakes) {
  RegisterEditClass();
  TForm* form = NewForm("Main");
  const struct {
    const char* kind;
    bool wide;
    std::vector<WPARAM> hooked;
    std::u16string text;
  } cases[] = {
      {"wide", true, {0x4E2D, 0xD83D, 0xDE00, 0x0E01}, u"\u4E2D\U0001F600\u0E01"},
      {"8-bit", false, {'?', '?', '?', 0xA1}, u"???\u0E01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    HWND edit = c.wide ? CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 25, form->Handle(),
                                         nullptr, nullptr, nullptr)
                       : CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 25, form->Handle(),
                                         nullptr, nullptr, nullptr);
    SetFocus(edit);
    Application->ProcessMessages();
    charsHooked.clear();
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, NoteHookedChar, nullptr, GetCurrentThreadId());
    user::TypeText(u"\u4E2D\U0001F600\u0E01");
    Application->ProcessMessages();
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(charsHooked, c.hooked);
    char16_t text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_EQ(std::u16string(text), c.text);
    DestroyWindow(edit);
  }
}

TEST_F(ApplicationTest, TheScreenHasOneMonitorThatEveryWindowIsOn) {
  ASSERT_EQ(Screen->MonitorCount(), 1);
  TMonitor* monitor = Screen->Monitors(0);
  EXPECT_EQ(monitor->MonitorNum(), 0);
  EXPECT_EQ(monitor->BoundsRect(), (TRect{0, 0, Screen->Width(), Screen->Height()}));
  EXPECT_EQ(monitor->WorkareaRect(), Screen->WorkAreaRect());
  TForm* form = NewForm("Far");
  form->SetBounds(5000, -3000, 100, 100);
  EXPECT_EQ(Screen->MonitorFromWindow(form->Handle()), monitor) << "the nearest monitor";
  EXPECT_EQ(Screen->MonitorFromPoint(TPoint{-10, 20}), monitor);
  EXPECT_EQ(Screen->MonitorFromRect(TRect{10, 10, 20, 20}), monitor);
}

TEST_F(ApplicationTest, AHintShowsAfterThePauseAndHidesAfterTheHidePause) {
  TForm* form = NewForm("Main");
  auto* panel = new TPanel(form);
  panel->SetBounds(10, 10, 100, 40);
  panel->SetParent(form);
  panel->SetHint("Save|Saves the company's file");
  panel->SetShowHint(true);
  Application->SetHintPause(500);
  Application->SetHintHidePause(2500);
  auto hintShown = [] {
    THintWindow* hint = Application->HintWindow();
    return hint != nullptr && hint->HandleAllocated() && IsWindowVisible(hint->Handle()) != 0;
  };
  driver_->MoveMouseTo(panel, TPoint{20, 20});
  clock_.Advance(400);
  driver_->Settle();
  EXPECT_FALSE(hintShown());
  clock_.Advance(100);
  driver_->Settle();
  ASSERT_TRUE(hintShown());
  EXPECT_EQ(Application->HintWindow()->Caption(), "Save");   // the short hint
  clock_.Advance(2499);
  driver_->Settle();
  EXPECT_TRUE(hintShown());
  clock_.Advance(1);
  driver_->Settle();
  EXPECT_FALSE(hintShown());
  // Leaving the control cancels a pending hint.
  driver_->MoveMouseTo(form, TPoint{150, 80});
  driver_->MoveMouseTo(panel, TPoint{30, 20});
  driver_->MoveMouseTo(form, TPoint{150, 80});
  clock_.Advance(1000);
  driver_->Settle();
  EXPECT_FALSE(hintShown());
  // A click or a key on the control ends its hint for as long as the mouse stays there (the
  // mouse-up, or a menu the click opens, does not bring it back); back from elsewhere, it shows.
  for (const char* act : {"right click", "left click", "key"}) {
    SCOPED_TRACE(act);
    driver_->MoveMouseTo(panel, TPoint{20, 20});
    clock_.Advance(500);
    driver_->Settle();
    ASSERT_TRUE(hintShown());
    const std::string what = act;
    if (what == "key") driver_->PressKey(VK_SHIFT);
    else driver_->Click(panel, what == "right click" ? mbRight : mbLeft);
    EXPECT_FALSE(hintShown());
    driver_->MoveMouseTo(panel, TPoint{22, 21});
    clock_.Advance(1000);
    driver_->Settle();
    EXPECT_FALSE(hintShown());
    driver_->MoveMouseTo(form, TPoint{150, 80});
  }
}

// Initialize with PR_DISPLAY=headless, from the built-in default display (the previous display and
// PR_DISPLAY come back afterwards).
class DisplayChoiceTest : public ApplicationTest {
 protected:
  DisplayChoiceTest() {
    if (const char* value = std::getenv("PR_DISPLAY")) savedDisplay_ = value;
    setenv("PR_DISPLAY", "headless", 1);
  }
  ~DisplayChoiceTest() override {
    user::SetBackend(std::move(previous_));
    if (savedDisplay_) setenv("PR_DISPLAY", savedDisplay_->c_str(), 1); else unsetenv("PR_DISPLAY");
  }
  // Shows a form and tells whether its pixels reached `display`.
  template <class Display>
  static bool ShowsOn(const Display& display, TForm* form) {
    const int before = display.Presents();
    form->Show();
    form->Update();
    return display.Presents() > before;
  }

  std::unique_ptr<user::Backend> previous_ = user::SetBackend(nullptr);
  std::optional<std::string> savedDisplay_;
};

TEST_F(DisplayChoiceTest, InitializeWithPrDisplayHeadlessPutsWindowsOnTheHeadlessDisplay) {
  ASSERT_FALSE(user::BackendInstalled());
  Application->Initialize();
  ASSERT_TRUE(user::BackendInstalled());
  auto* display = dynamic_cast<user::HeadlessBackend*>(&user::CurrentBackend());
  ASSERT_NE(display, nullptr) << user::CurrentBackend().Name();
  EXPECT_TRUE(ShowsOn(*display, NewForm("Main", false)));
}

// This program links the headless display only: SDL, like any display it does not link, is refused.
TEST_F(DisplayChoiceTest, ADisplayAskedForByNameThatCannotBeUsedIsAnError) {
  for (const char* wanted : {"sdl", "x11"}) {
    setenv("PR_DISPLAY", wanted, 1);
    try {
      Application->Initialize();
      ADD_FAILURE() << "PR_DISPLAY=" << wanted << " was silently replaced by " << user::CurrentBackend().Name();
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), std::string("The display asked for by PR_DISPLAY=") + wanted +
                                 " cannot be used: this program was built without the \"" + wanted + "\" display");
    }
    EXPECT_FALSE(user::BackendInstalled());
  }
}

TEST_F(DisplayChoiceTest, InitializeKeepsADisplayAlreadyInstalled) {
  struct OwnDisplay final : user::Backend {
    const char* Name() const override { return "own"; }
    void Present(HWND, const TRect&) override { ++presents; }
    int Presents() const { return presents; }
    int presents = 0;
  };
  auto own = std::make_unique<OwnDisplay>();
  OwnDisplay* display = own.get();
  user::SetBackend(std::move(own));
  Application->Initialize();
  EXPECT_EQ(&user::CurrentBackend(), display);
  EXPECT_TRUE(ShowsOn(*display, NewForm("Main", false)));
}

TEST_F(DisplayChoiceTest, HelpIsShownOnlyByTheHelpHandler) {
  EXPECT_FALSE(Application->HelpContext(12)) << "no viewer without a handler";
  std::vector<std::string> asked;
  Application->OnHelp = [&](Word Command, std::intptr_t Data, bool&) {
    asked.push_back(std::to_string(Command) + ":" + std::to_string(Data));
    return Data != 0;
  };
  EXPECT_TRUE(Application->HelpContext(12));
  EXPECT_FALSE(Application->HelpCommand(HELP_CONTEXTPOPUP, 0));
  Application->OnHelp = nullptr;
  EXPECT_EQ(asked, (std::vector<std::string>{"1:12", "8:0"}));
}

// A start-up procedure chained in front of another runs both, the saved one first, once per
// Initialize, whether or not a display is installed already.
std::string startUpLog;
void (*savedStartUp)() = nullptr;
void FirstStartUp() { startUpLog += "first;"; }
void ChainedStartUp() {
  if (savedStartUp != nullptr) savedStartUp();
  startUpLog += "chained;";
}

TEST_F(DisplayChoiceTest, InitializeRunsTheChainedStartUpProcedures) {
  startUpLog.clear();
  InitProc = &FirstStartUp;
  savedStartUp = InitProc;
  InitProc = &ChainedStartUp;
  Application->Initialize();
  Application->Initialize();
  InitProc = nullptr;
  EXPECT_EQ(startUpLog, "first;chained;first;chained;");
}

}  // namespace
}  // namespace uitest
