// TProStringGrid: scrolling beyond the class library's grid: proportional thumbs, the hint that
// names the column or row a dragged thumb points at, synchronous scrolling, the stretched column
// and the drag scrolling near the edges.
//
// The flat scroll-bar functions do not exist on this platform, so the standard bars always stay
// (the grid's fall-back when the common-controls library lacks them); ScrollType only stores.
#include <cmath>

#include "grid/foundation/markup/html_hint_window.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/column_size.h"
#include "grid/string_grid/settings/drag_scroll_options.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/forms/timer.h"
#include "platform/user/input/cursor.h"
#include "platform/user/non_client/scroll_bar.h"

namespace {

// SB_THUMBPOSITION, SB_THUMBTRACK, SB_ENDSCROLL.
constexpr WORD kThumbTrack = 5;
constexpr WORD kEndScroll = 8;
// A point this near a fixed cell's border (pixels) is on its sizing edge.
constexpr Integer kSizingEdge = 4;

}   // namespace

// ---- Proportional thumbs ----

// The thumb on the 0..M scale: the page is the share of the normal columns (rows) that fits, the
// position the share scrolled past.  Nothing when everything fits, or when the normal columns
// (rows) have no extent at all: the ratio would then have no value.
void TProStringGrid::UpdateProportional(bool Vertical) {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDesigning) || !ScrollProportional() ||
      !HandleAllocated())
    return;
  // The bar's present state is read first because nPos is the fallback position: a horizontal bar
  // whose normal columns are no wider than the client area keeps the position read here.
  const int bar = Vertical ? SB_VERT : SB_HORZ;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(WindowHandle(), bar, &info);
  const Integer line = GridLineWidth();
  const Integer count = Vertical ? RowCount() : ColCount();
  const Integer fixed = Vertical ? FixedRows() : FixedCols();
  const Integer first = Vertical ? TopRow() : LeftCol();
  // Each sum starts with one grid line, and each column or row then adds its size plus one more
  // line.
  Int64 fixedExtent = line;
  Int64 normalExtent = line;
  Int64 scrolledExtent = line;
  for (Integer i = 0; i < count; ++i) {
    const Int64 extent = line + (Vertical ? RowHeights(i) : ColWidths(i));
    if (i < fixed) fixedExtent += extent;
    else normalExtent += extent;
    // Only normal columns or rows before the first visible one count as scrolled past; fixed ones
    // stay in view.
    if (i >= fixed && i < first) scrolledExtent += extent;
  }
  const Integer client = Vertical ? ClientHeight() : ClientWidth();
  if (normalExtent == 0) return;
  // The ratio compares the room left beside the fixed part with the whole normal part. With a
  // client of 400, a fixed extent of 100 and a normal extent of 1200 it is 300 / 1200 = 0.25.
  const float ratio = float(client - fixedExtent) / float(normalExtent);
  // Besides leaving the bar alone when everything fits, this keeps 1 - ratio, the divisor below,
  // above zero.
  if (ratio >= 0.9999f) return;
  // A ratio of 0.25 gives 127.25 / 0.75, so nMax is 169 and nPage 43, about a quarter of the
  // range. The furthest thumb position, nMax - nPage + 1, is then 127, the full scale that
  // WMScroll divides by; change the two together.
  const float maximum = (127 + ratio) / (1 - ratio);
  float position = float(info.nPos);
  // The test keeps the divisor positive. With a normal extent of 1200, a client of 400 and 400
  // scrolled past, the position is 400 / 800 * 128 = 64. Results beyond the end of the range are
  // clamped by SetScrollInfo.
  if (client < normalExtent) position = float(scrolledExtent) / float(normalExtent - client) * 128;
  else if (Vertical) position = 127;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = int(maximum);
  // When the fixed part is larger than the client area the ratio is negative and nMax falls below
  // 126, so the page is held at zero before the unsigned conversion.
  info.nPage = UINT(std::max(0, int(maximum) - 126));
  info.nPos = int(position);
  SetScrollInfo(WindowHandle(), bar, &info, TRUE);
  if (Vertical) return;
  Int64 allColumns = 0;
  for (Integer i = 0; i < count; ++i) allColumns += ColWidths(i);
  const bool horizontalAllowed = ScrollBars() == ssHorizontal || ScrollBars() == ssBoth;
  // This comes after SetScrollInfo, which can itself make the bar visible again.
  if (allColumns < client || !horizontalAllowed) ShowScrollBar(WindowHandle(), SB_HORZ, FALSE);
}

void TProStringGrid::UpdateProportionalHorz() { UpdateProportional(false); }

void TProStringGrid::UpdateProportionalVert() { UpdateProportional(true); }

// ---- Scroll messages ----

void TProStringGrid::WMScroll(TMessage& Message, bool Vertical) {
  // The low word of WParam is the scroll code and the high word the thumb position.
  const WORD code = LOWORD(Message.WParam);
  const TScrollHintType hints = ScrollHints();
  const bool hinted = hints == shBoth || hints == (Vertical ? shVertical : shHorizontal);
  if (code == kThumbTrack) {
    const Integer count = Vertical ? RowCount() : ColCount();
    const Integer visible = Vertical ? VisibleRowCount() : VisibleColCount();
    const Integer fixed = Vertical ? FixedRows() : FixedCols();
    // Maps thumb positions 0 to 127 onto the first normal index up to the last possible top index.
    // With 100 rows, 10 visible and 1 fixed, 127 gives 89 + 1 = 90, and 64 gives 45 + 1 = 46.
    const Integer target = MulDiv(HIWORD(Message.WParam), count - visible - fixed, 127) + fixed;
    if (hinted) ShowScrollHint(target, Vertical);
    if (ScrollSynch()) {
      if (Vertical) SetTopRow(target);
      else SetLeftCol(target);
    }
  } else if (code == kEndScroll && hinted) {
    // Dropping the window ends the hint; ShowScrollHint creates another at the next thumb drag.
    scrollHint_.reset();
  }
  inherited::Dispatch(Message);
  // Runs after the inherited scrolling, so an editor is hidden again if the current cell is a
  // check box.
  HideEditorOnCheckBox();
  if (!Vertical && floatingFooter_->Visible()) floatingFooter_->Invalidate();
}

void TProStringGrid::ShowScrollHint(Integer Target, bool Vertical) {
  std::string text = (Vertical ? "Row : " : "Col : ") + std::to_string(Target);
  // The event runs before the text is measured and shown.
  OnScrollHint(this, Target, text);
  if (scrollHint_ == nullptr) scrollHint_ = std::make_unique<THTMLHintWindow>(nullptr);
  scrollHint_->SetColor(HintColor());
  TRect rect = scrollHint_->CalcHintRect(100, text);
  TPoint cursor{};
  GetCursorPos(&cursor);
  OffsetRect(&rect, cursor.X + 10, cursor.Y);
  scrollHint_->ActivateHint(rect, text);
}

// ---- The stretched column ----

void TProStringGrid::StretchColumn(Integer ACol) {
  if (ComponentState().Contains(csLoading) || destroying_) return;
  // -1 stands for the last column. In a grid without columns it stays -1, passes the range check
  // and leaves at the next test.
  if (ACol == -1) ACol = ColCount() - 1;
  if (ACol >= ColCount()) throw Exception("Stretch column index out of range");
  if (ColCount() == 0 || !columnSize_->Stretch() || stretchRunning_) return;
  // Setting a width leads back into ColWidthsChanged. The running flag and the cleared
  // stretchApplied_ both stop that call from stretching again.
  stretchRunning_ = true;
  stretchApplied_ = false;
  if (ColCount() == 1) {
    SetColWidths(0, ClientWidth());
  } else {
    Integer others = 0;
    for (Integer col = 0; col < ColCount(); ++col)
      if (col != ACol) others += ColWidths(col);
    // The column takes what the others leave, less one pixel: a client of 500 with others at 380
    // gives 119. If the others already fill the client area, the default width is set only while
    // the grid is not scrolled sideways.
    if (others < ClientWidth()) SetColWidths(ACol, ClientWidth() - others - 1);
    else if (LeftCol() == FixedCols()) SetColWidths(ACol, DefaultColWidth());
  }
  // From now on ColWidthsChanged stretches again after each change of widths; before a first
  // completed stretch it does not.
  stretchApplied_ = true;
  stretchRunning_ = false;
  if (floatingFooter_->Visible()) footerPanel_->SetAlign(alBottom);
}

void TProStringGrid::ColWidthsChanged() {
  // Stretching comes first, so the inherited handling and the follow-ups work with the final
  // widths.
  if (stretchApplied_) StretchColumn(columnSize_->StretchColumn());
  inherited::ColWidthsChanged();
  if (!destroying_ && cellControls_ != nullptr) ColumnWidthsFollowUp();
  if (!destroying_) EndEditOfCellWithoutRoom();
}

// ---- Drag scrolling ----

void TProStringGrid::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  if (!dragScrollOptions_->Active()) {
    dragScrollTimer_.reset();
  } else {
    const TDragScrollDirection before = dragScrollDirections_;
    // Directions are worked out anew for each event. Leaving or dropping sets none, which removes
    // the timer below.
    dragScrollDirections_ = {};
    if (State == dsDragLeave && dragScrollTimer_ != nullptr) dragScrollTimer_->SetEnabled(false);
    if (State == dsDragEnter || State == dsDragMove) dragScrollDirections_ = DragScrollDirectionsAt(X, Y);
    if (dragScrollDirections_.Empty()) {
      dragScrollTimer_.reset();
    } else if (dragScrollTimer_ == nullptr) {
      dragScrollTimer_ = std::make_unique<TTimer>(nullptr);
      dragScrollTimer_->SetInterval(Cardinal(dragScrollOptions_->Delays()->InitialDelay()));
      TNotifyEvent tick;
      tick = [this](TObject*) { DragScrollTick(); };
      dragScrollTimer_->SetOnTimer(std::move(tick));
      dragScrollTimer_->SetEnabled(true);
    } else if (!before.Empty()) {
      // A further move within the margins returns to the initial delay; the next tick switches
      // back to the repeat delay.
      dragScrollTimer_->SetInterval(Cardinal(dragScrollOptions_->Delays()->InitialDelay()));
    }
  }
  inherited::DragOver(Source, X, Y, State, Accept);
}

// The two axes are tested separately, so a corner yields two directions. Within one axis, up wins
// over down and left over right if the margins overlap. With a height of 300 and a bottom margin
// of 20, Y = 281 scrolls down and 280 does not.
TDragScrollDirection TProStringGrid::DragScrollDirectionsAt(Integer X, Integer Y) {
  const auto* margins = dragScrollOptions_->Margins();
  TDragScrollDirection directions;
  if (Y < margins->TopMargin()) directions.Include(dsdUp);
  else if (Y > Height() - margins->BottomMargin()) directions.Include(dsdDown);
  if (X < margins->LeftMargin()) directions.Include(dsdLeft);
  else if (X > Width() - margins->RightMargin()) directions.Include(dsdRight);
  return directions;
}

void TProStringGrid::DragScrollTick() {
  if (!dragScrollOptions_->Active()) {
    dragScrollTimer_.reset();
    return;
  }
  // The initial delay covers only the wait before this tick; later ones follow at the repeat
  // delay.
  dragScrollTimer_->SetInterval(Cardinal(dragScrollOptions_->Delays()->RepeatDelay()));
  bool canScroll = true;
  // The event works on a copy, so the directions stored by DragOver stay as they are for later
  // ticks.
  TDragScrollDirection directions = dragScrollDirections_;
  OnDragScroll(this, TopRow(), LeftCol(), directions, canScroll);
  // A refusal skips this tick only; the timer keeps running and the event is asked again.
  if (!canScroll) return;
  if (directions.Contains(dsdUp) && TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
  // Stops once the last row is in view: with 100 rows and 10 visible, TopRow 89 still moves to 90,
  // where 10 + 90 is no longer below 100.
  if (directions.Contains(dsdDown) && VisibleRowCount() + TopRow() < RowCount()) SetTopRow(TopRow() + 1);
  if (directions.Contains(dsdLeft) && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
  if (directions.Contains(dsdRight) && VisibleColCount() + LeftCol() < ColCount()) SetLeftCol(LeftCol() + 1);
}

// ---- Pointer routines ----

void TProStringGrid::ScreenToCell(TPoint ScreenPoint, Integer& ACol, Integer& ARow) {
  const TPoint client = ScreenToClient(ScreenPoint);
  const TGridCoord cell = MouseCoord(client.X, client.Y);
  ACol = cell.X;
  ARow = cell.Y;
}

bool TProStringGrid::IsOnSizingEdge(Integer X, Integer Y) {
  const TGridCoord cell = MouseCoord(X, Y);
  // A point outside the cells has no rectangle to measure against.
  if (cell.X < 0 || cell.Y < 0) return false;
  const TRect rect = CellRect(cell.X, cell.Y);
  bool onEdge = false;
  if (cell.Y <= FixedRows() && Options().Contains(goColSizing))
    onEdge = X - rect.Left < kSizingEdge || rect.Right - X < kSizingEdge;
  if (cell.X <= FixedCols() && Options().Contains(goRowSizing) && (Y - rect.Top < kSizingEdge || rect.Bottom - Y < kSizingEdge))
    onEdge = true;
  // Either sizing direction is enough. For a cell from 100 to 160, X = 103 and X = 157 are on the
  // edge, 104 and 156 are not.
  return onEdge;
}
