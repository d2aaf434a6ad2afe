// The docked window's non-client area (frame, drag handle with its grips, close button), its hit
// codes and mouse handling, and the window's own message handling.
#include <array>

#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/menus/menu.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "toolbar/docking/rp_tb_dockable_window.h"
#include "toolbar/docking/rp_tb_floating_window.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_messages.h"
#include "toolbar/support/rp_tb_monitors.h"

namespace {

// The docked close button's cross, one byte a row (bit 7 leftmost), rows padded to 16 bits.
constexpr std::array<Byte, 16> kDockedCloseGlyph = {0x00, 0, 0xCC, 0, 0x78, 0, 0x30, 0, 0x78, 0, 0xCC, 0, 0x00, 0, 0x00, 0};

// The macros keep the sign; on a monitor left of or above the main one the coordinates are
// negative.
TPoint DockableMessagePoint(const TMessage& Message) {
  return TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
}

bool DockedOnLeftRight(TrpTBDock* Dock) { return Dock->Position() == dpLeft || Dock->Position() == dpRight; }

// Callback for WM_PRINT: AppData is the window that Dispatch passed along, and the given DC is
// drawn to instead of a window DC.
void DrawDockableNC(HWND, HDC DC, void* AppData) {
  static_cast<TrpTBCustomDockableWindow*>(AppData)->DrawNCArea(true, DC, nullptr);
}

}  // namespace

// Runs a message loop of its own until the button is released, and answers whether that happened
// inside ButtonRect. The rectangle counts from the window's outer corner, as the button lies
// outside the client area.
bool TrackButtonPress(HWND Wnd, const TRect& ButtonRect, const std::function<void(bool Pushed)>& SetPushed) {
  auto cursorInside = [&] {
    TPoint p{};
    GetCursorPos(&p);
    TRect window{};
    GetWindowRect(Wnd, &window);
    const TPoint local{p.X - window.Left, p.Y - window.Top};
    return PtInRect(&ButtonRect, local) != 0;
  };
  SetPushed(cursorInside());
  SetCapture(Wnd);
  // Every way out ends with the button drawn as released, and the capture is given up only if it
  // is still held by this window.
  ScopeExit release([&] {
    if (GetCapture() == Wnd) ReleaseCapture();
    SetPushed(false);
  });
  bool clicked = false;
  MSG msg{};
  // If another window takes the capture, the loop ends and the press counts as cancelled.
  while (GetCapture() == Wnd) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      // The quit message has been taken out of the queue here, so it is posted again for the outer
      // loop.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    // Keys and the other mouse buttons are swallowed while the button is held.
    if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
        (msg.message >= WM_RBUTTONDOWN && msg.message <= WM_MBUTTONDBLCLK))
      continue;
    if (msg.message == WM_MOUSEMOVE) {
      SetPushed(cursorInside());
      continue;
    }
    // A new press without a release in between means the release was missed; that is no click.
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) break;
    if (msg.message == WM_LBUTTONUP) {
      clicked = cursorInside();
      break;
    }
    // Everything else, such as paints and timers, goes on as usual during the press.
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return clicked;
}

void TrpTBCustomDockableWindow::DrawGrips(HDC DC, HBRUSH Brush, bool LeftRight, Integer Across, Integer L) {
  const Integer handle = DragHandleSize();
  if (dragHandleStyle_ != dhNone) {
    Integer start = 2, end = L + 2;
    // The close button sits at one end of the handle, so the grip is cut short there: at the right
    // end on a left or right dock, at the top on the others.
    if (closeButtonWhenDocked_) {
      if (LeftRight) end = L - handle + 4;
      else start = handle;
    }
    const Integer count = dragHandleStyle_ == dhDouble ? 2 : 1;
    const Integer inset = dragHandleStyle_ == dhSingle ? 1 : 0;
    // Each grip is 3 pixels thick and a double one lies right beside the first.
    for (Integer g = 0, e = GripOffset() + 2; g < count; ++g, e += 3) {
      TRect grip = LeftRight ? TRect{start + inset, e, end - inset, e + 3} : TRect{e, start + inset, e + 3, Across - inset};
      DrawEdge(DC, &grip, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
      if (LeftRight) SetPixel(DC, grip.Right - 1, grip.Top, GetSysColor(COLOR_BTNHIGHLIGHT));
      else SetPixel(DC, grip.Left, grip.Bottom - 1, GetSysColor(COLOR_BTNHIGHLIGHT));
      // Takes the grip out of the clip region, so that filling the handle below does not paint
      // over it.
      ExcludeClipRect(DC, grip.Left, grip.Top, grip.Right, grip.Bottom);
    }
  }
  // With no brush the dock's background, drawn earlier, stays visible around the grips.
  if (Brush == nullptr) return;
  const TRect area = LeftRight ? TRect{2, 2, Across, handle + 2} : TRect{2, 2, handle + 2, Across};
  FillRect(DC, &area, Brush);
}

void TrpTBCustomDockableWindow::DrawDockedCloseButton(HDC DC, bool LeftRight) {
  TRect r{};
  GetDockedCloseButtonRect(LeftRight, r);
  // Pressed wins over hot, and the cross moves by one pixel along with the sunken edge.
  if (closeButtonPushed_) DrawEdge(DC, &r, BDR_SUNKENOUTER, BF_RECT);
  else if (closeButtonHot_) DrawEdge(DC, &r, BDR_RAISEDINNER, BF_RECT);
  TRect glyph = r;
  InflateRect(&glyph, -2, -2);
  if (closeButtonPushed_) OffsetRect(&glyph, 1, 1);
  // Centres the 8 by 8 cross; in an inner width of 12 it starts 2 pixels in.
  DrawMonoGlyph(DC, kDockedCloseGlyph.data(), glyph.Left + (glyph.Width() - 8) / 2, glyph.Top + (glyph.Height() - 8) / 2,
                GetSysColorBrush(COLOR_BTNTEXT));
}

// Draws either to the given DC or to the window's own, with 0, 0 at the outer corner. The frame
// and background come first, then the grips, and the close button last, as it lies on the handle.
void TrpTBCustomDockableWindow::DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip) {
  if (!docked_ || !HandleAllocated()) return;
  HDC dc = DrawToDC ? DC : GetWindowDC(Handle());
  ScopeExit releaseDC([&] {
    // A DC handed in belongs to the caller and is not released here.
    if (!DrawToDC) ReleaseDC(Handle(), dc);
  });
  if (!DrawToDC) ClipToUpdateRegion(Handle(), dc, Clip);
  const bool leftRight = DockedOnLeftRight(currentDock_);
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
  ScopeExit freeBrush([&] { DeleteObject(brush); });
  const bool useBackground = currentDock_->HasUsableBackground() && currentDock_->BackgroundOnToolbars();
  TRect r{0, 0, Width(), Height()};
  if (borderStyle_ == bsSingle) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  else FrameRect(dc, &r, brush);
  // The second of the frame's two pixels; NCCalcSize sets aside the same two.
  InflateRect(&r, -1, -1);
  if (!useBackground) FrameRect(dc, &r, brush);
  if (useBackground) {
    TPoint origin{0, 0};
    ::ClientToScreen(Handle(), &origin);
    TRect window{};
    GetWindowRect(Handle(), &window);
    const Integer cx = origin.X - window.Left, cy = origin.Y - window.Top;
    const int saved = SaveDC(dc);
    // The client area is cut out, since the background would otherwise cover the content. Saving
    // and restoring the DC confines this to the background.
    ExcludeClipRect(dc, cx, cy, cx + ClientWidth(), cy + ClientHeight());
    // The dock's area seen from this window, so that the pattern runs on from the dock into the
    // window.
    TRect aligned{-Left() - currentDock_->NonClientWidth(), -Top(), currentDock_->ClientWidth() - Left(),
                  currentDock_->ClientHeight() - Top()};
    currentDock_->DrawBackground(dc, aligned);
    RestoreDC(dc, saved);
  }
  if (currentDock_->AllowDrag()) {
    const Integer l = leftRight ? ClientWidth() : ClientHeight();
    DrawGrips(dc, useBackground ? nullptr : brush, leftRight, l + 2, l);
  }
  if (closeButtonWhenDocked_) DrawDockedCloseButton(dc, leftRight);
}

void TrpTBCustomDockableWindow::NCCalcSize(TMessage& Message) {
  Message.Result = 0;
  if (!docked_) return;
  // Windows passes a parameter block or a bare rectangle depending on WParam; in the block the
  // first rectangle is the proposed window, to be turned into the client area.
  auto* rect = Message.WParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                                   : reinterpret_cast<TRect*>(Message.LParam);
  // Two pixels of frame on each side, then the handle at the left or, on a left or right dock, at
  // the top. A window of 100 by 26 on a top dock with a handle of 8 keeps a client area of 88 by
  // 22. A floating window is left as it is.
  InflateRect(rect, -2, -2);
  if (!currentDock_->AllowDrag()) return;
  if (DockedOnLeftRight(currentDock_)) rect->Top += DragHandleSize();
  else rect->Left += DragHandleSize();
}

void TrpTBCustomDockableWindow::NCHitTest(TMessage& Message) {
  DefaultHandler(Message);
  if (!docked_ || Message.Result == HTCLIENT) return;
  // When docked, the whole frame and handle answer with one code, on which NCLButtonDown starts a
  // drag; the close button is picked out of it below.
  Message.Result = HT_TB2k_Border;
  if (!closeButtonWhenDocked_ || !currentDock_->AllowDrag()) return;
  TRect window{}, button{};
  GetWindowRect(Handle(), &window);
  GetDockedCloseButtonRect(DockedOnLeftRight(currentDock_), button);
  const TPoint p = DockableMessagePoint(Message);
  const TPoint local{p.X - window.Left, p.Y - window.Top};
  if (PtInRect(&button, local)) Message.Result = HT_TB2k_Close;
}

void TrpTBCustomDockableWindow::SetCloseButtonHot(bool Value) {
  // Mouse moves call this constantly, so the frame is redrawn only on a real change.
  if (closeButtonHot_ == Value) return;
  closeButtonHot_ = Value;
  if (docked_) DrawNCArea(false, nullptr, nullptr);
}

void TrpTBCustomDockableWindow::SetCloseButtonPushed(bool Value) {
  if (closeButtonPushed_ == Value) return;
  closeButtonPushed_ = Value;
  if (docked_) DrawNCArea(false, nullptr, nullptr);
}

void TrpTBCustomDockableWindow::NCMouseMove(TMessage& Message) {
  DefaultHandler(Message);
  // Windows drops the tracking request once the leave message is sent, so it is made again with
  // each move.
  RequestMouseTracking(Handle(), TME_LEAVE | TME_NONCLIENT);
  SetCloseButtonHot(Message.WParam == WPARAM(HT_TB2k_Close));
}

void TrpTBCustomDockableWindow::NCLButtonDown(TMessage& Message) {
  if (Message.WParam == WPARAM(HT_TB2k_Border) && IsMovable()) {
    // The handle lies outside the client area, so these coordinates may be negative; the mover
    // allows for that.
    const TPoint grab = ScreenToClient(DockableMessagePoint(Message));
    BeginMoving(grab.X, grab.Y);
    return;
  }
  if (Message.WParam != WPARAM(HT_TB2k_Close)) {
    inherited::Dispatch(Message);
    return;
  }
  TRect button{};
  GetDockedCloseButtonRect(DockedOnLeftRight(currentDock_), button);
  // Waits for the release and closes only if it comes over the button.
  if (TrackButtonPress(Handle(), button, [this](bool Pushed) { SetCloseButtonPushed(Pushed); })) Close();
}

// A press on the empty area (not on content) moves the window.
void TrpTBCustomDockableWindow::LButtonDown(TMessage& Message) {
  inherited::Dispatch(Message);
  const TPoint p = DockableMessagePoint(Message);
  // The inherited handling has run by now; content keeps its click, and in the designer no drag is
  // started.
  bool onContent = false;
  IsPointOnContent(p, onContent);
  if (!onContent && IsMovable() && !ComponentState().Contains(csDesigning)) BeginMoving(p.X, p.Y);
}

void TrpTBCustomDockableWindow::SetCursorMessage(TMessage& Message) {
  if (docked_ && currentDock_->AllowDrag() && HWND(Message.WParam) == Handle() &&
      LOWORD(Message.LParam) == WORD(HT_TB2k_Border) && dragHandleStyle_ != dhNone) {
    TPoint p{};
    GetCursorPos(&p);
    TRect window{};
    GetWindowRect(Handle(), &window);
    const Integer along = DockedOnLeftRight(currentDock_) ? p.Y - window.Top : p.X - window.Left;
    // The handle begins after the two-pixel frame, at the start of the window along the dock.
    if (along < DragHandleSize() + 2) {
      ::SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
      // A non-zero result stops further handling from setting another cursor.
      Message.Result = 1;
      return;
    }
  }
  inherited::Dispatch(Message);
}

void TrpTBCustomDockableWindow::ContextMenu(TMessage& Message) {
  inherited::Dispatch(Message);
  if (ComponentState().Contains(csDesigning)) return;
  TPoint p = DockableMessagePoint(Message);
  const bool keyboard = p.X < 0;
  const TPoint local = keyboard ? TPoint{0, 0} : ScreenToClient(p);
  const TRect client = ClientRect();
  // A right click in the client area is left to the inherited handling.
  if (!keyboard && PtInRect(&client, local)) return;
  if (keyboard) p = ClientToScreen(TPoint{0, 0});
  // A handler that sets this suppresses the popup menu.
  bool handled = false;
  DoContextPopup(local, handled);
  auto* menu = dynamic_cast<TPopupMenu*>(PopupMenu());
  if (!handled && menu != nullptr && menu->AutoPopup()) menu->Popup(p.X, p.Y);
  Message.Result = 1;
}

void TrpTBCustomDockableWindow::EraseBackground(TMessage& Message) {
  if (!docked_ || !currentDock_->HasUsableBackground() || !currentDock_->BackgroundOnToolbars()) {
    inherited::Dispatch(Message);
    return;
  }
  // Shifted by the window's place in the dock, so that its background joins the dock's without a
  // seam.
  const TRect aligned{-Left(), -Top(), currentDock_->ClientWidth() - Left(), currentDock_->ClientHeight() - Top()};
  currentDock_->DrawBackground(HDC(Message.WParam), aligned);
  Message.Result = 1;
}

// Cases that return have dealt with the message completely; those that break pass it on to the
// inherited handling as well.
void TrpTBCustomDockableWindow::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE: return NCCalcSize(Message);
    case WM_NCPAINT:
      if (docked_) DrawNCArea(false, nullptr, HRGN(Message.WParam));
      return;
    case WM_PRINT: return PrintWindowParts(Handle(), Message, &DrawDockableNC, this);
    case WM_NCHITTEST: return NCHitTest(Message);
    case WM_NCMOUSEMOVE: return NCMouseMove(Message);
    case WM_NCMOUSELEAVE:
      // While a button press holds the capture, the highlight stays although the mouse has left.
      if (GetCapture() == nullptr) SetCloseButtonHot(false);
      return;
    case CM_MOUSELEAVE:
    case WM_MOUSEMOVE:
      // The mouse is now over the client area or gone, so the close button cannot be under it.
      SetCloseButtonHot(false);
      break;
    case WM_NCLBUTTONDOWN: return NCLButtonDown(Message);
    case WM_NCLBUTTONDBLCLK:
      if (Message.WParam == WPARAM(HT_TB2k_Border) && IsMovable()) DoubleClick();
      else DefaultHandler(Message);
      return;
    case WM_LBUTTONDOWN: return LButtonDown(Message);
    case WM_LBUTTONDBLCLK: {
      bool onContent = false;
      IsPointOnContent(DockableMessagePoint(Message), onContent);
      // Double clicks on content do not count, and the inherited handling sees the message either
      // way.
      if (IsMovable() && !onContent) DoubleClick();
      break;
    }
    case WM_NCRBUTTONUP: {
      const TPoint p = DockableMessagePoint(Message);
      // A right click on the frame or handle is turned into a context menu request, with the point
      // still in screen coordinates.
      SendMessageA(Handle(), WM_CONTEXTMENU, WPARAM(Handle()), MAKELPARAM(p.X, p.Y));
      return;
    }
    case WM_CONTEXTMENU: return ContextMenu(Message);
    case WM_SETCURSOR: return SetCursorMessage(Message);
    case WM_ERASEBKGND: return EraseBackground(Message);
    case WM_MOVE:
      inherited::Dispatch(Message);
      // The background depends on the window's place in the dock, so a move makes the drawn one
      // out of date.
      if (docked_ && currentDock_->HasUsableBackground()) InvalidateAll(this);
      DoMove();
      return;
    case WM_ENABLE:
      inherited::Dispatch(Message);
      if (floatingMode_ == fmOnTopOfAllForms) UpdateTopmostFlag();
      return;
    case CM_TEXTCHANGED:
      inherited::Dispatch(Message);
      // While floating, the parent shows the title and has to follow the new text.
      if (TrpTBFloatingWindowParent* parent = FloatingParent()) parent->SetCaption(Caption());
      return;
    case CM_COLORCHANGED:
      inherited::Dispatch(Message);
      InvalidateAll(this);
      return;
    case CM_VISIBLECHANGED:
      // The dock is told before the inherited handling, the OnVisibleChanged handler after it.
      if (!ComponentState().Contains(csDesigning) && docked_) currentDock_->ToolbarVisibilityChanged(this, false);
      inherited::Dispatch(Message);
      OnVisibleChanged(this);
      return;
    case CM_SHOWINGCHANGED: return ShowingChanged();
    default: break;
  }
  inherited::Dispatch(Message);
}
