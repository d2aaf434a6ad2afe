/*
 * Paints the themed toolbar's client area and docked frame through the current theme, and keeps a
 * cached colour, effectiveColor_, which that painting reads. Messages enter through Dispatch,
 * which answers the themed layer's questions, hands colour, theme and erase messages to their
 * handlers and leaves the rest to the base class. UpdateEffectiveColor just stores the colour, so
 * repainting and telling the children are separate steps for its callers. A theme change comes as
 * a before and an after message, and size updates are held between the two.
 */
#include "toolbar/themed_bars/rp_tbt_toolbar.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themed_bars/rp_tbt_dock.h"
#include "toolbar/themed_bars/rp_tbt_floating_window.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"
#include "toolbar/themes/rp_tbt_frame_geometry.h"

PR_IMPLEMENT_CLASS(TrpTBTToolbarView)

namespace {

bool VerticalDock(TrpTBDock* Dock) { return Dock->Position() == dpLeft || Dock->Position() == dpRight; }

// The dock's client rectangle in the coordinates of Bar's client area.
TRect DockRectOf(TrpTBTToolbar* Bar) {
  // The dock is dereferenced unchecked, so the toolbar must be docked. With the toolbar's client
  // origin 30 pixels right of and 5 below the dock's, the rectangle starts at (-30, -5).
  TrpTBDock* dock = Bar->CurrentDock();
  const TPoint origin = Bar->ScreenToClient(dock->ClientOrigin());
  return TRect{origin.X, origin.Y, origin.X + dock->ClientWidth(), origin.Y + dock->ClientHeight()};
}

// Gives null for a parent of another class and for no parent, so callers can test the result and
// need no check of their own.
TrpTBTFloatingWindowParent* ThemedFloatingParent(TWinControl* Parent) {
  return dynamic_cast<TrpTBTFloatingWindowParent*>(Parent);
}

}  // namespace

TrpTBTToolbar::TrpTBTToolbar(TComponent* AOwner) : TrpTBTToolbar(AOwner, ClassesOf<TrpTBTToolbar>()) {}

TrpTBTToolbar::TrpTBTToolbar(TComponent* AOwner, const TrpTBToolbarClasses& Classes)
    : TrpTBCustomToolbar(AOwner, Classes), effectiveColor_(Color()) {
  // With clNone the colour is derived in UpdateEffectiveColor instead of being fixed here.
  // csOpaque goes because EraseBackground may show the dock's or the parent's background.
  SetColor(clNone);
  SetControlStyle(ControlStyle().Exclude(csOpaque));
  SetDblClickUndock(false);
  AddThemeNotification(this);
}

TrpTBTToolbar::~TrpTBTToolbar() { RemoveThemeNotification(this); }

TClass TrpTBTToolbar::GetFloatingWindowParentClass() { return TrpTBTFloatingWindowParent::StaticClass(); }

void TrpTBTToolbar::SetItemTransparency(TrpTBTItemTransparency Value) {
  itemTransparency_ = Value;
  Invalidate();
}

void TrpTBTToolbar::SetSnapDistance(Integer Value) {
  // A negative distance is stored as 0, so -5 reads back as 0. A floating parent keeps its own
  // copy, which is refreshed here if the toolbar is floating now and in SetParent if it floats
  // later.
  snapDistance_ = Value < 0 ? 0 : Value;
  if (auto* floating = ThemedFloatingParent(Parent())) floating->SnapDistance = snapDistance_;
}

void TrpTBTToolbar::SetParent(TWinControl* AParent) {
  // The base class goes first because UpdateEffectiveColor below reads Parent() and the docking
  // state, which must already be the new ones.
  TrpTBCustomToolbar::SetParent(AParent);
  if (auto* floating = ThemedFloatingParent(AParent)) floating->SnapDistance = snapDistance_;
  UpdateEffectiveColor();
}

void TrpTBTToolbar::UpdateEffectiveColor() {
  // The order is the precedence: an explicit Color wins, then the parent's colour for a standalone
  // toolbar, then the theme's colour for the view type. A standalone toolbar without a parent also
  // falls through to the theme.
  if (Color() != clNone) effectiveColor_ = Color();
  else if (IsStandalone() && Parent() != nullptr) effectiveColor_ = GetEffectiveColor(Parent());
  else effectiveColor_ = CurrentTheme()->GetViewColor(Integer(GetWinViewType(this)));
}

void TrpTBTToolbar::BroadcastEffectiveColor() {
  // WParam 1 marks LParam as holding a colour; ParentColorChanged treats 0 as a message that has
  // none yet.
  TMessage message{CM_PARENTCOLORCHANGED, 1, LPARAM(effectiveColor_), 0};
  Broadcast(message);
}

void TrpTBTToolbar::GetToolbarInfo(TrpTBTToolbarDrawInfo& Info) {
  Info = TrpTBTToolbarDrawInfo{};
  Info.WindowHandle = Handle();
  Info.ViewType = Integer(GetWinViewType(this));
  // CurrentDock() is used unchecked here and below, which is why this may be called only while
  // docked.
  Info.IsVertical = VerticalDock(CurrentDock());
  Info.AllowDrag = CurrentDock()->AllowDrag();
  Info.DragHandleStyle = DragHandleStyle();
  Info.ClientWidth = ClientWidth();
  Info.ClientHeight = ClientHeight();
  Info.BorderStyle = BorderStyle() == bsSingle ? 1 : 0;
  // The button needs both a drag handle and CloseButtonWhenDocked. Pressed is tested before hot,
  // so a button that is both reports visible and pressed, not hot.
  if (Info.AllowDrag != 0 && CloseButtonWhenDocked()) {
    Info.CloseButtonState = CDBS_VISIBLE;
    if (CloseButtonPushed()) Info.CloseButtonState |= CDBS_PRESSED;
    else if (CloseButtonHot()) Info.CloseButtonState |= CDBS_HOT;
  }
  CurrentTheme()->GetViewBorderSize(Info.ViewType, Info.BorderSize);
  Info.EffectiveColor = effectiveColor_;
}

// Works in window coordinates, either on the caller's DC, which stays the caller's, or on a window
// DC that the scope guard releases on leaving. Without a dock or a window there is nothing to
// draw.
void TrpTBTToolbar::DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip) {
  if (!Docked() || !HandleAllocated()) return;
  HDC dc = DrawToDC ? DC : GetWindowDC(Handle());
  ScopeExit release([&] {
    if (!DrawToDC) ReleaseDC(Handle(), dc);
  });
  if (!DrawToDC) ClipToUpdateRegion(Handle(), dc, Clip);
  TrpTBDock* dock = CurrentDock();
  const bool usesBackground = dock->HasUsableBackground();
  TrpTBTToolbarDrawInfo info;
  GetToolbarInfo(info);
  TRect r{0, 0, Width(), Height()};
  if (!DrawToDC) {
    // The client area is cut out so that the frame's fills do not overwrite it. For a 200 x 26
    // horizontal toolbar with borders of 2 and a drag handle of 9, the excluded part runs from
    // (11, 2) to (198, 24).
    TRect client{r.Left + info.BorderSize.X, r.Top + info.BorderSize.Y, r.Right - info.BorderSize.X,
                 r.Bottom - info.BorderSize.Y};
    (info.IsVertical != 0 ? client.Top : client.Left) += GetDragHandleSize(info);
    ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
  }
  TDCCanvas canvas(dc);
  TrpTBTTheme* theme = CurrentTheme();
  if (theme->GetBoolMetric(SolidToolbarNCArea)) {
    canvas->Brush()->SetColor(effectiveColor_);
  } else if (usesBackground) {
    canvas->Brush()->SetColor(effectiveColor_);
    // The rectangle is shifted by the toolbar's position, so the dock's picture continues across
    // the toolbar without a jump: at Left 30 it starts at -30.
    dock->DrawBackground(dc, TRect{-Left(), -Top(), dock->ClientWidth() - Left(), dock->ClientHeight() - Top()});
    // The clear brush keeps a theme that fills with it from covering the dock background just
    // painted.
    if (Color() == clNone && dock->BackgroundOnToolbars()) canvas->Brush()->SetStyle(bsClear);
  } else {
    FillRectColor(dc, r, GetEffectiveColor(dock));
    canvas->Brush()->SetColor(effectiveColor_);
  }
  theme->DrawToolbarFrame(canvas.get(), r, info);
}

void TrpTBTToolbar::GetFloatingBorderSize(TSize& Size) {
  TPoint border{};
  // The floating bit is forced in, so the answer describes the floating frame even while the
  // toolbar is docked.
  CurrentTheme()->GetViewBorderSize(Integer(GetWinViewType(this) | TVT_FLOATING), border);
  Size = TSize{border.X, border.Y};
}

std::vector<TRect> TrpTBTToolbar::ViewerRects() {
  std::vector<TRect> rects;
  TrpTBToolbarView* view = View();
  // Bounds are read below, so the layout has to be brought up to date first.
  view->ValidateLayout();
  for (Integer i = 0; i < view->ViewerCount(); ++i) {
    TrpTBItemViewer* viewer = view->Viewers(i);
    if (viewer->Placed && !IsRectEmpty(&viewer->Bounds) && dynamic_cast<TrpTBControlItem*>(viewer->Item()) == nullptr)
      rects.push_back(viewer->Bounds);
  }
  return rects;
}

void TrpTBTToolbar::RepaintBetweenItems(bool Frame) {
  if (!HandleAllocated()) return;
  const std::vector<TRect> rects = ViewerRects();
  for (const TRect& r : rects) InvalidateRect(Handle(), &r, FALSE);
  // The items are painted now, before the larger invalidation; a later Update would paint the gaps
  // along with them.
  Update();
  if (Frame) RedrawFrame(this);
  else InvalidateRect(Handle(), nullptr, TRUE);
  for (const TRect& r : rects) ValidateRect(Handle(), &r);
}

void TrpTBTToolbar::EraseBackground(TMessage& Message) {
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  const TRect r = ClientRect();
  bool transparent = false;
  TrpTBTTheme* theme = CurrentTheme();
  if (Color() == clNone) {
    TrpTBDock* dock = CurrentDock();
    // Docked() is tested before the dock is dereferenced, since there may be none. An explicit
    // Color skips this whole block and is painted by the theme.
    if (Docked() && dock->HasUsableBackground() && dock->BackgroundOnToolbars() &&
        !theme->GetBoolMetric(NoDockBackgroundOnToolbars)) {
      dock->DrawBackground(dc, DockRectOf(this));
      transparent = true;
    } else if (IsStandalone()) {
      DrawParentBackground(this, dc, r);
      transparent = true;
    }
  }
  const TRect dockRect = Docked() ? DockRectOf(this) : TRect{0, 0, 0, 0};
  TDCCanvas canvas(dc);
  // The transparent flag tells the theme that a background is already in place. Result 1 then
  // tells Windows that erasing is done.
  theme->DrawViewBackground(canvas.get(), dockRect, r, r, effectiveColor_, transparent, Integer(GetWinViewType(this)));
  Message.Result = 1;
}

void TrpTBTToolbar::ThemeChanged(TMessage& Message) {
  switch (Message.WParam) {
    case TSC_BEFOREVIEWCHANGE:
      // The flag pairs the Begin and End calls: a second before message does not begin again, and
      // an after message without a before does not end anything.
      if (!inThemeChange_) {
        BeginSizeUpdate();
        BeginUpdate();
      }
      inThemeChange_ = true;
      return;
    case TSC_AFTERVIEWCHANGE:
      // The theme's metrics changed: every viewer is measured again.
      View()->InvalidateLayout();
      if (inThemeChange_) {
        EndUpdate();
        EndSizeUpdate();
      }
      inThemeChange_ = false;
      // The colour comes after the new theme is in force and before the frame refresh and the
      // broadcast, which both use it.
      UpdateEffectiveColor();
      // A window never made has no frame to refresh (and none may be made without a parent).
      if (Floating()) RefreshNCArea(FloatingParent());
      else if (HandleAllocated()) RefreshNCArea(this);
      Invalidate();
      UpdateSize();
      BroadcastEffectiveColor();
      return;
    case TSC_APPACTIVATE:
    case TSC_APPDEACTIVATE:
      if (MenuBar()) Invalidate();
      return;
    default: return;
  }
}

void TrpTBTToolbar::ColorChanged() {
  UpdateEffectiveColor();
  // The docked frame is painted with the effective colour too, so the redraw includes the
  // non-client area and the children.
  if (Docked() && HandleAllocated())
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  BroadcastEffectiveColor();
  Invalidate();
}

void TrpTBTToolbar::ParentColorChanged(TMessage& Message) {
  const TColor before = effectiveColor_;
  if (IsStandalone() && Color() == clNone) {
    UpdateEffectiveColor();
    // WParam 0 means that no colour is carried yet, so the toolbar's fresh one is filled in before
    // the base class handles the message.
    if (Message.WParam == 0) {
      Message.WParam = 1;
      Message.LParam = LPARAM(effectiveColor_);
    }
  }
  TrpTBCustomToolbar::Dispatch(Message);
  // The children took the old effective colour; without this they would keep it.
  if (effectiveColor_ != before) BroadcastEffectiveColor();
  Invalidate();
}

void TrpTBTToolbar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case TBM_GETVIEWTYPE: {
      DWORD type = TVT_TOOLBAR | (MenuBar() ? TVT_MENUBAR : TVT_NORMALTOOLBAR);
      if (Floating()) type |= TVT_FLOATING;
      if (Resizable()) type |= TVT_RESIZABLE;
      // itDisable sets the opaque bit in every state, itEnable in none, and itAuto just for a
      // standalone toolbar.
      if (itemTransparency_ == itDisable || (itemTransparency_ == itAuto && IsStandalone())) type |= TVT_OPAQUE;
      Message.Result = LRESULT(type);
      return;
    }
    case TBM_GETEFFECTIVECOLOR:
      Message.WParam = WPARAM(effectiveColor_);
      Message.Result = 1;
      return;
    case TBM_THEMECHANGE: return ThemeChanged(Message);
    case WM_ERASEBKGND: return EraseBackground(Message);
    case WM_SIZE: {
      // The base class handles the new size first, so the item bounds used for the repaint are
      // current. The repaint is skipped while the dock itself is being sized.
      TrpTBCustomToolbar::Dispatch(Message);
      auto* dock = dynamic_cast<TrpTBTDock*>(CurrentDock());
      if (Docked() && dock != nullptr && dock->HasUsableBackground() && dock->BackgroundOnToolbars() && !dock->InSize())
        RepaintBetweenItems(false);
      return;
    }
    case CM_COLORCHANGED: return ColorChanged();
    case CM_PARENTCOLORCHANGED: return ParentColorChanged(Message);
    case CM_CONTROLCHANGE: {
      TrpTBCustomToolbar::Dispatch(Message);
      auto* control = reinterpret_cast<TControl*>(Message.WParam);
      // A nonzero LParam means that the control is being inserted. It missed earlier broadcasts,
      // so it is told the colour on its own.
      if (Message.LParam != 0 && control != nullptr && Color() == clNone)
        control->Perform(CM_PARENTCOLORCHANGED, 1, LPARAM(effectiveColor_));
      return;
    }
    default: break;
  }
  TrpTBCustomToolbar::Dispatch(Message);
}
