/*
 * Draws and measures the small parts that editors share: arrows, border lines, glyphs, colour
 * fills and embedded buttons. Most shapes end as rectangle fills with a brush from the shared
 * cache, and no routine here deletes a brush it was given or fetched. One flag is kept between
 * calls: it is written when the unit starts and read by the hot-light colour queries, which answer
 * with the fallback blue until then. Button widths and paddings come from the insets of an open
 * theme class or from fixed numbers.
 */
#include "controls/editors/framework/kx_edit_utils.h"

#include <algorithm>
#include <array>
#include <memory>

#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_solid_brush_cache.h"
#include "controls/foundation/looks/kx_classic_painters.h"
#include "controls/foundation/looks/kx_native_painter.h"
#include "controls/foundation/looks/kx_office11_painter.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/fonts/font_types.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/os/system/os_version.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/graphics/font_handle.h"
#include "platform/ui/graphics/pen.h"
#include "platform/user/system/system_metrics.h"

namespace {

bool hotLightColorSupported = false;

// Floor division for the centring of arrows (a negative difference moves the block up or left).
Integer FloorHalf(Integer Value) { return Value >= 0 ? Value / 2 : -((-Value + 1) / 2); }


// The content insets of part 1, state 1 of an open theme class: the content rectangle of
// (0, 0, 100, 100) against that rectangle.
TRect ThemeContentInsets(TCanvas* Canvas, HTHEME Theme) {
  // The 100-pixel box is a probe: the insets are differences, so its size cancels out. The content
  // rectangle starts as a copy of the box, so a call that fails without writing it yields four
  // zero insets.
  const TRect box{0, 0, 100, 100};
  TRect content = box;
  kdUxTheme::GetThemeBackgroundContentRect(Theme, Canvas->Handle(), 1, 1, box, content);
  // The result holds four margins, not a position: a content rectangle of (3, 2, 97, 98) gives 3,
  // 2, 3, 2.
  return TRect{content.Left - box.Left, content.Top - box.Top, box.Right - content.Right, box.Bottom - content.Bottom};
}

// The brush belongs to the cache and must not be deleted here. FillRect leaves out the right and
// bottom edges, so (0, 0, 1, 1) paints one pixel.
void FillWithCachedBrush(TCanvas* Canvas, const TRect& R, TColor AColor) {
  FillRect(Canvas->Handle(), &R, GetCachedSolidBrush(AColor));
}

}  // namespace

// --- Arrows and lines ---

TSize CalcEditArrowSize(const TSize& AContentSize, TkxGlyphDirection ADirection) {
  // For a content of 12 x 9 the smaller side gives (9 - 1) / 2 = 4, raised to 5, so a down arrow
  // is 5 x 3 and a right arrow 3 x 5. A content of 0 still gives 1 x 1.
  Integer a = (std::min(AContentSize.cx, AContentSize.cy) - 1) / 2;
  // An odd base is needed for a one-pixel apex in the middle. PaintEditArrow rebuilds the base as
  // 2 x size - 1, which matches: a base of 5 has size 3, and 2 x 3 - 1 is 5.
  if (a % 2 == 0) ++a;
  const TSize upDown{a, a / 2 + 1};
  return ADirection == gdUp || ADirection == gdDown ? upDown : TSize{upDown.cy, upDown.cx};
}

void PaintEditArrow(TCanvas* Canvas, const TSize& AArrowSize, const TRect& R, TColor AColor, bool AOffsetContent,
                    bool AIsDoubleArrow, TkxGlyphDirection ADirection) {
  // One part of AArrowSize is used: the height for up and down, the width for left and right. The
  // base follows from it, so a size with other proportions is not drawn as given.
  const bool vertical = ADirection == gdUp || ADirection == gdDown;
  // The arrow's size runs along its direction; its base is 2 x size - 1 across.
  const Integer size = vertical ? AArrowSize.cy : AArrowSize.cx;
  const Integer count = AIsDoubleArrow ? 2 : 1;
  // The block is what gets centred, both arrows of a double one together: size 3 pointing down
  // takes 5 x 6 pixels. In a rectangle 10 wide it starts (10 - 5) / 2 = 2 pixels from the left; in
  // one 4 wide it starts 1 pixel outside.
  const Integer blockW = vertical ? 2 * size - 1 : count * size;
  const Integer blockH = vertical ? count * size : 2 * size - 1;
  Integer x = R.Left + FloorHalf(R.Width() - blockW);
  Integer y = R.Top + FloorHalf(R.Height() - blockH);
  if (AOffsetContent) {
    ++x;
    ++y;
  }
  const HBRUSH brush = GetCachedSolidBrush(AColor);
  const HDC dc = Canvas->Handle();
  for (Integer arrow = 0; arrow < count; ++arrow) {
    for (Integer line = 0; line < size; ++line) {
      // Lines are counted from the apex: line i is 2 i + 1 pixels long.
      const bool fromApex = ADirection == gdUp || ADirection == gdLeft;
      // Up and left arrows meet their apex first, the others last. A down arrow of size 3 runs
      // through steps 2, 1, 0 and so draws lines of 5, 3 and 1 pixels.
      const Integer step = fromApex ? line : size - 1 - line;
      // The second arrow of a pair starts right after the last line of the first, with no gap.
      const Integer along = arrow * size + line;
      TRect r = vertical ? TRect{x + size - 1 - step, y + along, x + size + step, y + along + 1}
                         : TRect{x + along, y + size - 1 - step, x + along + 1, y + size + step};
      FillRect(dc, &r, brush);
    }
  }
}

// R is changed in place, so a second call with the same R draws the next border inside the first.
// The left and right lines take the full height and own the corners; the top and bottom lines then
// run between them on the narrowed R.
void DrawBorderSides(TCanvas* Canvas, TRect& R, Integer ASides, TColor AColor) {
  if (ASides & kxSideLeft) {
    // The end point is Bottom - 1 because DrawPolyLineColored paints its last point too.
    const TPoint points[] = {{R.Left, R.Top}, {R.Left, R.Bottom - 1}};
    DrawPolyLineColored(Canvas, points, 2, true, AColor);
    ++R.Left;
  }
  if (ASides & kxSideRight) {
    const TPoint points[] = {{R.Right - 1, R.Top}, {R.Right - 1, R.Bottom - 1}};
    DrawPolyLineColored(Canvas, points, 2, true, AColor);
    --R.Right;
  }
  if (ASides & kxSideTop) {
    const TPoint points[] = {{R.Left, R.Top}, {R.Right - 1, R.Top}};
    DrawPolyLineColored(Canvas, points, 2, true, AColor);
    ++R.Top;
  }
  if (ASides & kxSideBottom) {
    const TPoint points[] = {{R.Left, R.Bottom - 1}, {R.Right - 1, R.Bottom - 1}};
    DrawPolyLineColored(Canvas, points, 2, true, AColor);
    --R.Bottom;
  }
}

// An empty list draws nothing, and a single point in pixel mode draws one pixel. Pixel mode suits
// horizontal and vertical segments; a slanting one would fill its whole bounding rectangle.
void DrawPolyLineColored(TCanvas* Canvas, const TPoint* APoints, Integer ACount, bool APixelMode, TColor AColor) {
  if (ACount <= 0) return;
  const TPoint& last = APoints[ACount - 1];
  // GDI polylines leave out their final pixel, so it is set separately. The canvas pen keeps
  // AColor afterwards.
  if (!APixelMode) {
    Canvas->Pen()->SetColor(AColor);
    Canvas->Polyline(APoints, ACount);
    Canvas->SetPixels(last.X, last.Y, AColor);
    return;
  }
  for (Integer i = 0; i + 1 < ACount; ++i) {
    const TPoint& a = APoints[i];
    const TPoint& b = APoints[i + 1];
    // The segment's pixels from a up to (not including) b, whichever way it runs.
    TRect r{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1, std::max(a.Y, b.Y) + 1};
    // The box of both points has its end at b cut off, so that a joint is painted by the segment
    // that starts there. From (0, 0) to (4, 0) the fill is (0, 0, 4, 1); run backwards it is (1,
    // 0, 5, 1).
    if (b.X > a.X) --r.Right;
    if (b.X < a.X) ++r.Left;
    if (b.Y > a.Y) --r.Bottom;
    if (b.Y < a.Y) ++r.Top;
    FillWithCachedBrush(Canvas, r, AColor);
  }
  // No segment paints its own end, so the last point is still open after the loop.
  FillWithCachedBrush(Canvas, TRect{last.X, last.Y, last.X + 1, last.Y + 1}, AColor);
}

// --- Glyphs and images ---

bool IsBitmapPaintable(TBitmap* ABitmap) {
  // The null test comes first, so callers can pass a missing glyph without a check of their own.
  return ABitmap != nullptr && !ABitmap->Empty() && ABitmap->Width() > 0 && ABitmap->Height() > 0;
}

// AGlyph is read at once and must not be null; IsBitmapPaintable is the test to make beforehand.
// When ABuffer is given, ABackgroundColor has no effect, and whatever the buffer already holds is
// drawn along with the glyph.
void PaintGlyph(TCanvas* ACanvas, Integer X, Integer Y, TBitmap* ABuffer, TColor ABackgroundColor, bool AEnabled,
                TBitmap* AGlyph) {
  const Integer w = AGlyph->Width(), h = AGlyph->Height();
  if (AEnabled) {
    TCanvas* target = ABuffer != nullptr ? ABuffer->Canvas() : ACanvas;
    TBrush* brush = target->Brush();
    // The brush belongs to the caller's canvas or buffer, so its style and colour are put back
    // after the copy.
    const TBrushStyle savedStyle = brush->Style();
    const TColor savedColor = brush->Color();
    if (ABuffer != nullptr || ABackgroundColor == clNone) brush->SetStyle(bsClear);
    else brush->SetColor(ABackgroundColor);
    const TPoint at = ABuffer != nullptr ? TPoint{0, 0} : TPoint{X, Y};
    target->BrushCopy(TRect{at.X, at.Y, at.X + w, at.Y + h}, AGlyph, TRect{0, 0, w, h}, AGlyph->TransparentColor());
    // The style goes back after the colour, so that it has the last word should setting a colour
    // also touch the style.
    brush->SetColor(savedColor);
    brush->SetStyle(savedStyle);
    if (ABuffer != nullptr) ACanvas->Draw(X, Y, ABuffer);
    return;
  }
  // The disabled look is made by an image list, so the glyph goes into a one-image list that lives
  // for this call. The final false in the Draw calls below asks for that look.
  TCustomImageList images(nullptr, w, h);
  images.AddMasked(AGlyph, AGlyph->TransparentColor());
  // With a background colour and no buffer, the image is composed off-screen and reaches the
  // canvas in a single draw. With neither, it is drawn straight over what the canvas already
  // shows.
  if (ABuffer == nullptr && ABackgroundColor != clNone) {
    TBitmap temporary;
    temporary.SetSize(w, h);
    temporary.Canvas()->Brush()->SetColor(ABackgroundColor);
    temporary.Canvas()->FillRect(TRect{0, 0, w, h});
    images.Draw(temporary.Canvas(), 0, 0, 0, false);
    ACanvas->Draw(X, Y, &temporary);
  } else if (ABuffer != nullptr) {
    images.Draw(ABuffer->Canvas(), 0, 0, 0, false);
    ACanvas->Draw(X, Y, ABuffer);
  } else {
    images.Draw(ACanvas, X, Y, 0, false);
  }
}

void PaintGlyphOnCanvas(TkxCanvas& ACanvas, Integer X, Integer Y, TBitmap* ABuffer, TColor ABackgroundColor,
                        bool AEnabled, TBitmap* AGlyph) {
  PaintGlyph(ACanvas.Canvas(), X, Y, ABuffer, ABackgroundColor, AEnabled, AGlyph);
}

// AImageList must not be null. Only R's top-left corner counts: the image is neither scaled to R
// nor clipped to it. ABackgroundColor is used for the temporary bitmap, not for a given buffer.
void DrawImageListImage(TCanvas* Canvas, TCustomImageList* AImageList, Integer AImageIndex, TBitmap* ABuffer,
                        bool AEnabled, TColor ABackgroundColor, const TRect& R) {
  // Owns just the bitmap made here; a caller's buffer is borrowed through the plain pointer and
  // stays alive.
  std::unique_ptr<TBitmap> temporary;
  TBitmap* target = ABuffer;
  if (target == nullptr) {
    temporary = std::make_unique<TBitmap>();
    temporary->SetSize(AImageList->Width(), AImageList->Height());
    temporary->Canvas()->Brush()->SetColor(ABackgroundColor);
    temporary->Canvas()->FillRect(TRect{0, 0, AImageList->Width(), AImageList->Height()});
    target = temporary.get();
  }
  AImageList->Draw(target->Canvas(), 0, 0, AImageIndex, AEnabled);
  Canvas->Draw(R.Left, R.Top, target);
}

// --- Button sizes ---

Integer GetEditButtonWidth(TCanvas* Canvas, const TkxEditButtonViewInfo& AButton) {
  HTHEME theme = nullptr;
  if (AButton.Data.NativeStyle) theme = OpenThemeOfType(AButton.Data.ComboBoxStyle ? kThemedComboBox : kThemedButton);
  // These 4 pixels also serve a native button whose theme class does not open.
  Integer margins = 4;
  if (theme != nullptr) {
    const TRect insets = ThemeContentInsets(Canvas, theme);
    margins = insets.Left + insets.Right;
  }
  Integer width = AButton.Data.Width;
  // A width below 1 means that none was set. With margins of 4, a set width of 20 stays 20 and one
  // of 2 becomes 4.
  if (width >= 1) return std::max(width, margins);
  if (AButton.Data.Kind == bkGlyph && IsBitmapPaintable(AButton.Glyph)) return AButton.Glyph->Width() + margins;
  // A caption 30 pixels wide needs 4 + 30 + 3 = 37. A glyph button without a paintable bitmap
  // lands here too, gets 0, and so takes the scroll bar size below. The canvas is used for text
  // and for theme insets.
  const Integer natural =
      AButton.Data.Kind == bkText ? margins + Canvas->TextWidth(AButton.Data.VisibleCaption) + 3 : 0;
  width = GetSystemMetrics(SM_CYHSCROLL);
  return std::max(width, natural);
}

Integer GetNativeInnerEditHeightCorrection(const TkxCustomEditProperties& AProperties, bool AIsInplace) {
  // Count includes hidden buttons, so one invisible button is enough for the correction.
  return AIsInplace && AProperties.Buttons()->Count() > 0 ? 1 : 0;
}

Integer GetButtonContentPadding(TCanvas* Canvas, TkxEditButtonStyle AButtonsStyle, bool ANativeStyle) {
  // Native style decides first and AButtonsStyle is then ignored. The insets are those of the push
  // button class, even for a button with the combo-box look.
  if (ANativeStyle) {
    const HTHEME theme = OpenThemeOfType(kThemedButton);
    if (theme == nullptr) return 0;
    const TRect insets = ThemeContentInsets(Canvas, theme);
    return insets.Top + insets.Bottom;
  }
  switch (AButtonsStyle) {
    case btsDefault: return 0;
    case bts3D: return 4;
    default: return 2;
  }
}

// --- Colours and painters ---

bool DetectHotLightColorSupport(const OSVERSIONINFO& AVersion) {
  return (AVersion.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && AVersion.dwMinorVersion != 0) ||
         (AVersion.dwPlatformId == VER_PLATFORM_WIN32_NT && AVersion.dwMajorVersion == 5);
}

bool IsHotLightColorSupported() { return hotLightColorSupported; }

TColor GetHotLightColor() {
  // Colour values hold blue in the high byte, so 0xFF0000 is blue and not red.
  return hotLightColorSupported ? TColor(GetSysColor(COLOR_HOTLIGHT)) : TColor(0xFF0000);
}

TColor GetHighlightBorderColor(bool IsOffice11) { return IsOffice11 ? Office11Color21 : clHighlight; }

TColor GetFlatButtonStateColor(bool IsPressed, bool IsOffice11) {
  const TkxButtonState state = IsPressed ? kxbsPressed : kxbsHot;
  if (IsOffice11) return TkxOffice11LookAndFeelPainter::Class()->GetButtonFaceColor(state);
  return TkxUltraFlatLookAndFeelPainter::Class()->GetButtonFaceColor(state);
}

TkxLookAndFeelPainterClass SelectLookAndFeelPainterClass(bool ANativeStyle, TkxLookAndFeelKind AKind) {
  // AKind counts only when this test fails, so a native request without visual styles still gets a
  // painter, as does a kind that the switch does not list.
  if (ANativeStyle && AreVisualStylesAvailable(0)) return TkxWinXPLookAndFeelPainter::Class();
  switch (AKind) {
    case lfFlat: return TkxFlatLookAndFeelPainter::Class();
    case lfUltraFlat: return TkxUltraFlatLookAndFeelPainter::Class();
    case lfOffice11: return TkxOffice11LookAndFeelPainter::Class();
    default: return TkxStandardLookAndFeelPainter::Class();
  }
}

// --- Text flags ---

UINT MapTextOutFlagsToDrawTextFlags(TkxTextOutFlags AFlags) {
  UINT result = 0;
  // Alignments are numbers within a masked field, so they are compared whole, while the options
  // below are single bits. Left and top need no output because DT_LEFT and DT_TOP are 0.
  if ((AFlags & tofVertMask) == tofCenterVert) result |= DT_VCENTER;
  if ((AFlags & tofHorzMask) == tofRight) result |= DT_RIGHT;
  if (AFlags & tofSingleLine) result |= DT_SINGLELINE;
  if (AFlags & tofWordBreak) result |= DT_WORDBREAK;
  if (AFlags & tofCalcRect) result |= DT_CALCRECT;
  if (AFlags & tofExpandTabs) result |= DT_EXPANDTABS;
  return result;
}

TkxTextOutFlags MapDrawTextFlagsToTextOutFlags(UINT AFlags) {
  // Starting from 0 lets the alignment modes be set with a plain OR, since each field is written
  // at most once.
  TkxTextOutFlags result = 0;
  if (AFlags & DT_VCENTER) result |= tofCenterVert;
  if (AFlags & DT_RIGHT) result |= tofRight;
  if (AFlags & DT_SINGLELINE) result |= tofSingleLine;
  if (AFlags & DT_WORDBREAK) result |= tofWordBreak;
  if (AFlags & DT_CALCRECT) result |= tofCalcRect;
  if (AFlags & DT_EXPANDTABS) result |= tofExpandTabs;
  return result;
}

// --- Filling and fonts ---

void FillRectWithColor(TCanvas* Canvas, const TRect& R, TColor AColor) { FillWithCachedBrush(Canvas, R, AColor); }

void FillRectWithBrush(HDC DC, const TRect& R, HBRUSH ABrush) { FillRect(DC, &R, ABrush); }

void FillFrameWithBrush(TCanvas* Canvas, const TRect& Outer, const TRect& Inner, HBRUSH ABrush) {
  if (IsRectEmpty(&Outer) || Outer == Inner) return;
  const HDC dc = Canvas->Handle();
  // This must come before the strips, which take their edges from Inner and would be meaningless
  // for an empty one.
  if (IsRectEmpty(&Inner)) return FillRectWithBrush(dc, Outer, ABrush);
  // For (0, 0, 10, 10) around (2, 2, 8, 8) the side strips are 2 x 10 and the top and bottom ones
  // 6 x 2, so no pixel is filled twice. Inner is expected to lie within Outer, as its edges are
  // not clipped.
  const std::array<TRect, 4> strips = {TRect{Outer.Left, Outer.Top, Inner.Left, Outer.Bottom},
                                       TRect{Inner.Left, Outer.Top, Inner.Right, Inner.Top},
                                       TRect{Inner.Left, Inner.Bottom, Inner.Right, Outer.Bottom},
                                       TRect{Inner.Right, Outer.Top, Outer.Right, Outer.Bottom}};
  for (const TRect& strip : strips)
    if (!IsRectEmpty(&strip)) FillRectWithBrush(dc, strip, ABrush);
}

void SetCanvasFontFromLogFont(TCanvas* Canvas, const LOGFONTA& ALogFont) {
  Canvas->Font()->SetData(FontDataOf(ALogFont));
}

bool GetCanvasLogFont(TCanvas* Canvas, LOGFONTA& ALogFont) {
  // GetObjectA answers 0 on failure; ALogFont should then not be used.
  return GetObjectA(Canvas->Font()->Handle(), sizeof(LOGFONTA), &ALogFont) != 0;
}

// The start routine must run before the hot-light colour is asked for. The stop routine is empty
// because the unit holds nothing to release.
const Unit kxEditUtilsUnit = {"kxEditUtils",
                              [] { hotLightColorSupported = DetectHotLightColorSupport(GetVersionEx()); },
                              [] {}};
