/*
 * Paints a container's background, border and shadow from fields filled in beforehand, so
 * rectangles, styles and native part and state must be set before a paint. NativeStyle picks the
 * path: the classic one works outward from BorderRect, the native one inward from Bounds with the
 * theme's content rectangle. The virtual PaintBorder is reached on the classic path only.
 */
#include "controls/foundation/container/kx_container_view_info.h"

#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/kx_dwm_api.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TkxContainerViewInfo)

namespace {

// Theme colour properties and the classes whose border colour frames a native container.
constexpr int kBorderColorProperty = 3801;
constexpr ThemedObjectType kComboBoxType = 2, kListBoxType = 6;

// Theme type and part change together with desktop composition: list box part 3 when it is active,
// combo box part 1 otherwise.
TColor NativeBorderColor() {
  const bool composition = IsDwmCompositionActive();
  const ThemedObjectType type = composition ? kListBoxType : kComboBoxType;
  const int part = composition ? 3 : 1;
  COLORREF color = 0;
  kdUxTheme::GetThemeColor(OpenThemeOfType(type), part, 1, kBorderColorProperty, color);
  return TColor(color);
}

}  // namespace

void TkxContainerViewInfo::PaintBorder(TkxCanvas& Canvas, const TRect& R) {
  // With a skin painter set, the plain frame is drawn whatever BorderStyle says, even cbsNone.
  if (SkinPainter != nullptr) return Canvas.FrameRect(R, BorderColor, BorderWidth);
  switch (BorderStyle) {
    case cbsSingle:
    case cbsThick: return Canvas.FrameRect(R, BorderColor, BorderWidth);
    case cbsFlat:
    case cbs3D: {
      Canvas.Draw3DEdge(R, true, true, Edges);
      TRect inner = R;
      // The second ring sits one pixel inside the first: an R of (0, 0, 100, 20) gives (1, 1, 99,
      // 19).
      InflateRect(&inner, -1, -1);
      if (BorderStyle == cbsFlat) Canvas.FrameRect(inner, clBtnFace);
      else Canvas.Draw3DEdge(inner, true, false, Edges);
      return;
    }
    default: return;
  }
}

void TkxContainerViewInfo::PaintBackgroundAndBorder(TkxCanvas& Canvas) {
  if (NativeStyle) PaintNativeBackground(Canvas);
  else PaintClassicBackground(Canvas);
}

void TkxContainerViewInfo::PaintClassicBackground(TkxCanvas& Canvas) {
  // The shadow hangs off the border's right and bottom where those carry it, else off the bounds.
  if (Shadow) PaintContainerShadow(Canvas, GrowRectOnEdges(BorderRect, BorderWidth, Edges + TkxBorders{bLeft, bTop}));
  // Comes after the shadow and before the fill, so each later step paints over any overlap.
  PaintBorder(Canvas, GrowRectOnEdges(BorderRect, BorderWidth, kxBordersAll));
  Canvas.FillSolidRect(BorderRect, BackgroundColor);
}

void TkxContainerViewInfo::PaintNativeBackground(TkxCanvas& Canvas) {
  if (BorderStyle == cbsNone) return Canvas.FillSolidRect(Bounds, BackgroundColor);
  TRect content = Bounds;
  kdUxTheme::GetThemeBackgroundContentRect(OpenThemeOfType(ThemedType), Canvas.GetHandle(), NativePart,
                                           NativeState, Bounds, content);
  Canvas.FillSolidRect(content, BackgroundColor);
  FillRectFrame(Canvas, Bounds, content, NativeBorderColor());
}

void TkxContainerViewInfo::Assign(TObject* Source) {
  // A null source or one of another class fails the cast and leaves ClientRect unchanged.
  if (auto* other = dynamic_cast<TkxContainerViewInfo*>(Source)) ClientRect = other->ClientRect;
}

std::unique_ptr<TkxRegion> TkxContainerViewInfo::GetRepaintRegion(TkxContainerViewInfo*) {
  return TkxRegion::CreateEmpty();
}

// The stored rectangles move together to keep their relative positions; the native content
// rectangle is recomputed at each paint.
void TkxContainerViewInfo::OffsetRects(Integer DX, Integer DY) {
  OffsetRect(&BorderRect, DX, DY);
  OffsetRect(&Bounds, DX, DY);
  OffsetRect(&ClientRect, DX, DY);
}
