// Edit mode of an edit viewer: the edit control over the box, its own message loop, and what is
// handed back when it ends (see rp_tb_edit_viewer.h).
#include <cinttypes>
#include <cstdio>

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/controls/hints.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/key_state.h"
#include "platform/user/input/keyboard_layout.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "toolbar/items/rp_tb_edit_item.h"
#include "toolbar/views/rp_tb_edit_viewer.h"
#include "toolbar/views/rp_tb_popup_window.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

// Puts a live edit control over an item's box and keeps control in a private message loop until
// the edit ends. RequestExecute leads to RunEdit, which creates the control, pumps messages, reads
// the text back, frees the control and restores focus and capture, in that order. EditStatus ties
// the steps together: RunEdit sets esEditing, the window procedure or the loop replaces it with a
// result, and RunEdit and RequestExecute read that result. If esEditing is still set after the
// loop, no key decided the edit.
constexpr WPARAM kKanjiKey = 0x19;
constexpr char kTabChar = '\t', kEnterChar = '\r', kEscapeChar = '\x1B';

void DropPendingMessages(UINT First, UINT Last) {
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, First, Last, PM_REMOVE)) {
  }
}

bool IsControlOrChild(HWND Control, HWND Window) {
  return Window != nullptr && (Window == Control || IsChild(Control, Window));
}

// Both ranges also hold the button releases and double clicks that lie between their end values,
// so a release outside the control ends the edit too.
bool IsButtonDown(UINT Msg) {
  return (Msg >= WM_LBUTTONDOWN && Msg <= WM_MBUTTONDBLCLK) || (Msg >= WM_NCLBUTTONDOWN && Msg <= WM_NCMBUTTONDBLCLK);
}

// Alt with a keypad digit types a character: the key's scan code is that of a keypad digit.
bool IsKeypadDigitScan(LPARAM LParam) {
  // Bits 16 to 23 hold the scan code: 0x20480001 gives 0x48, keypad 8. The extended-key bit above
  // them is masked off, so an arrow key with the same scan code matches as well.
  const UINT scan = (static_cast<UINT>(LParam) >> 16) & 0xFF;
  for (UINT vk = VK_NUMPAD0; vk <= VK_NUMPAD9; ++vk)
    if (MapVirtualKeyA(vk, 0) == scan) return true;
  return false;
}

bool SystemKeyPasses(const MSG& Msg) {
  return Msg.wParam == VK_MENU || Msg.wParam == VK_SHIFT || Msg.wParam == kKanjiKey || IsKeypadDigitScan(Msg.lParam);
}

std::string EditControlName(TObject* Viewer, const TObject* Control) {
  char buffer[96];
  // The control's address keeps the names of controls alive at the same time apart; one at
  // 0x1A2B3C ends in 001A2B3C. A very long class name is cut to fit the buffer.
  std::snprintf(buffer, sizeof buffer, "%s_edit_control_%08" PRIXPTR, Viewer->ClassName().c_str(),
                reinterpret_cast<std::uintptr_t>(Control));
  return buffer;
}

}  // namespace

TrpTBEditItemViewer::~TrpTBEditItemViewer() = default;

bool TrpTBEditItemViewer::RequestExecute() {
  View()->DismissPopups();
  // False covers both an empty box and an edit after which the menu loop goes on. Past this line
  // Enter gives true and a system key gives false.
  if (!RunEdit(View()->ModalCaptureWindow())) return false;
  View()->QueueCancel();
  return (EditStatus & esAccepted) != 0;
}

void TrpTBEditItemViewer::BeginEditOrCancel() {
  if (Item()->Enabled()) {
    Trigger(true);
  } else if (View()->UpperView() == nullptr && !View()->InPopup) {
    View()->QueueCancel();
  }
}

void TrpTBEditItemViewer::HandleMouseDown(TShiftState Shift, Integer X, Integer Y, bool& MouseDownOnMenu) {
  // The base handler is skipped for the box, and MouseDownOnMenu stays as the caller set it.
  if (PointInButtonPart(X, Y)) return BeginEditOrCancel();
  TrpTBItemViewer::HandleMouseDown(Shift, X, Y, MouseDownOnMenu);
}

void TrpTBEditItemViewer::HandleMouseUp(Integer X, Integer Y, bool MouseWasDownOnMenu) {
  if (PointInButtonPart(X, Y)) return BeginEditOrCancel();
  TrpTBItemViewer::HandleMouseUp(X, Y, MouseWasDownOnMenu);
}

void TrpTBEditItemViewer::CreateEditControl(const TRect& R) {
  editControl_.reset(CreateInstance<TEdit>(GetEditControlClass(), nullptr));
  TEdit* edit = editControl_.get();
  edit->SetName(EditControlName(this, edit));
  edit->SetVisible(false);
  edit->SetBorderStyle(bsNone);
  edit->SetAutoSize(false);
  edit->Font()->Assign(View()->ItemFont());
  edit->SetText(EditItem()->Text());
  edit->SetCharCase(EditItem()->CharCase());
  edit->SetMaxLength(EditItem()->MaxLength());
  edit->SetHint(GetShortHint(EditItem()->Hint));   // a screen reader names the box as it named the item
  edit->SetBoundsRect(R);
  // The control's own procedure must be saved before the hook replaces it, and the hook is in
  // place before the control gets its parent window.
  ControlWndProc = edit->WindowProc;
  edit->WindowProc.Bind(this, &TrpTBEditItemViewer::EditWndProc);
  auto* host = dynamic_cast<TWinControl*>(View()->HostControl());
  edit->SetParentWindow(host != nullptr ? host->WindowHandle() : nullptr);
  edit->SelectAll();
  // The handler sees the control already filled, placed and selected but still hidden, so what it
  // changes is not seen happening.
  EditItem()->DoBeginEdit(this);
  edit->SetVisible(true);
  // The message loop runs only while this control has the focus, so this must come before
  // EditMessageLoop.
  edit->SetFocus();
}

bool TrpTBEditItemViewer::RunEdit(HWND CaptureWnd) {
  TRect R;
  GetEditRect(R);
  if (IsRectEmpty(&R)) return false;
  HWND savedActive = GetActiveWindow();
  const HWND savedFocus = GetFocus();
  InflateRect(&R, -3, -3);
  std::string newText;
  // Keys that left the box for another control during the edit (a click there, an accept handler
  // giving them to the preview's page) stay there; otherwise they go back where they were.
  bool focusMoved = false;
  {
    // Runs when the block is left, by an exception too. Text and focus are read first, because
    // freeing the control destroys its window and with it both answers.
    const ScopeExit freeControl([&] {
      if (editControl_ == nullptr) return;
      newText = editControl_->Text();
      focusMoved = GetFocus() != editControl_->WindowHandle();
      editControl_.reset();
    });
    CreateEditControl(R);
    // Null means the activation did not change and tells RestoreAfterEdit to leave the title bar
    // alone. Otherwise the former active window is told to keep drawing its caption as active.
    if (GetActiveWindow() == savedActive)
      savedActive = nullptr;
    else
      SendMessageA(savedActive, WM_NCACTIVATE, 1, 0);
    EditStatus = esEditing;
    EditMessageLoop(CaptureWnd);
  }
  const HWND focusAfterBox = GetFocus();
  // Only an edit that no key decided gets here with esEditing alone, for example after a click
  // elsewhere. Enter and Tab have already offered their text, and Escape left 0.
  if (EditStatus == esEditing && EditItem()->ExtendedAccept && EditItem()->DoAcceptText(newText))
    EditItem()->SetTextEx(newText, tcrEditControl);
  // The second comparison catches an accept handler that moved the focus after the control was
  // freed. Without any focus window the saved one is used.
  focusMoved = (focusMoved || GetFocus() != focusAfterBox) && GetFocus() != nullptr;
  RestoreAfterEdit(CaptureWnd, savedActive, focusMoved ? GetFocus() : savedFocus);
  const bool closeMenu = (EditStatus & esCloseMenu) != 0;
  // This is the Tab case: accepted, menu still open. GetKeyState is negative while Shift is down,
  // so the step goes forward only without Shift.
  if (!closeMenu && CaptureWnd != nullptr && GetCapture() == CaptureWnd && (EditStatus & esAccepted) != 0)
    View()->SetHot(View()->StepSelectable(View()->HotViewer(), GetKeyState(VK_SHIFT) >= 0));
  return closeMenu;
}

void TrpTBEditItemViewer::RestoreAfterEdit(HWND CaptureWnd, HWND SavedActive, HWND SavedFocus) {
  TControl* host = View()->HostControl();
  if (host != nullptr) host->Update();
  // With no active window in this thread, neither focus nor capture is taken. Capture is also left
  // to any window of the thread that already holds it.
  if (GetActiveWindow() != nullptr) {
    SetFocus(SavedFocus);
    if (CaptureWnd != nullptr && GetCapture() == nullptr) SetCapture(CaptureWnd);
  }
  if (SavedActive != nullptr) SendMessageA(SavedActive, WM_NCACTIVATE, GetActiveWindow() == SavedActive, 0);
  if (auto* popup = dynamic_cast<TrpTBPopupWindow*>(host))
    SetWindowPos(popup->WindowHandle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  View()->AnnounceFocus();
}

void TrpTBEditItemViewer::EditWndProc(TMessage& Message) {
  if (Message.Msg == WM_CHAR) {
    switch (static_cast<char>(Message.WParam)) {
      // Tab, Enter and Escape return before ControlWndProc, so the edit control never handles
      // these characters. Each clears esEditing, which stops the loop once the dispatch returns.
      case kTabChar:
        EditStatus = esAccepted;
        AcceptEditText();
        return;
      case kEnterChar:
        EditStatus = esAccepted | esCloseMenu;
        AcceptEditText();
        return;
      case kEscapeChar:
        EditStatus = 0;
        return;
      default: break;
    }
  }
  ControlWndProc(Message);
}

void TrpTBEditItemViewer::AcceptEditText() {
  std::string text = editControl_->Text();
  if (EditItem()->DoAcceptText(text)) EditItem()->SetTextEx(text, tcrEditControl);
}

void TrpTBEditItemViewer::EditMessageLoop(HWND CaptureWnd) {
  // On every way out, characters still queued are dropped, so that what was typed for the box does
  // not reach the window that gets the focus next.
  const ScopeExit dropCharacters([] {
    DropPendingMessages(WM_CHAR, WM_DEADCHAR);
    DropPendingMessages(WM_SYSCHAR, WM_SYSDEADCHAR);
  });
  const HWND control = editControl_->WindowHandle();
  auto editing = [&] { return (EditStatus & esEditing) != 0 && GetFocus() == control && Item()->Enabled(); };
  bool first = true;
  while (editing()) {
    // The first pass looks at the queue without waiting, since messages may already be there.
    if (!first) WaitMessage();
    first = false;
    MSG msg{};
    // Peeking without removing lets a click outside or a system key end the edit and still be
    // handled by the loop that called this one.
    while (editing() && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (msg.message == WM_QUIT) return;   // stays queued for the application's loop
      if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        const bool overControl = IsControlOrChild(control, WindowFromPoint(msg.pt));
        // The edit control needs the mouse for itself while the pointer is over it. Capture
        // returns to the menu window outside it only if nobody holds it, so a selection dragged
        // out of the box is not broken off.
        if (CaptureWnd != nullptr && GetCapture() == CaptureWnd && overControl) ReleaseCapture();
        else if (CaptureWnd != nullptr && GetCapture() == nullptr && !overControl) SetCapture(CaptureWnd);
        if (CaptureWnd != nullptr && GetCapture() == CaptureWnd) SetCursor(LoadCursorA(nullptr, IDC_ARROW));
      } else if (IsButtonDown(msg.message) && !IsControlOrChild(control, msg.hwnd)) {
        return;
      } else if (msg.message == WM_SYSKEYDOWN && !SystemKeyPasses(msg)) {
        // Plain assignment drops esEditing and leaves esAccepted out, so the text is not offered
        // to the item even with ExtendedAccept.
        EditStatus = esCloseMenu;
        return;
      } else if (msg.message == WM_SYSKEYUP && msg.wParam == VK_MENU) {
        // Pressing Alt passed the test above because keypad digits may follow; its release as a
        // system key ends the edit.
        EditStatus = esCloseMenu;
        return;
      }
      // Takes out the message just examined, by its window and number; if it is gone, the queue is
      // looked at afresh.
      if (!PeekMessageA(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE)) continue;
      // Mouse input for the menu's capture window is swallowed, so the menu does not track the
      // pointer during the edit. The null test keeps thread messages from matching when there is
      // no capture window.
      if (msg.hwnd != nullptr && msg.hwnd == CaptureWnd && msg.message >= WM_MOUSEMOVE && msg.message <= WM_MOUSEWHEEL)
        continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}
