/*
 * Holds the root painter that other looks derive from: neutral answers for colours, sizes and
 * flags, and general drawing built from smaller virtual steps. A header, for example, goes from
 * PaintHeader to the border step, then to the cell content and its text, and a derived painter can
 * replace any one of these. Steps with no neutral look have empty bodies. The painter keeps no
 * state of its own, but its methods set the canvas's pen, brush and font, and some leave them
 * changed, so call order matters there. Shared helpers for triangles, signs, chevrons and markers
 * serve the derived looks.
 */
#include "controls/foundation/looks/kx_painter.h"

#include <cmath>
#include <numbers>

#include "controls/foundation/classes/kx_classes.h"
#include "controls/foundation/graphics/kx_bitmap.h"
#include "controls/foundation/looks/kx_painter_resources.h"
#include "controls/foundation/looks/kx_radio_button_glyphs.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/system/system_metrics.h"

// Lets PaintRadioButton choose a glyph set from the virtual style code. Any style not listed,
// pstStandard included, gives the standard set.
TkxLookAndFeelKind StyleCodeToKind(TkxPainterStyle Style) {
  switch (Style) {
    case pstFlat: return lfFlat;
    case pstUltraFlat: return lfUltraFlat;
    case pstOffice11: return lfOffice11;
    default: return lfStandard;
  }
}

// Does not clamp: shrinking a 6 pixel wide rectangle by 4 puts Right left of Left. Callers that
// cannot accept this test the result with IsEmptyRect.
TRect ShrinkRect(const TRect& R, Integer N) { return {R.Left + N, R.Top + N, R.Right - N, R.Bottom - N}; }
// Right and Bottom are exclusive, so equal edges mean empty. An inverted rectangle, as ShrinkRect
// can produce, counts as empty too.
bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

namespace {

TRect OffsetPainterRect(TRect R, Integer DX, Integer DY) { return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY}; }

}  // namespace

// One instance, built on first use and shared by callers, who must not delete it.
TkxLookAndFeelPainterClass TkxCustomLookAndFeelPainter::Class() {
  static const TkxCustomLookAndFeelPainter painter;
  return &painter;
}

TkxTextFlags TkxCustomLookAndFeelPainter::CellTextFlags(const TkxCellText& Cell) {
  // Indexed directly by the cell's alignment values, so the order left, right, centre and top,
  // bottom, centre has to match the enumerations. Both values must lie in the range 0 to 2.
  static constexpr TkxTextFlags kHorz[] = {tfAlignLeft, tfAlignRight, tfAlignHCenter};
  static constexpr TkxTextFlags kVert[] = {tfAlignTop, tfAlignBottom, tfAlignVCenter};
  TkxTextFlags flags = kHorz[Cell.HorzAlign] | kVert[Cell.VertAlign];
  // Wrapping and single-line drawing exclude each other, so exactly one of the two flags is set.
  flags |= Cell.MultiLine ? tfWordBreak : tfSingleLine;
  if (Cell.EndEllipsis) flags |= tfEndEllipsis;
  return flags;
}

// Cell.Text is dereferenced without a test, so callers check it for null first. When the cell has
// a font, that font and the colour stay on the canvas afterwards.
void TkxCustomLookAndFeelPainter::DrawCellText(TkxCanvas& Canvas, const TRect& R, const TkxCellText& Cell,
                                               TColor Color) {
  // A clear brush keeps the text from painting a box over the background beneath. At the end the
  // style is set to solid, not to whatever it was before, and later fills count on that.
  Canvas.GetBrush()->SetStyle(bsClear);
  if (Cell.Font != nullptr) Canvas.GetFont()->Assign(Cell.Font);
  Canvas.GetFont()->SetColor(Color);
  Canvas.DrawText(*Cell.Text, R, CellTextFlags(Cell), true);
  Canvas.GetBrush()->SetStyle(bsSolid);
}

// The pen gets the same colour as the brush because Polygon outlines with the pen and fills with
// the brush. The corner points therefore belong to the visible triangle.
void TkxCustomLookAndFeelPainter::FillTriangle(TkxCanvas& Canvas, const TArrowPoints& Points, TColor Color) {
  Canvas.GetBrush()->SetStyle(bsSolid);
  Canvas.SetBrushColor(Color);
  Canvas.GetPen()->SetColor(Color);
  Canvas.Polygon(Points.P);
}

// Backgrounds, cell content, reserved.

void TkxCustomLookAndFeelPainter::FillBackground(TkxCanvas& Canvas, const TRect& R, bool Transparent, TColor Color,
                                                 TBitmap* Bitmap) const {
  // An opaque area takes the colour and ignores the bitmap. A transparent one is painted from the
  // bitmap if there is one and is otherwise left untouched.
  if (!Transparent) {
    Canvas.SetBrushColor(Color);
    Canvas.FillRect(R);
  } else if (Bitmap != nullptr) {
    Canvas.FillRect(R, Bitmap);
  }
}

void TkxCustomLookAndFeelPainter::PaintDropDownGlyph(TkxCanvas& Canvas, const TRect& R, TColor Color) const {
  Integer w = (R.Right - R.Left) / 2;
  // An odd width gives the triangle a single middle pixel for its tip. A 15 x 17 rectangle at the
  // origin gives w = 7 and h = 4, with corners (4,7), (10,7) and (7,10).
  if (w % 2 == 0) ++w;
  const Integer h = w / 2 + 1;
  // MulDiv rounds to the nearest value where integer division would cut off: for the 17 row
  // example, 13 / 2 becomes 7 and not 6.
  const TPoint p0{(R.Left + R.Right - w) / 2, MulDiv(R.Top + R.Bottom - h, 1, 2)};
  FillTriangle(Canvas, {{p0, {p0.X + w - 1, p0.Y}, {p0.X + w / 2, p0.Y + h - 1}}}, Color);
}

void TkxCustomLookAndFeelPainter::PaintCellContent(TkxCanvas& Canvas, const TRect& Bounds, const TRect& TextBounds,
                                                   TkxButtonState, const TkxCellText& Cell, bool) const {
  // The event returns true when it has drawn the background. Otherwise the cell's colour is filled
  // in, and in both cases the text follows on top.
  if (!Cell.OnDrawBackground || !Cell.OnDrawBackground(Canvas, Bounds)) {
    Canvas.SetBrushColor(Cell.BkColor);
    Canvas.FillRect(Bounds);
  }
  if (Cell.Text != nullptr) DrawCellText(Canvas, TextBounds, Cell, Cell.TextColor);
}

void TkxCustomLookAndFeelPainter::PaintReservedA(TkxCanvas&, const TRect&) const {}
void TkxCustomLookAndFeelPainter::PaintReservedB(TkxCanvas&, const TRect&) const {}

TRect TkxCustomLookAndFeelPainter::GetBandCellContentRect(const TRect& R) const {
  return ShrinkRect(R, GetBandCellBorderWidth());
}
// Keeps two more pixels between content and text. With the base border width of 0, a 50 x 20 cell
// has its text between columns 2 and 48 and rows 2 and 18.
TRect TkxCustomLookAndFeelPainter::GetBandCellTextRect(const TRect& R) const {
  return ShrinkRect(GetBandCellContentRect(R), 2);
}
// Derived looks override this, and PaintRadioButton reads it through the virtual call, so they get
// matching radio glyphs without replacing that method.
TkxPainterStyle TkxCustomLookAndFeelPainter::GetStyleCode() const { return pstStandard; }

// Palette colours.

TColor TkxCustomLookAndFeelPainter::PaletteWindowA() const { return clWindow; }
// The two numbers are ignored, and the answer comes from PaletteWindowA, so overriding that one
// method changes the variants as well.
TColor TkxCustomLookAndFeelPainter::PaletteWindowB(Integer, Integer) const { return PaletteWindowA(); }
TColor TkxCustomLookAndFeelPainter::PaletteWindowC(Integer, Integer) const { return PaletteWindowA(); }
TColor TkxCustomLookAndFeelPainter::PaletteWindowTextA() const { return clWindowText; }
TColor TkxCustomLookAndFeelPainter::PaletteShadowA() const { return clBtnShadow; }
TColor TkxCustomLookAndFeelPainter::PaletteLightA() const { return clBtnHighlight; }
TColor TkxCustomLookAndFeelPainter::PaletteTextA() const { return clBtnText; }
TColor TkxCustomLookAndFeelPainter::PaletteFaceA() const { return clBtnFace; }
TColor TkxCustomLookAndFeelPainter::PaletteTextB(Integer, Integer) const { return clBtnText; }
TColor TkxCustomLookAndFeelPainter::PaletteShadowB() const { return clBtnShadow; }
TColor TkxCustomLookAndFeelPainter::PaletteShadowC() const { return clBtnShadow; }
TColor TkxCustomLookAndFeelPainter::PaletteFaceB() const { return clBtnFace; }
TColor TkxCustomLookAndFeelPainter::PaletteFaceC() const { return clBtnFace; }
TColor TkxCustomLookAndFeelPainter::PaletteTextC() const { return clBtnText; }
TColor TkxCustomLookAndFeelPainter::PaletteShadowD(Integer, Integer) const { return clBtnShadow; }
TColor TkxCustomLookAndFeelPainter::PaletteFaceD() const { return clBtnFace; }
TColor TkxCustomLookAndFeelPainter::PaletteFaceE(Integer, Integer) const { return clBtnFace; }
TColor TkxCustomLookAndFeelPainter::PaletteTextD() const { return clBtnText; }
// TColor keeps blue in the high byte and red in the low one, so 0xFF0000 is pure blue and not red.
TColor TkxCustomLookAndFeelPainter::PaletteBlueA() const { return 0xFF0000; }
TColor TkxCustomLookAndFeelPainter::PaletteFaceF() const { return clBtnFace; }
TColor TkxCustomLookAndFeelPainter::PaletteTextE() const { return clBtnText; }
TColor TkxCustomLookAndFeelPainter::PaletteBlueB() const { return 0xFF0000; }
TColor TkxCustomLookAndFeelPainter::PaletteShadowH(Integer, Integer) const { return PaletteShadowB(); }
TColor TkxCustomLookAndFeelPainter::GetSizeGripAreaColor() const { return clBtnFace; }
// Passes both numbers on to PaletteFaceE, so a painter that overrides PaletteFaceE changes this
// colour too.
TColor TkxCustomLookAndFeelPainter::PaletteFaceM(Integer A, Integer B) const { return PaletteFaceE(A, B); }
// clDefault is a marker and not a real colour; PaintButton, for instance, compares against it to
// decide whether to choose its own colour.
TColor TkxCustomLookAndFeelPainter::PaletteDefaultA() const { return clDefault; }
TColor TkxCustomLookAndFeelPainter::PaletteBlackA() const { return 0; }
TColor TkxCustomLookAndFeelPainter::PaletteBlackB(Integer, Integer) const { return PaletteBlackA(); }
TColor TkxCustomLookAndFeelPainter::GetFaceColor() const { return clBtnFace; }
TColor TkxCustomLookAndFeelPainter::GetSelectionColor() const { return clHighlight; }
TColor TkxCustomLookAndFeelPainter::GetSelectionTextColor() const { return clHighlightText; }
TColor TkxCustomLookAndFeelPainter::PaletteWindowD() const { return clWindow; }
TColor TkxCustomLookAndFeelPainter::PaletteWindowTextB() const { return clWindowText; }
TColor TkxCustomLookAndFeelPainter::GetSplitterBorderColor() const { return 0x9D9DA1; }
TColor TkxCustomLookAndFeelPainter::PaletteFaceG() const { return clBtnFace; }
TColor TkxCustomLookAndFeelPainter::PaletteFaceH() const { return clBtnFace; }
// Read as blue D5, green FF, red FF, which gives a pale yellow.
TColor TkxCustomLookAndFeelPainter::PalettePaleYellowA() const { return 0xD5FFFF; }
TColor TkxCustomLookAndFeelPainter::PaletteWindowTextC() const { return clWindowText; }
TColor TkxCustomLookAndFeelPainter::PaletteSelectionA() const { return clHighlight; }
TColor TkxCustomLookAndFeelPainter::PaletteSelectionTextA() const { return clHighlightText; }
TColor TkxCustomLookAndFeelPainter::PaletteFaceI() const { return clBtnFace; }
TColor TkxCustomLookAndFeelPainter::PaletteFaceJ() const { return clBtnFace; }
TColor TkxCustomLookAndFeelPainter::PaletteTextF() const { return clBtnText; }
TColor TkxCustomLookAndFeelPainter::PaletteFaceK(Integer, Integer) const { return clBtnFace; }
TColor TkxCustomLookAndFeelPainter::PaletteWhiteA() const { return 0xFFFFFF; }
TColor TkxCustomLookAndFeelPainter::PaletteBlackC() const { return 0; }
TColor TkxCustomLookAndFeelPainter::PaletteFaceL() const { return clBtnFace; }
TColor TkxCustomLookAndFeelPainter::PaletteTextG() const { return clBtnText; }
TColor TkxCustomLookAndFeelPainter::PaletteWhiteB(Integer, Integer) const { return 0xFFFFFF; }
TColor TkxCustomLookAndFeelPainter::PaletteBlackD() const { return 0; }
TColor TkxCustomLookAndFeelPainter::PaletteBlackE() const { return 0; }
TColor TkxCustomLookAndFeelPainter::PaletteBlackF() const { return 0; }
TColor TkxCustomLookAndFeelPainter::PaletteSilverA() const { return 0xCFCFCF; }
TColor TkxCustomLookAndFeelPainter::PaletteWhiteC() const { return 0xFFFFFF; }
TColor TkxCustomLookAndFeelPainter::PaletteShadowE() const { return clBtnShadow; }
TColor TkxCustomLookAndFeelPainter::PaletteSkyA() const { return 0xF0CAA6; }
TColor TkxCustomLookAndFeelPainter::PaletteNavyA() const { return 0x800000; }
TColor TkxCustomLookAndFeelPainter::PaletteShadowF() const { return clBtnShadow; }
TColor TkxCustomLookAndFeelPainter::PaletteShadowG() const { return clBtnShadow; }

// Arrows.

TkxCustomLookAndFeelPainter::TArrowPoints TkxCustomLookAndFeelPainter::GetArrowPolygon(
    const TRect& Rect, TkxGlyphDirection Direction, bool Proportional, Integer Size) {
  TRect R = Rect;
  // Trims the longer side so that the arrow is sized from a nearly square area in the middle. A 20
  // x 11 rectangle has an excess of 9, loses 4 on each side and becomes 12 x 11; the odd pixel
  // stays.
  if (Proportional) {
    const Integer d = R.Width() - R.Height();
    if (d > 0) {
      R.Left += d / 2;
      R.Right -= d / 2;
    } else {
      R.Top += -d / 2;
      R.Bottom -= -d / 2;
    }
  }
  const bool vertical = Direction == gdUp || Direction == gdDown;
  // s is the arrow's depth from base to tip, about a quarter of the side along the base, and a
  // nonzero Size overrides it. The base is 2 * s - 1 pixels long, always odd, so the tip is
  // centred on one pixel. A down arrow in a 17 x 17 square gets s = 5 and corners (12,6), (8,10)
  // and (4,6).
  const Integer s = Size != 0 ? Size : ((vertical ? R.Right - R.Left : R.Bottom - R.Top) - 1) / 4 + 1;
  const Integer w = vertical ? 2 * s - 1 : s, h = vertical ? s : 2 * s - 1;
  const Integer x0 = (R.Left + R.Right - w) / 2, y0 = MulDiv(R.Top + R.Bottom - h, 1, 2);
  const Integer xc = (R.Left + R.Right - 1) / 2, yc = (R.Top + R.Bottom) / 2;
  const Integer x1 = x0 + w - 1, y1 = y0 + h - 1;
  switch (Direction) {
    case gdUp: return {{{xc, y0}, {x0, y1}, {x1, y1}}};
    case gdDown: return {{{x1, y0}, {xc, y1}, {x0, y0}}};
    case gdLeft: return {{{x1, y1}, {x0, yc}, {x1, y0}}};
    // Any direction other than up, down or left is treated as right.
    default: return {{{x0, y0}, {x1, yc}, {x0, y1}}};
  }
}

void TkxCustomLookAndFeelPainter::FillArrow(TkxCanvas& Canvas, const TRect& R, TkxGlyphDirection Direction,
                                            TColor Color) const {
  FillTriangle(Canvas, GetArrowPolygon(R, Direction, true, 0), Color);
}

// The arrow is measured from the full rectangle, not from what is left inside the frame, so it
// keeps its size with or without one. It is filled last because both branches paint the whole
// face.
void TkxCustomLookAndFeelPainter::PaintArrowButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                   TkxGlyphDirection Direction, bool WithFrame) const {
  const TArrowPoints points = GetArrowPolygon(R, Direction, false, 0);
  Canvas.GetBrush()->SetStyle(bsSolid);
  if (WithFrame) {
    PaintArrowButtonFrame(Canvas, R, State);
  } else {
    Canvas.SetBrushColor(GetButtonFaceColor(State));
    Canvas.FillRect(R);
  }
  FillTriangle(Canvas, points, GetButtonGlyphColor(State, clDefault));
}

void TkxCustomLookAndFeelPainter::PaintArrowButtonFrame(TkxCanvas& Canvas, const TRect& R,
                                                        TkxButtonState State) const {
  Canvas.GetBrush()->SetStyle(bsSolid);
  Canvas.SetBrushColor(GetButtonFaceColor(State));
  // The face goes first and the frame over it; in the other order the fill would wipe out the
  // frame.
  Canvas.FillRect(R);
  PaintButtonFrame(Canvas, R, State);
}

void TkxCustomLookAndFeelPainter::PaintScrollArrow(TkxCanvas& Canvas, const TRect& Rect, TkxButtonState State,
                                                   TkxGlyphDirection Direction) const {
  TRect R = Rect;
  // The shift happens before the polygon is computed, so the arrow moves as a whole. In this class
  // the shift is 0 and nothing moves until a derived look returns another value.
  if (State == kxbsPressed) R = OffsetPainterRect(R, GetPressedTextShift(), GetPressedTextShift());
  TArrowPoints points = GetArrowPolygon(R, Direction, true, 0);
  if (State != kxbsDisabled) {
    FillTriangle(Canvas, points, GetButtonGlyphColor(State, clDefault));
    return;
  }
  // A disabled arrow looks engraved: a highlight copy one pixel right and down, then the shadow
  // copy at the original place. The shadow must come second so that it covers the overlap and
  // leaves a thin light edge.
  for (TPoint& p : points.P) p = {p.X + 1, p.Y + 1};
  FillTriangle(Canvas, points, clBtnHighlight);
  for (TPoint& p : points.P) p = {p.X - 1, p.Y - 1};
  FillTriangle(Canvas, points, clBtnShadow);
}

// Control border.

Integer TkxCustomLookAndFeelPainter::GetControlBorderWidth() const { return 0; }
void TkxCustomLookAndFeelPainter::PaintControlBorder(TkxCanvas&, const TRect&) const {}

// Buttons.

TRect TkxCustomLookAndFeelPainter::GetGroupButtonPaintRect(const TRect& R, Integer, Integer) const { return R; }
// Must match what PaintButtonFrame draws, since PaintButton shrinks the face by this width. Here
// the frame method is empty and the width is 0.
Integer TkxCustomLookAndFeelPainter::GetButtonBorderWidth(TkxButtonState) const { return 0; }
TColor TkxCustomLookAndFeelPainter::GetButtonFaceColor(TkxButtonState) const { return clBtnFace; }

TRect TkxCustomLookAndFeelPainter::CalcFocusFrameRect(TkxCanvas&, const TRect& R) const {
  const TRect inner = ShrinkRect(R, 4);
  // Small rectangles fall back to the whole area: a width of 8 leaves nothing after taking 4 from
  // each side, while a width of 9 still leaves one column.
  return IsEmptyRect(inner) ? R : inner;
}

TRect TkxCustomLookAndFeelPainter::GetGroupButtonBorders(Integer, Integer) const {
  const Integer w = GetButtonBorderWidth(kxbsNormal);
  // The four numbers are border widths packed into a TRect, not coordinates. The position of the
  // button within its group plays no part here.
  return {w, w, w, w};
}

Integer TkxCustomLookAndFeelPainter::GetButtonTextInset() const { return 0; }
// Used for both the horizontal and the vertical shift of pressed text and scroll arrows.
Integer TkxCustomLookAndFeelPainter::GetPressedTextShift() const { return 0; }

TColor TkxCustomLookAndFeelPainter::GetButtonGlyphColor(TkxButtonState State, TColor DefaultColor) const {
  // The disabled state wins over a colour given by the caller. For the other states, clDefault
  // means that the painter chooses.
  if (State == kxbsDisabled) return clBtnShadow;
  return DefaultColor == clDefault ? clBtnText : DefaultColor;
}

// A hook between the button's state and the state its glyph is drawn in. PaintSmallCloseButton
// uses it, and a look that does not want the cross to move when pressed can return another state
// here.
TkxButtonState TkxCustomLookAndFeelPainter::GetButtonGlyphState(TkxButtonState State) const { return State; }

void TkxCustomLookAndFeelPainter::PaintButton(TkxCanvas& Canvas, const TRect& Rect, const std::string& Text,
                                              TkxButtonState State, bool WithFrame, TColor FaceColor,
                                              TColor TextColor, bool WordWrap) const {
  TRect R = Rect;
  if (WithFrame) {
    PaintButtonFrame(Canvas, R, State);
    // Uses the width for the current state, so a look whose frame is thicker when pressed also
    // gets a smaller face.
    R = ShrinkRect(R, GetButtonBorderWidth(State));
  }
  Canvas.SetBrushColor(FaceColor == clDefault ? GetButtonFaceColor(State) : FaceColor);
  Canvas.FillRect(R);
  // Set before the test for empty text, so the font colour on the canvas changes even for a button
  // without a caption.
  Canvas.GetFont()->SetColor(TextColor == clDefault ? GetButtonGlyphColor(State, clDefault) : TextColor);
  if (!Text.empty()) {
    Canvas.GetBrush()->SetStyle(bsClear);
    // Adjusts the vertical centring: an odd height loses its bottom row, and a height below 18
    // then gains a row at the top. A height of 17 becomes 16 and then 17 again, one row higher,
    // while 21 becomes 20 and stays there.
    R.Bottom -= (R.Bottom - R.Top) & 1;
    if (R.Bottom - R.Top < 18) --R.Top;
    // Comes after the height adjustment, so pressing moves the caption without changing the area
    // it is centred in.
    if (State == kxbsPressed) R = OffsetPainterRect(R, GetPressedTextShift(), GetPressedTextShift());
    Canvas.DrawText(Text, R,
                    tfAlignHCenter | tfAlignVCenter | tfShowPrefix | (WordWrap ? tfWordBreak : tfSingleLine),
                    State != kxbsDisabled);
  }
  Canvas.GetBrush()->SetStyle(bsSolid);
}

void TkxCustomLookAndFeelPainter::PaintGroupButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                   Integer, Integer, TColor) const {
  // The group position and the background colour are ignored here. Going through the virtual
  // PaintButton gives a derived look its own button style for groups as well.
  PaintButton(Canvas, R, "", State, true, clDefault, clDefault, false);
}

void TkxCustomLookAndFeelPainter::PaintButtonFrame(TkxCanvas&, const TRect&, TkxButtonState) const {}
void TkxCustomLookAndFeelPainter::PaintButtonGroupFrame(TkxCanvas&, const TRect&, bool, bool) const {}

// Expand boxes and group expander.

void TkxCustomLookAndFeelPainter::PaintExpandBox(TkxCanvas&, const TRect&, bool, TColor) const {}
bool TkxCustomLookAndFeelPainter::IsExpandBoxPaintedFirst() const { return true; }

void TkxCustomLookAndFeelPainter::PaintGroupExpander(TkxCanvas& Canvas, const TRect& R, bool Expanded,
                                                     TkxButtonState State) const {
  // The button has to come first, since it fills its whole face and would cover the chevrons.
  PaintButton(Canvas, R, "", State, true, clDefault, clDefault, false);
  PaintDoubleChevron(Canvas, R, Expanded, State);
}

void TkxCustomLookAndFeelPainter::PaintSmallExpandBox(TkxCanvas& Canvas, const TRect& R, bool Expanded,
                                                      TColor FrameColor, TColor BkColor) const {
  Canvas.SetBrushColor(FrameColor);
  // FrameRect gets clDefault as its colour, so the frame colour is put on the brush in the line
  // before. Keep these two lines together.
  Canvas.FrameRect(R, clDefault);
  // clDefault leaves the interior as it is, so the sign can stand directly on what was painted
  // before.
  if (BkColor != clDefault) Canvas.FillSolidRect(ShrinkRect(R, 1), BkColor);
  PaintPlusMinusSign(Canvas, R, Expanded, clBtnText);
}

Integer TkxCustomLookAndFeelPainter::GetExpandBoxSize() const { return 0; }
Integer TkxCustomLookAndFeelPainter::GetGroupExpanderSize() const { return 15; }
bool TkxCustomLookAndFeelPainter::HotTracksButtons() const { return false; }
bool TkxCustomLookAndFeelPainter::HitTestGroupExpander(const TRect& R, TPoint P) const {
  // Left and top belong to the area, right and bottom do not. For a box from 0 to 15, position 14
  // hits and 15 misses, so adjoining boxes never both claim a point.
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}
// With 9 pixels, PaintPlusMinusSign gets arms of 2 on either side of the centre, a sign 5 pixels
// long.
Integer TkxCustomLookAndFeelPainter::GetSmallExpandBoxSize() const { return 9; }

// Check box.

Integer TkxCustomLookAndFeelPainter::GetCheckBoxBorderWidth() const { return 2; }
// Pressed and disabled boxes go grey, and the remaining states have a window-coloured interior.
// PaintCheckMark asks for this just before it fills.
TColor TkxCustomLookAndFeelPainter::GetCheckBoxFaceColor(TkxButtonState State) const {
  return State == kxbsPressed || State == kxbsDisabled ? clBtnFace : clWindow;
}
TSize TkxCustomLookAndFeelPainter::GetCheckBoxGlyphSize() const { return GetSystemCheckBoxGlyphSize(); }

void TkxCustomLookAndFeelPainter::PaintCheckMark(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                 bool Checked, TColor Color) const {
  // The brush style works as a switch: a solid brush means fill the interior first, and another
  // style draws the mark over what is already there. A caller therefore has to set the style it
  // wants beforehand.
  if (Canvas.GetBrush()->Style() == bsSolid) {
    Canvas.SetBrushColor(GetCheckBoxFaceColor(State));
    Canvas.FillRect(R);
  }
  if (!Checked) return;
  // In a 9 x 9 interior this gives w = 7, h = 5 and cx = 3. The first stroke runs from (1,3) down
  // to (3,5) and up towards (8,0), whose end pixel LineTo does not draw.
  const Integer w = R.Right - R.Left - 2, h = R.Bottom - R.Top - 4, cx = (R.Left + R.Right) / 2 - 1;
  Canvas.GetPen()->SetColor(Color);
  // Three copies of the stroke, each one row lower, make the mark three pixels thick. In the 9 x 9
  // case the last one touches bottom at row 7, still inside.
  for (Integer k = 0; k < 3; ++k) {
    const Integer cy = (R.Top + R.Bottom + h) / 2 - 2 + k;
    Canvas.MoveTo(cx - (w / 2 - 1), cy - h / 2);
    Canvas.LineTo(cx, cy);
    Canvas.LineTo(cx + w / 2 + 2, cy - h);
  }
}

void TkxCustomLookAndFeelPainter::PaintCheckBoxFrame(TkxCanvas&, const TRect&, TkxButtonState) const {}

void TkxCustomLookAndFeelPainter::PaintCheckBox(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                bool Checked, bool) const {
  // The frame comes first, then the mark in the area inside the border. GetCheckBoxBorderWidth has
  // to match the frame a derived look draws, or the fill would cover part of it.
  PaintCheckBoxFrame(Canvas, R, State);
  PaintCheckMark(Canvas, ShrinkRect(R, GetCheckBoxBorderWidth()), State, Checked,
                 State == kxbsDisabled ? clGrayText : clBtnText);
}

// Radio button.

void TkxCustomLookAndFeelPainter::PaintRadioButton(TkxCanvas& Canvas, Integer X, Integer Y, TkxButtonState State,
                                                   bool Checked, bool Focused, TColor BkColor,
                                                   bool Designing) const {
  // The virtual GetStyleCode selects the glyph set, so a derived look gets its own radio buttons
  // through this one method.
  GetSharedRadioButtonImageList()->PaintGlyph(Canvas, X, Y, BkColor, StyleCodeToKind(GetStyleCode()), State,
                                              Checked, Focused, Designing);
}

TSize TkxCustomLookAndFeelPainter::GetRadioButtonGlyphSize() const {
  // Comes from the same shared list that PaintRadioButton draws from, so measuring and painting
  // cannot disagree.
  return GetSharedRadioButtonImageList()->GetGlyphSize();
}

// Headers and header sections.

void TkxCustomLookAndFeelPainter::PaintHeader(TkxCanvas& Canvas, const TRect& Bounds, const TRect& TextBounds,
                                              TkxBorders Neighbours, TkxBorders Borders, TkxButtonState State,
                                              const TkxCellText& Cell, bool, bool) const {
  PaintHeaderBorder(Canvas, Bounds, Neighbours, Borders);
  // The content area leaves out just the sides named in Borders, so a side without a border is
  // filled to the edge. TextBounds is passed on unchanged; the caller has to keep it inside.
  PaintCellContent(Canvas, GetHeaderContentRect(Bounds, Borders), TextBounds, State, Cell, false);
}

void TkxCustomLookAndFeelPainter::PaintHeaderPlain(TkxCanvas& Canvas, const TRect& Bounds,
                                                   const TRect& TextBounds, TkxBorders Neighbours,
                                                   TkxBorders Borders, TkxButtonState State,
                                                   const TkxCellText& Cell) const {
  // Goes through the virtual PaintHeader with both flags off, so a look that overrides PaintHeader
  // is used here too.
  PaintHeader(Canvas, Bounds, TextBounds, Neighbours, Borders, State, Cell, false, false);
}

void TkxCustomLookAndFeelPainter::PaintHeaderBorder(TkxCanvas&, const TRect&, TkxBorders, TkxBorders) const {}
void TkxCustomLookAndFeelPainter::InvertHeaderRect(TkxCanvas& Canvas, const TRect& R) const {
  // Inverting the same area twice restores it, so each call must be matched to one state change or
  // follow a full repaint.
  Canvas.InvertRect(R);
}

// Splits a section into frame, filled content and text, each a virtual step of its own. The
// content rectangle depends on the state because a derived look may report another border width
// when pressed.
void TkxCustomLookAndFeelPainter::PaintHeaderSection(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders,
                                                     TkxButtonState State, const TkxCellText& Cell) const {
  PaintHeaderSectionFrame(Canvas, R, Borders, State);
  PaintHeaderSectionContent(Canvas, GetHeaderSectionContentRect(R, State), State, Cell);
}

void TkxCustomLookAndFeelPainter::PaintHeaderSectionFrame(TkxCanvas&, const TRect&, TkxBorders,
                                                          TkxButtonState) const {}

void TkxCustomLookAndFeelPainter::PaintHeaderSectionContent(TkxCanvas& Canvas, const TRect& R,
                                                            TkxButtonState State, const TkxCellText& Cell) const {
  // Fills with the cell's colour directly and does not ask its background event, unlike
  // PaintCellContent.
  Canvas.SetBrushColor(Cell.BkColor);
  Canvas.FillRect(R);
  PaintHeaderSectionText(Canvas, GetHeaderSectionTextRect(R, State), State, Cell);
}

void TkxCustomLookAndFeelPainter::PaintHeaderSectionText(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                         const TkxCellText& Cell) const {
  if (Cell.Text == nullptr) return;
  if (State == kxbsDisabled) {
    // Disabled text is drawn twice, a light copy one pixel right and down and then the
    // shadow-coloured text over it, which gives an engraved look. The order matters because the
    // second copy must lie on top.
    DrawCellText(Canvas, OffsetPainterRect(R, 1, 1), Cell, clBtnHighlight);
    DrawCellText(Canvas, R, Cell, clBtnShadow);
  } else {
    DrawCellText(Canvas, R, Cell, Cell.TextColor);
  }
}

// Divides the band into three pieces that meet without overlap. With R 100 wide and EndWidth 5,
// the background covers columns 0 to 4 and 95 to 99, and the plain colour fills 5 to 94. R should
// be at least twice EndWidth wide.
void TkxCustomLookAndFeelPainter::PaintFramedBand(TkxCanvas& Canvas, const TRect& R,
                                                  const TkxBackground& Background, TColor Color,
                                                  Integer EndWidth) const {
  Canvas.FrameAndFill({R.Left, R.Top, R.Left + EndWidth, R.Bottom}, Background, {}, clDefault);
  Canvas.FrameAndFill({R.Right - EndWidth, R.Top, R.Right, R.Bottom}, Background, {}, clDefault);
  Canvas.FillSolidRect({R.Left + EndWidth, R.Top, R.Right - EndWidth, R.Bottom}, Color);
}

void TkxCustomLookAndFeelPainter::PaintSortMark(TkxCanvas&, const TRect&, bool) const {}
TkxBorders TkxCustomLookAndFeelPainter::GetHeaderBorders(TkxBorders) const { return kxBordersAll; }
Integer TkxCustomLookAndFeelPainter::GetHeaderBorderWidth() const { return 0; }

TRect TkxCustomLookAndFeelPainter::GetHeaderPaintRect(const TRect& Rect, TkxBorders Neighbours,
                                                      TkxBorders Borders) const {
  // The sides the caller wants but this look would not draw for these neighbours. The rectangle
  // grows by one border width on them, so the extra border falls outside the original area. With a
  // width of 1 and just the left side missing, columns 10 to 50 become 9 to 50.
  const TkxBorders grow = Borders - GetHeaderBorders(Neighbours);
  const Integer w = GetHeaderBorderWidth();
  TRect R = Rect;
  if (grow.Contains(bLeft)) R.Left -= w;
  if (grow.Contains(bTop)) R.Top -= w;
  if (grow.Contains(bRight)) R.Right += w;
  if (grow.Contains(bBottom)) R.Bottom += w;
  return R;
}

// The counterpart to GetHeaderPaintRect: it takes the border width off on each side that has a
// border. In the example above, the left edge at 9 comes back to 10.
TRect TkxCustomLookAndFeelPainter::GetHeaderContentRect(const TRect& Rect, TkxBorders Borders) const {
  const Integer w = GetHeaderBorderWidth();
  TRect R = Rect;
  if (Borders.Contains(bLeft)) R.Left += w;
  if (Borders.Contains(bTop)) R.Top += w;
  if (Borders.Contains(bRight)) R.Right -= w;
  if (Borders.Contains(bBottom)) R.Bottom -= w;
  return R;
}

bool TkxCustomLookAndFeelPainter::HeaderReservedFlag() const { return true; }
// Room for the text, both borders and 4 spare pixels: text 13 high with a border of 1 gives 19.
Integer TkxCustomLookAndFeelPainter::CalcHeaderHeight(Integer TextHeight) const {
  return TextHeight + 2 * GetHeaderBorderWidth() + 4;
}
Integer TkxCustomLookAndFeelPainter::GetHeaderSectionBorderWidth(TkxButtonState) const { return 1; }
TRect TkxCustomLookAndFeelPainter::GetHeaderSectionTextRect(const TRect& R, TkxButtonState State) const {
  // Pressed text moves by a fixed pixel in both directions. It does not use GetPressedTextShift,
  // so overriding that leaves header sections as they are.
  return State == kxbsPressed ? OffsetPainterRect(R, 1, 1) : R;
}
TRect TkxCustomLookAndFeelPainter::GetHeaderSectionContentRect(const TRect& R, TkxButtonState State) const {
  return ShrinkRect(R, GetHeaderSectionBorderWidth(State));
}

// The right side adds the border width as the left one does: the width measures a whole cell.
Integer TkxCustomLookAndFeelPainter::CalcHeaderWidth(TkxCanvas& Canvas, TkxBorders Sides, TFont* Font,
                                                     const std::string& Text) const {
  // A null font measures with whatever font the canvas has. A given font is set on the canvas and
  // stays there after the call. Text 40 wide with both sides and a border of 1 needs 40 + 4 + 2 =
  // 46.
  if (Font != nullptr) Canvas.SetFont(Font);
  Integer width = Canvas.GetTextWidth(Text) + 4;
  if (Sides.Contains(bLeft)) width += GetHeaderBorderWidth();
  if (Sides.Contains(bRight)) width += GetHeaderBorderWidth();
  return width;
}

bool TkxCustomLookAndFeelPainter::HeaderShowsHotState() const { return false; }
// The area is 16 wide whatever the mark's own width, while its height follows GetSortMarkSize.
// Derived looks that override the mark size change the height with it.
TPoint TkxCustomLookAndFeelPainter::GetSortMarkAreaSize() const { return {16, GetSortMarkSize().Y}; }
TPoint TkxCustomLookAndFeelPainter::GetSortMarkSize() const { return {0, 0}; }

// Band.

void TkxCustomLookAndFeelPainter::FillBandBackground(TkxCanvas& Canvas, const TRect& R, bool Transparent,
                                                     TColor Color, TBitmap* Bitmap) const {
  FillBackground(Canvas, R, Transparent, Color, Bitmap);
}
Integer TkxCustomLookAndFeelPainter::GetBandExtraSpace() const { return 15; }
Integer TkxCustomLookAndFeelPainter::GetBandBorderWidth() const { return 0; }
Integer TkxCustomLookAndFeelPainter::GetBandCellBorderWidth() const { return 0; }
Integer TkxCustomLookAndFeelPainter::GetBandCellSpacing() const { return 0; }
bool TkxCustomLookAndFeelPainter::PaintsBandCellsFirst() const { return true; }
TColor TkxCustomLookAndFeelPainter::GetBandLineColor() const { return clBtnShadow; }
Integer TkxCustomLookAndFeelPainter::GetBandLineWidth() const { return 1; }

void TkxCustomLookAndFeelPainter::PaintBandCell(TkxCanvas& Canvas, const TRect& R, const TkxCellText& Cell) const {
  // Frame first, then content inside it, with the text two pixels further in. The state is fixed
  // to normal, so a look that shades by state paints bands without hover effects.
  PaintBandCellFrame(Canvas, R);
  PaintCellContent(Canvas, GetBandCellContentRect(R), GetBandCellTextRect(R), kxbsNormal, Cell, false);
}

void TkxCustomLookAndFeelPainter::PaintBandCellEdge(TkxCanvas&, const TRect&) const {}
void TkxCustomLookAndFeelPainter::PaintBandCellFrame(TkxCanvas&, const TRect&) const {}
void TkxCustomLookAndFeelPainter::PaintBandBackground(TkxCanvas& Canvas, const TRect& R,
                                                      const TkxBackground& Background) const {
  // The test lets callers pass a band that has collapsed to nothing, or an inverted rectangle,
  // without any drawing.
  if (!IsEmptyRect(R)) Canvas.FrameAndFill(R, Background, {}, clDefault);
}
void TkxCustomLookAndFeelPainter::PaintBandLine(TkxCanvas& Canvas, const TRect& R) const {
  Canvas.FillSolidRect(R, GetBandLineColor());
}
void TkxCustomLookAndFeelPainter::PaintBandCheckBox(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                    bool Checked) const {
  PaintCheckBox(Canvas, R, State, Checked, false);
}

// Small buttons.

void TkxCustomLookAndFeelPainter::PaintSmallCloseButton(TkxCanvas& Canvas, const TRect& Rect,
                                                        TkxButtonState State) const {
  PaintButtonFrame(Canvas, Rect, State);
  // The frame follows the current state, but the inner area is measured with the normal border
  // width, so face and cross keep their size when the button is pressed.
  const TRect R = ShrinkRect(Rect, GetButtonBorderWidth(kxbsNormal));
  Canvas.FillSolidRect(R, GetButtonFaceColor(State));
  PaintCrossGlyph(Canvas, R, GetButtonGlyphState(State), GetButtonGlyphColor(State, clDefault));
}

void TkxCustomLookAndFeelPainter::PaintDropDownButton(TkxCanvas&, const TRect&, TkxButtonState, bool) const {}
void TkxCustomLookAndFeelPainter::FillButtonAreaBackground(TkxCanvas& Canvas, const TRect& R, bool Transparent,
                                                           TColor Color, TBitmap* Bitmap) const {
  // Goes through the common FillBackground, so overriding that one method also changes how button
  // and band areas are filled.
  FillBackground(Canvas, R, Transparent, Color, Bitmap);
}
TPoint TkxCustomLookAndFeelPainter::GetToggleButtonSize() const { return {13, 13}; }
// Half of this width, made odd, is the size of the cross: 16 gives 8 and then 7. A look that
// overrides it scales the cross along with the button.
TPoint TkxCustomLookAndFeelPainter::GetSmallCloseButtonSize() const { return {16, 14}; }
TPoint TkxCustomLookAndFeelPainter::GetDropDownButtonSize() const { return {15, 0}; }

// Window background, popup border.

void TkxCustomLookAndFeelPainter::PaintWindowBackground(TkxCanvas& Canvas, const TRect& R) const {
  Canvas.FillSolidRect(R, clBtnFace);
}
Integer TkxCustomLookAndFeelPainter::GetPopupBorderKind() const { return 1; }

// Tabs.

void TkxCustomLookAndFeelPainter::PaintTab(TkxCanvas&, const TRect&, TkxBorders, const std::string&,
                                           TkxButtonState, bool, TFont*, TColor, TColor, bool) const {}
void TkxCustomLookAndFeelPainter::PaintTabEdge(TkxCanvas&, const TRect&, TkxBorder, TkxBorders, bool) const {}
void TkxCustomLookAndFeelPainter::PaintTabArea(TkxCanvas&, const TRect&, TkxBorders, bool) const {}
// Goes with the empty tab methods above. A look that implements PaintTab should answer true here
// as well, so that the query and the drawing agree.
bool TkxCustomLookAndFeelPainter::SupportsTabPainting(bool) const { return false; }
bool TkxCustomLookAndFeelPainter::HotTracksTabs(bool) const { return false; }
Integer TkxCustomLookAndFeelPainter::GetTabBorderWidth(bool) const { return 0; }

// Indicator.

void TkxCustomLookAndFeelPainter::PaintLinesGlyph(TkxCanvas& Canvas, const TRect& R, TColor Color) const {
  Canvas.GetPen()->SetColor(Color);
  for (Integer i = 0; i < 5; ++i) {
    // Five lines two rows apart span nine rows, centred in R. In a 20 x 19 cell they lie on rows
    // 5, 7, 9, 11 and 13, from column 2 to 13, as LineTo leaves out its end pixel. The first,
    // third and fifth also get a dot at the left edge.
    const Integer y = (R.Top + R.Bottom - 9) / 2 + 2 * i;
    Canvas.MoveTo(R.Left + 2, y);
    Canvas.LineTo(R.Left + (R.Right - R.Left - 6), y);
    if (i % 2 == 0) Canvas.SetPixel(R.Left, y, Color);
  }
}

void TkxCustomLookAndFeelPainter::PaintIndicator(TkxCanvas& Canvas, const TRect& R, Integer Kind) const {
  TCustomImageList* images = GetIndicatorImages();
  // Kinds 1 to 6 map to images 0 to 5. Any other kind, such as 0 for no indicator, draws nothing,
  // and so does a missing image list.
  if (Kind < 1 || Kind > 6 || images == nullptr) return;
  Canvas.DrawImageFromList(images, (R.Left + R.Right - images->Width()) / 2,
                           (R.Top + R.Bottom - images->Height()) / 2, Kind - 1, true);
}

void TkxCustomLookAndFeelPainter::PaintIndicatorCell(TkxCanvas& Canvas, const TRect& R, Integer Kind,
                                                     TColor BkColor,
                                                     const TkxDrawBackgroundEvent& OnDrawBackground) const {
  TkxCellText cell;
  cell.TextColor = clNone;
  cell.BkColor = BkColor;
  cell.OnDrawBackground = OnDrawBackground;
  // Borrows the header drawing for the cell's border and background. No text is set, so
  // PaintCellContent paints none and the indicator goes on top. The borders come from
  // GetHeaderBorders, so a look that drops shared lines also drops them here.
  PaintHeader(Canvas, R, R, {}, GetHeaderBorders({bTop, bBottom}), kxbsNormal, cell, false, false);
  PaintIndicator(Canvas, R, Kind);
}

void TkxCustomLookAndFeelPainter::PaintIndicatorCellPlain(TkxCanvas& Canvas, const TRect& R, Integer Kind,
                                                          TColor BkColor,
                                                          const TkxDrawBackgroundEvent& OnDrawBackground) const {
  TkxCellText cell;
  cell.TextColor = clNone;
  cell.BkColor = BkColor;
  cell.OnDrawBackground = OnDrawBackground;
  // Differs from PaintIndicatorCell in asking for all four borders outright and in going through
  // PaintHeaderPlain.
  PaintHeaderPlain(Canvas, R, R, {}, kxBordersAll, kxbsNormal, cell);
  PaintIndicator(Canvas, R, Kind);
}

bool TkxCustomLookAndFeelPainter::IndicatorReservedFlag() const { return true; }

// Scroll bar and size grip.

Integer TkxCustomLookAndFeelPainter::GetMinThumbLength(bool) const { return 8; }
void TkxCustomLookAndFeelPainter::PaintScrollBarElement(TkxCanvas&, bool, const TRect&, TkxScrollBarElement,
                                                        TkxButtonState) const {}
// cx is the width of a vertical bar and cy the height of a horizontal one. Both are read from the
// system at each call, so a changed user setting is picked up.
TSize TkxCustomLookAndFeelPainter::GetScrollBarMetrics() const {
  return {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}
void TkxCustomLookAndFeelPainter::PaintSizeGrip(TkxCanvas& Canvas, const TRect& R, TColor BkColor) const {
  Canvas.FillSolidRect(R, BkColor);
  // DrawFrameControl takes a pointer to a rectangle it may modify, so it gets a copy of the const
  // parameter.
  TRect grip = R;
  DrawFrameControl(Canvas.GetHandle(), &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

// Header markers, frames, caption, tool button, splitter.

void TkxCustomLookAndFeelPainter::PaintReservedC(TkxCanvas&, const TRect&, Integer, Integer) const {}

void TkxCustomLookAndFeelPainter::PaintHeaderWithMarkers(TkxCanvas& Canvas, const TRect& R, TkxBorders Neighbours,
                                                         const TkxCellText& Cell, Integer MarkerPositions,
                                                         Integer MarkerOffset) const {
  // The alignment is changed on a copy, so the caller's cell stays as it was. Its other settings,
  // the ellipsis and background event included, still apply.
  TkxCellText centred = Cell;
  centred.HorzAlign = taCenter;
  centred.VertAlign = kxvaCenter;
  centred.MultiLine = false;
  PaintHeader(Canvas, R, R, Neighbours, GetHeaderBorders(Neighbours), kxbsNormal, centred, false, false);
  // The markers come last so that the header background does not cover them. The helper takes the
  // offset before the positions, the reverse of this method's own order.
  PaintEdgeMarkers(Canvas, R, clWindowText, MarkerOffset, MarkerPositions);
}

void TkxCustomLookAndFeelPainter::PaintContentFrame(TkxCanvas& Canvas, const TRect& R) const {
  // By default the content frame is the control border, so a look that overrides
  // PaintControlBorder changes both.
  PaintControlBorder(Canvas, R);
}

void TkxCustomLookAndFeelPainter::PaintRotatedCaption(TkxCanvas& Canvas, const TRect& R, const TRect& CaptionR,
                                                      const TRect& TextBounds, const std::string& Text,
                                                      const TkxBackground& Background,
                                                      const TkxBackground& CaptionBackground,
                                                      Integer RotationIndex) const {
  // TextBounds serves as a test here and not as a position. When it is empty there is no text to
  // turn, so both backgrounds go directly to the canvas without a bitmap.
  if (IsEmptyRect(TextBounds)) {
    Canvas.FrameAndFill(R, Background, {}, clDefault);
    Canvas.FrameAndFill(CaptionR, CaptionBackground, {}, clDefault);
    return;
  }
  const auto bitmap = TkxCustomBitmap::CreateSize(R.Width(), R.Height());
  TkxCanvas& target = *bitmap->KxCanvas();
  target.GetBrush()->SetStyle(bsSolid);
  target.FrameAndFill({0, 0, R.Width(), R.Height()}, Background, {}, clDefault);
  // The bitmap starts at (0,0) while CaptionR is in canvas coordinates, so R's corner is
  // subtracted. With R at (10,20), a caption at (10,20) lands at (0,0).
  target.FrameAndFill(OffsetPainterRect(CaptionR, -R.Left, -R.Top), CaptionBackground, {}, clDefault);
  // The caption is turned by rotating the picture, not the text. One turn makes the background
  // ready for ordinary horizontal text, and the second brings it back with the text now on its
  // side. The two codes swap with RotationIndex, and they must undo each other or the picture
  // would not fit R again.
  const Integer first = RotationIndex == 0 ? 1 : 2, second = RotationIndex == 0 ? 2 : 1;
  bitmap->RotateFlip(first, false);
  target.SetFont(Canvas.GetFont());
  target.GetBrush()->SetStyle(bsClear);
  // Uses the bitmap's size after the first turn, when width and height have changed places, and
  // not R's size. The text is centred over the whole picture.
  target.DrawText(Text, {0, 0, bitmap->Width(), bitmap->Height()}, tfAlignHCenter | tfAlignVCenter | tfSingleLine);
  bitmap->RotateFlip(second, false);
  Canvas.Draw(R.Left, R.Top, bitmap.get());
}

void TkxCustomLookAndFeelPainter::PaintToolButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State) const {
  // Through the virtual PaintButton, so a tool button takes on the button style of the derived
  // look unless that look overrides this method.
  PaintButton(Canvas, R, "", State, true, clDefault, clDefault, false);
}

void TkxCustomLookAndFeelPainter::PaintSplitter(TkxCanvas&, const TRect&, const TkxBackground&, bool) const {}
Integer TkxCustomLookAndFeelPainter::GetSplitterLineWidth() const { return 1; }

// Clock.

namespace {

struct TClockGeometry {
  // Centre and radii of the dial in pixels. There are two radii, so a rectangle that is not square
  // gives an oval clock.
  double cx, cy, rx, ry;
  // Angle 0 points right, to three o'clock, and grows clockwise because y runs downwards. Fraction
  // scales the radius, from 0 at the centre to 1 on the rim. With the centre at 50 and radii of
  // 48, angle 0 on the rim is (98,50) and a quarter turn gives (50,98).
  TPoint At(double Angle, double Fraction, double Side = 0) const {
    // Side moves at right angles to the hand, in pixels.
    const double x = cx + rx * Fraction * std::cos(Angle) - Side * std::sin(Angle);
    const double y = cy + ry * Fraction * std::sin(Angle) + Side * std::cos(Angle);
    return {Integer(std::lround(x)), Integer(std::lround(y))};
  }
};

void PaintHand(TkxCanvas& Canvas, const TClockGeometry& Clock, double Angle, double Tip, double Tail, double Side) {
  // A hand is a four-cornered diamond: the tip, one side of the centre, the tail and the other
  // side. Tip and Tail are fractions of the radius while Side is in pixels, so hands grow longer
  // with the clock but not thicker.
  const TPoint points[] = {Clock.At(Angle, Tip), Clock.At(Angle, 0, Side), Clock.At(Angle, -Tail),
                           Clock.At(Angle, 0, -Side)};
  Canvas.GetBrush()->SetStyle(bsSolid);
  Canvas.SetBrushColor(0x808000);
  Canvas.GetPen()->SetColor(0x808000);
  Canvas.Polygon(points);
}

}  // namespace

void TkxCustomLookAndFeelPainter::PaintClockFace(TkxCanvas& Canvas, const TRect& R, TColor BkColor,
                                                 TDateTime Time) const {
  // Two pixels are taken off the radii so that the hour marks, which reach one pixel around their
  // point, stay inside R.
  const TClockGeometry clock{double(GetMidpoint(R.Left, R.Right)), double(GetMidpoint(R.Top, R.Bottom)),
                             (R.Right - R.Left) / 2.0 - 2, (R.Bottom - R.Top) / 2.0 - 2};
  constexpr double kTwoPi = 2 * std::numbers::pi;
  // Steps through twelve positions, five minutes apart. Each mark has light pixels at its left and
  // top and dark ones at its right and bottom, which makes it look raised.
  for (Integer i = 0; i < 60; i += 5) {
    const TPoint p = clock.At(i * kTwoPi / 60, 1);
    Canvas.SetPixel(p.X, p.Y, 0x808000);
    Canvas.SetPixel(p.X - 1, p.Y, 0xFFFF00);
    Canvas.SetPixel(p.X, p.Y - 1, 0xFFFF00);
    Canvas.SetPixel(p.X + 1, p.Y, clBtnText);
    Canvas.SetPixel(p.X, p.Y + 1, clBtnText);
    // Takes the 3 x 3 block of each mark out of the clip area, so the background fill that follows
    // cannot erase it. This is why the marks can be drawn before the background, and it also keeps
    // the hands off them.
    Canvas.ExcludeClipRect({p.X - 1, p.Y - 1, p.X + 2, p.Y + 2});
  }
  Canvas.FillSolidRect(R, BkColor);
  Word hour, minute, second, msec;
  DecodeTime(Time, hour, minute, second, msec);
  // The angle is the time in seconds as part of a twelve hour turn. 10800 is three hours,
  // subtracted because angle 0 points to three. At 18:30 the sum is 21600 + 1800 - 10800 = 12600,
  // or 105 degrees, which lies halfway between six and seven.
  PaintHand(Canvas, clock, ((hour % 12) * 3600 + minute * 60 + second - 10800) * kTwoPi / 43200, 0.75, 0.15, 4.5);
  // The same with a one hour turn and a quarter hour, 900 seconds, subtracted. At half past, 1800
  // - 900 is a quarter turn from the right, so the hand points straight down.
  PaintHand(Canvas, clock, (minute * 60 + second - 900) * kTwoPi / 3600, 0.85, 0.2, 3.5);
  Canvas.GetPen()->SetColor(0x0000FF);
  Canvas.MoveTo(Integer(std::lround(clock.cx)), Integer(std::lround(clock.cy)));
  // The second hand is a thin red line, drawn last to lie over the other two. Fifteen seconds are
  // subtracted for the same reason: at second 45 the angle is half a turn and the hand points
  // left.
  const TPoint tip = clock.At((second - 15) * kTwoPi / 60, 0.9);
  Canvas.LineTo(tip.X, tip.Y);
}

// Skin operations.

void TkxCustomLookAndFeelPainter::PaintSkinEditButton(TkxCanvas&, const TRect&, TkxButtonState) const {}
Integer TkxCustomLookAndFeelPainter::GetSkinEditButtonTextInset() const { return 0; }
// Like the other skin queries here, this gives a neutral answer, a zero size or clDefault, so a
// painter without a skin needs no overrides.
TSize TkxCustomLookAndFeelPainter::GetSkinEditButtonSize() const { return {0, 0}; }
TColor TkxCustomLookAndFeelPainter::GetSkinEditButtonTextColor(TkxButtonState) const { return clDefault; }
TColor TkxCustomLookAndFeelPainter::GetSkinContainerBorderColor() const { return clDefault; }
void TkxCustomLookAndFeelPainter::PaintSkinImage(TkxCanvas& Canvas, TCustomImageList* Images, Integer Index,
                                                 TPoint Position) const {
  // A missing list draws nothing. The index is passed on without a range test in this method.
  if (Images != nullptr) Canvas.DrawImageFromList(Images, Position.X, Position.Y, Index, true);
}
TSize TkxCustomLookAndFeelPainter::GetSkinImageSize() const { return {0, 0}; }
void TkxCustomLookAndFeelPainter::PaintSkinReservedA(TkxCanvas&, const TRect&) const {}
void TkxCustomLookAndFeelPainter::PaintSkinReservedB(TkxCanvas&, const TRect&) const {}
// A TRect used as four margins, all zero here, so content is not moved inwards.
TRect TkxCustomLookAndFeelPainter::GetSkinContentMargins() const { return {}; }
TColor TkxCustomLookAndFeelPainter::GetSkinTextColor() const { return clDefault; }
void TkxCustomLookAndFeelPainter::PaintSkinReservedC(TkxCanvas&, const TRect&) const {}
void TkxCustomLookAndFeelPainter::PaintSkinGroupBoxCaption(TkxCanvas&, const TRect&) const {}
void TkxCustomLookAndFeelPainter::PaintSkinGroupBoxFrame(TkxCanvas&, const TRect&) const {}
TRect TkxCustomLookAndFeelPainter::GetSkinGroupBoxBorders() const { return {}; }
TColor TkxCustomLookAndFeelPainter::GetSkinGroupBoxTextColor() const { return clDefault; }
bool TkxCustomLookAndFeelPainter::IsSkinGroupBoxTransparent() const { return false; }
void TkxCustomLookAndFeelPainter::PaintSkinReservedD(TkxCanvas&, const TRect&) const {}
void TkxCustomLookAndFeelPainter::PaintSkinReservedE(TkxCanvas&, const TRect&) const {}
TSize TkxCustomLookAndFeelPainter::GetSkinReservedSizeA() const { return {0, 0}; }
TColor TkxCustomLookAndFeelPainter::GetSkinReservedColor() const { return clDefault; }
Integer TkxCustomLookAndFeelPainter::GetSkinReservedValue() const { return 0; }
void TkxCustomLookAndFeelPainter::PaintSkinReservedF(TkxCanvas&, const TRect&) const {}
TSize TkxCustomLookAndFeelPainter::GetSkinReservedSizeB() const { return {0, 0}; }

// Shared drawing routines.

void TkxCustomLookAndFeelPainter::PaintPlusMinusSign(TkxCanvas& Canvas, const TRect& R, bool Expanded,
                                                     TColor Color) {
  const Integer cx = GetMidpoint(R.Left, R.Right), cy = GetMidpoint(R.Top, R.Bottom);
  // The arm length comes from the width alone and is used for the vertical bar as well, so the box
  // should be square. The + 1 in the rectangles below makes up for the exclusive right and bottom
  // edges.
  const Integer a = (R.Right - R.Left - 4) / 2;
  Canvas.SetBrushColor(Color);
  Canvas.FillRect({cx - a, cy, cx + a + 1, cy + 1});
  // The horizontal bar alone is a minus for an expanded node; the vertical bar turns it into a
  // plus for a collapsed one.
  if (!Expanded) Canvas.FillRect({cx, cy - a, cx + 1, cy + a + 1});
}

void TkxCustomLookAndFeelPainter::PaintCrossGlyph(TkxCanvas& Canvas, const TRect& R, TkxButtonState GlyphState,
                                                  TColor Color) const {
  Integer s = GetSmallCloseButtonSize().X / 2;
  // An odd size lets the two diagonals cross on one pixel. In a 16 x 14 button, s is 7 and the
  // cross starts at (4,3).
  if (s % 2 == 0) --s;
  const Integer shift = GlyphState == kxbsPressed ? 1 : 0;
  Canvas.GetPen()->SetColor(Color);
  // Two passes, one column apart, make the strokes two pixels thick. The line ends lie one step
  // past the cross because LineTo does not draw its last pixel.
  for (Integer k = 0; k < 2; ++k) {
    const Integer x = (R.Left + R.Right - s) / 2 + k + shift, y = (R.Top + R.Bottom - s) / 2 + shift;
    Canvas.MoveTo(x, y);
    Canvas.LineTo(x + s, y + s);
    Canvas.MoveTo(x, y + s - 1);
    Canvas.LineTo(x + s, y - 1);
  }
}

void TkxCustomLookAndFeelPainter::PaintSortTriangle(TkxCanvas& Canvas, const TRect& R, bool Up, TColor LightColor,
                                                    TColor DarkColor) const {
  const TPoint size = GetSortMarkSize();
  // d is the step from the tip towards the base, so the same lines draw both directions: down the
  // screen when Up is set, up the screen otherwise.
  const Integer w = size.X, h = size.Y, d = Up ? 1 : -1;
  // An even width has no middle column, so cx takes the left one of the two and the tip is two
  // pixels wide. For a mark of 8 x 7 pointing up in a 20 x 17 area, cx is 9, the tip is at row 5
  // in columns 9 and 10, and the base is row 11 from column 6 to 13.
  const Integer cx = (R.Left + R.Right) / 2 - (w % 2 == 0 ? 1 : 0);
  const Integer y = Up ? (R.Top + R.Bottom - h) / 2 : (R.Top + R.Bottom + h) / 2 - 1;
  const Integer a = w / 2, b = w % 2 == 0 ? a - 1 : a;
  TPen* pen = Canvas.GetPen();
  pen->SetColor(LightColor);
  Canvas.MoveTo(cx + a, y + (h - 2) * d);
  Canvas.LineTo(cx + a - b, y);
  Canvas.LineTo(cx + a, y + (h - 1) * d);
  // The pen turns dark at different moments so that the light seems to come from one side. The
  // right edge is light and the left edge dark in both cases; the base is light when pointing up
  // and dark when pointing down.
  if (!Up) pen->SetColor(DarkColor);
  Canvas.LineTo(cx - b, y + (h - 1) * d);
  if (Up) pen->SetColor(DarkColor);
  Canvas.LineTo(cx, y);
  // With an even width the line aims one row past the base, since LineTo leaves out its end pixel.
  // The line before has already drawn the tip pixel's approach along the base.
  Canvas.LineTo(cx - b, y + (h - (w & 1)) * d);
}

void TkxCustomLookAndFeelPainter::PaintDoubleChevron(TkxCanvas& Canvas, const TRect& R, bool Expanded,
                                                     TkxButtonState State) const {
  Canvas.GetPen()->SetColor(GetButtonGlyphColor(State, clDefault));
  // Centres a 7 x 8 area. Expanded chevrons point up and collapsed ones down, with d flipping the
  // slope.
  const Integer x0 = (R.Left + R.Right - 7) / 2, y0 = (R.Top + R.Bottom - 8) / 2, d = Expanded ? 1 : -1;
  // Rows 0 and 1 form the first chevron and rows 4 and 5 the second, each two lines thick.
  for (const Integer row : {0, 1, 4, 5}) {
    // Up-pointing chevrons rise three rows from their starting row, so they start three rows lower
    // to stay within the same 8 rows.
    const Integer y = y0 + row + (Expanded ? 3 : 0);
    Integer p = row & 1;
    if (!Expanded) p = 1 - p;
    const TPoint points[] = {{x0 + p, y - d * p}, {x0 + 3, y - 3 * d}, {x0 + 6 + (1 - p), y + d * (1 - p)}};
    Canvas.Polyline(points);
  }
}

void TkxCustomLookAndFeelPainter::PaintEdgeMarkers(TkxCanvas& Canvas, TRect R, TColor Color, Integer Offset,
                                                   Integer Positions) const {
  // R is a copy, so trimming it here does not touch the caller's rectangle. The border and one
  // more row are kept clear at the top, but just one row at the bottom.
  R.Top += GetControlBorderWidth();
  R.Top += 1;
  R.Bottom -= 1;
  Integer m = (R.Bottom - R.Top) / 2;
  // An odd height gives the marker a single middle row for its tip. A 20 x 20 area without a
  // border leaves 18 rows, so m is 9, top is 5 and half is 4.
  if (m % 2 == 0) ++m;
  const Integer top = R.Top + (R.Bottom - R.Top - m) / 2, half = m / 2;
  Canvas.GetBrush()->SetStyle(bsSolid);
  Canvas.SetBrushColor(Color);
  Canvas.GetPen()->SetColor(Color);
  // Bit 1 draws the left marker and bit 2 the right one, so 3 draws both and 0 neither. Each tip
  // points outwards. In the 20 x 20 example an Offset of 6 puts the left base at column 5 with its
  // tip at column 0, and the right base at 14 with its tip at 19.
  if (Positions & 1) {
    const Integer base = R.Left + Offset - 1;
    const TPoint points[] = {{base, top}, {base, top + m - 1}, {base - half - 1, top + half}};
    Canvas.Polygon(points);
  }
  if (Positions & 2) {
    const Integer base = R.Right - Offset;
    const TPoint points[] = {{base, top}, {base, top + m - 1}, {base + half + 1, top + half}};
    Canvas.Polygon(points);
  }
}
