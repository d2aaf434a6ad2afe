// TCustomGrid: counts, sizes, geometry, the current cell, the selection and scrolling.
#include "platform/ui/grid/custom_grid.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/ui/graphics/colors.h"
#include "platform/user/painting/painting.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/windows/window_styles.h"

PR_IMPLEMENT_CLASS(TCustomGrid)

namespace {

[[noreturn]] void InvalidOp(const char* Text) { throw EInvalidGridOperation(Text); }

// Low wins when the range is empty, because the maximum is taken last: Clamp(5, 3, 2) gives 3.
Integer Clamp(Integer Value, Integer Low, Integer High) { return std::max(Low, std::min(Value, High)); }

}  // namespace

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner), fixedColor_(clBtnFace) {
  SetControlStyle({csCaptureMouse, csOpaque, csDoubleClicks, csClickEvents});
  SetBounds(Left(), Top(), 320, 120);
  SetColor(clWindow);
  // With the parent's colour switched off, the grid keeps the clWindow set above.
  SetParentColor(false);
  SetTabStop(true);
}

// Scroll bars and border are window styles fixed here, when the window is made, which is why their
// setters recreate the window.
void TCustomGrid::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style |= WS_TABSTOP;
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) Params.Style |= WS_VSCROLL;
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) Params.Style |= WS_HSCROLL;
  if (borderStyle_ != bsSingle) return;
  if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE;
  else Params.Style |= WS_BORDER;
}

void TCustomGrid::CreateWnd() {
  inherited::CreateWnd();
  // UpdateScrollBars does nothing without a window, so a position set earlier reaches the bars
  // only here.
  UpdateScrollBars();
  UpdateEdit();   // an editor that is always shown appears with the grid
}

void TCustomGrid::Resize() {
  // The corner comes first: a larger client area can lower the last allowed first cell, and both
  // the thumbs and the editor's place depend on the corner.
  ClampTopLeft();
  UpdateScrollBars();
  PlaceEditor();
  inherited::Resize();
}

// ---- Counts and sizes ----

void TCustomGrid::SetColCount(Integer Value) {
  Value = std::max<Integer>(Value, 1);
  if (Value == ColCount()) return;
  LinesChange lines(this);
  // At least one normal column must remain: with 2 fixed columns, a count of 2 first lowers the
  // fixed ones to 1. SetFixedCols would refuse the old number once the count had shrunk.
  if (Value <= FixedCols()) SetFixedCols(Value - 1);
  const Integer oldCols = ColCount();
  // CountsChanging gets the new counts while the grid still has the old ones; CountsChanged gets
  // the old counts after the grid has the new ones.
  CountsChanging(Value, RowCount());
  cols_.SetCount(Value);
  CountsChanged(oldCols, RowCount());
}

void TCustomGrid::SetRowCount(Integer Value) {
  Value = std::max<Integer>(Value, 1);
  if (Value == RowCount()) return;
  LinesChange lines(this);
  // As for columns: the fixed rows give way first, so that one normal row is left.
  if (Value <= FixedRows()) SetFixedRows(Value - 1);
  const Integer oldRows = RowCount();
  CountsChanging(ColCount(), Value);
  rows_.SetCount(Value);
  CountsChanged(ColCount(), oldRows);
}

// Brings the grid's state in line with new counts. The current cell and the anchor are clamped
// before SizeChanged runs, so an override finds both inside the grid; the scroll corner is fitted
// after it. With 1 fixed column, shrinking from 10 columns to 4 moves a current column of 7 to 3.
void TCustomGrid::CountsChanged(Integer OldColCount, Integer OldRowCount) {
  auto clampCell = [this](TGridCoord& cell) {
    cell.X = Clamp(cell.X, FixedCols(), ColCount() - 1);
    cell.Y = Clamp(cell.Y, FixedRows(), RowCount() - 1);
  };
  clampCell(current_);
  clampCell(anchor_);
  SizeChanged(OldColCount, OldRowCount);
  ClampTopLeft();
  Invalidate();
  UpdateScrollBars();
  UpdateEdit();
}

void TCustomGrid::SetFixedCols(Integer Value) {
  if (Value < 0) InvalidOp(SGridIndexOutOfRange);
  if (Value >= ColCount()) InvalidOp(SFixedColTooBig);
  LinesChange lines(this);
  cols_.SetFixed(Value);
  // The first normal column has moved, so scroll corner, current cell and anchor all restart
  // there. A selection across several columns collapses to one, and the rows are left alone.
  topLeft_.X = current_.X = anchor_.X = Value;
  Invalidate();
  UpdateScrollBars();
}

void TCustomGrid::SetFixedRows(Integer Value) {
  if (Value < 0) InvalidOp(SGridIndexOutOfRange);
  if (Value >= RowCount()) InvalidOp(SFixedRowTooBig);
  LinesChange lines(this);
  rows_.SetFixed(Value);
  // The same restart for the rows; the column parts of the three cells stay.
  topLeft_.Y = current_.Y = anchor_.Y = Value;
  Invalidate();
  UpdateScrollBars();
}

void TCustomGrid::SetDefaultColWidth(Integer Value) {
  cols_.SetDefaultExtent(Value);
  // Other widths change how many columns fit, so the corner is fitted again before bars and editor
  // are updated from it.
  ClampTopLeft();
  Invalidate();
  UpdateScrollBars();
  PlaceEditor();
}

void TCustomGrid::SetDefaultRowHeight(Integer Value) {
  rows_.SetDefaultExtent(Value);
  ClampTopLeft();
  Invalidate();
  UpdateScrollBars();
  PlaceEditor();
}

Integer TCustomGrid::ColWidths(Integer Index) const {
  if (Index < 0 || Index >= ColCount()) InvalidOp(SGridIndexOutOfRange);
  return cols_.Extent(Index);
}

void TCustomGrid::SetColWidths(Integer Index, Integer Value) {
  if (Index < 0 || Index >= ColCount()) InvalidOp(SGridIndexOutOfRange);
  if (cols_.Extent(Index) == Value) return;
  cols_.SetExtent(Index, Value);
  // The hook runs after the new width is stored, so an override reads the new value; an equal
  // width returned above without calling it.
  ColWidthsChanged();
  Invalidate();
  UpdateScrollBars();
  PlaceEditor();
}

Integer TCustomGrid::RowHeights(Integer Index) const {
  if (Index < 0 || Index >= RowCount()) InvalidOp(SGridIndexOutOfRange);
  return rows_.Extent(Index);
}

void TCustomGrid::SetRowHeights(Integer Index, Integer Value) {
  if (Index < 0 || Index >= RowCount()) InvalidOp(SGridIndexOutOfRange);
  if (rows_.Extent(Index) == Value) return;
  rows_.SetExtent(Index, Value);
  RowHeightsChanged();
  Invalidate();
  UpdateScrollBars();
  PlaceEditor();
}

void TCustomGrid::SetGridLineWidth(Integer Value) {
  // A negative width becomes 0, which means no lines.
  gridLineWidth_ = std::max<Integer>(Value, 0);
  ClampTopLeft();
  Invalidate();
  UpdateScrollBars();
  PlaceEditor();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  // The editor cannot stay open over a selected row.
  if (Value.Contains(goRowSelect)) Value.Exclude(goAlwaysShowEditor);
  // Compared after the exclusion above, so asking again for goRowSelect together with
  // goAlwaysShowEditor counts as no change.
  if (options_ == Value) return;
  const bool closesEditor = !Value.Contains(goEditing) || Value.Contains(goRowSelect);
  // The cell {-1, -1} lies outside the grid: the editor is being left without another cell to go
  // to.
  if (closesEditor) ValidateEditorLeaving(TGridCoord{-1, -1});   // before anything changes
  // Stored before the editor is hidden or shown, so that code already works under the new options.
  options_ = Value;
  if (closesEditor) HideEditor();
  else if (!editorMode_ && Value.Contains(goAlwaysShowEditor)) ShowEditor();
  Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (scrollBars_ == Value) return;
  scrollBars_ = Value;
  // CreateParams reads the value when the window is made again; with no window yet, it simply
  // waits for the first one.
  RecreateWndIfAllocated();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  RecreateWndIfAllocated();
}

void TCustomGrid::SetFixedColor(TColor Value) {
  fixedColor_ = Value;
  Invalidate();
}

// ---- Geometry ----

TRect TCustomGrid::LogicalCellRect(Integer ACol, Integer ARow) {
  const Integer x = cols_.Start(ACol, LeftCol(), gridLineWidth_, ClientWidth());
  const Integer y = rows_.Start(ARow, TopRow(), gridLineWidth_, ClientHeight());
  // A negative start on either axis means the cell is not in view, and the empty rectangle stands
  // for that. Coordinates here run left to right even in a right-to-left grid; Mirror turns them
  // for the screen.
  if (x < 0 || y < 0) return TRect{};
  return TRect{x, y, x + cols_.Extent(ACol), y + rows_.Extent(ARow)};
}

// Swaps the sides for right-to-left layout: in a client area 300 wide, 10..74 becomes 226..290.
// Applying it twice gives the first rectangle back, so each rectangle must pass through it just
// once.
TRect TCustomGrid::Mirror(TRect Rect) {
  if (!UseRightToLeftAlignment()) return Rect;
  const Integer width = ClientWidth();
  return TRect{width - Rect.Right, Rect.Top, width - Rect.Left, Rect.Bottom};
}

TRect TCustomGrid::CellRect(Integer ACol, Integer ARow) {
  const TRect rect = LogicalCellRect(ACol, ARow);
  // The empty rectangle is passed on as it is: mirrored, it would become {width, 0, width, 0} and
  // no longer compare equal to TRect{}.
  return rect == TRect{} ? rect : Mirror(rect);
}

TGridCoord TCustomGrid::MouseCoord(Integer X, Integer Y) {
  // A pixel needs the extra 1 that the edges in Mirror do not: at width 300, pixel 10 becomes 289,
  // the last one inside an edge at 290.
  if (UseRightToLeftAlignment()) X = ClientWidth() - 1 - X;
  const Integer col = cols_.At(X, LeftCol(), gridLineWidth_, ClientWidth());
  const Integer row = rows_.At(Y, TopRow(), gridLineWidth_, ClientHeight());
  // Both axes must hit a line; a point beside the cells on just one axis still answers {-1, -1}.
  if (col < 0 || row < 0) return TGridCoord{-1, -1};
  return TGridCoord{col, row};
}

void TCustomGrid::MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow) {
  const TGridCoord cell = MouseCoord(X, Y);
  ACol = cell.X;
  ARow = cell.Y;
}

Integer TCustomGrid::VisibleColCount() { return cols_.VisibleCount(LeftCol(), gridLineWidth_, ClientWidth()); }

Integer TCustomGrid::VisibleRowCount() { return rows_.VisibleCount(TopRow(), gridLineWidth_, ClientHeight()); }

Integer TCustomGrid::GridWidth() {
  const Integer last = cols_.LastVisible(LeftCol(), gridLineWidth_, ClientWidth(), false);
  // With no normal column in view, only the fixed part counts. Otherwise the last visible column
  // ends the grid, its line included: a start of 260, a width of 64 and a line of 1 give 325, cut
  // to 300 in a client area of that width.
  const Integer end = last < 0 ? cols_.FixedBoundary(gridLineWidth_)
                               : cols_.Start(last, LeftCol(), gridLineWidth_, ClientWidth()) + cols_.Extent(last) +
                                     gridLineWidth_;
  return std::min(end, ClientWidth());
}

Integer TCustomGrid::GridHeight() {
  const Integer last = rows_.LastVisible(TopRow(), gridLineWidth_, ClientHeight(), false);
  const Integer end = last < 0 ? rows_.FixedBoundary(gridLineWidth_)
                               : rows_.Start(last, TopRow(), gridLineWidth_, ClientHeight()) + rows_.Extent(last) +
                                     gridLineWidth_;
  return std::min(end, ClientHeight());
}

void TCustomGrid::SetLeftCol(Integer Value) { MoveTopLeft(TGridCoord{Value, TopRow()}); }

void TCustomGrid::SetTopRow(Integer Value) { MoveTopLeft(TGridCoord{LeftCol(), Value}); }

// Scrolling by property, scroll bar or ScrollIntoView ends here. Targets outside the grid are
// allowed, since they are clamped between the first normal cell and the last useful first cell.
void TCustomGrid::MoveTopLeft(TGridCoord Value) {
  Value.X = Clamp(Value.X, FixedCols(), cols_.MaxFirst(gridLineWidth_, ClientWidth()));
  Value.Y = Clamp(Value.Y, FixedRows(), rows_.MaxFirst(gridLineWidth_, ClientHeight()));
  // Tested after clamping, so scrolling on at either end neither repaints nor calls
  // TopLeftChanged.
  if (Value == topLeft_) return;
  topLeft_ = Value;
  Invalidate();
  UpdateScrollBars();
  TopLeftChanged();
  PlaceEditor();
}

void TCustomGrid::ClampTopLeft() {
  // Without a window there is no client area to fit yet: the corner only stays on a normal cell,
  // and the window's first size (Resize) fits it to the view.  So counts, sizes and the line
  // width can be set before the grid has a parent, creating no window.
  if (!HandleAllocated()) {
    topLeft_.X = Clamp(topLeft_.X, FixedCols(), ColCount() - 1);
    topLeft_.Y = Clamp(topLeft_.Y, FixedRows(), RowCount() - 1);
    return;
  }
  // Passing the present corner is enough because MoveTopLeft clamps it: if the last allowed top
  // row has become 12, a top row of 15 moves to 12.
  MoveTopLeft(topLeft_);
}

void TCustomGrid::ScrollIntoView(TGridCoord Cell) {
  MoveTopLeft(TGridCoord{cols_.FirstToShow(Cell.X, LeftCol(), gridLineWidth_, ClientWidth()),
                         rows_.FirstToShow(Cell.Y, TopRow(), gridLineWidth_, ClientHeight())});
}

// ---- Current cell and selection ----

TGridRect TCustomGrid::Selection() const {
  // The anchor may lie on any side of the current cell, so the edges are sorted: anchor (5, 2) and
  // current cell (3, 4) give columns 3..5 and rows 2..4. All four edges are inclusive.
  TGridRect rect{std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y), std::max(anchor_.X, current_.X),
                 std::max(anchor_.Y, current_.Y)};
  if (options_.Contains(goRowSelect)) {
    rect.Left = FixedCols();
    rect.Right = ColCount() - 1;
  }
  return rect;
}

void TCustomGrid::SetSelection(const TGridRect& Value) {
  // Runs first, while selection, editor and scroll position are still untouched.
  ValidateEditorLeaving(TGridCoord{Value.Right, Value.Bottom});
  const TGridRect old = Selection();
  if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
  // The top-left cell becomes the anchor and the bottom-right one the current cell, whichever way
  // round they were before. Unlike MoveColRow, this asks no SelectCell and calls no Click.
  anchor_ = TGridCoord{Value.Left, Value.Top};
  current_ = TGridCoord{Value.Right, Value.Bottom};
  ScrollIntoView(current_);
  SelectionChanged(old);
  UpdateEdit();
}

void TCustomGrid::SetCol(Integer Value) {
  // Setting the column the grid is already on does nothing, so it causes no Click either.
  if (Value != Col()) MoveColRow(Value, Row(), true, true);
}

void TCustomGrid::SetRow(Integer Value) {
  if (Value != Row()) MoveColRow(Col(), Value, true, true);
}

bool TCustomGrid::SelectCell(Integer, Integer) { return true; }

// Makes another cell current, in a fixed order: range check, leaving the editor, SelectCell, then
// the change itself. When SelectCell refuses, the method ends before selection, scroll position or
// Click are touched.
void TCustomGrid::MoveColRow(Integer ACol, Integer ARow, bool MoveAnchor, bool Show) {
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) InvalidOp(SGridIndexOutOfRange);
  ValidateEditorLeaving(TGridCoord{ACol, ARow});
  if (!SelectCell(ACol, ARow)) return;
  // Taken before current_ changes, because SelectionChanged must also repaint the cells that are
  // no longer selected.
  const TGridRect old = Selection();
  if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
  current_ = TGridCoord{ACol, ARow};
  // Without goRangeSelect the anchor follows in any case, which keeps the selection to one cell,
  // or to one row under goRowSelect.
  if (MoveAnchor || !options_.Contains(goRangeSelect)) anchor_ = current_;
  if (Show) ScrollIntoView(current_);
  SelectionChanged(old);
  UpdateEdit();
  Click();
}

void TCustomGrid::SelectionChanged(const TGridRect& OldSelection) {
  InvalidateGridRect(OldSelection);
  InvalidateGridRect(Selection());
}

// ---- Invalidation ----

void TCustomGrid::InvalidateLogical(TRect Rect) {
  if (!HandleAllocated()) return;
  // Callers pass left-to-right coordinates from LogicalCellRect; a rectangle from CellRect would
  // be mirrored a second time here.
  const TRect rect = Mirror(Rect);
  InvalidateRect(WindowHandle(), &rect, FALSE);
}

void TCustomGrid::InvalidateGridRect(const TGridRect& ARect) {
  if (!HandleAllocated()) return;   // nothing shown yet: nothing to repaint
  // The union of the visible cells of the range, with their lines.
  TRect area{ClientWidth(), ClientHeight(), 0, 0};
  // The area starts inside out, so the first visible cell sets all its edges. Cells out of view
  // are skipped, as their empty rectangle would drag the area to the corner at 0, 0.
  for (Integer row = ARect.Top; row <= ARect.Bottom; ++row) {
    for (Integer col = ARect.Left; col <= ARect.Right; ++col) {
      const TRect cell = LogicalCellRect(col, row);
      if (cell == TRect{}) continue;
      area = TRect{std::min(area.Left, cell.Left), std::min(area.Top, cell.Top),
                   std::max(area.Right, cell.Right + gridLineWidth_), std::max(area.Bottom, cell.Bottom + gridLineWidth_)};
    }
  }
  // When no cell was in view, Left is still the client width and Right still 0, and nothing is
  // repainted.
  if (area.Left < area.Right) InvalidateLogical(area);
}

void TCustomGrid::InvalidateCell(Integer ACol, Integer ARow) { InvalidateGridRect(TGridRect{ACol, ARow, ACol, ARow}); }

// Starts at row 0, so the column's fixed heading cells are repainted too.
void TCustomGrid::InvalidateCol(Integer ACol) { InvalidateGridRect(TGridRect{ACol, 0, ACol, RowCount() - 1}); }

void TCustomGrid::InvalidateRow(Integer ARow) { InvalidateGridRect(TGridRect{0, ARow, ColCount() - 1, ARow}); }

// ---- Moving and deleting lines ----

void TCustomGrid::MoveColumn(Integer FromIndex, Integer ToIndex) {
  if (FromIndex == ToIndex) return;
  if (std::min(FromIndex, ToIndex) < 0 || std::max(FromIndex, ToIndex) >= ColCount()) InvalidOp(SGridIndexOutOfRange);
  LinesChange lines(this);
  cols_.Move(FromIndex, ToIndex);
  // The hook runs once the widths are in their new order.
  ColumnMoved(FromIndex, ToIndex);
  Invalidate();
}

void TCustomGrid::MoveRow(Integer FromIndex, Integer ToIndex) {
  if (FromIndex == ToIndex) return;
  if (std::min(FromIndex, ToIndex) < 0 || std::max(FromIndex, ToIndex) >= RowCount()) InvalidOp(SGridIndexOutOfRange);
  LinesChange lines(this);
  rows_.Move(FromIndex, ToIndex);
  RowMoved(FromIndex, ToIndex);
  Invalidate();
}

void TCustomGrid::DeleteColumn(Integer ACol) {
  if (ACol < 0 || ACol >= ColCount()) InvalidOp(SGridIndexOutOfRange);
  // One normal column must survive: with 2 fixed columns, a grid of 3 refuses. Without the check,
  // SetColCount would lower the number of fixed columns instead.
  if (ColCount() - 1 <= FixedCols()) InvalidOp(STooManyDeleted);
  LinesChange lines(this);   // the line moves to the end and goes, as one change
  // Deleting column 1 of 4 gives the order 0, 2, 3, 1, and the smaller count then drops the last.
  // If the column is already the last, nothing moves and ColumnMoved is not called.
  MoveColumn(ACol, ColCount() - 1);
  SetColCount(ColCount() - 1);
}

void TCustomGrid::DeleteRow(Integer ARow) {
  if (ARow < 0 || ARow >= RowCount()) InvalidOp(SGridIndexOutOfRange);
  // The same rule for rows: the last normal row cannot be deleted.
  if (RowCount() - 1 <= FixedRows()) InvalidOp(STooManyDeleted);
  LinesChange lines(this);   // the line moves to the end and goes, as one change
  MoveRow(ARow, RowCount() - 1);
  SetRowCount(RowCount() - 1);
}

// ---- Scroll bars on the 0..127 thumb scale ----

Integer TCustomGrid::RowToThumb(Integer ATopRow) {
  // The range is the number of steps the top row can take: 100 rows with 1 fixed and 9 visible
  // give 90. Top row 46 is then 45 * 127 / 90, rounded to 64. When everything fits, the answer is
  // 0 and no division takes place.
  const Integer range = RowCount() - VisibleRowCount() - FixedRows();
  return range <= 0 ? 0 : MulDiv(ATopRow - FixedRows(), 127, range);
}

Integer TCustomGrid::ThumbToRow(Integer Position) {
  // The inverse of RowToThumb: with a range of 90, position 64 gives 45 steps plus the 1 fixed
  // row, so row 46 again. Rounding means that not every row of a long grid has a position of its
  // own.
  return MulDiv(Position, std::max<Integer>(RowCount() - VisibleRowCount() - FixedRows(), 0), 127) + FixedRows();
}

Integer TCustomGrid::ColToThumb(Integer ALeftCol) {
  const Integer range = ColCount() - VisibleColCount() - FixedCols();
  return range <= 0 ? 0 : MulDiv(ALeftCol - FixedCols(), 127, range);
}

Integer TCustomGrid::ThumbToCol(Integer Position) {
  return MulDiv(Position, std::max<Integer>(ColCount() - VisibleColCount() - FixedCols(), 0), 127) + FixedCols();
}

void TCustomGrid::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  auto update = [this](int bar, bool shown, bool scrollable, Integer position) {
    if (!shown) return;
    // A bar with nothing to scroll gets the range 0..0. The range is set without redrawing, since
    // the position set next redraws the bar once for both.
    SetScrollRange(WindowHandle(), bar, 0, scrollable ? 127 : 0, FALSE);
    SetScrollPos(WindowHandle(), bar, scrollable ? position : 0, TRUE);
  };
  update(SB_VERT, scrollBars_ == ssVertical || scrollBars_ == ssBoth,
         rows_.MaxFirst(gridLineWidth_, ClientHeight()) > FixedRows(), RowToThumb(TopRow()));
  update(SB_HORZ, scrollBars_ == ssHorizontal || scrollBars_ == ssBoth,
         cols_.MaxFirst(gridLineWidth_, ClientWidth()) > FixedCols(), ColToThumb(LeftCol()));
}

// Turns a scroll code into a new first row or column. The horizontal bar sends the same code
// numbers as the vertical one, so one switch serves both. Targets such as first - page or the full
// count may lie out of range, and MoveTopLeft clamps them.
void TCustomGrid::ScrollMessage(TMessage& Message, bool Vertical) {
  const Integer first = Vertical ? TopRow() : LeftCol();
  const Integer page = Vertical ? VisibleRowCount() : VisibleColCount();
  const Integer thumb = HIWORD(Message.WParam);
  Integer target = first;
  switch (LOWORD(Message.WParam)) {
    case SB_LINEUP: target = first - 1; break;
    case SB_LINEDOWN: target = first + 1; break;
    case SB_PAGEUP: target = first - page; break;
    case SB_PAGEDOWN: target = first + page; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = Vertical ? RowCount() : ColCount(); break;
    case SB_THUMBTRACK:
      // Without goThumbTracking the grid stays still during the drag and moves when the thumb is
      // released, with SB_THUMBPOSITION.
      if (!options_.Contains(goThumbTracking)) return;
      [[fallthrough]];
    case SB_THUMBPOSITION: target = Vertical ? ThumbToRow(thumb) : ThumbToCol(thumb); break;
    default: return;
  }
  MoveTopLeft(Vertical ? TGridCoord{LeftCol(), target} : TGridCoord{target, TopRow()});
}

void TCustomGrid::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_VSCROLL: return ScrollMessage(Message, true);
    case WM_HSCROLL: return ScrollMessage(Message, false);
    case WM_SETCURSOR: return WMSetCursor(Message);
    case WM_TIMER:
      // A timer tick that the automatic scrolling does not take goes on to the inherited dispatch.
      if (AutoScrollTick(Message.WParam)) return;
      break;
    case WM_GETDLGCODE:
      // Claims the arrow keys from dialog navigation in any case, Tab only under goTabs and typed
      // characters only under goEditing; otherwise Tab still moves to the next control.
      Message.Result = DLGC_WANTARROWS | (options_.Contains(goTabs) ? DLGC_WANTTAB : 0) |
                       (options_.Contains(goEditing) ? DLGC_WANTCHARS : 0);
      return;
    case WM_CHAR: return TypedChar(Message);
    case WM_SETFOCUS: return GridFocusChanged(Message, true);
    case WM_KILLFOCUS: return GridFocusChanged(Message, false);
    default: break;
  }
  inherited::Dispatch(Message);
}
