// The toolbar's mouse, hint, cursor and keyboard handling: a press on an item enters the view's
// menu loop, Alt+letter (WM_SYSCOMMAND SC_KEYMENU) opens a menu bar's item, a dialog character
// opens a plain toolbar's item by its accelerator.
#include <cctype>

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/forms/application.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/mouse_tracking.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/system/message_beep.h"
#include "toolbar/docking/rp_tb_toolbar.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

// SPI_SETNONCLIENTMETRICS: the system's menu font may have changed.
constexpr WPARAM kNonClientMetricsChanged = 42;

// Viewer may be null, since callers pass HotViewer() straight in and there may be no viewer under
// the mouse.
bool TakesClicks(TrpTBItemViewer* Viewer) {
  return Viewer != nullptr && (Viewer->Item()->ItemStyle() & tsClickThrough) == 0;
}

// The 8-bit character of a menu key; false when it is not one byte.
bool MenuKeyChar(LPARAM Key, char& C) {
  const WORD key = LOWORD(Key);
  // A wider code is refused rather than cut down: 0x0416 would otherwise pass as 0x16, a different
  // key. Zero does pass, and KeyboardOpen treats it as no letter.
  if (key > 0xFF) return false;
  C = static_cast<char>(key);
  return true;
}

}  // namespace

void TrpTBCustomToolbar::IsPointOnContent(TPoint P, bool& OnContent) {
  TrpTBCustomDockableWindow::IsPointOnContent(P, OnContent);
  if (OnContent || Designing()) return;
  const TPoint screen = ClientToScreen(P);
  // Tracking first makes HotViewer() answer for P rather than for wherever the mouse was last
  // tracked.
  view_->TrackMouse(&screen, true);
  OnContent = TakesClicks(view_->HotViewer());
}

void TrpTBCustomToolbar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWinControl* parent = Parent();
  TrpTBCustomDockableWindow::MouseDown(Button, Shift, X, Y);
  // The inherited handler may move the toolbar to another parent. The press is then spent and must
  // not also open an item.
  if (Parent() != parent || Designing() || Button != mbLeft) return;
  const TPoint screen = ClientToScreen(TPoint{X, Y});
  view_->TrackMouse(&screen, true);
  if (!TakesClicks(view_->HotViewer())) return;
  // Set for as long as EnterMenuMode runs, so that a WM_MOUSELEAVE arriving meanwhile does not
  // cancel the hot item in Dispatch. The scope exit clears it on an exception too.
  mouseDownOnItem_ = true;
  ScopeExit up([this] { mouseDownOnItem_ = false; });
  view_->EnterMenuMode(1);
}

void TrpTBCustomToolbar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (!Designing()) {
    const TPoint screen = ClientToScreen(TPoint{X, Y});
    // A move over the toolbar makes the viewer under the mouse hot (a flat button lights).
    view_->TrackMouse(&screen, true);
    if (TrpTBItemViewer* hot = view_->HotViewer()) {
      TrpTBCustomItem* item = hot->Item();
      SetHint(item->EffectiveOptions().Contains(tboLongHintInMenuOnly) ? std::string() : item->Hint);
      // Viewers take coordinates relative to their own top left corner: X 57 over a viewer whose
      // Left is 50 arrives as 7.
      hot->HandleMouseMove(X - hot->Bounds.Left, Y - hot->Bounds.Top);
    } else {
      SetHint(std::string());
    }
    // Windows drops a leave request once it has posted WM_MOUSELEAVE, so each move asks again.
    // Without it the last item would stay hot after the mouse has gone.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, Handle(), 0};
    TrackMouseEvent(&track);
  }
  TrpTBCustomDockableWindow::MouseMove(Shift, X, Y);
}

void TrpTBCustomToolbar::DoContextPopup(TPoint MousePos, bool& Handled) {
  CancelHover();
  TrpTBCustomDockableWindow::DoContextPopup(MousePos, Handled);
}

void TrpTBCustomToolbar::CancelHover() {
  // While the view holds the mouse, the hot viewer belongs to that operation and is left alone.
  if (!view_->MouseCaptured) view_->TrackMouse(nullptr, false);
}

void TrpTBCustomToolbar::SetCursorMessage(TMessage& Message) {
  // WParam is the window under the cursor and the low word of LParam the hit-test code. Child
  // controls and the non-client area go to the inherited handling.
  const bool ownClient = !Designing() && reinterpret_cast<HWND>(Message.WParam) == Handle() &&
                         LOWORD(Message.LParam) == HTCLIENT;
  if (ownClient) {
    TPoint screen{};
    // WM_SETCURSOR carries no position, so it is asked for here.
    GetCursorPos(&screen);
    view_->TrackMouse(&screen, false);
    if (TrpTBItemViewer* hot = view_->HotViewer()) {
      const TPoint p = ScreenToClient(screen);
      HCURSOR cursor = nullptr;
      hot->QueryCursor(TPoint{p.X - hot->Bounds.Left, p.Y - hot->Bounds.Top}, cursor);
      if (cursor != nullptr) {
        ::SetCursor(cursor);
        // A nonzero result tells Windows that the cursor is set. When the viewer names no cursor,
        // the inherited handler chooses one.
        Message.Result = 1;
        return;
      }
    }
  }
  TrpTBCustomDockableWindow::Dispatch(Message);
}

void TrpTBCustomToolbar::HintShow(TMessage& Message) {
  auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
  // Cleared first, so that a point over no viewer, or over one with empty bounds, leaves with no
  // hint text.
  info->HintStr.clear();
  TrpTBItemViewer* viewer = view_->ViewerAtPoint(info->CursorPos);
  if (viewer == nullptr || IsRectEmpty(&viewer->Bounds)) return;
  info->CursorRect = viewer->Bounds;
  info->HintStr = viewer->HintText();
}

void TrpTBCustomToolbar::DialogChar(TMessage& Message) {
  // A menu bar gets its letters through SysCommand instead. Here the letter must be the item's
  // primary accelerator, and an unused one goes on to the inherited handler.
  if (!menuBar_ && TakesMenuKeys() && KeyboardOpen(static_cast<char>(Message.WParam), true)) {
    Message.Result = 1;
    return;
  }
  TrpTBCustomDockableWindow::Dispatch(Message);
}

void TrpTBCustomToolbar::SysCommand(TMessage& Message) {
  // Zero means not answered, and every early return below leaves it so.
  Message.Result = 0;
  // Windows uses the low four bits of the command itself, so they are masked off before comparing.
  // Alt+Space is left out because it opens the window's system menu.
  const bool keyMenu = (Message.WParam & 0xFFF0) == SC_KEYMENU && LOWORD(Message.LParam) != VK_SPACE;
  if (!menuBar_ || !TakesMenuKeys() || !keyMenu || GetCapture() != nullptr) return;
  char key = 0;
  if (!MenuKeyChar(Message.LParam, key)) return;
  // A letter that opens nothing beeps and still counts as answered. Alt+"-" stays unanswered, so
  // that it can go on to an MDI child's system menu.
  if (!KeyboardOpen(key, false)) {
    if (key == '-') return;
    MessageBeep(0);
  }
  Message.Result = 1;
}

// A window of a form that is disabled (a modal dialog over it, or the work it waits for) takes no
// keys: its menu mode would run its own loop inside the work of the window in front (a send's
// print, which waited for the mode to end).
bool TrpTBCustomToolbar::TakesMenuKeys() {
  // HandleAllocated() is tested before Handle() is used for the walk up the window chain.
  return Enabled() && Showing() && HandleAllocated() && IsWindowChainEnabled(Handle());
}

bool TrpTBCustomToolbar::KeyboardOpen(char Key, bool RequirePrimaryAccel) {
  view_->SetAccelsVisible(true);
  if (Key == '\0') {
    TrpTBItemViewer* first = view_->FirstSelectableForPopup();
    if (first == nullptr) return false;
    view_->SetHot(first);
    view_->EnterMenuMode(0);
    return true;
  }
  bool unique = false;
  TrpTBItemViewer* viewer = view_->FindAccelViewer(nullptr, Key, RequirePrimaryAccel, unique);
  if (viewer == nullptr) return false;
  // Runs once menu mode has returned, and also on the two refusals below.
  ScopeExit hideAccels([this] { view_->SetAccelsVisible(false); });
  if (!viewer->Item()->Enabled()) return false;
  const char accel = FindAccelChar(viewer->Caption());
  // The casts matter because toupper is undefined for negative values, which a plain char above
  // 127 can be. Key 'f' against accelerator 'F' compares equal and is primary.
  const bool isPrimary = accel != '\0' && std::toupper(static_cast<unsigned char>(accel)) ==
                                              std::toupper(static_cast<unsigned char>(Key));
  // A viewer found by something other than its accelerator is accepted on a menu bar only, and is
  // then entered with 0 instead of 2.
  if (!isPrimary && !menuBar_) return false;
  view_->SetHot(viewer);
  view_->EnterMenuMode(isPrimary ? 2 : 0);
  return true;
}

void TrpTBCustomToolbar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSELEAVE:
      if (!mouseDownOnItem_) CancelHover();
      return TrpTBCustomDockableWindow::Dispatch(Message);
    case CM_MOUSELEAVE:
      CancelHover();
      return TrpTBCustomDockableWindow::Dispatch(Message);
    case WM_NCMOUSEMOVE:
      // The mouse is now on the frame, so the last item's hint must not show there.
      SetHint(std::string());
      CancelHover();
      return TrpTBCustomDockableWindow::Dispatch(Message);
    case WM_SETCURSOR: return SetCursorMessage(Message);
    case WM_GETOBJECT:
      // The client area's accessible object is the view's.
      if (view_->HandleGetObject(Message)) return;
      return TrpTBCustomDockableWindow::Dispatch(Message);
    case CM_HINTSHOW: return HintShow(Message);
    case CM_SHOWHINTCHANGED:
      TrpTBCustomDockableWindow::Dispatch(Message);
      // The inherited handler has already run, so ShowHint() gives the new state. Only the one
      // style bit changes.
      view_->ViewStyle = ShowHint() ? Byte(view_->ViewStyle | sfForceHints) : Byte(view_->ViewStyle & ~sfForceHints);
      return;
    case CM_FONTCHANGED:
      TrpTBCustomDockableWindow::Dispatch(Message);
      // With the system font in use, a change of the toolbar's own Font does not call for a new
      // size.
      if (!systemFont_) UpdateSize();
      return;
    case CM_WININICHANGE:
      TrpTBCustomDockableWindow::Dispatch(Message);
      if (Message.WParam == kNonClientMetricsChanged) {
        // The order matters: the new font must be loaded before the layout is dropped, and
        // UpdateSize then measures with it.
        LoadMenuFont();
        view_->InvalidateLayout();
        UpdateSize();
      }
      return;
    case CM_CONTROLCHANGE: return ControlChange(Message);
    case CM_CONTROLLISTCHANGE: return ControlListChange(Message);
    case CM_DIALOGKEY:
      // Pressing Alt only reveals the accelerators; the key still goes on to the inherited
      // handler.
      if (menuBar_ && Message.WParam == VK_MENU) view_->SetAccelsVisible(true);
      return TrpTBCustomDockableWindow::Dispatch(Message);
    case CM_DIALOGCHAR: return DialogChar(Message);
    case WM_SYSCOMMAND: return SysCommand(Message);
    default: return TrpTBCustomDockableWindow::Dispatch(Message);
  }
}
