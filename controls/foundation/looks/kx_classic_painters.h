// The three classic looks: TkxStandardLookAndFeelPainter (three-dimensional edges in the classic
// system colours), TkxFlatLookAndFeelPainter (one-pixel shaded edges) and
// TkxUltraFlatLookAndFeelPainter (one-pixel plain frames, highlight colours on hover).  Each
// overrides part of the painter interface and keeps the rest.
#pragma once

#include "controls/foundation/looks/kx_painter.h"

// The painting and measuring methods are const and are reached through a shared pointer to const,
// so none may count on state left by an earlier paint. The Get methods answer measurements and the
// Paint methods draw; a change to one of a pair needs the matching change in the other, or
// contents may overlap an edge or leave a gap beside it.
class TkxStandardLookAndFeelPainter : public TkxCustomLookAndFeelPainter {
 public:
  // PainterClassOfKind returns this pointer for lfStandard and a TkxLookAndFeel keeps it in its
  // current state, so the object must live as long as any look that may still use it.
  static const TkxStandardLookAndFeelPainter* Class();

  TkxPainterStyle GetStyleCode() const override;
  // Only this look among the three answers this colour itself; the flat and ultra-flat ones take
  // the base class's answer, so a change here does not reach them.
  TColor PalettePaleYellowA() const override;
  Integer GetControlBorderWidth() const override;
  void PaintControlBorder(TkxCanvas& Canvas, const TRect& R) const override;
  // The width may depend on State, so a caller that measures the inside of a button must pass the
  // state it will give to PaintButtonFrame.
  Integer GetButtonBorderWidth(TkxButtonState State) const override;
  Integer GetButtonTextInset() const override;
  Integer GetPressedTextShift() const override;
  void PaintButtonFrame(TkxCanvas& Canvas, const TRect& R, TkxButtonState State) const override;
  void PaintExpandBox(TkxCanvas& Canvas, const TRect& R, bool Expanded, TColor Color) const override;
  void PaintGroupExpander(TkxCanvas& Canvas, const TRect& R, bool Expanded, TkxButtonState State) const override;
  Integer GetExpandBoxSize() const override;
  bool HotTracksButtons() const override;
  void PaintCheckBoxFrame(TkxCanvas& Canvas, const TRect& R, TkxButtonState State) const override;
  // Neighbours and Borders have the same type, so exchanging them still compiles; the order is
  // Neighbours first, here and in the other header methods that take both.
  void PaintHeaderBorder(TkxCanvas& Canvas, const TRect& R, TkxBorders Neighbours,
                         TkxBorders Borders) const override;
  void PaintHeaderSectionFrame(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders,
                               TkxButtonState State) const override;
  void PaintSortMark(TkxCanvas& Canvas, const TRect& R, bool Ascending) const override;
  Integer GetHeaderBorderWidth() const override;
  // This takes a state and GetHeaderBorderWidth does not, so the two may differ for the same
  // header. The other two looks override only GetHeaderBorderWidth.
  Integer GetHeaderSectionBorderWidth(TkxButtonState State) const override;
  TPoint GetSortMarkSize() const override;
  Integer GetBandBorderWidth() const override;
  Integer GetBandCellBorderWidth() const override;
  Integer GetBandCellSpacing() const override;
  void PaintBandCellEdge(TkxCanvas& Canvas, const TRect& R) const override;
  void PaintBandCellFrame(TkxCanvas& Canvas, const TRect& R) const override;
  void PaintDropDownButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State, bool Active) const override;
  void PaintTabEdge(TkxCanvas& Canvas, const TRect& R, TkxBorder Edge, TkxBorders Borders,
                    bool Vertical) const override;
  void PaintTabArea(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders, bool Vertical) const override;
  Integer GetTabBorderWidth(bool Vertical) const override;
  void PaintScrollBarElement(TkxCanvas& Canvas, bool Horizontal, const TRect& R, TkxScrollBarElement Element,
                             TkxButtonState State) const override;
  void PaintHeaderWithMarkers(TkxCanvas& Canvas, const TRect& R, TkxBorders Neighbours, const TkxCellText& Cell,
                              Integer MarkerPositions, Integer MarkerOffset) const override;
  // R is const here, while PaintSplitterLines alters the rectangle it is given, so an
  // implementation that uses that helper must pass it a copy.
  void PaintSplitter(TkxCanvas& Canvas, const TRect& R, const TkxBackground& Background,
                     bool Horizontal) const override;

 protected:
  // Protected, so outside code obtains the painter through Class() and cannot make its own, while
  // a derived look can still construct this part.
  TkxStandardLookAndFeelPainter() = default;
};

// Derives from the common base and not from the standard look, so an edit to an edge there has to
// be repeated here if both should change. Its overrides are those of the standard look without
// PalettePaleYellowA, PaintGroupExpander, GetHeaderSectionBorderWidth and PaintHeaderWithMarkers,
// for which the base class answers.
class TkxFlatLookAndFeelPainter : public TkxCustomLookAndFeelPainter {
 public:
  // PainterClassOfKind returns this for lfFlat. A look uses it only when neither a native theme
  // nor a skin painter takes precedence.
  static const TkxFlatLookAndFeelPainter* Class();

  TkxPainterStyle GetStyleCode() const override;
  Integer GetControlBorderWidth() const override;
  void PaintControlBorder(TkxCanvas& Canvas, const TRect& R) const override;
  Integer GetButtonBorderWidth(TkxButtonState State) const override;
  Integer GetButtonTextInset() const override;
  Integer GetPressedTextShift() const override;
  void PaintButtonFrame(TkxCanvas& Canvas, const TRect& R, TkxButtonState State) const override;
  void PaintExpandBox(TkxCanvas& Canvas, const TRect& R, bool Expanded, TColor Color) const override;
  Integer GetExpandBoxSize() const override;
  bool HotTracksButtons() const override;
  void PaintCheckBoxFrame(TkxCanvas& Canvas, const TRect& R, TkxButtonState State) const override;
  void PaintHeaderBorder(TkxCanvas& Canvas, const TRect& R, TkxBorders Neighbours,
                         TkxBorders Borders) const override;
  void PaintHeaderSectionFrame(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders,
                               TkxButtonState State) const override;
  void PaintSortMark(TkxCanvas& Canvas, const TRect& R, bool Ascending) const override;
  Integer GetHeaderBorderWidth() const override;
  // The space a caller reserves from this size must hold what PaintSortMark draws, so change the
  // two together.
  TPoint GetSortMarkSize() const override;
  Integer GetBandBorderWidth() const override;
  Integer GetBandCellBorderWidth() const override;
  Integer GetBandCellSpacing() const override;
  void PaintBandCellEdge(TkxCanvas& Canvas, const TRect& R) const override;
  void PaintBandCellFrame(TkxCanvas& Canvas, const TRect& R) const override;
  void PaintDropDownButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State, bool Active) const override;
  void PaintTabEdge(TkxCanvas& Canvas, const TRect& R, TkxBorder Edge, TkxBorders Borders,
                    bool Vertical) const override;
  void PaintTabArea(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders, bool Vertical) const override;
  Integer GetTabBorderWidth(bool Vertical) const override;
  void PaintScrollBarElement(TkxCanvas& Canvas, bool Horizontal, const TRect& R, TkxScrollBarElement Element,
                             TkxButtonState State) const override;
  void PaintSplitter(TkxCanvas& Canvas, const TRect& R, const TkxBackground& Background,
                     bool Horizontal) const override;

 protected:
  TkxFlatLookAndFeelPainter() = default;
};

// Besides the overrides it has in common with the flat look, this one takes over button faces,
// glyphs, button groups, plain headers and tool buttons, and adds virtual colour methods of its
// own.
class TkxUltraFlatLookAndFeelPainter : public TkxCustomLookAndFeelPainter {
 public:
  // This is the fallback painter: PainterClassOfKind returns it for lfUltraFlat and for any kind
  // without a case of its own, and lfUltraFlat is also what a look inherits when it has no master.
  static const TkxUltraFlatLookAndFeelPainter* Class();

  TkxPainterStyle GetStyleCode() const override;
  TColor GetSplitterBorderColor() const override;
  Integer GetControlBorderWidth() const override;
  void PaintControlBorder(TkxCanvas& Canvas, const TRect& R) const override;
  Integer GetButtonBorderWidth(TkxButtonState State) const override;
  TColor GetButtonFaceColor(TkxButtonState State) const override;
  TRect CalcFocusFrameRect(TkxCanvas& Canvas, const TRect& R) const override;
  // Count and Index place the button within its group, and PaintGroupButton takes the same two;
  // measure and paint with the same pair, or the reserved borders may not match the drawn ones.
  TRect GetGroupButtonBorders(Integer Count, Integer Index) const override;
  Integer GetButtonTextInset() const override;
  Integer GetPressedTextShift() const override;
  TColor GetButtonGlyphColor(TkxButtonState State, TColor DefaultColor) const override;
  TkxButtonState GetButtonGlyphState(TkxButtonState State) const override;
  void PaintGroupButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State, Integer Count, Integer Index,
                        TColor FrameColor) const override;
  void PaintButtonFrame(TkxCanvas& Canvas, const TRect& R, TkxButtonState State) const override;
  void PaintButtonGroupFrame(TkxCanvas& Canvas, const TRect& R, bool Emphasised, bool Highlighted) const override;
  void PaintExpandBox(TkxCanvas& Canvas, const TRect& R, bool Expanded, TColor Color) const override;
  Integer GetExpandBoxSize() const override;
  bool HotTracksButtons() const override;
  void PaintCheckBoxFrame(TkxCanvas& Canvas, const TRect& R, TkxButtonState State) const override;
  void PaintHeaderPlain(TkxCanvas& Canvas, const TRect& Bounds, const TRect& TextBounds, TkxBorders Neighbours,
                        TkxBorders Borders, TkxButtonState State, const TkxCellText& Cell) const override;
  void PaintHeaderBorder(TkxCanvas& Canvas, const TRect& R, TkxBorders Neighbours,
                         TkxBorders Borders) const override;
  void PaintHeaderSectionFrame(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders,
                               TkxButtonState State) const override;
  void PaintHeaderSectionContent(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                 const TkxCellText& Cell) const override;
  void PaintSortMark(TkxCanvas& Canvas, const TRect& R, bool Ascending) const override;
  // Turns a set of neighbours into a set of borders. Both have the same type, so take care to pass
  // the result as Borders and the original as Neighbours when calling PaintHeaderBorder.
  TkxBorders GetHeaderBorders(TkxBorders Neighbours) const override;
  Integer GetHeaderBorderWidth() const override;
  TPoint GetSortMarkSize() const override;
  Integer GetBandExtraSpace() const override;
  Integer GetBandBorderWidth() const override;
  Integer GetBandCellBorderWidth() const override;
  Integer GetBandCellSpacing() const override;
  void PaintBandCellEdge(TkxCanvas& Canvas, const TRect& R) const override;
  void PaintBandCellFrame(TkxCanvas& Canvas, const TRect& R) const override;
  void PaintDropDownButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State, bool Active) const override;
  TPoint GetSmallCloseButtonSize() const override;
  void PaintTabEdge(TkxCanvas& Canvas, const TRect& R, TkxBorder Edge, TkxBorders Borders,
                    bool Vertical) const override;
  void PaintTabArea(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders, bool Vertical) const override;
  Integer GetTabBorderWidth(bool Vertical) const override;
  void PaintScrollBarElement(TkxCanvas& Canvas, bool Horizontal, const TRect& R, TkxScrollBarElement Element,
                             TkxButtonState State) const override;
  void PaintToolButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State) const override;
  void PaintSplitter(TkxCanvas& Canvas, const TRect& R, const TkxBackground& Background,
                     bool Horizontal) const override;

  // Appended operations.
  virtual TColor GetFrameColorForState(TkxButtonState State) const;
  // These added colour methods are not overrides, so code that holds only a pointer to the base
  // painter cannot call them; it needs a pointer to this class or to one derived from it.
  virtual TColor GetTabEdgeColor() const;
  virtual TColor GetActiveTabEdgeColor() const;
  virtual TColor GetHighlightFrameColor() const;

 protected:
  TkxUltraFlatLookAndFeelPainter() = default;
};

// One-pixel lines on the long sides of a splitter (top and bottom for a horizontal one, left and
// right for a vertical one), then R grows by 1 along the splitter and shrinks by 1 across it.
void PaintSplitterLines(TkxCanvas& Canvas, TRect& R, bool Horizontal, TColor First, TColor Second);

// The direction of a scroll-bar arrow element.
TkxGlyphDirection ScrollArrowDirection(bool Horizontal, TkxScrollBarElement Element);
