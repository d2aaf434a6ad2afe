/*
 * Lays out, paints, places and resizes the popup window of a drop-down editor. The window holds
 * the settings and handles the mouse; it copies the settings into its view info, which turns them
 * and the window size into margins and rectangles in window-local coordinates. Painting, hit
 * testing and content placement all read those rectangles, so a change of size, setting or grip
 * corner takes effect only after a new calculation. The grip corner is chosen when the popup is
 * positioned, and it decides where the panel sits and which edges can be dragged. A drag moves
 * only a screen outline, and the window takes its new bounds when the mouse button is released.
 */
#include "controls/edit_controls/popup_window/kx_edit_popup_window.h"

#include <algorithm>

#include "controls/edit_controls/drop_down/kx_drop_down_edit.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/kx_dwm_api.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_native_painter.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/resize_outline.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

PR_IMPLEMENT_CLASS(TkxCustomEditPopupWindowViewInfo)
PR_IMPLEMENT_CLASS(TkxPopupEditPopupWindowViewInfo)
PR_IMPLEMENT_CLASS(TkxCustomEditPopupWindow)

namespace {

// Visual-style classes and parts the popup draws.
constexpr ThemedObjectType kPopupThemeListBox = 6, kPopupThemeScrollBar = 12, kPopupThemeWindow = 24;
constexpr int kPopupWindowCloseButtonPart = 18;   // "Window" WP_CLOSEBUTTON
constexpr int kPopupScrollBarSizeBoxPart = 10;    // "ScrollBar" SBP_SIZEBOX
constexpr int kPopupListBoxBorderPart = 3;        // "ListBox" LBCP_BORDER_NOSCROLL
constexpr Integer kPopupShadowSize = kxContainerShadowSize;

// The availability check takes a set of classes, so the class number becomes a single bit: the
// list box, 6, gives 1 << 6 = 64.
bool IsPopupThemeUsable(ThemedObjectType Type) { return AreVisualStylesAvailable(ThemedObjectTypes(1) << Type); }

// The part's true size; (0, 0) when the theme or the part is missing.
TSize PopupThemePartSize(ThemedObjectType Type, int Part, int State) {
  SIZE size{};
  HTHEME theme = OpenThemeOfType(Type);
  if (theme == nullptr || kdUxTheme::GetThemePartSizeNoRect(theme, nullptr, Part, State, TS_TRUE, size) != S_OK)
    return TSize{0, 0};
  return TSize{size.cx, size.cy};
}

// This width serves twice: as the base height of the system panel and as the depth of the corner
// zones that resize diagonally.
Integer PopupEdgeZoneWidth() { return std::max(GetSystemMetrics(SM_CYHSCROLL), GetSystemMetrics(SM_CYSIZE)); }

// The right and bottom edges are excluded, so an empty rectangle contains no point. Hit tests rely
// on this: a cleared grip or close button rectangle can never be hit.
bool PopupRectContains(const TRect& R, Integer X, Integer Y) { return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom; }

// H and V are -1, 0 or 1. Equal signs mean the top-left or bottom-right corner; for the top-right
// corner H = 1 and V = -1 differ, which gives crSizeNESW.
TCursor PopupSizingCursor(Integer H, Integer V) {
  if (H != 0 && V != 0) return H == V ? crSizeNWSE : crSizeNESW;
  if (H != 0) return crSizeWE;
  if (V != 0) return crSizeNS;
  return crDefault;
}

}  // namespace

// --- The view info ---

Integer TkxCustomEditPopupWindowViewInfo::BorderWidth() const {
  // These widths must equal the number of pixels DrawBorder takes off each side, for example 4 for
  // epbsFrame3D, which draws four nested one-pixel rings. If the two differ, the border and the
  // client area overlap or leave a gap.
  if (NativeStyle) return 1;
  switch (EditPopupBorderStyle) {
    case epbsSingle: return 1;
    case epbsFrame3D: return 4;
    case epbsFlat: return 2;
    default: return 0;
  }
}

Integer TkxCustomEditPopupWindowViewInfo::ClientEdgeWidth() const {
  // The result matches the sunken rings drawn in PaintBackgroundAndBorder: two for most styles,
  // one for epbsFlat unless the native style is on.
  if (!ClientEdge) return 0;
  if (NativeStyle) return 2;
  switch (EditPopupBorderStyle) {
    case epbsSingle:
    case epbsFrame3D: return 2;
    case epbsFlat: return 1;
    default: return 0;
  }
}

Integer TkxCustomEditPopupWindowViewInfo::GetDefaultPanelHeight() const {
  // The height is the largest of the system metrics and the two theme parts, so both the button
  // and the grip fit. A missing part reports 0 and leaves the maximum as it was.
  Integer h = PopupEdgeZoneWidth();
  if (SystemPanel && IsPopupThemeUsable(kPopupThemeWindow)) {
    h = std::max(h, PopupThemePartSize(kPopupThemeWindow, kPopupWindowCloseButtonPart, 1).cy);
    h = std::max(h, PopupThemePartSize(kPopupThemeScrollBar, kPopupScrollBarSizeBoxPart, 1).cy);
  }
  return h;
}

Integer TkxCustomEditPopupWindowViewInfo::GetSystemPanelHeight() {
  return std::max(GetDefaultPanelHeight(), SystemPanelMinHeight);
}

TRect TkxCustomEditPopupWindowViewInfo::CalculateClientExtent() {
  // The result is not a rectangle but four margin widths. With a single border (1), a client edge
  // (2), no shadow and a 20-pixel panel at the bottom, it is 3 on three sides and 3 + 21 = 24 at
  // the bottom. The call also sets PanelHeight and EdgeZone, which layout, painting and hit
  // testing use later.
  const Integer w = BorderWidth() + ClientEdgeWidth();
  TRect e{w, w, w, w};
  if (Shadow) {
    e.Right += kPopupShadowSize;
    e.Bottom += kPopupShadowSize;
  }
  PanelHeight = 0;
  if (SystemPanel) {
    Integer h = GetSystemPanelHeight();
    PanelHeight = h;
    // PanelHeight keeps the height without this line, while the margin includes it. The panel fill
    // in PaintBackgroundAndBorder therefore starts just beyond the separator and does not cover
    // it.
    if (NativeStyle || EditPopupBorderStyle == epbsSingle) ++h;   // the separator line
    (GripOnTop() ? e.Top : e.Bottom) += h;
  }
  EdgeZone = PopupEdgeZoneWidth();
  return e;
}

void TkxCustomEditPopupWindowViewInfo::Calculate() {
  // This must come first, because it sets the PanelHeight that later centres the themed close
  // button.
  const TRect e = CalculateClientExtent();
  const TRect r{0, 0, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top};
  ClientRect = TRect{r.Left + e.Left, r.Top + e.Top, r.Right - e.Right, r.Bottom - e.Bottom};
  // PanelRect is not just the panel strip. With a system panel it is everything inside the border,
  // client area included; without one it equals ClientRect. IsSizingPlace uses it as the area
  // where dragging does not resize.
  const Integer inset = BorderWidth() + (SystemPanel ? 0 : ClientEdgeWidth());
  PanelRect = TRect{r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
  if (Shadow) {
    PanelRect.Right -= kPopupShadowSize;
    PanelRect.Bottom -= kPopupShadowSize;
  }
  CloseButtonNativeState = 0;
  // The native state has to be set before CalculateCloseButtonRect, which asks the theme for the
  // part's size in that state. kxbsDefault becomes state 1; the other button states are passed on
  // by their numeric value.
  if (SystemPanel && IsPopupThemeUsable(kPopupThemeWindow))
    CloseButtonNativeState = CloseButtonState == kxbsDefault ? 1 : Integer(CloseButtonState);
  // Cleared before the early return, so that a layout without a panel, grip or button leaves no
  // old rectangle to be hit or painted.
  GripHitRect = GripDrawRect = CloseButtonRect = TRect{};
  if (!SystemPanel) return;
  if (AllowResize) CalculateGripRects();
  CalculateCloseButtonRect();
}

void TkxCustomEditPopupWindowViewInfo::CalculateGripRects() {
  // The side is the larger of the default panel height less 2 and the theme's size box plus 2.
  // With a height of 17 and a box of 17 that is max(15, 19) = 19.
  Integer sx = GetDefaultPanelHeight() - 2, sy = sx;
  if (IsPopupThemeUsable(kPopupThemeScrollBar)) {
    const TSize box = PopupThemePartSize(kPopupThemeScrollBar, kPopupScrollBarSizeBoxPart, 1);
    sx = std::max(sx, box.cx + 2);
    sy = std::max(sy, box.cy + 2);
  }
  const Integer left = GripOnLeft() ? PanelRect.Left : PanelRect.Right - sx;
  const Integer top = GripOnTop() ? PanelRect.Top : PanelRect.Bottom - sy;
  GripHitRect = TRect{left, top, left + sx, top + sy};
  // The hit area reaches the border, while the drawn area stays 2 pixels away on the two outer
  // sides. At the bottom-right, a hit area of (100, 50, 115, 65) gives a drawn area of (100, 50,
  // 113, 63).
  GripDrawRect = GripHitRect;
  (GripOnLeft() ? GripDrawRect.Left : GripDrawRect.Right) += GripOnLeft() ? 2 : -2;
  (GripOnTop() ? GripDrawRect.Top : GripDrawRect.Bottom) += GripOnTop() ? 2 : -2;
}

void TkxCustomEditPopupWindowViewInfo::CalculateCloseButtonRect() {
  if (!CloseButton) return;
  // The button goes to the end of the panel opposite the grip, so the two do not compete for the
  // same corner.
  TRect area = PanelRect;
  TSize size;
  if (IsCloseButtonThemed()) {
    size = PopupThemePartSize(kPopupThemeWindow, kPopupWindowCloseButtonPart, CloseButtonNativeState);
  } else {
    const Integer side = GetDefaultPanelHeight() - 4;
    size = TSize{side, side};
    (GripOnLeft() ? area.Right : area.Left) += GripOnLeft() ? -2 : 2;
  }
  const Integer left = GripOnLeft() ? area.Right - size.cx - 1 : area.Left + 1;
  Integer top;
  // A themed button is centred in the panel: with a height of 22 and a button of 18 the offset is
  // 2. An unthemed one sits 2 pixels from the panel's outer edge, whatever the panel height.
  if (IsCloseButtonThemed()) {
    const Integer offset = (PanelHeight - size.cy) / 2;
    top = GripOnTop() ? area.Top + offset : area.Bottom - offset - size.cy;
  } else {
    top = GripOnTop() ? area.Top + 2 : area.Bottom - 2 - size.cy;
  }
  CloseButtonRect = TRect{left, top, left + size.cx, top + size.cy};
}

bool TkxCustomEditPopupWindowViewInfo::IsSizingPlace(Integer X, Integer Y, Integer& AHorzDirection,
                                                     Integer& AVertDirection) {
  AHorzDirection = AVertDirection = 0;
  const TRect b{0, 0, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top};
  if (!AllowResize || !PopupRectContains(b, X, Y)) return false;
  // The grip is tested before PanelRect because it lies inside that rectangle, and the next test
  // would reject it.
  if (PopupRectContains(GripHitRect, X, Y)) {
    AHorzDirection = GripOnLeft() ? -1 : 1;
    AVertDirection = GripOnTop() ? -1 : 1;
    return true;
  }
  if (PopupRectContains(PanelRect, X, Y)) return false;
  // Only the edges on the grip's side can move; the opposite ones stay anchored to the editor. In
  // a 200 by 150 window with a zone of 17 and the grip at the bottom-right, (199, 50) gives a
  // horizontal drag and (199, 140) a diagonal one. On an anchored edge both directions can stay 0
  // while the result is true; PopupSizingCursor then gives crDefault and ResizeTo leaves the size
  // alone.
  if (X < EdgeZone && GripOnLeft()) AHorzDirection = -1;
  else if (X >= b.Right - EdgeZone && !GripOnLeft()) AHorzDirection = 1;
  if (Y < EdgeZone && GripOnTop()) AVertDirection = -1;
  else if (Y >= b.Bottom - EdgeZone && !GripOnTop()) AVertDirection = 1;
  return true;
}

void TkxCustomEditPopupWindowViewInfo::DrawEdgeRing(TkxCanvas& Canvas, TRect& R, bool Sunken, bool Outer) {
  // R shrinks by one pixel on each side after drawing, so successive calls nest their rings and
  // the caller ends up with the area inside.
  Canvas.Draw3DEdge(R, Sunken, Outer);
  R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
}

void TkxCustomEditPopupWindowViewInfo::DrawBorder(TkxCanvas& Canvas, TRect& R) {
  const auto frame = [&](TColor Color) {
    Canvas.FrameRect(R, Color);
    R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  };
  if (NativeStyle) {
    // The themed border is used only under DWM composition. Both branches take one pixel off each
    // side, as BorderWidth promises for the native style.
    HTHEME theme = IsDwmCompositionActive() ? OpenThemeOfType(kPopupThemeListBox) : nullptr;
    if (theme != nullptr) {
      kdUxTheme::DrawThemeBackground(theme, Canvas.GetHandle(), kPopupListBoxBorderPart, 3, R, nullptr);
      R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    } else {
      frame(clBtnText);
    }
    return;
  }
  switch (EditPopupBorderStyle) {
    case epbsSingle: frame(clBtnText); return;
    case epbsFlat:
      DrawEdgeRing(Canvas, R, false, true);
      DrawEdgeRing(Canvas, R, false, false);
      return;
    case epbsFrame3D:
      DrawEdgeRing(Canvas, R, false, true);
      DrawEdgeRing(Canvas, R, false, false);
      // The two inner rings depend on the client edge: with one they are plain frames, without one
      // the innermost ring is sunken. Either way the total stays at 4 pixels.
      frame(ClientEdge ? clInactiveBorder : clBtnFace);
      if (ClientEdge) frame(clBtnFace);
      else DrawEdgeRing(Canvas, R, true, true);
      return;
    default: return;
  }
}

void TkxPopupEditPopupWindowViewInfo::DrawBorder(TkxCanvas& Canvas, TRect& R) {
  if (EditPopupBorderStyle != epbsFrame3D || NativeStyle) return inherited::DrawBorder(Canvas, R);
  // Here the two inner rings are plain frames whether or not there is a client edge. The total
  // must still be 4 pixels, since BorderWidth is shared with the base class.
  DrawEdgeRing(Canvas, R, false, true);
  DrawEdgeRing(Canvas, R, false, false);
  for (const TColor color : {clInactiveBorder, clBtnFace}) {
    Canvas.FrameRect(R, color);
    R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  }
}

void TkxCustomEditPopupWindowViewInfo::PaintBackgroundAndBorder(TkxCanvas& Canvas) {
  TRect r{0, 0, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top};
  if (Shadow) {
    r.Right -= kPopupShadowSize;
    r.Bottom -= kPopupShadowSize;
    PaintContainerShadow(Canvas, r);
  }
  DrawBorder(Canvas, r);
  const Integer edge = ClientEdgeWidth();
  // The separator line along the content side of the panel.
  if (SystemPanel && (EditPopupBorderStyle == epbsSingle || IsCloseButtonThemed())) {
    // For a height of 200, a single border, a client edge of 2, no shadow and a bottom panel of
    // 20, the client area ends at 176, the line is drawn at 178, and the panel strip runs from 179
    // to 199.
    const Integer y = GripOnTop() ? ClientRect.Top - edge - 1 : ClientRect.Bottom + edge;
    Canvas.FillSolidRect(TRect{ClientRect.Left - edge, y, ClientRect.Right + edge, y + 1}, clBtnText);
  }
  if (edge > 0) {
    TRect e{ClientRect.Left - edge, ClientRect.Top - edge, ClientRect.Right + edge, ClientRect.Bottom + edge};
    DrawEdgeRing(Canvas, e, true, true);
    if (NativeStyle || EditPopupBorderStyle != epbsFlat) DrawEdgeRing(Canvas, e, true, false);
  }
  if (SystemPanel) {
    if (AllowResize) {
      DrawGrip(Canvas);
      // The grip and the button are painted first and then cut out of the clip region, so the
      // background fills below cannot paint over them.
      Canvas.ExcludeClipRect(GripHitRect);
    }
    if (!IsRectEmpty(&CloseButtonRect)) {
      DrawCloseButton(Canvas);
      Canvas.ExcludeClipRect(CloseButtonRect);
    }
  }
  Canvas.FillSolidRect(ClientRect, clBtnFace);
  if (PanelHeight > 0) {
    // r has been shrunk by DrawBorder, so the strip is measured from the inside of the border.
    const TRect strip = GripOnTop() ? TRect{r.Left, r.Top, r.Right, r.Top + PanelHeight}
                                    : TRect{r.Left, r.Bottom - PanelHeight, r.Right, r.Bottom};
    Canvas.FillSolidRect(strip, clBtnFace);
  }
}

void TkxCustomEditPopupWindowViewInfo::DrawGrip(TkxCanvas& Canvas) {
  Canvas.FillSolidRect(GripDrawRect, clBtnFace);
  const bool themed = NativeStyle && IsPopupThemeUsable(kPopupThemeScrollBar);
  TSize size{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
  if (themed) {
    const TSize box = PopupThemePartSize(kPopupThemeScrollBar, kPopupScrollBarSizeBoxPart, 1);
    // The 2 pixels added here are taken off again on the inner sides below, so the themed picture
    // is drawn at the part's own size.
    size = TSize{box.cx + 2, box.cy + 2};
  }
  // The box in the grip's corner, less 2 pixels on its inner sides.
  const Integer left = GripOnLeft() ? GripDrawRect.Left : GripDrawRect.Right - size.cx;
  const Integer top = GripOnTop() ? GripDrawRect.Top : GripDrawRect.Bottom - size.cy;
  TRect box{left, top, left + size.cx, top + size.cy};
  (GripOnLeft() ? box.Right : box.Left) += GripOnLeft() ? -2 : 2;
  (GripOnTop() ? box.Bottom : box.Top) += GripOnTop() ? -2 : 2;
  const Integer w = box.Right - box.Left, h = box.Bottom - box.Top;
  // A theme without the size box part gives 0 + 2 - 2 = 0, and then there is nothing to draw and
  // no bitmap is needed.
  if (w <= 0 || h <= 0) return;
  // The standard picture points to the bottom-right; it is mirrored into the grip's corner.
  TBitmap picture;
  picture.SetSize(w, h);
  TRect local{0, 0, w, h};
  HTHEME theme = themed ? OpenThemeOfType(kPopupThemeScrollBar) : nullptr;
  if (theme != nullptr) {
    picture.Canvas()->Brush()->SetColor(clBtnFace);
    picture.Canvas()->FillRect(local);
    kdUxTheme::DrawThemeBackground(theme, picture.Canvas()->Handle(), kPopupScrollBarSizeBoxPart, 1, local, nullptr);
  } else {
    picture.Canvas()->Brush()->SetColor(clBtnFace);
    picture.Canvas()->FillRect(local);
    DrawFrameControl(picture.Canvas()->Handle(), &local, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  }
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x) {
      // Source coordinates run backwards on each mirrored axis. With w = 13 and the grip on the
      // left, column 0 takes its pixel from column 12.
      const Integer sx = GripOnLeft() ? w - 1 - x : x, sy = GripOnTop() ? h - 1 - y : y;
      Canvas.SetPixel(box.Left + x, box.Top + y, picture.Canvas()->Pixels(sx, sy));
    }
}

void TkxCustomEditPopupWindowViewInfo::DrawCloseButton(TkxCanvas& Canvas) {
  if (IsCloseButtonThemed()) {
    HTHEME theme = OpenThemeOfType(kPopupThemeWindow);
    // A partly transparent part needs its own background here, because the later panel fill leaves
    // this rectangle out.
    if (kdUxTheme::IsThemeBackgroundPartiallyTransparent(theme, kPopupWindowCloseButtonPart, CloseButtonNativeState))
      Canvas.FillSolidRect(CloseButtonRect, clBtnFace);
    kdUxTheme::DrawThemeBackground(theme, Canvas.GetHandle(), kPopupWindowCloseButtonPart, CloseButtonNativeState,
                                   CloseButtonRect, nullptr);
    return;
  }
  const TkxLookAndFeelPainterClass painter =
      NativeStyle ? TkxWinXPLookAndFeelPainter::Class() : PainterClassOfKind(LookAndFeelKind);
  painter->PaintSmallCloseButton(Canvas, CloseButtonRect, CloseButtonState);
}

// --- The window ---

TkxCustomEditPopupWindow::TkxCustomEditPopupWindow(TkxCustomDropDownEdit* AEdit) : TkxCustomPopupWindow(AEdit) {
  RecreateViewInfo();
  ViewInfo()->CloseButtonState = kxbsNormal;
}

TkxCustomEditPopupWindow::~TkxCustomEditPopupWindow() {
  // The outline is drawn apart from the window, so a window destroyed in the middle of a drag has
  // to remove it itself.
  if (!IsRectEmpty(&outlineRect_)) user::HideResizeOutline();
}

TkxCustomDropDownEdit* TkxCustomEditPopupWindow::Edit() const {
  return static_cast<TkxCustomDropDownEdit*>(AttachedControl());
}

void TkxCustomEditPopupWindow::CopySettingsToViewInfo() {
  // The view info works on its own copies of these settings. The methods that read the margins run
  // this first, directly or through RecalculateViewInfo, or they would measure with old settings.
  TkxCustomEditPopupWindowViewInfo* info = ViewInfo();
  info->EditPopupBorderStyle = EditPopupBorderStyle;
  info->ClientEdge = ShowClientEdge;
  info->CloseButton = ShowCloseButton;
  info->NativeStyle = UseNativeStyle;
  info->Shadow = ShowShadow;
  info->AllowResize = AllowResize;
  info->SystemPanel = ShowSystemPanel;
}

void TkxCustomEditPopupWindow::TakeOwnerRect() {
  // The editor's place is taken anew for every placement or size calculation, since it may have
  // moved since the last one.
  OwnerHost = Edit()->Parent();
  OwnerRect = Edit()->GetPopupOwnerBounds();
}

void TkxCustomEditPopupWindow::RecalculateViewInfo() {
  CopySettingsToViewInfo();
  TkxCustomEditPopupWindowViewInfo* info = ViewInfo();
  info->Bounds = TRect{0, 0, Width(), Height()};
  info->Calculate();
  info->LookAndFeelKind = Edit()->PopupLookAndFeel()->GetEffectiveKind();
}

TSize TkxCustomEditPopupWindow::GetMinimumSize() {
  // This also lays the view info out again for the window's current size, which fills the button
  // and grip rectangles measured below.
  RecalculateViewInfo();
  const TRect e = ViewInfo()->GetClientExtent();
  TSize size{e.Left + e.Right, e.Top + e.Bottom};
  if (AllowResize && ShowSystemPanel) {
    const TkxCustomEditPopupWindowViewInfo* info = ViewInfo();
    // The button and the grip must fit side by side with 10 pixels to spare. Side margins of 3 +
    // 3, a button of 13 and a grip of 15 give 6 + 13 + 15 + 10 = 44.
    size.cx += (info->CloseButtonRect.Right - info->CloseButtonRect.Left) +
               (info->GripHitRect.Right - info->GripHitRect.Left) + 10;
  }
  return size;
}

TPoint TkxCustomEditPopupWindow::ComputePopupPosition() {
  TakeOwnerRect();
  TPoint p = inherited::ComputePopupPosition();
  const TRect o = GetOwnerScreenBounds();
  const TRect wa = GetWorkAreaAtPoint(p);
  const Integer right = p.X + Width(), bottom = p.Y + Height();
  // The grip goes to the left when the right edge is the one held in place: aligned with the
  // owner's right edge with room on the left, touching the owner's left edge, or pressed against
  // the work area's right edge. The vertical test below follows the same pattern.
  const bool left = (HorzPlacement == pahRight && right == o.Right && wa.Left < p.X) || right == o.Left ||
                    (right == wa.Right && p.X < o.Right);
  const bool above = (VertPlacement == pavBottom && bottom == o.Bottom && wa.Top < p.Y) || bottom == o.Top ||
                     (bottom == wa.Bottom && p.Y < o.Bottom);
  // Adding 1 means right and adding 2 means bottom: 0 is top-left, 1 top-right, 2 bottom-left and
  // 3 bottom-right.
  ViewInfo()->GripCorner = Byte(left ? (above ? 0 : 2) : (above ? 1 : 3));
  // The window's bottom margin holds the shadow, so a popup above the editor moves down by that
  // much and its visible frame, not its shadow, meets the editor.
  if (ShowShadow && above) p.Y += kPopupShadowSize;
  return p;
}

void TkxCustomEditPopupWindow::FitSizeToControls() {
  // A provisional corner; ComputePopupPosition picks the final one. The size does not depend on
  // it, because the panel adds to either the top or the bottom margin and only their sum is used.
  ViewInfo()->GripCorner = 3;
  TakeOwnerRect();
  CopySettingsToViewInfo();
  const TRect e = ViewInfo()->GetClientExtent();
  const TSize m = GetMinimumSize();
  const TSize c = Edit()->GetPopupContentSize();
  // Without FitToContent, a PreferredWidth of 0 means as wide as the editor.
  Integer w = FitToContent ? e.Left + e.Right + c.cx : (PreferredWidth != 0 ? PreferredWidth : Edit()->Width());
  if (AllowResize && MinimumWidth > 0) w = std::max(w, MinimumWidth);
  Integer h = FitToContent ? e.Top + e.Bottom + c.cy : PreferredHeight;
  // With no preferred height, the larger minimum is taken even if resizing is off. For a
  // MinimumHeight of 100 and a margin minimum of 44 the result is 100.
  if (!FitToContent && h <= 0) h = std::max(MinimumHeight, m.cy);
  if (AllowResize && MinimumHeight > 0) h = std::max(h, MinimumHeight);
  SetWidth(std::max(w, m.cx));
  SetHeight(std::max(h, m.cy));
}

bool TkxCustomEditPopupWindow::CanAdjustToWorkArea() { return Edit()->ActiveProperties()->PopupCanAdjustToWorkArea(); }

TSize TkxCustomEditPopupWindow::GetMaxContentSize() {
  TakeOwnerRect();
  CopySettingsToViewInfo();
  const TRect o = GetOwnerScreenBounds();
  const TRect wa = GetWorkAreaAtPoint(TPoint{o.Left, o.Top});
  // A popup above the editor lets its shadow overlap the editor, so that side offers the shadow's
  // size as extra room.
  const Integer s = ShowShadow ? kPopupShadowSize : 0;
  const TRect e = ViewInfo()->GetClientExtent();
  // A popup above or below may use the whole work area width but only the taller free side. With a
  // work area from 0 to 1000, an owner from 600 to 620 and no shadow, that is max(600, 380) = 600
  // less the margins.
  if (PlacementAxis == podVertical)
    return TSize{wa.Right - wa.Left - e.Left - e.Right,
                 std::max(o.Top + s - wa.Top, wa.Bottom - o.Bottom) - e.Top - e.Bottom};
  return TSize{1 + std::max(o.Left + s - wa.Left, wa.Right - o.Right) - e.Left - e.Right,
               wa.Bottom - wa.Top - e.Top - e.Bottom};
}

bool TkxCustomEditPopupWindow::CanResize(Integer& NewWidth, Integer& NewHeight) {
  // The result is true on every path; limits are applied by changing NewWidth and NewHeight. A
  // window that is not resizable, or has sizing locked, takes the requested size unchanged.
  if (!AllowResize || SizingLocked || (NewWidth == Width() && NewHeight == Height())) return true;
  const TSize m = GetMinimumSize();
  NewWidth = std::max(NewWidth, std::max(m.cx, MinimumWidth));
  NewHeight = std::max(NewHeight, std::max(m.cy, MinimumHeight));
  IkxTextEditLookupData* lookup = Edit()->PopupLookupData();
  // Lookup content has a say in the size. It works on the area inside the margins and may change
  // it, so the margins come off before the call and go back on after it. If it refuses, the
  // current size is restored. The limit is passed height first, then width.
  if ((NewWidth != Width() || NewHeight != Height()) && lookup != nullptr) {
    const TRect e = ViewInfo()->GetClientExtent();
    TSize content{NewWidth - e.Left - e.Right, NewHeight - e.Top - e.Bottom};
    const TSize limit = GetMaxContentSize();
    if (lookup->CanResizeVisualArea(content, limit.cy, limit.cx)) {
      NewWidth = std::max(m.cx, content.cx + e.Left + e.Right);
      NewHeight = std::max(m.cy, content.cy + e.Top + e.Bottom);
    } else {
      NewWidth = Width();
      NewHeight = Height();
    }
  }
  return true;
}

void TkxCustomEditPopupWindow::ShowPopup(TWinControl* AFocusControl) {
  TkxCustomDropDownEdit* edit = Edit();
  if (!edit->HandleAllocated() || !IsWindowVisible(edit->WindowHandle())) {
    // A refused show ends as a cancelled request: the editor's closing steps run.
    edit->ReleasePopupContent();
    edit->HandlePopupClosed(this);
    return;
  }
  inherited::ShowPopup(AFocusControl);
}

void TkxCustomEditPopupWindow::CloseByModalResult() {
  // The modal result is translated into a close reason: 4 for mrOk, 3 for mrCancel and 0 for the
  // rest, which is also what the close button passes.
  Byte reason = 0;
  if (ModalResult() == mrOk) reason = 4;
  else if (ModalResult() == mrCancel) reason = 3;
  Edit()->HidePopup(reason);
}

void TkxCustomEditPopupWindow::DoClosing() {
  // The inherited call may run handlers that destroy this window, so members are touched
  // afterwards only if the link is still alive. The mouse handlers below use the same guard.
  const TkxScopedObjectLink self(this);
  inherited::DoClosing();
  if (self.Alive()) DrawResizeOutline(TRect{});
}

void TkxCustomEditPopupWindow::DoClosed() {
  // A popup closed during a drag must not carry on resizing when it is next shown.
  resizing_ = false;
  SetCursor(crDefault);
  inherited::DoClosed();
}

void TkxCustomEditPopupWindow::SendCharToFocus(char Ch) {
  // The Byte cast keeps characters from 0x80 up from being sign-extended: 0xE9 stays 0xE9. If no
  // window of this thread has the focus, the character is dropped.
  if (HWND focus = GetFocus()) SendMessageA(focus, WM_CHAR, WPARAM(Byte(Ch)), 0);
}

void TkxCustomEditPopupWindow::Relayout() {
  TakeOwnerRect();
  RecalculateViewInfo();
  // The content is placed only after the recalculation, since it fills the new ClientRect.
  Edit()->PlacePopupContent(ViewInfo()->ClientRect);
  Invalidate();
  Update();
}

void TkxCustomEditPopupWindow::UpdateWindowShape() {
  if (!HandleAllocated()) return;
  TRect r{0, 0, Width(), Height()};
  TRect exclude{};
  if (!UseNativeStyle && ShowShadow) {
    r.Right -= kPopupShadowSize;
    r.Bottom -= kPopupShadowSize;
    if (ViewInfo()->GripOnTop()) {
      TakeOwnerRect();
      const TRect o = GetOwnerScreenBounds();
      // For a popup above the editor, this is the strip where its shadow falls over the editor.
      // Subtracting Left() turns screen coordinates into window ones: an owner at 300 and a window
      // at 280 give 20.
      exclude = TRect{o.Left - Left(), Height() - kPopupShadowSize, o.Right - kPopupShadowSize - Left(), Height()};
    }
  }
  UpdateWindowShapeRegion(WindowHandle(), r, UseNativeStyle, exclude, ShowShadow);
}

void TkxCustomEditPopupWindow::AdjustClientRect(TRect& Rect) {
  CopySettingsToViewInfo();
  const TRect e = ViewInfo()->GetClientExtent();
  Rect = TRect{Rect.Left + e.Left, Rect.Top + e.Top, Rect.Right - e.Right, Rect.Bottom - e.Bottom};
}

void TkxCustomEditPopupWindow::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // The drop shadow is a window class style, so it has to be decided here, before the window is
  // created.
  if (Edit()->IsNativeStyle() && IsDwmCompositionActive()) Params.WindowClass.style |= CS_DROPSHADOW;
}

void TkxCustomEditPopupWindow::Resize() {
  inherited::Resize();
  // The shape is computed from the width and height, so it must be rebuilt whenever they change.
  if (HandleAllocated()) UpdateWindowShape();
}

// --- Mouse: the close button and resizing ---

void TkxCustomEditPopupWindow::SetCloseButtonState(TkxButtonState State) {
  TkxCustomEditPopupWindowViewInfo* info = ViewInfo();
  if (info->CloseButtonState == State) return;
  info->CloseButtonState = State;
  // The native state is kept in step here so that a hover or press needs no new layout, only a
  // repaint of the button.
  if (info->IsCloseButtonThemed()) info->CloseButtonNativeState = Integer(State);
  if (HandleAllocated() && !IsRectEmpty(&info->CloseButtonRect)) InvalidateRect(WindowHandle(), &info->CloseButtonRect, FALSE);
}

void TkxCustomEditPopupWindow::UpdateSizingCursor(Integer X, Integer Y) {
  Integer h = 0, v = 0;
  SetCursor(ViewInfo()->IsSizingPlace(X, Y, h, v) ? PopupSizingCursor(h, v) : crDefault);
}

void TkxCustomEditPopupWindow::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const TkxScopedObjectLink self(this);
  inherited::MouseDown(Button, Shift, X, Y);
  if (!self.Alive() || Button != mbLeft) return;
  TkxCustomEditPopupWindowViewInfo* info = ViewInfo();
  if (PopupRectContains(info->CloseButtonRect, X, Y)) return SetCloseButtonState(kxbsPressed);
  Integer h = 0, v = 0;
  if (!info->IsSizingPlace(X, Y, h, v)) return;
  SetMouseCapture(true);
  horzDirection_ = h;
  vertDirection_ = v;
  // The distance from the pointer to the moving edge is stored, so the edge does not jump to the
  // pointer. In a 200-pixel window grabbed on the right at X = 195 it is 5; when X reaches 215,
  // ResizeTo finds 215 - (200 - 5) = 20 pixels of growth.
  grab_ = TPoint{h < 0 ? X : Width() - X, v < 0 ? Y : Height() - Y};
  resizing_ = true;
  SetCursor(PopupSizingCursor(h, v));
  resizeRect_ = BoundsRect();
  DrawResizeOutline(resizeRect_);
}

void TkxCustomEditPopupWindow::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  const TkxScopedObjectLink self(this);
  inherited::MouseMove(Shift, X, Y);
  if (!self.Alive()) return;
  if (resizing_) return ResizeTo(X, Y);
  UpdateSizingCursor(X, Y);
  TkxCustomEditPopupWindowViewInfo* info = ViewInfo();
  const bool over = PopupRectContains(info->CloseButtonRect, X, Y);
  const bool buttonsHeld = Shift.Contains(ssLeft) || Shift.Contains(ssRight) || Shift.Contains(ssMiddle);
  // Leaving the button cancels a press, and coming back with a mouse button held does not restore
  // it. MouseUp closes only from kxbsPressed, so such a release does nothing.
  if (!over && info->CloseButtonState != kxbsNormal) SetCloseButtonState(kxbsNormal);
  else if (over && !buttonsHeld && info->CloseButtonState == kxbsNormal) SetCloseButtonState(kxbsHot);
}

void TkxCustomEditPopupWindow::ResizeTo(Integer X, Integer Y) {
  TkxCustomEditPopupWindowViewInfo* info = ViewInfo();
  const TPoint grab{horzDirection_ < 0 ? grab_.X : Width() - grab_.X, vertDirection_ < 0 ? grab_.Y : Height() - grab_.Y};
  Integer dx = X - grab.X, dy = Y - grab.Y;
  const bool grip = !IsRectEmpty(&info->GripHitRect);
  const bool grabbedGrip = grip && PopupRectContains(info->GripHitRect, grab.X, grab.Y);
  // Growing while the pointer is still inside the window counts only for a grip held in its range.
  if (grip && horzDirection_ > 0 && dx > 0 && X < Width() &&
      !(grabbedGrip && X >= info->GripHitRect.Left && X < info->GripHitRect.Right))
    dx = 0;
  if (grip && vertDirection_ > 0 && dy > 0 && Y < Height() &&
      !(grabbedGrip && Y >= info->GripHitRect.Top && Y < info->GripHitRect.Bottom))
    dy = 0;
  if (horzDirection_ == 0) dx = 0;
  if (vertDirection_ == 0) dy = 0;
  TRect r = BoundsRect();
  (horzDirection_ < 0 ? r.Left : r.Right) += dx;
  (vertDirection_ < 0 ? r.Top : r.Bottom) += dy;
  Integer w = r.Right - r.Left, h = r.Bottom - r.Top;
  // The limits are applied by changing w and h; the edges are then rebuilt from them.
  CanResize(w, h);
  if (w == resizeRect_.Right - resizeRect_.Left && h == resizeRect_.Bottom - resizeRect_.Top) return;
  // Anchored at the edges away from the grip.
  if (horzDirection_ < 0) r.Left = r.Right - w;
  else r.Right = r.Left + w;
  if (vertDirection_ < 0) r.Top = r.Bottom - h;
  else r.Bottom = r.Top + h;
  TakeOwnerRect();
  const TRect o = GetOwnerScreenBounds();
  // At least one pixel of horizontal overlap with the editor is kept: for an owner from 300 to
  // 400, a right edge at 290 becomes 301.
  if (r.Right <= o.Left) r.Right = o.Left + 1;
  if (r.Left >= o.Right) r.Left = o.Right - 1;
  const TRect wa = GetWorkAreaAtPoint(ClientToScreen(TPoint{X, Y}));
  IntersectRect(&r, &r, &wa);
  if (EqualRect(&r, &resizeRect_)) return;
  resizeRect_ = r;
  const TRect bounds = BoundsRect();
  // Only an outline that differs from the window's real bounds counts as a resize by the user.
  if (!EqualRect(&r, &bounds)) Edit()->MarkPopupResizedByUser();
  DrawResizeOutline(r);
}

void TkxCustomEditPopupWindow::DrawResizeOutline(const TRect& R) {
  // An empty rectangle means hide. outlineRect_ is non-empty only while an outline is shown, which
  // the destructor relies on.
  if (IsRectEmpty(&R)) {
    if (!IsRectEmpty(&outlineRect_)) user::HideResizeOutline();
    outlineRect_ = TRect{};
    return;
  }
  TRect outline = R;
  // The outline follows the visible frame without the shadow, whereas resizeRect_ keeps the full
  // window bounds that MouseUp applies.
  if (ShowShadow) {
    outline.Right -= kPopupShadowSize;
    outline.Bottom -= kPopupShadowSize;
  }
  user::ShowResizeOutline(outline, std::max(2, ViewInfo()->BorderWidth()));
  outlineRect_ = outline;
}

void TkxCustomEditPopupWindow::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const TkxScopedObjectLink self(this);
  inherited::MouseUp(Button, Shift, X, Y);
  if (!self.Alive() || Button != mbLeft) return;
  if (resizing_) {
    SetMouseCapture(false);
    resizing_ = false;
    DrawResizeOutline(TRect{});
    SetBounds(resizeRect_.Left, resizeRect_.Top, resizeRect_.Right - resizeRect_.Left,
              resizeRect_.Bottom - resizeRect_.Top);
    Relayout();
    UpdateSizingCursor(X, Y);
    return;
  }
  if (ViewInfo()->CloseButtonState != kxbsPressed) return;
  if (!PopupRectContains(ViewInfo()->CloseButtonRect, X, Y)) return SetCloseButtonState(kxbsNormal);
  if (CloseQuery()) {
    Edit()->HidePopup(0);
    // HidePopup may destroy the window or leave it open. Only a window that is still alive and
    // visible gets its button back to the hot state, as the pointer is still over it.
    if (!self.Alive() || !IsVisiblePopupWindow(this)) return;
  }
  SetCloseButtonState(kxbsHot);
}

void TkxCustomEditPopupWindow::DoMouseLeave(TControl* AControl) {
  inherited::DoMouseLeave(AControl);
  // Leaving a child control does not count, and during a drag the sizing cursor stays although the
  // pointer is outside the window.
  if (AControl != this || resizing_) return;
  SetCloseButtonState(kxbsNormal);
  SetCursor(crDefault);
}

void TkxCustomEditPopupWindow::Dispatch(TMessage& Message) {
  if (Message.Msg == KXM_SENDCHARTOPOPUP) {
    // The character travels in the low byte of WParam. The message ends here even when the popup
    // is not visible, and the character is then discarded.
    if (IsVisiblePopupWindow(this)) SendCharToFocus(char(Byte(Message.WParam)));
    return;
  }
  inherited::Dispatch(Message);
}
