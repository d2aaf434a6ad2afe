// TProStringGrid cell painting: the style of a cell (fonts, brush, bands, selection, alignment)
// and everything drawn inside a cell after the base grid has filled its background: the fixed-cell
// looks, the modified-row bar, the text (plain, link, password, markup), the cell borders, the
// graphic, the owner-draw events and the focus rectangle.
#include <algorithm>

#include "grid/foundation/base/cell_drawing.h"
#include "grid/foundation/base/cell_properties.h"
#include "grid/foundation/markup/draw_markup.h"
#include "grid/foundation/text/cell_line_breaks.h"
#include "grid/foundation/text/cell_text_kinds.h"
#include "grid/foundation/text/grid_values.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/bands.h"
#include "grid/string_grid/settings/cell_node.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/print_settings.h"
#include "grid/string_grid/settings/show_modified.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"

namespace {

// DrawPlainText indexes this with the cell's TAlignment, so the order must follow that
// enumeration: left, right, center.
constexpr UINT kHorizontalFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
// Indexed by TVAlignment in the same way: top, center, bottom.
constexpr UINT kVerticalFlags[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
constexpr Integer kModifiedBarWidth = 4;
// Pixels that DrawPlainText takes from the text rectangle when the cell shows a sort glyph.
constexpr Integer kSortGlyphRoom = 14;

// The link without its protocol: everything up to and including "://", or "mailto:".
std::string StripProtocol(const std::string& Text) {
  if (const size_t at = Text.find("://"); at != std::string::npos) return Text.substr(at + 3);
  if (const size_t at = Text.find("mailto:"); at != std::string::npos) return Text.substr(at + 7);
  return Text;
}

}  // namespace

// What one DrawCellContent pass knows about its cell.
struct TProStringGrid::TCellPaint {
  // DrawCellContent fills this record and passes it by reference to DrawCellText and
  // DrawPlainText. They narrow Rect further and hand back TextWidth.
  TCanvas* Canvas;
  Integer Col;       // displayed
  // Used to look up the cell's text, properties, graphic and events, while Col is compared with
  // the selection and the fixed areas.
  Integer RealCol;
  Integer Row;
  TRect Rect;        // the content rectangle, narrowed by the row indicator and the drop-down button
  TGridDrawState State;
  TAlignment Alignment;
  TVAlignment VAlignment;
  bool WordWrap;
  // Null when there is nothing to draw; the text then keeps the full width and no graphic step
  // runs.
  TCellGraphic* Graphic;
  Integer GraphicWidth;
  Integer GraphicHeight;
  TCellHAlign GraphicHAlign;
  TCellVAlign GraphicVAlign;
  // When false, DrawCellText stops after the background and the selection outline.
  bool DrawText;
  // Starts as the grid's link color and becomes the selection text color in a cell shown as
  // selected.
  TColor LinkColor;
  Integer TextWidth = 0;   // measured width of the drawn text, for the graphic's placement
  // Stays whole while Rect shrinks, because ReadingRect needs the full cell to mirror within.
  TRect Cell{};            // the content rectangle as the base grid gave it
  bool FilterGlyph = false;  // the header shows the column filter glyph at its right
};

// Builds the style in layers, where a later one overrides an earlier one: base font, cell
// properties, bands or fixed color, the color events, the selection, and last word wrap and
// alignment. State is changed as well, and the callers rely on gdFixed and gdSelected as they come
// back. Both measuring and painting go through here.
void TProStringGrid::GetCellStyle(Integer ACol, Integer ARow, TGridDrawState& State, bool Printing,
                                  bool ApplySelection, bool MapColumn, TBrush* ABrush, TColor& ColorTo, TFont* AFont,
                                  TAlignment& Alignment, TVAlignment& VAlignment, bool& WordWrap,
                                  TCellGradientDirection& GradientDirection) {
  const bool fixedArea = ACol < FixedCols() || ARow < FixedRows();
  if (Printing && !printSettings_->UseDisplayFont())
    AFont->Assign(fixedArea ? printSettings_->FixedFont() : printSettings_->Font());
  else
    AFont->Assign(fixedArea ? fixedFont_.get() : Font());

  // MapColumn is false when the caller already passes a real column index, as MeasureCellText
  // does.
  const Integer realCol = MapColumn ? RealColIndex(ACol) : ACol;
  // With persistent row selection the row is looked up in the selected rows by its real index,
  // otherwise by the displayed one.
  const bool persistentRows = mouseActions_->DisjunctRowSelect() && mouseActions_->RowSelectPersistent();
  const Integer selectRow = persistentRows ? DisplayToRealRow(ARow) : ARow;

  // clNone means that no color has been chosen yet; the bands and grid colors below apply only
  // while it stays so.
  TColor brush = clNone;
  ColorTo = clNone;
  // Font color, style, size and name replace the base font only where the cell sets them. Word
  // wrap, the second gradient color and the gradient direction are taken over in any case.
  if (HasCellProperties(realCol, ARow)) {
    TCellProperties* props = GetCellProperties(realCol, ARow);
    brush = props->BrushColor();
    if (props->FontColor() != clNone) AFont->SetColor(props->FontColor());
    if (!props->FontStyle().Empty()) AFont->SetStyle(props->FontStyle());
    if (props->FontSize() != 0) AFont->SetSize(props->FontSize());
    if (!props->FontName().empty()) AFont->SetName(props->FontName());
    WordWrap = props->WordWrap();
    ColorTo = props->BrushColorTo();
    GradientDirection = props->GradientDirection();
  }
  if (State.Contains(gdSelected)) GradientDirection = GradientVertical;

  if (brush == clNone) {
    brush = Color();
    const Integer lastNormalCol = AllColCount() - fixedRightCols_;
    const Integer lastNormalRow = RowCount() - fixedFooters_;
    const bool normal = ACol >= FixedCols() && ACol < lastNormalCol && ARow >= FixedRows() && ARow < lastNormalRow;
    const Integer bandSum = bands_->PrimaryLength() + bands_->SecondaryLength();
    // Rows count from the first normal row. With lengths 2 and 1, offsets 0 and 1 take the primary
    // color, 2 the secondary, and 3 starts again with the primary. The test for bandSum > 0 keeps
    // the remainder from dividing by zero.
    if (bands_->Active() && (!Printing || bands_->Print()) && normal && bandSum > 0)
      brush = (ARow - FixedRows()) % bandSum < bands_->PrimaryLength() ? bands_->PrimaryColor()
                                                                       : bands_->SecondaryColor();
    // Comes after the bands so that fixed cells, right-hand fixed columns and footer rows take the
    // fixed color.
    if (fixedArea || ACol >= ColCount() - fixedRightCols_ || ARow >= RowCount() - fixedFooters_) brush = FixedColor();
  }
  ABrush->SetColor(brush);

  // IsFixed can make a single cell fixed outside the fixed rows and columns. Such a cell gets the
  // fixed look here, and gdFixed passes this on to the drawing code.
  const bool fixedCell = IsFixed(ACol, ARow) || fixedArea;
  if (fixedCell && !Printing) {
    ABrush->SetColor(FixedColor());
    AFont->Assign(fixedFont_.get());
    State.Include(gdFixed);
  }

  // A fixed cell's own brush and font do not come back: only the event may change its look.
  if (Printing) {
    DoGetCellPrintColor(realCol, ARow, State, ABrush, AFont);
  } else if (fixedCell) {
    // Runs before the event, so a handler can still change the active cell's colors.
    ApplyActiveCellColors(realCol, ARow, ABrush, AFont);
    OnGetCellColor(this, ARow, realCol, State, ABrush, AFont);
  } else {
    DoGetCellColor(realCol, ARow, State, ABrush, AFont);
  }

  // Called after the color events, so the selection colors win over what a handler has set.
  auto applySelectionColors = [&] {
    ABrush->SetColor(selectionColor_);
    ColorTo = selectionColorTo_;
    AFont->SetColor(selectionTextColor_);
  };
  const bool normalCell = ACol >= FixedCols() && ARow >= FixedRows() && !fixedCell;
  if (normalCell && showSelection_) {
    const bool rowMode = mouseActions_->DisjunctRowSelect();
    const bool colMode = mouseActions_->DisjunctColSelect();
    if (rowMode && ApplySelection && !Printing) {
      // While the mouse is selecting, the current row is not judged by the list; its gdSelected
      // state decides instead.
      const bool listed = GetRowSelect(selectRow) && !(ARow == Row() && mouseSelecting_);
      if (listed || (mouseSelecting_ && State.Contains(gdSelected))) {
        applySelectionColors();
        // Replaces the whole state, so gdFocused goes too. DrawCellText then shows the focused
        // cell of a listed row as selected like its neighbors.
        State = TGridDrawState{gdSelected};
      }
    } else if (colMode && ApplySelection && !Printing) {
      const bool listed = GetColSelect(realCol) && !(ACol == Col() && mouseSelecting_);
      if (listed || (mouseSelecting_ && State.Contains(gdSelected))) {
        applySelectionColors();
        State = TGridDrawState{gdSelected};
      }
    } else if (ApplySelection && !Printing && !rowMode && !colMode) {
      // The cell is tested against the selection rectangle itself, so gdSelected is set even if
      // the caller did not pass it.
      const TGridRect selection = Selection();
      if (ACol >= selection.Left && ACol <= selection.Right && ARow >= selection.Top && ARow <= selection.Bottom) {
        applySelectionColors();
        State.Include(gdSelected);
      }
    } else if (State.Contains(gdSelected) && mouseSelecting_) {
      // Reached only when ApplySelection is off or when printing, since the three branches above
      // cover all other cases.
      applySelectionColors();
    }
    // The disjunct cell list decides alone: a listed cell is selected, the current cell outside it
    // takes the grid's own colours.
    if (mouseActions_->DisjunctCellSelect()) {
      if (IsDisjunctCellSelected(ACol, ARow)) {
        applySelectionColors();
        State.Include(gdSelected);
      } else if (ACol == Col() && ARow == Row()) {
        State.Exclude(gdSelected);
        ABrush->SetColor(Color());
        AFont->SetColor(Font()->Color());
      }
    }
  }

  // Asked after the cell properties were read, so this call has the last word on wrapping.
  DoGetWordWrap(realCol, ARow, WordWrap);
  const auto [horizontal, vertical] = GetCellAlignment(realCol, ARow);
  Alignment = horizontal;
  VAlignment = vertical;
}

// Paints from back to front: the fixed gradient, row indicator, modified bar and drop-down button,
// then the text with its background, then borders, frame, tree lines and graphic, then the events,
// and the focus rectangle on top. Rect stays as passed in; only paint.Rect is narrowed.
void TProStringGrid::DrawCellContent(TCanvas* ACanvas, Integer ACol, Integer ARow, const TRect& Rect,
                                     TGridDrawState State) {
  SetCtl3D(!flat_);
  // The values are matched to the fields by position, so a change in the field order of TCellPaint
  // must be repeated here.
  TCellPaint paint{ACanvas, ACol, RealColIndex(ACol), ARow, Rect, State, taLeftJustify, vtaTop, wordWrap_,
                   nullptr, 0, 0, haLeft, vaTop, true, urlColor_};
  paint.Cell = Rect;
  TColor colorTo = clNone;
  TCellGradientDirection direction = GradientVertical;
  // ApplySelection is off, so apart from a running mouse selection and the disjunct cell list,
  // selection colors are left to DrawCellText. ACol is a displayed column, hence MapColumn is
  // true.
  GetCellStyle(ACol, ARow, paint.State, false, false, true, ACanvas->Brush(), colorTo, ACanvas->Font(),
               paint.Alignment, paint.VAlignment, paint.WordWrap, direction);
  paint.Graphic = GetCellGraphicInfo(paint.RealCol, ARow, paint.GraphicWidth, paint.GraphicHeight, paint.DrawText,
                                     paint.GraphicHAlign, paint.GraphicVAlign);
  if (paint.RealCol == 0 && GetCellType(0, ARow) == ctNode) {
    const Integer level = HasCellProperties(0, ARow) ? GetCellProperties(0, ARow)->NodeLevel() : 0;
    // A node's graphic width grows with its level: level 2 gives 12 * 2 + 4 = 28.
    paint.GraphicWidth = 12 * level + 4;
  }
  const bool selected = paint.State.Contains(gdSelected);
  // Without a selection color of its own, the grid marks selected cells with the system highlight
  // color.
  if (selected && !paint.State.Contains(gdFocused) && selectionColor_ == clNone)
    ACanvas->Brush()->SetColor(clHighlight);
  ACanvas->Font()->SetSize(ACanvas->Font()->Size() + fontSizeDelta_);
  // DrawCellText changes both colors for selections and links. They are put back after it, so that
  // the borders, the graphic and the event handlers find the cell's own colors.
  const TColor savedBrush = ACanvas->Brush()->Color();
  const TColor savedFont = ACanvas->Font()->Color();
  const bool fixed = paint.State.Contains(gdFixed);

  if (fixed && !flat_ && (look_ == glDAV || look_ == glXP)) DrawFixedGradient(ACanvas, ACol, ARow, Rect);
  if (paint.RealCol == 0 && ARow == Row() && FixedCols() > 0 && !rowIndicator_->Empty()) {
    // The indicator follows the cell's vertical alignment. Centered, a bitmap 16 high in a cell
    // from 0 to 20 starts at (0 + 20 - 16) / 2 = 2.
    const Integer top = paint.VAlignment == vtaTop      ? Rect.Top
                        : paint.VAlignment == vtaBottom ? Rect.Bottom - rowIndicator_->Height()
                                                        : (Rect.Top + Rect.Bottom - rowIndicator_->Height()) / 2;
    DrawBitmapTransparent(ACanvas, rowIndicator_.get(), ACanvas->Brush()->Color(),
                          TRect{Rect.Left + 2, top, Rect.Right, Rect.Bottom});
    // Moves the text to the right of the indicator.
    paint.Rect.Left += rowIndicator_->Width() + 2;
  }
  if (ACol == 0 && showModified_->Enabled() && GetRowModified(ARow))
    FillRectColor(ACanvas, TRect{Rect.Right - kModifiedBarWidth, Rect.Top, Rect.Right, Rect.Bottom},
                  showModified_->Color());
  if (!fixed && DoHasComboBox(paint.RealCol, ARow) && controlLook_->DropDownAlwaysVisible()) {
    // The button gets the full cell rectangle; only afterwards does the text give up 16 pixels on
    // the right.
    DrawComboButton(ACanvas, HandleAllocated() ? WindowHandle() : nullptr, Rect, isWinXP_ && isComCtl6_);
    paint.Rect.Right -= 16;
  }

  DrawCellText(paint);

  ACanvas->Brush()->SetColor(savedBrush);
  ACanvas->Font()->SetColor(savedFont);
  const TRect grown{Rect.Left - 1, Rect.Top - 1, Rect.Right + 1, Rect.Bottom + 1};
  DrawCellBorders(ACanvas, paint.RealCol, ARow, grown);
  if (fixed && !flat_) DrawFixedFrame(ACanvas, grown);
  if (paint.RealCol == 0 && HasNodes() && cellNode_->ShowTree() && ARow >= FixedRows()) {
    if (IsNode(ARow))
      DrawNodeTreeLine(ACanvas, ARow, grown);
    else
      DrawTreeLines(ACanvas, ARow, grown);
  }
  // Must follow DrawCellText, which measures the TextWidth used to place the graphic.
  if (paint.Graphic != nullptr)
    DrawCellGraphic(ACanvas, paint.RealCol, ARow, grown, paint.Graphic, paint.VAlignment, paint.Alignment,
                    paint.TextWidth);

  // With a grid line of 1 the handler gets the original rectangle back: 10 to 60 was grown to 9 to
  // 61, and 9 + 1 to 61 - 1 is 10 to 60 again. OnCustomCellDraw gets the grown one.
  OnDrawCell(this, paint.RealCol, ARow,
             TRect{grown.Left + 1, grown.Top + 1, grown.Right - GridLineWidth(), grown.Bottom - GridLineWidth()},
             paint.State);
  OnCustomCellDraw(this, ACanvas, paint.RealCol, ARow, paint.State, grown, false);

  // The current cell is compared with the cell GetBaseCell returns, not with the one being drawn.
  // Row selection shows no focus rectangle here.
  const TPoint base = GetBaseCell(ACol, ARow);
  if (!HideFocusRect() && base.X == Col() && base.Y == Row() && Focused() && !Options().Contains(goRowSelect)) {
    const Integer grow = GridLineWidth() - 1;
    ACanvas->DrawFocusRect(
        TRect{grown.Left - grow, grown.Top - grow, grown.Right + grow - 1, grown.Bottom + grow - 1});
  }
}

// A true answer makes DrawCellText paint the filter glyph in row 0 and take its room from the
// text.
bool TProStringGrid::HasColumnFilter(Integer) { return false; }

// Mirrors Rect inside Cell for right-to-left reading and keeps its width. In a cell from 100 to
// 200 the edges add up to 300, so 105 to 150 becomes 150 to 195.
TRect TProStringGrid::ReadingRect(const TRect& Rect, const TRect& Cell) const {
  if (!UseRightToLeftAlignment()) return Rect;
  const Integer edges = Cell.Left + Cell.Right;
  return TRect{edges - Rect.Right, Rect.Top, edges - Rect.Left, Rect.Bottom};
}

// Settles the selection colors, then fetches the text and its kind, and only then paints the
// background, because later steps can still change the brush. Markup and rich text are drawn from
// here; other text goes on to DrawPlainText.
void TProStringGrid::DrawCellText(TCellPaint& Paint) {
  TCanvas* canvas = Paint.Canvas;
  const bool fixed = Paint.State.Contains(gdFixed);
  // With goRowSelect a cell in a selected row counts as selected even without gdSelected, except
  // in the fixed columns on either side.
  const bool rowSelected = Options().Contains(goRowSelect) && Paint.Row >= Selection().Top &&
                           Paint.Row <= Selection().Bottom && Paint.Col >= FixedCols() &&
                           Paint.Col < ColCount() - fixedRightCols_;
  const bool selected = Paint.State.Contains(gdSelected) || rowSelected;
  // The focused cell keeps its normal look unless goDrawFocusSelected is set, and fixed cells are
  // never shown as selected.
  const bool shownSelected =
      selected && (!Paint.State.Contains(gdFocused) || Options().Contains(goDrawFocusSelected)) && !fixed;
  if (shownSelected && showSelection_) {
    if (selectionColor_ != clNone) canvas->Brush()->SetColor(selectionColor_);
    if (selectionTextColor_ != clNone) {
      canvas->Font()->SetColor(selectionTextColor_);
      Paint.LinkColor = selectionTextColor_;
    }
  }

  std::string text = GetCellText(Paint.RealCol, Paint.Row);
  GetFloatFormat(Paint.RealCol, Paint.Row, text);
  Integer kind = CellTextKind(text, EnableHTML());
  // The calculated result replaces the text and is classified again, because it may itself be
  // markup.
  if (kind == 3) {
    GetCalculatedCellText(Paint.RealCol, Paint.Row, text);
    kind = CellTextKind(text, EnableHTML());
  }
  // Keeps the length, one asterisk per byte: "abc" becomes "***". The kind was already taken from
  // the original text.
  if (IsPasswordCellFlag(Paint.RealCol, Paint.Row)) text.assign(text.size(), '*');
  Paint.FilterGlyph = Paint.Row == 0 && HasColumnFilter(Paint.RealCol);
  if (Paint.FilterGlyph)
    DrawResourceBitmap(canvas, FixedColor(),
                       TRect{Paint.Rect.Right - kFilterGlyphWidth, Paint.Rect.Top, Paint.Rect.Right, Paint.Rect.Bottom},
                       "PSGFILT");

  const bool normal = Paint.Col >= FixedCols() && Paint.Row >= FixedRows() && !fixed;
  // A cell whose row or column is not in the disjunct list drops the selection colors set above.
  // The color event runs again because resetting to the grid's colors also removed what it had
  // set.
  if (normal && !mouseSelecting_ &&
      ((mouseActions_->DisjunctRowSelect() && !GetRowSelect(Paint.Row)) ||
       (mouseActions_->DisjunctColSelect() && !GetColSelect(Paint.Col)))) {
    Paint.LinkColor = urlColor_;
    canvas->Brush()->SetColor(Color());
    canvas->Font()->SetColor(Font()->Color());
    DoGetCellColor(Paint.RealCol, Paint.Row, Paint.State, canvas->Brush(), canvas->Font());
  }
  DrawCellBackground(canvas, Paint.RealCol, Paint.Row, Paint.Rect, fixed, shownSelected && showSelection_);
  DrawSelectionOutline(canvas, Paint.Col, Paint.Row, Paint.Cell);
  if (!Paint.DrawText) return;

  TRect textRect{Paint.Rect.Left + xMargin_, Paint.Rect.Top + yMargin_, Paint.Rect.Right - xMargin_,
                 Paint.Rect.Bottom};
  // Only these four placements take room from the text; with other placements the text rectangle
  // stays as it is.
  if (Paint.Graphic != nullptr) {
    if (Paint.GraphicHAlign == haBeforeText) textRect.Left += Paint.GraphicWidth;
    if (Paint.GraphicHAlign == haAfterText) textRect.Right -= Paint.GraphicWidth;
    if (Paint.GraphicVAlign == vaAboveText) textRect.Top += Paint.GraphicHeight;
    if (Paint.GraphicVAlign == vaUnderText) textRect.Bottom -= Paint.GraphicHeight;
  }
  // Ordinary rows of a grid with nodes are indented in the first column; node rows are not.
  if (Paint.RealCol == 0 && HasNodes() && GetCellType(0, Paint.Row) != ctNode)
    textRect.Left += GetRowIndent(Paint.Row);

  const bool sortGlyph = SortGlyphShown(Paint.Col, Paint.Row);
  if (kind == 1) {
    if (Paint.FilterGlyph) textRect.Right -= kFilterGlyphWidth + 2;
    textRect.Left -= 1;
    if (sortGlyph) textRect.Right -= 10;
    TDrawMarkupInput in;
    in.Canvas = canvas;
    in.Text = text;
    // Room for the glyphs is taken off first and the result mirrored afterwards, so it moves to
    // the other side in right-to-left reading.
    in.DrawRect = ReadingRect(textRect, Paint.Cell);
    FillPictureSources(in);
    in.MouseX = in.DrawRect.Left;
    in.MouseY = in.DrawRect.Top;
    in.WordWrap = !EnhTextSize();
    in.BlinkVisible = blinkVisible_;
    in.URLColor = Paint.LinkColor;
    in.ResFactor = 0;
    in.WindowHandle = HandleAllocated() ? WindowHandle() : nullptr;
    TDrawMarkupOutput out;
    DrawMarkup(in, out);
    Paint.TextWidth = out.MarkupWidth + 2;
    if (sortGlyph) DrawSortGlyph(canvas, Paint.RealCol, textRect.Right + 2, (textRect.Top + textRect.Bottom) / 2);
    return;
  }
  if (kind == 2) {
    // A clear brush lets the background painted above show through. The rich text gets Paint.Rect,
    // not textRect, so margins and graphic room do not apply to it.
    canvas->Brush()->SetStyle(bsClear);
    DrawRTFCell(Paint.Col, Paint.Row, canvas, ReadingRect(Paint.Rect, Paint.Cell));
    return;
  }
  // From here on Paint.Rect is the text area, which is what DrawPlainText expects.
  Paint.Rect = textRect;
  DrawPlainText(Paint, text);
}

// Expects Paint.Rect to be reduced to the text area and the canvas to hold the final colors. It
// makes room for the glyphs, prepares links, chooses the DrawText flags, draws the text and then
// places the error underline and the sort glyph.
void TProStringGrid::DrawPlainText(TCellPaint& Paint, const std::string& Text) {
  TCanvas* canvas = Paint.Canvas;
  TRect rect = Paint.Rect;
  const bool sortGlyph = SortGlyphShown(Paint.Col, Paint.Row);
  if (sortGlyph) {
    // Left-aligned text gives up 14 pixels on the right and right-aligned text 14 on the left.
    // Centered text gives up 10 + 14 = 24 on the left, where its glyph goes.
    if (Paint.Alignment == taCenter) rect.Left += 10;
    if (Paint.Alignment == taLeftJustify)
      rect.Right -= kSortGlyphRoom;
    else
      rect.Left += kSortGlyphRoom;
  }
  if (Paint.FilterGlyph) rect.Right -= kFilterGlyphWidth;
  std::string text = Text;
  const bool link = URLShow() && IsLinkText(text);
  if (link) {
    if (!URLFull()) text = StripProtocol(text);
    canvas->Font()->SetStyle(canvas->Font()->Style() + TFontStyles{fsUnderline});
    canvas->Font()->SetColor(Paint.LinkColor);
  }
  const bool multiLine = CountTextLines(text, Multilinecells()) > 1;
  const UINT wrapFlag = Paint.WordWrap ? (DT_WORDBREAK | DT_EDITCONTROL) : (Multilinecells() ? 0 : DT_SINGLELINE);
  UINT flags = DT_NOPREFIX | DT_EXPANDTABS | wrapFlag | kHorizontalFlags[Paint.Alignment] |
               kVerticalFlags[Paint.VAlignment];
  // Text that neither wraps nor has several lines is cut to its first line. DrawText honors
  // vertical centering and bottom alignment only together with DT_SINGLELINE.
  if (!multiLine && !Paint.WordWrap) {
    std::string line;
    TakeFirstLine(text, false, line);
    text = line;
    flags |= DT_SINGLELINE;
    if (EnhTextSize()) flags |= DT_END_ELLIPSIS;
  } else {
    flags |= DT_EDITCONTROL;
    if (Paint.WordWrap && EnhTextSize() && !Multilinecells()) flags |= DT_END_ELLIPSIS;
  }
  flags = UINT(DrawTextBiDiModeFlags(Integer(flags)));
  // Keeps DrawText from filling the area behind the letters with the background color.
  SetBkMode(canvas->Handle(), TRANSPARENT);
  TRect drawn = ReadingRect(rect, Paint.Cell);
  if (Paint.Graphic != nullptr) {
    // DT_CALCRECT overwrites the rectangle it is given, so a copy is measured and drawn stays
    // intact for the real output. Only a cell with a graphic needs the width.
    TRect measured = drawn;
    DrawTextA(canvas->Handle(), text.c_str(), static_cast<int>(text.size()), &measured, flags | DT_CALCRECT);
    Paint.TextWidth = measured.Right - measured.Left + 2;
  }
  DrawTextA(canvas->Handle(), text.c_str(), static_cast<int>(text.size()), &drawn, flags);
  if (Paint.Graphic != nullptr && Paint.Graphic->CellType() == ctEmpty && Paint.Graphic->CellErrLen() > 0)
    DrawErrorUnderline(this, canvas, text, drawn, 0, Paint.Graphic->CellErrFrom(), Paint.Graphic->CellErrLen());
  if (sortGlyph) {
    // Long text must not push the glyph out of the cell. In a rectangle 100 wide, text of 120
    // counts as 84, and left-aligned the glyph lands at 84 + 10 = 94 from the left. The lower
    // limit of 0 covers very narrow cells.
    const Integer w = std::max<Integer>(0, std::min(canvas->TextWidth(text), rect.Right - rect.Left - 16));
    // A graphic on the left shifts the glyph of left-aligned text by its width.
    const bool graphicLeft =
        Paint.Graphic != nullptr && (Paint.GraphicHAlign == haLeft || Paint.GraphicHAlign == haBeforeText);
    const Integer x = Paint.Alignment == taLeftJustify ? rect.Left + w + (graphicLeft ? Paint.GraphicWidth : 0) + 10
                      : Paint.Alignment == taRightJustify ? rect.Right - w - 10
                                                          : rect.Left + 8;
    const Integer y = Paint.VAlignment == vtaTop      ? rect.Top + 8
                      : Paint.VAlignment == vtaBottom ? rect.Bottom - 8
                                                      : (rect.Top + rect.Bottom) / 2;
    DrawSortGlyph(canvas, Paint.RealCol, x, y);
  }
  // DrawCellContent restores the font's color but not its style, so the underline is taken off
  // here.
  if (link) canvas->Font()->SetStyle(canvas->Font()->Style() - TFontStyles{fsUnderline});
}

// Called for one cell at a time: each cell paints only the sides that lie on the outer edge of the
// selection, and together the cells form the frame.
void TProStringGrid::DrawSelectionOutline(TCanvas* ACanvas, Integer ACol, Integer ARow, const TRect& Rect) {
  if (!selectionRectangle_ && !selectionResizer_) return;
  const TGridRect s = Selection();
  if (ACol < s.Left || ACol > s.Right || ARow < s.Top || ARow > s.Bottom) return;
  const Integer line = GridLineWidth();
  // Includes the grid line to the right and below, so that the strips of neighboring cells join
  // without gaps.
  const TRect cell{Rect.Left, Rect.Top, Rect.Right + line, Rect.Bottom + line};
  const TColor saved = ACanvas->Brush()->Color();
  auto fill = [&](const TRect& R) { FillRectColor(ACanvas, R, selectionRectangleColor_); };
  if (selectionRectangle_) {
    if (ACol == s.Left) fill(TRect{cell.Left, cell.Top, cell.Left + 2, cell.Bottom});
    if (ACol == s.Right) fill(TRect{cell.Right - 2, cell.Top, cell.Right, cell.Bottom});
    if (ARow == s.Top) fill(TRect{cell.Left, cell.Top, cell.Right, cell.Top + 2});
    if (ARow == s.Bottom) fill(TRect{cell.Left, cell.Bottom - 2, cell.Right, cell.Bottom});
  }
  // The resize handle is a 4 by 4 square in the bottom right cell of the selection, and it is
  // drawn even when the frame is off.
  if (selectionResizer_ && ACol == s.Right && ARow == s.Bottom)
    fill(TRect{cell.Right - 4, cell.Bottom - 4, cell.Right, cell.Bottom});
  // The text is drawn after the outline and must find the brush color it had before.
  ACanvas->Brush()->SetColor(saved);
}

void TProStringGrid::DrawCellBorders(TCanvas* ACanvas, Integer ACol, Integer ARow, const TRect& Rect) {
  TCellBorders borders;
  TPen pen;
  pen.Assign(ACanvas->Pen());
  // Works on a copy of the canvas pen, so a cell without borders leaves the canvas untouched.
  DoGetCellBorder(ACol, ARow, &pen, borders);
  if (borders.Empty()) return;
  TPen left, top, right, bottom;
  // Each side starts as a copy of the common pen, so the event can change one side without
  // affecting the others.
  for (TPen* side : {&left, &top, &right, &bottom}) side->Assign(&pen);
  OnGetCellBorderProp(this, ARow, ACol, &left, &top, &right, &bottom);
  TPen saved;
  saved.Assign(ACanvas->Pen());
  TRect r = Rect;
  // Half the common pen width, rounded up: 1 and 2 give 1, 3 gives 2. A pen changed for one side
  // by the event does not alter this inset.
  const Integer half = (pen.Width() + 1) / 2;
  if (Options().Contains(goVertLine)) {
    r.Left += half;
    r.Right -= half;
  }
  if (Options().Contains(goHorzLine)) {
    r.Top += half;
    r.Bottom -= half;
  }
  auto line = [&](TPen* side, Integer x1, Integer y1, Integer x2, Integer y2) {
    ACanvas->Pen()->Assign(side);
    ACanvas->MoveTo(x1, y1);
    ACanvas->LineTo(x2, y2);
  };
  if (borders.Contains(cbLeft)) line(&left, r.Left, r.Top, r.Left, r.Bottom);
  // The right and bottom edges of a rectangle lie just outside it, hence the - 1 here and for the
  // bottom line.
  if (borders.Contains(cbRight)) line(&right, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
  if (borders.Contains(cbTop)) {
    // With grid lines the top border moves up by their width: from 10 to 9 for a line of 1.
    // Without them it moves down one pixel, to 11.
    const Integer y = GridLineWidth() == 0 ? r.Top + 1 : r.Top - GridLineWidth();
    line(&top, r.Left, y, r.Right, y);
  }
  if (borders.Contains(cbBottom)) line(&bottom, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
  // The lines above assign the side pens to the canvas, so the caller's pen has to be put back.
  ACanvas->Pen()->Assign(&saved);
}
