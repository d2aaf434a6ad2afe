/*
 * Paints a label's background, depth layers and styled or turned text. PaintBackgroundAndBorder
 * draws the editor's frame and hands over to PaintLabel, which works out the rectangles and has
 * DrawContent draw into cache_ or, for a transparent copy, straight onto the canvas. DrawContent
 * works from back to front: background, font, depth layers, then the text in its style, with
 * DrawTextOnce under every drawing of text. The painting reads the fields filled by TakeSettings
 * and the layout, so these must be up to date before a paint. NeedsRedraw and lastPaintedPosition_
 * decide whether the cached pixels still serve.
 */
#include "controls/edit_controls/label/kx_label_view_info.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_parent_image.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_text_flags.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/shapes/path.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/pen.h"

PR_IMPLEMENT_CLASS(TkxCustomLabelViewInfo)

namespace {

constexpr ThemedObjectType kEditThemeType = 3;
constexpr int kEditTextPart = 1;

Integer Sign(Integer Value) { return Value > 0 ? 1 : Value < 0 ? -1 : 0; }

TPoint Moved(TPoint P, Integer DX, Integer DY) { return TPoint{P.X + DX, P.Y + DY}; }

}  // namespace

// The impossible last position makes the first PaintLabel see a move, so cache_ exists before it
// is first copied from, even if NeedsRedraw was cleared.
TkxCustomLabelViewInfo::TkxCustomLabelViewInfo()
    : alignment_(std::make_unique<TkxEditAlignment>(nullptr)), lastPaintedPosition_{INT_MAX, INT_MAX} {}

TkxCustomLabelViewInfo::~TkxCustomLabelViewInfo() = default;

// Painting reads these copies and not the properties, so a changed property shows only after the
// next call. NeedsRedraw is not touched here: the caller has to set it, or an opaque label keeps
// its old image. Glyph is a borrowed pointer and must not be used after the properties' picture is
// gone.
void TkxCustomLabelViewInfo::TakeSettings(const TkxCustomLabelProperties& AProperties) {
  auto& properties = const_cast<TkxCustomLabelProperties&>(AProperties);
  LabelEffect = properties.LabelEffect();
  LabelStyle = properties.LabelStyle();
  Orientation = properties.Orientation();
  Depth = properties.Depth();
  ShadowedColor = properties.ShadowedColor();
  ShowAccelChar = properties.ShowAccelChar();
  Angle = properties.Angle();
  PenWidth = properties.PenWidth();
  WordWrap = properties.WordWrap();
  alignment_->Assign(properties.Alignment());
  Glyph = properties.Glyph();
  DepthDelta = properties.GetDepthDelta();
}

void TkxCustomLabelViewInfo::AssignBackgroundColor(TColor AColor) {
  inherited::AssignBackgroundColor(AColor);
  NeedsRedraw = true;
}

void TkxCustomLabelViewInfo::OffsetRects(Integer DX, Integer DY) {
  inherited::OffsetRects(DX, DY);
  OffsetRect(&TextArea, DX, DY);
  // An opaque image is drawn relative to its own corner and can be copied anywhere; a transparent
  // one holds the background of the old place.
  if (Transparent) NeedsRedraw = true;
}

void TkxCustomLabelViewInfo::PaintBackgroundAndBorder(TkxCanvas& Canvas) {
  DrawEditBackground(Canvas, *this, false, 0);
  PaintLabel(Canvas);
}

bool TkxCustomLabelViewInfo::IsPaintedAsCopy() const {
  return Edit != nullptr && Edit->ControlState().Contains(csPaintCopy);
}

// ExtTextOut knows no accelerator prefixes, so they are taken out first: with ShowAccelChar
// "&Name" is drawn as "Name", without it the ampersand stays as plain text.
std::string TkxCustomLabelViewInfo::TurnedText() const { return ShowAccelChar ? StripHotKeyPrefixes(Text) : Text; }

// --- Painting ---

void TkxCustomLabelViewInfo::PaintLabel(TkxCanvas& ACanvas) {
  TRect area = ClientRect;
  TRect text = area;
  if (IsInplace) {
    text = TRect{text.Left + TextMargins.Left, text.Top + TextMargins.Top, text.Right - TextMargins.Right,
                 text.Bottom - TextMargins.Bottom};
  } else if (BorderStyle != ebsNone) {
    InflateRect(&text, -1, 0);
  }
  if (!IsInplace && Transparent && IsPaintedAsCopy()) {
    // Straight onto the canvas, whose font is put back afterwards.
    LOGFONTA saved{};
    const bool fontSaved = GetCanvasLogFont(ACanvas.Canvas(), saved);
    const ScopeExit restoreFont([&] {
      if (fontSaved) SetCanvasFontFromLogFont(ACanvas.Canvas(), saved);
    });
    return DrawContent(ACanvas, ACanvas, area, text, TPoint{area.Left, area.Top});
  }
  // The themed content rectangle replaces only area; text was already derived from the client
  // rectangle.
  if (!IsInplace && NativeStyle)
    kdUxTheme::GetThemeBackgroundContentRect(OpenThemeOfType(kEditThemeType), ACanvas.GetHandle(), kEditTextPart,
                                             NativeState, Bounds, area);
  const Integer width = ClampedRectWidth(area), height = ClampedRectHeight(area);
  const bool moved = ControlPosition != lastPaintedPosition_;
  if (moved) lastPaintedPosition_ = ControlPosition;
  // A change of size alone does not get in here, so a layout that resizes the label must also set
  // NeedsRedraw.
  if (moved || NeedsRedraw || Transparent) {
    if (cache_ == nullptr) cache_ = std::make_unique<TBitmap>();
    if (cache_->Width() != width || cache_->Height() != height) cache_->SetSize(width, height);
    TkxCanvas cache(cache_->Canvas());
    // Into the bitmap's coordinates: with area at (3,3), a text area from (4,3) to (102,23)
    // becomes (1,0) to (99,20).
    OffsetRect(&text, -area.Left, -area.Top);
    DrawContent(cache, ACanvas, TRect{0, 0, width, height}, text, TPoint{area.Left, area.Top});
    NeedsRedraw = false;
  }
  if (width == 0 || height == 0) return;
  ACanvas.Canvas()->RequiredState({csHandleValid});
  BitBlt(ACanvas.GetHandle(), area.Left, area.Top, width, height, cache_->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TkxCustomLabelViewInfo::DrawContent(TkxCanvas& K, TkxCanvas& D, const TRect& B, const TRect& T, TPoint O) {
  DrawBackground(K, D, B, O);
  // False means the font cannot be turned; the angle then counts as 0 and the text is laid out
  // flat, whatever Angle says.
  const bool trueType = SetRotatedCanvasFont(K.Canvas(), Font != nullptr ? Font : K.GetFont(), Angle);
  const Integer angle = trueType ? NormalizeLabelAngle(Angle) : 0;
  const Integer fontSize = K.GetFont()->Size();
  const Integer styleOffset = LabelStyleOffset(LabelStyle, fontSize);
  DepthStart start = CalculateDepthStart(K, T, angle, styleOffset);
  // A clear brush keeps each text call from filling the box behind its letters, which would wipe
  // out the layers below.
  K.GetBrush()->SetStyle(bsClear);
  DrawDepthLayers(K, T, angle != 0, start);
  // Takes back the extra pixels CalculateDepthStart added on this side. With the cool effect to
  // the right, a depth of 5 and a style offset of 2, the layer is drawn at 5 + 2 = 7, the step of
  // -5 leads to 2, and the text ends up at 0.
  if (start.Step.X < 0) start.Start.X -= styleOffset;
  if (start.Step.Y < 0) start.Start.Y -= styleOffset;
  K.GetFont()->SetColor(TextColor);
  DrawStyledText(K, T, angle != 0, trueType, fontSize, start.Start);
  K.GetBrush()->SetStyle(bsSolid);
}

// A host's handler that returns true ends the job, and a focused label in place gets the plain
// colour even when transparent. A standalone copy gets nothing, so what the canvas already shows
// stays behind the text.
void TkxCustomLabelViewInfo::DrawBackground(TkxCanvas& K, TkxCanvas& D, const TRect& B, TPoint O) {
  if (RunBackgroundHandlerAt(K, O)) return;
  const Integer width = ClampedRectWidth(B), height = ClampedRectHeight(B);
  if (!Transparent || (IsInplace && Focused)) return FillRectWithColor(K.Canvas(), B, BackgroundColor);
  if (IsInplace) {
    BitBlt(K.GetHandle(), B.Left, B.Top, width, height, D.GetHandle(), O.X, O.Y, SRCCOPY);
  } else if (!IsPaintedAsCopy() && Edit != nullptr) {
    DrawParentImage(Edit, &K, TRect{O.X, O.Y, O.X + width, O.Y + height});
  }
}

// Start has two meanings: for flat text it is an offset from T, for turned text the absolute point
// where ExtTextOut begins. DrawTextOnce makes the same distinction. K must already carry the
// label's font, since the text is measured with it.
TkxCustomLabelViewInfo::DepthStart TkxCustomLabelViewInfo::CalculateDepthStart(TkxCanvas& K, const TRect& T,
                                                                               Integer AAngle,
                                                                               Integer AStyleOffset) const {
  DepthStart result{{0, 0}, {0, 0}};
  if (AAngle != 0) {
    // The turned text's box centred on the text area less the depth.
    const std::string text = TurnedText();
    TRect measured{0, 0, 0, 0};
    K.Canvas()->RequiredState({csHandleValid, csFontValid});
    DrawTextA(K.GetHandle(), text.c_str(), Integer(text.size()), &measured, DT_NOPREFIX | DT_CALCRECT);
    const double w = measured.Right - measured.Left, h = measured.Bottom - measured.Top;
    const double right = T.Right - DepthDelta.X, bottom = T.Bottom - DepthDelta.Y;
    const double a = AAngle * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    // The area's centre less half the text's width and height, both turned. For an area of 100 by
    // 100 at the origin and a text of 60 by 16 at 90 degrees, X is 50 - 0 - 8 = 42 and Y is 50 +
    // 30 - 0 = 80, so the text climbs from 80 to 20.
    result.Start.X = LONG(Round((T.Left + right) / 2 - (w / 2) * c - (h / 2) * s));
    result.Start.Y = LONG(Round((T.Top + bottom) / 2 + (w / 2) * s - (h / 2) * c));
  }
  if (LabelEffect == kxleNormal || Depth == 0) return result;
  result.Step = DepthDelta;
  if (Orientation == kxoRight || Orientation == kxoRightTop || Orientation == kxoRightBottom) {
    result.Start.X += DepthDelta.X + AStyleOffset;
    result.Step.X = -result.Step.X;
  }
  if (Orientation == kxoBottom || Orientation == kxoLeftBottom || Orientation == kxoRightBottom) {
    result.Start.Y += DepthDelta.Y + AStyleOffset;
    result.Step.Y = -result.Step.Y;
  }
  if (LabelEffect == kxleFun || LabelEffect == kxleExtrude) result.Step = TPoint{Sign(result.Step.X), Sign(result.Step.Y)};
  return result;
}

// Leaves AStart.Start one step past the last layer, which is where the text itself belongs. With a
// depth of 5, cool steps 5 pixels once, fun and extrude 1 pixel five times. Depth and DepthDelta
// must come from the same TakeSettings, because the count divides Depth by a step made from
// DepthDelta.
void TkxCustomLabelViewInfo::DrawDepthLayers(TkxCanvas& K, const TRect& T, bool ARotated, DepthStart& AStart) {
  if (LabelEffect == kxleNormal || Depth == 0) return;
  // Fun and extrude step one pixel at a time (Depth layers), cool the whole depth (one layer).
  const Integer count = Depth / std::abs(AStart.Step.X != 0 ? AStart.Step.X : AStart.Step.Y);
  if (LabelEffect != kxleFun) K.GetFont()->SetColor(ShadowedColor);
  for (Integer i = 1; i <= count; ++i) {
    if (LabelEffect == kxleFun) K.GetFont()->SetColor(BlendColors(BackgroundColor, ShadowedColor, i, count));
    DrawTextOnce(K, T, ARotated, AStart.Start);
    AStart.Start = Moved(AStart.Start, AStart.Step.X, AStart.Step.Y);
  }
}

// Raised and lowered put their copies 0 and 2 pixels from P and the text last, 1 pixel from P, so
// the copies show only as edges around it.
void TkxCustomLabelViewInfo::DrawStyledText(TkxCanvas& K, const TRect& T, bool ARotated, bool ATrueType,
                                            Integer AFontSize, TPoint P) {
  TFont* font = K.GetFont();
  switch (LabelStyle) {
    case kxlsNormal: return DrawTextOrGlyph(K, T, ARotated, ATrueType, P);
    case kxlsRaised:
      font->SetColor(clBtnHighlight);
      DrawTextOnce(K, T, ARotated, P);
      if (AFontSize >= 12) {
        font->SetColor(clBtnShadow);
        DrawTextOnce(K, T, ARotated, Moved(P, 2, 2));
      }
      font->SetColor(TextColor);
      return DrawTextOrGlyph(K, T, ARotated, ATrueType, Moved(P, 1, 1));
    case kxlsLowered:
      if (AFontSize >= 12) {
        font->SetColor(clBtnShadow);
        DrawTextOnce(K, T, ARotated, P);
      }
      font->SetColor(clBtnHighlight);
      DrawTextOnce(K, T, ARotated, Moved(P, 2, 2));
      font->SetColor(TextColor);
      return DrawTextOrGlyph(K, T, ARotated, ATrueType, Moved(P, 1, 1));
    // A glyph fills the letters first, and its clip uses up the path, so the text is recorded
    // again for the stroke. Without an outline font there is no path to stroke, and the plain text
    // just drawn has to do.
    case kxlsOutLine: {
      DrawTextOrGlyph(K, T, ARotated, ATrueType, P, true);
      if (!ATrueType) return;
      const HDC dc = K.GetHandle();
      BeginPath(dc);
      DrawTextOnce(K, T, ARotated, P);
      EndPath(dc);
      K.GetPen()->SetColor(TextColor);
      K.GetPen()->SetWidth(PenWidth);
      // StrokePath uses the pen selected in the device context, so the new colour and width must
      // be selected before it.
      K.Canvas()->RequiredState({csHandleValid, csPenValid});
      StrokePath(dc);
      K.GetPen()->SetWidth(1);
      return;
    }
  }
}

void TkxCustomLabelViewInfo::DrawTextOrGlyph(TkxCanvas& K, const TRect& T, bool ARotated, bool ATrueType, TPoint P,
                                             bool AOutline) {
  if (Glyph != nullptr && ATrueType && Glyph->Width() >= 1 && Glyph->Height() >= 1) {
    const HDC dc = K.GetHandle();
    // Between BeginPath and EndPath the text is recorded, not drawn.
    BeginPath(dc);
    DrawTextOnce(K, T, ARotated, P);
    EndPath(dc);
    // The letters become the clip while the glyph is tiled over the text area; the clip the canvas
    // had before comes back.  Glyph contours are wound for the nonzero rule (the Thai face's letters
    // overlap their parts, which the alternate rule would leave hollow).
    K.PushClipRegion();
    const int fillMode = SetPolyFillMode(dc, WINDING);
    SelectClipPath(dc, RGN_COPY);
    SetPolyFillMode(dc, fillMode);
    K.FillRect(T, Glyph);
    K.PopClipRegion();
    return;
  }
  if (AOutline && ATrueType) return;
  DrawTextOnce(K, T, ARotated, P);
}

void TkxCustomLabelViewInfo::DrawTextOnce(TkxCanvas& K, const TRect& T, bool ARotated, TPoint P) {
  if (ARotated) {
    // The text call goes past the canvas object, so the font and brush must be selected into the
    // handle first.
    K.Canvas()->RequiredState({csHandleValid, csFontValid, csBrushValid});
    ExtTextOutString(K.GetHandle(), TurnedText(), P, 0, nullptr, -1);
    return;
  }
  // With T from 0 to 100 and a depth of 5, P.X = 0 gives 0 to 95 and P.X = 5 gives 5 to 100, so
  // shifted copies stay within T.
  const TRect r{T.Left + P.X, T.Top + P.Y, T.Right - DepthDelta.X + P.X, T.Bottom - DepthDelta.Y + P.Y};
  const bool endEllipsis = IsInplace && (PaintOptions & kxEndEllipsisPaintOption) != 0;
  K.DrawText(Text, r,
             TkxTextFlags(CalculateLabelTextFlags(0, alignment_->Horz(), alignment_->Vert(), ShowAccelChar, false, 0,
                                                  WordWrap, endEllipsis)),
             true);
}
