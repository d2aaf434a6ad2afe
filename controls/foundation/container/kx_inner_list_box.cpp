/*
 * Runs a native list box inside a host container and covers its native scroll bars with
 * TkxScrollBar controls. After messages that can change the native bars, WndProc calls
 * UpdateScrollBars, which copies their place, range and position to the covering bars; the scroll
 * handlers carry scrolling on those bars back to the native list. Key, mouse, drag and focus
 * events are relayed to hostContainer_ when it is set, and the host can consume keys and messages
 * before the list sees them. scrollBarsLockCount_, scrollBarsCalculating_ and redrawLocked_ hold
 * updates back while one is under way or drawing is off.
 */
#include "controls/foundation/container/kx_inner_list_box.h"

#include <algorithm>

#include "controls/foundation/container/kx_container.h"
#include "controls/foundation/controls/kx_scroll_bar.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_painter.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/os/system/clock.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_types.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/window_classes/standard_controls/list_box_window.h"

PR_IMPLEMENT_CLASS(TkxCustomInnerListBox)

namespace {

// The messages after which the native bars may have changed.
bool MayMoveNativeBars(const TMessage& Message) {
  switch (Message.Msg) {
    // Turning drawing off changes no bar; turning it on makes up for the updates skipped
    // meanwhile.
    case WM_SETREDRAW: return Message.WParam != 0;
    case WM_WINDOWPOSCHANGED:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_SETCURSEL:
    case LB_SETHORIZONTALEXTENT:
    case LB_SETTOPINDEX:
    case LB_SETCARETINDEX:
    case WM_MOUSEWHEEL:
    case CM_WININICHANGE: return true;
  }
  return false;
}

}  // namespace

TkxCustomInnerListBox::TkxCustomInnerListBox(TComponent* AOwner)
    : TListBox(AOwner), paintCanvas_(std::make_unique<TkxCanvas>(Canvas())) {
  hScrollBar_.reset(NewScrollBar(sbHorizontal));
  vScrollBar_.reset(NewScrollBar(sbVertical));
  lookAndFeel_ = std::make_unique<TkxLookAndFeel>(this);
  lookAndFeel_->OnChanged = [this](TkxLookAndFeel*, TkxLookAndFeelValues) { HandleLookAndFeelChange(); };
  // Both bars take their look from the box's own look-and-feel, so a change there reaches them
  // without separate calls.
  hScrollBar_->LookAndFeel()->SetMaster(lookAndFeel_.get());
  vScrollBar_->LookAndFeel()->SetMaster(lookAndFeel_.get());
  SetBorderStyle(bsNone);
  TControlStyle style = ControlStyle();
  style.Include(csDoubleClicks);
  style.Exclude(csOpaque);
  SetControlStyle(style);
  SetParentColor(false);
  SetParentFont(true);
}

// The bars (components this box owns) are freed first, while the look-and-feel they follow still
// exists; one freed first by another leaves its owner through the free notification.
TkxCustomInnerListBox::~TkxCustomInnerListBox() {
  hScrollBar_.reset();
  vScrollBar_.reset();
  lookAndFeel_.reset();
  paintCanvas_.reset();
}

TkxScrollBar* TkxCustomInnerListBox::NewScrollBar(TScrollBarKind Kind) {
  auto* bar = new TkxScrollBar(this);
  bar->FreeNotification(this);
  bar->SetKind(Kind);
  if (Kind == sbHorizontal)
    bar->OnScroll = [this](TObject* Sender, TScrollCode Code, Integer& Pos) { HScrollHandler(Sender, Code, Pos); };
  else
    bar->OnScroll = [this](TObject* Sender, TScrollCode Code, Integer& Pos) { VScrollHandler(Sender, Code, Pos); };
  bar->SetSmallChange(1);
  // A bar starts hidden and without a parent; PlaceScrollBar gives it both once the native bar is
  // seen on screen.
  bar->SetVisible(false);
  return bar;
}

void TkxCustomInnerListBox::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Released, not reset: the bar is already being destroyed, and a reset would delete it twice.
  // When this class's destructor resets a bar, the pointer is null before the deletion starts, so
  // the comparison does not match.
  if (AComponent == hScrollBar_.get()) hScrollBar_.release();
  if (AComponent == vScrollBar_.get()) vScrollBar_.release();
}

bool TkxCustomInnerListBox::HostDestroying() const {
  return hostContainer_ != nullptr && hostContainer_->IsDestroying();
}

void TkxCustomInnerListBox::HandleLookAndFeelChange() {
  if (HandleAllocated()) Invalidate();
}

// With an OnDrawItem handler the item's look, focus mark included, is left to that handler.
bool TkxCustomInnerListBox::ShowsFocusRect() { return !OnDrawItem; }

// --- Auto-complete ---

Integer TkxCustomInnerListBox::FindItemByPrefix(const std::string& Text) {
  // Starting at -1 searches the list from its first item. The match is on the beginning of the
  // item, without regard to case, and -1 (LB_ERR) means none.
  return Integer(SendMessageA(Handle(), LB_FINDSTRING, WPARAM(-1), LPARAM(Text.c_str())));
}

// Collects keys into a prefix as long as they follow each other within AutoCompleteDelay. With a
// delay of 500 ms, "a" at 1000 and "b" at 1300 search for "ab"; "c" at 1900 comes 600 ms later, so
// the prefix starts over as "c".
void TkxCustomInnerListBox::ProcessAutoCompleteKey(char& Key) {
  if (!AutoComplete()) return;
  const DWORD now = GetTickCount();
  if (now - lastKeyTime_ >= AutoCompleteDelay()) typedText_.clear();
  lastKeyTime_ = now;
  if (Key == '\b') {
    if (!typedText_.empty()) typedText_.pop_back();
  } else {
    typedText_ += Key;
  }
  // Reached by a backspace that removed the last character, or by one that came after the delay
  // had cleared the prefix; the list then goes back to its first item.
  if (typedText_.empty()) {
    SetItemIndex(0);
    Click();
    return;
  }
  const Integer found = FindItemByPrefix(typedText_);
  if (found != -1) {
    if (MultiSelect()) {
      // Earlier selections are dropped first, then a range whose first and last index are the same
      // selects just the found item.
      ClearSelection();
      SendMessageA(Handle(), LB_SELITEMRANGE, TRUE, MAKELPARAM(WORD(found), WORD(found)));
    }
    SetItemIndex(found);
    Click();
  }
  // The character is consumed even without a match, so the native list does not run its own search
  // on it. Backspace, Enter and Escape keep their value for the code that follows.
  if (Key != '\b' && Key != '\r' && Key != '\x1b') Key = '\0';
}

// --- Scroll-bar emulation ---

void TkxCustomInnerListBox::PlaceScrollBar(TkxScrollBar* Bar, LONG ObjectId) {
  // Lays the bar exactly over the native one, or hides it. The native bar decides: invisible or
  // off-screen means no bar, while unavailable means a bar that is shown but disabled.
  bool shown = false;
  SCROLLBARINFO info{};
  if (Parent() != nullptr && QueryScrollBarInfo(Handle(), ObjectId, info) &&
      (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) == 0) {
    shown = true;
    Bar->SetEnabled((info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) == 0 && Parent()->Enabled());
    // The native rectangle is in screen coordinates, but the bar becomes a child of the list's
    // parent. With the parent's client origin at screen x = 300, a native bar at 517 gets a left
    // of 217.
    TPoint topLeft{info.rcScrollBar.Left, info.rcScrollBar.Top};
    ::ScreenToClient(Parent()->Handle(), &topLeft);
    const Integer width = info.rcScrollBar.Right - info.rcScrollBar.Left;
    const Integer height = info.rcScrollBar.Bottom - info.rcScrollBar.Top;
    // A rectangle that starts outside the parent or is larger than the list is not usable as a
    // place, so the bar counts as hidden.
    if (topLeft.X < 0 || topLeft.Y < 0 || width > Width() || height > Height())
      shown = false;
    else
      Bar->SetBounds(topLeft.X, topLeft.Y, width, height);
  }
  if (shown) {
    {
      // Changing the parent can send messages that lead back to UpdateScrollBars, which returns at
      // once while the count is above zero.
      ScopedValue<Integer> lock(scrollBarsLockCount_, scrollBarsLockCount_ + 1);
      Bar->SetParent(Parent());
    }
    Bar->SetCtl3D(false);
    Bar->BringToFront();
  } else {
    Bar->SetBounds(0, 0, 0, 0);
  }
  Bar->SetVisible(shown);
}

void TkxCustomInnerListBox::UpdateScrollBar(TkxScrollBar* Bar, LONG ObjectId, int Bar_) {
  if (Bar == nullptr) return;
  PlaceScrollBar(Bar, ObjectId);
  // Range and position are read only for a bar on show; a hidden one gets them when it next
  // appears.
  if (!Bar->Visible()) return;
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Handle(), Bar_, &info);
  // The page is kept within the maximum: nPage = 10 with nMax = 7 is passed on as 7.
  const Integer page = std::min(Integer(info.nPage), info.nMax);
  Bar->SetScrollParams(info.nMin, info.nMax, info.nPos, page, true);
}

// Does nothing without a window, during destruction, while a bar is being given its parent, with
// emulation off or while drawing is off. The last case relies on WMSetRedraw to catch up later.
void TkxCustomInnerListBox::UpdateScrollBars() {
  if (!HandleAllocated() || Destroying() || scrollBarsLockCount_ > 0 || !IsScrollBarEmulationEnabled() ||
      redrawLocked_)
    return;
  // Reading and placing the bars can make Windows recalculate the frame; the flag stops the
  // WM_NCCALCSIZE case in Dispatch from starting this again.
  ScopedValue<bool> calculating(scrollBarsCalculating_, true);
  UpdateScrollBar(hScrollBar_.get(), OBJID_HSCROLL, SB_HORZ);
  UpdateScrollBar(vScrollBar_.get(), OBJID_VSCROLL, SB_VERT);
}

void TkxCustomInnerListBox::HScrollHandler(TObject*, TScrollCode ScrollCode, Integer& ScrollPos) {
  if (hScrollBar_ == nullptr || !hScrollBar_->HandleAllocated()) return;
  // Calls the native window procedure directly, so WndProc does not see the message and does not
  // refresh the bars in the middle of the user's scrolling. The cast relies on TScrollCode being
  // numbered like the SB_ codes.
  CallWindowProcA(DefWndProc(), Handle(), WM_HSCROLL, MAKEWPARAM(Integer(ScrollCode), ScrollPos),
                  LPARAM(hScrollBar_->Handle()));
  // ScrollPos is passed by reference, so the bar ends up at the position the list really took.
  ScrollPos = GetScrollPos(Handle(), SB_HORZ);
}

// Every code reads the native position back: the list's top stops at the last full page while
// the bar reaches its Max, so a position the list cannot take must not stay on the bar.
void TkxCustomInnerListBox::VScrollHandler(TObject*, TScrollCode ScrollCode, Integer& ScrollPos) {
  if (vScrollBar_ == nullptr || !vScrollBar_->HandleAllocated()) return;
  switch (ScrollCode) {
    case scLineUp:
    case scLineDown:
    case scPosition:
    // For these codes the bar has already worked out the target, so it is set as an index.
    // WM_VSCROLL carries just 16 bits of position: 70000 would arrive as 4464.
    case scTrack: SetTopIndex(ScrollPos); break;
    default:
      CallWindowProcA(DefWndProc(), Handle(), WM_VSCROLL, MAKEWPARAM(Integer(ScrollCode), ScrollPos),
                      LPARAM(vScrollBar_->Handle()));
      break;
  }
  ScrollPos = GetScrollPos(Handle(), SB_VERT);
}

// Gives the square where the two bars meet, in coordinates of the list's window, or an empty
// rectangle unless both bars are visible. The corner goes from parent to screen to window: screen
// (517, 400) with the window at (300, 200) gives (217, 200), and bars 17 thick make it {217, 200,
// 234, 217}.
TRect TkxCustomInnerListBox::GetSizeGripRect() {
  if (hScrollBar_ == nullptr || vScrollBar_ == nullptr || !hScrollBar_->Visible() || !vScrollBar_->Visible() ||
      Parent() == nullptr)
    return TRect{};
  TPoint corner{vScrollBar_->Left(), hScrollBar_->Top()};
  ::ClientToScreen(Parent()->Handle(), &corner);
  TRect window{};
  GetWindowRect(Handle(), &window);
  const Integer left = corner.X - window.Left;
  const Integer top = corner.Y - window.Top;
  return TRect{left, top, left + vScrollBar_->Width(), top + hScrollBar_->Height()};
}

// The covering bars leave the corner between them open, so it is filled here with the painter's
// colour, or with the button face colour without a host. DC must have its origin at the window's
// corner, as a window DC does.
void TkxCustomInnerListBox::PaintSizeGripArea(HDC DC) {
  if (!IsScrollBarEmulationEnabled()) return;
  const TRect grip = GetSizeGripRect();
  if (IsRectEmpty(&grip)) return;
  const TColor color = hostContainer_ != nullptr ? hostContainer_->GetPainter()->GetSizeGripAreaColor() : clBtnFace;
  HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
  FillRect(DC, &grip, brush);
  DeleteObject(brush);
}

// --- Relays to the host ---

void TkxCustomInnerListBox::Click() {
  inherited::Click();
  // Selecting an item can scroll the list, so the vertical bar is set to the new top item.
  if (vScrollBar_ != nullptr) vScrollBar_->SetPosition(TopIndex());
  if (hostContainer_ != nullptr) hostContainer_->Click();
}

void TkxCustomInnerListBox::DblClick() {
  inherited::DblClick();
  if (hostContainer_ != nullptr) hostContainer_->DblClick();
}

void TkxCustomInnerListBox::KeyDown(Word& Key, TShiftState Shift) {
  // The host goes first and may zero Key, which keeps the list from acting on the same press.
  if (hostContainer_ != nullptr) hostContainer_->KeyDown(Key, Shift);
  if (Key != 0) inherited::KeyDown(Key, Shift);
}

void TkxCustomInnerListBox::KeyUp(Word& Key, TShiftState Shift) {
  if (Key == VK_TAB) Key = 0;
  if (hostContainer_ != nullptr) hostContainer_->KeyUp(Key, Shift);
  if (Key != 0) inherited::KeyUp(Key, Shift);
}

// The platform list box's own key-press handling does not run: OnKeyPress, then auto-complete.
void TkxCustomInnerListBox::KeyPress(char& Key) {
  // The order decides who sees what. Tab is dropped for everyone, Enter reaches the host but
  // neither OnKeyPress nor auto-complete, and a key zeroed at one stage does not reach the next.
  if (Key == '\t') Key = '\0';
  if (Key != '\0' && hostContainer_ != nullptr) hostContainer_->KeyPress(Key);
  if (Key == '\r') Key = '\0';
  if (Key != '\0' && OnKeyPress) OnKeyPress(this, Key);
  if (Key != '\0') ProcessAutoCompleteKey(Key);
}

void TkxCustomInnerListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (hostContainer_ == nullptr) return;
  // The flag is set just for the host's MouseDown, so the host can tell a press passed on by the
  // list from one on its own surface.
  ScopedValue<bool> pressing(hostContainer_->innerMouseDown_, true);
  // Left and Top turn the list's client coordinates into its parent's: a press at X = 5 in a list
  // at Left = 2 is reported as 7.
  hostContainer_->MouseDown(Button, Shift, X + Left(), Y + Top());
}

void TkxCustomInnerListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  if (hostContainer_ != nullptr) hostContainer_->MouseMove(Shift, X + Left(), Y + Top());
}

void TkxCustomInnerListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (hostContainer_ != nullptr) hostContainer_->MouseUp(Button, Shift, X + Left(), Y + Top());
}

void TkxCustomInnerListBox::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  // With a host, the host alone decides whether the drop is accepted; the list's own drag handling
  // is skipped here and in DragDrop.
  if (hostContainer_ == nullptr) return inherited::DragOver(Source, X, Y, State, Accept);
  hostContainer_->DragOver(Source, X + Left(), Y + Top(), State, Accept);
}

void TkxCustomInnerListBox::DragDrop(TObject* Source, Integer X, Integer Y) {
  if (hostContainer_ == nullptr) return inherited::DragDrop(Source, X, Y);
  hostContainer_->DragDrop(Source, X + Left(), Y + Top());
}

bool TkxCustomInnerListBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  // True from the host means the wheel turn is used up, and the list then does not scroll.
  if (hostContainer_ != nullptr && hostContainer_->DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  return inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
}

TComponent* TkxCustomInnerListBox::GetPopupMenu() {
  if (hostContainer_ != nullptr)
    if (TComponent* menu = hostContainer_->GetPopupMenu()) return menu;
  return inherited::GetPopupMenu();
}

void TkxCustomInnerListBox::DoMouseLeave(TControl*) {
  if (hostContainer_ != nullptr) hostContainer_->RefreshStateFromCursor(true);
}

// --- Messages ---

void TkxCustomInnerListBox::DefaultHandler(TMessage& Message) {
  // The host sees the message before the native window procedure does, and true from it ends the
  // handling.
  if (hostContainer_ != nullptr && hostContainer_->HandleInnerControlMessage(Message)) return;
  inherited::DefaultHandler(Message);
}

void TkxCustomInnerListBox::WndProc(TMessage& Message) {
  // Runs before the control's normal processing, so a key message the host takes does not reach
  // KeyDown or KeyPress here.
  if (hostContainer_ != nullptr && hostContainer_->HandleInnerControlKeyMessage(Message)) return;
  if (RelaysDragStart(Message)) {
    // The press goes to WMLButtonDown, which starts the drag on the host, instead of starting the
    // control's own automatic drag.
    SetControlState(ControlState() + TControlState{csLButtonDown});
    return Dispatch(Message);
  }
  inherited::WndProc(Message);
  // Must follow the inherited handling, because the native bars take their new state during it.
  if (MayMoveNativeBars(Message)) UpdateScrollBars();
}

void TkxCustomInnerListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE: return WMGetDlgCode(Message);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return WMFocus(Message);
    case WM_LBUTTONDOWN: return WMLButtonDown(Message);
    case WM_NCCALCSIZE:
      inherited::Dispatch(Message);
      // Native bars appear and vanish through this message, so the covering bars follow it, except
      // when UpdateScrollBars itself caused it.
      if (!scrollBarsCalculating_) UpdateScrollBars();
      return;
    case WM_NCPAINT: return WMNcPaint(Message);
    case WM_PRINT: return WMPrint(Message);
    case WM_PRINTCLIENT: return DefaultHandler(Message);
    case WM_SETREDRAW: return WMSetRedraw(Message);
    case WM_WINDOWPOSCHANGED: return WMWindowPosChanged(Message);
    case CN_DRAWITEM: return CNDrawItem(Message);
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: return CMMouseEnterLeave(Message, Message.Msg == CM_MOUSEENTER);
    default: return inherited::Dispatch(Message);
  }
}

void TkxCustomInnerListBox::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  if (hostContainer_ == nullptr) return;
  Message.Result |= DLGC_WANTCHARS;
  // A non-negative key state means Ctrl is up. Plain Tab then arrives as a key that the host can
  // handle, while Ctrl+Tab is left to dialog navigation.
  if (GetKeyState(VK_CONTROL) >= 0) Message.Result |= DLGC_WANTTAB;
}

// Focus coming from the host's own window is the host handing the focus on, not a change.
void TkxCustomInnerListBox::WMFocus(TMessage& Message) {
  inherited::Dispatch(Message);
  if (hostContainer_ == nullptr || hostContainer_->IsDestroying()) return;
  // For WM_SETFOCUS, WParam is the window that lost the focus, which is how a hand-over from the
  // host is recognised.
  if (Message.Msg == WM_SETFOCUS &&
      (Destroying() || (hostContainer_->HandleAllocated() && HWND(Message.WParam) == hostContainer_->Handle())))
    return;
  hostContainer_->DoFocusChanged();
}

// Tells whether a press must be turned into a drag of the host. WndProc uses it to bypass the
// control's automatic drag, and WMLButtonDown to choose its path. It is false at design time and
// while a drag is running.
bool TkxCustomInnerListBox::RelaysDragStart(const TMessage& Message) const {
  return (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && hostContainer_ != nullptr &&
         DragMode() == dmAutomatic && !hostContainer_->IsDesigning() && !ComponentState().Contains(csDesigning) &&
         !Dragging();
}

// A press on an automatic-drag list starts the drag on the host; in a multi-select list a press on
// a selected item keeps the selection for the drag.
void TkxCustomInnerListBox::WMLButtonDown(TMessage& Message) {
  if (!RelaysDragStart(Message)) return inherited::Dispatch(Message);
  const TDragMode mode = DragMode();
  // Restores the mode on both ways out, the early return included. Manual mode lasts for this
  // press, so the inherited handling treats it as an ordinary click and RelaysDragStart answers
  // false meanwhile.
  const ScopeExit restoreDragMode([&] { SetDragMode(mode); });
  SetDragMode(dmManual);
  const TShiftState shift = KeysToShiftState(Word(Message.WParam));
  // Shift alone extends a range and so must reach the list. With Ctrl held, a press on an item
  // already selected still starts the drag.
  const bool shiftOnly = shift.Contains(ssShift) && !shift.Contains(ssCtrl);
  const TPoint point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  if (MultiSelect() && !shiftOnly) {
    const Integer index = ItemAtPos(point, true);
    // ItemAtPos gives a negative index for a press below the last item, and that press goes on to
    // the normal handling.
    if (index >= 0 && Selected(index)) return hostContainer_->BeginDrag(false, -1);
  }
  inherited::Dispatch(Message);
  // In a multi-select list a press with Ctrl or Shift that got this far was meant for selecting,
  // so no drag follows it.
  if (!(MultiSelect() && (shift.Contains(ssCtrl) || shift.Contains(ssShift)))) hostContainer_->BeginDrag(false, -1);
}

void TkxCustomInnerListBox::WMNcPaint(TMessage& Message) {
  // The native frame is painted first, since it would otherwise cover the square drawn below.
  inherited::Dispatch(Message);
  const TRect grip = GetSizeGripRect();
  if (!IsScrollBarEmulationEnabled() || IsRectEmpty(&grip)) return;
  // A window DC reaches the non-client area, where the square lies, and has its origin at the
  // window's corner, as GetSizeGripRect assumes.
  HDC dc = GetWindowDC(Handle());
  const ScopeExit release([window = Handle(), dc] { ReleaseDC(window, dc); });
  PaintSizeGripArea(dc);
}

void TkxCustomInnerListBox::WMPrint(TMessage& Message) {
  if (IsScrollBarEmulationEnabled() && (Message.LParam & PRF_NONCLIENT) != 0) {
    // Without this flag the native procedure leaves out its frame and scroll bars, which the
    // emulation replaces; the square between the bars is painted here instead.
    Message.LParam &= ~PRF_NONCLIENT;
    PaintSizeGripArea(reinterpret_cast<HDC>(Message.WParam));
  }
  DefaultHandler(Message);
}

void TkxCustomInnerListBox::WMSetRedraw(TMessage& Message) {
  DefaultHandler(Message);
  // While this is set, UpdateScrollBars returns early, so filling a list with drawing off does not
  // move the bars for each added item. The update on the next line then covers all the changes at
  // once.
  redrawLocked_ = Message.WParam == 0;
  if (!redrawLocked_ && !Destroying()) UpdateScrollBars();
}

void TkxCustomInnerListBox::WMWindowPosChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (Destroying() || hScrollBar_ == nullptr || vScrollBar_ == nullptr || !hScrollBar_->Visible() ||
      !vScrollBar_->Visible())
    return;
  const TRect grip = GetSizeGripRect();
  HRGN region = CreateRectRgnIndirect(&grip);
  // SendMessage returns after the painting is done, so the region can be deleted straight
  // afterwards.
  SendMessageA(Handle(), WM_NCPAINT, WPARAM(region), 0);
  DeleteObject(region);
}

void TkxCustomInnerListBox::CNDrawItem(TMessage& Message) {
  const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  // The list box's canvas is its control canvas.
  auto& canvas = static_cast<TControlCanvas&>(*Canvas());
  // The shared routine prepares the canvas and the state, and calls back to DrawItem for the
  // content. ShowsFocusRect tells it whether the focus rectangle is its job.
  PaintOwnerDrawItem(
      canvas, *this, draw, [&](TOwnerDrawState State) { DrawItem(Integer(draw.itemID), draw.rcItem, State); },
      ShowsFocusRect());
  // Marks the item as drawn.
  Message.Result = 1;
}

void TkxCustomInnerListBox::CMMouseEnterLeave(TMessage& Message, bool Enter) {
  inherited::Dispatch(Message);
  // A null LParam stands for the list itself; otherwise it points to the control the mouse entered
  // or left.
  TControl* control = Message.LParam != 0 ? reinterpret_cast<TControl*>(Message.LParam) : this;
  if (Enter)
    DoMouseEnter(control);
  else
    DoMouseLeave(control);
}

void TkxCustomInnerListBox::DestroyWindowHandle() {
  // A new window starts with drawing on. If the flag outlived the old window, UpdateScrollBars
  // would stay blocked until the next WM_SETREDRAW.
  redrawLocked_ = false;
  inherited::DestroyWindowHandle();
}
