/*
 * Draws the Office 2003 look by answering the base painters' colour questions from the Office11
 * colour variables and by replacing the drawing of header cells, expand boxes and frames. A header
 * goes from PaintHeader, which removes the cell's background event, to the ultra-flat painter,
 * while PaintHeaderBorder and PaintCellContent supply the shaded edges and the gradient. The four
 * header colour methods feed the border, gradient, sort mark and band line, so overriding one of
 * them shifts these together. Scroll bars and tool buttons are handed to the native painter.
 * Colours are read at each call and nothing is cached here, so a changed scheme shows at the next
 * paint.
 */
#include "controls/foundation/looks/kx_office11_painter.h"

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/graphics/kd_office11_paint.h"
#include "controls/foundation/looks/kx_native_painter.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/raster/raster_ops.h"

using kdOffice11::MixColors;

namespace {

// Used as a bit position: PaintScrollBarElement passes 1u << 12, which is 0x1000, as the set of
// themed types to ask about.
constexpr ThemedObjectType kScrollBarType = 12;

// Works on a copy, so the caller's cell keeps its event. With the event empty, PaintCellContent
// goes straight to its own gradient background.
TkxCellText WithoutBackgroundEvent(const TkxCellText& Cell) {
  TkxCellText cell = Cell;
  cell.OnDrawBackground = nullptr;
  return cell;
}

}  // namespace

// The painter is built on the first call and lives until the program ends. Callers share it and
// must not delete it.
const TkxOffice11LookAndFeelPainter* TkxOffice11LookAndFeelPainter::Class() {
  static const TkxOffice11LookAndFeelPainter painter;
  return &painter;
}

TkxPainterStyle TkxOffice11LookAndFeelPainter::GetStyleCode() const { return pstOffice11; }

void TkxOffice11LookAndFeelPainter::PaintCellContent(TkxCanvas& Canvas, const TRect& Bounds,
                                                     const TRect& TextBounds, TkxButtonState State,
                                                     const TkxCellText& Cell, bool Plain) const {
  const HDC dc = Canvas.GetHandle();
  // The event runs first and returns true when it has painted the background itself. A missing
  // event or a false result leads to the gradient below.
  if (!Cell.OnDrawBackground || !Cell.OnDrawBackground(Canvas, Bounds)) {
    const bool hot = State == kxbsHot;
    // A hot cell gets the same colour at both ends, which turns the gradient into a flat fill.
    // Other states run from the mixed top colour to the shade colour.
    const TColor top = hot ? Office11Color00 : GetHeaderTopColor();
    const TColor bottom = hot ? Office11Color00 : GetHeaderShadeColor();
    if (Plain) {
      FillDCRectWithColor(dc, Bounds, top);
    } else {
      // The solid part ends at Bottom - 3 and the gradient starts at Bottom - 4, so they share one
      // row and leave no gap. For Bounds from row 0 to 20, rows 0 to 16 are solid and rows 16 to
      // 19 hold the gradient.
      FillDCRectWithColor(dc, {Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom - 3}, top);
      GradientFillRect(dc, {Bounds.Left, Bounds.Bottom - 4, Bounds.Right, Bounds.Bottom}, top, bottom, false);
    }
  }
  if (Cell.Text != nullptr) DrawCellText(Canvas, TextBounds, Cell, Cell.TextColor);
  // The hot underline is drawn last so that it lies over the text. It reaches one pixel left of
  // Bounds and one row below it, onto the border: with Bottom = 20 it covers rows 18 to 20.
  if (State == kxbsHot)
    GradientFillRect(dc, {Bounds.Left - 1, Bounds.Bottom - 2, Bounds.Right, Bounds.Bottom + 1}, Office11Color22,
                     Office11Color23, false);
}

TColor TkxOffice11LookAndFeelPainter::PaletteShadowA() const { return Office11Color16; }
TColor TkxOffice11LookAndFeelPainter::PaletteLightA() const { return Office11WhiteColor; }
TColor TkxOffice11LookAndFeelPainter::PaletteFaceA() const { return Office11Color02; }
// Ignores its arguments and goes through PaletteTextD, so a derived painter that overrides
// PaletteTextD changes both colours. The other two-argument colours here forward in the same way.
TColor TkxOffice11LookAndFeelPainter::PaletteTextB(Integer, Integer) const { return PaletteTextD(); }
TColor TkxOffice11LookAndFeelPainter::PaletteShadowC() const { return Office11ShadowMixColor; }
TColor TkxOffice11LookAndFeelPainter::PaletteFaceB() const { return Office11Color00; }
TColor TkxOffice11LookAndFeelPainter::PaletteFaceC() const { return Office11Color32; }
TColor TkxOffice11LookAndFeelPainter::PaletteShadowD(Integer, Integer) const { return PaletteShadowC(); }
// Returns the computed header colour instead of a scheme colour, so this area matches the upper
// part of a header cell that is not hot.
TColor TkxOffice11LookAndFeelPainter::PaletteFaceE(Integer, Integer) const { return GetHeaderTopColor(); }
TColor TkxOffice11LookAndFeelPainter::GetFaceColor() const { return Office11Color02; }
TColor TkxOffice11LookAndFeelPainter::GetSelectionColor() const { return Office11Color33; }
TColor TkxOffice11LookAndFeelPainter::GetSelectionTextColor() const { return clWindowText; }
TColor TkxOffice11LookAndFeelPainter::GetSplitterBorderColor() const { return Office11Color35; }
TColor TkxOffice11LookAndFeelPainter::PaletteFaceG() const { return Office11Color34; }
TColor TkxOffice11LookAndFeelPainter::PaletteFaceJ() const { return Office11Color03; }
TColor TkxOffice11LookAndFeelPainter::PaletteFaceK(Integer, Integer) const { return PaletteFaceJ(); }
TColor TkxOffice11LookAndFeelPainter::PaletteFaceL() const { return Office11Color02; }
TColor TkxOffice11LookAndFeelPainter::PaletteWhiteB(Integer, Integer) const { return PaletteFaceG(); }

void TkxOffice11LookAndFeelPainter::PaintControlBorder(TkxCanvas& Canvas, const TRect& R) const {
  Canvas.FrameRect(R, Office11Color18);
}

TColor TkxOffice11LookAndFeelPainter::GetButtonFaceColor(TkxButtonState State) const {
  switch (State) {
    case kxbsHot: return Office11Color22;
    case kxbsPressed: return Office11Color24;
    // Disabled buttons use the system face colour, not one from the Office scheme. The default
    // branch covers the normal and the default button.
    case kxbsDisabled: return clBtnFace;
    default: return Office11Color02;
  }
}

TColor TkxOffice11LookAndFeelPainter::GetButtonGlyphColor(TkxButtonState State, TColor) const {
  // Tested first because pressed is special outside the Office theme schemes, where the glyph
  // takes the system's highlighted text colour. The caller's default colour is ignored in every
  // state, unlike in the base version.
  if (State == kxbsPressed && !IsOffice11ThemeScheme()) return clHighlightText;
  return State == kxbsDisabled ? Office11Color31 : Office11Color30;
}

// The default button keeps the ultra-flat frame. The last branch serves the remaining states, hot
// and pressed among them, with one shared highlight colour.
void TkxOffice11LookAndFeelPainter::PaintButtonFrame(TkxCanvas& Canvas, const TRect& R,
                                                     TkxButtonState State) const {
  switch (State) {
    case kxbsDefault: TkxUltraFlatLookAndFeelPainter::PaintButtonFrame(Canvas, R, State); break;
    case kxbsNormal: Canvas.FrameRect(R, clBtnText); break;
    case kxbsDisabled: Canvas.FrameRect(R, Office11Color31); break;
    default: Canvas.FrameRect(R, Office11Color21); break;
  }
}

// The scheme's 11 x 11 picture, its corners blended into what the canvas shows there; the corners
// are changed in the picture itself, so they stay until the next call.
void TkxOffice11LookAndFeelPainter::PaintExpandBox(TkxCanvas& Canvas, const TRect& R, bool Expanded,
                                                   TColor) const {
  const HBITMAP picture = Expanded ? Office11ExpandButtonMinus : Office11ExpandButtonPlus;
  // The picture is a shared bitmap variable that may not be loaded. In that case the box is left
  // out, and no device context has been created yet that would need releasing.
  if (picture == nullptr) return;
  const HDC target = Canvas.GetHandle();
  const HDC memory = CreateCompatibleDC(target);
  const HGDIOBJ old = SelectObject(memory, picture);
  // The background is sampled before the blit covers it. The top left corner has its own sample,
  // while the other three share the one at Right - 1, Bottom - 1. That point lies under the
  // picture's last pixel when R is 11 x 11: for R from 5 to 16 it is 15, which is 5 + 10.
  const TColor topLeft = MixColors(0xBFAE9E, TColor(GetPixel(target, R.Left, R.Top)), 25);
  const TColor others = MixColors(0x5F462E, TColor(GetPixel(target, R.Right - 1, R.Bottom - 1)), 25);
  SetPixel(memory, 0, 0, COLORREF(topLeft));
  for (const TPoint p : {TPoint{10, 10}, TPoint{0, 10}, TPoint{10, 0}}) SetPixel(memory, p.X, p.Y, COLORREF(others));
  BitBlt(target, R.Left, R.Top, 11, 11, memory, 0, 0, SRCCOPY);
  // The old bitmap has to go back in before DeleteDC. GDI lets a bitmap be selected into one
  // device context at a time, and the shared picture is needed again at the next call.
  SelectObject(memory, old);
  DeleteDC(memory);
}

// The base answer is true. Here PaintExpandBox mixes its corners with pixels already on the
// canvas, so what surrounds the box has to be painted before it.
bool TkxOffice11LookAndFeelPainter::IsExpandBoxPaintedFirst() const { return false; }
void TkxOffice11LookAndFeelPainter::PaintSmallExpandBox(TkxCanvas& Canvas, const TRect& R, bool Expanded, TColor,
                                                        TColor BkColor) const {
  // The small box uses the same picture, which brings its own frame and interior. The frame colour
  // is dropped, and PaintExpandBox does not use the colour it is passed.
  PaintExpandBox(Canvas, R, Expanded, BkColor);
}
// Must equal the 11 x 11 pixels that PaintExpandBox copies. GetSmallExpandBoxSize forwards here
// because both boxes share the picture, where the base small box is 9.
Integer TkxOffice11LookAndFeelPainter::GetExpandBoxSize() const { return 11; }
Integer TkxOffice11LookAndFeelPainter::GetSmallExpandBoxSize() const { return GetExpandBoxSize(); }

// Hot, pressed and disabled boxes share the button colours. For other states the call names
// TkxCustomLookAndFeelPainter directly, skipping the painters between, and gets clWindow.
TColor TkxOffice11LookAndFeelPainter::GetCheckBoxFaceColor(TkxButtonState State) const {
  if (State == kxbsHot || State == kxbsPressed || State == kxbsDisabled) return GetButtonFaceColor(State);
  return TkxCustomLookAndFeelPainter::GetCheckBoxFaceColor(State);
}

void TkxOffice11LookAndFeelPainter::PaintHeader(TkxCanvas& Canvas, const TRect& Bounds, const TRect& TextBounds,
                                                TkxBorders Neighbours, TkxBorders Borders, TkxButtonState State,
                                                const TkxCellText& Cell, bool LastItem, bool) const {
  // Clearing the event keeps a cell's own background handler from replacing the header gradient.
  // The second flag is not passed on; false is sent instead.
  TkxUltraFlatLookAndFeelPainter::PaintHeader(Canvas, Bounds, TextBounds, Neighbours, Borders, State,
                                              WithoutBackgroundEvent(Cell), LastItem, false);
}

// Draws top and bottom first, so the side columns settle the pixels near the corners. For R of 20
// rows with a left neighbour, the left column ends as top colour in row 1, light in rows 2 to 16,
// a mix in row 17 and shade in row 18. Without a neighbour, light fills rows 1 to 17 and row 18 is
// shade.
void TkxOffice11LookAndFeelPainter::PaintHeaderBorder(TkxCanvas& Canvas, const TRect& R, TkxBorders Neighbours,
                                                      TkxBorders Borders) const {
  const TColor t = GetHeaderTopColor(), s = GetHeaderShadeColor(), d = GetHeaderDarkColor(),
               l = GetHeaderLightColor();
  if (Borders.Contains(bTop)) Canvas.FillSolidRect({R.Left, R.Top, R.Right, R.Top + 1}, t);
  if (Borders.Contains(bBottom)) Canvas.FillSolidRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, d);
  if (Borders.Contains(bLeft)) {
    Canvas.SetPixel(R.Left, R.Top + 1, t);
    Integer top = R.Top + 1, bottom = R.Bottom - 2;
    if (Neighbours.Contains(bLeft)) {
      Canvas.SetPixel(R.Left, R.Top + 2, t);
      Canvas.SetPixel(R.Left, R.Bottom - 3, MixColors(t, s, 25));
      Canvas.SetPixel(R.Left, R.Bottom - 2, s);
      top = R.Top + 2;
      bottom = R.Bottom - 3;
    } else {
      Canvas.SetPixel(R.Left, R.Bottom - 2, s);
    }
    Canvas.FillSolidRect({R.Left, top, R.Left + 1, bottom}, l);
  }
  if (Borders.Contains(bRight)) {
    const Integer x = R.Right - 1;
    Integer top = R.Top + 1, bottom = R.Bottom - 2;
    // Beside a neighbour the dark line is shortened and its ends fade into the cell colours, so it
    // reads as a divider. Without one it runs nearly the full height, and the pixels at R.Top and
    // R.Bottom - 2 are half mixes that soften the corners.
    if (Neighbours.Contains(bRight)) {
      Canvas.SetPixel(x, R.Top + 1, t);
      Canvas.SetPixel(x, R.Top + 2, t);
      Canvas.SetPixel(x, R.Bottom - 3, MixColors(t, s, 25));
      Canvas.SetPixel(x, R.Bottom - 2, s);
      top = R.Top + 2;
      bottom = R.Bottom - 3;
    } else {
      Canvas.SetPixel(x, R.Top, MixColors(t, d, 50));
      Canvas.SetPixel(x, R.Bottom - 2, MixColors(s, d, 50));
    }
    Canvas.FillSolidRect({x, top, x + 1, bottom}, d);
  }
}

void TkxOffice11LookAndFeelPainter::PaintHeaderSection(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders,
                                                       TkxButtonState State, const TkxCellText& Cell) const {
  PaintHeader(Canvas, R, R, {}, Borders, State, WithoutBackgroundEvent(Cell), false, false);
  // The pressed look is made by inverting the finished section, so this has to come after
  // PaintHeader. The base version has no such step and moves the text instead.
  if (State == kxbsPressed) InvertHeaderRect(Canvas, R);
}

void TkxOffice11LookAndFeelPainter::PaintSortMark(TkxCanvas& Canvas, const TRect& R, bool Ascending) const {
  PaintSortTriangle(Canvas, R, Ascending, GetHeaderLightColor(), GetHeaderDarkColor());
}

// Claims all four sides whatever the neighbours are. GetHeaderPaintRect therefore finds no side
// left over to grow, and a header keeps the rectangle it was given.
TkxBorders TkxOffice11LookAndFeelPainter::GetHeaderBorders(TkxBorders) const { return kxBordersAll; }
Integer TkxOffice11LookAndFeelPainter::GetHeaderBorderWidth() const { return 1; }
bool TkxOffice11LookAndFeelPainter::HeaderShowsHotState() const { return true; }
TColor TkxOffice11LookAndFeelPainter::GetBandLineColor() const { return GetHeaderDarkColor(); }

void TkxOffice11LookAndFeelPainter::PaintScrollBarElement(TkxCanvas& Canvas, bool Horizontal, const TRect& R,
                                                          TkxScrollBarElement Element,
                                                          TkxButtonState State) const {
  // The choice is made again at each call, so switching visual styles on or off takes effect at
  // the next paint.
  const TkxLookAndFeelPainterClass painter = AreVisualStylesAvailable(1u << kScrollBarType)
                                                 ? TkxWinXPLookAndFeelPainter::Class()
                                                 : TkxStandardLookAndFeelPainter::Class();
  painter->PaintScrollBarElement(Canvas, Horizontal, R, Element, State);
}

void TkxOffice11LookAndFeelPainter::PaintSizeGrip(TkxCanvas& Canvas, const TRect& R, TColor BkColor) const {
  // The fill comes first because the dotted grip covers only part of R.
  Canvas.FillSolidRect(R, BkColor);
  PaintDottedSizeGrip(Canvas.GetHandle(), R, clDefault, clDefault);
}

void TkxOffice11LookAndFeelPainter::PaintHeaderWithMarkers(TkxCanvas& Canvas, const TRect& R, TkxBorders,
                                                           const TkxCellText& Cell, Integer MarkerPositions,
                                                           Integer MarkerOffset) const {
  // The outermost pixel on each side is left as it is. The event gets this smaller rectangle as
  // well, so a custom background stays inside the same edge.
  const TRect inner = ShrinkRect(R, 1);
  if (!Cell.OnDrawBackground || !Cell.OnDrawBackground(Canvas, inner)) Canvas.FillSolidRect(inner, Cell.BkColor);
  if (Cell.Text != nullptr) {
    // A copy is changed, so the caller's alignment survives. The ellipsis is switched off here,
    // which the base version does not do.
    TkxCellText centred = Cell;
    centred.HorzAlign = taCenter;
    centred.VertAlign = kxvaCenter;
    centred.MultiLine = false;
    centred.EndEllipsis = false;
    DrawCellText(Canvas, inner, centred, Cell.TextColor);
  }
  PaintEdgeMarkers(Canvas, R, clWindowText, MarkerOffset, MarkerPositions);
}

void TkxOffice11LookAndFeelPainter::PaintContentFrame(TkxCanvas& Canvas, const TRect& R) const {
  Canvas.FrameRect(R, GetSplitterBorderColor());
}

void TkxOffice11LookAndFeelPainter::PaintToolButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State) const {
  // Goes to the native painter without a check first, unlike the scroll bar, since that painter
  // has its own fallback.
  TkxWinXPLookAndFeelPainter::Class()->PaintToolButton(Canvas, R, State);
}

TColor TkxOffice11LookAndFeelPainter::GetFrameColorForState(TkxButtonState State) const {
  // Everything except the normal state takes the highlight colour, and that includes the disabled
  // state.
  return State == kxbsNormal ? GetHeaderDarkColor() : Office11Color21;
}
TColor TkxOffice11LookAndFeelPainter::GetTabEdgeColor() const { return GetHeaderDarkColor(); }
TColor TkxOffice11LookAndFeelPainter::GetHighlightFrameColor() const { return Office11Color21; }

TColor TkxOffice11LookAndFeelPainter::GetHeaderShadeColor() const { return Office11Color01; }
TColor TkxOffice11LookAndFeelPainter::GetHeaderDarkColor() const { return Office11Color14; }
TColor TkxOffice11LookAndFeelPainter::GetHeaderLightColor() const { return Office11Color15; }
TColor TkxOffice11LookAndFeelPainter::GetHeaderTopColor() const {
  // A half mix of the two scheme colours. Hot cells use Office11Color00 unmixed, so hovering
  // visibly changes the header even before the underline is drawn.
  return MixColors(Office11Color00, Office11Color01, 50);
}
