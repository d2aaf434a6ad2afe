#include "toolbar/views/rp_tb_modal_handler.h"

#include <limits>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/shims/ole/accessible.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/controls/hints.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/key_state.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/program_end_requests.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_tree.h"
#include "toolbar/support/rp_tb_monitors.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/support/rp_tb_messages.h"
#include "toolbar/support/rp_tb_win_events.h"
#include "toolbar/views/rp_tb_popup_placement.h"
#include "toolbar/views/rp_tb_popup_window.h"

PR_IMPLEMENT_CLASS(TrpTBModalHandler)

namespace {

constexpr UINT kWmKeyF1 = 0x004D, kWmSysTimer = 0x0118;
constexpr Integer kRereadMousePos = std::numeric_limits<Integer>::min();

TPoint lastMousePos{kRereadMousePos, 0};
bool lockBound = false;
LockSetForegroundWindowProc lockSetForeground = nullptr;

void LockForeground(UINT Code) {
  if (!lockBound) {
    lockBound = true;
    lockSetForeground =
        reinterpret_cast<LockSetForegroundWindowProc>(BindUserFunction("USER32.DLL", "LockSetForegroundWindow"));
  }
  if (lockSetForeground != nullptr) lockSetForeground(Code);
}

TPoint MessagePoint() {
  const DWORD pos = GetMessagePos();
  return TPoint{static_cast<short>(pos & 0xFFFF), static_cast<short>(pos >> 16)};
}

TrpTBView* DeepestView(TrpTBView* Root) {
  TrpTBView* view = Root;
  while (view->PoppedView() != nullptr) view = view->PoppedView();
  return view;
}

// Every view of the chain from the deepest up tracks the point; a view holding the mouse alone does.
void TrackAll(TrpTBView* Root, const TPoint& Point, bool Force) {
  for (TrpTBView* view = Root; view != nullptr; view = view->PoppedView())
    if (view->MouseCaptured) {
      view->TrackMouse(&Point, Force);
      return;
    }
  for (TrpTBView* view = DeepestView(Root); view != nullptr; view = view->UpperView()) {
    view->TrackMouse(&Point, Force);
    if (view == Root) break;
  }
}

// The viewer under the mouse and its view (a view without a viewer: the mouse is inside it only).
struct MouseTarget {
  TrpTBView* View = nullptr;
  TrpTBItemViewer* Viewer = nullptr;
};

MouseTarget TargetUnderMouse(TrpTBView* Root) {
  for (TrpTBView* view = Root; view != nullptr; view = view->PoppedView())
    if (view->MouseCaptured) return {view, view->HotViewer()};
  for (TrpTBView* view = Root; view != nullptr; view = view->PoppedView())
    if (view->HotViewer() != nullptr && view->MouseOnHot) return {view, view->HotViewer()};
  for (TrpTBView* view = Root; view != nullptr; view = view->PoppedView())
    if ((view->ViewState & vfMouseInside) != 0) return {view, nullptr};
  return {};
}

TPoint ViewerPoint(const MouseTarget& Target, const TPoint& Screen) {
  const TPoint client = Target.View->HostControl()->ScreenToClient(Screen);
  return TPoint{client.X - Target.Viewer->Bounds.Left, client.Y - Target.Viewer->Bounds.Top};
}

bool ExitRecorded(TrpTBView* Root) { return Root->ExitAction.Kind != dkNone; }

// Help for the context chosen in a menu: a pop-up topic when the active form shows the help
// border icon, else the application's help.
void ShowHelpContext(Integer Context) {
  TCustomForm* form = Screen != nullptr ? Screen->ActiveCustomForm() : nullptr;
  if (form != nullptr && form->BorderIcons().Contains(biHelp)) Application->HelpCommand(HELP_CONTEXTPOPUP, Context);
  else Application->HelpContext(Context);
}

}  // namespace

// One run of the loop over a root view.
class TrpTBModalHandler::Loop {
 public:
  Loop(TrpTBModalHandler& Handler, TrpTBView* Root, bool TrackRightButton)
      : handler_(Handler), root_(Root), trackRight_(TrackRightButton) {}

  void Run(bool MouseDownStart, bool ExecuteAtStart, bool OpenOnly) {
    if (Start(MouseDownStart, ExecuteAtStart, OpenOnly)) return;
    bool first = true;
    while (HoldsCapture()) {
      if (!first) IdleThenWait();
      first = false;
      MSG msg{};
      while (HoldsCapture() && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT) {   // ends the loop; the application's loop must still see it
          PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
          PostQuitMessage(static_cast<int>(msg.wParam));
          return;
        }
        // A close asked of a window (user::IsCloseRequest) ends the loop and stays queued for the
        // loop beneath, which closes the window once this loop no longer uses its views.
        // Dispatched here, it freed a form, and this loop's views with it, under the loop.
        if (ClickEndsLoop(msg) || user::IsCloseRequest(msg) || ReleaseEndsLoop(msg)) return;
        if (!PeekMessageA(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE)) continue;
        if (Handle(msg)) return;
        AfterMessage();
      }
    }
  }

  void Finish() {
    root_->ReleaseMouse();
    root_->CaptureWnd = nullptr;
    if (Application != nullptr) Application->SetHint("");
    DiscardMessages(WM_CHAR, WM_DEADCHAR);
    DiscardMessages(WM_SYSCHAR, WM_SYSDEADCHAR);
    DiscardMessages(kWmKeyF1, kWmKeyF1);
  }

 private:
  bool HoldsCapture() const { return GetCapture() == handler_.loopWnd_; }

  bool Start(bool MouseDownStart, bool ExecuteAtStart, bool OpenOnly) {
    if (MouseDownStart && root_->HotViewer() != nullptr) {
      bool downOnMenu = false;
      MouseTarget target{root_, root_->HotViewer()};
      const TPoint p = ViewerPoint(target, MessagePoint());
      root_->HotViewer()->HandleMouseDown({}, p.X, p.Y, downOnMenu);
      mouseDownOnMenu_ = false;
      return ExitRecorded(root_);
    }
    if (ExecuteAtStart) root_->ExecuteHot(!OpenOnly);
    return ExitRecorded(root_);
  }

  // A button press waiting in the queue: one outside this loop's windows ends the loop and stays
  // queued for the window it belongs to.
  bool ClickEndsLoop(const MSG& Msg) {
    if (Msg.message != WM_LBUTTONDOWN && Msg.message != WM_RBUTTONDOWN) return false;
    const TPoint screen = Msg.pt;
    TControl* under = FindDragTarget(screen, true);
    if (IsPopupOfChain(under, root_)) return false;
    TControl* host = root_->HostControl();
    if (root_->InPopup || under != host || host == nullptr) return true;
    if (Msg.message != WM_LBUTTONDOWN) return false;
    TrackAll(root_, screen, true);
    // A press on a separator (or anything else that clicks through) is the window's, not the menu's.
    return root_->HotViewer() == nullptr || !root_->MouseOnHot ||
           (root_->HotViewer()->Item()->ItemStyle() & tsClickThrough) != 0;
  }

  // A release asked of the form the loop's views stand in (its close, made by a timer this loop
  // dispatches, frees it) ends the loop and stays queued for the loop beneath.  Dispatched here,
  // the form's free waited for the handler that runs this loop, which then nothing ended: a preview
  // whose close waited for its print came to close inside the keyboard mode and stayed open in it.
  bool ReleaseEndsLoop(const MSG& Msg) const {
    if (Msg.message != CM_RELEASE) return false;
    auto* host = dynamic_cast<TWinControl*>(root_->HostControl());
    if (host == nullptr || !host->HandleAllocated()) return false;
    return Msg.hwnd == host->Handle() || IsChild(Msg.hwnd, host->Handle());
  }

  // Handles one removed message; true when the loop ends.
  bool Handle(MSG& Msg) {
    const UINT m = Msg.message;
    if (m == kWmKeyF1 || m == WM_CONTEXTMENU || m == kWmSysTimer) return false;
    if (m >= WM_KEYFIRST && m <= WM_KEYLAST) return Key(Msg);
    if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) return Mouse(Msg);
    DispatchMessageA(&Msg);
    return ExitRecorded(root_);
  }

  bool ButtonDown() const {
    return GetKeyState(VK_LBUTTON) < 0 || (trackRight_ && GetKeyState(VK_RBUTTON) < 0);
  }

  bool Key(MSG& Msg) {
    if (Application != nullptr) Application->CancelHint();
    TrpTBView* deepest = DeepestView(root_);
    if (Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN) {
      Word key = static_cast<Word>(Msg.wParam);
      if (ButtonDown() && key != VK_F1) return false;
      const TShiftState shift = KeyDataToShiftState(static_cast<Integer>(Msg.lParam));
      if (TrpTBItemViewer* hot = deepest->HotViewer()) hot->HandleKeyDown(key, shift);
      if (key != 0) deepest->HandleViewKey(key, shift);
      if (ExitRecorded(root_)) return true;
      if (key != 0) TranslateMessage(&Msg);
      return false;
    }
    if ((Msg.message == WM_CHAR || Msg.message == WM_SYSCHAR) && !ButtonDown()) return Character(deepest, Msg);
    return false;
  }

  bool Character(TrpTBView* Deepest, const MSG& Msg) {
    const char ch = static_cast<char>(Msg.wParam);
    bool unique = false;
    if (TrpTBItemViewer* match = Deepest->FindAccelViewer(Deepest->HotViewer(), ch, false, unique)) {
      Deepest->SetHot(match);
      Deepest->ScrollHotIntoView();
      if (unique) Deepest->ExecuteHot(true);
      return ExitRecorded(root_);
    }
    if ((ch == ' ' || ch == '-') && !root_->InPopup && Deepest == root_ && GetActiveWindow() != nullptr) {
      root_->QueueKeyMenu(GetActiveWindow(), static_cast<unsigned char>(ch));
      return true;
    }
    MessageBeep(0);
    return false;
  }

  bool Mouse(const MSG& Msg) {
    const TPoint screen = Msg.pt;
    switch (Msg.message) {
      case WM_MOUSEMOVE: return MouseMove(screen);
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: return ButtonPress(screen, Msg.message == WM_LBUTTONDBLCLK);
      case WM_RBUTTONDOWN: return trackRight_ && ButtonPress(screen, false);
      case WM_LBUTTONUP: return ButtonRelease(screen);
      case WM_RBUTTONUP: return trackRight_ && ButtonRelease(screen);
      case WM_MOUSEWHEEL: {
        const MouseTarget target = TargetUnderMouse(root_);
        if (target.Viewer == nullptr) return false;
        const TPoint p = ViewerPoint(target, screen);
        target.Viewer->HandleMouseWheel(static_cast<short>(HIWORD(Msg.wParam)), p.X, p.Y);
        return ExitRecorded(root_);
      }
      default: return false;
    }
  }

  bool MouseMove(const TPoint& Screen) {
    if (Screen.X != lastMousePos.X || Screen.Y != lastMousePos.Y) {
      lastMousePos = Screen;
      UpdateCursorAndHint();
    }
    const MouseTarget target = TargetUnderMouse(root_);
    if (target.Viewer != nullptr) {
      const TPoint p = ViewerPoint(target, Screen);
      target.Viewer->HandleMouseMove(p.X, p.Y);
    }
    return ExitRecorded(root_);
  }

  bool ButtonPress(const TPoint& Screen, bool Double) {
    if (Application != nullptr) Application->CancelHint();
    mouseDownOnMenu_ = false;
    root_->ViewState &= static_cast<Byte>(~vfSkipNextMouseUp);
    TrackAll(root_, Screen, true);
    const MouseTarget target = TargetUnderMouse(root_);
    if (target.Viewer != nullptr) {
      const TPoint p = ViewerPoint(target, Screen);
      TShiftState shift;
      if (Double) shift.Include(ssDouble);
      target.Viewer->HandleMouseDown(shift, p.X, p.Y, mouseDownOnMenu_);
    }
    lastMousePos.X = kRereadMousePos;
    return ExitRecorded(root_);
  }

  bool ButtonRelease(const TPoint& Screen) {
    TrackAll(root_, Screen, false);
    const MouseTarget target = TargetUnderMouse(root_);
    if (target.Viewer != nullptr) {
      const TPoint p = ViewerPoint(target, Screen);
      target.Viewer->HandleMouseUp(p.X, p.Y, mouseDownOnMenu_);
      return ExitRecorded(root_);
    }
    if (target.View == nullptr || (target.View == root_ && !root_->InPopup)) {
      if ((root_->ViewState & vfSkipNextMouseUp) == 0) return true;
      root_->ViewState &= static_cast<Byte>(~vfSkipNextMouseUp);
    }
    return ExitRecorded(root_);
  }

  // Nothing is waiting: the application's idle handling runs, as in every modal loop (a script
  // plays its next step there, OnIdle work is done), and the loop waits once it is done.  The idle
  // step names the control under the mouse in the application's hint: the menu's own comes back.
  void IdleThenWait() {
    if (Application != nullptr) {
      const bool done = Application->Idle();
      UpdateStatusHint();
      if (!done) return;
    }
    WaitMessage();
  }

  void AfterMessage() {
    if (lastMousePos.X == kRereadMousePos) {
      lastMousePos = MessagePoint();
      UpdateCursorAndHint();
    }
    UpdateStatusHint();
  }

  void UpdateCursorAndHint() {
    TrackAll(root_, lastMousePos, true);
    TrpTBView* deepest = DeepestView(root_);
    HCURSOR cursor = nullptr;
    if (TrpTBItemViewer* hot = deepest->HotViewer()) {
      UpdateHint(deepest, hot);
      hot->QueryCursor(lastMousePos, cursor);
    }
    SetCursor(cursor != nullptr ? cursor : LoadCursorA(nullptr, IDC_ARROW));
  }

  // Hints show inside menus when the view forces them (a chevron popup of a bar with ShowHint) or
  // the hot item asks for one, and no button is held: the host repaints first (the hint window
  // saves what lies under it) and the application's hint logic sees a move at the point; the
  // popup window's CM_HINTSHOW then gives the hot viewer's bounds and hint text.
  void UpdateHint(TrpTBView* View, TrpTBItemViewer* Hot) {
    if (Application == nullptr) return;
    TControl* host = View->HostControl();
    const bool wanted = (View->ViewStyle & sfForceHints) != 0 || Hot->Item()->EffectiveOptions().Contains(tboShowHint);
    if (!wanted || host == nullptr || ButtonDown()) {
      Application->CancelHint();
      return;
    }
    host->Update();
    const TPoint client = host->ScreenToClient(lastMousePos);
    TMessage move{WM_MOUSEMOVE, 0, MAKELPARAM(client.X, client.Y), 0};
    Application->HintMouseMessage(host, move);
  }

  void UpdateStatusHint() {
    if (Application == nullptr) return;
    TrpTBView* view = root_;
    while (view->PoppedView() != nullptr && view->PoppedView()->HotViewer() != nullptr) view = view->PoppedView();
    TrpTBItemViewer* hot = view->HotViewer();
    Application->SetHint(hot != nullptr ? GetLongHint(hot->Item()->Hint) : std::string());
  }

  TrpTBModalHandler& handler_;
  TrpTBView* root_;
  bool trackRight_;
  bool mouseDownOnMenu_ = false;
};

TrpTBModalHandler::TrpTBModalHandler(HWND ExistingWnd) {
  lastMousePos = MessagePoint();
  loopWnd_ = ExistingWnd;
  if (loopWnd_ == nullptr) {
    TWndMethod method;
    method = [this](TMessage& Message) {
      Message.Result = DefWindowProcA(loopWnd_, Message.Msg, Message.WParam, Message.LParam);
    };
    loopWnd_ = AllocateHWnd(method);
    ownsWnd_ = true;
  }
  LockForeground(LSFW_LOCK);
  SetCapture(loopWnd_);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  CallNotifyWinEvent(EVENT_SYSTEM_MENUSTART, loopWnd_, OBJID_CLIENT, CHILDID_SELF);
  menuStartSent_ = true;
}

TrpTBModalHandler::~TrpTBModalHandler() {
  LockForeground(LSFW_UNLOCK);
  if (GetCapture() == loopWnd_) ReleaseCapture();
  if (menuStartSent_) {
    CallNotifyWinEvent(EVENT_SYSTEM_MENUEND, loopWnd_, OBJID_CLIENT, CHILDID_SELF);
    // The control that has the keys again is announced, as the menu's items were while it ran.
    if (const HWND focus = GetFocus(); focus != nullptr)
      CallNotifyWinEvent(EVENT_OBJECT_FOCUS, focus, OBJID_CLIENT, CHILDID_SELF);
  }
  if (ownsWnd_) DeallocateHWnd(loopWnd_);
}

void TrpTBModalHandler::RunLoop(TrpTBView* RootView, bool MouseDownStart, bool ExecuteAtStart, bool OpenOnly,
                                bool TrackRightButton) {
  RootView->ExitAction = {};
  RootView->ValidateLayout();
  RootView->CaptureWnd = loopWnd_;
  Loop loop(*this, RootView, TrackRightButton);
  ScopeExit finish([&loop] { loop.Finish(); });
  loop.Run(MouseDownStart, ExecuteAtStart, OpenOnly);
}

// --- timers, entry points and the done action ---

void TrpTBView::TimerFired(TrpTBViewTimer Kind) {
  switch (Kind) {
    case tkOpenSubmenu:
      ClosePoppedChain();
      OpenPopup(false);
      return;
    case tkCloseSubmenu: ClosePoppedChain(); return;
    case tkScrollUp:
    case tkScrollDown: {
      const bool down = Kind == tkScrollDown;
      if (down ? DownArrowShown : UpArrowShown) ScrollBy(down);
      else DisarmTimer(Kind);
      return;
    }
  }
}

// Focus is announced only while the loop runs on this view's chain and its host shows: the hot
// item as child 1 + the accessible viewers before it; without an accessible hot item the upper
// view's focus, and at the top the menu itself (child 0).
void TrpTBView::AnnounceFocus() {
  TrpTBView* root = this;
  while (root->upperView_ != nullptr) root = root->upperView_;
  auto* host = dynamic_cast<TWinControl*>(HostControl());
  if ((ViewState & vfModalLoop) == 0 || (root->ViewState & vfModalLoop) == 0 || host == nullptr ||
      !host->HandleAllocated() || !IsWindowVisible(host->WindowHandle()))
    return;
  if (hotViewer_ != nullptr && hotViewer_->AccessibleNow()) {
    LONG child = 1;
    for (const auto& viewer : viewers_) {
      if (viewer.get() == hotViewer_) break;
      if (viewer->AccessibleNow()) ++child;
    }
    return CallNotifyWinEvent(EVENT_OBJECT_FOCUS, host->WindowHandle(), OBJID_CLIENT, child);
  }
  if (upperView_ != nullptr) return upperView_->AnnounceFocus();
  CallNotifyWinEvent(EVENT_OBJECT_FOCUS, host->WindowHandle(), OBJID_CLIENT, CHILDID_SELF);
}

void TrpTBView::EnterMenuMode(Integer Flags) {
  if ((ViewState & vfModalLoop) != 0) return;
  auto* host = dynamic_cast<TWinControl*>(HostControl());
  auto* handler = new TrpTBModalHandler(host != nullptr ? host->Handle() : nullptr);
  {
    ScopeExit cleanUp([this, handler] {
      ViewState &= static_cast<Byte>(~vfModalLoop);
      DisarmAllTimers();
      ClosePoppedChain();
      TPoint cursor{};
      GetCursorPos(&cursor);
      TrackMouse(&cursor, true);
      FreeObject(handler);
    });
    ViewState = static_cast<Byte>((ViewState & vfAccelsVisible) | vfModalLoop);
    if (hotViewer_ != nullptr) AnnounceFocus();
    handler->RunLoop(this, (Flags & 1) != 0, (Flags & 2) != 0, (Flags & 4) != 0, false);
  }
  SetAccelsVisible(false);
  SetHot(nullptr);
  PerformDoneAction(ExitAction);
}

void TrpTBCustomItem::PopupMenuAt(Integer X, Integer Y, bool TrackRightButton, Byte Alignment) {
  RunPopupMenu(false, TrackRightButton, TPoint{X, Y}, Alignment);
}

void TrpTBCustomItem::RunPopupMenu(bool SelectFirst, bool TrackRightButton, TPoint ScreenPoint, Byte Alignment) {
  RunPopupLoop([&] { return CreatePopup(nullptr, nullptr, false, SelectFirst, false, ScreenPoint, Alignment); },
               TrackRightButton);
}

void TrpTBCustomItem::RunPopupLoop(const std::function<TrpTBPopupWindow*()>& MakePopup, bool TrackRightButton) {
  TrpTBExitAction action;
  {
    auto* handler = new TrpTBModalHandler(nullptr);
    ScopeExit freeHandler([handler] { FreeObject(handler); });
    TrpTBPopupWindow* window = MakePopup();
    ScopeExit freeWindow([window] {
      window->View()->ViewState &= static_cast<Byte>(~vfModalLoop);
      FreeObject(window);
    });
    window->View()->ViewState |= vfSkipNextMouseUp;
    handler->RunLoop(window->View(), false, false, false, TrackRightButton);
    action = window->View()->ExitAction;
  }
  PerformDoneAction(action);
}

void PerformDoneAction(const TrpTBExitAction& ExitAction) {
  switch (ExitAction.Kind) {
    case dkClick:
      if (ExitAction.Value != 0) PlayMenuSound("MenuCommand");
      if (ExitAction.Item != nullptr) PostClick(ExitAction.Item);
      return;
    case dkKeyMenu:
      SendMessageA(ExitAction.Wnd, WM_SYSCOMMAND, SC_KEYMENU, ExitAction.Value);
      return;
    case dkHelp: return ShowHelpContext(ExitAction.Value);
    case dkNone:
    case dkClose: return;
  }
}
