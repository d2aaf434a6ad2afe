/*
 * Paints and runs the frame of the small popup around one floating dockable window, in place of
 * the system's own non-client handling. Dispatch is the entry point: WM_NCCALCSIZE reserves the
 * frame, WM_NCPAINT fills it, and WM_NCHITTEST gives it the codes that WM_NCLBUTTONDOWN later
 * turns into closing, sizing or moving. Drawing and hit testing share BorderSize, CaptionRect and
 * CloseButtonRect, so a change to one of these moves both what is seen and what can be clicked.
 * DockableWindow decides which parts exist and ParentForm receives activation and close requests.
 * Both start out null and are set from outside.
 */
#include "toolbar/docking/rp_tb_floating_window.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/non_client/caption_paint.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/docking/rp_tb_dockable_window.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_messages.h"

PR_IMPLEMENT_CLASS(TrpTBFloatingWindowParent)

namespace {

// Stays false when the system call fails, because the flag is cleared beforehand and the result is
// not looked at.
bool GradientCaptions() {
  BOOL on = FALSE;
  SystemParametersInfoA(SPI_GETGRADIENTCAPTIONS, 0, &on, 0);
  return on != FALSE;
}

// Callback for WM_PRINT; AppData is the form that Dispatch passes along. The target DC is the
// caller's, so no update region is given.
void DrawFloatingNC(HWND, HDC DC, void* AppData) {
  static_cast<TrpTBFloatingWindowParent*>(AppData)->DrawNCArea(true, DC, twrdAll, nullptr);
}

// Hit codes of the resizable frame's zones, side by side; BX, BY the frame's width and height.
// The bottom and right zones are one pixel wider than the top and left ones.
LRESULT FloatingFrameZone(TPoint P, Integer Width, Integer Height, Integer BX, Integer BY) {
  // Top and bottom are tested before the sides, so the corners count as top or bottom. With Height
  // 100 and BY 3, the top zone is rows 0 to 2 and the bottom zone rows 96 to 99.
  if (P.Y >= 0 && P.Y < BY) return HTTOP;
  if (P.Y >= Height - BY - 1 && P.Y < Height) return HTBOTTOM;
  if (P.X >= 0 && P.X < BX) return HTLEFT;
  if (P.X >= Width - BX - 1 && P.X < Width) return HTRIGHT;
  return HTNOWHERE;
}

// With corner sizing: the side zones tested left, right, top, bottom, and the first and last
// Corner pixels along each side are the corners'.
LRESULT FloatingCornerZone(TPoint P, Integer Width, Integer Height, Integer BX, Integer BY) {
  // With a small caption of 17 and BX of 4 the corner length is 20: on a side 100 long, 0 to 19 is
  // the start corner, 80 to 99 the end corner and the rest the plain side.
  const Integer corner = GetSystemMetrics(SM_CYSMCAPTION) + BX - 1;
  const auto along = [corner](Integer At, Integer Length, LRESULT Start, LRESULT Side, LRESULT End) {
    // The start is tested first, so on a side shorter than two corners the overlap goes to the
    // start corner.
    return At < corner ? Start : At >= Length - corner ? End : Side;
  };
  if (P.X >= 0 && P.X < BX) return along(P.Y, Height, HTTOPLEFT, HTLEFT, HTBOTTOMLEFT);
  if (P.X >= Width - BX - 1 && P.X < Width) return along(P.Y, Height, HTTOPRIGHT, HTRIGHT, HTBOTTOMRIGHT);
  if (P.Y >= 0 && P.Y < BY) return along(P.X, Width, HTTOPLEFT, HTTOP, HTTOPRIGHT);
  if (P.Y >= Height - BY - 1 && P.Y < Height) return along(P.X, Width, HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT);
  return HTNOWHERE;
}

}  // namespace

TrpTBFloatingWindowParent::TrpTBFloatingWindowParent(TComponent* AOwner) : TCustomForm(AOwner, CreateNewTag{}) {}

void TrpTBFloatingWindowParent::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Read while the window's creation parameters are built, so DockableWindow must be set by then
  // to get a sizing frame.
  const bool resizable = DockableWindow != nullptr && DockableWindow->Resizable();
  if (ComponentState().Contains(csDesigning)) {
    Params.Style |= WS_BORDER | (resizable ? WS_THICKFRAME : 0);
  } else {
    // At run time the inherited style is replaced outright, leaving a bare popup, whereas the
    // designer's window above keeps it and gains the border bits.
    Params.Style = WS_POPUP | WS_BORDER | (resizable ? WS_THICKFRAME : 0);
    // Without these class bits a size change does not invalidate the whole client area, which
    // would flicker during a sizing drag.
    Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
  }
  // Replaces the inherited extended style in both modes; a tool window stays out of the taskbar
  // and the Alt+Tab list.
  Params.ExStyle = WS_EX_TOOLWINDOW;
}

// Left empty on purpose of layout: the form never repositions its children itself, whatever their
// alignment.
void TrpTBFloatingWindowParent::AlignControls(TControl*, TRect&) {}

// Starts from the system's fixed frame metrics and lets the hosted window alter them through the
// reference.
TSize TrpTBFloatingWindowParent::BorderSize() const {
  TSize size{GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME)};
  if (DockableWindow != nullptr) DockableWindow->GetFloatingBorderSize(size);
  return size;
}

// With a border of 3 by 3 and a small caption of 17 this gives 3, 20, 3, 3. Without a hosted
// window the caption is counted in.
TRect TrpTBFloatingWindowParent::GetFloatingNCArea() const {
  const TSize border = BorderSize();
  const bool caption = DockableWindow == nullptr || DockableWindow->ShowCaption();
  return TRect{border.cx, border.cy + (caption ? GetSystemMetrics(SM_CYSMCAPTION) : 0), border.cx, border.cy};
}

// One row shorter than the caption metric; DrawCaptionPart fills that last row with a separating
// line. The cut for the close button equals the height, so the button's place is a square.
TRect TrpTBFloatingWindowParent::CaptionRect(bool AdjustForBorder, bool MinusCloseButton) {
  TRect r{0, 0, ClientWidth(), GetSystemMetrics(SM_CYSMCAPTION) - 1};
  if (MinusCloseButton) r.Right -= r.Height();
  if (AdjustForBorder) {
    const TSize border = BorderSize();
    OffsetRect(&r, border.cx, border.cy);
  }
  return r;
}

TRect TrpTBFloatingWindowParent::CloseButtonRect(bool AdjustForBorder) {
  TRect r = CaptionRect(AdjustForBorder, false);
  // The width comes out as the caption metric less one, the same as the height: 16 by 16 for a
  // metric of 17. This is exactly the strip that MinusCloseButton cuts off.
  r.Left = r.Right - GetSystemMetrics(SM_CYSMCAPTION) + 1;
  return r;
}

void TrpTBFloatingWindowParent::DrawCaptionPart(HDC DC, Integer What) {
  const bool inactive = DockableWindow->InactiveCaption();
  const bool withClose = DockableWindow->CloseButton();
  const int saved = SaveDC(DC);
  // When the button is painted in the same pass its square is clipped out here, since
  // DrawCloseButtonPart fills it. RestoreDC lifts the clip again before the line below is drawn.
  if ((What & twrdCloseButton) != 0 && withClose) {
    const TRect button = CloseButtonRect(true);
    ExcludeClipRect(DC, button.Left, button.Top, button.Right, button.Bottom);
  }
  const TRect caption = CaptionRect(true, withClose);
  UINT flags = DC_TEXT | DC_SMALLCAP | (inactive ? 0 : DC_ACTIVE);
  if (GradientCaptions()) flags |= DC_GRADIENT;
  DrawCaption(Handle(), DC, &caption, flags);
  RestoreDC(DC, saved);
  // The line takes the row just under the caption and runs its full width, below the close button
  // too.
  const TRect full = CaptionRect(true, false);
  const TRect line{full.Left, full.Bottom, full.Right, full.Bottom + 1};
  FillRect(DC, &line, GetSysColorBrush(COLOR_BTNFACE));
}

void TrpTBFloatingWindowParent::DrawCloseButtonPart(HDC DC, Integer What) {
  const TRect whole = CloseButtonRect(true);
  // Inset by 2 at the top, right and bottom but not at the left: a 16 by 16 square holds a button
  // 14 wide and 12 high.
  TRect button{whole.Left, whole.Top + 2, whole.Right - 2, whole.Bottom - 2};
  if ((What & twrdCaption) != 0) {
    const bool active = !DockableWindow->InactiveCaption();
    // With gradients on, the colour the gradient ends in is used, so the area around the button
    // continues the caption without a visible seam.
    const int color = GradientCaptions() ? (active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION)
                                         : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const int saved = SaveDC(DC);
    // Keeps the fill off the button itself, which would otherwise flash on a repaint.
    ExcludeClipRect(DC, button.Left, button.Top, button.Right, button.Bottom);
    FillRect(DC, &whole, GetSysColorBrush(color));
    RestoreDC(DC, saved);
  }
  // Press tracking asks for this bit alone, and then just the button's face is redrawn in its
  // current state.
  if ((What & twrdCloseButton) != 0)
    DrawFrameControl(DC, &button, DFC_CAPTION, DFCS_CAPTIONCLOSE | (closeButtonDown_ ? DFCS_PUSHED : 0));
}

void TrpTBFloatingWindowParent::DrawNCArea(bool DrawToDC, HDC DC, Integer What, HRGN Clip) {
  if (DockableWindow == nullptr || !HandleAllocated()) return;
  HDC dc = DrawToDC ? DC : GetWindowDC(Handle());
  // Runs on each way out, including the early return for a window without a caption, so a DC
  // obtained here is given back.
  ScopeExit release([&] {
    if (!DrawToDC) ReleaseDC(Handle(), dc);
  });
  if (!DrawToDC) ClipToUpdateRegion(Handle(), dc, Clip);
  TRect window{0, 0, Width(), Height()};
  IntersectClipRect(dc, window.Left, window.Top, window.Right, window.Bottom);
  if ((What & twrdBorder) != 0) {
    TRect edge = window;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    const TSize border = BorderSize();
    const int saved = SaveDC(dc);
    // Leaves the caption and client area untouched. With a border of 4, the raised edge takes the
    // outer two pixels and the fill below takes the inner two.
    ExcludeClipRect(dc, border.cx, border.cy, window.Right - border.cx, window.Bottom - border.cy);
    TRect inside = window;
    InflateRect(&inside, -2, -2);
    FillRect(dc, &inside, GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(dc, saved);
  }
  if (!DockableWindow->ShowCaption()) return;
  if ((What & twrdCaption) != 0) DrawCaptionPart(dc, What);
  if (DockableWindow->CloseButton()) DrawCloseButtonPart(dc, What);
}

// The caption is tested before the sizing zones. If the hosted window has no close button, its
// square counts as caption and can be dragged. DockableWindow must not be null here; Dispatch
// checks it.
LRESULT TrpTBFloatingWindowParent::NCHitTestAt(TPoint P) {
  if (DockableWindow->ShowCaption()) {
    const TRect caption = CaptionRect(true, false);
    if (PtInRect(&caption, P)) {
      const TRect close = CloseButtonRect(true);
      return DockableWindow->CloseButton() && PtInRect(&close, P) ? HT_TB2k_Close : HT_TB2k_Caption;
    }
  }
  if (!DockableWindow->Resizable()) return HTNOWHERE;
  const TSize border = BorderSize();
  if (DockableWindow->DockableWindowStyles().Contains(dwsCornerSizing))
    return FloatingCornerZone(P, Width(), Height(), border.cx, border.cy);
  return FloatingFrameZone(P, Width(), Height(), border.cx, border.cy);
}

void TrpTBFloatingWindowParent::NCLButtonDown(TMessage& Message) {
  const auto code = LRESULT(Message.WParam);
  if (code == HT_TB2k_Close) {
    // The callback repaints only when the pushed state changes, and Close is called only if the
    // tracking returns true.
    if (TrackButtonPress(Handle(), CloseButtonRect(true), [this](bool Pushed) {
          if (closeButtonDown_ == Pushed) return;
          closeButtonDown_ = Pushed;
          DrawNCArea(false, nullptr, twrdCloseButton, nullptr);
        }))
      DockableWindow->Close();
    return;
  }
  // The HT sizing codes are consecutive, so the subtraction yields 0 for HTLEFT up to 7 for
  // HTBOTTOMRIGHT; HTBOTTOM, for instance, becomes 5.
  if (code >= HTLEFT && code <= HTBOTTOMRIGHT) return DockableWindow->BeginSizing(Integer(code - HTLEFT));
  if (code == HT_TB2k_Caption) {
    // These macros keep the sign, which matters on monitors left of or above the primary one,
    // where screen coordinates are negative.
    const TPoint press{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    const TPoint grab = DockableWindow->ScreenToClient(press);
    return DockableWindow->BeginMoving(grab.X, grab.Y);
  }
  inherited::Dispatch(Message);
}

void TrpTBFloatingWindowParent::Activated(TMessage& Message) {
  TCustomForm* form = GetMDIParent(ParentForm);
  const bool active = LOWORD(Message.WParam) != WA_INACTIVE;
  // Makes the form draw its caption as active or inactive in step with this window, without moving
  // the activation.
  if (form != nullptr && form->HandleAllocated())
    SendMessageA(form->Handle(), WM_NCACTIVATE, WPARAM(active), 0);
  if (!active) return;
  if (!IsWindowVisible(Handle())) {
    SetActiveWindow(FindTopLevelWindow(Handle()));
    return;
  }
  // LParam names the other window in the change. If that is the form itself, the activation is not
  // handed back to it.
  if (form != nullptr && form->HandleAllocated() && HWND(Message.LParam) != form->Handle())
    SetActiveWindow(form->Handle());
}

void TrpTBFloatingWindowParent::MouseActivate(TMessage& Message) {
  Message.Result = MA_NOACTIVATE;
  // MA_NOACTIVATE keeps the click but also the z-order, so the window has to raise itself, again
  // without activating.
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (DockableWindow == nullptr || DockableWindow->FloatingMode() == fmOnTopOfAllForms ||
      !DockableWindow->ActivateParent() || ParentForm == nullptr || GetActiveWindow() == Handle())
    return;
  TCustomForm* form = GetMDIParent(ParentForm);
  if (form->HandleAllocated()) SetActiveWindow(form->Handle());
  // For an MDI child the form activated above is the frame, so the child still has to be brought
  // forward within it.
  if (ParentForm->FormStyle() == fsMDIChild) ParentForm->BringToFront();
}

// Cases that return have replaced the inherited handling or called it themselves; those that break
// fall through to it at the end.
void TrpTBFloatingWindowParent::Dispatch(TMessage& Message) {
  const bool runTime = !ComponentState().Contains(csDesigning);
  switch (Message.Msg) {
    case CM_SHOWINGCHANGED: {
      const UINT keep = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
      // Both Showing and ShouldShow must hold for the window to appear, and showing it leaves the
      // activation where it was.
      SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, keep | (Showing() && ShouldShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
      return;
    }
    case CM_DIALOGKEY:
      // Plain Escape, without modifier keys, returns the focus to the parent form; a result of 1
      // marks the key as handled.
      if (Message.WParam == VK_ESCAPE && KeyDataToShiftState(Message.LParam).Empty() && ParentForm != nullptr) {
        ParentForm->SetFocus();
        Message.Result = 1;
        return;
      }
      break;
    case CM_TEXTCHANGED:
      inherited::Dispatch(Message);
      RedrawNCArea(this, twrdCaption);
      return;
    case WM_CLOSE:
      // The request is passed to the form and goes no further here, so Alt+F4 in the floating
      // window asks the form to close.
      if (TCustomForm* form = GetMDIParent(ParentForm); form != nullptr && form->HandleAllocated())
        SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
      return;
    case WM_ACTIVATE:
      if (runTime) return Activated(Message);
      break;
    case WM_MOUSEACTIVATE:
      if (runTime) return MouseActivate(Message);
      break;
    case WM_MOVE:
      inherited::Dispatch(Message);
      if (DockableWindow != nullptr) DockableWindow->DoMove();
      return;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
      // Lifts the system's minimum tracking size, which would otherwise keep a narrow toolbar's
      // frame too wide.
      info->ptMinTrackSize = TPoint{1, 1};
      info->ptMaxTrackSize = TPoint{32767, 32767};
      return;
    }
    case WM_NCCALCSIZE: {
      // A nonzero WParam means LParam points to a parameter block whose first rectangle is the
      // proposed window; otherwise it points to that rectangle directly.
      auto* rect = Message.WParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                                       : reinterpret_cast<TRect*>(Message.LParam);
      // A window of 0, 0, 200, 100 with frame widths 3, 20, 3, 3 leaves the client area 3, 20,
      // 197, 97.
      const TRect nc = GetFloatingNCArea();
      *rect = TRect{rect->Left + nc.Left, rect->Top + nc.Top, rect->Right - nc.Right, rect->Bottom - nc.Bottom};
      Message.Result = 0;
      return;
    }
    case WM_NCHITTEST: {
      // A client hit from the inherited handling stands; other results are replaced by the form's
      // own zones, after turning the screen point into window coordinates.
      inherited::Dispatch(Message);
      if (Message.Result == HTCLIENT || DockableWindow == nullptr) return;
      TRect window{};
      GetWindowRect(Handle(), &window);
      Message.Result = NCHitTestAt(TPoint{GET_X_LPARAM(Message.LParam) - window.Left, GET_Y_LPARAM(Message.LParam) - window.Top});
      return;
    }
    case WM_NCLBUTTONDOWN:
      if (DockableWindow != nullptr) return NCLButtonDown(Message);
      break;
    case WM_NCLBUTTONDBLCLK:
      if (DockableWindow != nullptr && LRESULT(Message.WParam) == HT_TB2k_Caption) DockableWindow->DoubleClick();
      return;
    case WM_NCRBUTTONUP:
      // LParam is passed on unchanged: both messages carry the cursor's screen position in it.
      if (DockableWindow != nullptr && DockableWindow->HandleAllocated())
        SendMessageA(DockableWindow->Handle(), WM_CONTEXTMENU, WPARAM(DockableWindow->Handle()), Message.LParam);
      return;
    case WM_NCPAINT: return DrawNCArea(false, nullptr, twrdAll, HRGN(Message.WParam));
    case WM_PRINT: return PrintWindowParts(Handle(), Message, &DrawFloatingNC, this);
    case WM_PRINTCLIENT: return PrintClientByPaint(this, Message);
    default: break;
  }
  inherited::Dispatch(Message);
}
