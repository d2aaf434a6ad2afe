// TProStringGrid: the pointer handling on top of the platform grid's: presses that switch range
// editing, releases that build the disjunct cell selection or drop a sizing drag released outside
// the grid, and moves that track the hover zones (fixed-cell sizing edges, select zones, the
// selection resizer), row and column select drags, the move markers, links and anchors, the
// sizing hint and the hint cells; the hint text of a cell, the wheel routing, key-up and the
// owner form's resizing.  The state lives in TGridPointerState (grid_pointer_state.h).
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "grid/controls/arrow_window.h"
#include "grid/controls/popup_button.h"
#include "grid/foundation/markup/draw_markup.h"
#include "grid/foundation/markup/html_hint_window.h"
#include "grid/foundation/text/cell_text_kinds.h"
#include "grid/foundation/text/markup_text.h"
#include "grid/foundation/text/wide_cell_text.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/balloon_settings.h"
#include "grid/string_grid/settings/column_size.h"
#include "grid/string_grid/settings/drag_drop_settings.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/shims/libraries/tooltip_window.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"

namespace {

constexpr Integer kFixedEdgeZone = 3;      // pixels either side of a fixed cell's edge that size it
constexpr Integer kColEdgeZone = 4;        // a header click this near a column edge sizes, not selects
constexpr Integer kRowEdgeZone = 3;
constexpr Integer kResizerSize = 6;        // the selection resizer's square
constexpr Integer kSizeRefusalProbe = 6;   // OnColumnSize (OnRowSize) asks about the cell this far left (up)
constexpr Integer kHintGap = 6;            // hints stand this far below their cell
constexpr Integer kSizingHintWidth = 200;
// The offsets of 5 in TrackMoveMarkers are half of this size, rounded down, and centre the arrows
// on an edge; change them together.
constexpr Integer kMoveArrowSize = 11;     // the arrow windows' square

}  // namespace

// ---- Cursor, disjunct cells, selection ----

void TProStringGrid::SetCursor(TCursor Value) {
  TControl::SetCursor(Value);
  // Remembered apart from the control's cursor, so that MouseMove can return to it after a
  // temporary one.
  pointer_.OwnCursor = Value;
}

void TProStringGrid::ShowTemporaryCursor(TCursor Value) {
  // While the flag is up, CMCursorChanged takes the change for the grid's own and leaves ClickMode
  // alone. The flag gets its old value back at the end of the scope.
  const ScopedValue<bool> own(changingOwnCursor_, true);
  TControl::SetCursor(Value);
}

// A change of the cursor that the grid did not make itself ends the header zone.
void TProStringGrid::CMCursorChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!changingOwnCursor_) pointer_.ClickMode = gcmNone;
}

bool TProStringGrid::IsDisjunctCellSelected(Integer ACol, Integer ARow) const {
  // DisjunctCellClick stores a clicked cell by its base cell, so the search has to use the base
  // too.
  const TPoint base = GetBaseCell(ACol, ARow);
  return std::find(selectedCells_.begin(), selectedCells_.end(), base) != selectedCells_.end();
}

void TProStringGrid::ClearDisjunctCellSelection() {
  // The repaint walks the list, so it has to come before the clear; afterwards there would be no
  // cells left to find.
  RepaintSelectedCells();
  selectedCells_.clear();
}

void TProStringGrid::AddSelectedCell(TPoint Cell) {
  // The list holds no duplicates: DisjunctCellClick toggles a cell off by erasing a single entry,
  // and a second copy would keep it selected.
  if (std::find(selectedCells_.begin(), selectedCells_.end(), Cell) == selectedCells_.end())
    selectedCells_.push_back(Cell);
}

void TProStringGrid::RepaintSelectedCells() {
  // The grid may have shrunk since a cell was added, so cells past the last column or row are
  // passed over.
  for (const TPoint& cell : selectedCells_)
    if (cell.X < ColCount() && cell.Y < RowCount()) RepaintCell(cell.X, cell.Y);
}

// Ctrl toggles the base cell, a plain click makes it the only entry, and Shift leaves the list as
// it is. A selection of more than one cell is then added on top. Returns false, with the list
// untouched, when OnSelectCell refuses; fixed cells are not asked about.
bool TProStringGrid::DisjunctCellClick(Integer ACol, Integer ARow, TShiftState Shift) {
  const TPoint base = GetBaseCell(ACol, ARow);
  if (!IsFixed(base.X, base.Y)) {
    bool canSelect = true;
    OnSelectCell(this, base.X, base.Y, canSelect);
    if (!canSelect) return false;
  }
  if (!Shift.Contains(ssShift)) {
    if (Shift.Contains(ssCtrl)) {
      const auto at = std::find(selectedCells_.begin(), selectedCells_.end(), base);
      if (at == selectedCells_.end()) selectedCells_.push_back(base);
      else selectedCells_.erase(at);
    } else {
      ClearDisjunctCellSelection();
      selectedCells_.push_back(base);
    }
  }
  const TGridRect selection = Selection();
  // The clicked cell is left out of the range, or a Ctrl click that has just removed it would add
  // it again. With columns 1..3 of row 2 selected and a click on (3,2), the loop adds (1,2) and
  // (2,2).
  if (selection.Right > selection.Left || selection.Bottom > selection.Top) {
    for (Integer row = selection.Top; row <= selection.Bottom; ++row)
      for (Integer col = selection.Left; col <= selection.Right; ++col)
        if (TPoint{col, row} != TPoint{ACol, ARow}) AddSelectedCell(TPoint{col, row});
    RepaintSelectedCells();
  }
  RepaintCell(ACol, ARow);
  return true;
}

void TProStringGrid::DoSelectionChanged(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
  OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

// ---- Press and release ----

void TProStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Compared with the selection at the end of the press, so that a press which changes nothing
  // reports nothing.
  const TGridRect before = Selection();
  const TGridCoord cell = MouseCoord(X, Y);
  pointer_.MouseDownPoint = TPoint{X, Y};
  pointer_.ColumnSized = pointer_.RowSized = false;
  pointer_.DragArmed = false;
  if (Button == mbLeft) pointer_.LeftButtonDown = true;
  if (Button == mbLeft) sortPressRow_ = cell.Y;
  // -1 stands for no anchor and no pressed header; a header press sets them again in
  // SelectByHeaderZone.
  if (Button == mbLeft) pointer_.SelectAnchor = pointer_.PressedHeader = -1;
  // Tested before the cell handling, because the resizer's square lies inside a cell that would
  // otherwise take the press.
  if (Button == mbLeft && OnSelectionResizer(X, Y)) return StartSelectionResize(Shift, X, Y);
  if (Button == mbLeft && cell.IsCell()) {
    bool allow = true;
    // The event takes the row first, then the column. A refusal ends the press before the platform
    // grid sees it.
    OnCanClickCell(this, cell.Y, cell.X, allow);
    if (allow && cellActionMode_) {
      CellActionHook(cell.X, cell.Y);
      return;
    }
    if (!allow) return;
    if (mouseActions_->CaretPositioning()) caretToMouse_ = true;
    // Needs the flags TrackFixedSizing left at the last move without a button. It comes before the
    // header handling, so a press on a marked edge neither closes the editor nor presses a fixed
    // button.
    if (StartFixedSizing(X, Y)) return;
    if (IsFixed(cell.X, cell.Y)) {
      HideCellEdit();
      PressFixedButton(cell);
    }
    // Either call may use up the press by returning true; links and anchors are asked first, and
    // the platform grid then gets no press.
    if (ClickLinkOrAnchor(cell.X, cell.Y, X, Y) || PressCellParts(cell, Shift, X, Y)) return;
  }

  // With RangeSelectAndEdit the grid switches goEditing by itself: a press on the current cell
  // turns it on, a Shift press on another cell turns it off so that the press can extend a range.
  // MouseMove turns it off as well once a drag begins.
  if (Button == mbLeft && mouseActions_->RangeSelectAndEdit()) {
    const bool onCurrent = cell.X == Col() && cell.Y == Row();
    const bool editing = Options().Contains(goEditing);
    if (onCurrent && !editing && IsCellEditable(cell.X, cell.Y)) {
      // The option has to be set before the inherited press and ShowCellEditor, since both run
      // with the grid's options as they then stand.
      SetOptions(Options() + TGridOptions{goEditing});
      inherited::MouseDown(Button, Shift, X, Y);
      ShowCellEditor();
      return;
    }
    if (!onCurrent && Shift.Contains(ssShift) && editing) {
      SetOptions(Options() - TGridOptions{goEditing});
      inherited::MouseDown(Button, Shift, X, Y);
      return;
    }
  }

  // A press on the partly shown last row or column: NoAutoRangeScroll starts no selecting drag
  // from it, NoScrollOnPartialRow keeps the top row where it was.
  const bool partlyShown = Button == mbLeft && cell.IsCell() &&
                           (cell.Y >= TopRow() + VisibleRowCount() || cell.X >= LeftCol() + VisibleColCount());
  // Taken before the inherited press, which may scroll a partly shown row into view.
  const Integer topRow = TopRow();
  {
    pointer_.InMouseDown = true;
    // Clears the flag even when a handler called by the inherited press throws; otherwise the grid
    // would think itself inside a press for good.
    const ScopeExit pressEnded([&] { pointer_.InMouseDown = false; });
    inherited::MouseDown(Button, Shift, X, Y);
  }
  // The press has already made its selection; going back to gsNormal only keeps later moves from
  // extending it.
  if (partlyShown && mouseActions_->NoAutoRangeScroll() && GridState() == gsSelecting) SetGridState(gsNormal);
  if (Button == mbLeft && mouseActions_->NoScrollOnPartialRow() && TopRow() != topRow) SetTopRow(topRow);
  // Where the press caught the line (cell) the platform grid now sizes (moves).
  const Integer index = SizingIndex();
  switch (GridState()) {
    case gsColSizing:
      // The sized line goes into its own coordinate and -1 into the other; ShowSizingHint reads
      // the one that fits the direction.
      pointer_.SizingCell = TPoint{index, -1};
      // How far from the edge the press caught it: with the edge at 120 and a press at 118 this is
      // -2. ShowSizingHint subtracts it, so the size shown starts at the present width and does
      // not jump.
      pointer_.GrabOffset = TPoint{X - VirtualCellRect(index, 0).Right, 0};
      break;
    case gsRowSizing:
      pointer_.SizingCell = TPoint{-1, index};
      pointer_.GrabOffset = TPoint{0, Y - VirtualCellRect(0, index).Bottom};
      break;
    case gsColMoving:
    case gsRowMoving: {
      pointer_.SelectAnchor = -1;   // the drag moves the header, it selects nothing more
      const TRect moved = GridState() == gsColMoving ? VirtualCellRect(index, 0) : VirtualCellRect(0, index);
      // For a move the offset runs from the top-left corner, and TrackMoveMarkers uses it to keep
      // the caption under the pointer at the point where it was caught.
      pointer_.GrabOffset = TPoint{X - moved.Left, Y - moved.Top};
      break;
    }
    default:
      break;
  }
  const TGridRect after = Selection();
  if (before != after) DoSelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
  EditFixedCellOnPress(Button, cell, X, Y);
}

void TProStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const TGridRect before = Selection();
  const TGridCoord cell = MouseCoord(X, Y);
  if (Button == mbLeft) {
    // Reset ahead of the early returns below, so that no way out of a left release leaves the grid
    // believing the button is down.
    pointer_.LeftButtonDown = false;
    pointer_.ClickMode = gcmNone;
    pointer_.SelectAnchor = pointer_.PressedHeader = -1;
  }
  if (Button == mbLeft) ReleaseFixedButton();
  // A true result means the release belonged to a cell's button; the platform grid does not get
  // it.
  if (Button == mbLeft && ReleaseCellButton(X, Y)) return;
  if (Button == mbLeft && pointer_.DragArmed && ReleaseArmedOleDrag(cell, Shift)) return;
  HideSizingHint();
  // Drawing the line a second time at the same place takes it away, so the stored position must be
  // the one last drawn. Another button's release removes the line too, but only the left one
  // applies the size.
  if (pointer_.FixedSizingLineShown) {
    if (pointer_.FixedColSizing) DrawColSizingLine(pointer_.FixedSizingX);
    else DrawRowSizingLine(pointer_.FixedSizingY);
    pointer_.FixedSizingLineShown = false;
    if (Button == mbLeft) EndFixedSizing(X, Y);
  }
  // A line released outside the grid keeps its old size.
  if ((GridState() == gsColSizing && X >= ClientWidth()) || (GridState() == gsRowSizing && Y >= ClientHeight())) {
    // Client pixels run from 0 to the width less 1, so X equal to ClientWidth() is already
    // outside. The return skips the inherited release, which would otherwise finish the sizing.
    CancelSizingOrMoving();
    return;
  }
  // A refusal of OnSelectCell ends only the disjunct step: the platform's release must still end
  // its selecting state.
  if (mouseActions_->DisjunctCellSelect() && Button == mbLeft && cell.IsCell()) DisjunctCellClick(cell.X, cell.Y, Shift);
  inherited::MouseUp(Button, Shift, X, Y);
  // After the inherited release, so that the paste works with the selection the drag ended on.
  if (Button == mbLeft && selectionResizing_) EndSelectionResize();
  if (Button == mbLeft) ReleaseDisjunctRows(Shift);
  // Runs for drags that showed no markers too; the screen cursor is reset only if a move drag had
  // set it.
  HideMoveMarkers();
  const TGridRect after = Selection();
  if (before != after) DoSelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

// ---- The selection resizer ----

bool TProStringGrid::OnSelectionResizer(Integer X, Integer Y) {
  if (!selectionResizer_ || !selectionRectangle_) return false;
  // The square sits inside the bottom-right corner of the last selected cell. PtInRect leaves out
  // the right and bottom sides, so a corner at (200, 80) gives X 194..199 and Y 74..79.
  const TRect corner = CellSpanRect(Selection().Right, Selection().Bottom);
  const TRect square{corner.Right - kResizerSize, corner.Bottom - kResizerSize, corner.Right, corner.Bottom};
  return PtInRect(&square, TPoint{X, Y}) != 0;
}

// The selection goes to the clipboard and stays as it is, its top-left corner the anchor, so that
// the drag moves its bottom-right corner.
void TProStringGrid::StartSelectionResize(TShiftState Shift, Integer X, Integer Y) {
  // Kept for three uses: put back below after the inherited press, which may change the selection,
  // and passed to both resize events as the old range.
  resizeFrom_ = Selection();
  // Copied while the selection is still the source range; EndSelectionResize pastes these cells.
  CopyToClipboard();
  selectionResizing_ = true;
  if (!Options().Contains(goEditing) && !mouseActions_->RangeSelectAndEdit()) inherited::MouseDown(mbLeft, Shift, X, Y);
  // Set by hand because the inherited press is skipped when editing is on or may be switched on,
  // and the drag needs the selecting state in either case.
  SetGridState(gsSelecting);
  SetSelection(resizeFrom_);
  // Runs the move handling once at the press point, so the tracking starts without waiting for the
  // pointer to move.
  MouseMove(Shift, X, Y);
}

// OnSelectionResize, the copied cells repeated over the new selection (editing allowed meanwhile,
// so only OnCanEditCell and read-only cells refuse cells), OnSelectionResized.
void TProStringGrid::EndSelectionResize() {
  // Cleared before the events, so that a release handled while they run does not end the resizing
  // a second time.
  selectionResizing_ = false;
  // Taken once: the paste and both events use this range even if OnSelectionResize changes the
  // selection.
  const TGridRect to = Selection();
  OnSelectionResize(this, resizeFrom_, to);
  {
    const bool editing = Options().Contains(goEditing);
    // Added only when it was missing and removed only in that case. The ScopeExit takes it away
    // again even if the paste throws.
    if (!editing) SetOptions(Options() + TGridOptions{goEditing});
    const ScopeExit restore([&] {
      if (!editing) SetOptions(Options() - TGridOptions{goEditing});
    });
    PasteBlockIntoSelection(to);
  }
  OnSelectionResized(this, resizeFrom_, to);
}

void TProStringGrid::CalcSizingState(Integer X, Integer Y, TGridState& State, Integer& Index, Integer& SizingPos,
                                     Integer& SizingOfs) {
  // The platform's answer comes first; the events below can only take it back.
  inherited::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs);
  // The edge belongs to the column on its left. With an edge at 100 and the pointer at 102, the
  // probe at 96 falls into the column that ends there, not into the next one.
  const TGridCoord left = MouseCoord(X - kSizeRefusalProbe, Y);
  if (left.IsCell() && left.Y < FixedRows()) {
    bool allow = true;
    OnColumnSize(this, left.X, allow);
    if (!allow) {
      State = gsNormal;
      // The grid's own sizing of fixed columns does not go through State, so a refusal has to
      // clear its flag too, or StartFixedSizing would still start.
      pointer_.FixedColSizing = false;
    }
  }
  const TGridCoord above = MouseCoord(X, Y - kSizeRefusalProbe);
  if (above.IsCell() && above.X < FixedCols()) {
    bool allow = true;
    OnRowSize(this, above.Y, allow);
    if (!allow) State = gsNormal;
  }
}

// ---- Moves ----

void TProStringGrid::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // The steps depend on their order: header drags and sizing lines first, then the resizer test
  // that the choice of ClickMode reads, then the cursor, and only then the platform's move. The
  // sizing hint comes last because it reads the state the platform grid is left in.
  const TGridRect before = Selection();
  const TGridCoord cell = MouseCoord(X, Y);
  // Dragging turns range editing into range selection.
  if (pointer_.LeftButtonDown && mouseActions_->RangeSelectAndEdit() && Options().Contains(goEditing) &&
      !editSession_.Active())
    SetOptions(Options() - TGridOptions{goEditing});
  InvalidateSelectionRect();

  const TPoint hot{cell.X, cell.Y};
  if (look_ == glListView && hot != pointer_.HotFixedCell) {
    // The previous hot cell is checked against the present size, since columns or rows may have
    // gone since the last move.
    const TPoint old = pointer_.HotFixedCell;
    if (old.X >= 0 && old.Y >= 0 && old.X < ColCount() && old.Y < RowCount() && IsFixed(old.X, old.Y))
      RepaintCell(old.X, old.Y);
    if (cell.IsCell() && IsFixed(cell.X, cell.Y)) RepaintCell(cell.X, cell.Y);
    pointer_.HotFixedCell = hot;
  }

  if (pointer_.ClickMode == gcmRowSelect && mouseActions_->RowSelect() && pointer_.SelectAnchor >= 0)
    TrackSelectDrag(cell, Y, true);
  if (pointer_.ClickMode == gcmColSelect && mouseActions_->ColSelect() && pointer_.SelectAnchor >= 0)
    TrackSelectDrag(cell, Y, false);
  TrackFixedSizing(cell, X, Y);

  // Has to be known before ChooseClickModeKeepsCursor, which turns it into gcmSelectionResizer.
  pointer_.OnResizer = OnSelectionResizer(X, Y);
  TrackOleDragStart(cell, X, Y);
  MarkGridStateDuringMove();
  TrackMoveMarkers(cell, X, Y);
  bool cursorChosen = ChooseClickModeKeepsCursor(cell, X, Y);
  if (TrackLinksAndAnchors(cell, X, Y)) cursorChosen = true;
  // The owner's cursor returns only when neither a select zone nor a link has claimed the pointer,
  // and only if another one is showing, which spares a change on each move.
  if (!cursorChosen && TControl::Cursor() != pointer_.OwnCursor) ShowTemporaryCursor(pointer_.OwnCursor);
  ForgetHintCells(cell);
  InvalidateSelectionRect();

  inherited::MouseMove(Shift, X, Y);
  ShowSizingHint(X, Y);
  // Clears markers left over from a move drag that ended without passing through the end of
  // MouseUp.
  if (EnhRowColMove() && GridState() != gsColMoving && GridState() != gsRowMoving) HideMoveMarkers();
  const TGridRect after = Selection();
  if (before != after) DoSelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

void TProStringGrid::TrackSelectDrag(TGridCoord Cell, Integer Y, bool Rows) {
  const Integer anchor = pointer_.SelectAnchor;
  if (Rows) {
    // Footer rows do not extend the drag; over them the selection stays as the last normal row
    // left it.
    if (Cell.IsCell() && Cell.Y >= FixedRows() && Cell.Y < RowCount() - FixedFooters()) {
      SelectKeepingView(WholeRows(anchor, std::max(FixedRows(), Cell.Y)));
      InvalidateSelectionRect();
    }
    // Runs even when the pointer is over no cell, and scrolls one row per mouse move. With a
    // client height of 300, Y from 297 on scrolls down; a pointer within the height of row 0
    // scrolls up until the first normal row is on top.
    if (Y > ClientHeight() - 4 && TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
    else if (Y < RowHeights(0) && TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
    return;
  }
  if (Cell.IsCell() && Cell.X >= FixedCols()) {
    SelectKeepingView(WholeColumns(anchor, std::max(FixedCols(), Cell.X)));
    InvalidateSelectionRect();
  }
}

// The order of the arguments does not matter, so a drag may cross its anchor: From 7 and To 3 give
// rows 3..7, from the first normal column to the last column.
TGridRect TProStringGrid::WholeRows(Integer From, Integer To) {
  return TGridRect{FixedCols(), std::min(From, To), ColCount() - 1, std::max(From, To)};
}

TGridRect TProStringGrid::WholeColumns(Integer From, Integer To) {
  return TGridRect{std::min(From, To), FixedRows(), std::max(From, To), RowCount() - 1};
}

// Setting a selection may scroll to it, and a whole row or column would pull the view to its far
// end. Both scroll positions are therefore put back.
void TProStringGrid::SelectKeepingView(const TGridRect& Rect) {
  const Integer left = LeftCol();
  const Integer top = TopRow();
  SetSelectionRect(Rect);
  SetLeftCol(left);
  SetTopRow(top);
}

void TProStringGrid::SelectByHeaderZone(TGridCoord Cell, TShiftState Shift) {
  // Without goRangeSelect a selection of whole rows or columns is not allowed, and the header
  // press does nothing here.
  if (!Options().Contains(goRangeSelect)) return;
  const bool fixedRow = Cell.Y < FixedRows();
  const bool fixedCol = Cell.X < FixedCols();
  const TGridRect old = Selection();
  const bool shift = Shift.Contains(ssShift);
  TGridPointerState& p = pointer_;
  if (p.ClickMode == gcmSelectAll && fixedRow && fixedCol && mouseActions_->AllSelect()) {
    if (CanFocus()) SetFocus();
    // Sets neither SelectAnchor nor PressedHeader, so no row or column drag follows from the
    // corner cell.
    SelectKeepingView(AllNormalCells());
    SelectionRectHook(Selection());
    DoExit();
    return;
  }
  if (p.ClickMode == gcmRowSelect && fixedCol && !fixedRow && mouseActions_->RowSelect()) {
    // Shift extends from the top of the old selection if that is a normal row. With rows 3..5
    // selected, a Shift press on row 8 takes 3 as the anchor and selects 3..8; without Shift it
    // selects row 8 alone.
    const bool extend = shift && old.Top >= FixedRows() && old.Top < RowCount();
    // The anchor outlives the press: TrackSelectDrag measures from it until MouseUp sets it back
    // to -1.
    p.SelectAnchor = extend ? old.Top : Cell.Y;
    SelectKeepingView(WholeRows(p.SelectAnchor, Cell.Y));
  } else if (p.ClickMode == gcmColSelect && fixedRow && !fixedCol && mouseActions_->ColSelect()) {
    const bool extend = shift && old.Left >= FixedCols() && old.Left < ColCount();
    p.SelectAnchor = extend ? old.Left : Cell.X;
    SelectKeepingView(WholeColumns(p.SelectAnchor, Cell.X));
  } else {
    // A press outside the chosen zone leaves before DoExit, so it does not end an edit.
    return;
  }
  // The grid's exit handling ends any editing, as leaving it would (OnExit included).
  DoExit();
  // One field holds either a row or a column; ClickMode tells which.
  p.PressedHeader = p.ClickMode == gcmRowSelect ? Cell.Y : Cell.X;
}

void TProStringGrid::TrackFixedSizing(TGridCoord Cell, Integer X, Integer Y) {
  TGridPointerState& p = pointer_;
  // Two phases share this method. With the button up it looks for an edge near the pointer and
  // notes it; with the button down it only moves the line for the edge noted before.
  if (p.LeftButtonDown && (p.FixedColSizing || p.FixedRowSizing)) {
    // The line follows the pointer: erased where it was, drawn where it is.
    if (p.FixedColSizing) {
      // Erasing means drawing again at the old place, so it must happen before FixedSizingX
      // changes, and not at all if no line is there yet.
      if (p.FixedSizingLineShown) DrawColSizingLine(p.FixedSizingX);
      p.FixedSizingX = X;
      DrawColSizingLine(X);
    } else {
      if (p.FixedSizingLineShown) DrawRowSizingLine(p.FixedSizingY);
      p.FixedSizingY = Y;
      DrawRowSizingLine(Y);
    }
    p.FixedSizingLineShown = true;
    return;
  }
  if (p.LeftButtonDown) return;
  // Decided afresh on each move without a button, so leaving an edge also ends its readiness to
  // size.
  p.FixedColSizing = p.FixedRowSizing = false;
  if (!Cell.IsCell() || ComponentState().Contains(csDesigning)) return;
  // Each fixed column's right edge: the running sum of the widths plus one pixel per column.
  Integer edge = 0;
  for (Integer col = 0; col < FixedCols(); ++col) {
    // Widths of 20 and 30 put the edges at 21 and 52. The comparison is strict, so X 19..23 meets
    // the first.
    edge += ColWidths(col) + 1;
    if (std::abs(X - edge) < kFixedEdgeZone) {
      p.FixedSizingCol = col;
      p.FixedSizingX = X;
      // The search ends at the first edge in reach even when SizeFixedCol is off. Columns come
      // before rows, so where two edges cross the column is taken.
      p.FixedColSizing = mouseActions_->SizeFixedCol();
      return;
    }
  }
  edge = 0;
  for (Integer row = 0; row < FixedRows(); ++row) {
    edge += RowHeights(row) + 1;
    if (std::abs(Y - edge) < kFixedEdgeZone) {
      p.FixedSizingRow = row;
      p.FixedSizingY = Y;
      p.FixedRowSizing = mouseActions_->SizeFixedRow();
      return;
    }
  }
}

// A press on an edge the pointer marked for the grid's own sizing starts it: the first line is
// drawn there and the press ends (the editor stays as it is).
bool TProStringGrid::StartFixedSizing(Integer X, Integer Y) {
  TGridPointerState& p = pointer_;
  // The flags come from the last move without a button; with neither set, the press goes on as a
  // normal one.
  if (!p.FixedColSizing && !p.FixedRowSizing) return false;
  if (p.FixedColSizing) {
    p.FixedSizingX = X;
    DrawColSizingLine(X);
  } else {
    p.FixedSizingY = Y;
    DrawRowSizingLine(Y);
  }
  // Tells TrackFixedSizing that there is a line to erase, and MouseUp that there is a sizing to
  // finish.
  p.FixedSizingLineShown = true;
  return true;
}

void TProStringGrid::MarkGridStateDuringMove() {
  if (ComponentState().Contains(csDesigning)) return;
  bool allow = true;
  switch (GridState()) {
    // Stays set after the drag; the next MouseDown clears it.
    case gsColSizing: pointer_.ColumnSized = true; return;
    case gsRowSizing: pointer_.RowSized = true; return;
    // Asked again on each mouse move of the drag, so a handler may refuse at any point of it, not
    // just at the start.
    case gsColMoving: OnColumnMove(this, SizingIndex(), allow); break;
    case gsRowMoving: OnRowMove(this, SizingIndex(), allow); break;
    default: return;
  }
  if (!allow) {
    CancelSizingOrMoving();
    HideMoveMarkers();
  }
}

void TProStringGrid::TrackMoveMarkers(TGridCoord Cell, Integer X, Integer Y) {
  const bool cols = GridState() == gsColMoving;
  // A press alone shows nothing: the markers wait until the pointer has left the point of the
  // press.
  if ((!cols && GridState() != gsRowMoving) || !EnhRowColMove() || TPoint{X, Y} == pointer_.MouseDownPoint ||
      pointer_.FixedColSizing || pointer_.FixedRowSizing)
    return;
  TGridMoveMarkers& m = pointer_.Move;
  const Integer moved = SizingIndex();
  // With a header caught 15 pixels from its left side and the pointer at X 215, the caption's left
  // side is at 200 before the change to screen coordinates.
  const TPoint corner = ClientToScreen(TPoint{X - pointer_.GrabOffset.X, Y - pointer_.GrabOffset.Y});
  m.ButtonVisible = true;
  // Target and arrows are worked out anew on each move, so a pointer that leaves the valid cells
  // also loses its earlier target.
  m.ArrowsVisible = false;
  m.Target = -1;
  if (cols) {
    const Integer height = RowHeights(Cell.IsCell() ? Cell.Y : 0);
    // The moved index is a displayed column, while GetCellText takes the real one.
    m.Caption = GetCellText(DisplToRealCol(moved), 0);
    m.Button = TRect{corner.X, corner.Y, corner.X + ColWidths(moved), corner.Y + height};
    const bool visibleDataCol = Cell.IsCell() && Cell.X >= FixedCols() && Cell.X >= LeftCol() &&
                                Cell.X < LeftCol() + VisibleColCount();
    if (visibleDataCol) {
      const TRect header = VirtualCellRect(Cell.X, 0);
      m.Target = Cell.X;
      m.ArrowsVisible = true;
      // The arrow is 11 pixels wide, so starting 5 to the left puts its middle pixel on the
      // header's left edge.
      m.UpperArrow = ClientToScreen(TPoint{header.Left - 5, header.Top});
      m.LowerArrow = ClientToScreen(TPoint{header.Left - 5, header.Bottom - 8});
    }
    // Scrolls only when some normal columns are out of view, by one column per mouse move, once
    // the pointer is over the fixed columns or past the right side.
    if (VisibleColCount() < ColCount() - FixedCols()) {
      if (X < FixedColsWidth() && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
      else if (X > ClientWidth() && LeftCol() + VisibleColCount() < ColCount()) SetLeftCol(LeftCol() + 1);
    }
  } else {
    const Integer width = ColWidths(Cell.IsCell() ? Cell.X : 0);
    m.Caption = GetCellText(0, moved);
    m.Button = TRect{corner.X, corner.Y, corner.X + width, corner.Y + RowHeights(moved)};
    // A visible floating footer stands for the last row, which then cannot be a target.
    const bool footerRow = floatingFooter_->Visible() && Cell.IsCell() && Cell.Y == RowCount() - 1;
    if (Cell.IsCell() && Cell.Y >= FixedRows() && !footerRow) {
      const Integer edge = VirtualCellRect(0, Cell.Y).Top;
      m.Target = Cell.Y;
      m.ArrowsVisible = true;
      // The arrows stand beside the grid: the left one covers client X -10..0, the right one
      // begins at ClientWidth(). Taking 5 off centres both on the row's top edge.
      m.UpperArrow = ClientToScreen(TPoint{-10, edge - 5});
      m.LowerArrow = ClientToScreen(TPoint{ClientWidth(), edge - 5});
    }
    if (VisibleRowCount() < RowCount() - FixedRows()) {
      if (Y < FixedRowsHeight() && TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
      else if (Y > ClientHeight() && TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
    }
  }
  if (Screen != nullptr) {
    Screen->SetCursor(DragCursor());
    // Tells HideMoveMarkers that the screen cursor was set here and has to go back to the default.
    pointer_.DragCursorSet = true;
  }
  ShowMoveMarkers();
}

void TProStringGrid::ShowMoveMarkers() {
  const TGridMoveMarkers& m = pointer_.Move;
  const bool cols = GridState() == gsColMoving;
  const Byte upper = cols ? 1 : 2;   // down above the header, right at the row's left
  const Byte lower = cols ? 0 : 3;
  // Goes through all four arrows, not just the two in use, so that arrows of the other direction
  // are hidden as well.
  for (Byte direction = 0; direction < 4; ++direction) {
    const bool shown = m.ArrowsVisible && (direction == upper || direction == lower);
    TArrowWindow* arrow = arrows_[direction];   // none in the designer
    if (arrow == nullptr) continue;
    if (!shown) {
      arrow->SetVisible(false);
      continue;
    }
    const TPoint at = direction == upper ? m.UpperArrow : m.LowerArrow;
    arrow->SetBounds(at.X, at.Y, kMoveArrowSize, kMoveArrowSize);
    arrow->SetVisible(true);
  }
  ShowMovedCaption();
}

// The floating caption of the moved header (row) at the pointer, in the fixed cells' gradient for
// the looks that paint one; none in the designer.
void TProStringGrid::ShowMovedCaption() {
  const TGridMoveMarkers& m = pointer_.Move;
  if (popupButton_ == nullptr) return;
  if (!m.ButtonVisible) {
    popupButton_->SetVisible(false);
    return;
  }
  const bool gradient = look_ == glDAV || look_ == glXP;
  // clNone for the other looks also removes the colours of an earlier drag, since the same button
  // is used again.
  popupButton_->SetGradFrom(gradient ? fixedGradientFrom_ : clNone);
  popupButton_->SetGradTo(gradient ? fixedGradientTo_ : clNone);
  popupButton_->SetImages(gridImages_);
  popupButton_->SetCaption(m.Caption);
  popupButton_->SetBounds(m.Button.Left, m.Button.Top, m.Button.Right - m.Button.Left, m.Button.Bottom - m.Button.Top);
  popupButton_->SetVisible(true);
}

void TProStringGrid::HideMoveMarkers() {
  // The hiding is left to ShowMoveMarkers, which finds neither arrows nor caption wanted in fresh
  // markers.
  pointer_.Move = TGridMoveMarkers{};
  ShowMoveMarkers();
  if (pointer_.DragCursorSet && Screen != nullptr) Screen->SetCursor(crDefault);
  pointer_.DragCursorSet = false;
}

bool TProStringGrid::OnSizingEdge(TGridCoord Cell, Integer X, Integer Y) {
  const TRect rect = CellRect(Cell.X, Cell.Y);
  // For a cell from X 100 to 160 the zones are 100..103 and 157..160. Each direction counts only
  // if its sizing option is on; otherwise the whole header cell selects.
  if (Options().Contains(goColSizing) && (X - rect.Left < kColEdgeZone || rect.Right - X < kColEdgeZone)) return true;
  return Options().Contains(goRowSizing) && (Y - rect.Top < kRowEdgeZone || rect.Bottom - Y < kRowEdgeZone);
}

bool TProStringGrid::ChooseClickModeKeepsCursor(TGridCoord Cell, Integer X, Integer Y) {
  // The mode is for the next press: while a button is held the drag it started keeps its mode.
  if (pointer_.LeftButtonDown) return false;
  // The resizer is only the starting value; a select zone found below replaces it.
  pointer_.ClickMode = pointer_.OnResizer ? gcmSelectionResizer : gcmNone;
  if (!Cell.IsCell()) return false;
  const bool fixedRow = Cell.Y < FixedRows();
  const bool fixedCol = Cell.X < FixedCols();
  // Only the top-left cell offers the select-all zone, even when there are several fixed rows and
  // columns.
  if (Cell.X == 0 && Cell.Y == 0 && fixedRow && fixedCol && mouseActions_->AllSelect()) {
    pointer_.ClickMode = gcmSelectAll;
  } else if (fixedRow && !fixedCol && mouseActions_->ColSelect() && !OnSizingEdge(Cell, X, Y)) {
    pointer_.ClickMode = gcmColSelect;
  } else if (fixedCol && !fixedRow && mouseActions_->RowSelect() && !OnSizingEdge(Cell, X, Y) &&
             !(IsNode(Cell.Y) && IsNodeGlyphHit(Cell.Y, X))) {
    // A press on a node's glyph is kept out of this mode by the last condition, so it does not
    // select the row.
    pointer_.ClickMode = gcmRowSelect;
  } else {
    return false;
  }
  // True tells MouseMove not to bring back the owner's cursor while the pointer is in a select
  // zone.
  return true;
}

// ---- Links, anchors, hints ----

std::string TProStringGrid::AnchorAt(Integer ACol, Integer ARow, Integer X, Integer Y, std::string* Title) {
  TDrawMarkupOutput out;
  // An anchor whose target is "ctrl" counts as no anchor. On this way out Title keeps whatever the
  // caller had in it.
  if (!MarkupHit(ACol, ARow, X, Y, out) || out.AnchorHref.empty() || out.AnchorHref == "ctrl") return {};
  if (Title != nullptr) *Title = out.AnchorTitle;
  return out.AnchorHref;
}

bool TProStringGrid::TrackLinksAndAnchors(TGridCoord Cell, Integer X, Integer Y) {
  std::string anchor;
  bool hand = false;
  Integer realCol = -1;
  if (Cell.IsCell()) {
    realCol = DisplToRealCol(Cell.X);
    // Plain text counts as a link for the whole cell, whereas markup is tested at the exact point,
    // so only the anchor itself shows the hand.
    const std::string text = GetCellText(realCol, Cell.Y);
    const Integer kind = CellTextKind(text, EnableHTML());
    if (kind == ctkPlain && urlShow_ && IsLinkText(text)) hand = true;
    if (kind == ctkMarkup) anchor = AnchorAt(Cell.X, Cell.Y, X, Y, nullptr);
  }
  if (!anchor.empty()) {
    hand = true;
    // The event comes once on reaching an anchor, not on each move within it.
    if (anchor != pointer_.MouseAnchor) {
      pointer_.MouseAnchor = anchor;
      OnAnchorEnter(this, Cell.Y, realCol, anchor);
    }
  } else if (!pointer_.MouseAnchor.empty()) {
    // Copied before the clear because the event still needs the text, and cleared before the event
    // so that a move handled inside it does not report the exit again.
    const std::string left = pointer_.MouseAnchor;
    pointer_.MouseAnchor.clear();
    OnAnchorExit(this, Cell.Y, realCol, left);
  }
  if (hand) ShowTemporaryCursor(crHandPoint);
  return hand;
}

void TProStringGrid::ForgetHintCells(TGridCoord Cell) {
  const TPoint at{Cell.X, Cell.Y};
  // (-1,-1) means that no hint cell is remembered. Leaving the cell cancels its hint once and
  // forgets it, so further moves do nothing here.
  if (pointer_.HintCell != TPoint{-1, -1} && at != pointer_.HintCell) {
    if (Application != nullptr) Application->CancelHint();
    pointer_.HintCell = TPoint{-1, -1};
  }
  if (pointer_.BalloonCell != TPoint{-1, -1} && balloon_->Enable() && at != pointer_.BalloonCell) {
    // TTM_POP takes the shown tooltip off the screen but keeps the tooltip window for the next
    // one.
    if (BalloonTooltip() != nullptr) SendMessageA(BalloonTooltip(), TTM_POP, 0, 0);
    pointer_.BalloonCell = TPoint{-1, -1};
  }
}

void TProStringGrid::InvalidateSelectionRect() {
  if (!selectionRectangle_ || GridState() != gsSelecting) return;
  const TGridRect now = Selection();
  // MouseMove calls this twice, before and after its tracking; an unchanged selection costs
  // nothing.
  if (now == pointer_.PaintedSelection) return;
  // Both rectangles are invalidated: a shrinking selection leaves its old frame outside the new
  // one. A negative Left means no selection has been noted yet.
  if (pointer_.PaintedSelection.Left >= 0) InvalidateGridRect(pointer_.PaintedSelection);
  InvalidateGridRect(now);
  pointer_.PaintedSelection = now;
}

void TProStringGrid::ShowSizingHint(Integer X, Integer Y) {
  const bool fixedSizing = pointer_.FixedSizingLineShown;
  // In the grid's own fixed sizing the platform state says nothing about the direction, so the
  // flags decide.
  const bool cols = fixedSizing ? pointer_.FixedColSizing : GridState() == gsColSizing;
  if (!fixedSizing && GridState() != gsColSizing && GridState() != gsRowSizing) return;
  // In the designer the hint shows whatever HintShowSizing says.
  if (!ComponentState().Contains(csDesigning) && !HintShowSizing()) return;
  Integer index = fixedSizing ? (cols ? pointer_.FixedSizingCol : pointer_.FixedSizingRow)
                              : (cols ? pointer_.SizingCell.X : pointer_.SizingCell.Y);
  // A negative index stands for the last column or row.
  if (index < 0) index = cols ? ColCount() - 1 : RowCount() - 1;
  const TRect sized = cols ? VirtualCellRect(index, 0) : VirtualCellRect(0, index);
  const TRect placed = fixedSizing ? VirtualCellRect(0, 0) : sized;
  const Integer grab = fixedSizing ? 0 : (cols ? pointer_.GrabOffset.X : pointer_.GrabOffset.Y);
  // With the left side at 20 and an offset of -2, a pointer at X 148 gives 148 - 20 + 2 = 130,
  // shown as cw=130.
  const Integer size = cols ? X - sized.Left - grab : Y - sized.Top - grab;
  const std::string text = std::string(cols ? "cw=<b>" : "rh=<b>") + std::to_string(size) + "</b>";
  // Made at the first sizing and used again afterwards.
  if (sizingHint_ == nullptr) sizingHint_ = new THTMLHintWindow(this);
  sizingHint_->SetColor(HintColor());
  TRect rect = sizingHint_->CalcHintRect(kSizingHintWidth, text);
  const TPoint at = ClientToScreen(TPoint{placed.Left, placed.Top});
  OffsetRect(&rect, at.X, at.Y);
  sizingHint_->ActivateHint(rect, text);
  pointer_.SizingHintShown = true;
}

void TProStringGrid::HideSizingHint() {
  // Gives up only the window handle; the hint object stays for the next sizing.
  if (pointer_.SizingHintShown && sizingHint_ != nullptr) sizingHint_->ReleaseHandle();
  pointer_.SizingHintShown = false;
}

std::string TProStringGrid::CellHintText(Integer ACol, Integer ARow) {
  const std::string text = GetCellText(ACol, ARow);
  // Wide text is stored encoded, so it must be decoded before it can be shown. Other text keeps
  // its markup only if the hint can draw it.
  if (CellTextKind(text, false) == ctkWideText) return Utf16ToCp874(DecodeWideCellText(text));
  return HTMLHint() ? text : StripMarkup(text);
}

bool TProStringGrid::TextExceedsCell(Integer ACol, Integer ARow) {
  const TSize needed = MeasureCellText(ACol, ARow, true);
  // ACol is a real column but widths go by displayed column, hence the conversion. Text that fits
  // exactly does not count as exceeding.
  return needed.cx > ColWidths(RealToDisplCol(ACol)) || needed.cy > RowHeights(ARow);
}

void TProStringGrid::CMHintShow(TMessage& Message) {
  // The platform's handling comes first, so that GetHintInfo has the last word on text, place and
  // colour.
  inherited::Dispatch(Message);
  GetHintInfo(*reinterpret_cast<THintInfo*>(Message.LParam));
}

void TProStringGrid::GetHintInfo(THintInfo& Info) {
  const TGridCoord cell = MouseCoord(Info.CursorPos.X, Info.CursorPos.Y);
  if (!cell.IsCell()) return;
  // ForgetHintCells compares later moves with this cell to cancel the hint.
  pointer_.HintCell = TPoint{cell.X, cell.Y};
  const TRect rect = CellRect(cell.X, cell.Y);
  const Integer realCol = DisplToRealCol(cell.X);
  // The sources follow from weakest to strongest, each overwriting the one before: the control's
  // own hint, the anchor, the comment, the cell text, the too-long text. DoGridHint comes last and
  // can change any of them.
  std::string hint = Info.HintStr;

  if (AnchorHint() && CellTextKind(GetCellText(realCol, cell.Y), EnableHTML()) == ctkMarkup) {
    std::string title;
    std::string anchor = AnchorAt(cell.X, cell.Y, Info.CursorPos.X, Info.CursorPos.Y, &title);
    if (!anchor.empty()) {
      // An anchor without a title shows its target instead.
      hint = title.empty() ? anchor : title;
      OnAnchorHint(this, cell.Y, realCol, hint);
    }
  }
  TPoint pos{rect.Left, rect.Bottom + kHintGap};
  if (GetCellType(realCol, cell.Y) == ctComment) {
    GetComment(realCol, cell.Y, hint);
    // A comment's hint starts at the cell's right side and leaves the cell itself uncovered; cell
    // text is placed over its own cell.
    pos = TPoint{rect.Right, rect.Top};
  }
  const bool dataCell = !IsFixed(cell.X, cell.Y) && cell.X < ColCount() - fixedRightCols_ &&
                        cell.Y < RowCount() - fixedFooters_;
  if (HintShowCells() && dataCell) {
    pos = TPoint{rect.Left, rect.Top};
    hint = CellHintText(realCol, cell.Y);
  }
  // Unlike the step before, this one takes in fixed cells and footers, whose text can be too long
  // as well.
  if (HintShowLargeText() && TextExceedsCell(realCol, cell.Y)) {
    pos = TPoint{rect.Left, rect.Top};
    hint = CellHintText(realCol, cell.Y);
  }
  if (!(floatingFooter_->Visible() && cell.Y == RowCount() - 1)) DoGridHint(realCol, cell.Y, hint);
  Info.HintStr = hint;
  Info.HintPos = ClientToScreen(pos);
  Info.HintColor = HintColor();
  // The hint is asked again when the pointer leaves the cell.
  Info.CursorRect = rect;
}

void TProStringGrid::CMMouseLeave() {
  // Without this, an edge marked before the pointer left could still start a sizing at the next
  // press.
  pointer_.FixedColSizing = pointer_.FixedRowSizing = false;
  const TPoint hot = pointer_.HotFixedCell;
  if (look_ == glListView && hot.X >= 0 && hot.Y >= 0 && hot.X < ColCount() && hot.Y < RowCount() &&
      IsFixed(hot.X, hot.Y))
    RepaintCell(hot.X, hot.Y);
}

// ---- The drag text ----

std::string TProStringGrid::SelectionDragText() {
  const TGridRect selection = Selection();
  Integer firstCol = selection.Left;
  Integer lastCol = selection.Right;
  // Entire rows begin at column 0, so the fixed columns go along, which a normal selection would
  // leave out.
  if (Options().Contains(goRowSelect) && dragDropSettings_->OleEntireRows()) {
    firstCol = 0;
    lastCol = ColCount() - 1;
  }
  std::vector<Integer> rows;
  // Rows picked one by one need not be adjacent, so each normal row is asked; otherwise the
  // selection's own span is enough.
  if (mouseActions_->DisjunctRowSelect()) {
    for (Integer row = FixedRows(); row < RowCount(); ++row)
      if (RowSelectedForCopy(row)) rows.push_back(row);
  } else {
    for (Integer row = selection.Top; row <= selection.Bottom; ++row) rows.push_back(row);
  }
  std::string text;
  for (const Integer row : rows) {
    for (Integer col = firstCol; col <= lastCol; ++col) {
      // Cells that share a base cell each give the base cell's text.
      const TPoint base = GetBaseCell(DisplToRealCol(col), row);
      std::string cell = GetRawCellText(base.X, base.Y);
      // "{\" begins a group in RTF; such text is reduced to its plain characters before it is
      // dropped.
      if (cell.find("{\\") != std::string::npos) cell = RichTextPlain(cell);
      text += ClipboardCellText(std::move(cell));   // dropped, it is read as a copied text is
      // Tabs go between cells and line breaks between rows, with none after the last: cells a, b
      // over c, d give a, tab, b, line break, c, tab, d.
      if (col < lastCol) text += '\t';
    }
    if (row != selection.Bottom) text += "\r\n";
  }
  return text;
}

// ---- Wheel, keys, form ----

bool TProStringGrid::WheelRouting(bool Down, TShiftState Shift, TPoint MousePos) {
  auto inheritedRouting = [&] {
    return Down ? inherited::DoMouseWheelDown(Shift, MousePos) : inherited::DoMouseWheelUp(Shift, MousePos);
  };
  // With waScroll the window procedure scrolls.
  if (mouseActions_->WheelAction() == waScroll) return false;
  if (Options().Contains(goRowSelect) && navigation_->KeepHorizScroll()) {
    // In row selection the move to another row may scroll sideways. The left column is put back
    // after the update block, so the jump is not painted in between.
    const Integer left = LeftCol();
    BeginUpdate();
    const bool handled = inheritedRouting();
    ResetUpdate();
    SetLeftCol(left);
    return handled;
  }
  // A wheel turn upwards with the current cell past the grid's end is reported as handled and
  // moves nothing.
  if (!Down && (Col() >= ColCount() || Row() >= RowCount())) return true;
  // Read before the routing, which may end the edit; the focus then goes back to the grid and does
  // not stay with the editor.
  const bool editing = editSession_.Active();
  const bool handled = inheritedRouting();
  if (editing && CanFocus()) SetFocus();
  return handled;
}

bool TProStringGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) { return WheelRouting(true, Shift, MousePos); }

bool TProStringGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) { return WheelRouting(false, Shift, MousePos); }

void TProStringGrid::KeyUp(Word& Key, TShiftState Shift) {
  // Key is passed by reference and a handler may set it to 0, so the tests after the inherited
  // call use this copy.
  const Word key = Key;
  const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
  if (arrow || key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_INSERT || key == VK_DELETE)
    lookupText_.clear();
  inherited::KeyUp(Key, Shift);
  if (navigation_->AlwaysEdit() && (arrow || (key == VK_TAB && Options().Contains(goTabs)))) ShowCellEditor();
  // Shift is taken out because DisjunctCellClick would leave the list alone with it. Space thus
  // selects only the current cell, and Ctrl+Space toggles it.
  if (mouseActions_->DisjunctCellSelect() && key == VK_SPACE && !Options().Contains(goEditing))
    DisjunctCellClick(Col(), Row(), Shift - TShiftState{ssShift});
}

void TProStringGrid::InstallFormFitting() {
  // An owner that is not a form gives a null pointer, and no fitting is installed.
  auto* form = dynamic_cast<TCustomForm*>(Owner());
  if (form == nullptr || ComponentState().Contains(csDesigning)) return;
  fitForm_ = form;
  // The form's own handler is saved before it is replaced; FitToForm calls it and
  // RemoveFormFitting puts it back.
  formResize_ = form->OnResize;
  formSize_ = TPoint{form->Width(), form->Height()};
  form->OnResize.Bind(this, &TProStringGrid::FitToForm);
}

void TProStringGrid::RemoveFormFitting() {
  // A form being destroyed calls no handler any more (and may be partly gone).
  if (fitForm_ == nullptr || fitForm_->ComponentState().Contains(csDestroying)) return;
  // If another handler has been set since, it stays; putting the old one back would cut it off.
  if (fitForm_->OnResize.Method().Data == this) fitForm_->OnResize = formResize_;
}

void TProStringGrid::FitToForm(TObject* Sender) {
  if (ComponentState().Contains(csDesigning) || destroying_ || fitForm_ == nullptr) return;
  if (SizeWithForm()) {
    // The grid changes by as much as the form did: a grid 300 wide on a form going from 500 to 540
    // becomes 340.
    const Integer width = Width() + fitForm_->Width() - formSize_.X;
    const Integer height = Height() + fitForm_->Height() - formSize_.Y;
    // The stored form size moves on only with the grid. If a form shrunk from 500 to 150 would
    // make a 300 wide grid -50, nothing changes, and at 500 again the grid is still 300.
    if (width > 0 && height > 0) {
      SetBounds(Left(), Top(), width, height);
      formSize_ = TPoint{fitForm_->Width(), fitForm_->Height()};
    }
  }
  try {
    formResize_(Sender);
  } catch (const std::exception&) {
    // The form's own handler must not break the grid's resizing.
  }
  // Last, so that the column is stretched to the width left after the resizing and the form's own
  // handler. The column must still exist.
  if (columnSize_->Stretch() && columnSize_->StretchColumn() < ColCount()) StretchColumn(columnSize_->StretchColumn());
}
