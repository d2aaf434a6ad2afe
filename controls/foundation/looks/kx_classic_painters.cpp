/*
 * Draws controls in three classic styles: standard with two-pixel bevels, flat with one-pixel
 * bevels, and ultra-flat with single-colour frames and highlighted faces. Each style is one shared
 * constant painter reached through Class(), and its methods take all they need from their
 * arguments, so no state passes between calls. Work common to several styles sits in the local
 * helpers, which take the painter as an argument where its own button, arrow or glyph is wanted.
 * The button and control border widths a painter reports equal the thickness of the frames it
 * draws, so the two must be changed together.
 */
#include "controls/foundation/looks/kx_classic_painters.h"

#include "controls/foundation/graphics/kx_graphics_routines.h"
#include "controls/foundation/looks/kx_painter_resources.h"
#include "platform/gdi/classic_look/frame_control.h"

namespace {

constexpr TColor kBlack = 0;

// Moves in only the named sides, so a second frame inside an open-sided one still reaches the open
// edge. {0, 0, 20, 10} with left and bottom gives {1, 0, 20, 9}.
TRect Shrunk(const TRect& R, TkxBorders Sides, Integer N = 1) {
  TRect r = R;
  if (Sides.Contains(bLeft)) r.Left += N;
  if (Sides.Contains(bTop)) r.Top += N;
  if (Sides.Contains(bRight)) r.Right -= N;
  if (Sides.Contains(bBottom)) r.Bottom -= N;
  return r;
}

// The shared start of the classic scroll-bar elements: true when the element is done (an empty
// rectangle, a disabled thumb, or a page area filled with its track pattern).
bool PaintClassicScrollBarBasics(TkxCanvas& Canvas, const TRect& R, TkxScrollBarElement Element,
                                 TkxButtonState State) {
  // A disabled thumb counts as done with nothing drawn.
  if (IsEmptyRect(R) || (Element == sbeThumb && State == kxbsDisabled)) return true;
  // Arrows and an enabled thumb are left to the calling painter, which goes on only when this
  // returns false.
  if (Element != sbePageBefore && Element != sbePageAfter) return false;
  TBrush* brush = Canvas.GetBrush();
  brush->SetBitmap(GetScrollBarTrackPattern(State == kxbsPressed));
  Canvas.FillRect(R);
  // The brush belongs to the canvas and outlives this call. Without taking the pattern off and
  // restoring the solid style, later fills with it would still show the track pattern.
  brush->SetBitmap(nullptr);
  brush->SetStyle(bsSolid);
  return true;
}

// The flat and ultra-flat scroll-bar elements: a plain button, then the arrow in ArrowRect's box.
void PaintButtonScrollBarElement(const TkxCustomLookAndFeelPainter& Painter, TkxCanvas& Canvas, bool Horizontal,
                                 const TRect& R, TkxScrollBarElement Element, TkxButtonState State,
                                 bool ArrowInsideBorder) {
  Painter.PaintButton(Canvas, R, "", State, true, clDefault, clDefault, false);
  if (Element != sbeStartArrow && Element != sbeEndArrow) return;
  // The border width is asked for the normal state whatever State is, so the arrow box keeps its
  // size as the button changes. With a width of 1, a 17 by 17 button has a 15 by 15 box.
  const TRect box = ArrowInsideBorder ? ShrinkRect(R, Painter.GetButtonBorderWidth(kxbsNormal)) : R;
  Painter.PaintScrollArrow(Canvas, box, State, ScrollArrowDirection(Horizontal, Element));
}

}  // namespace

// Draws one line along each long side and changes R to what is left for the next call. A
// horizontal {0, 0, 100, 6} gets lines in rows 0 and 5 and comes back as {-1, 1, 101, 5}: one
// pixel less on the sides just drawn, one pixel more at each end. Calls can therefore be chained
// to nest line pairs, and the last R is the area to fill.
void PaintSplitterLines(TkxCanvas& Canvas, TRect& R, bool Horizontal, TColor First, TColor Second) {
  if (Horizontal) {
    Canvas.FillSolidRect({R.Left, R.Top, R.Right, R.Top + 1}, First);
    Canvas.FillSolidRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, Second);
    R = {R.Left - 1, R.Top + 1, R.Right + 1, R.Bottom - 1};
  } else {
    Canvas.FillSolidRect({R.Left, R.Top, R.Left + 1, R.Bottom}, First);
    Canvas.FillSolidRect({R.Right - 1, R.Top, R.Right, R.Bottom}, Second);
    R = {R.Left + 1, R.Top - 1, R.Right - 1, R.Bottom + 1};
  }
}

namespace {

// The empty border set means that only the background is painted, with no frame.
void FillSplitterBackground(TkxCanvas& Canvas, const TRect& R, const TkxBackground& Background) {
  Canvas.FrameAndFill(R, Background, {}, clDefault);
}

// The standard and flat tab edges.
void PaintClassicTabEdge(TkxCanvas& Canvas, const TRect& Rect, TkxBorder Edge, TkxBorders Borders, bool Vertical) {
  TRect R = Rect;
  TColor color = clBtnHighlight;
  if (!Vertical) {
    if (Edge == bLeft || Edge == bRight) {
      // Side edges stop short of the corners, leaving room for the dots that the top edge puts
      // there. A left edge {0, 0, 1, 20} with top and bottom borders covers rows 2 to 18.
      if (Borders.Contains(bTop)) R.Top += 2;
      if (Borders.Contains(bBottom)) R.Bottom -= 1;
    } else if (Edge == bTop) {
      // The top line loses a pixel at each end and a dot goes one row lower in the column it gave
      // up, which cuts the corners. {0, 0, 50, 1} becomes columns 1 to 48 with dots at (0, 1) and
      // (49, 1).
      R.Left += 1;
      R.Right -= 1;
      Canvas.SetPixel(R.Left - 1, R.Top + 1, clBtnHighlight);
      Canvas.SetPixel(R.Right, R.Top + 1, clBtnHighlight);
    }
    if (Edge == bRight) color = clBtnShadow;
  } else {
    if (Edge == bLeft) {
      // The same cut corners turned sideways: the dots go one column in, just beyond the ends of
      // the shortened line. {0, 0, 1, 20} with top and bottom borders covers rows 2 to 17, with
      // dots at (1, 1) and (1, 18).
      R.Top += Borders.Contains(bTop) ? 2 : 1;
      R.Bottom -= Borders.Contains(bBottom) ? 2 : 1;
      Canvas.SetPixel(R.Left + 1, R.Top - 1, clBtnHighlight);
      Canvas.SetPixel(R.Left + 1, R.Bottom, clBtnHighlight);
    } else if ((Edge == bTop || Edge == bBottom) && Borders.Contains(bLeft)) {
      // The left edge's column is skipped here, so the line does not fill in the cut corner.
      R.Left += 1;
    }
    if (Edge == bBottom) color = clBtnShadow;
  }
  Canvas.FillSolidRect(R, color);
}

// Headers that touch are joined by repainting single pixels of the finished edge, so the edge has
// to be drawn first. In {0, 0, 40, 20} a left neighbour turns (0, 1) and (0, 18) to the face
// colour, so the dividing line stops short of the top and bottom lines.
void PaintClassicHeaderBorder(TkxCanvas& Canvas, const TRect& R, TkxBorders Neighbours) {
  Canvas.Draw3DEdge(R, false, false);
  if (Neighbours.Contains(bLeft)) {
    Canvas.SetPixel(R.Left, R.Top + 1, clBtnFace);
    Canvas.SetPixel(R.Left, R.Bottom - 2, clBtnFace);
  }
  if (Neighbours.Contains(bRight)) {
    // The corner pixel is lit so that the top line runs on into the right neighbour.
    Canvas.SetPixel(R.Right - 1, R.Top, clBtnHighlight);
    Canvas.SetPixel(R.Right - 1, R.Top + 1, clBtnFace);
    Canvas.SetPixel(R.Right - 1, R.Bottom - 2, clBtnFace);
  }
}

// Only the edge shows the pressed state; the face and the glyph stay as they are.
void PaintClassicDropDownButton(const TkxCustomLookAndFeelPainter& Painter, TkxCanvas& Canvas, const TRect& R,
                                TkxButtonState State, bool Active) {
  Canvas.Draw3DEdge(R, State == kxbsPressed, State == kxbsPressed);
  const TRect inner = ShrinkRect(R, 1);
  Canvas.FillSolidRect(inner, clBtnFace);
  // TColor keeps blue in its high byte, so 0xFF0000 is pure blue, the glyph's colour while Active.
  Painter.PaintDropDownGlyph(Canvas, inner, Active ? TColor(0xFF0000) : clBtnText);
}

// The standard and flat scroll bars have no look of their own under the pointer.
TkxButtonState HotAsNormal(TkxButtonState State) { return State == kxbsHot ? kxbsNormal : State; }

}  // namespace

// Anything but the start arrow is taken as the end arrow, so callers test for an arrow element
// first. The standard painter also uses the result directly as a DFCS_SCROLL code, which ties the
// order of the directions to those constants.
TkxGlyphDirection ScrollArrowDirection(bool Horizontal, TkxScrollBarElement Element) {
  if (Element == sbeStartArrow) return Horizontal ? gdLeft : gdUp;
  return Horizontal ? gdRight : gdDown;
}

// Standard.

const TkxStandardLookAndFeelPainter* TkxStandardLookAndFeelPainter::Class() {
  // Built on the first call and shared from then on; callers must not delete it.
  static const TkxStandardLookAndFeelPainter painter;
  return &painter;
}

TkxPainterStyle TkxStandardLookAndFeelPainter::GetStyleCode() const { return pstStandard; }
TColor TkxStandardLookAndFeelPainter::PalettePaleYellowA() const { return clWindow; }
Integer TkxStandardLookAndFeelPainter::GetControlBorderWidth() const { return 2; }

// Two nested frames, which make up the border width of 2 reported above.
void TkxStandardLookAndFeelPainter::PaintControlBorder(TkxCanvas& Canvas, const TRect& R) const {
  Canvas.DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight);
  Canvas.DrawTwoColorFrame(ShrinkRect(R, 1), cl3DDkShadow, cl3DLight);
}

Integer TkxStandardLookAndFeelPainter::GetButtonBorderWidth(TkxButtonState State) const {
  // A default button has a black ring around its two bevel lines; the other states have two lines
  // in all.
  return State == kxbsDefault ? 3 : 2;
}
Integer TkxStandardLookAndFeelPainter::GetButtonTextInset() const { return 1; }
Integer TkxStandardLookAndFeelPainter::GetPressedTextShift() const { return 1; }

void TkxStandardLookAndFeelPainter::PaintButtonFrame(TkxCanvas& Canvas, const TRect& Rect,
                                                     TkxButtonState State) const {
  TRect R = Rect;
  // A pressed button gives up the bevel for a black frame with a single-colour one inside, still
  // two pixels thick.
  if (State == kxbsPressed) {
    Canvas.FrameRect(R, kBlack);
    Canvas.DrawTwoColorFrame(ShrinkRect(R, 1), clBtnShadow, clBtnShadow);
    return;
  }
  if (State == kxbsDefault) {
    Canvas.FrameRect(R, kBlack);
    // The ring pushes the bevel inwards. For {0, 0, 75, 25} the ring lies on the outside, the
    // frames on {1, 1, 74, 24} and {2, 2, 73, 23}, and the face starts at 3.
    R = ShrinkRect(R, 1);
  }
  Canvas.DrawTwoColorFrame(R, clBtnHighlight, cl3DDkShadow);
  Canvas.DrawTwoColorFrame(ShrinkRect(R, 1), cl3DLight, clBtnShadow);
}

// The left and top sides get one edge line, the right and bottom two, so the box size of 12 leaves
// a 9 by 9 face: {0, 0, 12, 12} shrinks to {1, 1, 11, 11} and then loses its last column and row.
// The odd size gives the plus sign a true middle line.
void TkxStandardLookAndFeelPainter::PaintExpandBox(TkxCanvas& Canvas, const TRect& Rect, bool Expanded,
                                                   TColor Color) const {
  TRect R = Rect;
  Canvas.Draw3DEdge(R, false, false, {bLeft, bTop});
  Canvas.Draw3DEdge(R, false, true, {bRight, bBottom});
  R = ShrinkRect(R, 1);
  Canvas.Draw3DEdge(R, false, false, {bRight, bBottom});
  --R.Right;
  --R.Bottom;
  Canvas.FillSolidRect(R, Color == clDefault ? clBtnFace : Color);
  PaintPlusMinusSign(Canvas, R, Expanded, clBtnText);
  // Takes the whole box, not the reduced R, out of the clip region, so what the caller paints
  // around it afterwards cannot cover it. The box must therefore be painted before its background.
  Canvas.ExcludeClipRect(Rect);
}

void TkxStandardLookAndFeelPainter::PaintGroupExpander(TkxCanvas& Canvas, const TRect& R, bool Expanded,
                                                       TkxButtonState State) const {
  // Borrows the flat style's expander. Naming the base class skips any version the flat painter
  // itself has, while the virtual calls made inside still reach the flat painter and not this one.
  TkxFlatLookAndFeelPainter::Class()->TkxCustomLookAndFeelPainter::PaintGroupExpander(Canvas, R, Expanded, State);
}

Integer TkxStandardLookAndFeelPainter::GetExpandBoxSize() const { return 12; }
bool TkxStandardLookAndFeelPainter::HotTracksButtons() const { return false; }

// Draws only the two edge lines; the state changes nothing here.
void TkxStandardLookAndFeelPainter::PaintCheckBoxFrame(TkxCanvas& Canvas, const TRect& R, TkxButtonState) const {
  Canvas.Draw3DEdge(R, true, false);
  Canvas.Draw3DEdge(ShrinkRect(R, 1), true, true);
}

void TkxStandardLookAndFeelPainter::PaintHeaderBorder(TkxCanvas& Canvas, const TRect& R, TkxBorders Neighbours,
                                                      TkxBorders) const {
  PaintClassicHeaderBorder(Canvas, R, Neighbours);
}

void TkxStandardLookAndFeelPainter::PaintHeaderSectionFrame(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders,
                                                            TkxButtonState State) const {
  // Pressed sections have one frame and the others two, which GetHeaderSectionBorderWidth reports
  // as 1 and 2.
  if (State == kxbsPressed) {
    Canvas.DrawTwoColorFrame(R, clBtnShadow, clBtnShadow, Borders);
    return;
  }
  Canvas.DrawTwoColorFrame(R, clBtnHighlight, cl3DDkShadow, Borders);
  // Only the drawn sides move in. Without a left border, {0, 0, 50, 20} puts the inner frame on
  // {0, 1, 49, 19}, so its lines still run to the open left side.
  Canvas.DrawTwoColorFrame(Shrunk(R, Borders), cl3DLight, clBtnShadow, Borders);
}

void TkxStandardLookAndFeelPainter::PaintSortMark(TkxCanvas& Canvas, const TRect& R, bool Ascending) const {
  PaintSortTriangle(Canvas, R, Ascending, clBtnHighlight, clBtnShadow);
}

Integer TkxStandardLookAndFeelPainter::GetHeaderBorderWidth() const { return 1; }
Integer TkxStandardLookAndFeelPainter::GetHeaderSectionBorderWidth(TkxButtonState State) const {
  return State == kxbsPressed ? 1 : 2;
}
TPoint TkxStandardLookAndFeelPainter::GetSortMarkSize() const { return {8, 7}; }
Integer TkxStandardLookAndFeelPainter::GetBandBorderWidth() const { return 1; }
Integer TkxStandardLookAndFeelPainter::GetBandCellBorderWidth() const { return 1; }
Integer TkxStandardLookAndFeelPainter::GetBandCellSpacing() const { return 1; }
void TkxStandardLookAndFeelPainter::PaintBandCellEdge(TkxCanvas& Canvas, const TRect& R) const {
  Canvas.Draw3DEdge(R, false, false);
}
void TkxStandardLookAndFeelPainter::PaintBandCellFrame(TkxCanvas& Canvas, const TRect& R) const {
  Canvas.Draw3DEdge(R, true, true);
}

void TkxStandardLookAndFeelPainter::PaintDropDownButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                        bool Active) const {
  PaintClassicDropDownButton(*this, Canvas, R, State, Active);
}

void TkxStandardLookAndFeelPainter::PaintTabEdge(TkxCanvas& Canvas, const TRect& R, TkxBorder Edge,
                                                 TkxBorders Borders, bool Vertical) const {
  PaintClassicTabEdge(Canvas, R, Edge, Borders, Vertical);
}
void TkxStandardLookAndFeelPainter::PaintTabArea(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders,
                                                 bool) const {
  Canvas.Draw3DEdge(R, false, false, Borders);
}
Integer TkxStandardLookAndFeelPainter::GetTabBorderWidth(bool) const { return 1; }

void TkxStandardLookAndFeelPainter::PaintScrollBarElement(TkxCanvas& Canvas, bool Horizontal, const TRect& R,
                                                          TkxScrollBarElement Element,
                                                          TkxButtonState State) const {
  if (PaintClassicScrollBarBasics(Canvas, R, Element, State)) return;
  State = HotAsNormal(State);
  // Only arrows look pressed; a held thumb keeps its raised frame.
  const bool pressedArrow = Element != sbeThumb && State == kxbsPressed;
  if (Element == sbeStartArrow || Element == sbeEndArrow) {
    TRect arrow = R;
    // The arrow picture moves one pixel right and down, so it seems to give way under the press.
    if (pressedArrow) arrow = {R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
    UINT code = ScrollArrowDirection(Horizontal, Element);   // DFCS_SCROLLUP .. DFCS_SCROLLRIGHT
    if (State == kxbsDisabled) code |= DFCS_INACTIVE;
    if (pressedArrow) code |= DFCS_FLAT;
    DrawFrameControl(Canvas.GetHandle(), &arrow, DFC_SCROLL, code);
  }
  // The frames go over the edges that DrawFrameControl has just drawn, so they must follow it.
  Canvas.DrawTwoColorFrame(R, pressedArrow ? clBtnShadow : clBtnFace, pressedArrow ? clBtnShadow : cl3DDkShadow);
  Canvas.DrawTwoColorFrame(ShrinkRect(R, 1), pressedArrow ? clBtnFace : clBtnHighlight,
                           pressedArrow ? clBtnFace : clBtnShadow);
  // An arrow's face has already been filled by DrawFrameControl; the thumb's is filled here,
  // inside the two frames.
  if (Element == sbeThumb) Canvas.FillSolidRect(ShrinkRect(R, GetButtonBorderWidth(kxbsNormal)), clBtnFace);
}

void TkxStandardLookAndFeelPainter::PaintHeaderWithMarkers(TkxCanvas& Canvas, const TRect& R,
                                                           TkxBorders Neighbours, const TkxCellText& Cell,
                                                           Integer MarkerPositions, Integer MarkerOffset) const {
  // The black frame is left open towards a neighbour on the left or right, so two headers do not
  // draw a double line between them.
  TkxBorders framed = kxBordersAll;
  if (Neighbours.Contains(bRight)) framed.Exclude(bRight);
  if (Neighbours.Contains(bLeft)) framed.Exclude(bLeft);
  Canvas.FrameRect(R, kBlack, 1, framed);
  // Works on a copy because the caller's cell is constant: the text is centred both ways on a
  // single line, whatever the caller set.
  TkxCellText centred = Cell;
  centred.HorzAlign = taCenter;
  centred.VertAlign = kxvaCenter;
  centred.MultiLine = false;
  // Only framed sides are taken off. With a right neighbour, {0, 0, 40, 20} leaves {1, 1, 40, 19}
  // for the header.
  const TRect inner = Shrunk(R, framed);
  PaintHeader(Canvas, inner, inner, Neighbours, kxBordersAll, kxbsNormal, centred, false, false);
  // Markers come last and are placed by the outer rectangle, so the header cannot paint over them.
  PaintEdgeMarkers(Canvas, R, clWindowText, MarkerOffset, MarkerPositions);
}

void TkxStandardLookAndFeelPainter::PaintSplitter(TkxCanvas& Canvas, const TRect& Rect,
                                                  const TkxBackground& Background, bool Horizontal) const {
  TRect R = Rect;
  // Two nested pairs of lines. A horizontal {0, 0, 100, 6} gets rows 0 and 5, then rows 1 and 4,
  // which leaves rows 2 and 3 for the background.
  PaintSplitterLines(Canvas, R, Horizontal, clBtnFace, cl3DDkShadow);
  PaintSplitterLines(Canvas, R, Horizontal, clBtnHighlight, clBtnShadow);
  FillSplitterBackground(Canvas, R, Background);
}

// Flat.

const TkxFlatLookAndFeelPainter* TkxFlatLookAndFeelPainter::Class() {
  static const TkxFlatLookAndFeelPainter painter;
  return &painter;
}

TkxPainterStyle TkxFlatLookAndFeelPainter::GetStyleCode() const { return pstFlat; }
Integer TkxFlatLookAndFeelPainter::GetControlBorderWidth() const { return 1; }
void TkxFlatLookAndFeelPainter::PaintControlBorder(TkxCanvas& Canvas, const TRect& R) const {
  Canvas.Draw3DEdge(R, true, true);
}
Integer TkxFlatLookAndFeelPainter::GetButtonBorderWidth(TkxButtonState State) const {
  return State == kxbsDefault ? 2 : 1;
}
Integer TkxFlatLookAndFeelPainter::GetButtonTextInset() const { return 1; }
Integer TkxFlatLookAndFeelPainter::GetPressedTextShift() const { return 1; }

void TkxFlatLookAndFeelPainter::PaintButtonFrame(TkxCanvas& Canvas, const TRect& Rect, TkxButtonState State) const {
  // Pressed swaps the two colours of the raised frame, which makes it look sunken; the width stays
  // 1.
  if (State == kxbsPressed) {
    Canvas.DrawTwoColorFrame(Rect, clBtnShadow, clBtnHighlight);
    return;
  }
  TRect R = Rect;
  // The default ring adds one pixel outside the bevel, hence the border width of 2 in that state.
  if (State == kxbsDefault) {
    Canvas.FrameRect(R, kBlack);
    R = ShrinkRect(R, 1);
  }
  Canvas.DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow);
}

// A button with an empty caption serves as the box. With the size of 11, its one-pixel border
// leaves a 9 by 9 inside for the sign, as in the standard style.
void TkxFlatLookAndFeelPainter::PaintExpandBox(TkxCanvas& Canvas, const TRect& R, bool Expanded,
                                               TColor Color) const {
  PaintButton(Canvas, R, "", kxbsNormal, true, Color, clDefault, false);
  PaintPlusMinusSign(Canvas, ShrinkRect(R, 1), Expanded, clBtnText);
  // Keeps the caller's later background painting off the box.
  Canvas.ExcludeClipRect(R);
}

Integer TkxFlatLookAndFeelPainter::GetExpandBoxSize() const { return 11; }
bool TkxFlatLookAndFeelPainter::HotTracksButtons() const { return false; }

void TkxFlatLookAndFeelPainter::PaintCheckBoxFrame(TkxCanvas& Canvas, const TRect& R, TkxButtonState State) const {
  Canvas.Draw3DEdge(R, true, true);
  // The second ring takes the face colour, so the frame is two pixels thick like the standard one
  // but shows only one line.
  Canvas.FrameRect(ShrinkRect(R, 1), GetCheckBoxFaceColor(State));
}

void TkxFlatLookAndFeelPainter::PaintHeaderBorder(TkxCanvas& Canvas, const TRect& R, TkxBorders Neighbours,
                                                  TkxBorders) const {
  PaintClassicHeaderBorder(Canvas, R, Neighbours);
}

void TkxFlatLookAndFeelPainter::PaintHeaderSectionFrame(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders,
                                                        TkxButtonState State) const {
  // As with the flat button, the colours change places when pressed, and the named borders stay
  // one pixel wide.
  if (State == kxbsPressed)
    Canvas.DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight, Borders);
  else
    Canvas.DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow, Borders);
}

void TkxFlatLookAndFeelPainter::PaintSortMark(TkxCanvas& Canvas, const TRect& R, bool Ascending) const {
  PaintSortTriangle(Canvas, R, Ascending, clBtnHighlight, clBtnShadow);
}

Integer TkxFlatLookAndFeelPainter::GetHeaderBorderWidth() const { return 1; }
TPoint TkxFlatLookAndFeelPainter::GetSortMarkSize() const { return {8, 7}; }
Integer TkxFlatLookAndFeelPainter::GetBandBorderWidth() const { return 1; }
Integer TkxFlatLookAndFeelPainter::GetBandCellBorderWidth() const { return 1; }
Integer TkxFlatLookAndFeelPainter::GetBandCellSpacing() const { return 1; }
void TkxFlatLookAndFeelPainter::PaintBandCellEdge(TkxCanvas& Canvas, const TRect& R) const {
  Canvas.Draw3DEdge(R, false, false);
}
void TkxFlatLookAndFeelPainter::PaintBandCellFrame(TkxCanvas& Canvas, const TRect& R) const {
  Canvas.Draw3DEdge(R, true, true);
}

void TkxFlatLookAndFeelPainter::PaintDropDownButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                    bool Active) const {
  PaintClassicDropDownButton(*this, Canvas, R, State, Active);
}

void TkxFlatLookAndFeelPainter::PaintTabEdge(TkxCanvas& Canvas, const TRect& R, TkxBorder Edge, TkxBorders Borders,
                                             bool Vertical) const {
  PaintClassicTabEdge(Canvas, R, Edge, Borders, Vertical);
}
void TkxFlatLookAndFeelPainter::PaintTabArea(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders, bool) const {
  Canvas.Draw3DEdge(R, false, false, Borders);
}
Integer TkxFlatLookAndFeelPainter::GetTabBorderWidth(bool) const { return 1; }

void TkxFlatLookAndFeelPainter::PaintScrollBarElement(TkxCanvas& Canvas, bool Horizontal, const TRect& R,
                                                      TkxScrollBarElement Element, TkxButtonState State) const {
  if (PaintClassicScrollBarBasics(Canvas, R, Element, State)) return;
  // The arrow is fitted inside the button's border here; the ultra-flat painter gives it the whole
  // rectangle.
  PaintButtonScrollBarElement(*this, Canvas, Horizontal, R, Element, HotAsNormal(State), true);
}

void TkxFlatLookAndFeelPainter::PaintSplitter(TkxCanvas& Canvas, const TRect& Rect, const TkxBackground& Background,
                                              bool Horizontal) const {
  TRect R = Rect;
  // A single pair of lines, where the standard splitter has two.
  PaintSplitterLines(Canvas, R, Horizontal, clBtnHighlight, clBtnShadow);
  FillSplitterBackground(Canvas, R, Background);
}

// Ultra-flat.

const TkxUltraFlatLookAndFeelPainter* TkxUltraFlatLookAndFeelPainter::Class() {
  static const TkxUltraFlatLookAndFeelPainter painter;
  return &painter;
}

TkxPainterStyle TkxUltraFlatLookAndFeelPainter::GetStyleCode() const { return pstUltraFlat; }
TColor TkxUltraFlatLookAndFeelPainter::GetSplitterBorderColor() const { return clBtnShadow; }
Integer TkxUltraFlatLookAndFeelPainter::GetControlBorderWidth() const { return 1; }
void TkxUltraFlatLookAndFeelPainter::PaintControlBorder(TkxCanvas& Canvas, const TRect& R) const {
  Canvas.FrameRect(R, clBtnShadow);
}
Integer TkxUltraFlatLookAndFeelPainter::GetButtonBorderWidth(TkxButtonState State) const {
  return State == kxbsDefault ? 2 : 1;
}

// Only the hot and pressed states are coloured; normal, default and disabled share the plain face.
TColor TkxUltraFlatLookAndFeelPainter::GetButtonFaceColor(TkxButtonState State) const {
  if (State == kxbsHot) return GetHotHighlightColor();
  if (State == kxbsPressed) return GetPressedHighlightColor();
  return clBtnFace;
}

// The focus frame sits three pixels in. A button too small for that keeps its full rectangle: {0,
// 0, 6, 20} would shrink to no width, so R itself is the answer.
TRect TkxUltraFlatLookAndFeelPainter::CalcFocusFrameRect(TkxCanvas&, const TRect& R) const {
  const TRect inner = ShrinkRect(R, 3);
  return IsEmptyRect(inner) ? R : inner;
}

// Sides on the outside of the group are 2 wide, one pixel for the group's frame and one for the
// button's own; sides between buttons are 1. With three buttons, the first has {2, 2, 1, 2}, the
// middle one {1, 2, 1, 2} and the last {1, 2, 2, 2}.
TRect TkxUltraFlatLookAndFeelPainter::GetGroupButtonBorders(Integer Count, Integer Index) const {
  TRect borders{1, 2, 1, 2};
  if (Index == 0)
    borders.Left = 2;
  else if (Index == Count - 1)
    borders.Right = 2;
  return borders;
}

Integer TkxUltraFlatLookAndFeelPainter::GetButtonTextInset() const { return 2; }
// Pressing is shown by colour alone, so the text does not move.
Integer TkxUltraFlatLookAndFeelPainter::GetPressedTextShift() const { return 0; }

TColor TkxUltraFlatLookAndFeelPainter::GetButtonGlyphColor(TkxButtonState State, TColor DefaultColor) const {
  if (State == kxbsPressed) return clHighlightText;
  return TkxCustomLookAndFeelPainter::GetButtonGlyphColor(State, DefaultColor);
}

// The glyph is drawn in its normal form in every state.
TkxButtonState TkxUltraFlatLookAndFeelPainter::GetButtonGlyphState(TkxButtonState) const { return kxbsNormal; }

void TkxUltraFlatLookAndFeelPainter::PaintGroupButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                      Integer Count, Integer Index, TColor FrameColor) const {
  const bool first = Index == 0, last = Index == Count - 1;
  // The top, the bottom and the group's outer ends give up a pixel, which leaves room for the
  // frame around the whole group. The middle of three buttons at {20, 0, 40, 20} becomes {20, 1,
  // 40, 19}.
  TRect r{R.Left + (first ? 1 : 0), R.Top + 1, R.Right - (last ? 1 : 0), R.Bottom - 1};
  if (State == kxbsNormal || State == kxbsDisabled) {
    Canvas.FrameRect(r, FrameColor);
    r = ShrinkRect(r, 1);
  } else {
    // Other states draw only the dividing lines towards neighbours. That middle button gets them
    // in columns 20 and 39, and the face fills {21, 1, 39, 19}, reaching the group's frame above
    // and below.
    Canvas.SetBrushColor(GetHighlightFrameColor());
    if (!first) Canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
    if (!first) ++r.Left;
    if (!last) Canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
    if (!last) --r.Right;
  }
  Canvas.FillSolidRect(r, GetButtonFaceColor(State));
}

void TkxUltraFlatLookAndFeelPainter::PaintButtonFrame(TkxCanvas& Canvas, const TRect& R,
                                                      TkxButtonState State) const {
  switch (State) {
    case kxbsDefault:
      Canvas.FrameRect(R, clWindowFrame);
      // The second frame makes a default button's border two pixels thick, as GetButtonBorderWidth
      // says.
      Canvas.FrameRect(ShrinkRect(R, 1), clWindowFrame);
      break;
    case kxbsNormal: Canvas.FrameRect(R, clBtnText); break;
    case kxbsDisabled: Canvas.FrameRect(R, clBtnShadow); break;
    // Takes the hot and pressed states.
    default: Canvas.FrameRect(R, clHighlight); break;
  }
}

void TkxUltraFlatLookAndFeelPainter::PaintButtonGroupFrame(TkxCanvas& Canvas, const TRect& R, bool Emphasised,
                                                           bool Highlighted) const {
  // Emphasised takes precedence over Highlighted.
  Canvas.FrameRect(R, Emphasised ? clBtnText : Highlighted ? GetHighlightFrameColor() : clBtnShadow);
}

void TkxUltraFlatLookAndFeelPainter::PaintExpandBox(TkxCanvas& Canvas, const TRect& R, bool Expanded,
                                                    TColor Color) const {
  Canvas.FrameRect(R, clBtnShadow);
  // A box of 11 leaves 9 by 9 inside the frame, for both the face and the sign.
  const TRect inner = ShrinkRect(R, 1);
  Canvas.FillSolidRect(inner, Color == clDefault ? clBtnFace : Color);
  PaintPlusMinusSign(Canvas, inner, Expanded, clBtnText);
  Canvas.ExcludeClipRect(R);
}

Integer TkxUltraFlatLookAndFeelPainter::GetExpandBoxSize() const { return 11; }
bool TkxUltraFlatLookAndFeelPainter::HotTracksButtons() const { return true; }

void TkxUltraFlatLookAndFeelPainter::PaintCheckBoxFrame(TkxCanvas& Canvas, const TRect& R,
                                                        TkxButtonState State) const {
  Canvas.FrameRect(R, clBtnText);
  // Leaves a ring of the state's face colour between the outline and the inside of the box.
  Canvas.FrameRect(ShrinkRect(R, 1), GetCheckBoxFaceColor(State));
}

void TkxUltraFlatLookAndFeelPainter::PaintHeaderPlain(TkxCanvas& Canvas, const TRect& Bounds,
                                                      const TRect& TextBounds, TkxBorders Neighbours,
                                                      TkxBorders Borders, TkxButtonState State,
                                                      const TkxCellText& Cell) const {
  // The content goes first so that it cannot cover the border, which lies one pixel inside the
  // bounds.
  PaintCellContent(Canvas, Bounds, ShrinkRect(TextBounds, 1), State, Cell, false);
  PaintHeaderBorder(Canvas, ShrinkRect(Bounds, 1), Neighbours, Borders);
}

void TkxUltraFlatLookAndFeelPainter::PaintHeaderBorder(TkxCanvas& Canvas, const TRect& R, TkxBorders,
                                                       TkxBorders Borders) const {
  // The right and bottom lines are always drawn, the left and top ones only on request. Together
  // with GetHeaderBorders, which drops left and top where there is a neighbour, each inner line
  // between headers is drawn once, by the header before it.
  TkxBorders sides{bRight, bBottom};
  if (Borders.Contains(bLeft)) sides.Include(bLeft);
  if (Borders.Contains(bTop)) sides.Include(bTop);
  Canvas.FrameRect(R, clBtnText, 1, sides);
}

void TkxUltraFlatLookAndFeelPainter::PaintHeaderSectionFrame(TkxCanvas& Canvas, const TRect& R,
                                                             TkxBorders Borders, TkxButtonState State) const {
  const TColor color = State == kxbsDisabled ? clBtnShadow : kBlack;
  // The same colour twice gives a plain frame in place of a bevel.
  Canvas.DrawTwoColorFrame(R, color, color, Borders);
}

void TkxUltraFlatLookAndFeelPainter::PaintHeaderSectionContent(TkxCanvas& Canvas, const TRect& R,
                                                               TkxButtonState State,
                                                               const TkxCellText& Cell) const {
  TkxCellText cell = Cell;
  // These three states replace the cell's background on a local copy; in the others the caller's
  // colour stands.
  if (State == kxbsHot || State == kxbsPressed || State == kxbsDisabled) cell.BkColor = GetButtonFaceColor(State);
  TkxCustomLookAndFeelPainter::PaintHeaderSectionContent(Canvas, R, State, cell);
}

void TkxUltraFlatLookAndFeelPainter::PaintSortMark(TkxCanvas& Canvas, const TRect& R, bool Ascending) const {
  // With one colour for both sides, the triangle has no light and dark edges.
  PaintSortTriangle(Canvas, R, Ascending, clBtnShadow, clBtnShadow);
}

// A header with only a left neighbour keeps its top, right and bottom lines; the neighbour's right
// line stands in for the missing one.
TkxBorders TkxUltraFlatLookAndFeelPainter::GetHeaderBorders(TkxBorders Neighbours) const {
  TkxBorders borders = kxBordersAll;
  if (Neighbours.Contains(bLeft)) borders.Exclude(bLeft);
  if (Neighbours.Contains(bTop)) borders.Exclude(bTop);
  return borders;
}

Integer TkxUltraFlatLookAndFeelPainter::GetHeaderBorderWidth() const { return 1; }
TPoint TkxUltraFlatLookAndFeelPainter::GetSortMarkSize() const { return {7, 8}; }
Integer TkxUltraFlatLookAndFeelPainter::GetBandExtraSpace() const { return 12; }
Integer TkxUltraFlatLookAndFeelPainter::GetBandBorderWidth() const { return 1; }
Integer TkxUltraFlatLookAndFeelPainter::GetBandCellBorderWidth() const { return 1; }
Integer TkxUltraFlatLookAndFeelPainter::GetBandCellSpacing() const { return 2; }

void TkxUltraFlatLookAndFeelPainter::PaintBandCellEdge(TkxCanvas& Canvas, const TRect& R) const {
  // Two sides are enough for an edge: the cells to the left and above supply the others.
  Canvas.FrameRect(R, GetBandLineColor(), 1, {bRight, bBottom});
}
void TkxUltraFlatLookAndFeelPainter::PaintBandCellFrame(TkxCanvas& Canvas, const TRect& R) const {
  Canvas.FrameRect(R, GetBandLineColor());
}

void TkxUltraFlatLookAndFeelPainter::PaintDropDownButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                         bool Active) const {
  Canvas.FrameRect(R, GetFrameColorForState(State));
  const TRect inner = ShrinkRect(R, 1);
  Canvas.FillSolidRect(inner, GetButtonFaceColor(State));
  // Active overrides the state's glyph colour with blue, even while pressed.
  PaintDropDownGlyph(Canvas, inner, Active ? TColor(0xFF0000) : GetButtonGlyphColor(State, clDefault));
}

TPoint TkxUltraFlatLookAndFeelPainter::GetSmallCloseButtonSize() const { return {16, 15}; }

void TkxUltraFlatLookAndFeelPainter::PaintTabEdge(TkxCanvas& Canvas, const TRect& Rect, TkxBorder Edge, TkxBorders,
                                                  bool Vertical) const {
  TRect R = Rect;
  // The active edge is the right one for tabs in a row and the bottom one for vertical tabs.
  const bool active = Vertical ? Edge == bBottom : Edge == bRight;
  // Leaves the last row to the tab area's own line. An active edge {49, 0, 50, 20} fills rows 0 to
  // 18.
  if (active && !Vertical) R.Bottom -= GetTabBorderWidth(Vertical);
  Canvas.FillSolidRect(R, active ? GetActiveTabEdgeColor() : GetTabEdgeColor());
}

void TkxUltraFlatLookAndFeelPainter::PaintTabArea(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders,
                                                  bool Vertical) const {
  Canvas.DrawTwoColorFrame(R, GetTabEdgeColor(), GetTabEdgeColor(), Borders, GetTabBorderWidth(Vertical));
}

Integer TkxUltraFlatLookAndFeelPainter::GetTabBorderWidth(bool) const { return 1; }

void TkxUltraFlatLookAndFeelPainter::PaintScrollBarElement(TkxCanvas& Canvas, bool Horizontal, const TRect& R,
                                                           TkxScrollBarElement Element,
                                                           TkxButtonState State) const {
  if (PaintClassicScrollBarBasics(Canvas, R, Element, State)) return;
  // The state is passed on unchanged, so unlike the other two styles the arrows and the thumb do
  // react to the pointer.
  PaintButtonScrollBarElement(*this, Canvas, Horizontal, R, Element, State, false);
}

void TkxUltraFlatLookAndFeelPainter::PaintToolButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State) const {
  PaintButton(Canvas, R, "", State, State == kxbsHot || State == kxbsPressed, clDefault, clDefault, false);
}

void TkxUltraFlatLookAndFeelPainter::PaintSplitter(TkxCanvas& Canvas, const TRect& Rect,
                                                   const TkxBackground& Background, bool Horizontal) const {
  TRect R = Rect;
  // One colour on both sides gives two plain lines with no bevel.
  PaintSplitterLines(Canvas, R, Horizontal, GetSplitterBorderColor(), GetSplitterBorderColor());
  FillSplitterBackground(Canvas, R, Background);
}

// Every state except normal gets the highlight colour, disabled included.
TColor TkxUltraFlatLookAndFeelPainter::GetFrameColorForState(TkxButtonState State) const {
  return State == kxbsNormal ? clBtnShadow : clHighlight;
}
TColor TkxUltraFlatLookAndFeelPainter::GetTabEdgeColor() const { return clBtnShadow; }
TColor TkxUltraFlatLookAndFeelPainter::GetActiveTabEdgeColor() const { return clBtnText; }
// Used for both the dividing lines in PaintGroupButton and the frame in PaintButtonGroupFrame, so
// a highlighted group is outlined in one colour.
TColor TkxUltraFlatLookAndFeelPainter::GetHighlightFrameColor() const { return clHighlight; }
