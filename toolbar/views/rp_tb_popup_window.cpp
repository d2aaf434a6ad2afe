/*
 * Gives a popup view its top-level window and handles that window's messages. Dispatch sends each
 * message to the frame, paint, hint, timer or animation code, or on to the base control. The
 * window owns the view, and the view reaches back through FitWindow for its size and TimerWindow
 * for its timers. Showing goes through ShowingChanged, which either lets the menu animation reveal
 * the window or shows it directly. On destruction open submenus close first, then the handle goes,
 * then the view.
 */
#include "toolbar/views/rp_tb_popup_window.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/shims/ole/accessible.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/pen.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "toolbar/support/rp_tb_anim.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_messages.h"
#include "toolbar/support/rp_tb_win_events.h"

PR_IMPLEMENT_CLASS(TrpTBPopupView)
PR_IMPLEMENT_CLASS(TrpTBPopupWindow)

namespace {

// Size, position and z-order are excluded, so the zeros ShowingChanged passes are ignored.
// SWP_NOACTIVATE leaves the active window as it is when a menu appears.
constexpr UINT kShowFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;   // 0x57
constexpr UINT kHideFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW;   // 0x97
constexpr UINT kAnimationMs = 150;

bool SystemFlag(UINT Action) {
  BOOL value = FALSE;
  // A query that fails counts as the feature being off.
  return SystemParametersInfoA(Action, 0, &value, 0) != FALSE && value != FALSE;
}

// The triangle of a scroll arrow, filled and outlined in the menu text colour.
void DrawScrollArrow(TCanvas* Canvas, const TRect& Band, bool Up) {
  // The arrow is 6 wide and 3 high around the band's middle: a band of 100 x 19 gives cx 50 and cy
  // 8, so the up arrow has its tip at (50, 8) and its base from 47 to 53 at Y 11.
  const Integer cx = (Band.Left + Band.Right) / 2;
  const Integer cy = (Band.Top + Band.Bottom) / 2 - 1;
  const TPoint up[3] = {{cx - 3, cy + 3}, {cx + 3, cy + 3}, {cx, cy}};
  const TPoint down[3] = {{cx - 3, cy}, {cx + 3, cy}, {cx, cy + 3}};
  Canvas->Pen()->SetColor(clMenuText);
  Canvas->Brush()->SetColor(clMenuText);
  Canvas->Polygon(Up ? up : down, 3);
}

}  // namespace

// --- the view ---

TFont* TrpTBPopupView::ItemFont() {
  TControl* host = HostControl();
  return host != nullptr ? host->Font() : ToolbarFont();
}

// Adds the frame on both sides, so content of 100 x 200 makes a window of 106 x 206. A host that
// is not a popup window gets no frame allowance.
void TrpTBPopupView::FitWindow(Integer Width, Integer Height) {
  TControl* host = HostControl();
  if (host == nullptr) return;
  auto* window = dynamic_cast<TrpTBPopupWindow*>(host);
  TPoint border{};
  if (window != nullptr) window->GetNCSize(border);
  host->SetBounds(host->Left(), host->Top(), Width + 2 * border.X, Height + 2 * border.Y);
}

// Answers null until the window has a handle, instead of asking for one that does not exist yet.
HWND TrpTBPopupView::TimerWindow() {
  auto* window = dynamic_cast<TrpTBPopupWindow*>(HostControl());
  return window != nullptr && window->HandleAllocated() ? window->WindowHandle() : nullptr;
}

bool IsPopupOfChain(TControl* Control, TrpTBView* Root) {
  auto* window = dynamic_cast<TrpTBPopupWindow*>(Control);
  if (window == nullptr) return false;
  // The walk starts at Root itself, so Root's own popup window counts; a null Root answers false.
  for (TrpTBView* view = Root; view != nullptr; view = view->PoppedView())
    if (view == window->View()) return true;
  return false;
}

// --- the window ---

TrpTBPopupWindow::TrpTBPopupWindow(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem,
                                   bool ADesignMode)
    : TrpTBPopupWindow(AOwner, AUpperView, AItem, ADesignMode, GetViewClass()) {}

TrpTBPopupWindow::TrpTBPopupWindow(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem,
                                   bool ADesignMode, TrpTBPopupViewClass ViewClass)
    : TCustomControl(AOwner) {
  // Stays hidden until CreatePopup has laid it out and placed it; the bounds below are a
  // placeholder.
  SetVisible(false);
  SetBounds(0, 0, 320, 240);
  TControlStyle style = ControlStyle();
  style.Exclude(csCaptureMouse);
  SetControlStyle(style);
  SetShowHint(true);
  SetColor(clMenu);
  view_.reset(ViewClass(this, AUpperView, AItem, ADesignMode));
  view_->ViewState |= vfModalLoop;
  Font()->Assign(AUpperView != nullptr ? AUpperView->ItemFont() : ToolbarFont());
  // A popup without an upper view starts with accelerators hidden, and CreateWnd then asks the
  // system; a submenu takes over both the style and the current state of the menu above it.
  if (AUpperView == nullptr || (AUpperView->ViewStyle & sfHideAccels) != 0) view_->ViewStyle |= sfHideAccels;
  if (AUpperView != nullptr && (AUpperView->ViewState & vfAccelsVisible) != 0) view_->ViewState |= vfAccelsVisible;
  const bool hasAppWindow = Application != nullptr && Application->Handle() != nullptr;
  // For a WS_POPUP window this parent acts as the owner, and Windows keeps an owned window above
  // its owner.
  SetParentWindow(hasAppWindow ? Application->Handle() : GetDesktopWindow());
}

TrpTBPopupViewClass TrpTBPopupWindow::GetViewClass() { return &MakePopupView<TrpTBPopupView>; }

TrpTBPopupWindow::~TrpTBPopupWindow() {
  DestroyHandle();   // first: the handle's last messages still reach the view
  view_.reset();
}

void TrpTBPopupWindow::BeforeDestruction() {
  // Submenus opened from here close while this window and its view are still whole.
  if (view_ != nullptr) view_->ClosePoppedChain();
  TCustomControl::BeforeDestruction();
}

void TrpTBPopupWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // WS_CHILD and WS_POPUP exclude each other, so the child style the base class may set has to go.
  Params.Style = (Params.Style & ~(WS_CHILD | WS_GROUP | WS_TABSTOP)) | WS_POPUP;
  Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  // CS_SAVEBITS lets Windows restore what the menu covered without repainting the windows beneath.
  Params.WindowClass.style |= CS_SAVEBITS | CS_DROPSHADOW;
}

void TrpTBPopupWindow::CreateWnd() {
  TCustomControl::CreateWnd();
  // Applies to the first handle of a popup with no upper view; a recreated handle keeps the state
  // already set. The view is tested because the base class can create a handle before the
  // constructor has made it.
  if (view_ == nullptr || view_->UpperView() != nullptr || ShownOnce) return;
  ShownOnce = true;
  // UIS_INITIALIZE sets the accelerator state from the last input, so a menu opened by keyboard
  // can show its underlines; the query reads the outcome back.
  SendMessageA(WindowHandle(), WM_CHANGEUISTATE, UIS_INITIALIZE, 0);
  const LRESULT state = SendMessageA(WindowHandle(), WM_QUERYUISTATE, 0, 0);
  view_->SetAccelsVisible((state & UISF_HIDEACCEL) == 0);
}

void TrpTBPopupWindow::DestroyWindowHandle() {
  // The animation, the timers and the end event all refer to this handle, so they are dealt with
  // before the base class destroys it.
  StopMenuAnimation(WindowHandle());
  if (view_ != nullptr) view_->DisarmAllTimers();
  CallNotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, WindowHandle(), OBJID_CLIENT, CHILDID_SELF);
  TCustomControl::DestroyWindowHandle();
}

void TrpTBPopupWindow::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    // Default handling would destroy the window; a close request is swallowed instead.
    case WM_CLOSE: return;
    case WM_ERASEBKGND:
    case WM_PAINT:
      // A real paint ends a running animation first, so the two do not draw on the window at the
      // same time.
      StopMenuAnimation(WindowHandle());
      return TCustomControl::Dispatch(Message);
    case WM_NCCALCSIZE: return NCCalcSize(Message);
    case WM_NCPAINT: return NCPaint(Message);
    case WM_PRINT: return PrintWindowParts(WindowHandle(), Message, &TrpTBPopupWindow::PaintPopupFrame, this);
    case WM_PRINTCLIENT: return PrintClientByPaint(this, Message);
    case WM_TIMER: return ViewTimer(Message);
    case WM_TB_ANIMATION_STEP: return MenuAnimationStep(Message);
    case WM_TB_ANIMATION_END:
      SendNotifyMessageA(WindowHandle(), WM_TB_POPUP_ANIMATION, 2, 0);
      return;
    case CM_SHOWINGCHANGED: return ShowingChanged();
    case CM_HINTSHOW: return HintShow(Message);
    case WM_GETOBJECT:
      if (view_ != nullptr && view_->HandleGetObject(Message)) return;
      return TCustomControl::Dispatch(Message);
    default: return TCustomControl::Dispatch(Message);
  }
}

void TrpTBPopupWindow::NCCalcSize(TMessage& Message) {
  // Both forms of the message start with the rectangle that becomes the client area.
  auto* rect = reinterpret_cast<TRect*>(Message.LParam);
  TPoint border{};
  GetNCSize(border);
  // The reverse of FitWindow: a window of 106 x 206 leaves a client area of 100 x 200.
  rect->Left += border.X;
  rect->Top += border.Y;
  rect->Right -= border.X;
  rect->Bottom -= border.Y;
  Message.Result = 0;
}

void TrpTBPopupWindow::NCPaint(TMessage& Message) {
  // The window DC has its origin at the window's corner and includes the frame, which a client DC
  // would clip away.
  HDC dc = GetWindowDC(WindowHandle());
  ClipToUpdateRegion(WindowHandle(), dc, reinterpret_cast<HRGN>(Message.WParam));
  PaintPopupFrame(WindowHandle(), dc, this);
  ReleaseDC(WindowHandle(), dc);
  Message.Result = 0;
}

void TrpTBPopupWindow::PaintPopupFrame(HWND Wnd, HDC DC, void* AppData) {
  static_cast<TrpTBPopupWindow*>(AppData)->PaintFrame(Wnd, DC);
}

void TrpTBPopupWindow::PaintFrame(HWND Wnd, HDC DC) {
  TRect r{};
  GetWindowRect(Wnd, &r);
  r = TRect{0, 0, r.Right - r.Left, r.Bottom - r.Top};
  // Both looks must fill the full frame thickness. Here one line of shadow and two of the window
  // colour make 3 pixels; below, a raised edge of 2 is followed by one line of face colour, drawn
  // on the rectangle BF_ADJUST has shrunk.
  if (FlatMenusEnabled()) {
    FrameRect(DC, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    HBRUSH inner = CreateSolidBrush(ColorToRGB(Color()));
    for (int i = 0; i < 2; ++i) {
      InflateRect(&r, -1, -1);
      FrameRect(DC, &r, inner);
    }
    // This brush was created here and must be deleted; the system colour brushes belong to
    // Windows.
    DeleteObject(inner);
    return;
  }
  DrawEdge(DC, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  FrameRect(DC, &r, GetSysColorBrush(COLOR_BTNFACE));
}

void TrpTBPopupWindow::Paint() {
  view_->DrawAll(Canvas());
  // Drawn after the view, so the arrow bands lie on top of the items.
  PaintScrollArrows();
}

void TrpTBPopupWindow::PaintScrollArrows() {
  const Integer width = ClientWidth(), height = ClientHeight();
  if (view_->UpArrowShown) DrawScrollArrow(Canvas(), TRect{0, 0, width, kScrollArrowBand}, true);
  if (view_->DownArrowShown)
    DrawScrollArrow(Canvas(), TRect{0, height - kScrollArrowBand, width, height}, false);
}

// More than a test: true means the animation has already been started, and the caller must leave
// showing the window to it. A popup with a hot viewer, such as one opened with its first item
// selected, appears at once.
bool TrpTBPopupWindow::ShouldAnimate() {
  if (view_->UpperView() != nullptr && (view_->UpperView()->ViewState & vfSkipAnimation) != 0) return false;
  if (view_->HotViewer() != nullptr || IsWindowVisible(WindowHandle()) || !SystemFlag(SPI_GETMENUANIMATION))
    return false;
  const bool fade = SystemFlag(SPI_GETMENUFADE);
  // Without fading the animation needs a direction to slide in.
  if (!fade && SlideFlags == 0) return false;
  if (SendMessageA(WindowHandle(), WM_TB_POPUP_ANIMATION, 1, 0) != 0) return false;
  StartMenuAnimation(WindowHandle(), kAnimationMs, fade, SlideFlags);
  return true;
}

void TrpTBPopupWindow::ShowingChanged() {
  // Nothing more to do here once the animation runs; showing the window now would spoil the
  // reveal.
  if (Showing() && ShouldAnimate()) return;
  if (!Showing()) StopMenuAnimation(WindowHandle());
  SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0, Showing() ? kShowFlags : kHideFlags);
  if (Showing()) SendNotifyMessageA(WindowHandle(), WM_TB_POPUP_ANIMATION, 3, 0);
}

void TrpTBPopupWindow::HintShow(TMessage& Message) {
  auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
  // Cleared first, so no hint appears when no item is hot.
  info->HintStr.clear();
  if (TrpTBItemViewer* hot = view_->HotViewer()) {
    // The hint applies inside this rectangle; when the mouse leaves it, the application asks
    // again.
    info->CursorRect = hot->Bounds;
    info->HintStr = hot->HintText();
  }
}

void TrpTBPopupWindow::ViewTimer(TMessage& Message) {
  const WPARAM id = Message.WParam;
  // Ids count up from the base, so 9002 is view timer 2; ids outside the range belong to the base
  // control.
  if (view_ != nullptr && id >= kViewTimerBase && id <= kViewTimerBase + tkScrollDown) {
    view_->TimerFired(static_cast<TrpTBViewTimer>(id - kViewTimerBase));
    return;
  }
  TCustomControl::Dispatch(Message);
}
